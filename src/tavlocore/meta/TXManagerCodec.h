#pragma once

#include <QCborMap>
#include <QCborValue>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

// Values in the files of the project's managers (docs/FORMAT.md, "Parts'
// files"): text keys, dates as integer milliseconds since 1970 UTC, colours
// as QColor::rgba64 integers, UUIDs as upper-case text.
namespace tavlocore::managercodec {

inline QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The UUID in its written form; nothing for text that is not a UUID.
inline std::optional<QString> readUUID(const QCborValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(value.toString());
    if (uuid.isNull())
        return std::nullopt;
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

inline QCborValue encodeDate(const QDateTime& date)
{
    return date.isValid() ? QCborValue(date.toMSecsSinceEpoch()) : QCborValue();
}

inline std::optional<QDateTime> readDate(const QCborValue& value)
{
    if (!value.isInteger())
        return std::nullopt;
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(value.toInteger(), Qt::UTC);
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

inline QCborValue encodeColor(const QColor& color)
{
    return color.isValid() ? QCborValue(qint64(color.rgba64())) : QCborValue();
}

inline std::optional<QColor> readColor(const QCborValue& value)
{
    if (!value.isInteger())
        return std::nullopt;
    return QColor(QRgba64::fromRgba64(quint64(value.toInteger())));
}

inline std::optional<QString> readText(const QCborValue& value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The entries of `map` whose keys are not among `known`: kept so that a
// newer version's fields survive an older one's save.
QCborMap unknownEntries(const QCborMap& map, const std::vector<const char*>& known);

// `extras` merged under `map`'s own entries.
void addEntries(QCborMap& map, const QCborMap& extras);

} // namespace tavlocore::managercodec
