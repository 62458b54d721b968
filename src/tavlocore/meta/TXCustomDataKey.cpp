/*
 * Formats custom data values for display and converts keys to and from property lists. A value
 * shown as text goes straight through unformattedStringWithValue; for the number styles it is
 * first read as a finite number and then formatted by ICU, and the prefix and suffix are added
 * last. A null string means at each stage that there is nothing to show, so a failure never leaves
 * a lone prefix or suffix. Keys read from a property list are checked entry by entry before the
 * setters bring them into range.
 */
#include "tavlocore/meta/TXCustomDataKey.h"

#include "tavlocore/meta/TXManagerCodec.h"

#include <QLocale>

#include <unicode/unum.h>

#include <cmath>
#include <memory>

namespace tavlocore {

namespace {

const QString kPlistUUID = QStringLiteral("UUID");
const QString kPlistName = QStringLiteral("Name");
const QString kPlistPrefix = QStringLiteral("Prefix");
const QString kPlistSuffix = QStringLiteral("Suffix");
const QString kPlistNumberStyle = QStringLiteral("Number Style");
const QString kPlistGrouping = QStringLiteral("Uses Grouping Separator");
const QString kPlistDecimals = QStringLiteral("Number Of Decimals");
// Names and affixes are short; longer text in a file is refused.
constexpr qsizetype kMaximumTextLength = 4096;

// Decimal and the unassigned 7 both end in the default. Text does not come this far, because the
// caller handles it before asking for a number.
UNumberFormatStyle icuStyle(int style)
{
    switch (style) {
    case TXCustomDataKey::kNumberStyleCurrency: return UNUM_CURRENCY;
    case TXCustomDataKey::kNumberStylePercent: return UNUM_PERCENT;
    case TXCustomDataKey::kNumberStyleScientific: return UNUM_SCIENTIFIC;
    case TXCustomDataKey::kNumberStyleSpellOut: return UNUM_SPELLOUT;
    case TXCustomDataKey::kNumberStyleOrdinal: return UNUM_ORDINAL;
    case TXCustomDataKey::kNumberStyleCurrencyISOCode: return UNUM_CURRENCY_ISO;
    case TXCustomDataKey::kNumberStyleCurrencyPlural: return UNUM_CURRENCY_PLURAL;
    case TXCustomDataKey::kNumberStyleCurrencyAccounting: return UNUM_CURRENCY_ACCOUNTING;
    default: return UNUM_DECIMAL;
    }
}

// Spelt-out and ordinal numbers are rule based: they have no grouping or
// decimals to set.
bool isRuleBased(int style)
{
    return style == TXCustomDataKey::kNumberStyleSpellOut || style == TXCustomDataKey::kNumberStyleOrdinal;
}

struct FormatCloser {
    void operator()(UNumberFormat* format) const { unum_close(format); }
};

// Types not listed, such as booleans and dates, give no number, although QVariant could convert
// some of them.
std::optional<double> numberOfValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt: {
        const double number = value.toDouble();
        // Infinity and NaN are refused here and for text below, so ICU is only given finite
        // numbers.
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    case QMetaType::QString: {
        // Stored text is plain ("1234.5"); typed text may use the user's
        // own decimal separator.
        const QString text = value.toString().trimmed();
        bool ok = false;
        // The C locale goes first so that stored text reads the same for every user. “1234,5”
        // fails there and is then read as 1234.5 where the user's locale has a decimal comma.
        double number = QLocale::c().toDouble(text, &ok);
        if (!ok)
            number = QLocale().toDouble(text, &ok);
        return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString formattedNumber(double number, const TXCustomDataKey& key, const QString& localeName)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = localeName.toUtf8();
    std::unique_ptr<UNumberFormat, FormatCloser> format(
        unum_open(icuStyle(key.numberStyle()), nullptr, 0, locale.constData(), nullptr, &status));
    if (U_FAILURE(status) || !format)
        return {};
    if (!isRuleBased(key.numberStyle())) {
        unum_setAttribute(format.get(), UNUM_GROUPING_USED, key.usesGroupingSeparator() ? 1 : 0);
        // ICU's scientific pattern counts significant digits; one digit
        // before the point makes the decimals the number of decimals shown.
        if (key.numberStyle() == TXCustomDataKey::kNumberStyleScientific)
            unum_setAttribute(format.get(), UNUM_MIN_INTEGER_DIGITS, 1);
        // Minimum and maximum are set to the same number, so decimals are padded as well as cut:
        // with 2 decimals, 1.5 shows as “1.50” in en_US. When free, the style's own limits stay.
        if (key.maxNumberOfDecimals() != TXCustomDataKey::kFreeNumberOfDecimals) {
            const int32_t decimals = int32_t(key.maxNumberOfDecimals());
            unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, decimals);
            unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, decimals);
        }
    }
    // A result of exactly 256 units still fits, since the length is passed on and no terminator is
    // needed. A longer one sets a failure status and gives null instead of a cut number.
    UChar buffer[256];
    const int32_t length = unum_formatDouble(format.get(), number, buffer, 256, nullptr, &status);
    if (U_FAILURE(status) || length < 0 || length > 256)
        return {};
    return QString(reinterpret_cast<const QChar*>(buffer), length);
}

} // namespace

TXCustomDataKey TXCustomDataKey::customDataKey()
{
    TXCustomDataKey key;
    key.m_uuid = managercodec::newUUID();
    return key;
}

void TXCustomDataKey::setNumberStyle(int style)
{
    // Out of range falls back to text instead of the nearest style: 11 becomes 0, not 10.
    m_numberStyle = style >= 0 && style <= kMaximumNumberStyle ? style : kNumberStyleText;
}

void TXCustomDataKey::setMaxNumberOfDecimals(qint64 decimals)
{
    // 21 becomes free, 20 stays, and -3 becomes 0, which shows no decimals at all.
    if (decimals > kMaximumFixedNumberOfDecimals)
        m_maxNumberOfDecimals = kFreeNumberOfDecimals;
    else
        m_maxNumberOfDecimals = qMax<qint64>(0, decimals);
}

QString TXCustomDataKey::formattedStringWithValue(const QVariant& value) const
{
    return formattedStringWithValueInLocale(value, QLocale().name());
}

QString TXCustomDataKey::formattedStringWithValueInLocale(const QVariant& value, const QString& localeName) const
{
    if (!value.isValid() || value.isNull())
        return {};
    QString shown;
    if (m_numberStyle == kNumberStyleText) {
        shown = unformattedStringWithValue(value);
    } else {
        const std::optional<double> number = numberOfValue(value);
        if (!number)
            return {};
        shown = formattedNumber(*number, *this, localeName);
    }
    // The test is for null, not for empty: an empty but present text is still shown between prefix
    // and suffix.
    if (shown.isNull())
        return {};
    return m_prefix + shown + m_suffix;
}

QString TXCustomDataKey::unformattedStringWithValue(const QVariant& value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives “0.3”, not
    // “0.30000000000000004”.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QVariantMap TXCustomDataKey::propertyListRepresentation() const
{
    // The style is widened to qint64 because the reader accepts only that integer type.
    QVariantMap plist{
        {kPlistUUID, m_uuid},
        {kPlistName, m_name},
        {kPlistPrefix, m_prefix},
        {kPlistSuffix, m_suffix},
        {kPlistNumberStyle, qint64(m_numberStyle)},
        {kPlistGrouping, m_usesGroupingSeparator},
    };
    // Free is expressed by leaving the entry out; the reader then keeps its free default.
    if (m_maxNumberOfDecimals != kFreeNumberOfDecimals)
        plist.insert(kPlistDecimals, m_maxNumberOfDecimals);
    return plist;
}

std::optional<TXCustomDataKey> TXCustomDataKey::customDataKeyWithPropertyListRepresentation(const QVariant& plist)
{
    if (plist.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = plist.toMap();
    TXCustomDataKey key;
    const std::optional<QString> uuid = managercodec::readUUID(QCborValue::fromVariant(map.value(kPlistUUID)));
    if (!uuid)
        return std::nullopt;
    key.m_uuid = *uuid;
    // A missing entry is fine and leaves the field at its default. Only a present entry of the
    // wrong type or length returns false, which refuses the whole key.
    const auto text = [&](const QString& name, QString* field) {
        const QVariant value = map.value(name);
        if (!value.isValid())
            return true;
        if (value.typeId() != QMetaType::QString || value.toString().size() > kMaximumTextLength)
            return false;
        *field = value.toString();
        return true;
    };
    const auto integer = [&](const QString& name, qint64* field) {
        const QVariant value = map.value(name);
        if (!value.isValid())
            return true;
        if (value.typeId() != QMetaType::LongLong)
            return false;
        *field = value.toLongLong();
        return true;
    };
    qint64 style = kNumberStyleText;
    qint64 decimals = kFreeNumberOfDecimals;
    if (!text(kPlistName, &key.m_name) || !text(kPlistPrefix, &key.m_prefix) || !text(kPlistSuffix, &key.m_suffix)
        || !integer(kPlistNumberStyle, &style) || !integer(kPlistDecimals, &decimals))
        return std::nullopt;
    const QVariant grouping = map.value(kPlistGrouping);
    if (grouping.isValid() && grouping.typeId() != QMetaType::Bool)
        return std::nullopt;
    // Checked before the cast to int, which would turn 4294967297 into the valid style 1. Unlike a
    // style out of range, decimals out of range do not refuse the key; the setter adjusts them.
    if (style < 0 || style > kMaximumNumberStyle)
        return std::nullopt;
    key.m_usesGroupingSeparator = grouping.toBool();
    key.setNumberStyle(int(style));
    key.setMaxNumberOfDecimals(decimals);
    return key;
}

} // namespace tavlocore
