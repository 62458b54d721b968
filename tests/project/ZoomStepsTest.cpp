// How far a zoom step goes, and where the toolbar slider's positions lie.
#include "project/ZoomSteps.h"

#include "controls/HVZoomScrollView.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <limits>

using namespace project;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Factors that mark a mode instead of a size. Slider positions 0 and 1 map to them, and stepping
// out past the smallest percentage ends at kWidth.
constexpr double kFit = 0.0;
constexpr double kWidth = 0.001;

// The numbers hold for the default settings: the big band starts at 2.0 and the small one at 1.5,
// with increments of 0.01 going in or 0.1 going out, 0.02, and 0.01 below. A band includes its
// start, so 2.0 going in already moves by 0.01.
TEST(ZoomSteps, WheelStepsUseTheIncrementOfTheirBandAndTheLimits)
{
    const struct {
        double current;
        bool in;
        double expected;
    } cases[] = {
        {1.98, true, 2.0},   // small band, rounded to fiftieths
        {2.0, true, 2.01},   // big band going in
        {2.0, false, 1.9},   // big band going out
        {1.6, false, 1.58},  // small band
        {1.6, true, 1.62},
        {1.2, true, 1.21},   // tiny band, not rounded
        {0.995, true, 1.0},  // lands on actual size
        {1.005, false, 1.0}, // 1.005 - 0.01 = 0.995
        {3.995, true, 4.0},  // rounded up to the limit
        {4.5, true, 4.0},
        {0.105, false, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << (c.in ? " in" : " out"));
        // The direction matters here already, because the big increment differs between in and
        // out; the settings must be read for the same direction as the step they are passed to.
        const ZoomStepSettings settings = ZoomStepSettings::fromUserDefaults(c.in);
        // The step function moves the factor and the limiter then clamps and snaps it. For 0.105
        // going out, 0.105 - 0.01 = 0.095 is below the smallest factor and becomes 0.1.
        const double stepped =
            c.in ? limitEventStepIn(scrollStepIn(c.current, settings)) : limitEventStepOut(scrollStepOut(c.current, settings));
        EXPECT_NEAR(stepped, c.expected, 1e-12);
    }
}

TEST(ZoomSteps, PinchesStopAtTheLimitsAndSnapToActualSize)
{
    // A pinch adds its own amount, so only the limiters are involved. Each clamps one end: 3.9 +
    // 0.2 = 4.1 comes back as 4.0, and 0.15 - 0.2, though negative, as 0.1.
    EXPECT_DOUBLE_EQ(limitEventStepIn(1.0 - 0.005), 1.0);
    EXPECT_DOUBLE_EQ(limitEventStepIn(1.0 + 0.005), 1.0);
    EXPECT_DOUBLE_EQ(limitEventStepIn(3.9 + 0.2), 4.0);
    EXPECT_DOUBLE_EQ(limitEventStepOut(0.15 - 0.2), 0.1);
    EXPECT_DOUBLE_EQ(limitEventStepIn(0.5), 0.5) << "going in, small factors stay";
    EXPECT_DOUBLE_EQ(limitEventStepOut(6.0), 6.0) << "going out, large factors stay";
    EXPECT_DOUBLE_EQ(limitEventStepIn(0.99), 0.99) << "the snap leaves its bounds";
}

TEST(ZoomSteps, RoundsToWholeMultiplesOfTheIncrementHalvesAwayFromZero)
{
    // The value is divided, rounded and multiplied back: 1.25 / 0.5 = 2.5 becomes 3 and gives 1.5,
    // the negative mirrors it, and 1.93 / 0.1 = 19.3 becomes 19 and gives 1.9.
    EXPECT_DOUBLE_EQ(roundedToIncrement(2.015, 0.01), 2.02);
    EXPECT_DOUBLE_EQ(roundedToIncrement(1.25, 0.5), 1.5);
    EXPECT_DOUBLE_EQ(roundedToIncrement(-1.25, 0.5), -1.5);
    EXPECT_DOUBLE_EQ(roundedToIncrement(1.93, 0.1), 1.9);
}

// Links can set the defaults; what no step can use falls back.
TEST(ZoomSteps, SettingsThatAreNoPositiveNumberFallBackToTheirDefaults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is listed because every ordering comparison with it is false: a check for "zero or less"
    // would let it through, whereas one for "greater than zero" rejects it.
    for (const double bad : {0.0, -0.5, nan}) {
        SCOPED_TRACE(bad);
        for (const char* key :
             {"Zoom Big Start", "Zoom Small Start", "Zoom Big Increment", "Zoom Small Increment", "Zoom Tiny Increment"})
            defaults().setDoubleForKey(bad, QString::fromLatin1(key));
        const ZoomStepSettings in = ZoomStepSettings::fromUserDefaults(true);
        const ZoomStepSettings out = ZoomStepSettings::fromUserDefaults(false);
        // The big increment is the one setting here whose fallback depends on the direction, which
        // is why it is checked on both objects.
        EXPECT_DOUBLE_EQ(in.bigStart, 2.0);
        EXPECT_DOUBLE_EQ(in.smallStart, 1.5);
        EXPECT_DOUBLE_EQ(in.bigIncrement, 0.01);
        EXPECT_DOUBLE_EQ(out.bigIncrement, 0.1);
        EXPECT_DOUBLE_EQ(in.smallIncrement, 0.02);
        EXPECT_DOUBLE_EQ(in.tinyIncrement, 0.01);
        EXPECT_NEAR(limitEventStepIn(scrollStepIn(1.98, in)), 2.0, 1e-12);
    }
    defaults().setDoubleForKey(0.25, QStringLiteral("Zoom Big Increment"));
    defaults().setDoubleForKey(3.0, QStringLiteral("Zoom Big Start"));
    // 3.0 is exactly the start just set, so it belongs to the big band and moves by the set
    // increment: 3.0 + 0.25.
    EXPECT_DOUBLE_EQ(scrollStepIn(3.0, ZoomStepSettings::fromUserDefaults(true)), 3.25) << "set values count";
}

TEST(ZoomSteps, PercentageListsStepToTheNextSizeAndOutToWidth)
{
    // The pop-up's tags: sizes, the separator, Width and Fit.
    const QList<int> popUp{25, 50, 75, 100, 125, 150, 200, 300, 400, -666, -1, 0};
    // The entries -666, -1 and 0 are no sizes and must be passed over; otherwise stepping out from
    // 25 percent would find them as the next smaller one. The preset lists must give the same
    // answers as the pop-up's.
    const struct {
        QList<int> in;
        QList<int> out;
    } lists[] = {{popUp, popUp}, {zoomInPresetPercentages(), zoomOutPresetPercentages()}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.in.size());
        EXPECT_DOUBLE_EQ(percentageStepIn(list.in, 1.0), 1.25);
        EXPECT_DOUBLE_EQ(percentageStepOut(list.out, 1.0), 0.75);
        EXPECT_DOUBLE_EQ(percentageStepIn(list.in, 1.1), 1.25);
        EXPECT_DOUBLE_EQ(percentageStepOut(list.out, 1.1), 1.0);
        EXPECT_DOUBLE_EQ(percentageStepIn(list.in, 4.0), 4.0) << "nothing larger: stays";
        EXPECT_DOUBLE_EQ(percentageStepOut(list.out, 0.25), kWidth) << "nothing smaller: width";
        EXPECT_DOUBLE_EQ(percentageStepIn(list.in, kWidth), 0.25);
    }
}

TEST(ZoomSteps, SliderPositionsMapOntoTheZoomRangeAndBack)
{
    // The centre, 10, is actual size and each half is linear by itself. Above it, 15 gives 1 + 3 *
    // 5 / 10 = 2.5; below it, a position is worth 0.1 here, so 6 gives 0.6.
    const ZoomSliderRange range{0, 20, 0.1, 4.0};
    const struct {
        int position;
        double factor;
    } cases[] = {{0, kFit}, {1, kWidth}, {10, 1.0}, {20, 4.0}, {15, 2.5}, {2, 0.2}, {6, 0.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_NEAR(scaleFactorFromSliderPosition(c.position, range), c.factor, 1e-12);
        EXPECT_EQ(sliderPositionFromScaleFactor(c.factor, range), float(c.position));
    }
    EXPECT_EQ(sliderPositionFromScaleFactor(1.3, range), 11.0f) << "rounded to the nearest position";
}

// The centre is half the span counted from zero, also when the slider
// starts elsewhere.
TEST(ZoomSteps, TheSliderCentreIsHalfTheSpanWhateverTheMinimum)
{
    const ZoomSliderRange range{4, 24, 0.1, 4.0};
    // (24 - 4) / 2 = 10, not the midpoint 14. The upper part is therefore 14 positions long, and
    // 17 lies 7 into it.
    EXPECT_EQ(range.centre(), 10);
    EXPECT_DOUBLE_EQ(scaleFactorFromSliderPosition(10, range), 1.0);
    EXPECT_DOUBLE_EQ(scaleFactorFromSliderPosition(24, range), 4.0);
    EXPECT_DOUBLE_EQ(scaleFactorFromSliderPosition(17, range), 1.0 + 3.0 * 7 / 14);
    EXPECT_EQ(sliderPositionFromScaleFactor(1.0, range), 10.0f);
}

TEST(ZoomSteps, ASpanWithoutLengthAnswersActualSize)
{
    // With a limit of 1.0 one half spans no factors, and dividing by its length would be a
    // division by zero; the answer is the centre instead.
    EXPECT_EQ(sliderPositionFromScaleFactor(2.0, ZoomSliderRange{0, 20, 0.1, 1.0}), 10.0f);
    EXPECT_EQ(sliderPositionFromScaleFactor(0.5, ZoomSliderRange{0, 20, 1.0, 4.0}), 10.0f);
    // A slider whose centre is its maximum.
    const ZoomSliderRange lopsided{-2, 2, 0.1, 4.0};
    EXPECT_EQ(lopsided.centre(), 2);
    EXPECT_DOUBLE_EQ(scaleFactorFromSliderPosition(2, lopsided), 1.0);
}

TEST(ZoomSteps, ZoomLimitsThatCannotBoundTheRangeFallBack)
{
    // Each limit falls back by itself: with 2.0 and 1.0 only the smallest is replaced, as it lies
    // above actual size, while a limit of exactly 1.0 is kept at either end. An infinite largest
    // factor gives way to 4.0.
    const struct {
        double smallest;
        double largest;
        double expectedSmallest;
        double expectedLargest;
    } cases[] = {
        {0.2, 6.0, 0.2, 6.0}, {0.0, 4.0, 0.1, 4.0}, {-1.0, 0.5, 0.1, 4.0},
        {2.0, 1.0, 0.1, 1.0}, {1.0, std::numeric_limits<double>::infinity(), 1.0, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.smallest << " " << c.largest);
        defaults().setDoubleForKey(c.smallest, tavlocore::kTXPreferencesIdeaspaceMinZoomFactor);
        defaults().setDoubleForKey(c.largest, tavlocore::kTXPreferencesIdeaspaceMaxZoomFactor);
        const ZoomSliderRange range = ZoomSliderRange::withSliderBounds(0, 20);
        EXPECT_DOUBLE_EQ(range.smallestFactor, c.expectedSmallest);
        EXPECT_DOUBLE_EQ(range.largestFactor, c.expectedLargest);
    }
}

} // namespace
