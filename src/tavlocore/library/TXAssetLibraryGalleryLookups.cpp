// The narrowing lookups the galleries list templates and stencils with.
#include "tavlocore/library/TXAssetLibrary.h"

#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXProjectTagSets.h"

#include <QSet>

#include <vector>

namespace tavlocore {

TXAssetList TXAssetLibrary::assetsOfTypeWithTagUUID(const QString& type, const TXTagFilter& tag) const
{
    return assetsOfTypeWithTagUUIDFromAssets(type, tag, assets());
}

TXAssetList TXAssetLibrary::assetsOfTypeWithTagUUIDFromAssets(const QString& type, const TXTagFilter& tag,
                                                              const TXAssetList& assets) const
{
    // Locked once for the whole lookup. Without tag sets no identifier can be resolved, so every
    // asset counts as untagged.
    const std::shared_ptr<TXProjectTagSets> sets = m_tagSets.lock();
    // Identifiers left behind by a deleted tag do not make an asset tagged.
    const auto isTagged = [&sets](const TXAsset& asset) {
        for (const QString& uuid : asset.tagUUIDs())
            if (sets && sets->findTagWithUUID(uuid))
                return true;
        return false;
    };
    TXAssetList result;
    for (const TXAssetPointer& asset : assets) {
        if (!asset || asset->type() != type)
            continue;
        // Inside this switch, continue drops the asset and moves the outer loop on, while break
        // lets it reach the append below.
        switch (tag.kind) {
        case TXTagFilter::Kind::None:
            break;
        case TXTagFilter::Kind::Untagged:
            if (isTagged(*asset))
                continue;
            break;
        case TXTagFilter::Kind::Tag:
            // Only the identifier is compared here, without asking the tag sets; an empty one
            // matches nothing.
            if (tag.uuid.isEmpty() || !asset->isAssociatedWithTagUUID(tag.uuid))
                continue;
            break;
        }
        result.append(asset);
    }
    return result;
}

TXAssetList TXAssetLibrary::childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(
    const TXAssetPointer& asset, bool recursive, const QStringList& includeTypes,
    const QStringList& recursionExclusionTypes) const
{
    TXAssetList result;
    if (!asset)
        return result;
    // Starting with the asset itself keeps it out of its own result, and the set ends any cycle of
    // links.
    QSet<QString> seen{asset->uuid()};
    // Depth first, parents before their children, without recursion.
    std::vector<QString> pending;
    const auto pushChildren = [&](const QString& parent) {
        const Children children = m_children.value(parent);
        // The stack hands back the last entry first, so everything is pushed in reverse: sections
        // A, B and item C go in as C, B, A and come out as A, B, C.
        for (int kind = 2; kind >= 0; --kind) {
            const QStringList& list = children.lists[kind];
            for (auto it = list.crbegin(); it != list.crend(); ++it)
                pending.push_back(*it);
        }
    };
    pushChildren(asset->uuid());
    while (!pending.empty()) {
        const QString uuid = pending.back();
        pending.pop_back();
        if (seen.contains(uuid))
            continue;
        // A file shown by two idea spaces is listed once, at the first place reached.
        seen.insert(uuid);
        const TXAssetPointer child = assetWithUUID(uuid);
        if (!child)
            continue;
        // The two type lists work independently: a child left out of the result is still descended
        // into unless its type is excluded from recursion.
        if (includeTypes.isEmpty() || includeTypes.contains(child->type()))
            result.append(child);
        if (recursive && !recursionExclusionTypes.contains(child->type()))
            pushChildren(uuid);
    }
    return result;
}

QStringList TXAssetLibrary::collectionTagUUIDs() const
{
    QStringList uuids;
    // A tag belongs to a collection when it carries the value true under this key.
    for (const auto& tag : tagsWithValueForCustomKey(true, kTXAssetTagCollectionKey))
        if (tag)
            uuids.append(tag->uuid());
    return uuids;
}

} // namespace tavlocore
