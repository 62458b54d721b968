// The toolbar's Projects button as a user works it: the modifier keys pick
// the menu, a gallery or a new project, and a project chosen in the menu is
// revealed in the file manager, opened, or shown in this window.
#include "JourneyFixture.h"

#include "galleries/projectcenter/ProjectCenter.h"
#include "hvcore/Version.h"
#include "platform/FileViewer.h"
#include "platform/ToolbarItem.h"
#include "project/ProjectToolbar.h"
#include "support/EventLoopWait.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QDeadlineTimer>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

const QString kOpenQuickPickKey = QStringLiteral("Projects Button Open QuickPick");

// Clicks the real toolbar button and menus, then judges the outcome by which windows, menus and
// projects exist afterwards. SetUp makes two packages in a temporary folder and diverts the file
// manager into a list. Choosing a project returns nothing, so the tests look up its window by
// location, and any window or menu left open has to be cleared away before the next check.
class ProjectsMenuJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        // Starts with the preference unset, so that a value left in the defaults cannot decide
        // what a plain click does.
        defaults().removeObjectForKey(kOpenQuickPickKey);
        // The desktop's file manager lies outside the program.
        platform::setFileViewerHandler([this](const QString& path) { revealed += path; });
        // The file names matter: a project is later picked from the menu by its title, "Other" for
        // Other.tavlo.
        current = folder.filePath(QStringLiteral("Current.tavlo"));
        other = folder.filePath(QStringLiteral("Other.tavlo"));
        ASSERT_TRUE(makeProjectPackage(current));
        ASSERT_TRUE(makeProjectPackage(other));
    }

    void TearDown() override
    {
        // Hidden galleries are closed as well, and so are those left behind by a test that stopped
        // at a failed assertion.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("ProjectGallery"))
                window->close();
        // The handler captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        platform::setFileViewerHandler({});
        defaults().removeObjectForKey(kOpenQuickPickKey);
        JourneyFixture::TearDown();
        // The toolbar with the added button stays this test's own.
        defaults().removeObjectForKey(project::ProjectController::toolbarConfigurationKey(int(hvcore::majorVersion())));
    }

    // The completion handler only reports errors; the window is looked up by location after events
    // have settled. Returns null if the project has no window by then.
    project::ProjectController* open(const QString& location)
    {
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), true, [](platform::Document*, bool, const platform::Error& error) {
                EXPECT_FALSE(error) << error.localizedDescription.toStdString();
            });
        settle();
        project::ProjectController* controller = windowOf(location);
        if (controller) {
            // In a narrow window the added button could end up in the toolbar's overflow, where a
            // click would not reach it.
            controller->window()->resize(1600, 900);
            activate(controller->window());
            settle();
        }
        return controller;
    }

    // Null means that no open project lies at this location. The tests also use it to show that a
    // project is closed or was replaced in its window.
    project::ProjectController* windowOf(const QString& location) const
    {
        for (project::ProjectDocument* document : projects())
            if (document->fileURL() == QUrl::fromLocalFile(location))
                return document->projectController();
        return nullptr;
    }

    // Until the Project Center lists the project among the recent ones.
    bool waitUntilRecent(const QString& location)
    {
        QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
        while (!deadline.hasExpired()) {
            // The list is fetched again on each pass, as it may change while events are handled.
            // It is looked at before any waiting, so a project already listed returns at once.
            for (const galleries::ProjectCenterProjectPtr& project :
                 galleries::ProjectCenter::sharedProjectCenter().mostRecentCategory()->projects())
                if (project->projectURL() == QUrl::fromLocalFile(location))
                    return true;
            settle();
        }
        return false;
    }

    // The button, added to the toolbar as Customize Toolbar adds it.
    static QToolButton* projectsButton(project::ProjectController* controller)
    {
        // Inserted only if absent: chooseRecentProject() comes through here each time, and a
        // second call must find the same button rather than add another.
        if (!controller->toolbarItemWithIdentifier(project::kToolbarProjectsItem))
            controller->toolbar()->insertItemWithItemIdentifierAtIndex(project::kToolbarProjectsItem, 1);
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(project::kToolbarProjectsItem);
        return item ? qobject_cast<QToolButton*>(controller->toolbar()->widgetForAction(item)) : nullptr;
    }

    static QWidget* projectGallery()
    {
        // The list of top-level windows includes hidden ones, so without the visibility test a
        // gallery dismissed earlier could be taken for a new one.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("ProjectGallery") && window->isVisible())
                return window;
        return nullptr;
    }

    static QWidget* ideaSpaceGalleryWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowTitle() == QLatin1String("New Project With Initial Idea Space") && window->isVisible())
                return window;
        return nullptr;
    }

    // Gives the first entry in menu order whose text starts with the prefix, or null. The prefix
    // has to be long enough to single out one entry.
    static QAction* itemTitled(const QMenu* menu, const QString& prefix)
    {
        for (QAction* action : menu->actions())
            if (action->text().startsWith(prefix))
                return action;
        return nullptr;
    }

    // Opens Recent Projects in the popped-up menu and clicks the project
    // there with the keys held.
    void chooseRecentProject(project::ProjectController* controller, const QString& title,
                             Qt::KeyboardModifiers keys)
    {
        QToolButton* button = projectsButton(controller);
        ASSERT_TRUE(button);
        // A plain click, whatever keys the caller passes: those are held only for the final
        // choice, since on the button itself they would pick something other than the menu.
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        // Opening a project changes the recent ones, which drops the menu.
        QPointer<QMenu> menu = controller->projectsMenu();
        ASSERT_TRUE(menu && menu->isVisible());
        QAction* recentItem = itemTitled(menu, QStringLiteral("Recent Projects"));
        ASSERT_TRUE(recentItem && recentItem->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(recentItem).center());
        QMenu* recent = recentItem->menu();
        // A submenu opens a moment after the click.
        QDeadlineTimer shown(2000);
        // Waits at most two seconds. A missing submenu ends the loop at once and fails the
        // assertion that follows.
        while (recent && !recent->isVisible() && !shown.hasExpired())
            QTest::qWait(10);
        ASSERT_TRUE(recent && recent->isVisible());
        // The " (" closes off the title: "Other (" matches the entry for Other but not one called
        // "Other Plans (".
        QAction* project = itemTitled(recent, title + QStringLiteral(" ("));
        ASSERT_TRUE(project);
        QTest::mouseClick(recent, Qt::LeftButton, keys, recent->actionGeometry(project).center());
        settle();
        advance(1.0);
        // The menu may be deleted or just hidden by now. The guarded pointer turns null in the
        // first case, so both pass.
        EXPECT_TRUE(!menu || !menu->isVisible());
    }

    QTemporaryDir folder;
    QString current;
    QString other;
    // Paths passed to the file viewer handler, in order. The test empties it between choices so
    // that each comparison covers one choice only.
    QStringList revealed;
};

TEST_F(ProjectsMenuJourneyTest, TheProjectsButtonFollowsTheModifierKeys)
{
    launch();
    project::ProjectController* controller = open(current);
    ASSERT_TRUE(controller);
    QToolButton* button = projectsButton(controller);
    ASSERT_TRUE(button) << "the toolbar offers the Projects button";
    ASSERT_TRUE(button->isEnabled());

    // The preference decides what a plain click does, and Alt turns it round: with it on, a click
    // gives the menu and Alt the gallery; with it off, a click gives the gallery and Alt the menu.
    // Shift with Alt and Shift alone have meanings of their own.
    const struct {
        const char* name;
        Qt::KeyboardModifiers keys;
        bool openQuickPick;
        // Either "menu", "idea-space gallery" or the exact window title of the project gallery
        // that should appear.
        const char* expected;
    } cases[] = {
        {"a click", Qt::NoModifier, true, "menu"},
        {"Alt", Qt::AltModifier, true, "Open Project"},
        {"Shift and Alt", Qt::ShiftModifier | Qt::AltModifier, true, "New Project From Project Template"},
        {"a click, the gallery chosen", Qt::NoModifier, false, "Open Project"},
        {"Alt, the gallery chosen", Qt::AltModifier, false, "menu"},
        {"Shift", Qt::ShiftModifier, true, "idea-space gallery"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().setBoolForKey(c.openQuickPick, kOpenQuickPickKey);
        // None of the cases may change the number of open projects; even Shift only brings up the
        // template window.
        const qsizetype before = projects().size();
        QTest::mouseClick(button, Qt::LeftButton, c.keys);
        settle();
        const QString expected = QString::fromLatin1(c.expected);
        QMenu* menu = controller->projectsMenu();
        EXPECT_EQ(menu && menu->isVisible(), expected == QLatin1String("menu"));
        QWidget* gallery = projectGallery();
        const bool newProject = expected == QLatin1String("idea-space gallery");
        // A gallery that isn't there counts as an empty title, so this one comparison catches a
        // missing gallery, a wrong one, and one that appears where the menu or the template window
        // was due.
        EXPECT_EQ(gallery ? gallery->windowTitle() : QString(),
                  expected.startsWith(QLatin1String("menu")) || newProject ? QString() : expected);
        // A new project starts in the window of idea-space templates.
        QWidget* ideaSpaceGallery = ideaSpaceGalleryWindow();
        EXPECT_EQ(ideaSpaceGallery != nullptr, newProject);
        EXPECT_EQ(projects().size(), before);
        if (menu)
            menu->hide();
        if (gallery)
            gallery->close();
        // Whatever this case opened has to be out of sight before the next one, whose checks would
        // otherwise see it.
        if (ideaSpaceGallery)
            ideaSpaceGallery->hide();
        settle();
    }
}

TEST_F(ProjectsMenuJourneyTest, ChoosingAProjectRevealsItOpensItOrSwitchesToIt)
{
    launch();
    // Opened and closed once, so that the project is known as a recent one while having no window.
    project::ProjectController* away = open(other);
    ASSERT_TRUE(away);
    away->close();
    settle();
    ASSERT_FALSE(windowOf(other));
    project::ProjectController* home = open(current);
    ASSERT_TRUE(home);
    ASSERT_TRUE(waitUntilRecent(other)) << "the other project is among the recent ones";
    for (const galleries::ProjectCenterProjectPtr& project :
         galleries::ProjectCenter::sharedProjectCenter().mostRecentCategory()->projects())
        if (project->projectURL() == QUrl::fromLocalFile(other)) {
            EXPECT_EQ(project->title(), QStringLiteral("Other"));
            EXPECT_FALSE(project->projectImage().isNull()) << "the package's own thumbnail";
        }

    // Ctrl shows the package in the file manager and opens nothing.
    chooseRecentProject(home, QStringLiteral("Other"), Qt::ControlModifier);
    // Equal to a list of one: the package was revealed exactly once.
    EXPECT_EQ(revealed, QStringList({other}));
    EXPECT_FALSE(windowOf(other));
    EXPECT_EQ(projects().size(), 1);
    EXPECT_EQ(home->project()->location(), current);
    // Even with Alt.
    revealed.clear();
    chooseRecentProject(home, QStringLiteral("Other"), Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(revealed, QStringList({other}));
    EXPECT_FALSE(windowOf(other));

    // Alt opens it in a window of its own.
    revealed.clear();
    chooseRecentProject(home, QStringLiteral("Other"), Qt::AltModifier);
    away = windowOf(other);
    ASSERT_TRUE(away) << "the project opened";
    EXPECT_NE(away, home);
    EXPECT_EQ(home->project()->location(), current);
    EXPECT_TRUE(revealed.isEmpty());
    // Closed again so that the plain choice below also starts from a project that isn't open.
    away->close();
    settle();
    ASSERT_FALSE(windowOf(other));

    // A plain choice shows it in this window, in place of the current one.
    activate(home->window());
    chooseRecentProject(home, QStringLiteral("Other"), Qt::NoModifier);
    away = windowOf(other);
    ASSERT_TRUE(away) << "the project opened";
    // The same controller now holds the other project, which is why no window is found for the
    // current one.
    EXPECT_EQ(away, home);
    EXPECT_TRUE(away->window()->isVisible());
    EXPECT_FALSE(windowOf(current));
    EXPECT_TRUE(revealed.isEmpty());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());

    // Open already, it comes to the front rather than opening again.
    const qsizetype open = projects().size();
    activate(home->window());
    chooseRecentProject(home, QStringLiteral("Other"), Qt::NoModifier);
    EXPECT_EQ(windowOf(other), away);
    EXPECT_EQ(projects().size(), open);
}

} // namespace
} // namespace tavlo::journeys
