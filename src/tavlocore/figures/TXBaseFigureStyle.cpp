// The look of TXBaseFigure beyond its first fields (gradient fill, derived
// colours, shadow effect), and its style dictionary: outline, fill, shadow
// and opacity.
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXStyleValues.h"

#include <algorithm>
#include <cmath>

namespace tavlocore {

// The stops are cleaned before they are handed on as the new value: a stop at 1.5 is dropped, and
// stops at 0.8 and 0.2 are stored as 0.2 and 0.8. An empty list is a valid value and stands for
// the gradient derived from the fill colour.
void TXBaseFigure::setFillGradient(const QGradientStops& stops)
{
    changeSharedLook(m_style, &TXFigureStyle::fillGradient, TXFigureStyle::sanitizedGradientStops(stops),
                     &TXBaseFigure::setFillGradient);
}

void TXBaseFigure::setGradientAngleInDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return;
    // fmod keeps the sign of its input, so the stored angle lies strictly between -360 and 360:
    // 725 becomes 5, 360 becomes 0 and -450 becomes -90. Equal directions such as -90 and 270
    // remain different values.
    changeSharedLook(m_style, &TXFigureStyle::gradientAngleInDegrees, std::fmod(degrees, 360.0),
                     &TXBaseFigure::setGradientAngleInDegrees);
}

// Written out step by step, because the equality test has to be exact. A position that is not
// finite is ignored, while one outside the range is pulled to its edge: (2, -0.5) is stored as (1,
// -0.5).
void TXBaseFigure::setGradientRelativeCenterPosition(const QPointF& position)
{
    if (!std::isfinite(position.x()) || !std::isfinite(position.y()))
        return;
    const QPointF clamped(std::clamp(position.x(), -1.0, 1.0), std::clamp(position.y(), -1.0, 1.0));
    // QPointF's == is fuzzy; an exact test keeps a small move of the centre.
    const QPointF& current = m_style->gradientRelativeCenterPosition;
    if ((clamped.x() == current.x() && clamped.y() == current.y()) || !canChange())
        return;
    // Detaches the figure from its saved style unless a style is being applied. It runs before the
    // centre's own undo call is registered, so an undo that replays the newest call first restores
    // the centre before the style UUID, and restoring the centre cannot clear that UUID again.
    lookWillChange();
    // The old centre is handed over here because current refers into m_style, which the next line
    // edits.
    registerUndoCall(&TXBaseFigure::setGradientRelativeCenterPosition, current);
    m_style.edit().gradientRelativeCenterPosition = clamped;
    didChange();
}

void TXBaseFigure::setUseSmartFillColor(bool use)
{
    changeSharedLook(m_style, &TXFigureStyle::useSmartFillColor, use, &TXBaseFigure::setUseSmartFillColor);
}

void TXBaseFigure::setUseSmartTextColor(bool use)
{
    changeSharedLook(m_style, &TXFigureStyle::useSmartTextColor, use, &TXBaseFigure::setUseSmartTextColor);
}

// Effects outside the presets are clamped, so -1 becomes 0 and 9 becomes 3. Only the number is set
// here; blur and offsets are separate fields with their own style keys.
void TXBaseFigure::setShadowEffect(int effect)
{
    changeSharedLook(m_style, &TXFigureStyle::shadowEffect, std::clamp(effect, 0, kTXMaximumShadowEffect),
                     &TXBaseFigure::setShadowEffect);
}

void TXBaseFigure::setAutoUseAsTextShadow(bool use)
{
    changeSharedLook(m_style, &TXFigureStyle::autoUseAsTextShadow, use, &TXBaseFigure::setAutoUseAsTextShadow);
}

// Colours, gradient stops and the gradient centre are written as text, in the forms
// setAttributesWithStyle reads back. The two methods use the same keys, so a field added to one
// needs its counterpart in the other.
QVariantMap TXBaseFigure::currentStyle() const
{
    QVariantMap style;
    style.insert(kTXStylePenColor, styleColorString(m_style->penColor));
    style.insert(kTXStylePenWidth, m_style->penWidth);
    style.insert(kTXStyleDashedPattern, m_style->dashedPattern);
    // The fill keys are left out for a figure that cannot be filled, so its style does not
    // overwrite the fill of a figure it is later applied to.
    if (canBeFilled()) {
        style.insert(kTXStyleFillStyle, m_style->fillStyle);
        style.insert(kTXStyleFillColor, styleColorString(m_style->fillColor));
        style.insert(kTXStyleFillGradient, TXFigureStyle::gradientStopsString(m_style->fillGradient));
        style.insert(kTXStyleGradientAngle, m_style->gradientAngleInDegrees);
        style.insert(kTXStyleGradientCenter, TXFigureStyle::relativePointString(m_style->gradientRelativeCenterPosition));
        style.insert(kTXStyleUseSmartFillColor, m_style->useSmartFillColor);
    }
    style.insert(kTXStyleUseSmartTextColor, m_style->useSmartTextColor);
    style.insert(kTXStyleShadowed, m_style->shadowed);
    style.insert(kTXStyleShadowColor, styleColorString(m_style->shadowColor));
    style.insert(kTXStyleShadowBlur, m_style->shadowBlur);
    style.insert(kTXStyleShadowXOffset, m_style->shadowXOffset);
    style.insert(kTXStyleShadowYOffset, m_style->shadowYOffset);
    style.insert(kTXStyleShadowEffect, m_style->shadowEffect);
    style.insert(kTXStyleAutoUseAsTextShadow, m_style->autoUseAsTextShadow);
    if (canCornerRadiusBeChanged())
        style.insert(kTXStyleCornerRadius, m_style->cornerRadius);
    style.insert(kTXStyleOpacity, m_style->opacity);
    return style;
}

// Each key is optional, and a value its reader does not accept skips the setter, so a partial
// dictionary leaves the other fields as they are. Values go through the ordinary setters; call it
// through applyStyle when the figure's style UUID must survive the changes.
void TXBaseFigure::setAttributesWithStyle(const QVariantMap& style)
{
    if (auto color = styleColor(style, kTXStylePenColor))
        setPenColor(*color);
    if (auto width = styleDouble(style, kTXStylePenWidth))
        setPenWidth(*width);
    // Tested by presence alone, so an empty pattern also reaches the setter; empty stands for a
    // solid line.
    if (style.contains(kTXStyleDashedPattern))
        setDashedPattern(style.value(kTXStyleDashedPattern).toString());
    if (canBeFilled()) {
        if (auto fill = styleInt(style, kTXStyleFillStyle))
            setFillStyle(*fill);
        if (auto color = styleColor(style, kTXStyleFillColor))
            setFillColor(*color);
        if (auto text = styleString(style, kTXStyleFillGradient)) {
            // Malformed text leaves the current gradient alone. Text without any stops parses to
            // an empty list, not to none, and so clears the gradient.
            if (auto stops = TXFigureStyle::gradientStopsFromString(*text))
                setFillGradient(*stops);
        }
        if (auto angle = styleDouble(style, kTXStyleGradientAngle))
            setGradientAngleInDegrees(*angle);
        if (auto text = styleString(style, kTXStyleGradientCenter)) {
            if (auto centre = TXFigureStyle::relativePointFromString(*text))
                setGradientRelativeCenterPosition(*centre);
        }
        if (auto use = styleBool(style, kTXStyleUseSmartFillColor))
            setUseSmartFillColor(*use);
    }
    if (auto use = styleBool(style, kTXStyleUseSmartTextColor))
        setUseSmartTextColor(*use);
    if (auto shadowed = styleBool(style, kTXStyleShadowed))
        setShadowed(*shadowed);
    if (auto color = styleColor(style, kTXStyleShadowColor))
        setShadowColor(*color);
    if (auto blur = styleDouble(style, kTXStyleShadowBlur))
        setShadowBlur(*blur);
    if (auto offset = styleDouble(style, kTXStyleShadowXOffset))
        setShadowXOffset(*offset);
    if (auto offset = styleDouble(style, kTXStyleShadowYOffset))
        setShadowYOffset(*offset);
    if (auto effect = styleInt(style, kTXStyleShadowEffect))
        setShadowEffect(*effect);
    if (auto use = styleBool(style, kTXStyleAutoUseAsTextShadow))
        setAutoUseAsTextShadow(*use);
    if (canCornerRadiusBeChanged()) {
        if (auto radius = styleDouble(style, kTXStyleCornerRadius))
            setCornerRadius(*radius);
    }
    if (auto opacity = styleDouble(style, kTXStyleOpacity))
        setOpacity(*opacity);
}

// Holds only these seven keys, with values from a freshly built TXFigureStyle. Applying it leaves
// the gradient, smart colours, shadow details and corner radius as they were. The fill keys are
// present for every kind, since setAttributesWithStyle skips them where canBeFilled is false.
QVariantMap TXBaseFigure::defaultStyle() const
{
    const TXFigureStyle defaults;
    QVariantMap style;
    style.insert(kTXStylePenColor, styleColorString(defaults.penColor));
    style.insert(kTXStylePenWidth, defaults.penWidth);
    style.insert(kTXStyleDashedPattern, defaults.dashedPattern);
    style.insert(kTXStyleFillStyle, defaults.fillStyle);
    style.insert(kTXStyleFillColor, styleColorString(defaults.fillColor));
    style.insert(kTXStyleShadowed, defaults.shadowed);
    style.insert(kTXStyleOpacity, defaults.opacity);
    return style;
}

} // namespace tavlocore
