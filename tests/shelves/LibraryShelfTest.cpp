// The Library shelf on a real project window: its segments, the module it
// reopens on, and the window's commands that turn to a library module.
#include "inspector/FigurePopoverFixture.h"

#include "controls/SegmentedControl.h"
#include "project/ShelfController.h"
#include "shelves/ShelfModuleClasses.h"
#include "shelves/libraries/LibraryModuleClasses.h"
#include "shelves/libraries/LibraryShelfController.h"
#include "shelves/libraries/LocalLibraryController.h"
#include "shelves/libraries/ProjectLibraryController.h"
#include "shelves/libraries/SleuthLibraryController.h"
#include "shelves/libraries/StencilLibraryController.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QFontDatabase>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavlo::journeys {
namespace {

// The defaults key that holds the unique name of the library module last shown. Tests set it
// before a window opens to choose the first module, and read it back to see what the shelf wrote.
const QString kLastViewed = QStringLiteral("Library Last Viewed");

// What the modules of the windows opened by a test were told, in order.
QStringList& moduleLog()
{
    // The modules are made by registered factories and have no way back to the test, so they all
    // write to this one list. It outlives each test, which is why the fixture empties it both
    // before and after.
    static QStringList log;
    return log;
}

// A shipped module that writes down its lifecycle; at activation it also
// tells whether any of its project conveniences answered something.
template <class Module>
class Recording : public Module {
public:
    using Module::Module;
    // None of these overrides calls the shipped version, so a recorded module leaves its log line
    // and does nothing else at these moments.
    void projectOpening() override { note(QStringLiteral("projectOpening")); }
    void projectClosing() override { note(QStringLiteral("projectClosing")); }
    void activate() override
    {
        // One non-null answer is enough for "activate"; "activate without project" means that all
        // six were null. The this-> is needed because Module is a template parameter, and a plain
        // call would not be looked up in it.
        const bool open = this->projectController() || this->activeIdeaSpaceView() || this->projectDocument()
                          || this->project() || this->organizerItemManager() || this->assetLibrary();
        note(open ? QStringLiteral("activate") : QStringLiteral("activate without project"));
    }
    void deactivate() override { note(QStringLiteral("deactivate")); }

private:
    // An entry is the event, a space and the module's title, such as "activate Local". The
    // expected lists compare these strings whole, so a changed title changes them too.
    void note(const QString& what) { moduleLog().append(what + u' ' + this->title()); }
};

// A module no shipped list names.
class ExtraLibraryController : public shelves::LibraryModuleController {
public:
    using LibraryModuleController::LibraryModuleController;
    QString uniqueName() const override { return QStringLiteral("ExtraLibraryController"); }
    QString title() const override { return QStringLiteral("Extra"); }
};

// Differs from the shipped stencil module in its visibility alone. Registered under the stencil
// name, it takes that module's place in the shelf's list, and a missing segment can then come only
// from isVisible().
class HiddenStencils : public shelves::StencilLibraryController {
public:
    using StencilLibraryController::StencilLibraryController;
    bool isVisible() const override { return false; }
};

// Makes the shelf build Module wherever its list asks for className. Call it before openWindow(),
// since a window's modules are made from the registry as it stands at that moment. The lambda
// needs no capture because Module is fixed at compile time.
template <class Module>
void registerModule(const QString& className)
{
    shelves::LibraryModuleController::registerLibraryModuleClass(
        className, [](shelves::LibraryShelfController* shelf) -> shelves::LibraryModuleController* {
            return new Module(shelf);
        });
}

// The program runs from the start of each test; the test arranges the
// registry and the defaults, then opens its window.
class LibraryShelf : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        // The keeper is made before the keys are removed, so that it still finds the values they
        // had. launch() comes last, so the program starts with neither last-viewed key set and
        // with an empty log.
        keptLibraryDefaults = std::make_unique<KeptDefaults>(QStringList{
            kLastViewed, QStringLiteral("Shelf Last Viewed"), tavlocore::kTXPreferencesGeneralShelfVisible});
        defaults().removeObjectForKey(kLastViewed);
        defaults().removeObjectForKey(QStringLiteral("Shelf Last Viewed"));
        moduleLog().clear();
        launch();
    }

    void TearDown() override
    {
        // The base teardown goes first, while recorded modules may still write to the log and the
        // shelf to the defaults. Clearing the log and letting go of the kept defaults therefore
        // come after it.
        FigurePopoverFixture::TearDown();
        // The shipped classes again, for whatever runs next.
        shelves::registerShelfModuleClasses();
        moduleLog().clear();
        keptLibraryDefaults.reset();
    }

    // A new project window in front, made from the registry as it is now.
    void openWindow()
    {
        // May be called more than once in a test: view and controller then point to the newest
        // window, and library() and segments() follow them. A failed ASSERT ends this helper, not
        // the test that called it.
        view = newProject();
        ASSERT_TRUE(view);
        controller = frontController();
        ASSERT_TRUE(controller);
    }

    shelves::LibraryShelfController* library() const
    {
        // Looked up afresh at each call because the controller changes with every opened window.
        // The result is null when the shelf has no controller of that name or when it is of
        // another type.
        return qobject_cast<shelves::LibraryShelfController*>(
            controller->shelfController()->controllerWithName(project::kLibraryShelfName));
    }

    controls::SegmentedControl* segments() const { return library() ? library()->librarySegments() : nullptr; }

    static QStringList labels(const controls::SegmentedControl* control)
    {
        // The labels come in segment order, so a label's place in an expected list is also its
        // segment number.
        QStringList labels;
        for (int segment = 0; segment < control->segmentCount(); ++segment)
            labels << control->labelForSegment(segment);
        return labels;
    }

    // The library shelf in the window, laid out.
    void showLibraryShelf()
    {
        controller->showShelfNamed(project::kLibraryShelfName);
        // The visibility check below needs the layout to have run. isVisible() is true only when
        // the parents are visible too, so it also tells that the shelf itself is on screen, which
        // clickSegment() requires.
        settle();
        ASSERT_EQ(controller->shelfController()->selectedShelfModuleUniqueName(), project::kLibraryShelfName);
        ASSERT_TRUE(segments() && segments()->isVisible());
    }

    // A click on the segment's own button, where the user clicks.
    void clickSegment(controls::SegmentedControl* control, int segment)
    {
        ASSERT_TRUE(control && control->isVisible());
        // The centre is in the control's coordinates, while mouseClick() wants a point in the
        // button's own, hence the mapFrom() below. A centre at x 90 over a button that starts at x
        // 60 is clicked at x 30.
        const QPoint centre = control->rectForSegment(segment).center();
        QWidget* button = control->childAt(centre);
        ASSERT_TRUE(button) << "no button under segment " << segment;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->mapFrom(control, centre));
        settle();
    }

    // The page under the segments.
    QWidget* shownPage() const
    {
        // Only direct children of the area are pages. A search through all levels would also meet
        // the labels and other widgets inside a page, which are visible along with it. Null means
        // that no page is shown.
        auto* area = library()->view()->findChild<QWidget*>(QStringLiteral("libraryModuleArea"));
        for (QWidget* page : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (page->isVisible())
                return page;
        return nullptr;
    }

    // Held by pointer so that the keeping starts in SetUp() and ends at a chosen step of
    // TearDown(), not with the fixture object.
    std::unique_ptr<KeptDefaults> keptLibraryDefaults;
};

TEST_F(LibraryShelf, FourModulesGetSegmentsInTheSystemFontAt12Points)
{
    openWindow();
    shelves::LibraryShelfController* shelf = library();
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->title(), QStringLiteral("Library"));
    EXPECT_EQ(shelf->color(), QColor::fromRgb(117, 136, 165));
    EXPECT_FALSE(shelf->rawIcon().isNull());
    EXPECT_EQ(labels(segments()), (QStringList{"Project", "Local", "Stencils", "Sleuth"}));
    EXPECT_EQ(shelf->visibleModuleUniqueNames(),
              (QStringList{project::kProjectLibraryName, project::kLocalLibraryName, project::kStencilLibraryName,
                           project::kSleuthLibraryName}));
    // The count is asserted first because a loop over an empty list would pass without looking at
    // a single font.
    const QList<QToolButton*> buttons = segments()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 4);
    for (const QToolButton* button : buttons) {
        EXPECT_EQ(button->font().pointSizeF(), 12.0) << button->text().toStdString();
        EXPECT_EQ(button->font().family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }

    // Each segment shows its module's page, titled as its segment.
    showLibraryShelf();
    // Segment 0 is already shown, so its click changes nothing and the stored name was written
    // earlier. Segments 1 to 3 have to turn the page, the selection and the stored name through
    // the click.
    for (int segment = 0; segment < 4; ++segment) {
        clickSegment(segments(), segment);
        EXPECT_EQ(shelf->selectedLibraryModuleUniqueName(), shelf->visibleModuleUniqueNames().at(segment));
        QWidget* page = shownPage();
        ASSERT_TRUE(page) << segment;
        EXPECT_EQ(page, shelf->selectedLibraryModuleController()->view());
        // Takes the first label found in the page as its title, so a label placed ahead of the
        // title in a module's view would be compared instead.
        auto* title = page->findChild<QLabel*>();
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), segments()->labelForSegment(segment));
        EXPECT_EQ(defaults().stringForKey(kLastViewed), shelf->visibleModuleUniqueNames().at(segment));
    }
}

TEST_F(LibraryShelf, AFifthModuleMakesTheSegments11Points)
{
    registerModule<ExtraLibraryController>(QStringLiteral("ExtraLibraryController"));
    // Registering the module is not enough, because the shelf makes only what its list names. This
    // replaces the factory of the shelf itself with one that passes a longer list. The list says
    // "Extra" while the class is registered as "ExtraLibraryController", so the short form has to
    // lead to the class.
    project::ShelfModuleController::registerShelfModuleClass(
        project::kLibraryShelfName, [](project::ShelfController* host) -> project::ShelfModuleController* {
            return new shelves::LibraryShelfController(
                host, shelves::LibraryShelfController::defaultLibraryModuleNames() << QStringLiteral("Extra"));
        });
    openWindow();
    ASSERT_TRUE(segments());
    // The added name stands last in the list, so its segment comes after the four shipped ones.
    EXPECT_EQ(labels(segments()), (QStringList{"Project", "Local", "Stencils", "Sleuth", "Extra"}));
    for (const QToolButton* button : segments()->findChildren<QToolButton*>())
        EXPECT_EQ(button->font().pointSizeF(), 11.0) << button->text().toStdString();
}

TEST_F(LibraryShelf, TheModuleLastViewedShowsAgainElseTheFirst)
{
    struct Case {
        QString stored;
        QString shown;
        int segment;
    };
    // A null string stands for no stored value. Both that and a name no module has lead to the
    // first module, while a known name picks its own segment: Local is 1 and Sleuth is 3.
    const Case cases[] = {
        {QString(), project::kProjectLibraryName, 0},
        {QStringLiteral("NoSuchLibraryController"), project::kProjectLibraryName, 0},
        {project::kLocalLibraryName, project::kLocalLibraryName, 1},
        {project::kSleuthLibraryName, project::kSleuthLibraryName, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        if (c.stored.isEmpty())
            defaults().removeObjectForKey(kLastViewed);
        else
            defaults().setObjectForKey(c.stored, kLastViewed);
        // The stored name must be in place by now, as the new shelf picks its module while the
        // window is made. Each round opens one more window and the checks look at the newest.
        openWindow();
        EXPECT_EQ(library()->selectedLibraryModuleUniqueName(), c.shown);
        EXPECT_EQ(segments()->selectedSegment(), c.segment);
        // The fallback is stored as well: after the second case "NoSuchLibraryController" has been
        // replaced by the Project module's name.
        EXPECT_EQ(defaults().stringForKey(kLastViewed), c.shown);
    }
}

TEST_F(LibraryShelf, AModuleThatIsNotVisibleHasNoSegmentAndCannotBeShown)
{
    // The hidden module is also the one stored as last viewed, so the test covers two things: the
    // missing segment, which moves Sleuth from 3 to 2, and the fall back to the first module.
    registerModule<HiddenStencils>(project::kStencilLibraryName);
    defaults().setObjectForKey(project::kStencilLibraryName, kLastViewed);
    openWindow();
    EXPECT_EQ(labels(segments()), (QStringList{"Project", "Local", "Sleuth"}));
    EXPECT_EQ(library()->selectedLibraryModuleUniqueName(), project::kProjectLibraryName);
    EXPECT_EQ(segments()->selectedSegment(), 0);

    // Neither call may move the selection. The first names a module that exists but is hidden, the
    // second a name the shelf does not know.
    library()->selectLibraryModuleWithUniqueName(project::kStencilLibraryName);
    library()->selectLibraryModuleWithUniqueName(QStringLiteral("NoSuchLibraryController"));
    EXPECT_EQ(library()->selectedLibraryModuleUniqueName(), project::kProjectLibraryName);
    ASSERT_TRUE(library()->controllerWithName(project::kStencilLibraryName)) << "made, only not shown";
}

TEST_F(LibraryShelf, ClickingTheShownSegmentDoesNothing)
{
    registerModule<Recording<shelves::ProjectLibraryController>>(project::kProjectLibraryName);
    registerModule<Recording<shelves::LocalLibraryController>>(project::kLocalLibraryName);
    openWindow();
    showLibraryShelf();
    ASSERT_EQ(library()->selectedLibraryModuleUniqueName(), project::kProjectLibraryName);
    QWidget* page = shownPage();
    // Opening the window and showing the shelf both leave traces in the log and the defaults. With
    // these wiped, whatever turns up below comes from the click.
    moduleLog().clear();
    defaults().removeObjectForKey(kLastViewed);

    clickSegment(segments(), 0);
    EXPECT_TRUE(moduleLog().isEmpty()) << moduleLog().join(u", ").toStdString();
    // Asks whether the key exists at all, so writing the same name again would be noticed too.
    EXPECT_FALSE(defaults().objectForKey(kLastViewed).isValid()) << "the default was written";
    EXPECT_EQ(shownPage(), page);
    EXPECT_EQ(segments()->selectedSegment(), 0);

    // The counterpart to the click above: another segment does write to the log and the defaults,
    // so the earlier silence means something. The old module stops before the new one starts.
    clickSegment(segments(), 1);
    EXPECT_EQ(moduleLog(), (QStringList{"deactivate Project", "activate Local"}));
    EXPECT_EQ(defaults().stringForKey(kLastViewed), project::kLocalLibraryName);
    EXPECT_EQ(shownPage(), library()->controllerWithName(project::kLocalLibraryName)->view());
    EXPECT_FALSE(page->isVisible());
}

TEST_F(LibraryShelf, AModuleIsActivatedAtLoadBeforeAnyProjectIsOpen)
{
    registerModule<Recording<shelves::ProjectLibraryController>>(project::kProjectLibraryName);
    registerModule<Recording<shelves::LocalLibraryController>>(project::kLocalLibraryName);
    registerModule<Recording<shelves::StencilLibraryController>>(project::kStencilLibraryName);
    registerModule<Recording<shelves::SleuthLibraryController>>(project::kSleuthLibraryName);
    openWindow();
    // At least one activation and four projectOpening entries. It is a lower bound because further
    // entries may follow, and it guards the call to first() against an empty list.
    ASSERT_GE(moduleLog().size(), 5);
    EXPECT_EQ(moduleLog().first(), QStringLiteral("activate without project Project"));
    // Then the project opens in every module, in the shelf's order.
    const QStringList opened = moduleLog().filter(QStringLiteral("projectOpening"));
    EXPECT_EQ(opened, (QStringList{"projectOpening Project", "projectOpening Local", "projectOpening Stencils",
                                   "projectOpening Sleuth"}));
    // indexOf() gives -1 for a missing entry, which would pass as "earlier". The two checks above
    // cover that by looking for both entries themselves.
    EXPECT_LT(moduleLog().indexOf(QStringLiteral("activate without project Project")),
              moduleLog().indexOf(QStringLiteral("projectOpening Project")));

    // With the project open the conveniences answer the window's.
    shelves::LibraryModuleController* module = library()->controllerWithName(project::kProjectLibraryName);
    EXPECT_EQ(module->libraryShelfController(), library());
    EXPECT_EQ(module->projectController(), controller);
    EXPECT_EQ(module->project(), controller->project());
    EXPECT_EQ(module->projectDocument(), controller->projectDocument());
    EXPECT_EQ(module->activeIdeaSpaceView(), controller->activeIdeaSpaceView());
    // These two are only checked for being there, while the answers above are compared with the
    // window's own objects.
    EXPECT_TRUE(module->organizerItemManager());
    EXPECT_TRUE(module->assetLibrary());
}

TEST_F(LibraryShelf, ClosingTheProjectReachesEveryModuleAfterTheShownOneStops)
{
    registerModule<Recording<shelves::ProjectLibraryController>>(project::kProjectLibraryName);
    registerModule<Recording<shelves::LocalLibraryController>>(project::kLocalLibraryName);
    registerModule<Recording<shelves::StencilLibraryController>>(project::kStencilLibraryName);
    registerModule<Recording<shelves::SleuthLibraryController>>(project::kSleuthLibraryName);
    openWindow();
    showLibraryShelf();
    moduleLog().clear();
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    ASSERT_TRUE(projects().isEmpty());
    // The window these belonged to is closed, so they are dropped before anything, teardown
    // included, can reach through them. library() must not be called after this, as it goes
    // through controller.
    controller = nullptr;
    view = nullptr;
    // Only the shown module gets a deactivate, since the other three were not active.
    // projectClosing then goes to all four in the order of the segments.
    EXPECT_EQ(moduleLog(), (QStringList{"deactivate Project", "projectClosing Project", "projectClosing Local",
                                        "projectClosing Stencils", "projectClosing Sleuth"}));
}

TEST_F(LibraryShelf, ShowingTheLibraryShelfWritesItsModuleAgain)
{
    registerModule<Recording<shelves::LocalLibraryController>>(project::kLocalLibraryName);
    defaults().setObjectForKey(project::kLocalLibraryName, kLastViewed);
    openWindow();
    ASSERT_EQ(library()->selectedLibraryModuleUniqueName(), project::kLocalLibraryName);
    // With the shelf hidden, the toolbar click below has to show it again. The log is cleared
    // after this step so that entries from hiding do not count.
    controller->hideShelf(nullptr);
    settle();
    moduleLog().clear();
    defaults().removeObjectForKey(kLastViewed);

    // The toolbar's Library segment.
    controls::SegmentedControl* toolbarShelf = controller->toolbarShelfControl();
    ASSERT_TRUE(toolbarShelf);
    // The toolbar's segments follow the order of the shelf names, so the index of the name is the
    // segment to click. A name that is not found gives -1, which the next check stops.
    const int librarySegment =
        int(controller->shelfController()->shelfModuleNames().indexOf(project::kLibraryShelfName));
    ASSERT_GE(librarySegment, 0);
    clickSegment(toolbarShelf, librarySegment);
    ASSERT_EQ(controller->shelfController()->selectedShelfModuleUniqueName(), project::kLibraryShelfName);
    // The key was removed above and the selection has not changed since, so the value can only
    // come from showing the shelf.
    EXPECT_EQ(defaults().stringForKey(kLastViewed), project::kLocalLibraryName);
    EXPECT_EQ(moduleLog(), (QStringList{"activate Local"}));

    // Leaving the shelf deactivates the shown library module.
    clickSegment(toolbarShelf, librarySegment);
    // A second click on the toolbar's shown segment hides the shelf, unlike the library's own
    // segments, where such a click does nothing.
    EXPECT_FALSE(controller->isShelfVisible());
    EXPECT_EQ(moduleLog(), (QStringList{"activate Local", "deactivate Local"}));
}

TEST_F(LibraryShelf, ShowLibraryTurnsToTheProjectModule)
{
    // Starting on Sleuth makes the turn to the Project module a real change; from the default
    // start the checks below would hold even if the command left the module alone.
    defaults().setObjectForKey(project::kSleuthLibraryName, kLastViewed);
    openWindow();
    ASSERT_EQ(library()->selectedLibraryModuleUniqueName(), project::kSleuthLibraryName);
    // The test has not shown the shelf itself, so the command must both bring it up and change the
    // module.
    ASSERT_TRUE(choose(QStringLiteral("showLibrary:")));
    EXPECT_TRUE(controller->isLibraryVisible());
    EXPECT_EQ(library()->selectedLibraryModuleUniqueName(), project::kProjectLibraryName);
    EXPECT_EQ(segments()->selectedSegment(), 0);
    EXPECT_EQ(shownPage(), library()->controllerWithName(project::kProjectLibraryName)->view());
    EXPECT_EQ(defaults().stringForKey(kLastViewed), project::kProjectLibraryName);
}

TEST_F(LibraryShelf, FindInSleuthTurnsToSleuthWithTheSelectedText)
{
    openWindow();
    // The figure covers x 100 to 300 and y 100 to 140, so the double click at 150, 120 lands
    // inside it and opens the text for editing.
    addText(QRectF(100, 100, 200, 40), QStringLiteral("Harbour"));
    doubleClick(view, QPointF(150, 120));
    ASSERT_TRUE(view->isFigureEditing());
    // The command takes the selected text as its phrase, so the whole word is selected first.
    QTest::keyClick(view->figureEditor(), Qt::Key_A, Qt::ControlModifier);
    settle();

    ASSERT_TRUE(choose(QStringLiteral("findInSleuthShelf:")));
    EXPECT_EQ(controller->shelfController()->selectedShelfModuleUniqueName(), project::kLibraryShelfName);
    EXPECT_EQ(library()->selectedLibraryModuleUniqueName(), project::kSleuthLibraryName);
    EXPECT_EQ(segments()->selectedSegment(), 3);
    // The phrase is checked in two places, on the shelf here and on the Sleuth module below,
    // because both have to hold the same text.
    EXPECT_EQ(library()->sleuthPhrase(), QStringLiteral("Harbour"));
    auto* sleuth = qobject_cast<shelves::SleuthLibraryController*>(
        library()->controllerWithName(project::kSleuthLibraryName));
    ASSERT_TRUE(sleuth);
    EXPECT_EQ(sleuth->phrase(), QStringLiteral("Harbour"));
    EXPECT_EQ(defaults().stringForKey(kLastViewed), project::kSleuthLibraryName);
}

} // namespace
} // namespace tavlo::journeys
