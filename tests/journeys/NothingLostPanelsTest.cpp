// What floats beside a project window and what an idea space shows when it
// comes back: one notes window however often the bar swaps its modules, a
// torn-off panel exactly where it was left, synced copies that took their
// source's change while they were not loaded, and the figures a query for
// sync files finds.
#include "NothingLostFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/lists/HVOutlineView.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/NotesInspectorController.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerController.h"
#include "project/ContentController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/query/TXQuery.h"

#include "platform/UndoManager.h"

#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace tavlo::journeys {
namespace {

using tavlocore::TXAttributedString;
using tavlocore::TXCollectionFigure;

// Written false by PanelsSettings before a launch and removed when the case ends, so cases that
// run later in the process don't inherit it.
const QString kPreviewsOnOpenKey = QStringLiteral("Preview Update On Project Open");
// Serves twice: as the name under which the cache finds the panel, and as a user defaults key that
// PanelsSettings removes at the end.
const QString kStylePanel = QStringLiteral("StylePopoverController");

// The cache is shared by the whole process and outlives a session. A case that plays a new process
// therefore has to empty it by hand, or it would find the old panel still there and prove nothing
// about restoring.
inspector::DetachedPopoverControllerCache& panels()
{
    return inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
}

// The notes windows the project window holds, visible or not.
int notesWindowsOf(const QWidget* projectWindow)
{
    // Qt lists hidden top-level windows too, so a second notes window that was made and then
    // hidden still raises the count. The parent check leaves out notes windows that belong to
    // another project window.
    int count = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(inspector::kNotesWindowIdentifier)
            && window->parentWidget() == projectWindow)
            ++count;
    return count;
}

// The figure comes back belonging to no layer and no collection; the caller adds it where it is
// wanted.
std::shared_ptr<tavlocore::TXTextFigure> textFigure(const QString& text, const QRectF& bounds)
{
    auto figure = tavlocore::TXTextFigure::create();
    figure->setupWithDefaultStyle();
    figure->setBounds(bounds);
    figure->setActiveText(TXAttributedString(text));
    return figure;
}

// The null second argument puts each item at the top level of the list, the level itemTexts reads.
// Items share one set of bounds, which is enough because the cases here compare texts and
// identifiers, not item positions.
std::shared_ptr<TXCollectionFigure> list(const QStringList& items, const QPointF& at)
{
    auto made = TXCollectionFigure::create();
    made->setupWithDefaultStyle();
    made->moveToPoint(at);
    for (const QString& item : items)
        made->addChildFigure(textFigure(item, QRectF(0, 0, 120, 20)), nullptr);
    return made;
}

// Reads the top level only and keeps the order, so comparing the result checks the sequence of the
// items as well as their words.
QStringList itemTexts(const TXCollectionFigure& collection)
{
    QStringList texts;
    for (const auto& item : collection.childrenOfFigure(nullptr))
        texts << item->activeText().string();
    return texts;
}

// What these cases leave in the user defaults and the panel cache is taken
// away again; no previews are made at opening, since they would read the
// idea spaces the synced-copy cases keep out of memory.
struct PanelsSettings {
    // Has to be built before launch, since the preview setting is read when a project opens.
    // Emptying the cache here keeps a panel from an earlier case out of this one.
    PanelsSettings()
    {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(false, kPreviewsOnOpenKey);
        panels().removeAllDetachedPopovers();
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the case early. The panels go
    // before the keys, so that anything stored while a panel goes away would be removed as well.
    ~PanelsSettings()
    {
        panels().removeAllDetachedPopovers();
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.removeObjectForKey(kPreviewsOnOpenKey);
        defaults.removeObjectForKey(inspector::kDetachedPopoversDefaultsKey);
        defaults.removeObjectForKey(kStylePanel);
    }
};

// Searches the drawings already loaded instead of asking for one by its identifier, so the check
// itself cannot bring an idea space into memory.
bool isInMemory(project::ProjectController* controller, const QString& uuid)
{
    for (const auto& drawing : controller->project()->organizerItemManager()->loadedDrawings())
        if (drawing->assetUUID() == uuid)
            return true;
    return false;
}

// The idea space's row in the organizer, where the user clicks to open it.
QPoint organizerRowOf(project::ProjectController* controller, const QString& uuid)
{
    organizer::OrganizerController* organizer = controller->organizer();
    const auto asset = controller->project()->assetLibrary()->assetWithUUID(uuid);
    // A missing asset, node or row each ends as the point (-1, -1). The caller tests for y >= 0
    // before it clicks, so a failed lookup stops the case instead of clicking nowhere.
    organizer::HVTreeNode* node = asset ? organizer->organizerNodeForAsset(asset) : nullptr;
    controls::HVOutlineView* items = organizer->organizerOutlineView();
    const int row = node ? items->rowForItem(node) : -1;
    // The rectangle is taken in the coordinates of the outline's viewport, which is the widget the
    // click is sent to.
    return row < 0 ? QPoint(-1, -1) : items->rectOfRow(row).center();
}

TEST_F(NothingLostTest, NotesWindowStaysOneWhileTheBarSwapsItsModules)
{
    const PanelsSettings settings;
    const QString location = pathOf(QStringLiteral("Notes.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch({QUrl::fromLocalFile(location)});
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    activate(controller->window());
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view);

    // The idea space itself carries a note: nothing selected, it is shown.
    ASSERT_TRUE(choose(QStringLiteral("toggleNotesInspector:")));
    ASSERT_EQ(notesWindowsOf(controller->window()), 1);
    // The pointer is kept to the end of the case. Together with the count of one, it shows that
    // the first window is used again and not replaced by another of the same name.
    auto* shown = controller->window()->findChild<QWidget*>(QLatin1String(inspector::kNotesWindowIdentifier));
    ASSERT_TRUE(shown && shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Notes for Idea Space \"Ideas\""));

    // A figure, selected; then the brush, whose ink has no Notes module: the
    // bar lets that module's view go. The select tool and a click on the
    // figure bring the figure's modules back.
    pasteText(QStringLiteral("Groceries"));
    // With exactly one figure in the drawing, front() below is sure to be the pasted one.
    ASSERT_EQ(view->drawing()->figures().size(), 1u);
    // Worked out once in widget coordinates and used in both rounds. Should the figure or the view
    // shift in between, the click would miss and the check for one selected figure would stop the
    // case.
    const QPoint figure = view->convertPointToWidget(view->drawing()->figures().front()->bounds().center()).toPoint();
    // The second round matters as much as the first: it takes the Notes module away again after it
    // has come back, when a window made anew on its return would show as a count of two.
    for (int swap = 1; swap <= 2; ++swap) {
        SCOPED_TRACE(swap);
        activate(controller->window());
        ASSERT_TRUE(choose(QStringLiteral("activateSelectionTool:")));
        QTest::mouseClick(view, Qt::LeftButton, {}, figure);
        settle();
        ASSERT_EQ(view->selectedFigures().size(), 1u);
        ASSERT_TRUE(choose(QStringLiteral("activateBrushTool:")));
        // The bare title shows that the window let go of the figure's note, while the next two
        // checks show that it stayed, alone and visible.
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("Notes")) << "the ink has no note";
        EXPECT_EQ(notesWindowsOf(controller->window()), 1);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(menuItem(QStringLiteral("toggleNotesInspector:"))->title(), QStringLiteral("Hide Notes Inspector"));
    }
    // Back on the empty canvas, the same window shows the idea space's note.
    ASSERT_TRUE(choose(QStringLiteral("activateSelectionTool:")));
    // The point is given in the drawing's coordinates and has to lie clear of the pasted figure,
    // since a click on that figure would select it and show its note instead.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->convertPointToWidget(QPointF(700, 500)).toPoint());
    settle();
    EXPECT_EQ(notesWindowsOf(controller->window()), 1);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Notes for Idea Space \"Ideas\""));
    EXPECT_EQ(menuItem(QStringLiteral("toggleNotesInspector:"))->title(), QStringLiteral("Hide Notes Inspector"));

    // The item closes the one window there is.
    ASSERT_TRUE(choose(QStringLiteral("toggleNotesInspector:")));
    // Reads the window after it was closed, so the case relies on closing to hide the window and
    // not to delete it.
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(menuItem(QStringLiteral("toggleNotesInspector:"))->title(), QStringLiteral("Show Notes Inspector"));
}

// Plays quit and launch by calling the cache directly: store, empty, restore. The journey at the
// end of the file takes the same path through the real button, drag and quit.
TEST_F(NothingLostTest, DetachedPanelComesBackAtTheFrameItWasLeftAt)
{
    const PanelsSettings settings;
    launch();
    inspector::DetachedPopoverWindow* panel = panels().detachedWindowForControllerName(kStylePanel);
    ASSERT_TRUE(panel);
    // No popover stands behind this panel to name it, so the title is set by hand; it has to
    // survive the rounds along with the frame.
    panel->setWindowTitle(QStringLiteral("Style"));
    panel->move(QPoint(310, 220));
    panel->show();
    settle();
    // Qt's move() places the outer frame, title bar included, and frameGeometry() reads that same
    // frame. The check that follows makes sure the window system honoured the position before
    // anything is compared with it.
    const QRect frame = panel->frameGeometry();
    ASSERT_EQ(frame.topLeft(), QPoint(310, 220));

    // Each quit stores it and each launch shows it again: it never creeps.
    for (int launchCount = 1; launchCount <= 3; ++launchCount) {
        panels().storeAllDetachedPopovers();
        panels().removeAllDetachedPopovers();
        panels().restoreAllDetachedPopovers();
        settle();
        // The old pointer must not be used after the cache was emptied, so the panel is looked up
        // again.
        panel = panels().detachedWindowForControllerName(kStylePanel);
        // The lookup makes a panel when there is none, as it did at the start of the case, so a
        // pointer alone proves nothing. Only being visible shows that the panel was restored.
        ASSERT_TRUE(panel && panel->isVisible()) << "launch " << launchCount;
        // Compared with the first frame, not with that of the round before, so small shifts add
        // up. If a title bar of 28 pixels were left out when restoring, the panel would be off by
        // 28, then 56, then 84.
        EXPECT_EQ(panel->frameGeometry(), frame) << "launch " << launchCount;
        EXPECT_EQ(panel->windowTitle(), QStringLiteral("Style"));
    }

    // Closed before the quit, it stays closed.
    panel->close();
    panels().storeAllDetachedPopovers();
    panels().removeAllDetachedPopovers();
    panels().restoreAllDetachedPopovers();
    // Asks about visibility by name because looking the panel up would make a new one.
    EXPECT_FALSE(panels().isDetachedWindowForControllerNameVisible(kStylePanel));
}

TEST_F(NothingLostTest, SyncedCopyTakesTheSourceChangedWhileItsIdeaSpaceWasNotLoaded)
{
    const PanelsSettings settings;
    // The name also goes into the package's file name, so the cases never share a package. The
    // edited text replaces the first item only; the second has to come through unchanged.
    struct Case {
        const char* name;
        QString editedItem; // empty: the source is left as it was
        QStringList copyShows;
    };
    const std::vector<Case> cases = {
        {"unchanged", QString(), {QStringLiteral("Milk"), QStringLiteral("Eggs")}},
        {"edited", QStringLiteral("Oat milk"), {QStringLiteral("Oat milk"), QStringLiteral("Eggs")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString location = pathOf(QStringLiteral("Synced %1.tavlo").arg(QLatin1String(c.name)));
        QString sourceUUID, copyUUID, copiesUUID;
        ASSERT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            auto ideas = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
            auto source = list({QStringLiteral("Milk"), QStringLiteral("Eggs")}, QPointF(120, 80));
            ideas->topLayer()->addFigure(source);
            auto copies = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Copies"), nullptr, -1);
            auto copy = TXCollectionFigure::create();
            copy->setupWithDefaultStyle();
            copies->topLayer()->addFigure(copy);
            copy->setSyncedCopySourceCollectionUUID(source->uuid());
            // The copy is filled while both idea spaces are loaded, so what is saved is already
            // current. Without this the unchanged case would have something to refresh on opening
            // and could not show that nothing happens.
            copy->refreshDynamicContent();
            EXPECT_EQ(itemTexts(*copy), (QStringList{QStringLiteral("Milk"), QStringLiteral("Eggs")}));
            // Only identifiers are carried out of the builder. The launched application reads the
            // package into objects of its own, and these are found again by UUID.
            sourceUUID = source->uuid();
            copyUUID = copy->uuid();
            copiesUUID = copies->assetUUID();
            organizer->closeDrawing(ideas);
            organizer->closeDrawing(copies);
        }));
        launch({QUrl::fromLocalFile(location)});
        project::ProjectController* controller = frontController();
        ASSERT_TRUE(controller);
        activate(controller->window());
        auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        ASSERT_TRUE(view);
        // Were the copy's idea space loaded already, the edit could reach the copy directly, and
        // the case would no longer test what happens on opening.
        ASSERT_FALSE(isInMemory(controller, copiesUUID)) << "the copy's idea space is not loaded yet";

        const auto source = std::dynamic_pointer_cast<TXCollectionFigure>(view->drawing()->findFigureWithUUID(sourceUUID));
        ASSERT_TRUE(source);
        platform::UndoManager* undo = view->undoManager();
        if (!c.editedItem.isEmpty()) {
            // Stands in for one edit by the user: a single closed group with a name, so that the
            // undo name has a known value to compare after the copy's idea space is opened.
            undo->beginUndoGrouping();
            source->childrenOfFigure(nullptr).front()->setActiveText(TXAttributedString(c.editedItem));
            undo->endUndoGrouping();
            undo->setActionName(QStringLiteral("Typing"));
            settle();
            // The edit itself must not load the idea space either, or the refresh would happen
            // before the click that is meant to cause it.
            ASSERT_FALSE(isInMemory(controller, copiesUUID));
        }
        const QString undoBefore = undo->undoActionName();

        const QPoint row = organizerRowOf(controller, copiesUUID);
        ASSERT_GE(row.y(), 0);
        controls::HVOutlineView* items = controller->organizer()->organizerOutlineView();
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, row);
        // A single click can't be told from the first half of a double click until the interval
        // has passed, so time is moved just beyond it. An interval of 400 ms gives 0.4 + 0.1 = 0.5
        // seconds.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
        // The view is asked for again, since opening another idea space may put a different one in
        // front.
        auto* shown = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        ASSERT_TRUE(shown && shown->drawing());
        ASSERT_EQ(shown->drawing()->assetUUID(), copiesUUID);
        const auto copy = std::dynamic_pointer_cast<TXCollectionFigure>(shown->drawing()->findFigureWithUUID(copyUUID));
        ASSERT_TRUE(copy);
        EXPECT_EQ(itemTexts(*copy), c.copyShows);
        EXPECT_TRUE(copy->syncedCopyLastRefreshError().isEmpty()) << copy->syncedCopyLastRefreshError().toStdString();
        // Opening is no step of the user's, and a copy already current is left as it was.
        EXPECT_EQ(undo->undoActionName(), undoBefore);
        // A refresh that changed the copy has to mark its idea space as edited, so that a save
        // keeps it. In the unchanged case the mark must stay off, or merely looking at an idea
        // space would make the project dirty.
        EXPECT_EQ(controller->project()->organizerItemManager()->isDrawingEdited(shown->drawing()),
                  !c.editedItem.isEmpty());
        // Ends this case's application before the next one launches. The controller, views and
        // undo manager fetched above must not be used after this.
        session.reset();
        drain();
    }
}

TEST_F(NothingLostTest, SyncedFileQueryFindsTheFiguresKeptInStepWithAFile)
{
    const PanelsSettings settings;
    const QString location = pathOf(QStringLiteral("Files.tavlo"));
    const QString noteFile = pathOf(QStringLiteral("note.txt"));
    const QString listFile = pathOf(QStringLiteral("list.md"));
    // The contents match the figures built below: the plain text equals the note's text, and the
    // one Markdown bullet equals the one item of the list. The figures thus start out in step with
    // their files.
    for (const auto& [path, text] : {std::pair{noteFile, QByteArray("Synced note")},
                                     std::pair{listFile, QByteArray("- Synced list\n")}}) {
        // The file is closed when this object goes out of scope at the end of each round, so the
        // text is on disk before a figure takes its hash.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QSet<QString> synced;
    QString otherUUID;
    ASSERT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        // In the idea space the window shows, and in one it leaves unloaded.
        auto ideas = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
        auto other = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Other"), nullptr, -1);
        otherUUID = other->assetUUID();
        auto note = textFigure(QStringLiteral("Synced note"), QRectF(40, 40, 160, 30));
        ideas->topLayer()->addFigure(note);
        note->setSyncFile(QUrl::fromLocalFile(noteFile));
        // Comes after setSyncFile because it records the state of the file set there, and that
        // file has to exist by then.
        note->syncFileUpdateHashAndDate();
        // A figure without a file, placed beside the synced one; the other idea space gets one
        // too. A query that returned too much would show them.
        ideas->topLayer()->addFigure(textFigure(QStringLiteral("Plain note"), QRectF(40, 120, 160, 30)));
        auto fileList = list({QStringLiteral("Synced list")}, QPointF(100, 100));
        other->topLayer()->addFigure(fileList);
        fileList->setSyncFile(QUrl::fromLocalFile(listFile));
        fileList->syncFileUpdateHashAndDate();
        other->topLayer()->addFigure(list({QStringLiteral("Plain list")}, QPointF(400, 100)));
        ASSERT_FALSE(note->syncFile().isEmpty());
        ASSERT_FALSE(fileList->syncFile().isEmpty());
        synced = {note->uuid(), fileList->uuid()};
        organizer->closeDrawing(ideas);
        organizer->closeDrawing(other);
    }));
    launch({QUrl::fromLocalFile(location)});
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    // The scan has to read this idea space itself. Were it loaded already, finding its list would
    // say nothing about idea spaces that are out of memory.
    ASSERT_FALSE(isInMemory(controller, otherUUID));

    // From the index of what was saved, and from the idea spaces read.
    for (const bool usesIndex : {true, false}) {
        // A fresh query for each round, so results of the index can't stand in for those of the
        // scan.
        const auto query = tavlocore::TXQuery::queryProject(controller->project());
        query->setUsesContentIndex(usesIndex);
        tavlocore::TXError error;
        ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("#meta/syncfile"), &error))
            << error.localizedDescription.toStdString();
        QSet<QString> found;
        for (const auto& figure : query->resultingFigures())
            found.insert(figure->uuid());
        // Comparing whole sets fails on a missing figure as well as on an extra one; the order of
        // the results does not matter.
        EXPECT_EQ(found, synced) << (usesIndex ? "index" : "scan");
    }
}

// The user tears the style popover off, leaves the panel aside, quits and
// starts the application again, twice: the panel is where it was each time.
class NothingLostPanelsJourney : public NothingLostTest {
protected:
    // The process ends and a new one starts: no panel made yet.
    void relaunch()
    {
        // The order counts. The session ends first, the panels are emptied next, and only then
        // does the launch run, so a panel that shows afterwards can only have come from what the
        // quit stored.
        session.reset();
        drain();
        panels().removeAllDetachedPopovers();
        launch();
    }

    // A member rather than a local, so it is built before the test body starts and lasts through
    // the relaunches. The stored frames are removed only once the whole journey is over.
    const PanelsSettings settings;
};

TEST_F(NothingLostPanelsJourney, ATornOffPanelIsWhereTheUserLeftItAfterEachRelaunch)
{
    const QString location = pathOf(QStringLiteral("Panels.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch({QUrl::fromLocalFile(location)});
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    activate(controller->window());

    auto* styleButton = barControl<QPushButton>("styleButton");
    ASSERT_TRUE(styleButton);
    QTest::mouseClick(styleButton, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shownPopover());
    // Dragged by its background, away from the controls.
    QWidget* popoverWindow = shownPopover()->window();
    const QPoint background(2, 2);
    QTest::mousePress(popoverWindow, Qt::LeftButton, {}, background);
    // A move event names no button as its cause; the held left button goes into the argument for
    // the button state, which makes this a drag. The pointer travels from (2, 2) to (62, 42).
    QMouseEvent tear(QEvent::MouseMove, QPointF(background + QPoint(60, 40)),
                     QPointF(popoverWindow->mapToGlobal(background + QPoint(60, 40))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(popoverWindow, &tear);
    // sendEvent returns only after the event was handled, so the panel has to be up already,
    // before the button is released.
    ASSERT_TRUE(panels().isDetachedWindowForControllerNameVisible(kStylePanel));
    QWidget* panel = panels().detachedWindowForControllerName(kStylePanel);
    // The button comes up over the panel that took the popover's place.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, background);
    settle();
    // This title came from the real popover, so the later comparison shows that the panel returns
    // with its own title and not with a default.
    const QString title = panel->windowTitle();

    // Then moved aside by its background.
    QTest::mousePress(panel, Qt::LeftButton, {}, background);
    QMouseEvent aside(QEvent::MouseMove, QPointF(background + QPoint(90, 70)),
                      QPointF(panel->mapToGlobal(background + QPoint(90, 70))), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &aside);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, background + QPoint(90, 70));
    settle();
    // The frame is read after the drag has settled instead of being worked out from the 90 by 70
    // step, so the case doesn't depend on how the panel turns pointer travel into a position.
    const QRect frame = panel->frameGeometry();

    for (int relaunchCount = 1; relaunchCount <= 2; ++relaunchCount) {
        ASSERT_TRUE(choose(QStringLiteral("applicationQuit:")));
        // Checked before relaunch(), which throws the old session away. It confirms a quit carried
        // through to the end, not one that was refused or left waiting.
        ASSERT_TRUE(delegate().hasTerminated());
        relaunch();
        // Has to come before the lookup below, which would make a panel if none had been restored.
        ASSERT_TRUE(panels().isDetachedWindowForControllerNameVisible(kStylePanel)) << "relaunch " << relaunchCount;
        panel = panels().detachedWindowForControllerName(kStylePanel);
        EXPECT_EQ(panel->frameGeometry(), frame) << "relaunch " << relaunchCount;
        EXPECT_EQ(panel->windowTitle(), title);
    }
}

} // namespace
} // namespace tavlo::journeys
