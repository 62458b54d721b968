/*
 * Hands out typed values from one dictionary while remembering which keys were asked for and which
 * one failed first. The getters look keys up through find(), directly or by way of another getter,
 * and report a bad value through fail() while still returning something usable. A caller can
 * therefore read all its keys in a row and test isDamaged() once at the end. unknownKeys() is
 * meaningful only after every known key has been asked for; contains() does not count as asking.
 */
#include "tavlocore/stores/TXStoreReader.h"

#include "hvcore/ColorStrings.h"

#include <QMetaType>

#include <cmath>
#include <limits>

namespace tavlocore {

namespace {

// Bool is left out on purpose of the callers' checks: QVariant would convert true to 1, but a flag
// must not pass as a number.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool isScalar(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::Bool || isNumber(value);
}

} // namespace

const QVariant* TXStoreReader::find(const QString& key)
{
    // Recorded even when the key is missing or its value turns out wrong, so a known key never
    // shows up in unknownKeys().
    m_asked.insert(key);
    const auto found = m_map.constFind(key);
    // Points into m_map, which no method changes after construction, so the pointer holds as long
    // as the reader does.
    return found == m_map.constEnd() ? nullptr : &found.value();
}

void TXStoreReader::fail(const QString& key)
{
    if (!m_damaged)
        m_damagedKey = key;
    m_damaged = true;
}

QString TXStoreReader::text(const QString& key, const QString& fallback, qsizetype maximumLength)
{
    const QVariant* value = find(key);
    if (!value)
        return fallback;
    if (value->typeId() != QMetaType::QString || value->toString().size() > maximumLength) {
        fail(key);
        return fallback;
    }
    return value->toString();
}

bool TXStoreReader::flag(const QString& key, bool fallback)
{
    const QVariant* value = find(key);
    if (!value)
        return fallback;
    if (value->typeId() != QMetaType::Bool) {
        fail(key);
        return fallback;
    }
    return value->toBool();
}

double TXStoreReader::number(const QString& key, double fallback, double minimum, double maximum)
{
    const QVariant* value = find(key);
    if (!value)
        return fallback;
    const double number = value->toDouble();
    // A string such as "12" converts to a double too, so the type decides, not the conversion. NaN
    // and infinities count as damage.
    if (!isNumber(*value) || !std::isfinite(number)) {
        fail(key);
        return fallback;
    }
    // Out of range is not damage: with bounds 0 and 1, a stored 1.5 gives 1. The bounds must be in
    // order, and the fallback is returned without being bounded.
    return qBound(minimum, number, maximum);
}

qint64 TXStoreReader::integer(const QString& key, qint64 fallback, qint64 minimum, qint64 maximum)
{
    const QVariant* value = find(key);
    if (!value)
        return fallback;
    // A Double is refused even when whole, such as 3.0. An unsigned value above the qint64 maximum
    // is refused because converting it would turn it negative, and the bounding would then hide
    // that.
    if (value->typeId() == QMetaType::Double || !isNumber(*value)
        || (value->typeId() == QMetaType::ULongLong
            && value->toULongLong() > quint64(std::numeric_limits<qint64>::max()))) {
        fail(key);
        return fallback;
    }
    return qBound(minimum, value->toLongLong(), maximum);
}

QByteArray TXStoreReader::data(const QString& key, qsizetype maximumSize)
{
    const QVariant* value = find(key);
    if (!value)
        return {};
    if (value->typeId() != QMetaType::QByteArray || value->toByteArray().size() > maximumSize) {
        fail(key);
        return {};
    }
    return value->toByteArray();
}

QColor TXStoreReader::color(const QString& key)
{
    const QString string = text(key, QString(), hvcore::kMaxColorStringLength);
    // Reached for a missing, an empty and a refused string; for the last, text() has already
    // marked the damage.
    if (string.isEmpty())
        return {};
    const QColor color = hvcore::colorForString(string);
    if (!color.isValid())
        fail(key);
    return color;
}

QVariantList TXStoreReader::list(const QString& key, qsizetype maximumCount)
{
    const QVariant* value = find(key);
    if (!value)
        return {};
    if (value->typeId() != QMetaType::QVariantList || value->toList().size() > maximumCount) {
        fail(key);
        return {};
    }
    return value->toList();
}

QVariantMap TXStoreReader::map(const QString& key)
{
    const QVariant* value = find(key);
    if (!value)
        return {};
    if (value->typeId() != QMetaType::QVariantMap) {
        fail(key);
        return {};
    }
    return value->toMap();
}

QStringList TXStoreReader::texts(const QString& key, qsizetype maximumCount, qsizetype maximumLength)
{
    QStringList result;
    // When the key holds no list or too long a one, list() has marked the damage and the loop runs
    // over nothing.
    for (const QVariant& item : list(key, maximumCount)) {
        if (item.typeId() != QMetaType::QString || item.toString().size() > maximumLength) {
            fail(key);
            return {};
        }
        result.append(item.toString());
    }
    return result;
}

QVariantMap TXStoreReader::scalars(const QString& key, qsizetype maximumCount)
{
    const QVariantMap values = map(key);
    if (values.size() > maximumCount) {
        fail(key);
        return {};
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Keys are bounded like values. Nested lists, dictionaries and binary data fail
        // isScalar(), and one bad entry refuses the whole dictionary.
        if (it.key().size() > kMaximumTextLength || !isScalar(it.value())
            || (it.value().typeId() == QMetaType::QString && it.value().toString().size() > kMaximumTextLength)) {
            fail(key);
            return {};
        }
    }
    return values;
}

QVariantMap TXStoreReader::unknownKeys() const
{
    QVariantMap unknown;
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it) {
        if (!m_asked.contains(it.key()))
            unknown.insert(it.key(), it.value());
    }
    return unknown;
}

} // namespace tavlocore
