/*
 * Works out zoom factors, with 1.0 as actual size, for wheel and key steps, percentage lists and
 * the toolbar slider. An event step takes its settings from fromUserDefaults, gets a raw factor
 * from scrollStepIn or scrollStepOut, and is then bounded by the matching limit function. The
 * slider conversions share a ZoomSliderRange and handle the fit and width factors of
 * HVZoomScrollView apart from ordinary ones. Nothing is kept between calls except what the user
 * defaults hold.
 */
#include "project/ZoomSteps.h"

#include "controls/HVZoomScrollView.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <cmath>

namespace project {

namespace {

constexpr double kEventStepLargestFactor = 4.0;
constexpr double kEventStepSmallestFactor = 0.1;
constexpr double kSnapBelowActualSize = 0.99;
constexpr double kSnapAboveActualSize = 1.01;

// Comparing with 0 already turns NaN away; isfinite is needed for infinity. Zero must not pass,
// because roundedToIncrement divides by the increment.
double positiveOr(double value, double fallback)
{
    return std::isfinite(value) && value > 0 ? value : fallback;
}

double positiveDefault(const QString& key, double fallback)
{
    // The fallback serves twice: inside for a key with no value, outside for a stored value that
    // is not positive.
    return positiveOr(platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault(key, fallback), fallback);
}

double snappedToActualSize(double factor)
{
    return factor > kSnapBelowActualSize && factor < kSnapAboveActualSize ? 1.0 : factor;
}

double scrollStep(double current, const ZoomStepSettings& settings, double direction)
{
    // The band is chosen by the factor before the step, and the big one is tested first. With the
    // default settings, a step out from 2.0 goes to 1.9, and the next one uses the small increment
    // and reaches 1.88.
    if (current >= settings.bigStart)
        return roundedToIncrement(current + direction * settings.bigIncrement, settings.bigIncrement);
    if (current >= settings.smallStart)
        return roundedToIncrement(current + direction * settings.smallIncrement, settings.smallIncrement);
    // Tiny steps are not rounded, so 0.333 goes to 0.343 and keeps its odd remainder.
    return current + direction * settings.tinyIncrement;
}

} // namespace

ZoomStepSettings ZoomStepSettings::fromUserDefaults(bool zoomingIn)
{
    ZoomStepSettings settings;
    settings.bigStart = positiveDefault(QStringLiteral("Zoom Big Start"), settings.bigStart);
    settings.smallStart = positiveDefault(QStringLiteral("Zoom Small Start"), settings.smallStart);
    // Both directions read the same key, so a stored value replaces 0.01 and 0.1 alike.
    settings.bigIncrement = positiveDefault(QStringLiteral("Zoom Big Increment"), zoomingIn ? 0.01 : 0.1);
    settings.smallIncrement = positiveDefault(QStringLiteral("Zoom Small Increment"), settings.smallIncrement);
    settings.tinyIncrement = positiveDefault(QStringLiteral("Zoom Tiny Increment"), settings.tinyIncrement);
    return settings;
}

double roundedToIncrement(double value, double increment)
{
    // A small step in from 1.513 asks for 1.533 with an increment of 0.02: 1.533 * 50 is 76.65,
    // rounded to 77, which gives 1.54.
    const double perUnit = 1.0 / increment;
    return double(std::round(value * perUnit)) / perUnit;
}

double scrollStepIn(double current, const ZoomStepSettings& settings)
{
    return scrollStep(current, settings, 1.0);
}

double scrollStepOut(double current, const ZoomStepSettings& settings)
{
    return scrollStep(current, settings, -1.0);
}

double limitEventStepIn(double factor)
{
    // Only the upper end is bounded here, so a factor below 0.1 can still climb back in small
    // steps.
    return snappedToActualSize(factor >= kEventStepLargestFactor ? kEventStepLargestFactor : factor);
}

double limitEventStepOut(double factor)
{
    // Only the lower end is bounded: stepping out from 5.0 may give 4.9 without a jump to 4.0.
    return snappedToActualSize(factor <= kEventStepSmallestFactor ? kEventStepSmallestFactor : factor);
}

double percentageStepIn(const QList<int>& percentages, double current)
{
    // The first match wins, so the list must ascend to give the nearest step: with 25, 50, 75 and
    // a current factor of 0.6 the answer is 0.75.
    for (int percent : percentages)
        if (percent / 100.0 > current)
            return percent / 100.0;
    return current;
}

double percentageStepOut(const QList<int>& percentages, double current)
{
    for (auto percent = percentages.crbegin(); percent != percentages.crend(); ++percent)
        if (*percent / 100.0 > 0 && *percent / 100.0 < current)
            return *percent / 100.0;
    return controls::HVZoomScrollView::zoomToWidthScaleFactor();
}

QList<int> zoomInPresetPercentages()
{
    // percentageStepIn can pick the leading 0 only when the current factor is negative; from 0 it
    // goes to 25.
    return {0, 25, 50, 75, 100, 125, 150, 200, 300, 400};
}

QList<int> zoomOutPresetPercentages()
{
    return {25, 50, 75, 100, 125, 150, 200, 300, 400};
}

ZoomSliderRange ZoomSliderRange::withSliderBounds(int minimum, int maximum)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    ZoomSliderRange range;
    range.minimum = minimum;
    range.maximum = maximum;
    const double smallest = defaults.doubleForKey(tavlocore::kTXPreferencesIdeaspaceMinZoomFactor);
    const double largest = defaults.doubleForKey(tavlocore::kTXPreferencesIdeaspaceMaxZoomFactor);
    // Each bound must lie on its own side of 1.0, or the slider's halves would overlap. Exactly
    // 1.0 is allowed and leaves that half without length, which the conversions check before
    // dividing.
    if (std::isfinite(smallest) && smallest > 0 && smallest <= 1.0)
        range.smallestFactor = smallest;
    if (std::isfinite(largest) && largest >= 1.0)
        range.largestFactor = largest;
    return range;
}

double scaleFactorFromSliderPosition(int position, const ZoomSliderRange& range)
{
    // With positions 0 to 100 and factors 0.1 to 4.0, the centre is 50 and `lower` is 1. Position
    // 75 gives 1.0 + 3.0 * 25 / 50 = 2.5, and position 25 gives 0.1 + 0.9 * 24 / 49, about 0.54.
    // Positions are not clamped to the range.
    const int centre = range.centre();
    const int lower = range.minimum + 1;
    if (position == range.minimum)
        return controls::HVZoomScrollView::zoomToFitScaleFactor();
    if (position == lower)
        return controls::HVZoomScrollView::zoomToWidthScaleFactor();
    if (position == centre)
        return 1.0;
    if (position > centre)
        return range.maximum != centre
                   ? 1.0 + (range.largestFactor - 1.0) * (position - centre) / double(range.maximum - centre)
                   : 1.0;
    return centre != lower
               ? range.smallestFactor + (1.0 - range.smallestFactor) * (position - lower) / double(centre - lower)
               : 1.0;
}

// std::lround takes halves away from zero.
float sliderPositionFromScaleFactor(double factor, const ZoomSliderRange& range)
{
    const int centre = range.centre();
    const int lower = range.minimum + 1;
    // The special factors must be matched before the arithmetic, which would treat them as
    // ordinary magnifications.
    if (factor == controls::HVZoomScrollView::zoomToFitScaleFactor())
        return float(range.minimum);
    if (factor == controls::HVZoomScrollView::zoomToWidthScaleFactor())
        return float(lower);
    if (factor == 1.0)
        return float(centre);
    if (factor > 1.0)
        return range.largestFactor != 1.0
                   ? float(centre + std::lround((range.maximum - centre) * (factor - 1.0)
                                                        / (range.largestFactor - 1.0)))
                   : float(centre);
    // The smallest factor lands on `lower`, the width position, so converting that position back
    // gives the width factor instead.
    return range.smallestFactor != 1.0
               ? float(lower + std::lround((centre - lower) * (factor - range.smallestFactor)
                                                   / (1.0 - range.smallestFactor)))
               : float(centre);
}

} // namespace project
