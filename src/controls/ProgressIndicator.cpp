/*
 * Maps floating-point progress onto the integer range of a Qt progress bar. Each setter stores its
 * value and calls apply(), which works out the whole bar state again, so the setters may come in
 * any order.
 */
#include "controls/ProgressIndicator.h"

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// The bar's integer range, fine enough that every step shows.
constexpr int kResolution = 10000;

} // namespace

ProgressIndicator::ProgressIndicator(QWidget* parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    // Brings the Qt bar in line with the defaults at once: indeterminate, not animating, and so
    // drawn empty.
    apply();
}

void ProgressIndicator::setIndeterminate(bool indeterminate)
{
    m_indeterminate = indeterminate;
    apply();
}

void ProgressIndicator::setMinValue(double value)
{
    m_minValue = value;
    apply();
}

void ProgressIndicator::setMaxValue(double value)
{
    m_maxValue = value;
    apply();
}

void ProgressIndicator::setDoubleValue(double value)
{
    m_doubleValue = value;
    apply();
}

void ProgressIndicator::startAnimation()
{
    m_animating = true;
    apply();
}

void ProgressIndicator::stopAnimation()
{
    m_animating = false;
    apply();
}

void ProgressIndicator::apply()
{
    if (m_indeterminate) {
        // Qt animates an empty range as a busy bar; a stopped one stands still.
        if (m_animating)
            setRange(0, 0);
        else {
            setRange(0, kResolution);
            setValue(0);
        }
        return;
    }
    setRange(0, kResolution);
    const double span = m_maxValue - m_minValue;
    // With a minimum of 0, a maximum of 12 and a value of 3, the fraction is 0.25 and the bar is
    // set to 2500. An empty or reversed range shows no progress instead of dividing by it.
    double fraction = span > 0 ? (m_doubleValue - m_minValue) / span : 0.0;
    // Checked before clamping, because a NaN would pass through clamp and have no usable integer
    // value.
    if (!std::isfinite(fraction))
        fraction = 0.0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    setValue(static_cast<int>(std::lround(fraction * kResolution)));
}

} // namespace controls
