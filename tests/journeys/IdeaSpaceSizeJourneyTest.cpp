// The size and transition of an idea space as a user sets them: a click on
// the empty canvas, the bar's Idea Space button, two pages wide typed on
// the Size page, Fade picked on the Transitions page; Edit › Undo takes
// back each step.
#include "inspector/FigurePopoverFixture.h"

#include "controls/HVZoomScrollView.h"
#include "inspector/IdeaSpaceBackgroundInspectorController.h"
#include "inspector/IdeaSpaceBackgroundPopoverController.h"
#include "platform/MenuItem.h"
#include "platform/Transitions.h"

namespace tavlo::journeys {
namespace {

using inspector::IdeaSpaceBackgroundPopoverController;

class IdeaSpaceSizeJourneyTest : public FigurePopoverFixture {
protected:
    // Fails inside the helper when the popover, the label or the switch of page is missing; the
    // caller still runs on after such a failure.
    static void showPage(IdeaSpaceBackgroundPopoverController* popover, const char* label)
    {
        ASSERT_TRUE(popover);
        const int segment = segmentLabelled(popover->mainTabSegments(), platform::localizedString(label));
        ASSERT_GE(segment, 0) << label;
        clickSegment(popover->mainTabSegments(), segment);
        ASSERT_EQ(popover->selectedMainTabSegment(), segment);
    }
};

TEST_F(IdeaSpaceSizeJourneyTest, TwoPagesWideGrowsTheCanvasFadeIsItsTransitionAndUndoTakesBothBack)
{
    launchWithProject();
    const auto drawing = view->drawing();
    ASSERT_TRUE(drawing);
    const QSizeF before = drawing->size();
    controls::HVZoomScrollView* scrollView = view->enclosingScrollView();
    ASSERT_TRUE(scrollView);
    // Taken beside the drawing's size, because growth has to reach the scroll view and undo has to
    // restore both.
    const QSizeF canvasBefore = scrollView->documentFrameSize();

    click(view, QPointF(before.width() / 2, before.height() / 2));
    auto* module = qobject_cast<inspector::IdeaSpaceBackgroundInspectorController*>(
        bar()->moduleControllerWithName(QStringLiteral("IdeaSpaceBackgroundInspectorController")));
    ASSERT_TRUE(module);
    ASSERT_TRUE(module->backgroundButton());
    ASSERT_TRUE(module->backgroundButton()->isVisible()) << "the empty canvas inspects its idea space";
    QTest::mouseClick(module->backgroundButton(), Qt::LeftButton);
    settle();
    IdeaSpaceBackgroundPopoverController* shown = module->backgroundPopoverController();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->popover() && shown->popover()->isShown());

    showPage(shown, "Size");
    // Units come first, so that the "2" typed below is read as two pages and not as a length in
    // another unit.
    clickSegment(shown->unitsSegments(), int(IdeaSpaceBackgroundPopoverController::kIdeaSpaceSizeUnitPages));
    ASSERT_EQ(shown->currentUnits(), IdeaSpaceBackgroundPopoverController::kIdeaSpaceSizeUnitPages);
    const double pageWidth = shown->paperSize().width();
    ASSERT_GT(pageWidth, 0);
    // The expected width is rounded to a whole number: a page 559.3 wide would give 1118.6 and so
    // 1119. The height must stay as it was.
    typeIntoField(shown->widthField(), QStringLiteral("2"));
    settle();
    EXPECT_EQ(drawing->size().width(), std::round(2 * pageWidth));
    EXPECT_EQ(drawing->size().height(), before.height());
    EXPECT_GT(scrollView->documentFrameSize().width(), canvasBefore.width()) << "the canvas grows";
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Dimensions"));

    showPage(shown, "Transitions");
    QComboBox* transitions = shown->transitionsPopUp();
    // Picked by localized title, since the position of Fade in the list is not fixed here;
    // findText() gives -1 if there is no such entry.
    choosePopUpItem(transitions, transitions->findText(platform::localizedString("Fade")));
    // One choice sets two values that must agree, the numeric type and the specifier; the undo
    // below has to bring the type back to -1.
    EXPECT_EQ(drawing->transitionType(), 4);
    EXPECT_EQ(drawing->transitionSpecifier(), platform::kTransitionFade);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Transition"));

    // The transition was set last, so it goes first, and the size change must still be waiting
    // under its own name.
    undo();
    EXPECT_EQ(drawing->transitionType(), -1);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Dimensions"));
    undo();
    // Compares width and height together, and then the canvas, which must shrink back to exactly
    // its earlier size.
    EXPECT_EQ(drawing->size(), before);
    EXPECT_EQ(scrollView->documentFrameSize(), canvasBefore);
}

} // namespace
} // namespace tavlo::journeys
