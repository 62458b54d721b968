/*
 * Drives a slider through notches, tick marks, a simulated drag and focus events, and checks its
 * value together with what reaches its target. The fixture wires a recorder as the target before a
 * test runs, and GoogleTest builds a fresh fixture per test, so the counts start again from zero.
 * Notches and jumps to an end report to the recorder, while setDoubleValue stays silent, which
 * lets the tests place the slider without disturbing the count.
 */
#include "controls/text/CurrentEvent.h"
#include "controls/text/HVSlider.h"

#include "ZoomRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>

using controls::CurrentEventModifiersScope;
using controls::HVSlider;
using tavlo::test::ZoomRecorder;

namespace {

class HVSliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        slider.setMinValue(0);
        slider.setMaxValue(100);
        slider.setTarget(&recorder);
        slider.setAction("takeAction:");
    }

    // Declared before the slider and so destroyed after it: the pointer handed to setTarget stays
    // valid for the slider's whole life.
    ZoomRecorder recorder;
    HVSlider slider;
};

} // namespace

TEST_F(HVSliderTest, NotchesMoveAndSendTheAction)
{
    // Without tick marks a notch is a tenth of the range, here 10, and the result is held inside
    // the range: 95 + 10 ends at 100 and 3 - 10 ends at 0. With tick marks the step is 1, whether
    // there are 5 or 11 of them.
    const struct {
        const char* name;
        int tickMarks;
        double start;
        bool up;
        double expected;
    } cases[] = {
        {"TenthOfTheRangeUp", 0, 50, true, 60},
        {"TenthOfTheRangeDown", 0, 50, false, 40},
        {"StopsAtTheMaximum", 0, 95, true, 100},
        {"StopsAtTheMinimum", 0, 3, false, 0},
        {"TickMarksStepByOne", 5, 50, true, 51},
        {"TickMarksStepByOneDown", 11, 50, false, 49},
    };
    int sent = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        slider.setNumberOfTickMarks(test.tickMarks);
        slider.setDoubleValue(test.start);
        test.up ? slider.setSliderUpANotch() : slider.setSliderDownANotch();
        EXPECT_DOUBLE_EQ(slider.doubleValue(), test.expected);
        EXPECT_EQ(recorder.count, ++sent);
        EXPECT_EQ(recorder.lastSender, &slider);
    }
    slider.setSliderToMaximum();
    EXPECT_EQ(slider.doubleValue(), 100);
    slider.setSliderToMinimum();
    EXPECT_EQ(slider.doubleValue(), 0);
    EXPECT_EQ(recorder.count, sent + 2);
}

TEST_F(HVSliderTest, OptionSendsTheZoomActionsWhenSet)
{
    slider.setDoubleValue(50);
    {
        // Option counts as held until this block ends, which is why the last notch of the test
        // moves 60 to 50 again.
        const CurrentEventModifiersScope option(Qt::AltModifier);
        slider.setSliderUpANotch(); // no zoom-in action yet: an ordinary notch
        EXPECT_EQ(slider.doubleValue(), 60);
        slider.setZoomInOptionAction("zoomIn:");
        slider.setZoomOutOptionAction("zoomOut:");
        slider.setSliderUpANotch();
        slider.setSliderDownANotch();
    }
    EXPECT_EQ(slider.doubleValue(), 60);
    EXPECT_EQ(recorder.zoomIns, 1);
    EXPECT_EQ(recorder.zoomOuts, 1);
    EXPECT_EQ(recorder.count, 1);
    slider.setSliderDownANotch();
    EXPECT_EQ(slider.doubleValue(), 50) << "without Option the notch moves again";
}

TEST_F(HVSliderTest, TickMarkIndexFollowsTheCurrentValue)
{
    EXPECT_EQ(slider.indexOfTickMarkAtValue(10), HVSlider::kNotFound);
    slider.setNumberOfTickMarks(5); // 0, 25, 50, 75, 100
    // With marks 25 apart, 60 is nearest to mark 2 at 50, and 90 further down is nearest to mark 4
    // at 100.
    slider.setDoubleValue(60);
    EXPECT_EQ(slider.indexOfTickMarkAtValue(0), 2) << "the argument plays no part";
    EXPECT_EQ(slider.indexOfTickMarkAtValue(100), 2);
    slider.setDoubleValue(90);
    EXPECT_EQ(slider.indexOfTickMarkAtValue(0), 4);
    EXPECT_EQ(slider.tickMarkValueAtIndex(1), 25);
    slider.setNumberOfTickMarks(1);
    // A single mark sits in the middle of the range.
    EXPECT_EQ(slider.tickMarkValueAtIndex(0), 50);
    EXPECT_EQ(slider.indexOfTickMarkAtValue(0), 0);
}

TEST_F(HVSliderTest, DraggingUpdatesTheValueAndFocusShowsTheRing)
{
    slider.setNumberOfTickMarks(5);
    slider.setAllowsTickMarkValuesOnly(true);
    slider.setValue(6500); // as a drag moves the knob
    // With only tick mark values allowed, the knob's position comes out as the mark at 75.
    EXPECT_EQ(slider.doubleValue(), 75);
    EXPECT_EQ(recorder.count, 1);
    slider.setDoubleValue(20);
    EXPECT_EQ(recorder.count, 1) << "setting the value sends nothing";

    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&slider, &in);
    EXPECT_TRUE(slider.showsFirstResponder());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&slider, &out);
    EXPECT_FALSE(slider.showsFirstResponder());
}

TEST_F(HVSliderTest, KeptActionsAreNotSent)
{
    slider.setDoubleAction("takeAction:");
    slider.setOptionAction("takeAction:");
    EXPECT_EQ(slider.doubleAction(), "takeAction:");
    EXPECT_EQ(slider.optionAction(), "takeAction:");
    EXPECT_EQ(recorder.count, 0);
}
