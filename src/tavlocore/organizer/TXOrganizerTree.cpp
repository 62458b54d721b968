/*
 * Builds a tree of the wanted organizer assets in outline order by walking down from the root
 * asset. An asset that is not wanted gets no node, but the walk goes on below it, so its wanted
 * descendants hang from the nearest wanted ancestor: with A over B over C and only A and C wanted,
 * C becomes a child of A.
 */
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/library/TXAssetLibrary.h"

#include <QSet>

namespace tavlocore {

namespace {

void addChildren(const TXAssetLibrary& library, const TXAssetPointer& parent, const QSet<QString>& wanted,
                 TXOrganizerTreeNode& node, QSet<QString>& seen)
{
    for (const TXAssetPointer& child : library.childrenOfAssetRecursively(parent, false)) {
        if (!child || !(child->isTypeOfOrganizerSection() || child->isTypeOfOrganizerItem()))
            continue;
        // An outline that names an item twice gives it one node.
        if (seen.contains(child->uuid()))
            continue;
        // Marked before going deeper, and in one set for the whole walk, so an outline that loops
        // back still ends.
        seen.insert(child->uuid());
        if (wanted.contains(child->uuid())) {
            TXOrganizerTreeNode childNode{child, {}};
            addChildren(library, child, wanted, childNode, seen);
            node.children.push_back(std::move(childNode));
        } else {
            addChildren(library, child, wanted, node, seen);
        }
    }
}

} // namespace

TXOrganizerTreeNode TXOrganizerItemManager::treeFromOrganizerAssets(const TXAssetList& assets) const
{
    TXOrganizerTreeNode root;
    if (!m_library)
        return root;
    QSet<QString> wanted;
    for (const TXAssetPointer& asset : assets) {
        if (asset)
            wanted.insert(asset->uuid());
    }
    QSet<QString> seen;
    addChildren(*m_library, rootAsset(), wanted, root, seen);
    return root;
}

} // namespace tavlocore
