// A new user's first hour with Tavlo, in one run: the agreement, a new
// project, typed figures, a picture and a mind map, a menu left with
// Escape, Save As into the projects folder, a quit and a relaunch, an idea
// space thrown away to the Trash and brought back, and exports that hold
// every title and picture and name no path of the user's disk.
#include "CanvasJourneyFixture.h"

#include "app/DisplayEULAController.h"
#include "app/MainMenu.h"
#include "app/ModalWindowAnswer.h"
#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "platform/UndoManager.h"
#include "project/TextExportOptions.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDirIterator>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace tavlo::journeys {
namespace {

using test::AlertResponder;

// These preferences hold what an earlier run would have left behind. Each key that SetUp changes
// must also be in touchedKeys().
const QString kAgreementKey = QStringLiteral("DisplayedEULA");
const QString kBackupsEnabledKey = QStringLiteral("Backup Projects Enabled");

// A small picture of one colour, as PNG bytes. The same colour gives the same bytes again, so the
// exports can be compared with a fresh call byte for byte.
QByteArray pngBytes(const QColor& color)
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Walks one project through its whole early life, so the helpers come in two kinds: those that act
// as the user does, with clicks and keys, and those that read the state left behind, such as the
// idea space shown, the alerts asked and the files written.
class FirstHourJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // A home Tavlo has never run in, its projects folder in the test's own.
        for (const QString& key : {kAgreementKey, kBackupsEnabledKey, tavlocore::kTXProjectBackupsFolderKey})
            defaults().removeObjectForKey(key);
        // Only the setting is made here and not the folder itself, so the test can check that the
        // launch creates it.
        defaults().setObjectForKey(projectsFolder(), tavlocore::kTXProjectProjectsFolderKey);
    }

    void TearDown() override
    {
        // A backup may still be being written when the test ends, so it is waited for before the
        // base takes the fixture down.
        project::ProjectDocument::waitForBackups();
        CanvasJourney::TearDown();
    }

    static QStringList touchedKeys()
    {
        // Lists every preference SetUp removes or sets. It is static because it is called while
        // the fixture's members are being initialised, before SetUp runs; a key missing here would
        // be changed without having been recorded.
        return {kAgreementKey, kBackupsEnabledKey, tavlocore::kTXProjectBackupsFolderKey,
                tavlocore::kTXProjectProjectsFolderKey};
    }

    QString projectsFolder() const { return folder.filePath(QStringLiteral("Documents/Tavlo")); }

    // The titles of the alerts asked so far.
    static QStringList alertTitles()
    {
        QStringList titles;
        for (const auto& asked : AlertResponder::shared().alerts())
            titles << asked.request.messageText;
        return titles;
    }

    // A menu of the window's menu bar, opened by a click on its title.
    QMenu* openMenuBarMenu(QWidget* window, const QString& title)
    {
        // Null is returned when the window has no menu bar of its own, when no menu has the title,
        // or when the click opened nothing.
        auto* main = qobject_cast<QMainWindow*>(window);
        QMenuBar* bar = main ? main->menuBar() : nullptr;
        if (!bar)
            return nullptr;
        for (QAction* action : bar->actions())
            if (action->menu() && action->text().remove(QLatin1Char('&')) == title) {
                // The titles on the bar are actions and not widgets, so the click goes to the bar
                // itself at the place where the title is drawn.
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
                settle();
                return qobject_cast<QMenu*>(QApplication::activePopupWidget());
            }
        return nullptr;
    }

    // Types a new text figure's words, as the text tool takes them.
    std::shared_ptr<tavlocore::TXBaseFigure> typeFigure(canvas::IdeaSpaceView* view, const QString& text)
    {
        if (!choose(QStringLiteral("createTextFigure:")) || !view->isFigureEditing())
            return nullptr;
        // The figure is taken before Escape, because afterwards the view no longer has a figure
        // being edited. Escape keeps what was typed.
        const auto figure = view->figureBeingEdited();
        QTest::keyClicks(view->figureEditor(), text);
        QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
        settle();
        return figure;
    }

    // Needs a project window in front, as it goes straight through the front controller.
    organizer::OrganizerController& organizer() const { return *frontController()->organizer(); }

    // The idea space the front window's canvas shows.
    tavlocore::TXAssetPointer shownIdeaSpace() const
    {
        // The way leads from the canvas to its drawing, and by the drawing's identifier to the
        // asset in the project's library. The result is null when no canvas or no drawing is
        // shown.
        auto* view = qobject_cast<canvas::IdeaSpaceView*>(frontController()->activeIdeaSpaceView());
        return view && view->drawing()
            ? frontController()->project()->assetLibrary()->assetWithUUID(view->drawing()->assetUUID())
            : nullptr;
    }
    controls::HVOutlineView* organizerItems() const { return organizer().organizerOutlineView(); }

    // A click on the idea space's row; with Ctrl it joins the selection.
    void clickRow(const tavlocore::TXAssetPointer& asset, Qt::KeyboardModifiers modifiers = {})
    {
        // An asset the organizer does not list has no node, and a node that is not on display has
        // no row. Both end up as -1 and fail the check.
        organizer::HVTreeNode* node = organizer().organizerNodeForAsset(asset);
        const int row = node ? organizerItems()->rowForItem(node) : -1;
        ASSERT_GE(row, 0) << asset->title().toStdString() << " is not listed";
        QTest::mouseClick(organizerItems()->viewport(), Qt::LeftButton, modifiers,
                          organizerItems()->rectOfRow(row).center());
        // The clock is moved past the double-click time, so that two clicks in a row do not count
        // as one double click. With an interval of 400 milliseconds this is 0.4 + 0.1 = 0.5
        // seconds.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
        // The outline gets the focus so that the keys that follow, such as Backspace, go to the
        // list and not to the canvas.
        organizerItems()->setFocus();
        settle();
    }

    // A File › Export item chosen while the clock runs: the exporters
    // write at most one idea space per second of it.
    bool chooseExport(const char* action)
    {
        QTimer ticker;
        // With an interval of 0 the timer fires on each pass of the event loop, and each time the
        // clock jumps by 1000 milliseconds, the second the exporter waits for. Without it an
        // export of two idea spaces would stand still on the test's clock.
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(1000); });
        ticker.setInterval(0);
        ticker.start();
        const bool chosen = choose(QString::fromLatin1(action));
        // Stopped as soon as the command returns, so that time stands still again for the steps
        // after it.
        ticker.stop();
        activate(frontController()->window());
        return chosen;
    }

    // Every file written under the folder, with its bytes.
    static QHash<QString, QByteArray> filesUnder(const QString& path)
    {
        QHash<QString, QByteArray> files;
        // Hidden files are included, since an export must not leave a path in those either.
        QDirIterator each(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (each.hasNext()) {
            QFile file(each.next());
            // The keys are paths relative to the folder, such as "First Hour Assets/test.png". A
            // file that cannot be opened is left out, so looking it up gives empty bytes.
            if (file.open(QIODevice::ReadOnly))
                files.insert(QDir(path).relativeFilePath(file.fileName()), file.readAll());
        }
        return files;
    }

    // Before SetUp changes any of them.
    KeptDefaults kept{touchedKeys()};
};

// The legs build on each other: the five figures made first are counted on disk after the quit,
// and their words and picture are looked for in the exports. An undo that is not redone, or a
// figure added along the way, changes the counts further down.
TEST_F(FirstHourJourneyTest, ANewUsersFirstHourMeetsNoDeadKeysNoFalseAlarmsAndLosesNothing)
{
    // --- First launch: the agreement, then a projects folder of its own ---
    int agreed = 0;
    {
        // The agreement window holds up the launch until it is answered, so the answer has to be
        // ready beforehand. The count is copied out before the answer goes out of scope.
        test::ModalWindowAnswer<app::DisplayEULAController> answer([](app::DisplayEULAController& window) {
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("agreeButton")), Qt::LeftButton);
        });
        launch();
        agreed = answer.answered();
    }
    ASSERT_EQ(agreed, 1) << "the agreement is asked once, at the first launch";
    // Three seconds on the clock are enough for the alerts that are held back at launch to have
    // had their turn, so the empty list below means that none was asked.
    advance(3.0);
    ASSERT_TRUE(delegate().didShowDelayedAlertsAtLaunch());
    EXPECT_TRUE(QFileInfo(projectsFolder()).isDir());
    EXPECT_TRUE(alertTitles().isEmpty()) << alertTitles().join(u'|').toStdString();

    // --- New, three typed figures and a picture ---
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QStringList words = {QStringLiteral("Morning pages"), QStringLiteral("Garden plan"),
                               QStringLiteral("Letters to write")};
    for (const QString& text : words)
        ASSERT_TRUE(typeFigure(view, text)) << text.toStdString();
    // The picture joins the three typed texts, which makes four figures.
    ASSERT_TRUE(pasteFile(view, QStringLiteral("test.png"), pngBytes(Qt::darkGreen)));
    EXPECT_EQ(figures(view).size(), 4u);

    // --- Insert › Mind Map, with three children typed in ---
    const TXFigureList before = figures(view);
    ASSERT_TRUE(choose(QStringLiteral("createMindmap:")));
    ASSERT_TRUE(view->isFigureEditing()) << "the title is open for typing";
    // A new figure goes to the end of the list, so the last one is the map.
    const auto inserted = figures(view).back();
    for (const auto& figure : before)
        EXPECT_FALSE(inserted->drawingBounds().intersects(figure->drawingBounds())) << "the map covers no figure";
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Trip"));
    // Tab goes from the title to a first child, Return from one child to the next beside it, and
    // Escape ends the typing. The result is "Trip" with "Boots", "Tent" and "Map" under it.
    QTest::keyClick(view->figureEditor(), Qt::Key_Tab);
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Boots"));
    QTest::keyClick(view->figureEditor(), Qt::Key_Return);
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Tent"));
    QTest::keyClick(view->figureEditor(), Qt::Key_Return);
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Map"));
    QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
    settle();
    // The map counts as one figure whatever it holds, so four become five.
    ASSERT_EQ(figures(view).size(), 5u);
    const auto map = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figures(view).back());
    ASSERT_TRUE(map && map->isMindmapCollection());
    ASSERT_EQ(map->childrenOfFigure(map->rootFigure()).size(), 3u);

    // --- A menu left with Escape leaves the keys to the canvas ---
    view->setFocus(Qt::OtherFocusReason);
    // The name of the newest step, which must turn up as the step to redo once Ctrl+Z has worked.
    const QString lastStep = view->undoManager()->undoActionName();
    QMenu* edit = openMenuBarMenu(view->window(), QStringLiteral("Edit"));
    ASSERT_TRUE(edit) << "the Edit menu did not open";
    QTest::keyClick(edit, Qt::Key_Escape);
    settle();
    ASSERT_FALSE(QApplication::activePopupWidget());
    // The key goes to whichever widget has the focus and not to the canvas by name. If closing the
    // menu had left the focus elsewhere, the undo would not happen and the check below would fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(view->undoManager()->redoActionName(), lastStep) << "Ctrl+Z after the menu undoes";
    // The undone step is put back, since all five figures are counted in the saved file.
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(view->undoManager()->undoActionName(), lastStep);

    // --- Save As into the projects folder, quit, come back ---
    const QString location = QDir(projectsFolder()).filePath(QStringLiteral("First Hour.tavlo"));
    // The path is queued before the command, because the save dialog is answered from the queue.
    AlertResponder::shared().queueChosenPath(location);
    ASSERT_TRUE(choose(QStringLiteral("saveDocumentAs:")));
    ASSERT_EQ(frontController()->projectDocument()->currentFilePath(), location);
    ASSERT_TRUE(choose(QStringLiteral("applicationQuit:")));
    EXPECT_TRUE(delegate().hasTerminated());
    // Read from the file after the quit: three texts, one picture and one mind map.
    EXPECT_EQ(figuresOnDisk(location), 5);
    relaunch();
    advance(3.0);
    EXPECT_TRUE(openRecentTitles().contains(QStringLiteral("First Hour"))) << openRecentTitles().join(u'|').toStdString();
    EXPECT_TRUE(alertTitles().isEmpty()) << alertTitles().join(u'|').toStdString();
    ASSERT_EQ(projects().size(), 1) << "the project comes back with the launch";
    // The controller and the view from before the quit belong to the run that ended, so the
    // controller is fetched anew here and the view further down.
    project::ProjectController* controller = frontController();
    activate(controller->window());

    // --- A second idea space, thrown away to the Trash and brought back ---
    const tavlocore::TXAssetPointer first = shownIdeaSpace();
    ASSERT_TRUE(first);
    ASSERT_TRUE(choose(QStringLiteral("addIdeaSpace:")));
    // Adding an idea space also shows it, so the canvas now gives the new one.
    const tavlocore::TXAssetPointer second = shownIdeaSpace();
    ASSERT_TRUE(second && second != first);
    view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view);
    view->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(typeFigure(view, QStringLiteral("Second thoughts")));
    tavlocore::TXOrganizerItemManager* items = controller->project()->organizerItemManager();
    const tavlocore::TXAssetPointer section = items->parentOfOrganizerAsset(second);
    // The order of the section's idea spaces is kept, because the undo has to put this one back in
    // its old place and not just somewhere in the section.
    const auto placesBefore = items->organizerAssetsUnderParentAsset(section);

    clickRow(second);
    // The second button of the question is the one that sends the idea space to the Trash.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::keyClick(organizerItems(), Qt::Key_Backspace);
    settle();
    ASSERT_TRUE(items->isAssetInTrash(second));
    ASSERT_TRUE(choose(QStringLiteral("toggleTrash:")));
    // The title follows the state, so the same command first shows the Trash and then hides it.
    EXPECT_EQ(menuItem(QStringLiteral("toggleTrash:"))->title(), QStringLiteral("Hide Trash"));
    ASSERT_TRUE(choose(QStringLiteral("toggleTrash:")));
    EXPECT_FALSE(organizer().isTrashVisible());
    // Undo is chosen with the focus in the organizer, and the step it takes back has to be the
    // deletion, not the words typed on the canvas.
    organizerItems()->setFocus();
    settle();
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(items->isAssetInTrash(second));
    EXPECT_EQ(items->organizerAssetsUnderParentAsset(section), placesBefore) << "back where it was";

    // --- Markdown and HTML exports of both idea spaces ---
    const QString exports = folder.filePath(QStringLiteral("Exports"));
    ASSERT_TRUE(QDir().mkpath(exports + QStringLiteral("/Site")));
    clickRow(first);
    // Ctrl adds the second row to the first, and both selected idea spaces go into the exports.
    clickRow(second, Qt::ControlModifier);
    ASSERT_EQ(organizer().selectedOrganizerAssets().size(), 2);
    // The callback ticks the option for including assets while the save panel is open. The picture
    // file checked below depends on it.
    AlertResponder::shared().queueChosenPath(exports + QStringLiteral("/First Hour"), [](QWidget* accessory) {
        QCheckBox* assets = project::textExportOptionCheckbox(accessory, project::kExportMarkdownIncludeAssetsKey);
        ASSERT_TRUE(assets);
        assets->setChecked(true);
    });
    ASSERT_TRUE(chooseExport("exportDocumentAsMarkdown:"));
    // The chosen path had no extension; the exporter adds ".md" to it.
    const QString markdown = QString::fromUtf8(filesUnder(exports).value(QStringLiteral("First Hour.md")));
    QStringList expected = words;
    // The link in the text has its blanks encoded, "First%20Hour%20Assets", while the folder on
    // disk is called "First Hour Assets".
    expected << first->title() << second->title() << QStringLiteral("Second thoughts") << QStringLiteral("Trip")
             << QStringLiteral("Boots") << QStringLiteral("Tent") << QStringLiteral("Map")
             << QStringLiteral("(First%20Hour%20Assets/test.png)");
    for (const QString& part : expected)
        EXPECT_TRUE(markdown.contains(part)) << part.toStdString() << " in:\n" << markdown.toStdString();
    // Equal bytes show that the picture was copied as it is and not encoded again.
    EXPECT_EQ(filesUnder(exports).value(QStringLiteral("First Hour Assets/test.png")), pngBytes(Qt::darkGreen));

    // For HTML the chosen path is a folder, and the pages and pictures are written inside it.
    AlertResponder::shared().queueChosenPath(exports + QStringLiteral("/Site"));
    ASSERT_TRUE(chooseExport("exportDocumentAsHTML:"));
    const QHash<QString, QByteArray> site = filesUnder(exports + QStringLiteral("/Site"));
    const QString index = QString::fromUtf8(site.value(QStringLiteral("index.html")));
    EXPECT_TRUE(index.contains(first->title()) && index.contains(second->title())) << index.toStdString();
    bool picture = false;
    for (auto file = site.cbegin(); file != site.cend(); ++file) {
        // The slash asks for a file named exactly "test.png" in some folder of the site, without
        // fixing which. Once found, the picture stays found for the rest of the loop.
        picture = picture || (file.key().endsWith(QStringLiteral("/test.png")) && file.value() == pngBytes(Qt::darkGreen));
        // Each file is searched as raw bytes for the home folder and for the test's own folder,
        // whatever its type.
        for (const QString& disk : {QDir::homePath(), folder.path()})
            EXPECT_FALSE(file.value().contains(disk.toUtf8())) << file.key().toStdString() << " names " << disk.toStdString();
    }
    EXPECT_TRUE(picture) << "the picture is copied under its own name";

    QStringList unasked;
    // The question about deleting the idea space is the one alert the user called for; the title
    // of anything else is collected and fails the test.
    for (const QString& title : alertTitles())
        if (!title.startsWith(QStringLiteral("Delete Idea Space")))
            unasked << title;
    EXPECT_TRUE(unasked.isEmpty()) << unasked.join(u'|').toStdString();
    // An answer left in the queue would mean that the question it was meant for was never asked.
    EXPECT_EQ(AlertResponder::shared().pendingAlertAnswers(), 0);
}

} // namespace
} // namespace tavlo::journeys
