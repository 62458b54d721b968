// What every control of the Figure popover shares: a slider's drag, however
// many positions it passes, is one undo step, and the next drag another.
#include "FigurePopoverFixture.h"

#include <QSlider>

namespace tavlo::journeys {
namespace {

// Uses sliders from two tabs, opacity and rotation, each with two figures selected, so that one
// step has to cover every position passed and every figure changed.
class FigureShapePopoverSupportTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    // Plays a drag without mouse events: the slider counts as held from the first call to the
    // last, and each position in between is one the user passes. Pressing and releasing mark where
    // a drag begins and ends.
    static void drag(QSlider* slider, std::initializer_list<int> positions)
    {
        slider->setSliderDown(true);
        for (int position : positions)
            slider->setSliderPosition(position);
        slider->setSliderDown(false);
    }
};

TEST_F(FigureShapePopoverSupportTest, ASliderDragIsOneUndoStepAndTheNextDragAnother)
{
    const auto first = addShape(QRectF(100, 100, 80, 60));
    const auto second = addShape(QRectF(220, 100, 80, 60));
    inspect({first, second});
    inspector::FigureShapePopoverController* shown = popover();
    ASSERT_TRUE(shown);
    showTab(shown, "Options");
    QSlider* slider = shown->opacitySlider();
    ASSERT_TRUE(slider && slider->isEnabled());

    drag(slider, {90, 80, 70, 60});
    // A second drag on the same slider straight after the first must not be merged with it.
    drag(slider, {50, 40});
    // The slider counts in percent, so its last position 40 is an opacity of 0.4.
    ASSERT_DOUBLE_EQ(first->opacity(), 0.4);

    platform::UndoManager* undo = view->undoManager();
    undo->undo();
    // Back to where the first drag ended, 60, and not to 50, which was only passed.
    EXPECT_DOUBLE_EQ(first->opacity(), 0.6) << "the second drag alone";
    EXPECT_DOUBLE_EQ(second->opacity(), 0.6);
    undo->undo();
    EXPECT_DOUBLE_EQ(first->opacity(), 1.0) << "the whole first drag";
    EXPECT_DOUBLE_EQ(second->opacity(), 1.0);
}

TEST_F(FigureShapePopoverSupportTest, ARotationDragIsOneUndoStep)
{
    const auto first = addShape(QRectF(100, 100, 80, 60));
    const auto second = addShape(QRectF(220, 100, 80, 60));
    inspect({first, second});
    inspector::FigureShapePopoverController* shown = popover();
    ASSERT_TRUE(shown);
    showTab(shown, "Geometry");
    controls::HVSlider* slider = shown->rotationAngleSlider();
    ASSERT_TRUE(slider && slider->isEnabled());

    const int whole = slider->maximum();
    // Fractions of the maximum, so the positions fit whatever range the slider has.
    drag(slider, {whole / 12, whole / 8, whole / 6});
    // Makes sure the drag did turn the figure; otherwise the zeros after the undo would prove
    // nothing.
    ASSERT_NE(first->rotationAngleInDegrees(), 0.0);
    ASSERT_EQ(undoName(), platform::localizedString("Set Rotation Angle"));

    view->undoManager()->undo();
    EXPECT_DOUBLE_EQ(first->rotationAngleInDegrees(), 0.0) << "the whole drag at once";
    EXPECT_DOUBLE_EQ(second->rotationAngleInDegrees(), 0.0);
}

} // namespace
} // namespace tavlo::journeys
