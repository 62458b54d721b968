/*
 * Keeps the project's milestones in a list where the metaString, compared without case, serves as
 * the key instead of a UUID. Adding and removing change a copy of the list and hand it to
 * setTimestamps, which registers undo and stores it. Decoding fills the list directly and applies
 * the same rules of validity and uniqueness as adding.
 */
#include "tavlocore/meta/TXTimestampManager.h"

#include "tavlocore/meta/TXManagerCodec.h"

#include "platform/Localization.h"

#include <QCborArray>

namespace tavlocore {

using namespace managercodec;

namespace {

const char* const kKeyMilestones = "milestones";
const char* const kKeyName = "name";
const char* const kKeyDate = "date";
// A project has a handful; the bound keeps a hostile file small in memory.
constexpr qsizetype kMaximumMilestones = 10000;

} // namespace

std::shared_ptr<TXTimestampManager> TXTimestampManager::create(std::weak_ptr<TXProject> project)
{
    return std::make_shared<TXTimestampManager>(std::move(project));
}

int TXTimestampManager::indexOfMetaString(const QString& metaString) const
{
    for (int index = 0; index < m_timestamps.size(); ++index) {
        // The key is derived from the name on each comparison, so "Kick off" and "kickoff" are one
        // milestone.
        if (m_timestamps.at(index).metaString().compare(metaString, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

std::optional<TXTimestamp> TXTimestampManager::timestampWithMetaString(const QString& metaString) const
{
    // Empty text names no milestone, so it is turned away before the search.
    const int index = metaString.isEmpty() ? -1 : indexOfMetaString(metaString);
    if (index < 0)
        return std::nullopt;
    return m_timestamps.at(index);
}

void TXTimestampManager::setTimestamps(const QList<TXTimestamp>& timestamps)
{
    if (timestamps == m_timestamps || !canChange())
        return;
    // The old list is captured before it is overwritten; undo passes through this method again and
    // so registers the redo.
    registerUndo<TXTimestampManager>([old = m_timestamps](TXTimestampManager& manager) { manager.setTimestamps(old); });
    m_timestamps = timestamps;
    contentsDidChange();
}

TXTimestamp TXTimestampManager::addTimestamp(const TXTimestamp& timestamp)
{
    // Rebuilt from name and date alone, which trims the name, converts the date to UTC and leaves
    // the argument's unknown entries behind.
    const TXTimestamp added = TXTimestamp::timestampWithNameDate(timestamp.name(), timestamp.date());
    if (!added.isValid() || !canChange())
        return {};
    QList<TXTimestamp> updated = m_timestamps;
    const int existing = indexOfMetaString(added.metaString());
    if (existing >= 0) {
        // Starting from the stored milestone keeps its unknown entries, and writing it back at the
        // same index keeps its place in the list.
        TXTimestamp kept = updated.at(existing);
        kept.m_name = added.m_name;
        kept.m_date = added.m_date;
        updated[existing] = kept;
        setTimestamps(updated);
        return kept;
    }
    updated.append(added);
    setTimestamps(updated);
    return added;
}

void TXTimestampManager::removeTimestamp(const TXTimestamp& timestamp)
{
    // Only the metaString decides, so a milestone is removed even if the argument has another
    // date.
    const int index = indexOfMetaString(timestamp.metaString());
    if (index < 0)
        return;
    QList<TXTimestamp> updated = m_timestamps;
    updated.removeAt(index);
    setTimestamps(updated);
}

QCborMap TXTimestampManager::encodeContents() const
{
    QCborArray list;
    for (const TXTimestamp& timestamp : m_timestamps) {
        QCborMap entry;
        entry.insert(QLatin1String(kKeyName), timestamp.m_name);
        entry.insert(QLatin1String(kKeyDate), encodeDate(timestamp.m_date));
        addEntries(entry, timestamp.m_unknownEntries);
        list.append(entry);
    }
    QCborMap body;
    body.insert(QLatin1String(kKeyMilestones), list);
    return body;
}

std::vector<const char*> TXTimestampManager::contentKeys() const
{
    return {kKeyMilestones};
}

bool TXTimestampManager::decodeContents(const QCborMap& body)
{
    // Cleared before reading, since the duplicate test below searches this very list; milestones
    // left from before would push out the ones being read.
    m_timestamps.clear();
    const QCborValue list = body.value(QLatin1String(kKeyMilestones));
    // No key means no milestones, which is not damage; a value that is no array, or too long a
    // one, is.
    if (list.isUndefined())
        return true;
    if (!list.isArray() || list.toArray().size() > kMaximumMilestones)
        return false;
    for (const QCborValue& value : list.toArray()) {
        // A milestone without a name or a date is of no use to a search.
        const QCborMap entry = value.toMap();
        const std::optional<QString> name = readText(entry.value(QLatin1String(kKeyName)));
        const std::optional<QDateTime> date = readDate(entry.value(QLatin1String(kKeyDate)));
        // toMap gives an empty map for a value that is none, so the reads above come up empty and
        // the entry is skipped. One bad entry does not fail the others.
        if (!value.isMap() || !name || !date)
            continue;
        TXTimestamp timestamp = TXTimestamp::timestampWithNameDate(*name, *date);
        // Of two milestones with the same metaString the first in the file stays, whereas
        // addTimestamp lets the later one replace name and date.
        if (!timestamp.isValid() || indexOfMetaString(timestamp.metaString()) >= 0)
            continue;
        // Set after the factory call, which knows only name and date; encodeContents writes these
        // entries back.
        timestamp.m_unknownEntries = unknownEntries(entry, {kKeyName, kKeyDate});
        m_timestamps.append(timestamp);
    }
    return true;
}

QString TXTimestampManager::damagedDescription() const
{
    return platform::localizedString("The milestones of the project are damaged and were left out.");
}

} // namespace tavlocore
