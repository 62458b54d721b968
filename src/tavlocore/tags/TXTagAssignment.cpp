/*
 * Works out tag changes for editors: typed text is cleaned into names, names are turned into tags
 * through the project, and sets of tag UUIDs are combined into what an item should carry. Only
 * makeTagsFromTypedTexts changes anything, adding tags to sets or keywords; the other functions
 * return new values and leave their input as it was, so the caller has to store the result.
 */
#include "tavlocore/tags/TXTagAssignment.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

TXCarriedTags carriedTagsOf(const QList<QSet<QString>>& itemsTagUUIDs)
{
    TXCarriedTags carried;
    bool first = true;
    for (const QSet<QString>& uuids : itemsTagUUIDs) {
        // The first item seeds both sets. Intersecting from an empty allHave would leave it empty
        // whatever the items carry.
        if (first) {
            carried.allHave = uuids;
            carried.someHave = uuids;
            first = false;
            continue;
        }
        carried.allHave.intersect(uuids);
        carried.someHave.unite(uuids);
    }
    // For items {a, b} and {b, c}, allHave is {b} and someHave {a, b, c} until this leaves {a, c}.
    // No items give two empty sets.
    carried.someHave.subtract(carried.allHave);
    return carried;
}

QString tagNameFromTypedText(const QString& typed)
{
    QString name = typed.trimmed();
    // The second trim handles " # Urgent", which becomes "Urgent". Only one symbol goes, so "##x"
    // gives "#x".
    if (name.startsWith(QLatin1Char('#')))
        name = name.mid(1).trimmed();
    return name;
}

QStringList tagNamesFromTypedList(const QString& typed)
{
    QStringList names;
    QSet<QString> taken;
    for (const QString& piece : typed.split(QLatin1Char(','))) {
        const QString name = tagNameFromTypedText(piece);
        if (name.isEmpty())
            continue;
        // Compared in lower case but kept as typed: "Red, #red, Blue" gives "Red" and "Blue".
        const QString lower = name.toLower();
        if (taken.contains(lower))
            continue;
        taken.insert(lower);
        names.append(name);
    }
    return names;
}

TXAssetTagList makeTagsFromTypedTexts(TXProject& project, const QStringList& typedTexts)
{
    TXAssetTagList made;
    // A tag added to a set in memory would outlive a save that never comes.
    if (project.isReadOnly())
        return made;
    for (const QString& typed : typedTexts) {
        const QString name = tagNameFromTypedText(typed);
        // A lone "#" names nothing.
        if (name.isEmpty())
            continue;
        QString tagName;
        TXAssetTagPointer tag;
        if (const TXAssetTagSetPointer set = project.findTagSetWithinFullNameResultingTagName(name, &tagName)) {
            tagName = tagName.trimmed();
            // Blank text after the set's name makes nothing, and does not fall back to a keyword.
            if (tagName.isEmpty())
                continue;
            tag = set->tagWithName(tagName);
            // A tag the set already has is reused, and the set is saved only when a tag was added.
            if (!tag) {
                tag = TXAssetTag::assetTagWithNameImage(tagName);
                if (tag) {
                    set->addTag(tag);
                    project.saveTagSet(set);
                }
            }
        } else if (const auto library = project.assetLibrary()) {
            tag = library->addTagWithName(name);
        }
        if (tag)
            made.append(tag);
    }
    return made;
}

QSet<QString> tagUUIDsAfterAddingTokenTags(QSet<QString> current, const TXAssetTagList& tokenTags,
                                           const TXAssetTagList& newTags)
{
    // A tag just made in a single-choice set obeys its rule like any other.
    for (const TXAssetTagList* tags : {&tokenTags, &newTags}) {
        // Tokens come before new tags, so the last one wins in a single-choice set: token Low,
        // then new High, leaves High.
        for (const TXAssetTagPointer& tag : *tags) {
            if (!tag)
                continue;
            // The set's tags are removed before the insert because they include this tag itself;
            // the other way round it would be lost.
            if (const TXAssetTagSetPointer set = tag->tagSet(); set && set->onlyOneTagCanBeSet())
                for (const QString& uuid : set->tagUUIDs())
                    current.remove(uuid);
            current.insert(tag->uuid());
        }
    }
    return current;
}

QSet<QString> tagUUIDsRemovedByTokenEdit(const QSet<QString>& tokenTagUUIDsShown,
                                         const QSet<QString>& tokenTagUUIDsRemaining)
{
    // With {a, b, c} shown and {b} remaining the result is {a, c}. A UUID found only in the second
    // set has no effect.
    return QSet<QString>(tokenTagUUIDsShown).subtract(tokenTagUUIDsRemaining);
}

QSet<QString> tagUUIDsAfterTogglingTag(const QSet<QString>& current, const TXAssetTagPointer& tag,
                                       const TXAssetTagSetPointer& set, bool on)
{
    if (!tag)
        return current;
    if (!on)
        return QSet<QString>(current).subtract({tag->uuid()});
    // The set applies its own rule to the addition; without a set the tag is simply added.
    if (set)
        return set->filterTagUUIDsAfterAddingTagUUID(current, tag->uuid());
    return QSet<QString>(current).unite({tag->uuid()});
}

QSet<QString> tagUUIDsAfterClearingTagSet(const QSet<QString>& current, const TXAssetTagSetPointer& set)
{
    if (!set)
        return current;
    QSet<QString> result = current;
    for (const QString& uuid : set->tagUUIDs())
        result.remove(uuid);
    return result;
}

} // namespace tavlocore
