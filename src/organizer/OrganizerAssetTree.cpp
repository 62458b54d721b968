/*
 * Builds a reduced copy of the organizer outline that holds the wanted assets and the sections and
 * folders leading to them. The builder walks sections and their items depth first, and records
 * what it has visited and placed. Wanted assets that the walk did not reach are then hung directly
 * under the nameless root, in list order.
 */
#include "organizer/OrganizerAssetTree.h"

#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QSet>

namespace organizer {

namespace {

struct TreeBuilder {
    const tavlocore::TXOrganizerItemManager& manager;
    QSet<QString> wanted;
    QSet<QString> placed;
    // Guards against an outline that holds an item twice or in a loop.
    QSet<QString> visited;

    // The node for the asset when it or something below it is wanted.
    std::unique_ptr<HVTreeNode> nodeFor(const tavlocore::TXAssetPointer& asset, bool isSection)
    {
        if (!asset || visited.contains(asset->uuid()))
            return nullptr;
        // Marked before descending, so a loop leading back here stops at the check above.
        visited.insert(asset->uuid());
        auto node = std::make_unique<HVTreeNode>(asset);
        if (isSection) {
            for (const auto& section : manager.sectionAssetsUnderSectionRecursively(asset, false))
                addIfUseful(*node, nodeFor(section, true));
        }
        for (const auto& item : manager.organizerAssetsUnderParentAsset(asset))
            addIfUseful(*node, nodeFor(item, false));
        // Decided after the children are built: an unwanted folder stays if a wanted item was kept
        // below it and is dropped otherwise.
        if (wanted.contains(asset->uuid()))
            placed.insert(asset->uuid());
        else if (!node->hasChildren())
            return nullptr;
        return node;
    }

    static void addIfUseful(HVTreeNode& parent, std::unique_ptr<HVTreeNode> child)
    {
        if (child)
            parent.addChild(std::move(child));
    }
};

} // namespace

std::unique_ptr<HVTreeNode> treeFromOrganizerAssets(const tavlocore::TXOrganizerItemManager& manager,
                                                    const tavlocore::TXAssetList& assets)
{
    TreeBuilder builder{manager, {}, {}, {}};
    for (const auto& asset : assets) {
        if (asset)
            builder.wanted.insert(asset->uuid());
    }
    auto root = std::make_unique<HVTreeNode>(QString());
    for (const auto& section : manager.sectionAssetsUnderSectionRecursively(nullptr, false))
        TreeBuilder::addIfUseful(*root, builder.nodeFor(section, true));
    for (const auto& asset : assets) {
        if (asset && !builder.placed.contains(asset->uuid())) {
            // Recording the UUID here too keeps an asset listed twice from being added twice.
            builder.placed.insert(asset->uuid());
            root->addChildWithAsset(asset);
        }
    }
    return root;
}

} // namespace organizer
