/*
 * Keeps an ordered list of tags together with the link each tag has back to its set, and the two
 * must always change together. Editing calls that add end in insertTagsAtIndex, which takes a tag
 * over through adopt, and those that remove end in removeTags, which clears the link. Loading
 * fills a fresh set directly, in the saved order, and gives up at the first damage. Lookups walk
 * the list from the front, so the first match wins. Nothing here saves or notifies; that is left
 * to the caller.
 */
#include "tavlocore/tags/TXAssetTagSet.h"

#include "tavlocore/stores/TXStoreReader.h"

#include "hvcore/ColorStrings.h"
#include "platform/Localization.h"

#include <QCollator>
#include <QUuid>

#include <algorithm>

namespace tavlocore {

namespace {

const QString kUUIDKey = QStringLiteral("UUID");
const QString kNameKey = QStringLiteral("Name");
const QString kKindKey = QStringLiteral("Kind");
const QString kColorKey = QStringLiteral("Color");
const QString kOnlyOneKey = QStringLiteral("Only One Tag Can Be Set");
const QString kAutoSortedKey = QStringLiteral("Tags Auto Sorted");
const QString kTagsKey = QStringLiteral("Tags");

struct KindName {
    TXAssetTagSetKind kind;
    const char* name;
};
// The saved name of each kind, used in both directions. A new kind needs a row here: without one
// nameOfKind writes an empty name, which kindNamed then rejects on loading.
constexpr KindName kKindNames[] = {
    {TXAssetTagSetKind::Global, "Global"},
    {TXAssetTagSetKind::GlobalUnnamed, "Global Unnamed"},
    {TXAssetTagSetKind::Project, "Project"},
    {TXAssetTagSetKind::LocalUnnamed, "Local Unnamed"},
    {TXAssetTagSetKind::Extracted, "Extracted"},
};

QString nameOfKind(TXAssetTagSetKind kind)
{
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind)
            return QLatin1String(entry.name);
    }
    return {};
}

// The match is exact, including case. No value, rather than a default, lets the loader tell an
// unknown kind from a global one.
std::optional<TXAssetTagSetKind> kindNamed(const QString& name)
{
    for (const KindName& entry : kKindNames) {
        if (name == QLatin1String(entry.name))
            return entry.kind;
    }
    return std::nullopt;
}

QCollator nameCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers, so "Phase 2" comes before "Phase 10".
    collator.setNumericMode(true);
    return collator;
}

void sortTagsByName(TXAssetTagList& tags)
{
    const QCollator collator = nameCollator();
    // Stable, so names that compare equal, such as "urgent" and "Urgent", keep their order from
    // one sort to the next.
    std::stable_sort(tags.begin(), tags.end(), [&](const TXAssetTagPointer& a, const TXAssetTagPointer& b) {
        return collator.compare(a->name(), b->name()) < 0;
    });
}

} // namespace

void sortTagSetsByName(TXAssetTagSetList& sets)
{
    const QCollator collator = nameCollator();
    // Moves the unnamed sets to the front in their present order and returns where the named ones
    // begin. Only that rest is sorted, as the unnamed sets would otherwise be placed by their
    // localized titles.
    const auto named = std::stable_partition(sets.begin(), sets.end(),
                                             [](const TXAssetTagSetPointer& set) { return set->isUnnamedTagSet(); });
    std::stable_sort(named, sets.end(), [&](const TXAssetTagSetPointer& a, const TXAssetTagSetPointer& b) {
        return collator.compare(a->name(), b->name()) < 0;
    });
}

TXAssetTagSet::TXAssetTagSet(Private, const QString& uuid, TXAssetTagSetKind kind) : m_uuid(uuid), m_kind(kind) {}

TXAssetTagSetPointer TXAssetTagSet::assetTagSetWithName(const QString& name)
{
    auto set = std::make_shared<TXAssetTagSet>(Private{}, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                               TXAssetTagSetKind::Global);
    // Set before setName, which ignores a blank name and so leaves this one standing.
    set->m_name = platform::localizedString("Untitled");
    set->setName(name);
    return set;
}

// Knows two outcomes only: any kind other than LocalUnnamed gives the global keywords.
TXAssetTagSetPointer TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind kind)
{
    const bool local = kind == TXAssetTagSetKind::LocalUnnamed;
    return std::make_shared<TXAssetTagSet>(
        Private{}, local ? kTXAssetTagSetLocalProjectTagSetUUID : kTXAssetTagSetGlobalUnnamedTagSetUUID,
        local ? TXAssetTagSetKind::LocalUnnamed : TXAssetTagSetKind::GlobalUnnamed);
}

TXAssetTagSetPointer TXAssetTagSet::assetTagSetWithPlist(const QVariantMap& plist, QString* error)
{
    TXStoreReader reader(plist);
    const QString uuid = reader.text(kUUIDKey).toUpper();
    // A form without a kind is read as a global set, while a kind not in the table is damage. The
    // fallback in the next line only lets the set be built until the checks below refuse it.
    const std::optional<TXAssetTagSetKind> kind = kindNamed(reader.text(kKindKey, nameOfKind(TXAssetTagSetKind::Global)));
    auto set = std::make_shared<TXAssetTagSet>(Private{}, uuid, kind.value_or(TXAssetTagSetKind::Global));
    set->m_name = reader.text(kNameKey, QString(), TXAssetTag::kMaximumNameLength).trimmed();
    set->m_color = reader.color(kColorKey);
    set->m_onlyOneTagCanBeSet = reader.flag(kOnlyOneKey, false);
    set->m_tagsAutoSorted = reader.flag(kAutoSortedKey, false);
    const QVariantList tags = reader.list(kTagsKey, kMaximumTagCount);
    if (!kind)
        reader.fail(kKindKey);
    if (QUuid::fromString(uuid).isNull())
        reader.fail(kUUIDKey);
    // Unnamed sets have fixed UUIDs and no names of their own.
    if (set->isUnnamedTagSet() && set->m_uuid != unnamedTagSetOfKind(set->m_kind)->m_uuid)
        reader.fail(kUUIDKey);
    if (!set->isUnnamedTagSet() && set->m_name.isEmpty())
        reader.fail(kNameKey);
    QString problem;
    for (const QVariant& item : tags) {
        // Covers damage found before the loop as well, so no tag is read for a set that is already
        // refused.
        if (reader.isDamaged())
            break;
        const TXAssetTagPointer tag =
            item.typeId() == QMetaType::QVariantMap ? TXAssetTag::assetTagWithPlist(item.toMap(), &problem) : nullptr;
        // An entry that is not a map, a damaged tag and a UUID seen earlier in the list all reject
        // the whole set.
        if (!tag || set->containsTagUUID(tag->uuid())) {
            reader.fail(kTagsKey);
            break;
        }
        // Appended directly instead of through insertTagsAtIndex, so the saved order stands even
        // in an automatically sorted set.
        set->adopt(tag);
        set->m_tags.append(tag);
    }
    if (reader.isDamaged()) {
        // The tag's own message is preferred because it names the key inside the tag; the set's
        // message could only name the list.
        if (error) {
            *error = !problem.isEmpty() ? problem
                                        : platform::localizedString("A tag set is damaged (“%1”).").arg(reader.damagedKey());
        }
        return nullptr;
    }
    set->m_unknownKeys = reader.unknownKeys();
    return set;
}

QVariantMap TXAssetTagSet::plistRepresentation() const
{
    QVariantMap plist = m_unknownKeys;
    plist.insert(kUUIDKey, m_uuid);
    plist.insert(kKindKey, nameOfKind(m_kind));
    // An unnamed set's title depends on the language, so it is not saved. Flags are written only
    // when true, matching the false that loading assumes for a missing one.
    if (!isUnnamedTagSet())
        plist.insert(kNameKey, m_name);
    if (m_color.isValid())
        plist.insert(kColorKey, hvcore::stringForColor(m_color));
    if (m_onlyOneTagCanBeSet)
        plist.insert(kOnlyOneKey, true);
    if (m_tagsAutoSorted)
        plist.insert(kAutoSortedKey, true);
    QVariantList tags;
    tags.reserve(m_tags.size());
    for (const TXAssetTagPointer& tag : m_tags)
        tags.append(tag->plistRepresentation());
    plist.insert(kTagsKey, tags);
    return plist;
}

// The titles are looked up at each call and never stored in m_name, which stays unused for unnamed
// sets.
QString TXAssetTagSet::name() const
{
    if (isLocalUnnamedTagSet())
        return platform::localizedString("Project Keywords");
    if (isGlobalUnnamedTagSet())
        return platform::localizedString("Global Keywords");
    return m_name;
}

void TXAssetTagSet::setName(const QString& name)
{
    const QString trimmed = name.trimmed().left(TXAssetTag::kMaximumNameLength);
    if (!isUnnamedTagSet() && !trimmed.isEmpty())
        m_name = trimmed;
}

QString TXAssetTagSet::metaString() const
{
    QString text = name();
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// An extracted set counts as named here, so this call also turns it into a project or global set.
void TXAssetTagSet::setProjectTagSet(bool project)
{
    if (!isUnnamedTagSet())
        m_kind = project ? TXAssetTagSetKind::Project : TXAssetTagSetKind::Global;
}

// Switching the sorting off leaves the tags in the order they have.
void TXAssetTagSet::setTagsAutoSorted(bool sorted)
{
    m_tagsAutoSorted = sorted;
    if (sorted)
        sortTags();
}

QStringList TXAssetTagSet::tagUUIDs() const
{
    QStringList uuids;
    uuids.reserve(m_tags.size());
    for (const TXAssetTagPointer& tag : m_tags)
        uuids.append(tag->uuid());
    return uuids;
}

bool TXAssetTagSet::containsAtLeastOneTagAmongUUIDs(const QSet<QString>& uuids) const
{
    return std::any_of(m_tags.cbegin(), m_tags.cend(),
                       [&](const TXAssetTagPointer& tag) { return uuids.contains(tag->uuid()); });
}

// With the single-choice tags A, B and C, adding C to an item's A and X gives C and X. If the tag
// is not in this set, none of the set's tags are taken out.
QSet<QString> TXAssetTagSet::filterTagUUIDsAfterAddingTagUUID(const QSet<QString>& uuids, const QString& uuid) const
{
    QSet<QString> result = uuids;
    if (m_onlyOneTagCanBeSet && containsTagUUID(uuid)) {
        for (const TXAssetTagPointer& tag : m_tags)
            result.remove(tag->uuid());
    }
    // After the loop, which removes the added tag's own UUID too if the item already had it.
    if (!uuid.isEmpty())
        result.insert(uuid);
    return result;
}

// Only moves the link; the caller must put the tag into m_tags itself. Leaving the previous set
// first keeps a tag from being listed in two sets. The new link needs this set to be owned by a
// shared pointer, as the factories ensure.
void TXAssetTagSet::adopt(const TXAssetTagPointer& tag)
{
    const TXAssetTagSetPointer previous = tag->tagSet();
    if (previous && previous.get() != this)
        previous->removeTag(tag);
    tag->m_tagSet = weak_from_this();
}

void TXAssetTagSet::addTag(const TXAssetTagPointer& tag)
{
    insertTagAtIndex(tag, -1);
}

int TXAssetTagSet::indexOfTag(const TXAssetTagPointer& tag) const
{
    return tag ? int(m_tags.indexOf(tag)) : -1;
}

void TXAssetTagSet::insertTagAtIndex(const TXAssetTagPointer& tag, int index)
{
    insertTagsAtIndex(TXAssetTagList{tag}, index);
}

// The position advances only for tags really inserted: X, null and Y put at 1 into A, B give A, X,
// Y, B. The list passed in must not be another set's own tags(), because adopt takes tags out of
// that list during the loop.
void TXAssetTagSet::insertTagsAtIndex(const TXAssetTagList& tags, int index)
{
    int at = index < 0 || index > m_tags.size() ? int(m_tags.size()) : index;
    for (const TXAssetTagPointer& tag : tags) {
        // The check sees tags inserted a moment ago, so a tag given twice goes in once. Tags
        // beyond kMaximumTagCount are dropped without a report.
        if (!tag || containsTag(tag) || m_tags.size() >= kMaximumTagCount)
            continue;
        adopt(tag);
        m_tags.insert(at++, tag);
    }
    if (m_tagsAutoSorted)
        sortTags();
}

void TXAssetTagSet::removeTag(const TXAssetTagPointer& tag)
{
    removeTags(TXAssetTagList{tag});
}

void TXAssetTagSet::removeTags(const TXAssetTagList& tags)
{
    for (const TXAssetTagPointer& tag : tags) {
        // The link is cleared only for a tag that was in this list and still points here, so a tag
        // belonging to another set keeps its link.
        if (m_tags.removeOne(tag) && tag->tagSet().get() == this)
            tag->m_tagSet.reset();
    }
}

// The set itself does not forbid two tags of one name; the first in list order is returned.
TXAssetTagPointer TXAssetTagSet::tagWithName(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (const TXAssetTagPointer& tag : m_tags) {
        if (tag->name().compare(wanted, Qt::CaseInsensitive) == 0)
            return tag;
    }
    return nullptr;
}

TXAssetTagPointer TXAssetTagSet::tagWithUUID(const QString& uuid) const
{
    for (const TXAssetTagPointer& tag : m_tags) {
        // An exact comparison: tags hold their UUIDs in upper case, so the argument must be in
        // upper case too.
        if (tag->uuid() == uuid)
            return tag;
    }
    return nullptr;
}

void TXAssetTagSet::sortTags()
{
    sortTagsByName(m_tags);
}

} // namespace tavlocore
