// The background and grid of an idea space as a user sets them: a click on
// the empty canvas, the bar's Idea Space button, a background colour typed
// into the well, the grid switched to dots; the canvas redraws each time,
// and Edit › Undo takes back each named step. In a read-only project the
// pages are disabled.
#include "inspector/FigurePopoverFixture.h"

#include "inspector/IdeaSpaceBackgroundInspectorController.h"
#include "inspector/IdeaSpaceBackgroundPopoverController.h"
#include "platform/MenuItem.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/project/TXProject.h"

namespace tavlo::journeys {
namespace {

using inspector::IdeaSpaceBackgroundPopoverController;

// Adds the way to the idea space popover and a look at the drawn pixels, so tests can compare what
// the model holds with what the canvas shows.
class IdeaSpaceBackgroundJourneyTest : public FigurePopoverFixture {
protected:
    static void showPage(IdeaSpaceBackgroundPopoverController* popover, const char* label)
    {
        ASSERT_TRUE(popover);
        // Segments are found by localized label, not by position; a negative index means that no
        // page has that label.
        const int segment = segmentLabelled(popover->mainTabSegments(), platform::localizedString(label));
        ASSERT_GE(segment, 0) << label;
        clickSegment(popover->mainTabSegments(), segment);
        ASSERT_EQ(popover->selectedMainTabSegment(), segment);
    }

    // Null when the bar has no such module or it is of another type; openOnEmptyCanvas() passes
    // that on as null.
    inspector::IdeaSpaceBackgroundInspectorController* ideaSpaceModule() const
    {
        return qobject_cast<inspector::IdeaSpaceBackgroundInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("IdeaSpaceBackgroundInspectorController")));
    }

    // A click on the empty canvas, then the bar's Idea Space button.
    IdeaSpaceBackgroundPopoverController* openOnEmptyCanvas()
    {
        // Aims at the middle of the drawing, which must be free of figures, or the click would
        // land on a figure instead of the canvas.
        const QSizeF size = view->drawing()->size();
        click(view, QPointF(size.width() / 2, size.height() / 2));
        inspector::IdeaSpaceBackgroundInspectorController* module = ideaSpaceModule();
        if (!module || !module->backgroundButton() || !module->backgroundButton()->isVisible())
            return nullptr;
        QTest::mouseClick(module->backgroundButton(), Qt::LeftButton);
        settle();
        IdeaSpaceBackgroundPopoverController* shown = module->backgroundPopoverController();
        // A popover that exists but is not on screen counts as a failure too, so a non-null result
        // can be used at once.
        return shown && shown->popover() && shown->popover()->isShown() ? shown : nullptr;
    }

    // What the canvas shows at a point of the idea space, as drawn now.
    QColor canvasPixel(const QPointF& point)
    {
        // Paints immediately instead of waiting for a queued update, so the pixel reflects the
        // latest change.
        view->repaint();
        const QImage grabbed = view->grab().toImage();
        // The grabbed image is in device pixels: at a ratio of 2 the widget point (100, 50) is
        // read at (200, 100).
        const QPointF pixel = QPointF(at(view, point)) * grabbed.devicePixelRatio();
        return grabbed.pixelColor(pixel.toPoint());
    }
};

TEST_F(IdeaSpaceBackgroundJourneyTest, ABackgroundColourAndADotGridRedrawTheCanvasAndUndoTakesThemBack)
{
    launchWithProject();
    const auto drawing = view->drawing();
    ASSERT_TRUE(drawing);
    tavlocore::TXGridConstrainer* grid = drawing->gridConstrainer();
    ASSERT_TRUE(grid);
    // A point between grid lines, and one where the dots of a grid fall.
    const QPointF between(grid->minorSize() * 2.5, grid->minorSize() * 2.5);
    const QPointF onGrid(grid->majorSize() * 2, grid->majorSize() * 2);
    const QColor canvasBefore = canvasPixel(between);
    const QColor before = drawing->fillColor();

    IdeaSpaceBackgroundPopoverController* shown = openOnEmptyCanvas();
    ASSERT_TRUE(shown) << "the empty canvas inspects its idea space";
    showPage(shown, "Background");
    // Set through the well, then checked in three places: the drawing's fill, a canvas pixel and
    // the name of the undo step.
    const QColor chosen(30, 160, 90);
    pickColor(shown->backgroundColor(), chosen);
    settle();
    EXPECT_EQ(drawing->fillColor().rgb(), chosen.rgb());
    EXPECT_EQ(canvasPixel(between).rgb(), chosen.rgb()) << "the canvas redraws in the colour";
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Background Color"));

    showPage(shown, "Grid");
    QTest::mouseClick(shown->gridStyleDotsButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(grid->style(), 1);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Grid Style"));
    // isHidden() asks about the checkbox itself, so it would not be true merely because a parent
    // is out of sight.
    ASSERT_TRUE(shown->showVerticalGridCheckbox()->isHidden()) << "one switch for the dots";
    // With dots, this single click must turn on both directions, and one undo must turn both off
    // again.
    QTest::mouseClick(shown->showHorizontalGridCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(grid->isHorizontalDrawn() && grid->isVerticalDrawn());
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Change Grid Visibility"));
    EXPECT_NE(canvasPixel(onGrid).rgb(), chosen.rgb()) << "a dot is drawn where the grid lines cross";
    EXPECT_EQ(canvasPixel(between).rgb(), chosen.rgb()) << "and nothing between them";

    // Steps come back in reverse order: visibility, style, colour. After each of the first two
    // undos the menu title must name the step that is next in line.
    undo();
    EXPECT_FALSE(grid->isHorizontalDrawn() || grid->isVerticalDrawn());
    EXPECT_EQ(canvasPixel(onGrid).rgb(), chosen.rgb());
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Grid Style"));
    undo();
    EXPECT_EQ(grid->style(), 0);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Background Color"));
    undo();
    EXPECT_EQ(drawing->fillColor(), before);
    EXPECT_EQ(canvasPixel(between).rgb(), canvasBefore.rgb());
}

TEST_F(IdeaSpaceBackgroundJourneyTest, InAReadOnlyProjectThePagesAreDisabled)
{
    launchWithProject();
    IdeaSpaceBackgroundPopoverController* shown = openOnEmptyCanvas();
    ASSERT_TRUE(shown);
    QTabWidget* pages = shown->mainTabView();
    // The fixed count also keeps the loops below from passing because there were no pages to look
    // at.
    ASSERT_EQ(pages->count(), 5);
    for (int index = 0; index < pages->count(); ++index)
        EXPECT_TRUE(pages->widget(index)->isEnabled()) << index;

    // The flag is set directly on the project, so the bar is then refreshed by hand with the
    // drawing as the selected object before the pages are checked again.
    controller->project()->setReadOnly(true);
    bar()->refreshWithSelectedObjectsWorker({QVariant::fromValue(view->drawing())});
    settle();
    for (int index = 0; index < pages->count(); ++index)
        EXPECT_FALSE(pages->widget(index)->isEnabled()) << index;
    EXPECT_FALSE(shown->backgroundColor()->isEnabled());
    EXPECT_TRUE(shown->mainTabSegments()->isEnabled()) << "the pages can still be looked at";
    // Put back before the fixture's teardown runs.
    controller->project()->setReadOnly(false);
}

} // namespace
} // namespace tavlo::journeys
