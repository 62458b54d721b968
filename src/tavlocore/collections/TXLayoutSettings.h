#pragma once

#include <QCborArray>
#include <QCborMap>
#include <QColor>
#include <QList>
#include <QString>

#include <cmath>

namespace tavlocore {

// Stored settings maps of layouts (docs/FORMAT.md, "Layout kinds and their
// settings maps"): integer keys, a value only where it differs from the
// default. Reading takes only the expected type and keeps values in range.
namespace layoutsettings {

// Keys every layout shares; each kind numbers its own from kFirstKindKey.
inline constexpr int kTitleVisible = 1;
inline constexpr int kMargin = 2;
inline constexpr int kFirstKindKey = 3;

// Lists of sizes and indexes stay within this many entries.
inline constexpr int kMaximumListLength = 100000;

inline void putBool(QCborMap& map, int key, bool value, bool fallback)
{
    if (value != fallback)
        map.insert(key, value);
}

inline void putNumber(QCborMap& map, int key, double value, double fallback)
{
    if (value != fallback)
        map.insert(key, value);
}

inline void putInteger(QCborMap& map, int key, qint64 value, qint64 fallback)
{
    if (value != fallback)
        map.insert(key, value);
}

inline void putText(QCborMap& map, int key, const QString& value)
{
    if (!value.isEmpty())
        map.insert(key, value);
}

// Colours as "#AARRGGBB"; an invalid colour is none and is not stored.
inline void putColor(QCborMap& map, int key, const QColor& value)
{
    if (value.isValid())
        map.insert(key, value.name(QColor::HexArgb));
}

inline void putNumbers(QCborMap& map, int key, const QList<double>& values)
{
    if (values.isEmpty())
        return;
    QCborArray array;
    for (double value : values)
        array.append(value);
    map.insert(key, array);
}

inline bool readBool(const QCborMap& map, int key, bool fallback)
{
    const QCborValue value = map.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

inline double readNumber(const QCborMap& map, int key, double fallback, double minimum, double maximum)
{
    const QCborValue value = map.value(key);
    if (!value.isDouble() && !value.isInteger())
        return fallback;
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return fallback;
    return qBound(minimum, number, maximum);
}

inline int readInteger(const QCborMap& map, int key, int fallback, int minimum, int maximum)
{
    const QCborValue value = map.value(key);
    if (!value.isInteger())
        return fallback;
    return int(qBound<qint64>(qint64(minimum), value.toInteger(), qint64(maximum)));
}

inline QString readText(const QCborMap& map, int key, int maximumLength)
{
    const QCborValue value = map.value(key);
    if (!value.isString())
        return QString();
    return value.toString().left(maximumLength);
}

inline QColor readColor(const QCborMap& map, int key)
{
    const QCborValue value = map.value(key);
    if (!value.isString() || value.toString().size() > 9)
        return QColor();
    const QColor color = QColor::fromString(value.toString());
    return color.isValid() ? color : QColor();
}

// A list of numbers in [minimum, maximum]; entries of another type or out
// of range become `invalid`.
inline QList<double> readNumbers(const QCborMap& map, int key, double minimum, double maximum, double invalid)
{
    QList<double> result;
    const QCborValue value = map.value(key);
    if (!value.isArray())
        return result;
    const QCborArray array = value.toArray();
    for (qsizetype i = 0; i < array.size() && i < kMaximumListLength; ++i) {
        const QCborValue item = array.at(i);
        const double number = item.isDouble() || item.isInteger() ? item.toDouble() : invalid;
        result.append(std::isfinite(number) && number >= minimum && number <= maximum ? number : invalid);
    }
    return result;
}

} // namespace layoutsettings

} // namespace tavlocore
