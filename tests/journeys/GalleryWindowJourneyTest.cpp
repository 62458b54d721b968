// A user starts a project from File › New in the window of idea-space
// templates, or a blank one from its Blank button; adds an idea space from
// the gallery sheet of Organizer › New Idea Space from Gallery…; and styles
// a figure from the sheet of Format › Apply Figure Style....
#include "GalleryJourneyFixture.h"

#include "galleries/GalleryWindowController.h"
#include "project/GalleryDataItem.h"

#include <QPushButton>

namespace tavlo::journeys {
namespace {

using galleries::GalleryWindowController;

// Runs the same gallery controller in its window and sheet forms: the application-wide window for
// new projects, and sheets that belong to one project window. Each test selects an item, presses
// the choose button and then checks the project itself, not just the gallery.
class GalleryWindowJourneyTest : public GalleryJourney {
protected:
    // The window is deleted before the base class tears down, and only if a test brought it up.
    // "LastOpenedProjects" has to wait until after the base teardown, since the quit in there
    // writes it.
    void TearDown() override
    {
        // The new-project window stays for the program's whole run.
        if (GalleryWindowController* shown = GalleryWindowController::existingNewProjectWindowController())
            delete shown->window();
        defaults().removeObjectForKey(QStringLiteral("NewProjectWindow"));
        GalleryJourney::TearDown();
        // The projects made here changed: the quit kept them for the next launch.
        defaults().removeObjectForKey(QStringLiteral("LastOpenedProjects"));
    }

    // Returns the assets directly under the organizer's default parent as they are at the time of
    // the call, so tests call it again after each action and compare sizes.
    static tavlocore::TXAssetList ideaSpaces(project::ProjectController* controller)
    {
        tavlocore::TXOrganizerItemManager* organizer = controller->project()->organizerItemManager();
        return organizer->organizerAssetsUnderParentAsset(organizer->defaultParentAsset());
    }

    static QString templateUUIDAt(project::GalleryController* page, int index)
    {
        // An index out of range, an item of another kind and an item without an asset all end in
        // an empty string, because value() gives a null pointer for a missing index and the cast
        // passes null on.
        const auto item =
            std::dynamic_pointer_cast<project::GalleryTemplateOrStencilDataItem>(page->galleryDataItems().value(index));
        return item && item->asset ? item->asset->uuid() : QString();
    }

    void showPersonalTemplates(project::GalleryController* page)
    {
        // Call this before using item 0 of the grid. Otherwise the index refers to whichever group
        // the gallery opened on.
        clickRow(page, nodeWhere(page, repositories().personalPath(), [](const project::GallerySourceNode& node) {
                     return node.key().contains(QStringLiteral("<templates>"));
                 }));
    }

    GalleryWindowController* sheetOf(project::ProjectController* controller) const
    {
        // A controller that is still a child of the window but whose own window is hidden counts
        // as no sheet. The same helper can therefore show both that a sheet opened and that it
        // ended.
        auto* sheet = controller->window()->findChild<GalleryWindowController*>();
        return sheet && sheet->window()->isVisible() ? sheet : nullptr;
    }
};

TEST_F(GalleryWindowJourneyTest, FileNewWithTheGalleryOptionStartsAProjectFromAChosenTemplateOrABlankOne)
{
    ASSERT_TRUE(makeProjectPackage(personalTemplatesPath()));
    launch();
    // The New command's own choice: the gallery of idea-space templates.
    defaults().removeObjectForKey(QStringLiteral("Add Tab Option"));
    // Counts are compared with this starting value, so the test does not depend on how many
    // projects the launch itself opens.
    const qsizetype before = projects().size();
    ASSERT_TRUE(choose(QStringLiteral("newDocument:")));
    GalleryWindowController* gallery = GalleryWindowController::existingNewProjectWindowController();
    ASSERT_TRUE(gallery && gallery->window()->isVisible());
    EXPECT_EQ(projects().size(), before) << "nothing is made before a choice";

    project::GalleryController* page = gallery->galleryController();
    showPersonalTemplates(page);
    ASSERT_FALSE(page->galleryDataItems().isEmpty()) << "the personal template";
    const QString chosen = templateUUIDAt(page, 0);
    // A blank idea space has an empty template UUID as well. An empty value here would let the
    // comparison below succeed for a project made from no template.
    ASSERT_FALSE(chosen.isEmpty());
    clickItem(page, 0);
    // Qt drops mouse clicks on a disabled button, so without this check a lost selection would
    // only show later as a missing project.
    ASSERT_TRUE(gallery->chooseButton()->isEnabled());
    QTest::mouseClick(gallery->chooseButton(), Qt::LeftButton);
    settle();

    ASSERT_EQ(projects().size(), before + 1);
    project::ProjectController* made = projects().last()->projectController();
    ASSERT_TRUE(made && made->window()->isVisible()) << "a new project window";
    const tavlocore::TXAssetList items = ideaSpaces(made);
    // Exactly one: a blank idea space beside the template would make it two.
    ASSERT_EQ(items.size(), 1) << "the template is its one idea space";
    const auto drawing = made->project()->organizerItemManager()->weakDrawingWithAsset(items.first());
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->templateAssetUUID(), chosen);
    EXPECT_FALSE(gallery->window()->isVisible()) << "the gallery went away";

    // Again: the same window; its Blank button makes a project with a blank idea space.
    ASSERT_TRUE(choose(QStringLiteral("newDocument:")));
    // The same pointer means that choosing only hid the window, so the command shows it again
    // instead of building a second one.
    EXPECT_EQ(GalleryWindowController::existingNewProjectWindowController(), gallery);
    ASSERT_TRUE(gallery->window()->isVisible());
    ASSERT_EQ(gallery->drillDownButton()->text(), QStringLiteral("Blank"));
    // Nothing is selected first, as a blank project needs no template.
    QTest::mouseClick(gallery->drillDownButton(), Qt::LeftButton);
    settle();
    // One project from the template and one from the Blank button.
    ASSERT_EQ(projects().size(), before + 2);
    const tavlocore::TXAssetList blank = ideaSpaces(projects().last()->projectController());
    ASSERT_EQ(blank.size(), 1);
    const auto blankDrawing = projects().last()->project()->organizerItemManager()->weakDrawingWithAsset(blank.first());
    ASSERT_TRUE(blankDrawing);
    EXPECT_TRUE(blankDrawing->templateAssetUUID().isEmpty()) << "no template";
    EXPECT_FALSE(gallery->window()->isVisible());
}

TEST_F(GalleryWindowJourneyTest, NewIdeaSpaceFromGalleryAddsTheChosenTemplate)
{
    ASSERT_TRUE(makeProjectPackage(personalTemplatesPath()));
    launch();
    ASSERT_TRUE(newProject());
    project::ProjectController* controller = frontController();
    // A new project can already hold idea spaces, so the checks below count from here: one more
    // after choosing, and still one more after cancelling.
    const qsizetype before = ideaSpaces(controller).size();

    platform::MenuItem* item = menuItem(QStringLiteral("addIdeaSpaceViaGallery:"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(choose(QStringLiteral("addIdeaSpaceViaGallery:")));
    GalleryWindowController* sheet = sheetOf(controller);
    ASSERT_TRUE(sheet) << "a sheet on the project window";
    // Window modality blocks the project window under the sheet but leaves other project windows
    // usable.
    EXPECT_EQ(sheet->window()->windowModality(), Qt::WindowModal);
    project::GalleryController* page = sheet->galleryController();
    showPersonalTemplates(page);
    ASSERT_FALSE(page->galleryDataItems().isEmpty());
    const QString chosen = templateUUIDAt(page, 0);
    clickItem(page, 0);
    ASSERT_TRUE(sheet->chooseButton()->isEnabled());
    QTest::mouseClick(sheet->chooseButton(), Qt::LeftButton);
    settle();

    const tavlocore::TXAssetList after = ideaSpaces(controller);
    ASSERT_EQ(after.size(), before + 1);
    // The position of the new idea space is not assumed: all of them are searched, and assets
    // without a drawing are passed over.
    bool fromTemplate = false;
    for (const tavlocore::TXAssetPointer& asset : after)
        if (const auto drawing = controller->project()->organizerItemManager()->weakDrawingWithAsset(asset))
            fromTemplate = fromTemplate || drawing->templateAssetUUID() == chosen;
    EXPECT_TRUE(fromTemplate) << "the new idea space comes from the chosen template";
    EXPECT_FALSE(sheetOf(controller)) << "the sheet ended";

    // Cancel ends a sheet without adding.
    ASSERT_TRUE(choose(QStringLiteral("addIdeaSpaceViaGallery:")));
    // Looked up again, because the first sheet has ended and its pointer should not be used for
    // the second.
    sheet = sheetOf(controller);
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(sheetOf(controller));
    // The one extra idea space is the one chosen before, so cancelling added none.
    EXPECT_EQ(ideaSpaces(controller).size(), before + 1);
}

TEST_F(GalleryWindowJourneyTest, ApplyFigureStyleAppliesTheChosenStyle)
{
    // The style is stored before the launch, and its UUID is kept to compare with the figure's at
    // the end.
    const QString green = addStyle(QStringLiteral("Window Green"), Qt::green);
    ASSERT_FALSE(green.isEmpty());
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    const auto figure = drawShape(view, QRectF(120, 120, 140, 70));
    ASSERT_TRUE(figure);
    // The command works on the selection, so the figure must be selected before the sheet opens.
    view->addFiguresAsOnlySelection({figure});
    settle();

    ASSERT_TRUE(choose(QStringLiteral("showStyleGalleryForSelection:")));
    GalleryWindowController* sheet = sheetOf(controller);
    ASSERT_TRUE(sheet) << "a sheet on the project window";
    project::GalleryController* page = sheet->galleryController();
    // isVisibleTo() tells whether the button itself was hidden. isVisible() would also be false if
    // only the window were not on screen.
    EXPECT_FALSE(sheet->drillDownButton()->isVisibleTo(sheet->window())) << "styles have nothing to drill into";
    project::GallerySourceNode* personal = personalStylesNode(page);
    ASSERT_TRUE(personal);
    clickRow(page, personal);
    // Found by title, since the group may hold other styles and their order is not fixed here.
    const int index = indexOfTitle(page, QStringLiteral("Window Green"));
    ASSERT_GE(index, 0);
    clickItem(page, index);
    // The figure must stay untouched until the choose button is pressed, or cancelling the sheet
    // would leave a change behind.
    EXPECT_TRUE(figure->styleUUID().isEmpty()) << "a click only selects in the sheet";
    ASSERT_TRUE(sheet->chooseButton()->isEnabled());
    QTest::mouseClick(sheet->chooseButton(), Qt::LeftButton);
    settle();

    // Both the link to the style and the drawn colour are checked, as a figure could record the
    // style without taking its look.
    EXPECT_EQ(figure->styleUUID(), green);
    EXPECT_EQ(figure->penColor(), QColor(Qt::green));
    EXPECT_FALSE(sheetOf(controller)) << "the sheet ended";
    // A single undo must take the green away. If applying the style were recorded as several
    // steps, the pen could still be green after one.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_NE(figure->penColor(), QColor(Qt::green)) << "one step to undo";
}

} // namespace
} // namespace tavlo::journeys
