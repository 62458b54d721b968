// The style dictionary of TXBaseFigure: outline, fill, shadow and opacity.
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXStyleValues.h"

namespace tavlocore {

QVariantMap TXBaseFigure::currentStyle() const
{
    QVariantMap style;
    style.insert(kTXStylePenColor, styleColorString(m_style->penColor));
    style.insert(kTXStylePenWidth, m_style->penWidth);
    style.insert(kTXStyleDashedPattern, m_style->dashedPattern);
    if (canBeFilled()) {
        style.insert(kTXStyleFillStyle, m_style->fillStyle);
        style.insert(kTXStyleFillColor, styleColorString(m_style->fillColor));
    }
    style.insert(kTXStyleShadowed, m_style->shadowed);
    style.insert(kTXStyleShadowColor, styleColorString(m_style->shadowColor));
    style.insert(kTXStyleShadowBlur, m_style->shadowBlur);
    style.insert(kTXStyleShadowXOffset, m_style->shadowXOffset);
    style.insert(kTXStyleShadowYOffset, m_style->shadowYOffset);
    if (canCornerRadiusBeChanged())
        style.insert(kTXStyleCornerRadius, m_style->cornerRadius);
    style.insert(kTXStyleOpacity, m_style->opacity);
    return style;
}

void TXBaseFigure::setAttributesWithStyle(const QVariantMap& style)
{
    if (auto color = styleColor(style, kTXStylePenColor))
        setPenColor(*color);
    if (auto width = styleDouble(style, kTXStylePenWidth))
        setPenWidth(*width);
    if (style.contains(kTXStyleDashedPattern))
        setDashedPattern(style.value(kTXStyleDashedPattern).toString());
    if (canBeFilled()) {
        if (auto fill = styleInt(style, kTXStyleFillStyle))
            setFillStyle(*fill);
        if (auto color = styleColor(style, kTXStyleFillColor))
            setFillColor(*color);
    }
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
    if (canCornerRadiusBeChanged()) {
        if (auto radius = styleDouble(style, kTXStyleCornerRadius))
            setCornerRadius(*radius);
    }
    if (auto opacity = styleDouble(style, kTXStyleOpacity))
        setOpacity(*opacity);
}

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
