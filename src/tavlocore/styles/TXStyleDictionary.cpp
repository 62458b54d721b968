/*
 * Filters style dictionaries so that only values of the expected kind and size get through. One
 * table gives the kind of each known key, checkedValue() brings a single value into that kind's
 * form or rejects it, and sanitizedStyle() applies this to a whole dictionary. The pasteboard
 * functions use the same filter in both directions but differ in strictness: writing leaves out
 * what fails, while reading refuses the whole dictionary if anything was left out.
 */
#include "tavlocore/styles/TXStyleDictionary.h"

#include "tavlocore/figures/TXFigureStyle.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXStyleValues.h"

#include "platform/PropertyList.h"

#include <QHash>

#include <cmath>

namespace tavlocore {

namespace {

constexpr qsizetype kMaximumTextLength = 1024;
constexpr qsizetype kMaximumKeyLength = 128;
constexpr int kMaximumKeys = 256;
// Compared with the absolute value, so -1.0e7 and 1.0e7 themselves still pass. It applies to known
// keys; a number under an unknown key only has to be finite.
constexpr double kMaximumNumber = 1.0e7;
// Far more than the largest style written here takes.
constexpr qsizetype kMaximumPasteboardBytes = 256 * 1024;
// An idea-space style's picture.
constexpr qsizetype kMaximumDataLength = 32 * 1024 * 1024;

const QHash<QString, TXStyleValueKind>& knownKeys()
{
    using Kind = TXStyleValueKind;
    // Built once on first use and only read afterwards. A new style key needs an entry here:
    // without one it is treated as unknown, which drops it when copying and makes a paste
    // containing it fail.
    static const QHash<QString, TXStyleValueKind> keys = {
        {kTXStylePenColor, Kind::Color},
        {kTXStylePenWidth, Kind::Number},
        {kTXStyleDashedPattern, Kind::Text},
        {kTXStyleFillStyle, Kind::Number},
        {kTXStyleFillColor, Kind::Color},
        {kTXStyleShadowed, Kind::Bool},
        {kTXStyleShadowColor, Kind::Color},
        {kTXStyleShadowBlur, Kind::Number},
        {kTXStyleShadowXOffset, Kind::Number},
        {kTXStyleShadowYOffset, Kind::Number},
        {kTXStyleCornerRadius, Kind::Number},
        {kTXStyleOpacity, Kind::Number},
        {kTXStyleFillGradient, Kind::Text},
        {kTXStyleGradientAngle, Kind::Number},
        {kTXStyleGradientCenter, Kind::Text},
        {kTXStyleUseSmartFillColor, Kind::Bool},
        {kTXStyleUseSmartTextColor, Kind::Bool},
        {kTXStyleShadowEffect, Kind::Number},
        {kTXStyleAutoUseAsTextShadow, Kind::Bool},
        {kTXStyleShapeShifterName, Kind::Text},
        {kTXStylePreviewShapeShifterName, Kind::Text},
        {kTXStyleFamilyName, Kind::Text},
        {kTXStyleFontSize, Kind::Number},
        {kTXStyleBold, Kind::Bool},
        {kTXStyleItalic, Kind::Bool},
        // text face, kern, capitalisation
        {kTXStyleFontStyleName, Kind::Text},
        {kTXStyleKern, Kind::Number},
        {kTXStyleCapitalization, Kind::Number},
        {kTXStyleTextColor, Kind::Color},
        {kTXStyleTextGradient, Kind::Text},
        {kTXStyleTextGradientAngle, Kind::Number},
        {kTXStyleTextShadowed, Kind::Bool},
        {kTXStyleTextShadowColor, Kind::Color},
        {kTXStyleTextShadowBlur, Kind::Number},
        {kTXStyleTextShadowXOffset, Kind::Number},
        {kTXStyleTextShadowYOffset, Kind::Number},
        {kTXStyleHorizontalAlignment, Kind::Number},
        {kTXStyleFreeFormSizing, Kind::Bool},
        {kTXStyleInternalMargin, Kind::Number},
        {kTXStyleLineType, Kind::Number},
        {kTXStyleHeadDecoration, Kind::Text},
        {kTXStyleHeadDecorationFilled, Kind::Bool},
        {kTXStyleTailDecoration, Kind::Text},
        {kTXStyleTailDecorationFilled, Kind::Bool},
        {kTXStyleDecorationScale, Kind::Number},
        {kTXStyleWidth, Kind::Number},
        {kTXStyleHeight, Kind::Number},
        // idea spaces
        {kTXStyleBackgroundFillStyle, Kind::Number},
        {kTXStylePageBreakColor, Kind::Color},
        {kTXStyleBackgroundImage, Kind::Data},
        {kTXStyleBackgroundImageTechnique, Kind::Number},
        {kTXStyleBackgroundImageOpacity, Kind::Number},
    };
    return keys;
}

bool isPlainValue(const QVariant& value)
{
    // An unknown key has no kind to check against, so only short texts, flags and finite numbers
    // pass; lists, dictionaries and binary data do not.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return true;
    case QMetaType::QString:
        return value.toString().size() <= kMaximumTextLength;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return std::isfinite(value.toDouble());
    default:
        return false;
    }
}

// The value as the key's kind holds it, or nothing.
QVariant checkedValue(const QVariantMap& style, const QString& key, TXStyleValueKind kind)
{
    // An invalid QVariant means rejected. There is no default case, so a kind without a case of
    // its own ends at the return after the switch and is rejected as well.
    switch (kind) {
    case TXStyleValueKind::Color: {
        // Type and length are tested before the colour is parsed, and the parse is only a test:
        // the string is passed on as it was.
        const QVariant value = style.value(key);
        if (value.typeId() != QMetaType::QString || value.toString().size() > kMaximumTextLength)
            return {};
        return styleColor(style, key) ? value : QVariant();
    }
    case TXStyleValueKind::Number: {
        // Whatever numeric type was stored, the result is a double.
        const std::optional<double> number = styleDouble(style, key);
        if (!number || std::abs(*number) > kMaximumNumber)
            return {};
        return *number;
    }
    case TXStyleValueKind::Bool: {
        const std::optional<bool> flag = styleBool(style, key);
        return flag ? QVariant(*flag) : QVariant();
    }
    case TXStyleValueKind::Text: {
        const std::optional<QString> text = styleString(style, key);
        if (!text || text->size() > kMaximumTextLength)
            return {};
        // Structured texts are kept in the form they are written in.
        if (key == kTXStyleFillGradient) {
            // Parsing and writing again gives one spelling for equal gradients, and a text that
            // does not parse is dropped.
            const auto stops = TXFigureStyle::gradientStopsFromString(*text);
            return stops ? QVariant(TXFigureStyle::gradientStopsString(*stops)) : QVariant();
        }
        if (key == kTXStyleGradientCenter) {
            const auto centre = TXFigureStyle::relativePointFromString(*text);
            return centre ? QVariant(TXFigureStyle::relativePointString(*centre)) : QVariant();
        }
        return *text;
    }
    case TXStyleValueKind::Data: {
        const QVariant value = style.value(key);
        if (value.typeId() != QMetaType::QByteArray || value.toByteArray().size() > kMaximumDataLength)
            return {};
        return value;
    }
    }
    return {};
}

} // namespace

std::optional<TXStyleValueKind> styleValueKindForKey(const QString& key)
{
    const auto it = knownKeys().constFind(key);
    if (it == knownKeys().cend())
        return std::nullopt;
    return *it;
}

QVariantMap sanitizedStyle(const QVariantMap& style, bool keepUnknownKeys)
{
    QVariantMap result;
    // The limit counts what was kept, not what was seen, so rejected entries use up no room. The
    // map runs in key order, so when more than 256 would pass, those sorting last are left out.
    for (auto it = style.cbegin(); it != style.cend() && result.size() < kMaximumKeys; ++it) {
        if (const std::optional<TXStyleValueKind> kind = styleValueKindForKey(it.key())) {
            // A known key with a bad value is dropped here even when unknown keys are kept; it
            // never reaches the looser check below.
            const QVariant value = checkedValue(style, it.key(), *kind);
            if (value.isValid())
                result.insert(it.key(), value);
        } else if (keepUnknownKeys && it.key().size() <= kMaximumKeyLength && isPlainValue(it.value())) {
            result.insert(it.key(), it.value());
        }
    }
    return result;
}

QByteArray styleDictionaryPasteboardData(const QVariantMap& style)
{
    // Unknown keys are left out because the reading side refuses a dictionary that has any.
    return platform::dataFromPropertyList(sanitizedStyle(style, false), platform::PropertyListFormat::Binary);
}

std::optional<QVariantMap> styleDictionaryFromPasteboardData(const QByteArray& data)
{
    // The size is checked before parsing, so an oversized pasteboard costs no parsing work.
    if (data.isEmpty() || data.size() > kMaximumPasteboardBytes)
        return std::nullopt;
    const QVariant value = platform::propertyListFromData(data);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap style = value.toMap();
    QVariantMap checked = sanitizedStyle(style, false);
    // The filter only ever removes entries, so equal counts mean that every one passed. With 5
    // keys of which one is unknown, 4 remain and the paste is refused; an empty dictionary is
    // accepted.
    if (checked.size() != style.size())
        return std::nullopt;
    return checked;
}

} // namespace tavlocore
