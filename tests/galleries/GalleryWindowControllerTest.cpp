// The gallery window and its sheets in the running application: the one
// new-project window and its frame, the Alt retitling of its Blank button,
// which buttons each use shows, the Choose button's key, what a style
// sheet may style, and the read-only project that gets no sheet.
#include "journeys/GalleryJourneyFixture.h"

#include "app/Application.h"
#include "controls/text/HVSlider.h"
#include "galleries/GalleryWindowController.h"
#include "project/GalleryController.h"
#include "project/InspectorRefreshParts.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/library/TXAsset.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace tavlo::journeys {
namespace {

using galleries::GalleryWindowController;

// Runs the gallery in the live application in its two forms: one reusable top-level window for new
// projects, and window-modal sheets on a project window. The fixture launches with one personal
// template on disk and no stored frames; a test then opens a gallery, usually calls settle(), and
// reads the controller's widgets and the defaults. The new-project window outlives Cancel, and
// frames live on in the defaults, so the fixture clears both after each test. Sheets are not
// covered by that cleanup: a test that opens one ends it itself.
const QString kNewProjectFrameKey = QStringLiteral("NewProjectWindow");

class GalleryWindowControllerTest : public GalleryJourney {
protected:
    // A failed assertion here returns at once, so launch() is skipped and GoogleTest does not run
    // the test body, though TearDown still runs.
    void SetUp() override
    {
        GalleryJourney::SetUp();
        // One personal template: "Ideas".
        ASSERT_TRUE(makeProjectPackage(personalTemplatesPath()));
        // Both frame keys go before launch(), because a frame left by an earlier run would replace
        // the 980 by 650 default that the tests expect.
        defaults().removeObjectForKey(kNewProjectFrameKey);
        defaults().removeObjectForKey(GalleryWindowController::frameDefaultsKeyForName(QStringLiteral("Gallery")));
        launch();
    }

    void TearDown() override
    {
        // The new-project window outlives a session, as it outlives its uses.
        if (GalleryWindowController* shown = GalleryWindowController::existingNewProjectWindowController())
            delete shown->window();
        // The keys are removed after the window is deleted, so that anything stored while it goes
        // away is wiped too.
        defaults().removeObjectForKey(kNewProjectFrameKey);
        defaults().removeObjectForKey(GalleryWindowController::frameDefaultsKeyForName(QStringLiteral("Gallery")));
        GalleryJourney::TearDown();
        // The projects made here changed: the quit kept them for the next launch.
        defaults().removeObjectForKey(QStringLiteral("LastOpenedProjects"));
    }

    // Uses the available geometry, which leaves out docks and task bars, so the centre can differ
    // from that of the full screen.
    static QPoint screenCentre()
    {
        return QGuiApplication::primaryScreen()->availableGeometry().center();
    }

    static void expectCentred(const QWidget* window)
    {
        // Measures with the frame geometry, which includes the title bar, so the window has to be
        // shown before this is called.
        const QPoint offset = window->frameGeometry().center() - screenCentre();
        // The Manhattan length adds both axes: one pixel off in x and one in y gives 2 and passes,
        // while three pixels on one axis fail. The slack absorbs the rounding of integer centres.
        EXPECT_LE(offset.manhattanLength(), 2) << "centred on the screen";
    }

    // A modifier press or release as the application posts it.
    static void postKey(QWidget* window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // The event lives on the stack and is gone when this method returns. Callers pass the
        // modifiers as they stand after the key: Alt for a press, none for a release.
        QKeyEvent event(type, key, modifiers);
        // windowHandle() is null until the widget has a native window, so callers show the gallery
        // first.
        app::Application::postEventNotifications(window->windowHandle(), &event);
    }

    // Asks for the sheet as the menu action does, then looks it up among the children of the
    // project window. The result is null when no sheet came up, which callers assert. findChild
    // gives back a single match, so call this before opening other sheets on the same window.
    GalleryWindowController* addSheet(project::ProjectController* controller)
    {
        controller->addIdeaSpaceViaGallery(nullptr);
        settle();
        return controller->window()->findChild<GalleryWindowController*>();
    }
};

TEST_F(GalleryWindowControllerTest, ASecondRequestShowsTheSameWindowWithItsSizeCentred)
{
    GalleryWindowController* first = GalleryWindowController::newDocumentFromIdeaSpaceGallery();
    settle();
    ASSERT_TRUE(first);
    QDialog* window = first->window();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("New Project With Initial Idea Space"));
    EXPECT_EQ(window->size(), QSize(980, 650)) << "nothing stored";
    expectCentred(window);
    EXPECT_FALSE(window->parentWidget()) << "a window of its own";
    EXPECT_FALSE(first->projectController());

    // A size unlike the default, so that a later 700 by 500 can only come from the stored or kept
    // frame.
    window->resize(700, 500);
    QTest::mouseClick(first->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(window->isVisible()) << "Cancel puts it away";
    const QRect stored = GalleryWindowController::frameFromString(defaults().stringForKey(kNewProjectFrameKey));
    EXPECT_EQ(stored.size(), QSize(700, 500)) << "its frame is kept";

    GalleryWindowController* second = GalleryWindowController::newDocumentFromIdeaSpaceGallery();
    settle();
    // The same pointers prove that the window was reused and not rebuilt with an equal size.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(700, 500));
    expectCentred(window);
    int windows = 0;
    // topLevelWidgets() also lists hidden windows, so a second copy that was merely put away would
    // raise the count to 2.
    for (QWidget* candidate : QApplication::topLevelWidgets())
        windows += candidate->windowTitle() == window->windowTitle() ? 1 : 0;
    EXPECT_EQ(windows, 1);

    // A window made anew takes the stored size, in the centre.
    delete window;
    // The old window pointer is dead from here on. This request has to build a new window, so its
    // size can come only from the defaults and not from a live widget.
    GalleryWindowController* fresh = GalleryWindowController::newDocumentFromIdeaSpaceGallery();
    settle();
    EXPECT_EQ(fresh->window()->size(), QSize(700, 500));
    expectCentred(fresh->window());
}

TEST_F(GalleryWindowControllerTest, AStoredFrameThatCannotBeShownFallsBack)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The origin of this rectangle does not show on screen, since the window is centred when it
    // opens; its size is what counts there.
    const QRect fallback(0, 0, 980, 650);
    // Each row feeds one stored string to the parser. The off-screen row moves the screen's own
    // rectangle four widths to the right: on a screen 1920 wide starting at 0 it begins at x 7680.
    // The last row must come back unchanged, position included.
    const struct {
        const char* name;
        QString stored;
        QRect expected;
    } cases[] = {
        {"missing", QString(), fallback},
        {"not a rectangle", QStringLiteral("wide and tall"), fallback},
        {"one number short", QStringLiteral("{{10, 10}, {700}}"), fallback},
        {"empty", QStringLiteral("{{10, 10}, {0, 0}}"), fallback},
        {"on no screen", GalleryWindowController::stringFromFrame(screen.translated(screen.width() * 4, 0)), fallback},
        {"shown", QStringLiteral("{{10, 20}, {700, 500}}"), QRect(10, 20, 700, 500)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GalleryWindowController::newProjectWindowFrameFromString(c.stored), c.expected) << c.name;

    // The same rule through the whole path: this string parses well but lies on no screen, so the
    // window must open at the default size and not at 600 by 400. It has to be stored before the
    // window is first made.
    defaults().setObjectForKey(QStringLiteral("{{-90000, 0}, {600, 400}}"), kNewProjectFrameKey);
    GalleryWindowController* gallery = GalleryWindowController::newDocumentFromIdeaSpaceGallery();
    settle();
    EXPECT_EQ(gallery->window()->size(), QSize(980, 650));
    expectCentred(gallery->window());
}

TEST_F(GalleryWindowControllerTest, AltTurnsBlankIntoEmptyOnlyInTheNewProjectWindow)
{
    GalleryWindowController* gallery = GalleryWindowController::newDocumentFromIdeaSpaceGallery();
    settle();
    QDialog* window = gallery->window();
    QAbstractButton* blank = gallery->drillDownButton();
    ASSERT_TRUE(blank && blank->isVisible());
    EXPECT_EQ(blank->text(), QStringLiteral("Blank"));
    // The title follows the key in both directions, so press and release are checked apart.
    postKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(blank->text(), QStringLiteral("Empty"));
    postKey(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(blank->text(), QStringLiteral("Blank"));

    // Put away, it no longer listens; shown again, it does.
    QTest::mouseClick(gallery->cancelButton(), Qt::LeftButton);
    settle();
    // No release is posted after this press, as the button never changed; the next press comes
    // after the window is shown again.
    postKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(blank->text(), QStringLiteral("Blank"));
    GalleryWindowController::newDocumentFromIdeaSpaceGallery();
    settle();
    postKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(blank->text(), QStringLiteral("Empty"));
    // Lets go of Alt so that the sheet part below does not start with the key held down.
    postKey(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);

    // A sheet's drill-down button stays as it is.
    ASSERT_TRUE(newProject());
    GalleryWindowController* sheet = addSheet(frontController());
    ASSERT_TRUE(sheet);
    // The title is read and not spelled out, because the point is that it does not change.
    const QString title = sheet->drillDownButton()->text();
    // Calls the handler directly first, then goes through a posted key. The sheet must keep its
    // title even when the handler is reached.
    sheet->applicationKeyFlagsChanged(nullptr);
    postKey(sheet->window(), QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(sheet->drillDownButton()->text(), title);
    postKey(sheet->window(), QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    sheet->cancel(nullptr);
    settle();
}

TEST_F(GalleryWindowControllerTest, EachUseShowsItsOwnButtons)
{
    GalleryWindowController* newProjectWindow = GalleryWindowController::newDocumentFromIdeaSpaceGallery();
    settle();
    ASSERT_TRUE(newProjectWindow);
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    // Opened before the two style sheets, while the lookup in addSheet can find only one gallery
    // under this window.
    GalleryWindowController* addSheetController = addSheet(controller);
    ASSERT_TRUE(addSheetController);
    // The shape is never added to the project; this shared pointer keeps it alive until the sheet
    // has been checked and cancelled.
    const auto figure = tavlocore::TXBaseShape::create();
    GalleryWindowController* figureSheet =
        GalleryWindowController::showStyleGalleryForProjectControllerForStyleableItem(controller, figure);
    ASSERT_TRUE(figureSheet);
    GalleryWindowController* ideaSpaceSheet =
        GalleryWindowController::showStyleGalleryForProjectControllerForStyleableItem(controller, view->drawing());
    ASSERT_TRUE(ideaSpaceSheet);
    settle();

    // One row per use, with all four galleries open together, so state leaking from one to another
    // would show up as a wrong row. The last two columns are compared as plain option values.
    const struct {
        const char* name;
        GalleryWindowController* gallery;
        bool sheet;
        bool mastersTheme;
        bool drillDown;
        bool ideaSpaces;
        qint32 content;
        qint32 completion;
    } cases[] = {
        {"new project", newProjectWindow, false, true, true, true, 3, 7},
        {"add idea space", addSheetController, true, false, false, true, 3, 3},
        {"figure styles", figureSheet, true, false, false, false, 1, 2},
        {"idea-space styles", ideaSpaceSheet, true, false, false, true, 1, 2},
    };
    for (const auto& c : cases) {
        // Adds the row's name to each failure inside the loop, since the checks themselves are the
        // same for all rows.
        SCOPED_TRACE(c.name);
        project::GalleryController* page = c.gallery->galleryController();
        EXPECT_EQ(c.gallery->isSheet(), c.sheet);
        if (c.sheet) {
            EXPECT_EQ(c.gallery->window()->parentWidget(), controller->window());
            EXPECT_EQ(c.gallery->window()->windowModality(), Qt::WindowModal);
        }
        // isVisibleTo asks whether the button would show if its window did, so the answer does not
        // depend on whether a sheet is on screen while others are open on the same parent.
        EXPECT_EQ(c.gallery->chooseAsMastersThemeButton()->isVisibleTo(c.gallery->window()), c.mastersTheme);
        EXPECT_EQ(c.gallery->drillDownButton()->isVisibleTo(c.gallery->window()), c.drillDown);
        EXPECT_EQ(page->showingIdeaSpaces(), c.ideaSpaces);
        EXPECT_EQ(page->contentOptions(), c.content);
        EXPECT_EQ(page->onCompletionOptions(), c.completion);
        EXPECT_FALSE(c.gallery->placeholderView()) << "the page took the placeholder's place";
        EXPECT_TRUE(page->view()->isVisibleTo(c.gallery->window()));
        EXPECT_EQ(page->view()->window(), c.gallery->window());
        EXPECT_TRUE(c.gallery->zoomSlider());
        EXPECT_FALSE(c.gallery->popover()) << "no popover";
    }
    EXPECT_EQ(figureSheet->galleryController()->galleryTemplateFigure(), figure) << "set up for the figure";
    // Ends the sheets in the reverse of the order they were opened, last one first.
    for (GalleryWindowController* sheet : {ideaSpaceSheet, figureSheet, addSheetController})
        sheet->cancel(nullptr);
    settle();
}

TEST_F(GalleryWindowControllerTest, ChooseStartsDisabledAndAnswersReturn)
{
    ASSERT_TRUE(newProject());
    project::ProjectController* controller = frontController();
    // Counted before the sheet opens, as the baseline for the check at the end.
    const qsizetype before = controller->project()->organizerItemManager()->organizerAssetsUnderParentAssetRecursively(
        controller->project()->organizerItemManager()->defaultParentAsset(), true).size();
    GalleryWindowController* sheet = addSheet(controller);
    ASSERT_TRUE(sheet);
    // A QPointer turns null if the dialog is deleted when the sheet ends, so the later checks can
    // ask about it either way.
    QPointer<QDialog> window = sheet->window();
    ASSERT_TRUE(window->isVisible());
    // isDefault() belongs to QPushButton and not to QAbstractButton, hence the cast, which gives
    // null for another kind of button.
    auto* choose = qobject_cast<QPushButton*>(sheet->chooseButton());
    ASSERT_TRUE(choose);
    EXPECT_TRUE(choose->isDefault()) << "Return presses it";

    project::GalleryController* page = sheet->galleryController();
    // Picks the templates row of the personal repository, where the template made in SetUp is
    // listed.
    clickRow(page, nodeWhere(page, repositories().personalPath(), [](const project::GallerySourceNode& node) {
                 return node.key().contains(QStringLiteral("<templates>"));
             }));
    ASSERT_FALSE(page->galleryDataItems().isEmpty()) << "the personal template";
    // The page may select an item as it shows; nothing chosen is the start.
    page->galleryCollectionView()->deselectAll(nullptr);
    settle();
    EXPECT_FALSE(choose->isEnabled());
    // QDialog answers Return by clicking its default button only if that is enabled, so a disabled
    // Choose leaves the sheet open.
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_TRUE(window && window->isVisible()) << "Return with nothing chosen does nothing";

    // Section 0, item 0 exists because the list was asserted not to be empty.
    page->galleryCollectionView()->setSelectionIndexPaths({controls::IndexPath{0, 0}});
    // Brings the buttons up to date with the selection just set in code, before Choose is checked.
    page->refreshButtons();
    ASSERT_TRUE(choose->isEnabled());
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_TRUE(!window || !window->isVisible()) << "the sheet ended";
    tavlocore::TXOrganizerItemManager* organizer = controller->project()->organizerItemManager();
    EXPECT_EQ(organizer->organizerAssetsUnderParentAssetRecursively(organizer->defaultParentAsset(), true).size(),
              before + 1)
        << "an idea space from the template";
    // SetUp removed this key, so a valid rectangle here was stored during this test.
    const QRect stored = GalleryWindowController::frameFromString(
        defaults().stringForKey(GalleryWindowController::frameDefaultsKeyForName(QStringLiteral("Gallery"))));
    EXPECT_TRUE(stored.isValid()) << "the sheet's frame is kept under its name";
}

TEST_F(GalleryWindowControllerTest, OnlyObjectsWithAStyleAreStyleable)
{
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    const auto shape = tavlocore::TXBaseShape::create();
    const tavlocore::TXAssetPointer item = controller->currentlySelectedOrganizerAsset();
    ASSERT_TRUE(item);
    // Hands the inspector a mixed selection of three objects. QVariant keeps the exact type it is
    // given, so the shape is wrapped as a pointer to its base figure class.
    controller->inspectorController()->refreshWithSelectedObjectsWorker(
        {QVariant::fromValue(item), QVariant::fromValue(std::shared_ptr<tavlocore::TXBaseFigure>(shape)),
         QVariant::fromValue(view->drawing())});

    GalleryWindowController* sheet =
        GalleryWindowController::showStyleGalleryForProjectControllerForStyleableItem(controller, shape);
    ASSERT_TRUE(sheet);
    const auto objects = sheet->styleableObjects();
    ASSERT_TRUE(objects.has_value());
    ASSERT_EQ(objects->size(), 2) << "the organizer item has no style";
    // Compares addresses after casting to the same base, as a base part may sit at another address
    // than the whole object. The order of the selection is kept: shape first, then drawing.
    EXPECT_EQ(objects->at(0).get(), static_cast<tavlocore::TXStyleable*>(shape.get()));
    EXPECT_EQ(objects->at(1).get(), static_cast<tavlocore::TXStyleable*>(view->drawing().get()));
    sheet->cancel(nullptr);
    settle();

    GalleryWindowController* newProjectWindow = GalleryWindowController::newDocumentFromIdeaSpaceGallery();
    // The optional must hold a list even here; an empty list and no list are different answers.
    ASSERT_TRUE(newProjectWindow->styleableObjects().has_value());
    EXPECT_TRUE(newProjectWindow->styleableObjects()->isEmpty()) << "no project window, nothing to style";
}

TEST_F(GalleryWindowControllerTest, AReadOnlyProjectGetsNoAddSheet)
{
    ASSERT_TRUE(newProject());
    project::ProjectController* controller = frontController();
    controller->project()->setReadOnly(true);
    platform::MenuItem* item = menuItem(QStringLiteral("addIdeaSpaceViaGallery:"));
    ASSERT_TRUE(item);
    // The item is updated by hand after each change of the flag, so that isEnabled() reflects the
    // current state.
    platform::updateMenuItem(item);
    EXPECT_FALSE(item->isEnabled()) << "Organizer › New Idea Space from Gallery… is off";
    // Goes past the disabled menu item and calls the action itself, so the controller has to
    // refuse on its own.
    controller->addIdeaSpaceViaGallery(nullptr);
    settle();
    EXPECT_FALSE(controller->window()->findChild<GalleryWindowController*>());

    // Turning the flag back shows that read-only alone had disabled the item.
    controller->project()->setReadOnly(false);
    platform::updateMenuItem(item);
    EXPECT_TRUE(item->isEnabled());
}

} // namespace
} // namespace tavlo::journeys
