/*
 * Drives the shelf of a real project window by controller commands, main menu items and toolbar
 * segments, and checks which module shows afterwards. A command goes to the window's controller,
 * which picks a module by name in its shelf controller; the tests then read the selected name or
 * the visibility back. Two pieces of state reach beyond one window: the "Shelf Last Viewed"
 * default and the registered module classes. Tests that depend on them set or clear them before
 * showing a shelf or making a window.
 */
#include "shelves/SearchShelfFixture.h"

#include "app/ApplicationSession.h"
#include "controls/SegmentedControl.h"
#include "platform/MenuItem.h"
#include "platform/ToolbarItem.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectWindowKeys.h"
#include "project/ProjectWindowParts.h"
#include "shelves/ShelfModuleClasses.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QMenu>

namespace tavlo::journeys {
namespace {

using ShelfHostWindow = SearchShelfFixture;

TEST_F(ShelfHostWindow, ASearchForTextOpensTheSearchShelfWithIt)
{
    controller->searchForText(QStringLiteral("garden"));
    EXPECT_TRUE(controller->isSearchVisible());
    // The cast gives null if another module is selected, so this also checks the selection before
    // the query is asked for.
    auto* search = qobject_cast<project::SearchShelfController*>(
        controller->shelfController()->selectedShelfModuleController());
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->hasActiveQuery());
}

TEST_F(ShelfHostWindow, CancellingASearchBringsBackWhatShowedBefore)
{
    // The library is shown first so that cancelling has something to go back to.
    controller->showLibrary(nullptr);
    controller->showSearch(nullptr);
    EXPECT_TRUE(controller->isSearchVisible());
    controller->cancelSearch();
    EXPECT_TRUE(controller->isLibraryVisible());

    // Starts from a hidden shelf. The first conditional call shows the search; the second finds it
    // showing and hides the whole shelf, without going back to the library.
    controller->hideShelf(nullptr);
    controller->showSearchConditionally(nullptr);
    EXPECT_TRUE(controller->isSearchVisible());
    controller->showSearchConditionally(nullptr);
    EXPECT_FALSE(controller->isShelfVisible());
}

TEST_F(ShelfHostWindow, TheLibraryCountsOnlyWithTheProjectLibraryShowing)
{
    controller->showLibrary(nullptr);
    auto* library = qobject_cast<project::LibraryShelfController*>(
        controller->shelfController()->controllerWithName(project::kLibraryShelfName));
    ASSERT_TRUE(library);
    // The library module stays selected in the shelf, but with another of its libraries in front,
    // and that is enough for isLibraryVisible() to say no. showLibrary() then has to bring the
    // project's library back.
    library->selectLibraryModuleWithUniqueName(project::kSleuthLibraryName);
    EXPECT_FALSE(controller->isLibraryVisible());
    controller->showLibrary(nullptr);
    EXPECT_TRUE(controller->isLibraryVisible());

    // The command changes to the other library even when it leaves the phrase empty.
    controller->findInSleuthShelf(nullptr);
    EXPECT_EQ(library->selectedLibraryModuleUniqueName(), project::kSleuthLibraryName);
    EXPECT_TRUE(library->sleuthPhrase().isEmpty());
}

// The main menu's shelf items, with their keys, reach the real modules.
TEST_F(ShelfHostWindow, TheMenuItemsShowTheirModules)
{
    struct Case {
        const char* action;
        // An empty key means that the item's shortcut is not checked. The last field is the module
        // that has to be selected after the item is triggered.
        QKeySequence key;
        QString shows;
    };
    const Case cases[] = {
        {"showSearch:", {}, project::kSearchShelfName},
        {"showLibrary:", {}, project::kLibraryShelfName},
        {"showInspectorShelfTab:", {}, project::kInspectorShelfName},
        {"find:", QKeySequence(Qt::CTRL | Qt::Key_F), project::kSearchShelfName},
        {"toggleShelf:", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2), project::kInspectorShelfName},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.action);
        // Each round starts with a hidden shelf and no remembered module. Otherwise "toggleShelf:"
        // could hide the shelf or bring back the search from the round before, where the inspector
        // is expected.
        controller->hideShelf(nullptr);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Shelf Last Viewed"));
        // The window is made active and the canvas gets the focus before the item is looked up, so
        // its enabled state and its trigger concern this window.
        activate(controller->window());
        view->setFocus();
        settle();
        platform::MenuItem* item = menuItemWhere(
            [&](const platform::MenuItem& each) { return each.action() == QLatin1String(test.action); });
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isEnabled());
        if (!test.key.isEmpty()) {
            EXPECT_EQ(item->shortcut(), test.key);
        }
        item->trigger();
        settle();
        EXPECT_TRUE(controller->isShelfVisible());
        EXPECT_EQ(controller->shelfController()->selectedShelfModuleUniqueName(), test.shows);
    }
}

TEST_F(ShelfHostWindow, ShowShelfModuleListsTheModulesInOrder)
{
    controller->refreshWindowInterface();
    settle();
    platform::MenuItem* submenuItem = menuItemWhere(
        [](const platform::MenuItem& each) { return each.tag() == project::kMenuShowShelfModuleTag; });
    ASSERT_TRUE(submenuItem && submenuItem->submenu());
    QStringList names;
    QStringList titles;
    for (QAction* action : submenuItem->submenu()->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->action(), QStringLiteral("toggleShelfModule:"));
        names << item->representedObject().toString();
        titles << item->title();
    }
    // Apart from the order, this makes a name's index equal to its action's position, which the
    // lookup of the search item below relies on.
    EXPECT_EQ(names, controller->shelfModuleNames());
    QStringList expected;
    for (const QString& name : controller->shelfModuleNames())
        expected << controller->shelfController()->controllerWithName(name)->title();
    EXPECT_EQ(titles, expected);

    // An item shows its module; the same again hides the shelf.
    platform::MenuItem* search = qobject_cast<platform::MenuItem*>(
        submenuItem->submenu()->actions().at(int(names.indexOf(project::kSearchShelfName))));
    search->trigger();
    settle();
    EXPECT_TRUE(controller->isSearchVisible());
    // The check mark is brought up to date by hand, since the menu is not opened here.
    platform::updateMenuItem(search);
    EXPECT_EQ(search->state(), platform::ControlStateValueOn);
    search->trigger();
    settle();
    EXPECT_FALSE(controller->isShelfVisible());
}

// An application without one of the modules: a window made then has the
// other three, in order, and its shelf commands do not trip over the gap.
TEST_F(ShelfHostWindow, AWindowWithoutTheStatusModuleHasTheOtherThree)
{
    // An empty entry takes the module out of the registry, which the whole process shares. Windows
    // made from now on do without it.
    project::ShelfModuleController::registerShelfModuleClass(project::kStatusShelfName, {});
    struct Restore {
        // Runs on every way out, including a failed ASSERT; without it, windows in later tests
        // would lack the module as well.
        ~Restore() { shelves::registerShelfModuleClasses(); }
    } restore;
    // The new window must come after the change to the registry, because a window keeps the
    // modules it was made with. The last line shows this on the first window, which still has
    // four.
    ASSERT_TRUE(newProject());
    project::ProjectController* second = frontController();
    ASSERT_TRUE(second);
    ASSERT_NE(second, controller);
    settle();
    const QStringList three{project::kInspectorShelfName, project::kSearchShelfName, project::kLibraryShelfName};
    EXPECT_EQ(second->shelfModuleNames(), three);
    EXPECT_EQ(second->shelfController()->shelfModuleNames(), three);
    controls::SegmentedControl* segments = second->toolbarShelfControl();
    ASSERT_TRUE(segments);
    ASSERT_EQ(segments->segmentCount(), 3);
    for (int segment = 0; segment < 3; ++segment)
        EXPECT_EQ(segments->toolTipForSegment(segment),
                  second->shelfController()->controllerWithName(three.at(segment))->title());
    platform::MenuItem* form = second->toolbarItemWithIdentifier(project::kToolbarShelfItem)->menuFormRepresentation();
    ASSERT_TRUE(form && form->submenu());
    EXPECT_EQ(form->submenu()->actions().size(), 3);

    // The remembered module does not exist in this window, so showing the shelf falls back on the
    // inspector, the first in the list.
    platform::UserDefaults::standardUserDefaults().setObjectForKey(project::kStatusShelfName,
                                                                   QStringLiteral("Shelf Last Viewed"));
    second->showShelf(nullptr);
    EXPECT_EQ(second->shelfController()->selectedShelfModuleUniqueName(), project::kInspectorShelfName);
    // The shelf is open at this point. Asking by name for the absent module closes it and selects
    // no other module instead.
    second->showShelfNamed(project::kStatusShelfName);
    EXPECT_FALSE(second->isShelfVisible());
    second->searchForText(QStringLiteral("garden"));
    EXPECT_TRUE(second->isSearchVisible());
    second->cancelSearch();
    second->showLibrary(nullptr);
    EXPECT_TRUE(second->isLibraryVisible());
    // The first window keeps its four.
    EXPECT_EQ(controller->shelfModuleNames().size(), 4);
}

// Each segment shows its module's own image, whatever icons the desktop has.
TEST_F(ShelfHostWindow, EverySegmentShowsItsModulesIcon)
{
    controls::SegmentedControl* segments = controller->toolbarShelfControl();
    ASSERT_TRUE(segments);
    const QStringList names = controller->shelfModuleNames();
    // The sizes must agree, because the loop uses the segment number as an index into the names.
    ASSERT_EQ(segments->segmentCount(), names.size());
    for (int segment = 0; segment < segments->segmentCount(); ++segment) {
        SCOPED_TRACE(names.at(segment).toStdString());
        const QIcon icon = controller->shelfController()->controllerWithName(names.at(segment))->rawIcon();
        EXPECT_FALSE(icon.isNull());
        EXPECT_FALSE(segments->imageForSegment(segment).isNull());
    }
}

TEST_F(ShelfHostWindow, TheShelfCarriesTheThemesFill)
{
    QWidget* background = controller->shelfController()->backgroundView();
    ASSERT_TRUE(background);
    const project::ProjectWindowServices* services = project::ProjectWindowServices::shared();
    ASSERT_TRUE(services);
    // A theme may have no colour for the shelf. Then the background must not fill itself, and
    // there is no colour to compare.
    const std::optional<QColor> fill = services->themeColorForElement(QStringLiteral("fill.Shelf"));
    EXPECT_EQ(background->autoFillBackground(), fill.has_value());
    if (fill) {
        EXPECT_EQ(background->palette().color(QPalette::Window), *fill);
    }
    controller->showSearch(nullptr);
    settle();
    // Measured after a module has been shown, so the background must still cover the whole shelf
    // view.
    EXPECT_EQ(background->geometry(), controller->shelfController()->view()->rect());
}

} // namespace
} // namespace tavlo::journeys
