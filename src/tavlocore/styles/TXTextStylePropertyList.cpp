/*
 * Converts style attributes to a property list and back, guided by the tables of character keys
 * and paragraph fields. Writing stores only the attributes that are present. Reading starts from
 * an empty set and checks the type and range of each value, so a bad one costs its own key and not
 * the rest. The paragraph fields sit together in a nested dictionary, handled apart from the
 * character keys.
 */
#include "tavlocore/styles/TXTextStylePropertyList.h"

#include "tavlocore/styles/TXTextStyle.h"
#include "tavlocore/styles/TXTextStyleKeys.h"

#include "hvcore/ColorStrings.h"

#include <cmath>

namespace tavlocore {

using namespace textstylekeys;
using K = TXTextAttributeKey;

namespace {

const QString kParagraphStyleKey = QStringLiteral("paragraphStyle");
// Values beyond these limits are dropped, not clamped. The family limit also holds for the font
// style name, and the font size limit also bounds the baseline offset in both directions.
constexpr qsizetype kMaximumFamilyLength = 256;
constexpr double kMaximumFontSize = 10000;
constexpr double kMaximumParagraphLength = 100000;
constexpr double kMaximumParagraphCode = 1000;

bool isColorKey(TXTextAttributeKey key)
{
    return key == K::ForegroundColor || key == K::BackgroundColor;
}

std::optional<double> finiteNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (std::isfinite(number))
            return number;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Sets the one attribute if the value passes its checks and otherwise leaves it absent. Colours,
// strings and the bool are handled first, since finiteNumber would turn them all away.
void readCharacterKey(TXTextAttributes& attributes, TXTextAttributeKey key, const QVariant& value)
{
    if (isColorKey(key)) {
        if (value.typeId() != QMetaType::QString)
            return;
        const QColor color = hvcore::colorForString(value.toString());
        if (!color.isValid())
            return;
        if (key == K::ForegroundColor)
            attributes.setForegroundColor(color);
        else
            attributes.setBackgroundColor(color);
        return;
    }
    if (key == K::FontFamily) {
        // An empty family is refused, while the font style name below may be empty.
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()
            && value.toString().size() <= kMaximumFamilyLength)
            attributes.setFontFamily(value.toString());
        return;
    }
    if (key == K::Italic) {
        if (value.typeId() == QMetaType::Bool)
            attributes.setItalic(value.toBool());
        return;
    }
    if (key == K::FontStyleName) {
        if (value.typeId() == QMetaType::QString && value.toString().size() <= kMaximumFamilyLength)
            attributes.setFontStyleName(value.toString());
        return;
    }
    const std::optional<double> number = finiteNumber(value);
    if (!number)
        return;
    // The range checks come before the casts to int, because converting a double that int cannot
    // hold is undefined. The casts drop the fraction: a weight of 400.9 is stored as 400, while
    // 1000.5 is over the limit and skipped.
    switch (key) {
    case K::FontSize:
        if (*number > 0 && *number <= kMaximumFontSize)
            attributes.setFontSize(*number);
        break;
    case K::FontWeight:
        if (*number >= 1 && *number <= 1000)
            attributes.setFontWeight(int(*number));
        break;
    case K::BaselineOffset:
        if (std::abs(*number) <= kMaximumFontSize)
            attributes.setBaselineOffset(*number);
        break;
    case K::Strikethrough:
    case K::Underline:
        if (*number >= 0 && *number <= 0xFFFF) {
            if (key == K::Strikethrough)
                attributes.setStrikethrough(int(*number));
            else
                attributes.setUnderline(int(*number));
        }
        break;
    case K::Superscript:
        // Negative values are allowed: -2 passes and -17 is dropped.
        if (std::abs(*number) <= 16)
            attributes.setSuperscript(int(*number));
        break;
    case K::Kern:
        // No range applies here, so the finite check above is the only limit.
        attributes.setKern(*number);
        break;
    case K::Capitalization:
        if (*number >= 0 && *number <= 4)
            attributes.setCapitalization(int(*number));
        break;
    default:
        break;
    }
}

} // namespace

QVariantMap propertyListForTextStyleAttributes(const TXTextAttributes& attributes)
{
    QVariantMap list;
    for (const CharacterKey& key : characterKeys()) {
        // An absent attribute gets no entry, so reading the list back leaves it absent instead of
        // giving it a default value.
        if (!attributes.has(key.key))
            continue;
        const QString name = QLatin1String(key.name);
        switch (key.key) {
        case K::FontFamily: list.insert(name, attributes.fontFamily()); break;
        case K::FontSize: list.insert(name, attributes.fontSize()); break;
        // Whole numbers go in as qint64, one of the types finiteNumber accepts on the way back.
        case K::FontWeight: list.insert(name, qint64(attributes.fontWeight())); break;
        // Stored as a bool, the only type readCharacterKey takes for this key.
        case K::Italic: list.insert(name, attributes.isItalic()); break;
        case K::ForegroundColor: list.insert(name, hvcore::stringForColor(attributes.foregroundColor())); break;
        case K::BackgroundColor: list.insert(name, hvcore::stringForColor(attributes.backgroundColor())); break;
        case K::BaselineOffset: list.insert(name, attributes.baselineOffset()); break;
        case K::Strikethrough: list.insert(name, qint64(attributes.strikethrough())); break;
        case K::Underline: list.insert(name, qint64(attributes.underline())); break;
        case K::Superscript: list.insert(name, qint64(attributes.superscript())); break;
        case K::FontStyleName: list.insert(name, attributes.fontStyleName()); break;
        case K::Kern: list.insert(name, attributes.kern()); break;
        case K::Capitalization: list.insert(name, qint64(attributes.capitalization())); break;
        default: break;
        }
    }
    if (attributes.has(K::ParagraphStyle)) {
        QVariantMap paragraph;
        // Every field is written, including those at their default, so a stored paragraph does not
        // depend on what the defaults are when it is read.
        for (const ParagraphField& field : paragraphFields()) {
            const double value = field.get(attributes.paragraphStyle());
            if (field.integer)
                paragraph.insert(QLatin1String(field.name), qint64(value));
            else
                paragraph.insert(QLatin1String(field.name), value);
        }
        list.insert(kParagraphStyleKey, paragraph);
    }
    return list;
}

TXTextAttributes textStyleAttributesFromPropertyList(const QVariantMap& propertyList)
{
    TXTextAttributes attributes;
    for (auto it = propertyList.cbegin(); it != propertyList.cend(); ++it) {
        // The lookup gives 0 for unknown names and also for "paragraphStyle", which is read
        // separately after the loop.
        if (const quint32 key = characterKeyForName(it.key()))
            readCharacterKey(attributes, TXTextAttributeKey(key), it.value());
    }
    const QVariant paragraphValue = propertyList.value(kParagraphStyleKey);
    if (paragraphValue.typeId() == QMetaType::QVariantMap) {
        const QVariantMap fields = paragraphValue.toMap();
        // Starts as a default paragraph, and fields that are missing or refused keep that value.
        // Even an empty dictionary therefore sets a paragraph style, whereas a missing one sets
        // none.
        TXParagraphStyle paragraph;
        for (const ParagraphField& field : paragraphFields()) {
            const std::optional<double> value = finiteNumber(fields.value(QLatin1String(field.name)));
            if (!value)
                continue;
            // The limit is tested before truncation: for an integer field 2.7 becomes 2, but
            // 1000.5 is skipped although its whole part would fit. Negative values pass within the
            // same bound.
            const double limit = field.integer ? kMaximumParagraphCode : kMaximumParagraphLength;
            if (std::abs(*value) <= limit)
                field.set(paragraph, field.integer ? std::trunc(*value) : *value);
        }
        attributes.setParagraphStyle(paragraph);
    }
    return attributes;
}

} // namespace tavlocore
