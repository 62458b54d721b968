#pragma once

#include <QCborMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace tavlocore {

// A key of the project's custom data (figures keep values under its UUID)
// and the way its values are shown: text, or a number formatted in one of
// the system number styles, with a prefix and a suffix around it. Also the
// formatting record of text formatters. A value.
class TXCustomDataKey {
public:
    // The number styles of the system number formatter; 7 is not one of
    // them and formats as a decimal.
    enum NumberStyle : int {
        kNumberStyleText = 0,
        kNumberStyleDecimal = 1,
        kNumberStyleCurrency = 2,
        kNumberStylePercent = 3,
        kNumberStyleScientific = 4,
        kNumberStyleSpellOut = 5,
        kNumberStyleOrdinal = 6,
        kNumberStyleCurrencyISOCode = 8,
        kNumberStyleCurrencyPlural = 9,
        kNumberStyleCurrencyAccounting = 10,
    };
    static constexpr int kMaximumNumberStyle = kNumberStyleCurrencyAccounting;
    // No fixed number of decimals: the style's own.
    static constexpr qint64 kFreeNumberOfDecimals = INT64_MAX;
    // More decimals than a double holds are of no use.
    static constexpr qint64 kMaximumFixedNumberOfDecimals = 20;

    // A new key with a new UUID, showing its values as text.
    static TXCustomDataKey customDataKey();
    // Keys from files: only the known entries with the right types are
    // taken; null when one has the wrong type or the UUID is missing.
    static std::optional<TXCustomDataKey> customDataKeyWithPropertyListRepresentation(const QVariant& plist);
    QVariantMap propertyListRepresentation() const;

    QString uuid() const { return m_uuid; }
    void setUUID(const QString& uuid) { m_uuid = uuid; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString prefix() const { return m_prefix; }
    void setPrefix(const QString& prefix) { m_prefix = prefix; }
    QString suffix() const { return m_suffix; }
    void setSuffix(const QString& suffix) { m_suffix = suffix; }
    int numberStyle() const { return m_numberStyle; }
    // Values outside 0 … 10 mean text.
    void setNumberStyle(int style);
    bool usesGroupingSeparator() const { return m_usesGroupingSeparator; }
    void setUsesGroupingSeparator(bool uses) { m_usesGroupingSeparator = uses; }
    qint64 maxNumberOfDecimals() const { return m_maxNumberOfDecimals; }
    // Negative counts as 0; more than a double holds as free.
    void setMaxNumberOfDecimals(qint64 decimals);

    // The value as the key shows it, prefix and suffix included, in the
    // user's locale (ICU). Null for no value, and for a number style when
    // the value is not a number.
    QString formattedStringWithValue(const QVariant& value) const;
    // The same in the given locale ("en_US", "de_DE").
    QString formattedStringWithValueInLocale(const QVariant& value, const QString& localeName) const;
    // The value as typed: text as it is, a number in its plain form.
    static QString unformattedStringWithValue(const QVariant& value);

    bool operator==(const TXCustomDataKey&) const = default;

private:
    friend class TXCustomDataKeyManager;

    QString m_uuid;
    QString m_name;
    QString m_prefix;
    QString m_suffix;
    int m_numberStyle = kNumberStyleText;
    bool m_usesGroupingSeparator = false;
    qint64 m_maxNumberOfDecimals = kFreeNumberOfDecimals;
    QCborMap m_unknownEntries;
};

} // namespace tavlocore
