/*
 * Drives the running application from its home window, the app::LaunchWindow that stands in when
 * no project window is visible, and checks which of the two is up after a command. Tests prepare
 * packages and defaults first, then launch, act through menu, buttons, list or keys, and read
 * windows, menu titles and list rows back. Answers for panels and alerts wait in the shared
 * AlertResponder, so they must be queued before the action that asks for them. Recent projects
 * arrive late, so a test waits for them before it reads the menu or the list.
 */
#include "JourneyFixture.h"

#include "app/LaunchWindow.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/Version.h"
#include "platform/Bookmark.h"
#include "platform/Localization.h"
#include "support/EventLoopWait.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace tavlo::journeys {
namespace {

using test::AlertResponder;

// Counts how often a home window was shown, from before the launch makes it.
class HomeWindowShowCounter : public QObject {
public:
    // A filter on the application object sees the events of every object in its thread, so the
    // window need not exist yet. Build the counter before launch(), or the first show goes
    // uncounted.
    HomeWindowShowCounter() { qApp->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<app::LaunchWindow*>(watched))
            ++shows;
        // False passes the event on; true would swallow it, and the window would never handle its
        // own show.
        return false;
    }
};

class HomeWindowJourneyTest : public JourneyFixture {
protected:
    app::LaunchWindow* home() const { return session->launchWindow(); }

    bool anyProjectWindowVisible() const { return documents().atLeastOneVisibleDocumentWindow(); }

    // A saved project package in the test's folder.
    QString savedPackage(const char* name)
    {
        // The folder belongs to one test object, so several tests can each use "Plans.tavlo"
        // without meeting each other's package.
        const QString location = folder.filePath(QString::fromLatin1(name));
        makeProjectPackage(location);
        return location;
    }

    // Launches and closes the untitled project the first launch opens.
    void launchToTheHomeWindow()
    {
        // The assertions pin the starting point for the tests: no project window visible and the
        // home window up. A failed ASSERT leaves only this helper, not the test that called it.
        launch();
        closeAllProjectWindows();
        ASSERT_FALSE(anyProjectWindowVisible());
        ASSERT_TRUE(home()->isVisible());
    }

    void closeAllProjectWindows()
    {
        // Documents without a controller have no window to close and are passed over. Callers look
        // at the home window right after this, hence the settle() once all are closed.
        for (project::ProjectDocument* document : projects())
            if (project::ProjectController* controller = document->projectController())
                controller->close();
        settle();
    }

    // Finds a document by its file URL and gives null when none matches. The result can go
    // straight into hasVisibleWindow(), which takes null as "not visible", so a project that never
    // opened fails an expectation instead of crashing the test.
    project::ProjectDocument* openProjectAt(const QString& location) const
    {
        for (project::ProjectDocument* document : projects())
            if (document->fileURL() == QUrl::fromLocalFile(location))
                return document;
        return nullptr;
    }

    static bool hasVisibleWindow(project::ProjectDocument* document)
    {
        // Each link is tested before it is followed, as a document may lack a controller and a
        // controller a window.
        return document && document->projectController() && document->projectController()->window()
            && document->projectController()->window()->isVisible();
    }

    // The recents are kept on their own queue; their results come on later turns.
    void waitUntil(const std::function<bool()>& condition)
    {
        // Polls: events run for at most 20 ms at a time, then the condition is asked again until
        // it holds or the time is up. It is asked once more after settle(), so a state that was
        // reached but did not last also fails. The failure is an EXPECT, so the test goes on after
        // a timeout.
        QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
        while (!condition() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        settle();
        EXPECT_TRUE(condition()) << "timed out";
    }

    // Order counts, newest first: after opening Plans and then Notes the list to wait for is
    // {notes, plans}. An empty list waits until the recents have been cleared.
    void waitForRecents(const QStringList& locations)
    {
        QList<QUrl> urls;
        for (const QString& location : locations)
            urls << QUrl::fromLocalFile(location);
        waitUntil([&] { return documents().safeRecentDocumentURLs() == urls; });
    }

    void openThroughTheMenu(const QString& location)
    {
        // The path has to be waiting before the command runs, because the open panel is answered
        // while choose() is still under way.
        AlertResponder::shared().queueChosenPath(location);
        ASSERT_TRUE(choose(QStringLiteral("openDocument:")));
        ASSERT_TRUE(hasVisibleWindow(openProjectAt(location)));
    }

    // File › Open Recent, opened as a user opens it: rebuilt and validated.
    QList<platform::MenuItem*> openRecentItems()
    {
        QMenu* file = session->mainMenu().submenuOfItemWithTag(app::kMainMenuFileTag);
        QMenu* recent = nullptr;
        // Menu texts may carry an ampersand for the keyboard mnemonic, so "Open &Recent" is
        // compared as "Open Recent". The text is copied first, since remove() changes the string
        // it is called on.
        for (QAction* entry : file->actions())
            if (QString(entry->text()).remove(QLatin1Char('&')) == platform::localizedString("Open Recent"))
                recent = entry->menu();
        // ASSERT macros need a function returning void, so a missing submenu is reported with
        // EXPECT and an empty list is handed back.
        EXPECT_TRUE(recent) << "no Open Recent submenu";
        if (!recent)
            return {};
        // popup() returns at once, unlike exec(), which would block here until the menu closed.
        // The items are gathered only after the menu has opened and its events have run.
        recent->popup(QPoint(0, 0));
        QApplication::processEvents();
        QList<platform::MenuItem*> items;
        // Separators are left out, so "Clear Menu" comes last and the projects before it can be
        // counted by position.
        for (QAction* entry : recent->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && !item->isSeparator())
                items << item;
        // The list holds the menu's own items, not copies. Opening the menu again rebuilds it, so
        // finish with one list before asking for the next.
        recent->hide();
        return items;
    }

    static QStringList titles(const QList<platform::MenuItem*>& items)
    {
        QStringList result;
        for (platform::MenuItem* item : items)
            result << item->title();
        return result;
    }

    // Chooses the item as a user does: only when it is enabled.
    bool chooseItem(platform::MenuItem* item)
    {
        // trigger() reports nothing, so the returned bool is how a test learns that the item was
        // missing or disabled.
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        settle();
        return true;
    }

    QStringList homeRows() const
    {
        // Joins the two columns into one string, such as "Plans | " followed by the folder, so
        // that a single comparison covers name, place and order.
        QStringList rows;
        QTreeWidget* list = home()->recentProjectsList();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows << list->topLevelItem(row)->text(0) + QStringLiteral(" | ") + list->topLevelItem(row)->text(1);
        return rows;
    }

    // The second column is expected in the form friendlyPath() gives, not as the raw path of the
    // temporary folder.
    QString folderShown() const { return hvcore::friendlyPath(folder.path()); }

    // Deleted from disk with all its packages when the test object is destroyed, which comes after
    // TearDown().
    QTemporaryDir folder;
};

TEST_F(HomeWindowJourneyTest, NewWithNoProjectWindowMakesABlankIdeaSpaceProjectAndHidesTheHomeWindow)
{
    launchToTheHomeWindow();
    // Counted after the launch's own project was closed, so the check below measures only what the
    // command adds.
    const QList<project::ProjectDocument*> before = projects();

    ASSERT_TRUE(choose(QStringLiteral("newDocument:")));

    ASSERT_EQ(projects().size(), before.size() + 1);
    project::ProjectDocument* created = projects().last();
    EXPECT_TRUE(created->isUntitled());
    ASSERT_TRUE(created->project());
    EXPECT_TRUE(created->project()->organizerItemManager()->firstDrawingAsset()) << "no first idea space";
    EXPECT_TRUE(hasVisibleWindow(created));
    EXPECT_FALSE(home()->isVisible());
}

TEST_F(HomeWindowJourneyTest, OpenWithNoProjectWindowOpensASavedPackage)
{
    const QString plans = savedPackage("Plans.tavlo");
    launchToTheHomeWindow();

    openThroughTheMenu(plans);

    // Exactly one panel over the whole run: the launch asked for nothing, and the command asked
    // once.
    ASSERT_EQ(AlertResponder::shared().panels().size(), 1);
    EXPECT_FALSE(home()->isVisible());
}

TEST_F(HomeWindowJourneyTest, GalleryCommandsShowTheProjectGallery)
{
    launchToTheHomeWindow();
    EXPECT_TRUE(menuItem(QStringLiteral("openDocumentFromGallery:"))->isEnabled());

    // New from Project Gallery asks for a template first; nothing is made yet.
    ASSERT_TRUE(choose(QStringLiteral("newDocumentFromGallery:")));
    QWidget* gallery = nullptr;
    // The gallery is looked up among the top-level windows by object name; visibility is part of
    // the test, so a hidden gallery does not count.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("ProjectGallery") && window->isVisible())
            gallery = window;
    ASSERT_TRUE(gallery) << "no gallery came up";
    EXPECT_EQ(gallery->windowTitle(), QStringLiteral("New Project From Project Template"));
    // Empty also shows that the untitled project closed on the way here has left the list, not
    // merely lost its window.
    EXPECT_TRUE(projects().isEmpty());
    gallery->close();
    settle();
    EXPECT_FALSE(gallery->isVisible());
}

TEST_F(HomeWindowJourneyTest, OpenRecentListsARecentlyOpenedProjectAndOpensIt)
{
    const QString plans = savedPackage("Plans.tavlo");
    launchToTheHomeWindow();
    openThroughTheMenu(plans);
    // Opening returns before the recents are updated; without this wait the row and menu checks
    // below could read an empty list.
    waitForRecents({plans});
    closeAllProjectWindows();
    ASSERT_TRUE(home()->isVisible());
    EXPECT_EQ(homeRows(), QStringList{QStringLiteral("Plans | ") + folderShown()});

    const QList<platform::MenuItem*> items = openRecentItems();
    ASSERT_EQ(titles(items), (QStringList{QStringLiteral("Plans"), QStringLiteral("Clear Menu")}));
    // The title carries neither folder nor extension, so the tooltip is where the full path can be
    // checked.
    EXPECT_EQ(items.first()->toolTip(), plans);
    EXPECT_TRUE(items.last()->isEnabled());

    ASSERT_TRUE(chooseItem(items.first()));
    EXPECT_TRUE(hasVisibleWindow(openProjectAt(plans)));
    EXPECT_FALSE(home()->isVisible());
}

TEST_F(HomeWindowJourneyTest, OpenRecentOffersOnlyPackagesThatStillExist)
{
    const QString plans = savedPackage("Plans.tavlo");
    const QString notes = savedPackage("Notes.tavlo");
    launchToTheHomeWindow();
    openThroughTheMenu(plans);
    openThroughTheMenu(notes);
    waitForRecents({notes, plans});
    closeAllProjectWindows();
    EXPECT_EQ(titles(openRecentItems()), (QStringList{QStringLiteral("Notes"), QStringLiteral("Plans"),
                                                      QStringLiteral("Clear Menu")}));

    // The recents are not edited here, only the package on disk goes. Notes has to drop out
    // because the menu checks for it when opened.
    ASSERT_TRUE(QDir(notes).removeRecursively());
    EXPECT_EQ(titles(openRecentItems()), (QStringList{QStringLiteral("Plans"), QStringLiteral("Clear Menu")}));
    // show() does nothing to a window that is already up, so it is hidden first to get a real new
    // showing before the rows are read.
    home()->hide();
    home()->show();
    EXPECT_EQ(homeRows(), QStringList{QStringLiteral("Plans | ") + folderShown()});
}

TEST_F(HomeWindowJourneyTest, ClearMenuEmptiesOpenRecentAndTheHomeList)
{
    const QString plans = savedPackage("Plans.tavlo");
    launchToTheHomeWindow();
    openThroughTheMenu(plans);
    waitForRecents({plans});
    closeAllProjectWindows();
    ASSERT_EQ(homeRows().size(), 1);

    const QList<platform::MenuItem*> items = openRecentItems();
    // One project and "Clear Menu"; the exact count makes sure that items.last() below is not the
    // project itself.
    ASSERT_EQ(items.size(), 2);
    ASSERT_TRUE(chooseItem(items.last()));
    waitForRecents({});

    const QList<platform::MenuItem*> cleared = openRecentItems();
    ASSERT_EQ(titles(cleared), QStringList{QStringLiteral("Clear Menu")});
    // The command stays in the menu when there is nothing left to clear, but disabled.
    EXPECT_FALSE(cleared.first()->isEnabled());
    EXPECT_TRUE(homeRows().isEmpty());
}

TEST_F(HomeWindowJourneyTest, HomeWindowShowsAgainOnlyWhenTheLastProjectWindowCloses)
{
    launchToTheHomeWindow();
    ASSERT_TRUE(choose(QStringLiteral("newDocument:")));
    ASSERT_TRUE(choose(QStringLiteral("newDocument:")));
    const QList<project::ProjectDocument*> open = projects();
    ASSERT_GE(open.size(), 2);

    // Closes one window by its own close(), as a user would, while the other project stays open;
    // the home window must not return yet.
    open.first()->projectController()->window()->close();
    settle();
    EXPECT_TRUE(anyProjectWindowVisible());
    EXPECT_FALSE(home()->isVisible());

    closeAllProjectWindows();
    EXPECT_FALSE(anyProjectWindowVisible());
    EXPECT_TRUE(home()->isVisible());
    EXPECT_TRUE(home()->isActiveWindow());
}

TEST_F(HomeWindowJourneyTest, HomeWindowButtonsDoWhatTheMenuDoes)
{
    const QString plans = savedPackage("Plans.tavlo");
    launchToTheHomeWindow();
    EXPECT_EQ(home()->windowTitle(), QStringLiteral("Tavlo"));
    EXPECT_EQ(home()->newProjectButton()->text(), QStringLiteral("New Project"));
    EXPECT_EQ(home()->openButton()->text(), QStringLiteral("Open…"));

    const qsizetype before = projects().size();
    QTest::mouseClick(home()->newProjectButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(projects().size(), before + 1);
    EXPECT_TRUE(hasVisibleWindow(projects().last()));
    EXPECT_FALSE(home()->isVisible());

    // Brings the home window back, since the Open button can only be clicked as a user would while
    // its window is visible.
    closeAllProjectWindows();
    ASSERT_TRUE(home()->isVisible());
    AlertResponder::shared().queueChosenPath(plans);
    QTest::mouseClick(home()->openButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(hasVisibleWindow(openProjectAt(plans)));
    EXPECT_FALSE(home()->isVisible());
}

TEST_F(HomeWindowJourneyTest, ARecentProjectOpensFromTheHomeList)
{
    // Pairs a way of opening a row with its name for the failure trace, so both gestures run
    // through the same checks in one launch.
    struct Case {
        const char* gesture;
        std::function<void(QTreeWidget*, QTreeWidgetItem*)> open;
    };
    const QList<Case> cases = {
        {"double-click",
         [](QTreeWidget* list, QTreeWidgetItem* item) {
             // visualItemRect() answers in viewport coordinates, so the mouse events go to the
             // viewport and not to the list around it.
             const QPoint centre = list->visualItemRect(item).center();
             // Together these spell out a whole double-click: press, release, double-click,
             // release.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
             QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
         }},
        {"Return",
         [](QTreeWidget* list, QTreeWidgetItem* item) {
             // A key press has no position, so the row must be made current and the list given
             // focus before Return can mean that row.
             list->setCurrentItem(item);
             list->setFocus();
             QTest::keyClick(list, Qt::Key_Return);
         }},
    };
    const QString plans = savedPackage("Plans.tavlo");
    const QString notes = savedPackage("Notes.tavlo");
    launchToTheHomeWindow();
    openThroughTheMenu(plans);
    openThroughTheMenu(notes);
    waitForRecents({notes, plans});
    // Each round opens the older project and thereby swaps the order. Round one starts with
    // {notes, plans} and opens Plans from row 1; the recents become {plans, notes}, so round two
    // finds Notes in row 1 and opens that.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.gesture);
        closeAllProjectWindows();
        ASSERT_TRUE(home()->isVisible());
        activate(home());
        // Read afresh each round because the order has changed since the last; last() is the older
        // project and matches row 1 of the list.
        const QList<QUrl> recents = documents().safeRecentDocumentURLs();
        ASSERT_EQ(recents.size(), 2);
        const QString older = recents.last().toLocalFile();
        const QString newer = recents.first().toLocalFile();
        ASSERT_EQ(homeRows().size(), 2);
        QTreeWidgetItem* row = home()->recentProjectsList()->topLevelItem(1);
        ASSERT_EQ(row->text(0), hvcore::fileNameOnly(older));

        test.open(home()->recentProjectsList(), row);
        settle();
        EXPECT_TRUE(hasVisibleWindow(openProjectAt(older)));
        EXPECT_FALSE(hasVisibleWindow(openProjectAt(newer)));
        EXPECT_FALSE(home()->isVisible());
        // Ends the round only when the new order has arrived, as the next round takes its row and
        // its expectations from it.
        waitForRecents({older, newer});
    }
}

struct QuitGesture {
    const char* name;
    // A plain function pointer is enough: the lambdas below capture nothing and convert to it.
    void (*quit)(QWidget* home);
};

// GoogleTest finds this by the type's namespace and uses it to print the parameter; without it a
// failure would show raw bytes.
void PrintTo(const QuitGesture& gesture, std::ostream* stream)
{
    *stream << gesture.name;
}

class HomeWindowQuitTest : public HomeWindowJourneyTest, public testing::WithParamInterface<QuitGesture> {};

TEST_P(HomeWindowQuitTest, QuitsThroughTheQuitSequence)
{
    launchToTheHomeWindow();
    activate(home());
    GetParam().quit(home());
    settle();
    // The test process lives on after the quit, so the quit is judged by the traces it leaves: the
    // delegate's flag and the version written to the defaults.
    EXPECT_TRUE(delegate().quitOperationInProgress());
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("Max Major Version")), qint64(hvcore::majorVersion()))
        << "the quit went through terminate";
}

// The names become part of the test names, which allow only letters, digits and underscores, hence
// "CtrlQ" without a plus sign.
INSTANTIATE_TEST_SUITE_P(Gestures, HomeWindowQuitTest,
                         testing::Values(QuitGesture{"CloseButton", [](QWidget* home) { home->close(); }},
                                         QuitGesture{"CtrlQ",
                                                     [](QWidget* home) {
                                                         QTest::keyClick(home, Qt::Key_Q, Qt::ControlModifier);
                                                     }}),
                         [](const testing::TestParamInfo<QuitGesture>& info) { return info.param.name; });

TEST_F(HomeWindowJourneyTest, ALaunchThatOpensNoProjectShowsTheHomeWindow)
{
    // Has to be set before launch(), which decides by it whether an untitled project opens.
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    HomeWindowShowCounter counter;
    launch();
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_TRUE(home()->isVisible());
    EXPECT_TRUE(home()->isActiveWindow());
    // One show exactly: a second would mean that the window was hidden and brought up again during
    // the launch.
    EXPECT_EQ(counter.shows, 1);
    // Quit works from it: the menu bar is there and validation enables Quit.
    EXPECT_TRUE(menuItem(QStringLiteral("applicationQuit:"))->isEnabled());
    EXPECT_FALSE(menuItem(QStringLiteral("performClose:"))->isEnabled());
}

struct WorkerLaunch {
    const char* name;
    // Steers both the preparation and the expected end: true means no project window and one show
    // of the home window, false a visible project and no show at all.
    bool damaged;
};

void PrintTo(const WorkerLaunch& launch, std::ostream* stream)
{
    *stream << launch.name;
}

class HomeWindowWorkerLaunchTest : public HomeWindowJourneyTest, public testing::WithParamInterface<WorkerLaunch> {};

// The launch reopens its one last opened project on a worker; the home
// window waits for the outcome instead of showing meanwhile.
TEST_P(HomeWindowWorkerLaunchTest, DecidesOnceTheOpenHasEnded)
{
    const bool damaged = GetParam().damaged;
    defaults().setBoolForKey(true, QStringLiteral("Supports Concurrent Project Loading"));
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralOpenPreviousProject);
    // With untitled projects switched off, a failed reopening leaves no project window, and the
    // home window is the only thing left to show.
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    const QString location = savedPackage("Plans.tavlo");
    if (damaged)
        for (const QFileInfo& entry : QDir(location).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
            // The files are overwritten, not removed, so the package still exists at its path and
            // the failure comes from reading it.
            QFile file(entry.absoluteFilePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("damaged");
        }
    // The bookmark is taken from the finished package on disk, and the list holds just this one
    // project.
    defaults().setObjectForKey(QVariantList{platform::bookmarkDataForPath(location)},
                               QStringLiteral("LastOpenedProjects"));
    if (damaged) {
        // The project's own load error, then the launch's report.
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    }

    HomeWindowShowCounter counter;
    launch();
    if (damaged) {
        ASSERT_FALSE(AlertResponder::shared().alerts().isEmpty());
        EXPECT_EQ(AlertResponder::shared().alerts().last().request.messageText, QStringLiteral("Error Opening Project"));
    }
    EXPECT_EQ(hasVisibleWindow(openProjectAt(location)), !damaged);
    EXPECT_EQ(home()->isVisible(), damaged);
    // Final visibility alone would miss a home window that came up during the load and was hidden
    // again; the counter would then read 1 instead of 0.
    EXPECT_EQ(counter.shows, damaged ? 1 : 0) << (damaged ? "the home window never came" : "the home window flashed");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, HomeWindowWorkerLaunchTest,
                         testing::Values(WorkerLaunch{"Readable", false}, WorkerLaunch{"Damaged", true}),
                         [](const testing::TestParamInfo<WorkerLaunch>& info) { return info.param.name; });

} // namespace
} // namespace tavlo::journeys
