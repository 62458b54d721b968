#pragma once

#include "organizer/HVTreeNode.h"

#include <memory>

namespace tavlocore {
class TXOrganizerItemManager;
}

namespace organizer {

// The outline cut down to the given items: a root without an asset, then
// the sections and folders that lead to them, in organizer order, with
// each given item holding its given descendants. An item the outline does
// not reach (the Trash, the Archive) stands at the end under the root.
std::unique_ptr<HVTreeNode> treeFromOrganizerAssets(const tavlocore::TXOrganizerItemManager& manager,
                                                    const tavlocore::TXAssetList& assets);

} // namespace organizer
