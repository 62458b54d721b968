/*
 * Implements bounded child access, attaching children, and depth-first walks that collect or
 * search a subtree. addChild sets the parent link that isDescendantOf later climbs, so both
 * directions of the tree stay in step. The two lookups share one search helper and differ just in
 * the test they hand it.
 */
#include "organizer/HVTreeNode.h"

#include "tavlocore/library/TXAsset.h"

#include <algorithm>
#include <functional>

namespace organizer {

HVTreeNode* HVTreeNode::childAtIndex(int index) const
{
    // This check also serves firstChild and lastChild: on a childless node lastChild asks for
    // index -1 and gets null.
    if (index < 0 || index >= numberOfChildren())
        return nullptr;
    return m_children[size_t(index)].get();
}

int HVTreeNode::indexOfChild(const HVTreeNode* child) const
{
    for (size_t index = 0; index < m_children.size(); ++index) {
        if (m_children[index].get() == child)
            return int(index);
    }
    return -1;
}

HVTreeNode* HVTreeNode::addChild(std::unique_ptr<HVTreeNode> child)
{
    if (!child)
        return nullptr;
    // The link is set before the move empties child. The pointer returned below stays valid as
    // m_children grows, since only the owning pointers are relocated.
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

HVTreeNode* HVTreeNode::addChildWithAsset(const tavlocore::TXAssetPointer& asset)
{
    return addChild(std::make_unique<HVTreeNode>(asset));
}

void HVTreeNode::appendDescendants(std::vector<HVTreeNode*>& nodes) const
{
    for (const auto& child : m_children) {
        nodes.push_back(child.get());
        child->appendDescendants(nodes);
    }
}

std::vector<HVTreeNode*> HVTreeNode::allChildrenRecursively() const
{
    std::vector<HVTreeNode*> nodes;
    appendDescendants(nodes);
    return nodes;
}

tavlocore::TXAssetList HVTreeNode::allChildrenDataRecursively() const
{
    tavlocore::TXAssetList assets;
    for (HVTreeNode* node : allChildrenRecursively()) {
        // Nodes made from a name carry no asset, so the result can be shorter than the node list.
        if (node->asset())
            assets.append(node->asset());
    }
    return assets;
}

namespace {

HVTreeNode* findNode(HVTreeNode* node, const std::function<bool(const HVTreeNode&)>& matches)
{
    if (matches(*node))
        return node;
    for (int index = 0; index < node->numberOfChildren(); ++index) {
        if (HVTreeNode* found = findNode(node->childAtIndex(index), matches))
            return found;
    }
    return nullptr;
}

} // namespace

HVTreeNode* HVTreeNode::nodeWithAssetUUID(const QString& uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    return findNode(this, [&](const HVTreeNode& node) { return node.asset() && node.asset()->uuid() == uuid; });
}

HVTreeNode* HVTreeNode::nodeWithDataIdenticalTo(const tavlocore::TXAsset* asset)
{
    // Without this, null would match the first node that has no asset, such as a root.
    if (!asset)
        return nullptr;
    return findNode(this, [&](const HVTreeNode& node) { return node.asset().get() == asset; });
}

bool HVTreeNode::isDescendantOf(const HVTreeNode* ancestor) const
{
    for (const HVTreeNode* node = m_parent; node; node = node->m_parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

} // namespace organizer
