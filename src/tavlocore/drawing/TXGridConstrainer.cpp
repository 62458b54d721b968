/*
 * Holds a drawing's grid settings and moves points by grid steps. Every single-value setter goes
 * through setSetting, which copies the settings, changes one field and hands the copy to
 * setSettings. There the values are bounded, compared and stored, so undo and change marking
 * happen in one place. Nudging only reads the settings and works out x and y separately, each with
 * its own snap flag.
 */
#include "tavlocore/drawing/TXGridConstrainer.h"

#include "tavlocore/drawing/TXBaseDrawing.h"

#include "platform/UndoManager.h"

#include <cmath>

namespace tavlocore {

namespace {

// A point a rounding error away from a line counts as on it.
inline constexpr double kOnLineTolerance = 1e-9;

double stepAlongAxis(double value, double units, bool snaps, int mode, double minor)
{
    switch (mode) {
    case 1:
        return value + units * (snaps ? 1.0 : minor);
    case 2: {
        if (!snaps)
            return value + units;
        const double lines = value / minor;
        double line;
        if (units > 0)
            line = std::floor(lines + kOnLineTolerance) + units;
        else if (units < 0)
            line = std::ceil(lines - kOnLineTolerance) + units;
        else
            line = std::round(lines);
        return line * minor;
    }
    default:
        return value + units * (snaps ? minor : 1.0);
    }
}

TXGridSettings bounded(TXGridSettings settings, const TXGridSettings& fallback)
{
    settings.style = settings.style == 1 ? 1 : 0;
    // Tested before the clamp, since NaN has no order for qBound to work with.
    if (!std::isfinite(settings.majorSize))
        settings.majorSize = fallback.majorSize;
    settings.majorSize = qBound(kTXGridMinimumMajorSize, settings.majorSize, kTXGridMaximumMajorSize);
    if (!std::isfinite(settings.minorStepsPerMajor))
        settings.minorStepsPerMajor = fallback.minorStepsPerMajor;
    // At least one step per major line keeps minorSize from dividing by zero.
    settings.minorStepsPerMajor = qBound(1.0, settings.minorStepsPerMajor, kTXGridMaximumMinorSteps);
    if (!settings.majorLineColor.isValid())
        settings.majorLineColor = fallback.majorLineColor;
    if (!settings.minorLineColor.isValid())
        settings.minorLineColor = fallback.minorLineColor;
    return settings;
}

} // namespace

TXGridConstrainer::TXGridConstrainer(const std::weak_ptr<TXBaseDrawing>& drawing)
    : m_drawing(drawing)
{
}

void TXGridConstrainer::setSettings(const TXGridSettings& settings)
{
    // Bounding comes before the comparison, so asking for a major size of 5000 when it is already
    // 1000 registers no undo.
    const TXGridSettings value = bounded(settings, m_settings);
    const auto owner = m_drawing.lock();
    if (value == m_settings || (owner && owner->isReadOnly()))
        return;
    if (platform::UndoManager* manager = owner ? owner->undoManager() : nullptr) {
        std::weak_ptr<TXBaseDrawing> weak = owner;
        // Undo goes through setSettings again and so registers its own reverse. The weak pointer
        // keeps the undo entry from holding the drawing alive.
        manager->registerUndoWithTarget(nullptr, [weak, old = m_settings]() {
            if (const auto drawing = weak.lock())
                drawing->gridConstrainer()->setSettings(old);
        });
    }
    m_settings = value;
    if (owner)
        owner->didChange();
}

void TXGridConstrainer::setStyle(int style)
{
    setSetting(&TXGridSettings::style, style);
}

void TXGridConstrainer::setMajorSize(double size)
{
    setSetting(&TXGridSettings::majorSize, size);
}

void TXGridConstrainer::setMinorStepsPerMajor(double steps)
{
    setSetting(&TXGridSettings::minorStepsPerMajor, steps);
}

void TXGridConstrainer::setMajorLineColor(const QColor& color)
{
    setSetting(&TXGridSettings::majorLineColor, color);
}

void TXGridConstrainer::setMinorLineColor(const QColor& color)
{
    setSetting(&TXGridSettings::minorLineColor, color);
}

void TXGridConstrainer::setHorizontalDrawn(bool drawn)
{
    setSetting(&TXGridSettings::horizontalDrawn, drawn);
}

void TXGridConstrainer::setVerticalDrawn(bool drawn)
{
    setSetting(&TXGridSettings::verticalDrawn, drawn);
}

void TXGridConstrainer::setHorizontalSnapEnabled(bool enabled)
{
    setSetting(&TXGridSettings::horizontalSnapEnabled, enabled);
}

void TXGridConstrainer::setVerticalSnapEnabled(bool enabled)
{
    setSetting(&TXGridSettings::verticalSnapEnabled, enabled);
}

bool TXGridConstrainer::isActive() const
{
    return m_settings.horizontalDrawn || m_settings.verticalDrawn || isSnapping();
}

QPointF TXGridConstrainer::nudgePointByXUnitsByYUnitsMode(const QPointF& point, double xUnits, double yUnits,
                                                           int mode) const
{
    // A non-finite count becomes zero, which in mode 2 still pulls a snapping axis to its nearest
    // line.
    if (!std::isfinite(xUnits))
        xUnits = 0;
    if (!std::isfinite(yUnits))
        yUnits = 0;
    const double minor = minorSize();
    return QPointF(stepAlongAxis(point.x(), xUnits, m_settings.horizontalSnapEnabled, mode, minor),
                   stepAlongAxis(point.y(), yUnits, m_settings.verticalSnapEnabled, mode, minor));
}

} // namespace tavlocore
