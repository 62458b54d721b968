// The Projects button of a project window: what the modifier keys choose,
// the menu it pops up with the Project Center's projects, their order, the
// cached menu and what choosing a project does.
#include "ProjectWindowTestSupport.h"

#include "platform/FileViewer.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "project/ProjectCenterCategory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>

#include <sys/time.h>

namespace {

using project::ProjectCenterCategory;
using project::ProjectCenterProject;
using project::ProjectController;
using Choice = ProjectController::ProjectsButtonChoice;
using Selected = ProjectController::SelectedProjectChoice;

// Builds the projects menu of a real window controller and checks what it shows and what its items
// do. The tests put categories in `services` and sort settings in the defaults, let
// filledProjectsMenu() build or return the cached menu, then read, trigger or click its items.
// Effects are read back from `revealed`, `documents.openedTargets`, `services.galleries` and the
// defaults. The sort settings outlive a test, so both ends of each test remove them. A posted
// notification or a chosen sort drops the cached menu, so a test fetches the menu again afterwards
// instead of keeping the old pointer.
const QString kMenuSortKey = QStringLiteral("Projects Menu Sort");
const QString kRecentSortByDateKey = QStringLiteral("Projects Recent Menu Sort By Date");

class ProjectsMenuTest : public window_test::ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // The platform code reads the time from this fixture's clock from here on, so it is set
        // before a window is opened.
        platform::Clock::setCurrent(&clock);
        // A missing key is a state of its own: unset means by title for the menu and Project
        // Center order for the recent projects. A value left from elsewhere would change both
        // orders.
        defaults().removeObjectForKey(kMenuSortKey);
        defaults().removeObjectForKey(kRecentSortByDateKey);
        // The handler holds `this`, so it has to be replaced before the fixture is destroyed;
        // TearDown does that.
        platform::setFileViewerHandler([this](const QString& path) { revealed += path; });
    }

    void TearDown() override
    {
        // An empty handler ends the capture of `this` made in SetUp.
        platform::setFileViewerHandler({});
        defaults().removeObjectForKey(kMenuSortKey);
        defaults().removeObjectForKey(kRecentSortByDateKey);
    }

    // Lets posted work finish before a test looks at its outcome. Qt events go first, then what is
    // due on the platform run loop, and a second pass takes the Qt events which that work posted.
    static void settle()
    {
        QApplication::processEvents();
        platform::RunLoop::main().runForSeconds(0.0);
        QApplication::processEvents();
    }

    // Opens the window of a project that is not in any category, and settles it, so that the menu
    // is fetched from a window which has finished opening.
    ProjectController* openController()
    {
        ProjectController* controller = openWindow(openDocument(QStringLiteral("Current.tavlo")));
        settle();
        return controller;
    }

    // A package folder modified `age` seconds before now.
    ProjectCenterProject package(const QString& title, int age)
    {
        // The title is also the folder's name, so two packages of one title in a test would share
        // a folder and the later call would set the dates of both.
        const QString location = path(QStringLiteral("Projects/") + title + QStringLiteral(".tavlo"));
        // The folder has to exist before utimes() can date it.
        EXPECT_TRUE(QDir().mkpath(location));
        // Counted from the system's time, not from `clock`: an age of 600 gives a date ten minutes
        // back.
        const qint64 seconds = QDateTime::currentSecsSinceEpoch() - age;
        // The first entry is the access time and the second the modification time. Both get the
        // same value, so sorting by either gives one order.
        const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
        EXPECT_EQ(::utimes(QFile::encodeName(location).constData(), times), 0);
        // The image is null on purpose: the menu item then has to find an icon of its own.
        return {title, QUrl::fromLocalFile(location), QImage()};
    }

    // Gives a shared, constant category, so one object can be put in `services` and also be passed
    // to createSubmenuForCategory().
    static std::shared_ptr<const ProjectCenterCategory> category(const QString& title,
                                                                 const QList<ProjectCenterProject>& projects)
    {
        return std::make_shared<const ProjectCenterCategory>(ProjectCenterCategory{title, projects});
    }

    // The menu's items as their titles, "-" for a separator.
    static QStringList titles(const QMenu* menu)
    {
        QStringList result;
        for (const QAction* action : menu->actions())
            result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return result;
    }

    // Cuts each text at its first " (", where the folder begins: "Alpha (folder)" gives "Alpha". A
    // title with " (" inside would be cut there too, so the packages here have none.
    static QStringList projectTitles(const QMenu* menu)
    {
        QStringList result;
        for (const QAction* action : menu->actions())
            result.append(action->text().section(QStringLiteral(" ("), 0, 0));
        return result;
    }

    // Gives null both when no item has exactly this title and when the item has no submenu, so
    // callers assert the result before using it.
    static QMenu* submenuTitled(const QMenu* menu, const QString& title)
    {
        for (const QAction* action : menu->actions())
            if (action->text() == title)
                return action->menu();
        return nullptr;
    }

    // Clicks the item of the open menu as the pointer does, with the keys held.
    static void click(QMenu* menu, QAction* item, Qt::KeyboardModifiers modifiers)
    {
        // An item has a usable geometry only in a menu that is laid out and shown. A failed ASSERT
        // leaves just this function; the calling test goes on to its own checks.
        ASSERT_TRUE(menu->isVisible());
        // The geometry is in the menu's own coordinates, which is what mouseClick() expects for
        // the widget it is given.
        QTest::mouseClick(menu, Qt::LeftButton, modifiers, menu->actionGeometry(item).center());
        settle();
    }

    // Made current in SetUp; no test here moves it.
    platform::ManualClock clock;
    // Paths handed to the file viewer, in order. They add up, so a test with several cases clears
    // the list between them.
    QStringList revealed;
};

TEST_F(ProjectsMenuTest, TheModifierKeysChooseWhatTheButtonDoes)
{
    // Alt turns the quick pick setting around: the menu pops up for setting on without Alt and for
    // setting off with Alt. Shift takes precedence and makes the setting irrelevant; Alt then
    // picks between the two ways to create a project.
    const struct {
        Qt::KeyboardModifiers keys;
        bool openQuickPick;
        Choice expected;
    } cases[] = {
        {Qt::NoModifier, true, Choice::PopUpProjectsMenu},
        {Qt::AltModifier, true, Choice::OpenViaProjectGalleryWithSwitchOption},
        {Qt::NoModifier, false, Choice::OpenViaProjectGalleryWithSwitchOption},
        {Qt::AltModifier, false, Choice::PopUpProjectsMenu},
        {Qt::ShiftModifier, true, Choice::NewFromIdeaSpaceGallery},
        {Qt::ShiftModifier, false, Choice::NewFromIdeaSpaceGallery},
        {Qt::ShiftModifier | Qt::AltModifier, true, Choice::NewViaProjectGalleryWithSwitchOption},
        {Qt::ShiftModifier | Qt::AltModifier, false, Choice::NewViaProjectGalleryWithSwitchOption},
        // Ctrl and Meta change nothing here.
        {Qt::ControlModifier, true, Choice::PopUpProjectsMenu},
        {Qt::MetaModifier | Qt::AltModifier, true, Choice::OpenViaProjectGalleryWithSwitchOption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys " << int(c.keys) << ", quick pick " << c.openQuickPick);
        EXPECT_EQ(ProjectController::projectsButtonChoice(c.keys, c.openQuickPick), c.expected);
    }

    // The keys held while a project is chosen follow other rules than those of the button: Ctrl
    // wins over Alt and Shift, Alt without Ctrl asks for an own window, and Shift alone counts as
    // no key.
    const struct {
        Qt::KeyboardModifiers keys;
        Selected expected;
    } choices[] = {
        {Qt::NoModifier, Selected::OpenReplacingThisWindow},
        {Qt::ShiftModifier, Selected::OpenReplacingThisWindow},
        {Qt::AltModifier, Selected::OpenInOwnWindow},
        {Qt::ControlModifier, Selected::RevealInFileViewer},
        {Qt::ControlModifier | Qt::AltModifier, Selected::RevealInFileViewer},
        {Qt::ControlModifier | Qt::ShiftModifier, Selected::RevealInFileViewer},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(testing::Message() << "keys " << int(c.keys));
        EXPECT_EQ(ProjectController::selectedProjectChoice(c.keys), c.expected);
    }
}

TEST_F(ProjectsMenuTest, TheMenuListsTheCommandsAndEveryCategory)
{
    services.mostRecentCategory = category(QStringLiteral("Recent"), {package(QStringLiteral("Alpha"), 10)});
    services.categories = {category(QStringLiteral("Work"), {package(QStringLiteral("Beta"), 20)}),
                           category(QStringLiteral("Idle"), {})};
    services.allProjectsCategory = category(QStringLiteral("All"), {});
    ProjectController* controller = openController();
    QMenu* menu = controller->filledProjectsMenu();
    // The recent and the all-projects category appear under fixed titles, not under their own
    // "Recent" and "All", while user categories keep theirs. Both separators after the recent
    // projects come before the first user category.
    EXPECT_EQ(titles(menu), QStringList({"New...", "New Blank Project...", "New From Project Template...",
                                         "Open From Project Gallery...", "-", "Recent Projects", "-", "-", "Work",
                                         "Idle", "All Categorized Projects", "-", "Sort Projects By"}));
    EXPECT_EQ(menu->font().pointSize(), 12);

    QMenu* recent = submenuTitled(menu, QStringLiteral("Recent Projects"));
    ASSERT_TRUE(recent);
    ASSERT_EQ(recent->actions().size(), 1);
    const auto* alpha = qobject_cast<platform::MenuItem*>(recent->actions().first());
    ASSERT_TRUE(alpha);
    // The brackets hold the folder the package lies in, without the package's own name, which
    // tells apart projects of one title.
    EXPECT_EQ(alpha->title(), QStringLiteral("Alpha (%1)").arg(path(QStringLiteral("Projects"))));
    EXPECT_EQ(alpha->action(), QStringLiteral("openSelectedProject:"));
    EXPECT_EQ(alpha->target(), controller);
    EXPECT_FALSE(alpha->icon().isNull()) << "a project without an image shows the question mark";
    EXPECT_EQ(recent->font().pointSize(), 12) << "the submenu takes the menu's font";

    // An empty category is an empty submenu, and its item is off.
    QMenu* idle = submenuTitled(menu, QStringLiteral("Idle"));
    // Has to hold before the search below: with a null `idle`, the comparison would match the
    // first item that has no submenu.
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->actions().isEmpty());
    platform::MenuItem* idleItem = nullptr;
    for (QAction* action : menu->actions())
        if (action->menu() == idle)
            idleItem = qobject_cast<platform::MenuItem*>(action);
    ASSERT_TRUE(idleItem);
    // The result says whether the item is on; it is worked out by this call, so an item has to be
    // updated before its state means anything.
    EXPECT_FALSE(platform::updateMenuItem(idleItem));

    // The sort items carry their tags, and the current one is checked.
    defaults().setIntegerForKey(1, kMenuSortKey);
    // The menu was built before the setting was written, and it is still the one in use. The check
    // mark therefore has to come from updateMenuItem() below and not from the build.
    QMenu* sort = submenuTitled(menu, QStringLiteral("Sort Projects By"));
    ASSERT_TRUE(sort);
    EXPECT_EQ(titles(sort), QStringList({"Title", "Last Modified", "Date Created"}));
    // Each item's position equals its tag. With the setting at 1, "Last Modified" is on, and tags
    // 0 and 2 are off.
    for (int tag = 0; tag < 3; ++tag) {
        auto* item = qobject_cast<platform::MenuItem*>(sort->actions().at(tag));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->tag(), tag);
        EXPECT_TRUE(platform::updateMenuItem(item));
        EXPECT_EQ(item->state(), tag == 1 ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    }
}

TEST_F(ProjectsMenuTest, WithoutUserCategoriesTheTwoSeparatorsLeadToAllProjects)
{
    // No user category is set, so the group after the two separators is empty and they stand
    // directly before the last item.
    ProjectController* controller = openController();
    const QStringList shown = titles(controller->filledProjectsMenu());
    const qsizetype recent = shown.indexOf(QStringLiteral("Recent Projects"));
    // A missing title gives -1, which would make the slice below start at the wrong place.
    ASSERT_GE(recent, 0);
    EXPECT_EQ(shown.mid(recent, 4),
              QStringList({"Recent Projects", "-", "-", "All Categorized Projects"}));
}

TEST_F(ProjectsMenuTest, ProjectsAreOrderedByTheSortSetting)
{
    // Ages and titles are picked so that the orders differ. By date it is Newest, middle, older.
    // By title it is middle, Newest, older, which holds only if case is ignored, since a capital N
    // would otherwise go first.
    const ProjectCenterProject older = package(QStringLiteral("older"), 3000);
    const ProjectCenterProject newest = package(QStringLiteral("Newest"), 10);
    const ProjectCenterProject middle = package(QStringLiteral("middle"), 600);
    // Without a package there is no date: it goes by its title.
    const ProjectCenterProject gone{QStringLiteral("Aardvark"), QUrl::fromLocalFile(path(QStringLiteral("gone.tavlo"))),
                                    QImage()};
    // Neither the order by title nor the one by date, so a list left unsorted can be told from a
    // sorted one.
    const QList<ProjectCenterProject> centerOrder{older, newest, middle};
    services.mostRecentCategory = category(QStringLiteral("Recent"), centerOrder);
    const auto work = category(QStringLiteral("Work"), centerOrder);
    ProjectController* controller = openController();

    // An empty optional removes the key, which is not the same as writing false: without the key
    // the recent projects keep the Project Center's order, with false they follow the menu's sort
    // setting. Value 3 has no item in the sort submenu but is still obeyed; 7 falls back to the
    // title.
    const struct {
        const char* name;
        std::optional<qint64> sort;
        std::optional<bool> recentByDate;
        QStringList recent;
        QStringList other;
    } cases[] = {
        {"unset: by title, the recent ones as the Project Center holds them", {}, {},
         {"older", "Newest", "middle"}, {"middle", "Newest", "older"}},
        {"last modified", 1, {}, {"older", "Newest", "middle"}, {"Newest", "middle", "older"}},
        {"last modified, the recent ones too", 1, false, {"Newest", "middle", "older"}, {"Newest", "middle", "older"}},
        {"last accessed", 3, false, {"Newest", "middle", "older"}, {"Newest", "middle", "older"}},
        {"an unknown order is by title", 7, false, {"middle", "Newest", "older"}, {"middle", "Newest", "older"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the defaults, so a key that a case leaves unset has to be removed, or
        // the value of the case before would still count.
        if (c.sort)
            defaults().setIntegerForKey(*c.sort, kMenuSortKey);
        else
            defaults().removeObjectForKey(kMenuSortKey);
        if (c.recentByDate)
            defaults().setBoolForKey(*c.recentByDate, kRecentSortByDateKey);
        else
            defaults().removeObjectForKey(kRecentSortByDateKey);
        // Each call builds a new submenu from the settings of the moment, and the caller owns it.
        // Both categories hold the same projects, so a difference comes from the category alone.
        std::unique_ptr<QMenu> recent(controller->createSubmenuForCategory(services.mostRecentCategory));
        std::unique_ptr<QMenu> other(controller->createSubmenuForCategory(work));
        EXPECT_EQ(projectTitles(recent.get()), c.recent);
        EXPECT_EQ(projectTitles(other.get()), c.other);
    }

    defaults().setIntegerForKey(1, kMenuSortKey);
    // Newest has the latest date, yet Aardvark has to come before it, because "Aardvark" precedes
    // the other titles. The places after the first are not checked.
    std::unique_ptr<QMenu> withGone(
        controller->createSubmenuForCategory(category(QStringLiteral("Work"), {newest, gone, older})));
    EXPECT_EQ(projectTitles(withGone.get()).first(), QStringLiteral("Aardvark"))
        << "a project without dates sorts by its title";
}

TEST_F(ProjectsMenuTest, EachNotificationDropsTheBuiltMenuForTheNextUse)
{
    ProjectController* controller = openController();
    for (const QString& name : {tavlocore::kTXProjectImageChanged, project::kProjectDataUpdatedNotification,
                                project::kProjectCenterCategoriesModifiedNotification,
                                project::kCategoryNameChangedNotification,
                                project::kCategoryListModifiedNotification}) {
        SCOPED_TRACE(name.toStdString());
        // Filled again in each round, because the round before ended with a dropped menu or a
        // newly built one.
        QMenu* built = controller->filledProjectsMenu();
        EXPECT_EQ(controller->filledProjectsMenu(), built) << "kept while nothing changes";
        platform::NotificationCenter::defaultCenter().postNotificationName(name, nullptr);
        // projectsMenu() gives the cached menu and builds nothing, so null shows that the
        // notification alone dropped it.
        EXPECT_EQ(controller->projectsMenu(), nullptr);
        // Comparing with `built` would prove nothing, since a new menu can get the address of a
        // deleted one.
        EXPECT_NE(controller->filledProjectsMenu(), nullptr);
    }
}

TEST_F(ProjectsMenuTest, AMenuOpenWhenTheCategoriesChangeStaysAsItWasBuilt)
{
    services.mostRecentCategory = category(QStringLiteral("Recent"), {package(QStringLiteral("Alpha"), 10)});
    ProjectController* controller = openController();
    // Turns null when the menu is deleted, so the test can follow its life without touching freed
    // memory.
    QPointer<QMenu> open = controller->filledProjectsMenu();
    // Unlike exec(), popup() returns at once, so the categories can change while the menu is open.
    open->popup(QPoint(20, 20));
    settle();
    services.categories = {category(QStringLiteral("Added"), {})};
    platform::NotificationCenter::defaultCenter().postNotificationName(project::kCategoryListModifiedNotification,
                                                                       nullptr);
    settle();
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isVisible());
    EXPECT_FALSE(titles(open).contains(QStringLiteral("Added")));
    // The controller already hands out a new menu while the old one is still on screen, so two
    // exist for a while.
    EXPECT_TRUE(titles(controller->filledProjectsMenu()).contains(QStringLiteral("Added")));
    open->hide();
    settle();
    // Checked after settle(), which gives the deletion that waited for the menu to close a chance
    // to run.
    EXPECT_FALSE(open) << "a dropped menu goes once it closes";
}

TEST_F(ProjectsMenuTest, ChoosingASortWritesItAndRebuildsTheMenu)
{
    ProjectController* controller = openController();
    QMenu* menu = controller->filledProjectsMenu();
    QMenu* sort = submenuTitled(menu, QStringLiteral("Sort Projects By"));
    ASSERT_TRUE(sort);
    // Runs the item without showing the menu. The item at position 1 is "Last Modified", and its
    // tag is what gets written.
    sort->actions().at(1)->trigger();
    EXPECT_EQ(defaults().integerForKey(kMenuSortKey), 1);
    // `menu` and `sort` are not used from here on, as dropping the menu may delete them.
    EXPECT_EQ(controller->projectsMenu(), nullptr);
}

TEST_F(ProjectsMenuTest, ControlRevealsTheProjectAndNeverOpensIt)
{
    const ProjectCenterProject alpha = package(QStringLiteral("Alpha"), 10);
    services.mostRecentCategory = category(QStringLiteral("Recent"), {alpha});
    ProjectController* controller = openController();

    const struct {
        const char* name;
        Qt::KeyboardModifiers keys;
        bool reveals;
        bool replacing;
    } cases[] = {
        {"Ctrl", Qt::ControlModifier, true, false},
        {"Ctrl and Alt", Qt::ControlModifier | Qt::AltModifier, true, false},
        {"Alt", Qt::AltModifier, false, false},
        {"no key", Qt::NoModifier, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists gather over the whole test; each case must see just its own click.
        revealed.clear();
        documents.openedTargets.clear();
        // Fetched for each case instead of once, so the test doesn't depend on the menu staying
        // cached after a project was chosen.
        QMenu* menu = controller->filledProjectsMenu();
        menu->popup(QPoint(20, 20));
        settle();
        QMenu* recent = submenuTitled(menu, QStringLiteral("Recent Projects"));
        ASSERT_TRUE(recent);
        // Shown directly, since no pointer moves over its item to open it; click() requires it to
        // be visible.
        recent->popup(QPoint(60, 60));
        settle();
        click(recent, recent->actions().first(), c.keys);
        // Closes the parent if the click left it open, so that the next case starts with no menu
        // showing.
        menu->hide();
        settle();
        if (c.reveals) {
            EXPECT_EQ(revealed, QStringList({alpha.projectURL.toLocalFile()}));
            EXPECT_TRUE(documents.openedTargets.empty()) << "revealing opens nothing";
            continue;
        }
        EXPECT_TRUE(revealed.isEmpty());
        // Has to stop the test on failure, because front() below needs an entry.
        ASSERT_EQ(documents.openedTargets.size(), 1u);
        EXPECT_EQ(documents.openedTargets.front().projectURL, alpha.projectURL);
        // With no key the target names this window's controller as the one to replace; with Alt it
        // names none, and the project gets its own window.
        EXPECT_EQ(documents.openedTargets.front().replacing, c.replacing ? controller : nullptr);
    }
}

// The menu leads away from this project, so a read-only one keeps it whole.
TEST_F(ProjectsMenuTest, AReadOnlyProjectKeepsTheMenusCommands)
{
    services.mostRecentCategory = category(QStringLiteral("Recent"), {package(QStringLiteral("Alpha"), 10)});
    project::ProjectDocument* document = openDocument(QStringLiteral("Locked.tavlo"));
    // Set before the window opens, so the controller meets a read-only project from the start.
    document->project()->setReadOnly(true);
    ProjectController* controller = openWindow(document);
    settle();
    QMenu* menu = controller->filledProjectsMenu();
    QList<platform::MenuItem*> items;
    // Submenus are found as children of the menu at any depth. Separators and items that just hold
    // a submenu have no action and are passed over.
    for (QMenu* each : QList<QMenu*>{menu} + menu->findChildren<QMenu*>())
        for (QAction* action : each->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->action().isEmpty())
                items.append(item);
    // Four commands, Alpha and three sort orders. The count also keeps the loop below from passing
    // on an empty list.
    ASSERT_EQ(items.size(), 4 + 1 + 3) << "the commands, the project and the sort orders";
    for (platform::MenuItem* item : items) {
        SCOPED_TRACE(item->title().toStdString());
        EXPECT_TRUE(platform::updateMenuItem(item));
    }
}

TEST_F(ProjectsMenuTest, TheGalleryCommandsGoToTheProjectGallery)
{
    ProjectController* controller = openController();
    QMenu* menu = controller->filledProjectsMenu();
    // Triggered in menu order, the template item before the gallery one, which gives "new" and
    // then "open".
    for (QAction* action : menu->actions())
        if (action->text() == QLatin1String("New From Project Template...")
            || action->text() == QLatin1String("Open From Project Gallery..."))
            action->trigger();
    EXPECT_EQ(services.galleries, QStringList({"new", "open"}));
}

} // namespace
