/*
 * Checks how a shelf host builds its modules, switches between them, passes on a project's opening
 * and closing, and paints its background from the theme; later tests do the same through a whole
 * project window. Hosts build their modules from a registry of factories, so a test registers its
 * classes before it creates a host or opens a window. The modules append what they are asked to
 * one log shared with the fixture. Tests clear that log after the setup steps and then compare
 * what the step under test added, often in exact order.
 */
#include "ProjectWindowTestSupport.h"
#include "controls/SegmentedControl.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/ToolbarItem.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectToolbarImages.h"
#include "project/ShelfController.h"
#include "tavlocore/query/TXQuery.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QPixmap>

#include <functional>
#include <optional>
#include <memory>

namespace shelfhost_test {

using Log = std::shared_ptr<QStringList>;

// A module that writes down what its host asks of it, with the base's
// defaults for everything it does not record.
class RecordingModule : public project::ShelfModuleController {
    Q_OBJECT
public:
    RecordingModule(project::ShelfController* host, Log log) : ShelfModuleController(host), m_log(std::move(log)) {}

    QString title() const override { return titleText; }
    bool isVisible() const override { return visible; }
    // An optional tells two cases apart: unset falls back to the base's icon, while a set but null
    // QIcon is returned as it is. The icon test needs the second case.
    QIcon rawIcon() const override { return icon ? *icon : ShelfModuleController::rawIcon(); }
    void projectOpening() override
    {
        // The host has its window before any module hears of the project.
        record(QStringLiteral("projectOpening"), projectController() != nullptr && project() != nullptr
                                                      && projectDocument() != nullptr);
    }
    // The controller must still be reachable at this point, so the host has to tell its modules
    // before it lets go of the window.
    void projectClosing() override
    {
        record(QStringLiteral("projectClosing"), projectController() != nullptr);
    }
    void activate() override { record(QStringLiteral("activate"), true); }
    void deactivate() override { record(QStringLiteral("deactivate"), true); }

    // These fields are read when the host asks, so a test can change them through the fixture's
    // adjust while the module is being built, or later on a live module.
    QString titleText;
    bool visible = true;
    bool withView = true;
    std::optional<QIcon> icon;

protected:
    // Returning null stands for a module that has nothing to show, which the host must still be
    // able to make current.
    QWidget* makeView() override { return withView ? ShelfModuleController::makeView() : nullptr; }

private:
    // Writes entries such as "SearchShelfController activate". When the condition fails, " (no
    // project)" is appended, so the comparisons in the tests fail without a separate assertion
    // here.
    void record(const QString& what, bool ok)
    {
        m_log->append(uniqueName() + QLatin1Char(' ') + what + (ok ? QString() : QStringLiteral(" (no project)")));
    }

    Log m_log;
};

// Named as the shipped modules are, so the base's own unique name holds.
class InspectorShelfController : public RecordingModule {
    Q_OBJECT
public:
    using RecordingModule::RecordingModule;
};
class SearchShelfController : public RecordingModule {
    Q_OBJECT
public:
    using RecordingModule::RecordingModule;
};
class LibraryShelfController : public RecordingModule {
    Q_OBJECT
public:
    using RecordingModule::RecordingModule;
};
class StatusShelfController : public RecordingModule {
    Q_OBJECT
public:
    using RecordingModule::RecordingModule;
};

// Counts the hook every switch calls.
class CountingHost : public project::ShelfController {
    Q_OBJECT
public:
    void refreshTitle() override
    {
        ++titleRefreshes;
        ShelfController::refreshTitle();
    }
    int titleRefreshes = 0;
};

// Answers just the two shelf elements and gives nothing for other names. It notes each question,
// adding " inherit" when inheritance was requested, so a test can see how the host asked as well
// as what it asked.
class ThemeServices : public window_test::RecordingServices {
public:
    std::optional<QColor> themeColorForElement(const QString& element) const override
    {
        asked.append(element);
        return element == QLatin1String("fill.Shelf") ? fill : std::nullopt;
    }
    QString themeAppearanceForElement(const QString& element, bool inherit) const override
    {
        asked.append(element + (inherit ? QStringLiteral(" inherit") : QString()));
        return element == QLatin1String("dark.Shelf") ? appearance : QString();
    }

    // Unset means a theme that has no shelf fill, which differs from a fill of some default
    // colour.
    std::optional<QColor> fill;
    QString appearance;
    // Mutable because the questions arrive through const methods.
    mutable QStringList asked;
};

// The host with modules of this test, registered under the shipped class
// names; `registered` leaves a name out by setting its entry to false.
class ShelfHostTest : public window_test::ProjectWindowFixture {
protected:
    // The registry outlives a single call, so the four names are first reset to empty factories
    // and then the requested ones are filled in. Without the reset, a name left out could still
    // have the factory of an earlier registration.
    void registerModules(const QStringList& names = {project::kInspectorShelfName, project::kSearchShelfName,
                                                     project::kLibraryShelfName, project::kStatusShelfName})
    {
        using project::ShelfModuleController;
        for (const QString& name : {project::kInspectorShelfName, project::kSearchShelfName,
                                    project::kLibraryShelfName, project::kStatusShelfName})
            ShelfModuleController::registerShelfModuleClass(name, {});
        // The argument is a null pointer used only for its type, from which the lambda works out
        // which module class to build. It is never dereferenced.
        const auto factory = [this](auto* tag) -> ShelfModuleController::Factory {
            using Module = std::remove_pointer_t<decltype(tag)>;
            // The factory reads log and adjust when a host builds its modules, not when it is
            // registered. Setting adjust after registering therefore still works, as long as it
            // happens before the host exists.
            return [this](project::ShelfController* host) -> ShelfModuleController* {
                auto* module = new Module(host, log);
                // The meta-object gives "shelfhost_test::SearchShelfController". Taking the part
                // after the last colon and chopping the 15 characters of "ShelfController" leaves
                // "Search". This needs Q_OBJECT in each module class, or className() would name a
                // base class.
                module->titleText = QString::fromLatin1(Module::staticMetaObject.className()).section(u':', -1);
                module->titleText.chop(int(QStringLiteral("ShelfController").size()));
                // Runs last, on a fully constructed module, so it can replace the title set above
                // and can rely on uniqueName().
                if (adjust)
                    adjust(module);
                return module;
            };
        };
        const std::pair<QString, ShelfModuleController::Factory> classes[] = {
            {project::kInspectorShelfName, factory(static_cast<InspectorShelfController*>(nullptr))},
            {project::kSearchShelfName, factory(static_cast<SearchShelfController*>(nullptr))},
            {project::kLibraryShelfName, factory(static_cast<LibraryShelfController*>(nullptr))},
            {project::kStatusShelfName, factory(static_cast<StatusShelfController*>(nullptr))},
        };
        // In another order than the host's, which keeps its own.
        for (int i = 3; i >= 0; --i)
            if (names.contains(classes[i].first))
                ShelfModuleController::registerShelfModuleClass(classes[i].first, classes[i].second);
    }

    // Gives null both for a name the host does not have and for a module that is not a
    // RecordingModule.
    RecordingModule* module(project::ShelfController* host, const QString& name) const
    {
        return qobject_cast<RecordingModule*>(host->controllerWithName(name));
    }

    // The modules hold the same list through the shared pointer, so clearing it here clears it for
    // them too, and entries from different modules stay in the order they were made.
    Log log = std::make_shared<QStringList>();
    // Empty by default, which leaves modules visible, with a view and with the base's icon.
    std::function<void(RecordingModule*)> adjust;
};

TEST_F(ShelfHostTest, TheModulesComeInTheHostsOrderAndAMissingClassIsSkipped)
{
    // Status is left out on purpose: the host must close the gap in its list instead of keeping an
    // empty place.
    registerModules({project::kInspectorShelfName, project::kSearchShelfName, project::kLibraryShelfName});
    CountingHost host;
    EXPECT_EQ(host.shelfModuleNames(),
              (QStringList{project::kInspectorShelfName, project::kSearchShelfName, project::kLibraryShelfName}));
    EXPECT_FALSE(host.controllerWithName(project::kStatusShelfName));
    EXPECT_FALSE(host.controllerWithName(QString()));
    for (const QString& name : host.shelfModuleNames()) {
        project::ShelfModuleController* each = host.controllerWithName(name);
        ASSERT_TRUE(each) << name.toStdString();
        EXPECT_EQ(each->uniqueName(), name);
        EXPECT_TRUE(each->isViewLoaded()) << "views load with the host";
        EXPECT_EQ(each->shelfController(), &host);
    }
    // Building the modules and loading their views must not select or activate one, nor report a
    // project.
    EXPECT_TRUE(host.selectedShelfModuleUniqueName().isEmpty());
    EXPECT_TRUE(log->isEmpty());
}

TEST_F(ShelfHostTest, TheBaseAnswersItsDefaults)
{
    registerModules();
    project::ShelfController host;
    auto* search = module(&host, project::kSearchShelfName);
    ASSERT_TRUE(search);
    // The qualified call bypasses the override in RecordingModule, which would answer "Search"
    // here.
    EXPECT_EQ(search->::project::ShelfModuleController::title(), QString());
    EXPECT_TRUE(search->::project::ShelfModuleController::isVisible());
    EXPECT_EQ(search->color(), QColor::fromRgb(117, 136, 165));
    // The toolbar's own image for the class.
    const QIcon named = project::toolbarImageNamed(project::kSearchShelfName);
    // Compared by pixels, since two icons made separately from one image need not share a cache
    // key.
    EXPECT_EQ(search->rawIcon().pixmap(16).toImage(), named.pixmap(16).toImage());
    // Without a window the conveniences answer none, and asking is safe.
    EXPECT_FALSE(search->projectController());
    EXPECT_FALSE(search->project());
    EXPECT_FALSE(search->organizerItemManager());
    EXPECT_FALSE(search->assetLibrary());
    EXPECT_FALSE(search->activeIdeaSpaceView());
    // There is nothing to compare afterwards; the test passes if the call returns without a window
    // to update.
    search->refreshShelfIcon();
}

TEST_F(ShelfHostTest, SwitchingDeactivatesTheOldModuleAndActivatesTheNewOneOnce)
{
    registerModules();
    CountingHost host;
    QWidget* shelf = host.view();
    host.selectShelfModuleWithUniqueName(project::kSearchShelfName);
    QWidget* searchView = module(&host, project::kSearchShelfName)->view();
    EXPECT_EQ(searchView->parentWidget(), shelf);
    // Nothing was current before, so there is an activation but no deactivation ahead of it.
    EXPECT_EQ(*log, QStringList{"SearchShelfController activate"});
    EXPECT_EQ(host.titleRefreshes, 1);

    // The current one again: nothing at all, its view untouched.
    log->clear();
    host.selectShelfModuleWithUniqueName(project::kSearchShelfName);
    EXPECT_TRUE(log->isEmpty());
    EXPECT_EQ(host.titleRefreshes, 1);
    EXPECT_EQ(searchView->parentWidget(), shelf);

    host.selectShelfModuleWithUniqueName(project::kLibraryShelfName);
    EXPECT_EQ(*log, (QStringList{"SearchShelfController deactivate", "LibraryShelfController activate"}));
    EXPECT_NE(searchView->parentWidget(), shelf) << "only the current module's view is in the shelf";
    EXPECT_EQ(host.selectedShelfModuleUniqueName(), project::kLibraryShelfName);

    // None, and a name no module has, leave nothing shown; the title is
    // still refreshed.
    for (const QString& none : {QString(), QStringLiteral("NoSuchShelfController")}) {
        // Each round starts again from a shown module. The log is cleared and the count taken
        // after this switch, so the checks below measure the deselection alone.
        host.selectShelfModuleWithUniqueName(project::kInspectorShelfName);
        log->clear();
        const int before = host.titleRefreshes;
        host.selectShelfModuleWithUniqueName(none);
        EXPECT_EQ(*log, QStringList{"InspectorShelfController deactivate"}) << none.toStdString();
        EXPECT_EQ(host.titleRefreshes, before + 1);
        // A name that no module has ends in the same state as an empty one: the old module is let
        // go and nothing takes its place.
        EXPECT_FALSE(host.selectedShelfModuleController());
        EXPECT_NE(module(&host, project::kInspectorShelfName)->view()->parentWidget(), shelf);
    }
    // None after none is the current one again.
    log->clear();
    const int before = host.titleRefreshes;
    host.selectShelfModuleWithUniqueName(QString());
    EXPECT_TRUE(log->isEmpty());
    EXPECT_EQ(host.titleRefreshes, before);
}

TEST_F(ShelfHostTest, AModuleWithoutAViewCanBeCurrent)
{
    // Status alone gets no view; the other modules keep the base's.
    adjust = [](RecordingModule* each) { each->withView = each->uniqueName() != project::kStatusShelfName; };
    registerModules();
    CountingHost host;
    // Taken before the switch, so an equal list afterwards shows that no placeholder was put into
    // the shelf for the missing view.
    const QList<QWidget*> before = host.view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    host.selectShelfModuleWithUniqueName(project::kStatusShelfName);
    EXPECT_EQ(host.selectedShelfModuleUniqueName(), project::kStatusShelfName);
    EXPECT_FALSE(module(&host, project::kStatusShelfName)->view());
    EXPECT_EQ(host.view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), before);
    EXPECT_EQ(*log, QStringList{"StatusShelfController activate"});
}

// One visible module is enough. With three hidden, Status still makes the answer true; hiding
// Status as well turns it false.
TEST_F(ShelfHostTest, OnlyModulesThatAllHideLeaveNoVisibleModule)
{
    struct Case {
        QStringList hidden;
        bool visible;
    };
    const Case cases[] = {
        {{}, true},
        {{project::kInspectorShelfName, project::kSearchShelfName, project::kLibraryShelfName}, true},
        {{project::kInspectorShelfName, project::kSearchShelfName, project::kLibraryShelfName,
          project::kStatusShelfName},
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hidden.join(u' ').toStdString());
        // The lambda refers to the current case, and it is replaced in each round before the next
        // host builds its modules.
        adjust = [&test](RecordingModule* each) { each->visible = !test.hidden.contains(each->uniqueName()); };
        registerModules();
        // A new host per case, because adjust acts while modules are being built and would not
        // reach those of an earlier host.
        project::ShelfController host;
        EXPECT_EQ(host.hasVisibleShelfModules(), test.visible);
    }
    window_test::registerStandInShelfModules(false);
    project::ShelfController empty;
    EXPECT_FALSE(empty.hasVisibleShelfModules());
}

TEST_F(ShelfHostTest, OpeningAndClosingReachEveryModuleAndActivationOnlyTheCurrentOne)
{
    registerModules();
    project::ProjectDocument* document = openDocument();
    window_test::RecordingController* window = openWindow(document);
    CountingHost host;
    host.selectShelfModuleWithUniqueName(project::kLibraryShelfName);
    // Drops the activation caused by selecting Library without a project, so that the five entries
    // counted below come from the opening alone.
    log->clear();

    host.projectOpening(window);
    EXPECT_EQ(host.projectController(), window);
    EXPECT_EQ(host.project(), window->project());
    EXPECT_EQ(host.projectDocument(), document);
    // Four openings and one activation. The openings are sorted because their order among the
    // modules is not part of the rule, but the activation must come last: the current module
    // becomes active after the others know the project too.
    ASSERT_EQ(log->size(), 5);
    QStringList openings = log->mid(0, 4);
    openings.sort();
    EXPECT_EQ(openings, (QStringList{"InspectorShelfController projectOpening", "LibraryShelfController projectOpening",
                                     "SearchShelfController projectOpening", "StatusShelfController projectOpening"}));
    EXPECT_EQ(log->last(), QStringLiteral("LibraryShelfController activate"));

    log->clear();
    host.projectClosing();
    ASSERT_EQ(log->size(), 5);
    // Closing runs the other way round: the current module is deactivated first, while the project
    // is still there, and then the four modules hear of the closing.
    EXPECT_EQ(log->first(), QStringLiteral("LibraryShelfController deactivate"));
    // An entry ending in " (no project)" would fail this check, so it also shows that the modules
    // could still reach the controller.
    for (const QString& entry : log->mid(1))
        EXPECT_TRUE(entry.endsWith(QLatin1String(" projectClosing"))) << entry.toStdString() << ": with its project";
    // The host gives up its window once the modules have been told, while the selection outlasts
    // the project.
    EXPECT_FALSE(host.projectController());
    EXPECT_FALSE(host.project());
    EXPECT_FALSE(host.projectDocument());
    EXPECT_EQ(host.selectedShelfModuleUniqueName(), project::kLibraryShelfName) << "the current module stays";
}

TEST_F(ShelfHostTest, TheBackgroundTakesTheThemesFillAndAppearance)
{
    ThemeServices theme;
    // Set before the host is made, because the host puts its questions to the shared services.
    project::ProjectWindowServices::setShared(&theme);
    theme.fill = QColor(12, 34, 56);
    theme.appearance = QStringLiteral("NSAppearanceNameDarkAqua");
    registerModules();
    project::ShelfController host;
    QWidget* shelf = host.view();
    QWidget* background = host.backgroundView();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->parentWidget(), shelf);
    // An inherited question would have been noted as "dark.Shelf inherit", which this exact match
    // does not accept.
    EXPECT_TRUE(theme.asked.contains(QStringLiteral("dark.Shelf"))) << "asked without inheritance";
    EXPECT_EQ(shelf->property("appearance").toString(), theme.appearance);
    EXPECT_TRUE(background->autoFillBackground());
    EXPECT_EQ(background->palette().color(QPalette::Window), *theme.fill);

    // Bottom-most and the shelf's size, with a module shown over it.
    host.selectShelfModuleWithUniqueName(project::kSearchShelfName);
    shelf->show();
    shelf->resize(300, 500);
    // Delivers the pending resize and layout events before the geometry is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(background->geometry(), shelf->rect());
    const QList<QWidget*> children = shelf->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(children.isEmpty());
    // Qt keeps child widgets in stacking order, so the first child is the one at the bottom.
    EXPECT_EQ(children.first(), background);

    // The theme's notification: a theme without a fill leaves the shelf clear.
    theme.fill.reset();
    theme.appearance.clear();
    platform::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("Theme Changed"));
    EXPECT_FALSE(background->autoFillBackground());
    // The property must be gone, not merely set to an empty string, which would still be a valid
    // QVariant.
    EXPECT_FALSE(shelf->property("appearance").isValid());

    // The system's look changing under the shelf reads the theme again.
    theme.fill = QColor(200, 10, 10);
    QPalette palette = shelf->palette();
    palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
    shelf->setPalette(palette);
    EXPECT_TRUE(background->autoFillBackground());
    EXPECT_EQ(background->palette().color(QPalette::Window), *theme.fill);
    // The theme is a local object, so the shared pointer goes back to the fixture's services
    // before it is destroyed.
    project::ProjectWindowServices::setShared(&services);
}

TEST_F(ShelfHostTest, TheWindowShowsOneSegmentAndOneItemPerModuleAndTheirNewIcons)
{
    // Hides Status, the last in the host's order. That keeps the menu's positions equal to the
    // segment positions for the three modules before it.
    adjust = [](RecordingModule* each) { each->visible = each->uniqueName() != project::kStatusShelfName; };
    registerModules({project::kInspectorShelfName, project::kSearchShelfName, project::kLibraryShelfName,
                     project::kStatusShelfName});
    window_test::RecordingController* window = openWindow(openDocument());
    // The toolbar fills in once the window has shown.
    QCoreApplication::processEvents();
    controls::SegmentedControl* segments = window->toolbarShelfControl();
    ASSERT_TRUE(segments);
    const QStringList names = window->shelfModuleNames();
    // A hidden module still has its segment, so there are four segments against three menu items.
    ASSERT_EQ(segments->segmentCount(), 4);
    for (int segment = 0; segment < 4; ++segment)
        EXPECT_EQ(segments->toolTipForSegment(segment), window->shelfController()->controllerWithName(names.at(segment))->title());
    platform::MenuItem* form = window->toolbarItemWithIdentifier(project::kToolbarShelfItem)->menuFormRepresentation();
    ASSERT_TRUE(form && form->submenu());
    QStringList items;
    for (QAction* action : form->submenu()->actions())
        items << qobject_cast<platform::MenuItem*>(action)->representedObject().toString();
    EXPECT_EQ(items, names.mid(0, 3)) << "a hidden module gets no item";

    // A module's new icon, a null one too, goes on its segment and its item.
    RecordingModule* search = module(window->shelfController(), project::kSearchShelfName);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // The red icon goes first, so that in the second round an icon left over from the first would
    // be noticed when the null one should have replaced it.
    for (const QIcon& icon : {QIcon(red), QIcon()}) {
        search->icon = icon;
        search->refreshShelfIcon();
        const int segment = int(names.indexOf(project::kSearchShelfName));
        // Equal cache keys mean that the segment shows the module's current icon itself, not
        // merely one that looks like it.
        EXPECT_EQ(segments->imageForSegment(segment).cacheKey(), search->rawIcon().cacheKey());
        EXPECT_EQ(form->submenu()->actions().at(segment)->icon().cacheKey(), search->rawIcon().cacheKey());
    }
    // A hidden module is not shown, not even by name.
    window->showShelfNamed(project::kStatusShelfName);
    EXPECT_FALSE(window->isShelfVisible());
}

// Modules of other kinds than the window's abstract ones, or missing ones:
// the window's commands do what they can and nothing breaks.
TEST_F(ShelfHostTest, TheWindowCopesWithModulesItCannotAddressAndWithMissingOnes)
{
    // The first round has recording modules under the search and library names, which are not the
    // types the window can address. The second has no modules under those names at all.
    for (const bool withSearchAndLibrary : {true, false}) {
        SCOPED_TRACE(withSearchAndLibrary);
        QStringList names{project::kInspectorShelfName, project::kStatusShelfName};
        if (withSearchAndLibrary)
            names << project::kSearchShelfName << project::kLibraryShelfName;
        registerModules(names);
        window_test::RecordingController* window = openWindow(openDocument());
        window->searchForText(QStringLiteral("garden"));
        // The search shelf comes to the front whenever a module has its name, even though this one
        // cannot take the text.
        EXPECT_EQ(window->isSearchVisible(), withSearchAndLibrary);
        window->cancelSearch();
        window->showLibrary(nullptr);
        EXPECT_FALSE(window->isLibraryVisible()) << "no library module to ask";
        // No result is checked for this call; it has to return in both rounds. The selection is
        // settled by the inspector call that follows.
        window->findInSleuthShelf(nullptr);
        window->showInspectorShelfTab(nullptr);
        EXPECT_EQ(window->shelfController()->selectedShelfModuleUniqueName(), project::kInspectorShelfName);
        for (const char* action : {"showSearch:", "showLibrary:"}) {
            platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
            // Validation depends on whether a module is registered under the name, so both
            // commands are enabled in the first round and disabled in the second.
            EXPECT_EQ(window->validateMenuItem(&item), withSearchAndLibrary) << action;
        }
        platform::MenuItem status(QStringLiteral("Status"), QStringLiteral("toggleShelfModule:"), QString());
        // The menu item carries the module's name as its represented object. Status is registered
        // in both rounds, so it stays enabled, while an unknown name is refused.
        status.setRepresentedObject(project::kStatusShelfName);
        EXPECT_TRUE(window->validateMenuItem(&status));
        status.setRepresentedObject(QStringLiteral("NoSuchShelfController"));
        EXPECT_FALSE(window->validateMenuItem(&status));
    }
}

// A search shelf that writes down what the window asks of it.
class RecordingSearchShelf : public project::SearchShelfController {
    Q_OBJECT
public:
    RecordingSearchShelf(project::ShelfController* host, Log log) : SearchShelfController(host), m_log(std::move(log)) {}
    // The class name differs from the registered one, so the name the host looks for is given
    // explicitly.
    QString uniqueName() const override { return project::kSearchShelfName; }
    // Keeps the query state in step with the text: "garden" makes the shelf active, and an empty
    // text makes it idle again.
    void performSearchWithText(const QString& text) override
    {
        m_log->append(QStringLiteral("search ") + text);
        active = !text.isEmpty();
    }
    void cancelSearch() override
    {
        m_log->append(QStringLiteral("cancel"));
        active = false;
    }
    bool hasActiveQuery() const override { return active; }
    // Public so that a test can set the state directly, without a search or a cancel being logged.
    bool active = false;

private:
    Log m_log;
};

TEST_F(ShelfHostTest, TheWindowHandsTheSearchShelfItsTextAndCancelsTheProjectsSearchOnClosing)
{
    // Leaves the search name empty, so that the recording search shelf can be registered under it
    // next.
    registerModules({project::kInspectorShelfName, project::kLibraryShelfName});
    project::ShelfModuleController::registerShelfModuleClass(
        project::kSearchShelfName, [this](project::ShelfController* host) -> project::ShelfModuleController* {
            return new RecordingSearchShelf(host, log);
        });
    // Closing must cancel when either the shelf or the project has a query. The third case has an
    // idle shelf and is cancelled for the project's query alone.
    struct Case {
        bool shelfQuery;
        bool projectQuery;
        bool cancelled;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.shelfQuery << test.projectQuery);
        project::ProjectDocument* document = openDocument();
        window_test::RecordingController* window = openWindow(document);
        log->clear();
        window->searchForText(QStringLiteral("garden"));
        EXPECT_TRUE(window->isSearchVisible());
        EXPECT_EQ(log->filter(QStringLiteral("search ")), QStringList{"search garden"});
        auto* search = qobject_cast<RecordingSearchShelf*>(window->shelfController()->selectedShelfModuleController());
        ASSERT_TRUE(search);
        // The search above has left this true, so each case sets it explicitly; otherwise the
        // first and third cases would not start with an idle shelf.
        search->active = test.shelfQuery;
        if (test.projectQuery)
            document->project()->setActiveSearchQuery(tavlocore::TXQuery::queryProject(document->project()));
        // Removes what the search logged, so that a "cancel" found below was caused by closing the
        // window.
        log->clear();
        window->close();
        EXPECT_EQ(log->contains(QStringLiteral("cancel")), test.cancelled);
    }
}

} // namespace shelfhost_test

#include "ShelfHostTest.moc"
