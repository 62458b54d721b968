// The asset library's tag calls: the project's keywords and the tags of
// items.
#include "tavlocore/library/TXAssetLibrary.h"

#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXProjectTagSets.h"

namespace tavlocore {

namespace {

// The set drops the order of the item's list and any duplicates. That is enough for the set
// arithmetic below, because setAssetWithTagUUIDs takes the order back from the item itself.
QSet<QString> tagSetOf(const TXAssetPointer& asset)
{
    const QStringList& uuids = asset->tagUUIDs();
    return QSet<QString>(uuids.cbegin(), uuids.cend());
}

} // namespace

// Null once the tag sets behind the weak m_tagSets are gone. The readers below turn that into an
// empty list or a null tag, so they need no check of their own.
TXAssetTagSetPointer TXAssetLibrary::localUnnamedTagSet() const
{
    const std::shared_ptr<TXProjectTagSets> sets = m_tagSets.lock();
    return sets ? sets->keywords() : nullptr;
}

TXAssetTagList TXAssetLibrary::tags() const
{
    const TXAssetTagSetPointer keywords = localUnnamedTagSet();
    return keywords ? keywords->tags() : TXAssetTagList();
}

TXAssetTagPointer TXAssetLibrary::findTagWithUUID(const QString& uuid) const
{
    const TXAssetTagSetPointer keywords = localUnnamedTagSet();
    return keywords ? keywords->tagWithUUID(uuid) : nullptr;
}

TXAssetTagPointer TXAssetLibrary::findTagWithName(const QString& name) const
{
    const TXAssetTagSetPointer keywords = localUnnamedTagSet();
    return keywords ? keywords->tagWithName(name) : nullptr;
}

// The name is matched like findTagWithName does, trimmed and ignoring case, but the search goes on
// past a tag whose value differs. A tag without the key answers an invalid QVariant, so an invalid
// value finds tags that lack the key.
TXAssetTagPointer TXAssetLibrary::findTagWithNameAndValueForCustomKey(const QString& name, const QVariant& value,
                                                                      const QString& key) const
{
    const QString wanted = name.trimmed();
    for (const TXAssetTagPointer& tag : tags()) {
        if (tag->name().compare(wanted, Qt::CaseInsensitive) == 0 && tag->attributeForKey(key) == value)
            return tag;
    }
    return nullptr;
}

TXAssetTagList TXAssetLibrary::tagsWithValueForCustomKey(const QVariant& value, const QString& key) const
{
    TXAssetTagList found;
    for (const TXAssetTagPointer& tag : tags()) {
        if (tag->attributeForKey(key) == value)
            found.append(tag);
    }
    return found;
}

TXAssetTagPointer TXAssetLibrary::addTagWithName(const QString& name)
{
    return addTagWithNameWithCustomKeyValue(name, QString(), QVariant());
}

// Returns the existing keyword when the name is taken: with "Urgent" present, " urgent " adds
// nothing. That tag comes back even when changes are refused, so a non-null result does not prove
// that the value was stored.
TXAssetTagPointer TXAssetLibrary::addTagWithNameWithCustomKeyValue(const QString& name, const QString& key,
                                                                   const QVariant& value)
{
    const std::shared_ptr<TXProjectTagSets> sets = m_tagSets.lock();
    if (!sets || name.trimmed().isEmpty())
        return nullptr;
    const bool keyed = !key.isEmpty() && value.isValid();
    if (TXAssetTagPointer existing = findTagWithName(name)) {
        // An equal value is skipped so that keywordsDidChange is not called for nothing.
        if (keyed && existing->attributeForKey(key) != value && sets->canChange()) {
            existing->setAttributeForKey(value, key);
            sets->keywordsDidChange();
        }
        return existing;
    }
    if (!sets->canChange())
        return nullptr;
    // Cannot be null here, since a blank name was turned away at the top. The key is set before
    // the tag joins the keywords, so one keywordsDidChange covers both.
    const TXAssetTagPointer tag = TXAssetTag::assetTagWithNameImage(name);
    if (keyed)
        tag->setAttributeForKey(value, key);
    sets->keywords()->addTag(tag);
    sets->keywordsDidChange();
    return tag;
}

// True means the tag is among the keywords or has been added; false means refused. Items are not
// touched: they carry UUIDs, so a replacement with the old tag's UUID keeps its items and one with
// a new UUID does not inherit them.
bool TXAssetLibrary::addTagReplaceExistingWithSameName(const TXAssetTagPointer& tag, bool replace)
{
    const std::shared_ptr<TXProjectTagSets> sets = m_tagSets.lock();
    if (!tag || !sets || !sets->canChange())
        return false;
    const TXAssetTagSetPointer keywords = sets->keywords();
    // By identity, and before the name check, which would otherwise find the tag itself and remove
    // or refuse it.
    if (keywords->containsTag(tag))
        return true;
    if (const TXAssetTagPointer existing = findTagWithName(tag->name())) {
        if (!replace)
            return false;
        keywords->removeTag(existing);
    }
    keywords->addTag(tag);
    sets->keywordsDidChange();
    return true;
}

// For callers that changed a keyword through its own setters, which notify nobody. A detached copy
// with the same UUID is ignored, because containsTag compares pointers.
void TXAssetLibrary::updateTag(const TXAssetTagPointer& tag)
{
    const std::shared_ptr<TXProjectTagSets> sets = m_tagSets.lock();
    if (tag && sets && sets->keywords()->containsTag(tag) && sets->canChange())
        sets->keywordsDidChange();
}

bool TXAssetLibrary::renameTagToName(const TXAssetTagPointer& tag, const QString& name)
{
    const std::shared_ptr<TXProjectTagSets> sets = m_tagSets.lock();
    const QString trimmed = name.trimmed();
    if (!tag || !sets || !sets->keywords()->containsTag(tag) || trimmed.isEmpty() || !sets->canChange())
        return false;
    if (trimmed == tag->name())
        return true;
    // Two keywords of one name could not be told apart by name.
    const TXAssetTagPointer other = findTagWithName(trimmed);
    // The tag may find itself here: renaming "urgent" to "Urgent" matches without regard to case,
    // and must still go through.
    if (other && other != tag)
        return false;
    tag->setName(trimmed);
    sets->keywordsDidChange();
    return true;
}

void TXAssetLibrary::removeTagRemoveTagAssociations(const TXAssetTagPointer& tag, bool removeAssociations)
{
    removeTagsRemoveTagAssociations(TXAssetTagList{tag}, removeAssociations);
}

// Null tags and tags that are not keywords are skipped. A tag listed twice counts once, because it
// is no longer in the set the second time.
void TXAssetLibrary::removeTagsRemoveTagAssociations(const TXAssetTagList& tags, bool removeAssociations)
{
    const std::shared_ptr<TXProjectTagSets> sets = m_tagSets.lock();
    if (!sets || !sets->canChange())
        return;
    const TXAssetTagSetPointer keywords = sets->keywords();
    QSet<QString> removed;
    for (const TXAssetTagPointer& tag : tags) {
        if (tag && keywords->containsTag(tag)) {
            keywords->removeTag(tag);
            removed.insert(tag->uuid());
        }
    }
    if (removed.isEmpty())
        return;
    // The UUIDs were gathered so that one call can clear them all. Without it the items keep the
    // UUIDs of the removed tags.
    if (removeAssociations)
        sets->removeTagUUIDsFromItemsAndLoadedFigures(removed);
    sets->keywordsDidChange();
}

// A tag outside any set passes a null set, and then no single-choice rule applies.
void TXAssetLibrary::associateAssetWithTag(const TXAssetPointer& asset, const TXAssetTagPointer& tag)
{
    associateAssetWithTagInTagSet(asset, tag, tag ? tag->tagSet() : nullptr);
}

void TXAssetLibrary::associateAssetWithTagInTagSet(const TXAssetPointer& asset, const TXAssetTagPointer& tag,
                                                   const TXAssetTagSetPointer& set)
{
    if (!asset || !tag)
        return;
    const QSet<QString> current = tagSetOf(asset);
    // The set decides what the new tag displaces. In a single-choice set of Low and High, an item
    // with Low and Draft that gets High ends with High and Draft. Without a set the UUID is simply
    // added.
    setAssetWithTagUUIDs(asset, set ? set->filterTagUUIDsAfterAddingTagUUID(current, tag->uuid())
                                    : current + QSet<QString>{tag->uuid()});
}

void TXAssetLibrary::disassociateAssetWithTag(const TXAssetPointer& asset, const TXAssetTagPointer& tag)
{
    if (asset && tag)
        setAssetWithTagUUIDs(asset, tagSetOf(asset) - QSet<QString>{tag->uuid()});
}

// The one place in these calls that writes an item's tags. It acts only on the very object the
// library holds under that UUID, so copies and items of other libraries are left alone.
void TXAssetLibrary::setAssetWithTagUUIDs(const TXAssetPointer& asset, const QSet<QString>& uuids)
{
    if (!asset || assetWithUUID(asset->uuid()) != asset)
        return;
    // The identifiers kept stay in their order; new ones follow, sorted.
    QStringList next;
    for (const QString& uuid : asset->tagUUIDs()) {
        if (uuids.contains(uuid))
            next.append(uuid);
    }
    QStringList added;
    for (const QString& uuid : uuids) {
        if (!next.contains(uuid))
            added.append(uuid);
    }
    // A QSet has no dependable order, so sorting makes the result repeatable. With the list C, A,
    // B and the wanted set A, C, D, E, the item ends with C, A, D, E.
    added.sort();
    asset->setTagUUIDs(next + added);
}

bool TXAssetLibrary::isAssetAssociatedWithTag(const TXAssetPointer& asset, const TXAssetTagPointer& tag) const
{
    return asset && tag && asset->isAssociatedWithTagUUID(tag->uuid());
}

// Keeps the UUIDs that some tag set still knows. Without the tag sets nothing can be looked up, so
// the item is left as it is instead of losing every tag.
void TXAssetLibrary::disassociateInvalidTagUUIDsFromAsset(const TXAssetPointer& asset)
{
    const std::shared_ptr<TXProjectTagSets> sets = m_tagSets.lock();
    if (!asset || !sets)
        return;
    QSet<QString> valid;
    for (const QString& uuid : asset->tagUUIDs()) {
        if (sets->findTagWithUUID(uuid))
            valid.insert(uuid);
    }
    setAssetWithTagUUIDs(asset, valid);
}

} // namespace tavlocore
