// How the text of a figure looks beyond its attributes: a gradient over
// the glyphs, their own shadow, a number format, a placeholder; and the
// line height and spacing of its paragraphs.
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXStyleValues.h"

#include "tavlocore/meta/TXCustomDataKey.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tavlocore {

void TXAssetFigure::setTextGradient(const QGradientStops& stops)
{
    // The stops are sanitized before they are stored, so a caller may pass them as they come.
    changeSharedLook(m_rareAssetFields, &TXAssetFigureRareFields::textGradient,
                     TXFigureStyle::sanitizedGradientStops(stops), &TXAssetFigure::setTextGradient);
}

void TXAssetFigure::setTextGradientAngleInDegrees(double degrees)
{
    // The remainder of an infinite angle is not a number, so such input is dropped and the former
    // angle stays.
    if (!std::isfinite(degrees))
        return;
    // fmod keeps the sign: 450 is stored as 90 and -450 as -90, and a full 360 becomes 0.
    changeSharedLook(m_rareAssetFields, &TXAssetFigureRareFields::textGradientAngleInDegrees, std::fmod(degrees, 360.0),
                     &TXAssetFigure::setTextGradientAngleInDegrees);
}

void TXAssetFigure::setTextShadowed(bool shadowed)
{
    changeSharedLook(m_rareAssetFields, &TXAssetFigureRareFields::textShadowed, shadowed, &TXAssetFigure::setTextShadowed);
}

void TXAssetFigure::setTextShadowColor(const QColor& color)
{
    // An invalid colour is ignored and does not clear the one that is set.
    if (!color.isValid())
        return;
    changeSharedLook(m_rareAssetFields, &TXAssetFigureRareFields::textShadowColor, color,
                     &TXAssetFigure::setTextShadowColor);
}

void TXAssetFigure::setTextShadowBlur(double blur)
{
    // Has to come before the clamp, which would let a NaN through.
    if (!std::isfinite(blur))
        return;
    // A negative blur becomes 0, and one above the maximum becomes the maximum.
    changeSharedLook(m_rareAssetFields, &TXAssetFigureRareFields::textShadowBlur,
                     std::clamp(blur, 0.0, kTXMaximumTextShadowBlur), &TXAssetFigure::setTextShadowBlur);
}

void TXAssetFigure::setTextShadowXOffset(double offset)
{
    if (!std::isfinite(offset))
        return;
    // Offsets may be negative, so the same limit holds on both sides of 0.
    changeSharedLook(m_rareAssetFields, &TXAssetFigureRareFields::textShadowXOffset,
                     std::clamp(offset, -kTXMaximumTextShadowOffset, kTXMaximumTextShadowOffset),
                     &TXAssetFigure::setTextShadowXOffset);
}

void TXAssetFigure::setTextShadowYOffset(double offset)
{
    if (!std::isfinite(offset))
        return;
    changeSharedLook(m_rareAssetFields, &TXAssetFigureRareFields::textShadowYOffset,
                     std::clamp(offset, -kTXMaximumTextShadowOffset, kTXMaximumTextShadowOffset),
                     &TXAssetFigure::setTextShadowYOffset);
}

void TXAssetFigure::setTextFormatter(const QVariantMap& formatter)
{
    // Stored without a check of its contents; displayedText falls back to the plain text when no
    // formatter can be made from it.
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::textFormatter, formatter,
                      &TXAssetFigure::setTextFormatter);
}

namespace {

// The number a text reads as, in the user's locale or written plainly.
std::optional<double> numberOfText(const QString& string)
{
    const QString trimmed = string.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The user's locale goes first, as the same text can read differently: "1.234" is 1234 in a
    // German locale. Only a text the locale rejects is tried in the plain form.
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    // The parser also accepts words such as "inf" and "nan", which are no numbers to format.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// Builds the text to show and leaves m_text as typed. Each step that can't be done, from a missing
// formatter to an empty result, falls back to the unformatted text, so a format never makes a
// figure look empty.
TXAttributedString TXAssetFigure::displayedText() const
{
    const QVariantMap& formatter = m_rareAssetFields->textFormatter;
    if (formatter.isEmpty() || m_text.isEmpty())
        return textWithInlineMetaAsShown();
    // The whole text has to read as a number: " 12 " does, but "12 kg" is shown as it is.
    const std::optional<double> number = numberOfText(m_text.string());
    if (!number)
        return textWithInlineMetaAsShown();
    const std::optional<TXCustomDataKey> key = TXCustomDataKey::customDataKeyWithPropertyListRepresentation(formatter);
    if (!key)
        return textWithInlineMetaAsShown();
    const QString formatted = key->formattedStringWithValue(*number);
    if (formatted.isEmpty())
        return textWithInlineMetaAsShown();
    // The result can differ in length from the typed text, so its runs no longer fit and the first
    // character's attributes serve for all of it. Index 0 exists because an empty text has
    // returned above.
    return TXAttributedString(formatted, m_text.attributesAtIndex(0));
}

void TXAssetFigure::setPlaceholderText(const QString& text)
{
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::placeholderText, text,
                      &TXAssetFigure::setPlaceholderText);
}

void TXAssetFigure::resetTextLineHeight()
{
    setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(0, 0, 0, 0);
}

namespace {

// Runs without a paragraph style of their own take the defaults' and need
// no change.
TXTextAttributes withParagraphSpacing(TXTextAttributes attributes, double before, double after, bool always)
{
    // The text's runs pass false here and the defaults pass true, so the defaults get a style even
    // if they had none.
    if (!always && !attributes.has(TXTextAttributeKey::ParagraphStyle))
        return attributes;
    TXParagraphStyle paragraph = attributes.paragraphStyle();
    auto apply = [](double& field, double value) {
        // A value of -1 means leave this side alone. Other negatives become 0, so -3 gives 0 and 6
        // gives 6.
        if (value != -1 && std::isfinite(value))
            field = qMax(0.0, value);
    };
    apply(paragraph.paragraphSpacingBefore, before);
    apply(paragraph.paragraphSpacingAfter, after);
    // Attributes without a style get one only if a spacing really changed; passing -1 for both
    // adds nothing.
    if (paragraph != attributes.paragraphStyle() || attributes.has(TXTextAttributeKey::ParagraphStyle))
        attributes.setParagraphStyle(paragraph);
    return attributes;
}

} // namespace

void TXAssetFigure::setTextParagraphSpacingBeforeAfter(double before, double after)
{
    QList<TXAttributedString::Run> runs = m_text.runs();
    for (TXAttributedString::Run& run : runs)
        run.attributes = withParagraphSpacing(run.attributes, before, after, false);
    setActiveText(TXAttributedString::fromRuns(m_text.string(), runs));
    // Changed along with the runs, since runs without a paragraph style follow these defaults and
    // would otherwise keep the old spacing.
    setDefaultActiveTextAttributes(withParagraphSpacing(m_rareAssetFields->defaultTextAttributes, before, after, true));
    // Comes last, when both the text and the defaults have their new spacing, as the fitted height
    // depends on them.
    updateBounds();
}

// Writes the gradient and shadow values under the keys that setTextLookWithStyle reads. The number
// format and placeholder text are left out, so they don't travel with a style.
void TXAssetFigure::insertTextLookIntoStyle(const TXAssetFigureRareFields& look, QVariantMap& style)
{
    style.insert(kTXStyleTextGradient, TXFigureStyle::gradientStopsString(look.textGradient));
    style.insert(kTXStyleTextGradientAngle, look.textGradientAngleInDegrees);
    style.insert(kTXStyleTextShadowed, look.textShadowed);
    style.insert(kTXStyleTextShadowColor, styleColorString(look.textShadowColor));
    style.insert(kTXStyleTextShadowBlur, look.textShadowBlur);
    style.insert(kTXStyleTextShadowXOffset, look.textShadowXOffset);
    style.insert(kTXStyleTextShadowYOffset, look.textShadowYOffset);
}

// Applies only the keys that are present and readable, so a partial style leaves the rest of the
// look alone. Each value goes through its setter, which gives it the same limits as a direct call:
// a blur of -2 from a style is stored as 0.
void TXAssetFigure::setTextLookWithStyle(const QVariantMap& style)
{
    if (auto text = styleString(style, kTXStyleTextGradient)) {
        // A string that can't be parsed keeps the current gradient.
        if (auto stops = TXFigureStyle::gradientStopsFromString(*text))
            setTextGradient(*stops);
    }
    if (auto angle = styleDouble(style, kTXStyleTextGradientAngle))
        setTextGradientAngleInDegrees(*angle);
    if (auto shadowed = styleBool(style, kTXStyleTextShadowed))
        setTextShadowed(*shadowed);
    if (auto color = styleColor(style, kTXStyleTextShadowColor))
        setTextShadowColor(*color);
    if (auto blur = styleDouble(style, kTXStyleTextShadowBlur))
        setTextShadowBlur(*blur);
    if (auto offset = styleDouble(style, kTXStyleTextShadowXOffset))
        setTextShadowXOffset(*offset);
    if (auto offset = styleDouble(style, kTXStyleTextShadowYOffset))
        setTextShadowYOffset(*offset);
}

} // namespace tavlocore
