/*
 * Holds the global tag sets in memory and keeps them in one property-list file. The constructor
 * reads the file at once into m_sets, and the editing methods change that list alone, so an edit
 * reaches the disk only when save() is called. The order of m_sets carries meaning: the unnamed
 * keywords set stands at index 0, and insertion, moving and deletion are written around that.
 * Lookups walk the list from the front and return the first match, or null when there is none.
 */
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include "tavlocore/stores/TXStoreReader.h"

#include "hvcore/Folders.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QDir>

#include <algorithm>

namespace tavlocore {

namespace {

const QString kFileName = QStringLiteral("Tag Sets.plist");
const QString kFormat = QStringLiteral("com.quenfar.tavlo.tag-sets");
constexpr int kVersion = 1;
const QString kTagSetsKey = QStringLiteral("Tag Sets");

} // namespace

TXAssetTagSetManager& TXAssetTagSetManager::sharedTagSetManager()
{
    static TXAssetTagSetManager manager(QDir(hvcore::applicationSupportFolder()).filePath(kFileName));
    return manager;
}

TXAssetTagSetManager::TXAssetTagSetManager(const QString& path) : m_file(path, kFormat, kVersion, kMaximumFileSize)
{
    read();
}

void TXAssetTagSetManager::read()
{
    m_sets.clear();
    QVariantMap contents;
    if (m_file.read(&contents, &m_lastError)) {
        TXStoreReader reader(contents);
        TXAssetTagSetList sets;
        QString problem;
        for (const QVariant& item : reader.list(kTagSetsKey, kMaximumTagSetCount)) {
            // An entry that is not a map counts as a null set, which fails the test below just as
            // an unreadable set does.
            const TXAssetTagSetPointer set = item.typeId() == QMetaType::QVariantMap
                ? TXAssetTagSet::assetTagSetWithPlist(item.toMap(), &problem)
                : nullptr;
            // Only global sets belong here, each once, the keywords first.
            const bool fits = set && set->isGlobalTagSet()
                && std::none_of(sets.cbegin(), sets.cend(),
                                [&](const TXAssetTagSetPointer& other) { return other->uuid() == set->uuid(); })
                && set->isGlobalUnnamedTagSet() == sets.isEmpty();
            // One misfit ends the reading and marks the whole list damaged. The sets gathered so
            // far are in a local list, so none of them reaches m_sets.
            if (!fits) {
                reader.fail(kTagSetsKey);
                break;
            }
            sets.append(set);
        }
        if (reader.isDamaged()) {
            m_lastError = platform::localizedString("The global tag sets are damaged and were left out: %1")
                              .arg(problem.isEmpty() ? reader.damagedKey() : problem);
            m_file.setDamagedFileAside(m_lastError);
        } else {
            m_sets = sets;
            m_unknownKeys = reader.unknownKeys();
        }
    }
    // The list must not stay empty, because globalUnnamedTagSet() takes its first element unasked.
    // A failed read, a damaged file and an empty list all end here with a new keywords set.
    if (m_sets.isEmpty())
        m_sets.append(TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind::GlobalUnnamed));
}

TXAssetTagPointer TXAssetTagSetManager::tagWithUUID(const QString& uuid) const
{
    const TXAssetTagSetPointer set = tagSetWithTagUUID(uuid);
    return set ? set->tagWithUUID(uuid) : nullptr;
}

TXAssetTagSetPointer TXAssetTagSetManager::tagSetWithUUID(const QString& uuid) const
{
    for (const TXAssetTagSetPointer& set : m_sets) {
        if (set->uuid() == uuid)
            return set;
    }
    return nullptr;
}

TXAssetTagSetPointer TXAssetTagSetManager::tagSetWithTagUUID(const QString& uuid) const
{
    return tagSetWithTagUUIDAmongTagSets(uuid, m_sets);
}

TXAssetTagSetPointer TXAssetTagSetManager::tagSetWithTagUUIDAmongTagSets(const QString& uuid,
                                                                         const TXAssetTagSetList& sets)
{
    if (uuid.isEmpty())
        return nullptr;
    for (const TXAssetTagSetPointer& set : sets) {
        if (set && set->containsTagUUID(uuid))
            return set;
    }
    return nullptr;
}

void TXAssetTagSetManager::insertTagSetAtIndex(const TXAssetTagSetPointer& set, int index)
{
    // Unnamed sets are refused, so no second keywords set can enter the list.
    if (!set || set->isUnnamedTagSet())
        return;
    // Taking the set out first turns a second insertion into a move, and makes room before the
    // limit is tested, so a full list can still be reordered.
    m_sets.removeOne(set);
    if (m_sets.size() >= kMaximumTagSetCount)
        return;
    set->setKind(TXAssetTagSetKind::Global);
    // The index counts in the list without the set, and the lower bound of 1 protects the
    // keywords. With [K, A, B], putting A at 2 leaves [K, B] and then gives [K, B, A]; an index of
    // 0 would become 1.
    m_sets.insert(qBound(1, index, int(m_sets.size())), set);
}

int TXAssetTagSetManager::indexOfTagSet(const TXAssetTagSetPointer& set) const
{
    return set ? int(m_sets.indexOf(set)) : -1;
}

void TXAssetTagSetManager::moveTagSetsToIndex(const TXAssetTagSetList& sets, int index)
{
    // Walking m_sets rather than the argument keeps the present order and passes over sets the
    // manager does not hold.
    TXAssetTagSetList moving;
    for (const TXAssetTagSetPointer& set : m_sets) {
        if (!set->isGlobalUnnamedTagSet() && sets.contains(set))
            moving.append(set);
    }
    for (const TXAssetTagSetPointer& set : moving)
        m_sets.removeOne(set);
    // The bound is taken after the removal. With [K, A, B, C, D], moving C and A to 2 leaves [K,
    // B, D], then A goes in at 2 and C at 3, giving [K, B, A, C, D].
    int at = qBound(1, index, int(m_sets.size()));
    for (const TXAssetTagSetPointer& set : moving)
        m_sets.insert(at++, set);
}

bool TXAssetTagSetManager::deleteTagSet(const TXAssetTagSetPointer& set)
{
    if (!set || set->isGlobalUnnamedTagSet())
        return false;
    return m_sets.removeOne(set);
}

void TXAssetTagSetManager::sortTagSets()
{
    sortTagSetsByName(m_sets);
}

bool TXAssetTagSetManager::save(QString* error)
{
    // Starting from the keys that read() did not know carries them through a rewrite of the file.
    QVariantMap contents = m_unknownKeys;
    QVariantList sets;
    sets.reserve(m_sets.size());
    for (const TXAssetTagSetPointer& set : m_sets)
        sets.append(set->plistRepresentation());
    contents.insert(kTagSetsKey, sets);
    QString problem;
    const bool saved = m_file.write(contents, &problem);
    // A successful save also clears an error left from reading.
    m_lastError = saved ? QString() : problem;
    if (!saved) {
        platform::logLine(QStringLiteral("Tags"), QStringLiteral("The global tag sets were not saved: %1").arg(problem));
        if (error)
            *error = problem;
    }
    // What the sets hold changed either way.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kTXAssetTagSetManagerModified, this,
        {{kTXAssetTagSetManagerModifiedScopeKey, kTXAssetTagSetManagerModifiedScopeGlobal},
         {kTXAssetTagSetManagerModifiedRequiresProjectRescanKey, true}});
    return saved;
}

} // namespace tavlocore
