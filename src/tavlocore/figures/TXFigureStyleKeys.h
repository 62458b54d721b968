/*
 * Holds the string keys under which a style dictionary stores its values, shared by the code that
 * writes a style and the code that reads it. TXLineFigure, for one, fills a QVariantMap under
 * these keys in currentStyle and looks the same keys up again in setAttributesWithStyle. Being
 * inline, each constant is one object for the whole program however many sources include the
 * header. The text is what gets matched, so a style written under an old spelling is no longer
 * found once a string here changes.
 */
#pragma once

#include <QString>

namespace tavlocore {

// Keys of a figure style dictionary. Colours are "#rrggbb" or "#aarrggbb"
// strings; numbers and booleans may also come as text ("12.0", "1").
inline const QString kTXStylePenColor = QStringLiteral("penColor");
inline const QString kTXStylePenWidth = QStringLiteral("penWidth");
inline const QString kTXStyleDashedPattern = QStringLiteral("dashedPattern");
// TXLineFigure::defaultStyle takes this key and fillColor out of the style it gets from the base
// class, so a reader must cope with a style that has neither.
inline const QString kTXStyleFillStyle = QStringLiteral("fillStyle");
inline const QString kTXStyleFillColor = QStringLiteral("fillColor");
inline const QString kTXStyleShadowed = QStringLiteral("shadowed");
inline const QString kTXStyleShadowColor = QStringLiteral("shadowColor");
inline const QString kTXStyleShadowBlur = QStringLiteral("shadowBlur");
inline const QString kTXStyleShadowXOffset = QStringLiteral("shadowXOffset");
inline const QString kTXStyleShadowYOffset = QStringLiteral("shadowYOffset");
inline const QString kTXStyleCornerRadius = QStringLiteral("cornerRadius");
inline const QString kTXStyleOpacity = QStringLiteral("opacity");
// Gradient stops as "offset:#colour" joined by ";", the centre as "{x, y}".
inline const QString kTXStyleFillGradient = QStringLiteral("fillGradient");
inline const QString kTXStyleGradientAngle = QStringLiteral("gradientAngle");
inline const QString kTXStyleGradientCenter = QStringLiteral("gradientCenter");
inline const QString kTXStyleUseSmartFillColor = QStringLiteral("useSmartFillColor");
inline const QString kTXStyleUseSmartTextColor = QStringLiteral("useSmartTextColor");
inline const QString kTXStyleShadowEffect = QStringLiteral("shadowEffect");
inline const QString kTXStyleAutoUseAsTextShadow = QStringLiteral("autoUseAsTextShadow");
inline const QString kTXStyleShapeShifterName = QStringLiteral("shapeShifterName");
inline const QString kTXStylePreviewShapeShifterName = QStringLiteral("previewShapeShifterName");
inline const QString kTXStyleFamilyName = QStringLiteral("familyName");
inline const QString kTXStyleFontSize = QStringLiteral("fontSize");
inline const QString kTXStyleBold = QStringLiteral("bold");
inline const QString kTXStyleItalic = QStringLiteral("italic");
// text face, kern, capitalisation
inline const QString kTXStyleFontStyleName = QStringLiteral("fontStyleName");
inline const QString kTXStyleKern = QStringLiteral("kern");
inline const QString kTXStyleCapitalization = QStringLiteral("capitalization");
inline const QString kTXStyleTextColor = QStringLiteral("textColor");
inline const QString kTXStyleTextGradient = QStringLiteral("textGradient");
inline const QString kTXStyleTextGradientAngle = QStringLiteral("textGradientAngle");
inline const QString kTXStyleTextShadowed = QStringLiteral("textShadowed");
inline const QString kTXStyleTextShadowColor = QStringLiteral("textShadowColor");
inline const QString kTXStyleTextShadowBlur = QStringLiteral("textShadowBlur");
inline const QString kTXStyleTextShadowXOffset = QStringLiteral("textShadowXOffset");
inline const QString kTXStyleTextShadowYOffset = QStringLiteral("textShadowYOffset");
inline const QString kTXStyleHorizontalAlignment = QStringLiteral("horizontalAlignment");
inline const QString kTXStyleFreeFormSizing = QStringLiteral("freeFormSizing");
inline const QString kTXStyleInternalMargin = QStringLiteral("internalMargin");
// An int from the line type enumeration. TXLineFigure::setLineType clamps it between 0 and
// kTXLineTypeOrthogonal, so a larger number read from a style ends up as orthogonal.
inline const QString kTXStyleLineType = QStringLiteral("lineType");
// A full class name such as "TXArrowLineDecoration", not the short "Arrow". An empty string is a
// value of its own and takes the decoration off, whereas a missing key leaves the line's
// decoration as it is. The tail key works the same way.
inline const QString kTXStyleHeadDecoration = QStringLiteral("headDecoration");
// Kept apart from the decoration's name, so it can be true while the decoration is empty or has no
// inside to fill.
inline const QString kTXStyleHeadDecorationFilled = QStringLiteral("headDecorationFilled");
inline const QString kTXStyleTailDecoration = QStringLiteral("tailDecoration");
inline const QString kTXStyleTailDecorationFilled = QStringLiteral("tailDecorationFilled");
// A factor on the decoration's size. Lines clamp it to 0.1 to 10, so 25 is applied as 10, and a
// value that is not finite is ignored.
inline const QString kTXStyleDecorationScale = QStringLiteral("decorationScale");
// Idea-space styles: kTXStyleFillColor ("#00000000" for no fill),
// kTXStyleFillGradient, kTXStyleGradientAngle and kTXStyleGradientCenter as
// figures have them, and these; the picture is PNG data.
inline const QString kTXStyleBackgroundFillStyle = QStringLiteral("backgroundFillStyle");
inline const QString kTXStylePageBreakColor = QStringLiteral("pageBreakColor");
inline const QString kTXStyleBackgroundImage = QStringLiteral("backgroundImage");
inline const QString kTXStyleBackgroundImageTechnique = QStringLiteral("backgroundImageTechnique");
inline const QString kTXStyleBackgroundImageOpacity = QStringLiteral("backgroundImageOpacity");
// The size a style saved with it gives new figures (currentStyleWithSize).
inline const QString kTXStyleWidth = QStringLiteral("width");
inline const QString kTXStyleHeight = QStringLiteral("height");

} // namespace tavlocore
