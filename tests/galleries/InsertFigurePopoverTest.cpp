// The Insert popover in a real project window: its rows, a click on a row's
// icon, typing and the arrows, the width a page takes, the top bar, help,
// and the panel torn off it.
#include "journeys/CanvasJourneyFixture.h"

#include "galleries/InsertFigureActions.h"
#include "galleries/InsertFigurePopoverController.h"
#include "galleries/InsertFigureSelectorTableRowView.h"
#include "galleries/InsertPageClasses.h"

#include "controls/lists/HVTableCellView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableColumn.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/InspectorController.h"
#include "inspector/MediaController.h"
#include "platform/ActionDispatch.h"
#include "project/EmbeddedGalleryControllerClasses.h"
#include "project/GalleryController.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/collections/TXListLayout.h"

#include <QDesktopServices>
#include <QScreen>
#include <QTest>

namespace tavlo::journeys {
namespace {

using galleries::InsertFigurePopoverController;

// A page of the media subsystem, which registers its own later.
class RecordingPage : public project::EmbeddedGalleryController {
public:
    using EmbeddedGalleryController::EmbeddedGalleryController;
    // Makes the widget on the first call and hands out the same one afterwards. If something else
    // has deleted it, the guarded pointer is null and the next call makes a new one.
    QWidget* view() override
    {
        if (!m_view)
            m_view = new QWidget;
        return m_view;
    }

private:
    QPointer<QWidget> m_view;
};

// The desktop's browser: what help asks it to open.
class Browser : public QObject {
    Q_OBJECT
public:
    // Qt finds the handler by the slot's name, so open has to stay a slot that takes a QUrl. While
    // this object lives, https addresses land in its list and no real browser starts.
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Without this the handler would still point at a destroyed object.
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Class names under which one test registers pages; TearDown unregisters them after each test.
const QStringList kRecordingPages = {QStringLiteral("AudioRecordingController"),
                                     QStringLiteral("VideoRecordingController")};

// Works the popover through a real project window. Commands go in through send, clicks and keys go
// to the table, and the helpers look the popover up afresh on each call. Registered pages,
// defaults and torn-off panels outlive a single test, so TearDown has to undo them.
class InsertFigurePopoverTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        test::AlertResponder::shared().install();
        launch();
        view = newProject();
        ASSERT_TRUE(view);
        controller = frontController();
        ASSERT_TRUE(controller);
        // Room for the popover below the toolbar on the offscreen screen.
        controller->window()->setGeometry(QRect(0, 0, 700, 560));
        settle();
    }

    void TearDown() override
    {
        // All of this happens while the project window still exists, before the base class tears
        // it down.
        if (controls::Popover* shown = controller ? controller->insertFigurePopover() : nullptr)
            shown->close();
        // A page left registered would give the next test's selector more than its 26 rows.
        for (const QString& name : kRecordingPages)
            project::unregisterEmbeddedGalleryControllerClass(name);
        if (inspector::MediaController* media = mediaController())
            media->setRecording(false);
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().removeAllDetachedPopovers();
        // Back to the unset state, so the icon setting of one test does not decide what a click
        // does in the next.
        defaults().removeObjectForKey(QStringLiteral("Insert Click Icon"));
        view = nullptr;
        CanvasJourney::TearDown();
    }

    // Null when there is no popover controller or it is of another class.
    InsertFigurePopoverController* popover() const
    {
        return qobject_cast<InsertFigurePopoverController*>(controller->insertFigurePopoverController());
    }
    // A popover that does not exist counts as not shown.
    bool isShown() const { return controller->insertFigurePopover() && controller->insertFigurePopover()->isShown(); }
    inspector::MediaController* mediaController() const { return popover() ? popover()->mediaController() : nullptr; }
    controls::HVTableView* table() const { return popover()->selectorTableView(); }

    // The toolbar's command, as its item sends it.
    void send(const char* action)
    {
        // The name carries the command's trailing colon, as in "insertList:", while the selector's
        // items name their actions without it.
        platform::sendAction(QString::fromLatin1(action), controller, nullptr);
        settle();
    }

    void openSelector()
    {
        // The command toggles the popover. When it is shown, the first send closes it and the
        // second opens it again, so the rows are decided anew; when it is hidden, one send is
        // enough.
        if (isShown())
            send("insertFigure:");
        send("insertFigure:");
        ASSERT_TRUE(isShown());
        ASSERT_TRUE(popover()->isShowingSelector());
    }

    QStringList actions() const
    {
        QStringList result;
        for (const project::SelectorItem& item : popover()->selectorItems())
            result << item.action;
        return result;
    }

    // Gives -1 when the selector has no row for the action, for example a recorder that is left
    // out.
    int rowOf(const QString& action) const { return int(actions().indexOf(action)); }

    // A click whose press and release fall at that x of the row.
    void clickRow(int row, int x)
    {
        // Only y comes from the row. x is passed on unchanged, so a test can probe the exact edges
        // of the icon.
        const QRect rect = table()->rectOfRow(row);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, QPoint(x, rect.center().y()));
        settle();
    }

    void type(const QString& keys)
    {
        // The keys follow each other without a pause, so "Mind" arrives as one word and not as
        // four separate letters.
        QTest::keyClicks(table(), keys);
        settle();
    }

    // Finds the button by its object name, and gives null when the bar has none of that name.
    QWidget* barButton(const char* name) const
    {
        return popover()->topBarView()->findChild<QWidget*>(QLatin1String(name));
    }

    canvas::IdeaSpaceView* view = nullptr;
    project::ProjectController* controller = nullptr;
};

TEST_F(InsertFigurePopoverTest, TheSelectorListsItsRowsInOrderAndLeavesTheRecordersOutWhileTheyRecord)
{
    openSelector();
    // These 26 rows are there whether or not the recorders are.
    const QStringList always = {
        "insertText", "insertBasicShape", "insertStyledShape", "insertList", "insertMindMap", "insertTable",
        "insertIndexCard", "insertAlbum", "insertPinboard", "insertStack", "insertKanban", "insertTabloid",
        "insertMatrix", "insertYouTubeVideo", "insertInstantDocument", "insertEquation", "insertWebView",
        "insertGoogleDoc", "insertTableOfContentsList", "insertTableOfContentsMindMap", "insertDateTime",
        "insertVariable", "insertListFile", "insertMindMapFile", "insertTableFile", "insertFile"};
    EXPECT_EQ(actions(), always) << "no recorder is registered";
    EXPECT_EQ(table()->rowHeight(), 30);

    // The recorders' pages registered, and nothing recording: 28 rows.
    for (const QString& name : kRecordingPages)
        project::registerEmbeddedGalleryControllerClass(
            name, [](project::EmbeddedGalleryControllerDelegate* host, QObject* parent) {
                // Making the page is all the selector needs from the class to list its row; this
                // test never opens it.
                return new RecordingPage(host, parent);
            });
    openSelector();
    ASSERT_EQ(actions().size(), 28);
    // The recorders go in after insertMatrix at 12, which pushes insertYouTubeVideo from 13 to 15.
    EXPECT_EQ(actions().at(13), QStringLiteral("insertAudioRecording"));
    EXPECT_EQ(actions().at(14), QStringLiteral("insertVideoRecording"));

    // The rows are decided each time the selector shows.
    ASSERT_TRUE(mediaController());
    // The page classes stay registered, so only the recording itself can take the two rows away.
    mediaController()->setRecording(true);
    openSelector();
    EXPECT_EQ(actions(), always) << "26 rows while recording";

    // The cells: title, image, and the drill-down mark only on drill-down rows.
    const auto cellOf = [this](int row) {
        // Passing true makes the cell if the table has not built it yet, so rows outside the
        // visible part can be checked too.
        return qobject_cast<controls::HVTableCellView*>(
            table()->viewAtColumnRowMakeIfNecessary(0, row, true));
    };
    controls::HVTableCellView* text = cellOf(rowOf(QStringLiteral("insertText")));
    controls::HVTableCellView* list = cellOf(rowOf(QStringLiteral("insertList")));
    ASSERT_TRUE(text && list);
    EXPECT_EQ(text->textField()->text(), QStringLiteral("Text"));
    // isHidden tells whether the button itself was hidden, whatever the state of the widgets
    // around it.
    EXPECT_TRUE(text->button()->isHidden());
    EXPECT_FALSE(list->button()->isHidden());
    for (const project::SelectorItem& item : popover()->selectorItems())
        EXPECT_FALSE(item.image.isNull()) << item.title.toStdString();
    auto* rowView = dynamic_cast<galleries::InsertFigureSelectorTableRowView*>(
        table()->rowViewAtRow(rowOf(QStringLiteral("insertList")), true));
    ASSERT_TRUE(rowView);
    EXPECT_EQ(rowView->identifier(), galleries::kInsertFigureSelectorRowViewIdentifier);
    // The left edge moves in by 28, so the width is 280 - 28 = 252 and the right edge stays at
    // 280. The top rises by half a point, from 60 to 59.5, and the height stays 30.
    const QRectF separator = galleries::InsertFigureSelectorTableRowView::separatorRectForBounds(QRectF(0, 60, 280, 30));
    EXPECT_EQ(separator, QRectF(28, 59.5, 252, 30));
}

TEST_F(InsertFigurePopoverTest, AClickOnAnIconCreatesTheCollectionAndElsewhereOpensItsGallery)
{
    // One click on the Lists row: where it falls, whether icon clicks are switched on, and whether
    // it should create a list at once.
    struct Case {
        int x;
        bool iconSetting;
        bool creates;
    };
    // The icon lies more than 10 and less than 33 points right of the table's edge.
    const Case cases[] = {
        {10, true, false}, {11, true, true}, {32, true, true}, {33, true, false}, {120, true, false},
        {20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Set before the selector opens, so each case starts from a fresh popover with its own
        // setting.
        defaults().setBoolForKey(c.iconSetting, QStringLiteral("Insert Click Icon"));
        openSelector();
        const std::size_t before = figures(view).size();
        clickRow(rowOf(QStringLiteral("insertList")), c.x);
        EXPECT_TRUE(table()->selectedRowIndexes().isEmpty()) << "rows act like buttons";
        if (c.creates) {
            // Checked before back() is read, so the figure examined below is the one this click
            // added.
            ASSERT_EQ(figures(view).size(), before + 1);
            const auto made = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figures(view).back());
            ASSERT_TRUE(made);
            EXPECT_TRUE(dynamic_cast<const tavlocore::TXListLayout*>(made->layout()));
            EXPECT_FALSE(isShown());
            // Creating a list leaves it in editing. That ends here, before the next case opens the
            // selector.
            view->stopEditingFigure();
        } else {
            EXPECT_EQ(figures(view).size(), before);
            ASSERT_TRUE(isShown());
            EXPECT_TRUE(qobject_cast<project::GalleryController*>(popover()->insertItemController()));
            EXPECT_EQ(popover()->title(), QStringLiteral("Lists"));
            // While a page shows, the controller remembers the action that opened it; closing the
            // popover clears it.
            EXPECT_EQ(popover()->specificAction(), QStringLiteral("insertList"));
        }
    }
}

TEST_F(InsertFigurePopoverTest, TypingPerformsTheRowItsLettersNameAndTheArrowsNeverDo)
{
    struct Case {
        const char* keys;
        const char* title;
    };
    // A single letter does not simply pick the first title that starts with it: "t" opens Tables
    // although the Text row stands first. "Mind" checks that several letters are read together.
    const Case pages[] = {{"t", "Tables"}, {"x", "Matrix Compositions"}, {"y", "Styled Shapes and Stencils"},
                          {"c", "Tabloid Compositions"}, {"Mind", "Mind Maps"}};
    for (const Case& c : pages) {
        SCOPED_TRACE(c.keys);
        openSelector();
        type(QString::fromLatin1(c.keys));
        EXPECT_FALSE(popover()->isShowingSelector());
        EXPECT_EQ(popover()->title(), QString::fromLatin1(c.title));
        // Typing again later starts a new word.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
    }

    // "F" is File..., never a "File as" row: the file panel asks, then the popover closes.
    openSelector();
    // The answer has to be queued before the key is typed, because the key itself brings up the
    // file panel.
    test::AlertResponder::shared().queuePanelCancel();
    type(QStringLiteral("F"));
    test::AlertResponder::shared().finishSheets();
    settle();
    // One panel in all shows that the letter performed a single row. The popover closes even
    // though the panel was cancelled.
    EXPECT_EQ(test::AlertResponder::shared().panels().size(), 1);
    EXPECT_FALSE(isShown());
    EXPECT_EQ(popover()->specificAction(), QString()) << "closing forgets the action";
    QTest::qWait(QApplication::keyboardInputInterval() + 50);

    // The arrows move through the rows; Return performs the row.
    openSelector();
    // The first Down lands on row 1, so three of them reach row 3 and the Up returns to row 2,
    // Styled Shapes.
    QTest::keyClick(table(), Qt::Key_Down);
    QTest::keyClick(table(), Qt::Key_Down);
    QTest::keyClick(table(), Qt::Key_Down);
    QTest::keyClick(table(), Qt::Key_Up);
    settle();
    EXPECT_TRUE(popover()->isShowingSelector()) << "no arrow performs";
    EXPECT_EQ(table()->selectedRow(), 2);
    QTest::keyClick(table(), Qt::Key_Return);
    settle();
    EXPECT_EQ(popover()->title(), QStringLiteral("Styled Shapes and Stencils"));
    // Performing by key leaves no row selected, just as a click does.
    EXPECT_TRUE(table()->selectedRowIndexes().isEmpty());

    // Right Arrow performs too.
    openSelector();
    // One Down is row 1, Basic Shapes, again counted from the first row.
    QTest::keyClick(table(), Qt::Key_Down);
    QTest::keyClick(table(), Qt::Key_Right);
    settle();
    EXPECT_EQ(popover()->title(), QStringLiteral("Basic Shapes"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
}

TEST_F(InsertFigurePopoverTest, APageTakesItsWidthLeftOfTheScreenEdgeAndBackGivesTheSelectorsBack)
{
    openSelector();
    // The popover keeps this window while its content changes, so the pointer stays good for every
    // measurement below.
    QWidget* window = controller->insertFigurePopover()->window();
    const QRect visible = window->screen()->availableGeometry();
    // Near the right edge, as below a toolbar item there.
    window->move(visible.right() - window->width() - 20, window->y());
    // Only about 20 points remain to the right, so a page that is wider by more than that has to
    // move the window left.
    const QRect selector = window->geometry();
    clickRow(rowOf(QStringLiteral("insertTable")), 120);
    ASSERT_FALSE(popover()->isShowingSelector());
    // The selector's frame is recorded before the page changes the window, so that Back has a
    // width to return to.
    EXPECT_EQ(popover()->selectorFrame(), selector);
    const QRect page = window->geometry();
    ASSERT_GT(page.width(), selector.width()) << "the gallery is wider than the selector";
    // Written as x + width because QRect::right() is one less than that. On a screen 800 wide
    // starting at 0, a page 500 wide would end up at x = 300.
    EXPECT_EQ(page.x() + page.width(), visible.x() + visible.width()) << "moved left by the overflow";
    EXPECT_EQ(page.y(), selector.y());

    QTest::mouseClick(barButton("Back"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(popover()->isShowingSelector());
    // Only the width is restored. The window does not jump back to where the selector stood before
    // the page moved it.
    EXPECT_EQ(window->width(), selector.width());
    EXPECT_EQ(window->x(), page.x()) << "the x stays";
}

TEST_F(InsertFigurePopoverTest, ACollectionCommandOpensItsGalleryAsLargeAsFromTheSelector)
{
    openSelector();
    QWidget* window = controller->insertFigurePopover()->window();
    const QSize selector = window->size();
    clickRow(rowOf(QStringLiteral("insertTable")), 120);
    // The size the gallery takes when reached through the selector, which is the measure for
    // opening it directly.
    const QSize fromSelector = window->size();
    // The popover is shown, so this command closes it; the next one then opens on the page without
    // passing through the selector.
    send("insertFigure:");
    ASSERT_FALSE(isShown());

    send("insertTable:");
    ASSERT_TRUE(isShown());
    ASSERT_FALSE(popover()->isShowingSelector());
    EXPECT_EQ(window->width(), fromSelector.width()) << "the page's width";
    EXPECT_EQ(window->height(), selector.height()) << "the selector's height, not the page's least";
}

TEST_F(InsertFigurePopoverTest, TheTopBarStartsAtFiveAndTheCloseButtonShowsOnlyInThePanel)
{
    openSelector();
    QWidget* close = barButton("Close");
    QWidget* back = barButton("Back");
    QWidget* help = barButton("Help");
    EXPECT_TRUE(close->isHidden());
    EXPECT_TRUE(back->isHidden());
    // Hidden buttons take up no room, so Help moves up to the bar's starting margin.
    EXPECT_EQ(help->x(), 5) << "help first on the selector";

    clickRow(rowOf(QStringLiteral("insertList")), 120);
    EXPECT_FALSE(back->isHidden());
    EXPECT_EQ(back->x(), 5);
    // Each visible button adds its width and a gap of 4. With Back 24 wide, Help stands at 5 + 24
    // + 4 = 33; a visible Repository button, also 24 wide, would move it on by 28 to 61.
    EXPECT_EQ(help->x(), 5 + back->width() + 4 + (barButton("Repository")->isHidden()
                                                      ? 0
                                                      : barButton("Repository")->width() + 4));

    // Opened straight on a page there is no Back.
    send("insertFigure:");
    // The line before closed the shown popover, so this opens a new one straight on the lists.
    send("insertList:");
    ASSERT_TRUE(isShown());
    EXPECT_TRUE(back->isHidden());
    EXPECT_EQ(popover()->title(), QStringLiteral("Lists"));

    // Torn off: the close button leads, Back follows it.
    inspector::DetachedPopoverWindow* panel =
        popover()->detachableWindowForPopover(controller->insertFigurePopover());
    ASSERT_TRUE(panel);
    // The panel is asked for while the popover is still open, then the popover closes and the
    // panel shows, as when a user drags it off.
    controller->insertFigurePopover()->close();
    panel->show();
    settle();
    // The cache knows a panel by its controller's class name, a dash and the action it was opened
    // with. The controller found there belongs to the panel.
    auto* detached = dynamic_cast<InsertFigurePopoverController*>(
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache()
            .detachedControllerForControllerName(QStringLiteral("InsertFigurePopoverController-insertList")));
    ASSERT_TRUE(detached);
    EXPECT_TRUE(detached->isDetachedPopover());
    EXPECT_EQ(detached->title(), QStringLiteral("Lists"));
    QWidget* panelClose = detached->topBarView()->findChild<QWidget*>(QStringLiteral("Close"));
    QWidget* panelBack = detached->topBarView()->findChild<QWidget*>(QStringLiteral("Back"));
    EXPECT_FALSE(panelClose->isHidden());
    EXPECT_EQ(panelClose->x(), 5);
    EXPECT_TRUE(panelBack->isHidden()) << "opened straight on the page";
    // Going through the selector gives the panel somewhere to return to, so Back appears on the
    // page opened next. The first false means that the click was not on the icon, so the table
    // gallery opens and no table is created.
    detached->switchToSelector();
    detached->handleActionClickedOnIconShowInstantly(QStringLiteral("insertTable"), false, false);
    EXPECT_FALSE(panelBack->isHidden());
    // Back follows Close after a gap of 1, not the 4 used between the other buttons.
    EXPECT_EQ(panelBack->x(), 5 + panelClose->width() + 1);
}

TEST_F(InsertFigurePopoverTest, TheListPanelStaysOpenAcrossInsertsAndAnswersOnlyItsOwnCommand)
{
    send("insertList:");
    ASSERT_TRUE(isShown());
    inspector::DetachedPopoverWindow* panel =
        popover()->detachableWindowForPopover(controller->insertFigurePopover());
    ASSERT_TRUE(panel);
    // The panel carries the same name it has in the cache, so the lookups below can use it as
    // their key.
    EXPECT_EQ(panel->identifier(), QStringLiteral("InsertFigurePopoverController-insertList"));
    controller->insertFigurePopover()->close();
    panel->show();
    settle();
    auto& cache = inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    auto* detached = dynamic_cast<InsertFigurePopoverController*>(
        cache.detachedControllerForControllerName(panel->identifier()));
    ASSERT_TRUE(detached);
    EXPECT_EQ(detached->projectController(), controller) << "the window that became main last";

    // A page's closing leaves the panel; an icon creation too.
    const std::size_t before = figures(view).size();
    // The same request that would end a popover must leave a torn-off panel open.
    detached->closeWindow();
    // The first true stands for a click on the icon, which creates a list at once. The count rises
    // by one and the panel stays.
    detached->handleActionClickedOnIconShowInstantly(QStringLiteral("insertList"), true, false);
    EXPECT_EQ(figures(view).size(), before + 1);
    view->stopEditingFigure();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(cache.isDetachedWindowForControllerNameVisible(panel->identifier()));

    // The List command brings the panel forward instead of a popover.
    send("insertList:");
    // The panel already serves this action, so no popover may open beside it.
    EXPECT_FALSE(isShown());
    EXPECT_TRUE(panel->isVisible());
    // The plain Insert command is not the panel's.
    send("insertFigure:");
    EXPECT_TRUE(isShown());
    // Closes the popover again, so that only the panel is left for the last step.
    send("insertFigure:");

    // Its close button closes it, and the page goes.
    QTest::mouseClick(detached->topBarView()->findChild<QWidget*>(QStringLiteral("Close")), Qt::LeftButton);
    settle();
    EXPECT_FALSE(panel->isVisible());
    // Closing the panel also releases the page it held.
    EXPECT_FALSE(detached->insertItemController());
}

TEST_F(InsertFigurePopoverTest, StoredPanelsComeBackOnlyForTheirClassAndItsActions)
{
    auto& cache = inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    // The first name is valid. The others fail one by one: an action that is no command, one that
    // starts like a command but names no row, and a class that does not exist.
    const QStringList names = {QStringLiteral("InsertFigurePopoverController-insertTable"),
                               QStringLiteral("InsertFigurePopoverController-rm -rf"),
                               QStringLiteral("InsertFigurePopoverController-insertNothing"),
                               QStringLiteral("NoSuchController-insertList")};
    // All four get the same stored value, so only the name can decide which panel comes back.
    for (const QString& name : names)
        defaults().setObjectForKey(QStringLiteral("Insert`{{40, 40}, {300, 400}}"), name);
    // Restoring starts from this list of names and then needs the value stored under each, so both
    // have to be written first.
    defaults().setObjectForKey(names, inspector::kDetachedPopoversDefaultsKey);
    cache.restoreAllDetachedPopovers();
    settle();
    EXPECT_TRUE(cache.isDetachedWindowForControllerNameVisible(names.at(0)));
    for (int index = 1; index < names.size(); ++index)
        EXPECT_FALSE(cache.isDetachedWindowForControllerNameVisible(names.at(index))) << names.at(index).toStdString();
    auto* restored = dynamic_cast<InsertFigurePopoverController*>(cache.detachedControllerForControllerName(names.at(0)));
    ASSERT_TRUE(restored);
    // The action in the name alone brings the panel back on its own page.
    EXPECT_EQ(restored->title(), QStringLiteral("Tables"));
    // TearDown does not clear these keys; left behind, they would offer the panels to a later
    // restore.
    for (const QString& name : names)
        defaults().removeObjectForKey(name);
    defaults().removeObjectForKey(inspector::kDetachedPopoversDefaultsKey);
}

TEST_F(InsertFigurePopoverTest, HelpOpensTheDocumentationAtTheAnchorOfWhatShows)
{
    // The empty action stands for the selector itself. An empty anchor means that the action has
    // no section of its own, as with insertText and insertFile.
    const std::pair<const char*, const char*> anchors[] = {
        {"", "figures/#inserting-figures"},
        {"insertAlbum", "collections/#albums"},
        {"insertAudioRecording", "figures/#audio-video-recordings"},
        {"insertBasicShape", "figures/#basic-shapes"},
        {"insertDateTime", "figures/#date-and-time"},
        {"insertIndexCard", "collections/#index-cards"},
        {"insertInstantDocument", "figures/#instant-document-templates"},
        {"insertKanban", "collections/#kanban-boards"},
        {"insertList", "collections/#lists"},
        {"insertMatrix", "collections/#matrix-composition"},
        {"insertMindMap", "collections/#mind-maps"},
        {"insertPinboard", "collections/#pinboards"},
        {"insertStack", "collections/#stacks"},
        {"insertStyledShape", "figures/#figure-styles"},
        {"insertTable", "collections/#tables"},
        {"insertTabloid", "collections/#tabloid-composition"},
        {"insertVariable", "variables/#variable-reference"},
        {"insertVideoRecording", "figures/#audio-video-recordings"},
        {"insertYouTubeVideo", "figures/#youtube-videos"},
        {"insertText", ""},
        {"insertFile", ""},
    };
    for (const auto& [action, anchor] : anchors)
        EXPECT_EQ(InsertFigurePopoverController::helpAnchorForAction(QString::fromLatin1(action)),
                  QString::fromLatin1(anchor))
            << action;

    // Created before the first click on Help, so that both addresses are caught. It gives the
    // handler back when the test ends.
    Browser browser;
    openSelector();
    QTest::mouseClick(barButton("Help"), Qt::LeftButton);
    // Opening a page changes what Help refers to, so the same button must now lead to another
    // section.
    clickRow(rowOf(QStringLiteral("insertKanban")), 120);
    QTest::mouseClick(barButton("Help"), Qt::LeftButton);
    const QString base = tavlocore::TXGlobals::docsURL().toString();
    // Stops the test here if an address is missing, before the list is read by index.
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened.at(0), QUrl(base + QStringLiteral("figures/#inserting-figures")));
    EXPECT_EQ(browser.opened.at(1), QUrl(base + QStringLiteral("collections/#kanban-boards")));
}

TEST_F(InsertFigurePopoverTest, ThePopoverClosesWhenItsWindowStopsBeingMainAndDropsItsPage)
{
    openSelector();
    clickRow(rowOf(QStringLiteral("insertAlbum")), 120);
    // A guarded pointer turns null when its object is deleted, so it can show the page's end
    // without keeping it alive.
    QPointer<project::EmbeddedGalleryController> page = popover()->insertItemController();
    ASSERT_TRUE(page);
    QWidget other;
    other.show();
    // Making another window active is what takes the main state away from the project window;
    // showing it alone is not relied on.
    activate(&other);
    settle();
    EXPECT_FALSE(isShown());
    EXPECT_FALSE(popover()->insertItemController());
    // A page released with deleteLater exists until its deferred delete event is handled. Sending
    // those events by hand makes the check below certain and not a matter of timing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(page) << "the page was dropped";
}

} // namespace
} // namespace tavlo::journeys

#include "InsertFigurePopoverTest.moc"
