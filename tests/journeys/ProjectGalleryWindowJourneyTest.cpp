// The project gallery window as a user works it: File › Open from Project
// Gallery… and New from Project Gallery…, a category added through its
// alert, two projects opened at once, Cancel, a tracked project whose file
// is gone, and the Projects button's gallery that switches between the modes.
#include "JourneyFixture.h"

#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryContentView.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "hvcore/Version.h"
#include "platform/Alert.h"
#include "platform/Responder.h"
#include "platform/ToolbarItem.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectToolbar.h"
#include "support/EventLoopWait.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

using galleries::ProjectCenter;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectGalleryController;
using test::AlertResponder;

// galleryKeys() does not list this key, so TearDown removes it separately. Only the test that goes
// through the Projects button sets it.
const QString kOpenQuickPickKey = QStringLiteral("Projects Button Open QuickPick");

// Each test starts with launchWithProjectCenter(), opens the gallery from a menu action or the
// Projects button, and drives its real widgets with mouse events. Alert and panel answers are
// queued in AlertResponder before the click that raises them. The ProjectCenter, the defaults and
// the personal template folder outlive a single test, so whatever a test adds there has to be
// noted in addedCategories or madeTemplates for TearDown to undo.
class ProjectGalleryWindowJourneyTest : public JourneyFixture {
protected:
    // Nothing is launched here. Each test launches for itself, so the preference and the cleared
    // gallery keys are in place before the application starts up.
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        // Without saved keys a gallery comes up in its first-showing state. The first test relies
        // on that when it expects the Recently Opened group, sort 0 and subtitle 1.
        for (const QString& key : galleryKeys())
            defaults().removeObjectForKey(key);
    }

    // Gallery windows close first, while their categories still exist. The shared state is undone
    // next, and the base fixture is torn down after that.
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("ProjectGallery") && window->isVisible())
                window->close();
        ProjectCenter& center = ProjectCenter::sharedProjectCenter();
        // Categories are matched by title, because category() records titles and one test adds its
        // category through the alert. A category that existed beforehand under a recorded title is
        // removed as well.
        for (const ProjectCenterCategoryPtr& category : center.categories())
            if (addedCategories.contains(category->title()))
                center.removeCategory(category);
        // Paths are noted before anything is created at them, so an entry may name a folder that
        // was never made. QDir::removeRecursively() treats a missing directory as success.
        for (const QString& path : madeTemplates)
            QDir(path).removeRecursively();
        // Cleared a second time because the test's own galleries can have stored a group, sort or
        // zoom since SetUp, and the next test would start from those.
        for (const QString& key : galleryKeys())
            defaults().removeObjectForKey(key);
        defaults().removeObjectForKey(kOpenQuickPickKey);
        JourneyFixture::TearDown();
        // Comes after the base teardown so that a toolbar layout stored up to that point is
        // dropped too. projectsButton() can insert an item into a project's toolbar, and a saved
        // layout would carry it into later tests.
        defaults().removeObjectForKey(project::ProjectController::toolbarConfigurationKey(int(hvcore::majorVersion())));
    }

    // The zoom key names no mode because both modes share one zoom. The loops add 2 modes × 3
    // settings = 6 keys, such as "ProjectGallery Create Sort By", and the two outline keys bring
    // the list to nine. A new per-mode setting belongs in the inner list, or its value will leak
    // from one test to the next.
    static QStringList galleryKeys()
    {
        QStringList keys{QStringLiteral("ProjectGallery Zoom")};
        for (const char* mode : {"Create", "Open"})
            for (const char* setting : {"Selected Group", "Sort By", "Subtitle By"})
                keys << QStringLiteral("ProjectGallery %1 %2").arg(QLatin1String(mode), QLatin1String(setting));
        keys << QStringLiteral("NSOutlineView Items ProjectGallery Create")
             << QStringLiteral("NSOutlineView Items ProjectGallery Open");
        return keys;
    }

    // Launches and lets the Project Center load as it does after launch.
    void launchWithProjectCenter()
    {
        launch();
        // Advances in steps of 0.5, at most 50 times, so loading gets up to 25 in advance()'s unit
        // and the loop ends as soon as the center reports it has loaded. The assertion after it
        // turns running out of steps into a failure.
        for (int step = 0; step < 50 && !ProjectCenter::sharedProjectCenter().hasLoaded(); ++step)
            advance(0.5);
        ASSERT_TRUE(ProjectCenter::sharedProjectCenter().hasLoaded());
        // Projects an earlier test left open come back with the launch.
        for (project::ProjectDocument* document : projects())
            if (project::ProjectController* controller = document->projectController())
                controller->close();
        // The closings are allowed to finish before the count is checked. Tests compare projects()
        // with exact sizes, so a project left over from the launch would throw them off.
        settle();
        ASSERT_TRUE(projects().isEmpty());
    }

    // A saved package tracked in the category.
    QString trackedPackage(const QString& name, const ProjectCenterCategoryPtr& category)
    {
        // The file's base name becomes the title the grid shows: "Alpha" is stored as Alpha.tavlo
        // and is later clicked as "Alpha".
        const QString location = folder.filePath(name + QStringLiteral(".tavlo"));
        EXPECT_TRUE(makeProjectPackage(location));
        EXPECT_TRUE(ProjectCenter::sharedProjectCenter().addProjectWithURLToCategory(QUrl::fromLocalFile(location),
                                                                                   category));
        // Tests compare this same string with projectLocations() to tell which packages were
        // opened.
        return location;
    }

    // Reuses a category that already has this title, so the shared center does not end up with
    // two. The title is noted before the lookup, which means TearDown removes the category
    // whichever way it was obtained.
    ProjectCenterCategoryPtr category(const QString& title)
    {
        addedCategories << title;
        ProjectCenter& center = ProjectCenter::sharedProjectCenter();
        if (ProjectCenterCategoryPtr existing = center.categoryForTitle(title))
            return existing;
        return center.addCategoryWithTitle(title);
    }

    // Only a visible window counts, so a null result also serves as the check that the gallery has
    // closed. The search goes by object name because both modes use the same one.
    static QWidget* gallery()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("ProjectGallery") && window->isVisible())
                return window;
        return nullptr;
    }

    // Null when no gallery is showing or when the window's controller is of another type. Callers
    // assert on the result before using it.
    static ProjectGalleryController* galleryController()
    {
        QWidget* window = gallery();
        return window ? qobject_cast<ProjectGalleryController*>(platform::windowController(window)) : nullptr;
    }

    // Titles keep the order of the data items. clickGridItem() depends on this, since it uses a
    // title's position here as the item's index in the grid.
    static QStringList gridTitles(const ProjectGalleryController* controller)
    {
        QStringList titles;
        for (const galleries::ProjectGalleryDataItemPtr& item : controller->projectGalleryDataItems())
            titles << item->title;
        return titles;
    }

    // Clicks the source list's row of the group with that key.
    void clickGroup(ProjectGalleryController* controller, const QString& key)
    {
        controls::HVOutlineView* outline = controller->projectGalleryGroupOutlineView();
        // The key is turned into the outline's item first and the item into a row. A negative row
        // means the list does not show that group, and the assertion stops the click before a
        // rectangle is asked for.
        const int row = outline->rowForItem(controller->outlineViewItemForPersistentObject(outline, key));
        ASSERT_GE(row, 0) << "no row for " << key.toStdString();
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->rectOfRow(row).center());
        settle();
    }

    // Picks the first item with this title, so titles must be unique within the group shown. The
    // modifier keys go along with the click; Control adds the item to the selection instead of
    // replacing it.
    void clickGridItem(ProjectGalleryController* controller, const QString& title,
                       Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const int index = int(gridTitles(controller).indexOf(title));
        ASSERT_GE(index, 0) << "the grid shows no " << title.toStdString();
        controls::HVCollectionView* grid = controller->projectGalleryCollectionView();
        // All items are addressed in section 0. The click goes to the viewport because item frames
        // are in its coordinates, not those of the surrounding scroll area.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, grid->frameForItemAtIndexPath({0, index}).center());
        settle();
    }

    // A click on a disabled button would silently do nothing, so the state is asserted first.
    // Unlike the other click helpers this one does not settle, which lets a caller run
    // finishSheets() between the click and settle().
    static void clickButton(QPushButton* button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString() << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Opens the gallery through File › Open from Project Gallery….
    ProjectGalleryController* openTheOpenGallery()
    {
        // These are non-fatal checks, so a null controller can be returned, and each test asserts
        // on it before going on.
        EXPECT_TRUE(choose(QStringLiteral("openDocumentFromGallery:"))) << "the menu item is disabled";
        ProjectGalleryController* controller = galleryController();
        EXPECT_TRUE(controller) << "no gallery window came up";
        return controller;
    }

    // Follows the order of projects(). Tests with several projects open use contains() rather than
    // comparing the whole list.
    QStringList projectLocations() const
    {
        QStringList locations;
        for (project::ProjectDocument* document : projects())
            locations << document->fileURL().toLocalFile();
        return locations;
    }

    // The Projects toolbar button of a project window.
    static QToolButton* projectsButton(project::ProjectController* controller)
    {
        // The item is inserted at index 1 only when the toolbar lacks it, so a second call does
        // not add another.
        if (!controller->toolbarItemWithIdentifier(project::kToolbarProjectsItem))
            controller->toolbar()->insertItemWithItemIdentifierAtIndex(project::kToolbarProjectsItem, 1);
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(project::kToolbarProjectsItem);
        // The toolbar item doubles as the action that the toolbar maps to a widget. The result is
        // null when that widget is not a tool button.
        return item ? qobject_cast<QToolButton*>(controller->toolbar()->widgetForAction(item)) : nullptr;
    }

    // Searches the menu itself and then its nested submenus, returning the first item with the
    // title, or null.
    static platform::MenuItem* menuItemTitled(QMenu* menu, const QString& title)
    {
        QList<QMenu*> menus{menu};
        menus += menu->findChildren<QMenu*>();
        for (QMenu* each : menus)
            for (QAction* action : each->actions())
                if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->title() == title) {
                    // Validation normally runs when a menu is about to show, and here the menu is
                    // never shown. Updating the item first makes its enabled state and check mark
                    // current for the caller.
                    platform::updateMenuItem(item);
                    return item;
                }
        return nullptr;
    }

    // Deletes its directory when the fixture object is destroyed, which is after TearDown, so the
    // packages still exist while their categories are being removed.
    QTemporaryDir folder;
    QStringList addedCategories;
    QStringList madeTemplates;
};

// Covers the whole open path: default state, multiple selection, one window for each project, and
// the group remembered for the next showing.
TEST_F(ProjectGalleryWindowJourneyTest, OpenFromTheMenuFirstShowsRecentlyOpenedThenOpensTwoProjectsInTwoWindows)
{
    launchWithProjectCenter();
    const ProjectCenterCategoryPtr trips = category(QStringLiteral("Trips"));
    const QString alpha = trackedPackage(QStringLiteral("Alpha"), trips);
    const QString beta = trackedPackage(QStringLiteral("Beta"), trips);

    ASSERT_TRUE(menuItem(QStringLiteral("openDocumentFromGallery:"))->isEnabled());
    ProjectGalleryController* controller = openTheOpenGallery();
    ASSERT_TRUE(controller);
    EXPECT_EQ(gallery()->windowTitle(), QStringLiteral("Open Project"));
    EXPECT_EQ(controller->chooseButton()->text(), QStringLiteral("Open"));
    EXPECT_EQ(controller->otherButton()->text(), QStringLiteral("Open Other..."));
    EXPECT_EQ(controller->addTagButton()->text(), QStringLiteral("Add Category..."));
    // A first showing, nothing saved: Recently Opened, by status, last-modified subtitles.
    EXPECT_EQ(controller->selectedKeyInSourceList(), ProjectCenter::sharedProjectCenter().mostRecentCategory()->uuid());
    EXPECT_EQ(controller->sortGalleryBy(), 0u);
    EXPECT_EQ(controller->subtitleGalleryBy(), 1u);

    // The packages have been tracked but not opened, so the test leaves Recently Opened for the
    // category that holds them.
    clickGroup(controller, trips->uuid());
    ASSERT_EQ(gridTitles(controller), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    clickGridItem(controller, QStringLiteral("Alpha"));
    // Without the modifier this click would replace the selection and only Beta would open. The
    // size check that follows confirms that both are chosen.
    clickGridItem(controller, QStringLiteral("Beta"), Qt::ControlModifier);
    ASSERT_EQ(controller->projectGalleryCollectionView()->selectionIndexPaths().size(), 2u);
    clickButton(controller->chooseButton());
    settle();

    EXPECT_FALSE(gallery()) << "the gallery stays up after Open";
    const QStringList opened = projectLocations();
    EXPECT_TRUE(opened.contains(alpha) && opened.contains(beta)) << opened.join(QLatin1Char(',')).toStdString();
    for (project::ProjectDocument* document : projects())
        EXPECT_TRUE(document->projectController() && document->projectController()->window()->isVisible());
    // Together with the contains() checks this shows that exactly the two chosen packages are open
    // and nothing besides them.
    EXPECT_EQ(projects().size(), 2);

    // The group chosen is the one shown next time.
    controller = openTheOpenGallery();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->selectedKeyInSourceList(), trips->uuid());
    // Nothing has been clicked in this second gallery, so the selection at section 0, item 0 must
    // come from the gallery itself. It is also why the Open button is already enabled.
    EXPECT_EQ(controller->projectGalleryCollectionView()->selectionIndexPaths(),
              (controls::IndexPathSet{controls::IndexPath{0, 0}}))
        << "the first item is not chosen for the user";
    EXPECT_TRUE(controller->chooseButton()->isEnabled());
    clickButton(controller->cancelButton());
    settle();
    EXPECT_FALSE(gallery());
    EXPECT_EQ(projects().size(), 2) << "Cancel opened something";
}

TEST_F(ProjectGalleryWindowJourneyTest, AddCategoryTakesATitleThroughItsAlert)
{
    launchWithProjectCenter();
    // Noted by hand because the category is made through the alert and not through category(). It
    // comes before the first assertion so that an early failure still leaves TearDown able to
    // remove it.
    addedCategories << QStringLiteral("Work");
    ProjectGalleryController* controller = openTheOpenGallery();
    ASSERT_TRUE(controller);

    // The Add button waits for a name.
    std::optional<bool> addEnabledWhileEmpty;
    // The answer is queued before the click, and the callback fills in the alert's field when the
    // alert comes up. The button's state is read before typing, while the field is still empty.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [&](QWidget* accessory) {
        auto* field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->objectName(), QStringLiteral("Required"));
        addEnabledWhileEmpty = platform::firstButtonEnabledOfAlertHoldingWidget(field);
        QTest::keyClicks(field, QStringLiteral("Work"));
    });
    clickButton(controller->addTagButton());
    settle();

    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText, QStringLiteral("Add Project Category"));
    // Comparing with an optional tells three outcomes apart: false is the expected one, true means
    // the button did not wait for a name, and an unset value means the callback never reached that
    // line.
    EXPECT_EQ(addEnabledWhileEmpty, std::optional<bool>(false));
    const ProjectCenterCategoryPtr work = ProjectCenter::sharedProjectCenter().categoryForTitle(QStringLiteral("Work"));
    ASSERT_TRUE(work) << "no category was added";
    controls::HVOutlineView* outline = controller->projectGalleryGroupOutlineView();
    EXPECT_GE(outline->rowForItem(controller->outlineViewItemForPersistentObject(outline, work->uuid())), 0)
        << "the source list does not show the new category";
    EXPECT_TRUE(gallery()) << "adding a category closed the gallery";

    // Cancel in the alert adds nothing.
    const qsizetype categories = ProjectCenter::sharedProjectCenter().categories().size();
    // A name is typed even though the second button answers, so the unchanged category count shows
    // that Cancel discards text already entered.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn, std::nullopt, [](QWidget* accessory) {
        QTest::keyClicks(qobject_cast<QLineEdit*>(accessory), QStringLiteral("Never"));
    });
    clickButton(controller->addTagButton());
    settle();
    EXPECT_EQ(ProjectCenter::sharedProjectCenter().categories().size(), categories);
}

// Goes through the alert's three buttons in turn, each time with a newly opened gallery, since the
// choice closes the previous one. The order matters: "Gone" has to survive the Cancel step to be
// removed in the last one.
TEST_F(ProjectGalleryWindowJourneyTest, AMissingProjectAsksToLocateOrRemoveIt)
{
    launchWithProjectCenter();
    const ProjectCenterCategoryPtr lost = category(QStringLiteral("Lost and Found"));
    const QString gone = trackedPackage(QStringLiteral("Gone"), lost);
    const QString moved = trackedPackage(QStringLiteral("Moved"), lost);
    const QString newPlace = folder.filePath(QStringLiteral("Elsewhere/Moved.tavlo"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Elsewhere"))));
    // Both packages are tracked while they exist, and only then is one moved and the other
    // deleted. The center's records therefore still point at the old paths.
    ASSERT_TRUE(QDir().rename(moved, newPlace));
    ASSERT_TRUE(QDir(gone).removeRecursively());

    // Cancel: nothing opens and the gallery closes.
    ProjectGalleryController* controller = openTheOpenGallery();
    ASSERT_TRUE(controller);
    clickGroup(controller, lost->uuid());
    clickGridItem(controller, QStringLiteral("Gone"));
    // The answers follow the button order checked below: first is Locate Project..., second is
    // Remove Project, third is Cancel.
    AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn);
    clickButton(controller->chooseButton());
    settle();
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& asked = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Missing Project"));
    EXPECT_TRUE(asked.informativeText.contains(QStringLiteral("\"Gone\""))) << asked.informativeText.toStdString();
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Locate Project..."), QStringLiteral("Remove Project"),
                                                 QStringLiteral("Cancel")}));
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_FALSE(gallery());

    // Locate Project...: the chosen package opens and the record follows it.
    controller = openTheOpenGallery();
    ASSERT_TRUE(controller);
    clickGroup(controller, lost->uuid());
    clickGridItem(controller, QStringLiteral("Moved"));
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // Two answers are needed here: the alert's button, then the path for the panel that this
    // button leads to.
    AlertResponder::shared().queueChosenPath(newPlace);
    clickButton(controller->chooseButton());
    // The locate panel is expected to be a sheet, so pending sheets are finished before the test
    // looks at which projects are open.
    AlertResponder::shared().finishSheets();
    settle();
    ASSERT_EQ(AlertResponder::shared().panels().size(), 1);
    EXPECT_TRUE(AlertResponder::shared().panels().first().sheet) << "the locate panel blocks the other projects";
    EXPECT_FALSE(AlertResponder::shared().panels().first().request.allowsMultipleSelection);
    EXPECT_EQ(projectLocations(), QStringList{newPlace});
    const galleries::ProjectCenterProjectPtr record =
        ProjectCenter::sharedProjectCenter().projectForURL(QUrl::fromLocalFile(newPlace));
    ASSERT_TRUE(record);
    // The record is looked up by its new location, and finding it in the same category shows that
    // the existing record was updated rather than a separate one added outside it.
    EXPECT_TRUE(lost->containsProject(record)) << "the located project left its category";

    // Remove Project: the record is no longer tracked.
    controller = openTheOpenGallery();
    ASSERT_TRUE(controller);
    clickGroup(controller, lost->uuid());
    clickGridItem(controller, QStringLiteral("Gone"));
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    clickButton(controller->chooseButton());
    settle();
    // The project located in the previous step is still open, so the unchanged list shows that
    // removing a record opens nothing.
    EXPECT_EQ(projectLocations(), QStringList{newPlace});
    for (const galleries::ProjectCenterProjectPtr& project : lost->projects())
        EXPECT_NE(project->title(), QStringLiteral("Gone")) << "the removed project is still tracked";
}

// One controller is used throughout. The add button switches its mode back and forth, and each
// mode has to keep its own sort while the zoom carries over.
TEST_F(ProjectGalleryWindowJourneyTest, TheProjectsButtonsGallerySwitchesModesEachWithItsOwnSort)
{
    launchWithProjectCenter();
    const ProjectCenterCategoryPtr trips = category(QStringLiteral("Trips"));
    const QString alpha = trackedPackage(QStringLiteral("Alpha"), trips);
    project::ProjectController* window = openProjectWindow(alpha);
    ASSERT_TRUE(window);
    // A narrow toolbar can move its items into an overflow popup. The extra width keeps the
    // Projects button itself visible for the click.
    window->window()->resize(1600, 900);
    QToolButton* button = projectsButton(window);
    ASSERT_TRUE(button);

    // Alt-click: the open gallery whose add button switches to create mode.
    defaults().setBoolForKey(true, kOpenQuickPickKey);
    QTest::mouseClick(button, Qt::LeftButton, Qt::AltModifier);
    settle();
    ProjectGalleryController* controller = galleryController();
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->projectGalleryIsCreatingProjects());
    EXPECT_EQ(controller->addTagButton()->text(), QStringLiteral("New Project..."));

    // Sort By Title from the grid's menu, with its check mark.
    QMenu* menu = controller->defaultCollectionContextMenu();
    ASSERT_TRUE(menu);
    platform::MenuItem* byTitle = menuItemTitled(menu, QStringLiteral("Sort By Title"));
    ASSERT_TRUE(byTitle && byTitle->isEnabled());
    byTitle->trigger();
    settle();
    EXPECT_EQ(controller->sortGalleryBy(), 1u);
    // The check mark reflects the last validation, so the item is validated again after the sort
    // changed. The "Sort By Status" item gets the same treatment inside menuItemTitled().
    platform::updateMenuItem(byTitle);
    EXPECT_EQ(byTitle->state(), platform::ControlStateValueOn);
    EXPECT_EQ(menuItemTitled(menu, QStringLiteral("Sort By Status"))->state(), platform::ControlStateValueOff);
    // The slider counts in percent: 150 here is the zoom factor 1.5 expected further down, after
    // the switch to create mode.
    controller->zoomSlider()->setValue(150);
    settle();

    clickButton(controller->addTagButton());
    settle();
    EXPECT_TRUE(controller->projectGalleryIsCreatingProjects());
    EXPECT_EQ(gallery()->windowTitle(), QStringLiteral("New Project From Project Template"));
    EXPECT_EQ(controller->addTagButton()->text(), QStringLiteral("Open Project..."));
    EXPECT_EQ(controller->otherButton()->text(), QStringLiteral("Blank Project"));
    EXPECT_EQ(controller->sortGalleryBy(), 0u) << "create mode took the open mode's sort";
    EXPECT_EQ(controller->defaultCollectionContextMenu(), nullptr);
    EXPECT_DOUBLE_EQ(controller->projectGalleryCollectionView()->zoomFactor(), 1.5) << "the zoom is shared";

    clickButton(controller->addTagButton());
    settle();
    EXPECT_FALSE(controller->projectGalleryIsCreatingProjects());
    // Open mode was set to sort 1 and create mode showed 0 in between, so getting 1 back means the
    // two values are stored separately.
    EXPECT_EQ(controller->sortGalleryBy(), 1u) << "open mode forgot its sort";
    clickButton(controller->cancelButton());
    settle();
    EXPECT_FALSE(gallery());
}

TEST_F(ProjectGalleryWindowJourneyTest, NewFromTheMenuMakesAProjectFromAPersonalTemplate)
{
    launchWithProjectCenter();
    const QString templates = project::ProjectDocumentServices::repositories().personalPath()
                              + QStringLiteral("/Project Templates");
    const QString mine = templates + QStringLiteral("/Journey Template.tavlo");
    ASSERT_TRUE(QDir().mkpath(templates));
    // Noted before the package is created, so it is cleaned up even if making it fails halfway.
    madeTemplates << mine;
    ASSERT_TRUE(makeProjectPackage(mine));

    ASSERT_TRUE(choose(QStringLiteral("newDocumentFromGallery:")));
    ProjectGalleryController* controller = galleryController();
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->projectGalleryIsCreatingProjects());
    EXPECT_EQ(controller->chooseButton()->text(), QStringLiteral("Choose"));
    EXPECT_EQ(controller->addTagButton()->text(), QStringLiteral("Add Folder..."));
    const tavlocore::TXRepositoryManager& repositories = project::ProjectDocumentServices::repositories();
    // The selected key stands for the whole personal repository. With a repository titled "Mine"
    // it would read "[Mine] <all>", so the template placed directly in Project Templates is among
    // the items shown.
    EXPECT_EQ(controller->selectedKeyInSourceList(),
              QStringLiteral("[%1] <all>").arg(repositories.titleForRepository(repositories.personalPath())));
    ASSERT_TRUE(gridTitles(controller).contains(QStringLiteral("Journey Template")))
        << gridTitles(controller).join(QLatin1Char(',')).toStdString();

    clickGridItem(controller, QStringLiteral("Journey Template"));
    clickButton(controller->chooseButton());
    settle();
    EXPECT_FALSE(gallery());
    ASSERT_EQ(projects().size(), 1);
    project::ProjectDocument* made = projects().first();
    // A different location shows that the new project does not take over the template's file, and
    // the last check shows that the template is still on disk.
    EXPECT_NE(made->fileURL().toLocalFile(), mine) << "the template itself was opened";
    EXPECT_TRUE(made->projectController() && made->projectController()->window()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(mine)) << "the template went away";
}

TEST_F(ProjectGalleryWindowJourneyTest, AddFolderRefusesANameThatIsNoSingleFolder)
{
    launchWithProjectCenter();
    const QString templates = project::ProjectDocumentServices::repositories().personalPath()
                              + QStringLiteral("/Project Templates");
    madeTemplates << templates + QStringLiteral("/Clients");
    ASSERT_TRUE(choose(QStringLiteral("newDocumentFromGallery:")));
    ProjectGalleryController* controller = galleryController();
    ASSERT_TRUE(controller);

    // The order of the cases matters: the first creates the "Clients" folder that the second
    // collides with. A null error marks a name that must be accepted.
    const struct {
        const char* typed;
        const char* error;
    } cases[] = {
        {"Clients", nullptr},
        {"Clients", "already exists"},
        {"../Escaped", "unable to create the path"},
        {"..", "unable to create the path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts each case with an empty record, so the alert counts below cover this case only.
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                  [&](QWidget* accessory) {
                                                      QTest::keyClicks(qobject_cast<QLineEdit*>(accessory),
                                                                       QString::fromLatin1(c.typed));
                                                  });
        // A refused name raises a second alert, which needs an answer of its own. That is why two
        // alerts are expected with an error and one without.
        if (c.error)
            AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        clickButton(controller->addTagButton());
        settle();
        const QList<AlertResponder::AskedAlert>& alerts = AlertResponder::shared().alerts();
        ASSERT_EQ(alerts.size(), c.error ? 2 : 1);
        EXPECT_EQ(alerts.first().request.messageText, QStringLiteral("Add Project Template Folder"));
        if (c.error) {
            EXPECT_EQ(alerts.last().request.messageText, QStringLiteral("Folder Error"));
            EXPECT_TRUE(alerts.last().request.informativeText.contains(QLatin1String(c.error)))
                << alerts.last().request.informativeText.toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo(templates + QStringLiteral("/Clients")).isDir());
    // "Project Templates/../Escaped" would resolve to a folder next to Project Templates, so that
    // is where the test looks for one.
    EXPECT_FALSE(QFileInfo::exists(project::ProjectDocumentServices::repositories().personalPath()
                                   + QStringLiteral("/Escaped")));
}

TEST_F(ProjectGalleryWindowJourneyTest, OtherMakesABlankProjectOrAsksForAnyPackage)
{
    launchWithProjectCenter();
    ASSERT_TRUE(choose(QStringLiteral("newDocumentFromGallery:")));
    ProjectGalleryController* controller = galleryController();
    ASSERT_TRUE(controller);
    clickButton(controller->otherButton());
    settle();
    EXPECT_FALSE(gallery());
    ASSERT_EQ(projects().size(), 1) << "Blank Project made no project";
    EXPECT_TRUE(projects().first()->projectController()->window()->isVisible());

    controller = openTheOpenGallery();
    ASSERT_TRUE(controller);
    // The panel is cancelled, so the project count stays at the one blank project made above. The
    // gallery is expected to close all the same.
    AlertResponder::shared().queuePanelCancel();
    clickButton(controller->otherButton());
    settle();
    EXPECT_FALSE(gallery());
    EXPECT_EQ(AlertResponder::shared().panels().size(), 1) << "Open Other... showed no open panel";
    EXPECT_EQ(projects().size(), 1);
}

TEST_F(ProjectGalleryWindowJourneyTest, AStoredZoomOutsideTheSlidersRangeShowsWithinIt)
{
    launchWithProjectCenter();
    // Stored before the gallery opens, so that it is the value the gallery starts from. On the
    // slider's percent scale a factor of 40.0 would be 4000, and both grid and slider must stop at
    // their maximum instead.
    defaults().setDoubleForKey(40.0, QStringLiteral("ProjectGallery Zoom"));
    ProjectGalleryController* controller = openTheOpenGallery();
    ASSERT_TRUE(controller);
    controls::HVCollectionView* grid = controller->projectGalleryCollectionView();
    EXPECT_DOUBLE_EQ(grid->zoomFactor(), grid->maxZoomFactor());
    EXPECT_EQ(controller->zoomSlider()->value(), controller->zoomSlider()->maximum());
    clickButton(controller->cancelButton());
    settle();
}

TEST_F(ProjectGalleryWindowJourneyTest, APackageThatDoesNotOpenSaysSo)
{
    launchWithProjectCenter();
    const ProjectCenterCategoryPtr damaged = category(QStringLiteral("Damaged"));
    // A plain file where a package should be.
    const QString broken = folder.filePath(QStringLiteral("Broken.tavlo"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project");
    file.close();
    ASSERT_TRUE(ProjectCenter::sharedProjectCenter().addProjectWithURLToCategory(QUrl::fromLocalFile(broken), damaged));

    ProjectGalleryController* controller = openTheOpenGallery();
    ASSERT_TRUE(controller);
    clickGroup(controller, damaged->uuid());
    clickGridItem(controller, QStringLiteral("Broken"));
    // The test does not fix how many alerts a failed open raises. Whatever comes up without a
    // queued answer is cancelled, and the last check only asks that there was at least one.
    AlertResponder::shared().setCancelsUnqueued(true);
    clickButton(controller->chooseButton());
    AlertResponder::shared().finishSheets();
    settle();
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_FALSE(AlertResponder::shared().alerts().isEmpty()) << "the failed open went unreported";
}

TEST_F(ProjectGalleryWindowJourneyTest, TheGripResizesKeepingTheTopEdgeAndTheBackgroundMovesTheWindow)
{
    launchWithProjectCenter();
    ProjectGalleryController* controller = openTheOpenGallery();
    ASSERT_TRUE(controller);
    auto* view = qobject_cast<galleries::ProjectGalleryContentView*>(gallery());
    ASSERT_TRUE(view);
    // A known starting size, so that the first drag has a definite size to grow from.
    view->resize(800, 560);
    settle();

    // The mouse as the window system hands it over while the button is held.
    auto drag = [&](QPoint from, QPoint by) {
        // The global position is taken once, before the press. The window moves or resizes during
        // the drag, so mapping the point again later would mix that movement into the offset.
        const QPoint global = view->mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        // A move event names no button of its own and reports the left one as held. The release
        // does the opposite, naming the left button with none held any more.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(global + by), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(from + by), QPointF(global + by), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
        settle();
    };

    const QRect before = view->geometry();
    // The grip's rectangle is asked for again before each drag because it moves with the window's
    // corner. From 800 × 560 this drag should give 840 × 590.
    drag(view->resizeRect().center(), QPoint(40, 30));
    EXPECT_EQ(view->size(), before.size() + QSize(40, 30));
    EXPECT_EQ(view->geometry().top(), before.top()) << "the top edge moved";

    // Drags far beyond the window's own size, so the result depends on the minimum size and not on
    // the distance. The top edge is still compared with its position before the first drag.
    drag(view->resizeRect().center(), QPoint(-2000, -2000));
    EXPECT_EQ(view->size(), view->minimumSize()) << "the grip went past the minimum size";
    EXPECT_EQ(view->geometry().top(), before.top()) << "the top edge moved";

    // The background, between the margin and the controls.
    const QPoint origin = view->geometry().topLeft();
    drag(QPoint(3, 3), QPoint(25, 15));
    EXPECT_EQ(view->geometry().topLeft(), origin + QPoint(25, 15));
    EXPECT_EQ(view->size(), view->minimumSize()) << "moving resized the window";
}

} // namespace
} // namespace tavlo::journeys
