/*
 * Keeps a double value beside QSlider's integer position, which runs from 0 to kResolution. Values
 * set in code are clamped, stored and then turned into a position, while moves of the knob go the
 * other way and send the action. A flag shared by both paths tells them apart. The step operations
 * go through setDoubleValue and then send the action themselves.
 */
#include "controls/text/HVSlider.h"

#include "controls/text/CurrentEvent.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <cmath>

namespace controls {

HVSlider::HVSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    setRange(0, kResolution);
    connect(this, &QAbstractSlider::valueChanged, this, [this](int position) {
        if (m_showingPosition)
            return;
        // A drag: the value follows the knob and the action goes out.
        double value = valueForPosition(position);
        if (m_tickValuesOnly && m_tickMarks > 0)
            value = closestTickMarkValueToValue(value);
        m_value = value;
        sendActionFrom(this);
    });
}

// The other limit gives way when the two cross: in a 0 to 1 range, a minimum of 5 gives 5 to 5.
// This keeps minimum <= maximum, which qBound in setDoubleValue needs.
void HVSlider::setMinValue(double value)
{
    m_minValue = value;
    m_maxValue = qMax(m_maxValue, value);
    setDoubleValue(m_value);
}

void HVSlider::setMaxValue(double value)
{
    m_maxValue = value;
    m_minValue = qMin(m_minValue, value);
    setDoubleValue(m_value);
}

void HVSlider::setDoubleValue(double value)
{
    m_value = qBound(m_minValue, value, m_maxValue);
    showPosition();
}

void HVSlider::setNumberOfTickMarks(int count)
{
    m_tickMarks = qMax(0, count);
    setTickPosition(m_tickMarks > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    // Counted in positions, not values: 5 marks leave 4 gaps of 2500.
    setTickInterval(m_tickMarks > 1 ? kResolution / (m_tickMarks - 1) : 0);
}

double HVSlider::tickMarkValueAtIndex(int index) const
{
    if (m_tickMarks == 1)
        return (m_minValue + m_maxValue) / 2;
    if (m_tickMarks < 1)
        return m_minValue;
    return m_minValue + qBound(0, index, m_tickMarks - 1) * (m_maxValue - m_minValue) / (m_tickMarks - 1);
}

double HVSlider::closestTickMarkValueToValue(double value) const
{
    if (m_tickMarks < 1)
        return value;
    if (m_tickMarks == 1 || m_maxValue == m_minValue)
        return tickMarkValueAtIndex(0);
    // With 5 marks from 0 to 10, the value 4 has share 0.4; 0.4 * 4 = 1.6 rounds to index 2, the
    // mark at 5.
    const double share = (value - m_minValue) / (m_maxValue - m_minValue);
    return tickMarkValueAtIndex(int(std::lround(qBound(0.0, share, 1.0) * (m_tickMarks - 1))));
}

qint64 HVSlider::indexOfTickMarkAtValue(double) const
{
    if (m_tickMarks < 1)
        return kNotFound;
    const double closest = closestTickMarkValueToValue(m_value);
    for (int i = 0; i < m_tickMarks; ++i) {
        // Exact comparison works because both sides come from the same calculation in
        // tickMarkValueAtIndex.
        if (tickMarkValueAtIndex(i) == closest)
            return i;
    }
    return kNotFound;
}

void HVSlider::setSliderToMinimum()
{
    setDoubleValue(m_minValue);
    sendActionFrom(this);
}

void HVSlider::setSliderToMaximum()
{
    setDoubleValue(m_maxValue);
    sendActionFrom(this);
}

void HVSlider::setSliderDownANotch()
{
    notch(false);
}

void HVSlider::setSliderUpANotch()
{
    notch(true);
}

void HVSlider::notch(bool up)
{
    const QString& zoom = up ? m_zoomInOptionAction : m_zoomOutOptionAction;
    if ((currentEventModifiers() & Qt::AltModifier) && !zoom.isEmpty()) {
        sendActionFrom(this, zoom);
        return;
    }
    const double step = m_tickMarks > 0 ? 1.0 : (m_maxValue - m_minValue) / 10.0;
    setDoubleValue(up ? qMin(m_value + step, m_maxValue) : qMax(m_value - step, m_minValue));
    // The action goes out even when the value was already at its limit.
    sendActionFrom(this);
}

void HVSlider::showPosition()
{
    const double span = m_maxValue - m_minValue;
    const int position = span > 0 ? int(std::lround((m_value - m_minValue) / span * kResolution)) : 0;
    // setValue emits valueChanged before it returns. Without the flag the handler would send an
    // action and replace m_value with one rounded to a position, such as 0.3333 for 0.33333.
    m_showingPosition = true;
    setValue(position);
    m_showingPosition = false;
}

double HVSlider::valueForPosition(int position) const
{
    return m_minValue + (m_maxValue - m_minValue) * position / double(kResolution);
}

void HVSlider::focusInEvent(QFocusEvent* event)
{
    m_showsFirstResponder = true;
    QSlider::focusInEvent(event);
    update();
}

void HVSlider::focusOutEvent(QFocusEvent* event)
{
    m_showsFirstResponder = false;
    QSlider::focusOutEvent(event);
    update();
}

void HVSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    if (!m_showsFirstResponder)
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace controls
