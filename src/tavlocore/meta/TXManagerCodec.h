#pragma once

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <type_traits>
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

// Lists of entries told apart by a UUID, as most managers keep them: `uuid`
// names the entry's UUID member, `unknown` the entries a newer version
// stored with it. An entry's UUID is written under this key.
inline const char* const kKeyUUID = "uuid";

// The index of the entry with that UUID; -1 for none and for no UUID.
template <typename Entry>
int indexOfUUID(const QList<Entry>& entries, QString Entry::*uuid, const QString& wanted)
{
    if (wanted.isEmpty())
        return -1;
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index).*uuid == wanted)
            return index;
    }
    return -1;
}

// The entries with `entry` in place of the one with its UUID, which keeps
// what a newer version stored with it; nothing when none has that UUID.
template <typename Entry>
std::optional<QList<Entry>> withEntryUpdated(const QList<Entry>& entries, const Entry& entry, QString Entry::*uuid,
                                             QCborMap Entry::*unknown)
{
    const int index = indexOfUUID(entries, uuid, entry.*uuid);
    if (index < 0)
        return std::nullopt;
    QList<Entry> updated = entries;
    updated[index] = entry;
    updated[index].*unknown = entries.at(index).*unknown;
    return updated;
}

// The entries without the one with that UUID; nothing when none has it.
template <typename Entry>
std::optional<QList<Entry>> withoutEntry(const QList<Entry>& entries, QString Entry::*uuid, const QString& wanted)
{
    const int index = indexOfUUID(entries, uuid, wanted);
    if (index < 0)
        return std::nullopt;
    QList<Entry> updated = entries;
    updated.removeAt(index);
    return updated;
}

// The body holding the entries as a list under `key`, each written by `encode`.
template <typename Entry>
QCborMap encodeEntries(const QList<Entry>& entries, const char* key,
                       const std::type_identity_t<std::function<QCborMap(const Entry&)>>& encode)
{
    QCborArray list;
    for (const Entry& entry : entries)
        list.append(encode(entry));
    QCborMap body;
    body.insert(QLatin1String(key), list);
    return body;
}

// Reads the list under `key`: none is no entries; a value that is no list,
// or longer than `maximum`, is damaged (false). Each map with a readable
// UUID not met before goes to `decode`, which answers its entry (the UUID
// set) or nothing to leave it out: figures name entries by UUID, so one
// without a UUID, or a second with the same, cannot be told apart.
template <typename Entry>
bool decodeEntries(const QCborMap& body, const char* key, qsizetype maximum, QString Entry::*uuid,
                   const std::type_identity_t<std::function<std::optional<Entry>(const QCborMap&, const QString&)>>& decode,
                   QList<Entry>& entries)
{
    entries.clear();
    const QCborValue list = body.value(QLatin1String(key));
    if (list.isUndefined())
        return true;
    if (!list.isArray() || list.toArray().size() > maximum)
        return false;
    for (const QCborValue& value : list.toArray()) {
        const std::optional<QString> read = value.isMap() ? readUUID(value.toMap().value(QLatin1String(kKeyUUID)))
                                                          : std::nullopt;
        if (!read || indexOfUUID(entries, uuid, *read) >= 0)
            continue;
        if (std::optional<Entry> entry = decode(value.toMap(), *read))
            entries.append(*entry);
    }
    return true;
}

} // namespace tavlocore::managercodec
