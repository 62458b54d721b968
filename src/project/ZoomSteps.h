#pragma once

#include <QList>

namespace project {

// How far one step of the wheel, a zoom key or a pinch goes, from the user
// defaults "Zoom Big Start", "Zoom Small Start" and the three increments.
// Values that are no positive number count as their defaults: a step
// divides by its increment.
struct ZoomStepSettings {
    double bigStart = 2.0;
    double smallStart = 1.5;
    double bigIncrement = 0.01;
    double smallIncrement = 0.02;
    double tinyIncrement = 0.01;

    // The big increment defaults to 0.01 in and 0.1 out.
    static ZoomStepSettings fromUserDefaults(bool zoomingIn);
};

// The whole multiple of the increment nearest to the value, halves away
// from zero.
double roundedToIncrement(double value, double increment);

// One step from the current factor, before the limits.
double scrollStepIn(double current, const ZoomStepSettings& settings);
double scrollStepOut(double current, const ZoomStepSettings& settings);

// Steps from events stop at 4.0 going in and at 0.1 going out, and land
// on exactly 1.0 from anywhere strictly between 0.99 and 1.01.
double limitEventStepIn(double factor);
double limitEventStepOut(double factor);

// Steps through a list of percentages (the pop-up's tags, the presets):
// in, the first whose factor lies above the current one, else the current
// one; out, from the end, the first above 0 and below the current one,
// else the width factor.
double percentageStepIn(const QList<int>& percentages, double current);
double percentageStepOut(const QList<int>& percentages, double current);

// The preset lists of a window without zoom slider and pop-up.
QList<int> zoomInPresetPercentages();
QList<int> zoomOutPresetPercentages();

// The toolbar slider's whole positions from minimum to maximum against the
// zoom: the minimum is fit, the one after it width, the centre actual size,
// the maximum the largest factor. The centre is (maximum - minimum) / 2,
// counted from zero whatever the minimum.
struct ZoomSliderRange {
    int minimum = 0;
    int maximum = 0;
    double smallestFactor = 0.1;
    double largestFactor = 4.0;

    // The smallest and largest factors from kTXPreferencesIdeaspaceMinZoomFactor
    // and kTXPreferencesIdeaspaceMaxZoomFactor; one that cannot bound the
    // range around 1.0 counts as the zoom limit 0.1 or 4.0.
    static ZoomSliderRange withSliderBounds(int minimum, int maximum);
    int centre() const { return (maximum - minimum) / 2; }
};

// Where a span of the mapping has no length, its positions and factors
// answer actual size.
double scaleFactorFromSliderPosition(int position, const ZoomSliderRange& range);
float sliderPositionFromScaleFactor(double factor, const ZoomSliderRange& range);

} // namespace project
