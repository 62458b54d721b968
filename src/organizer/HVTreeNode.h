#pragma once

#include "tavlocore/library/TXAsset.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace organizer {

// A node of the organizer's outline trees. Its data is an asset, or a name
// for the invisible roots ("Sections", "Organizer"). A node owns its
// children; trees are rebuilt, never edited in place.
class HVTreeNode {
public:
    explicit HVTreeNode(tavlocore::TXAssetPointer asset) : m_asset(std::move(asset)) {}
    explicit HVTreeNode(QString name) : m_name(std::move(name)) {}
    HVTreeNode(const HVTreeNode&) = delete;
    HVTreeNode& operator=(const HVTreeNode&) = delete;

    // Null for the roots.
    const tavlocore::TXAssetPointer& asset() const { return m_asset; }
    const QString& name() const { return m_name; }

    HVTreeNode* parent() const { return m_parent; }
    int numberOfChildren() const { return int(m_children.size()); }
    // Null outside the children.
    HVTreeNode* childAtIndex(int index) const;
    bool hasChildren() const { return !m_children.empty(); }
    HVTreeNode* firstChild() const { return childAtIndex(0); }
    HVTreeNode* lastChild() const { return childAtIndex(numberOfChildren() - 1); }
    int indexOfChild(const HVTreeNode* child) const;

    // Takes the child over; answers it.
    HVTreeNode* addChild(std::unique_ptr<HVTreeNode> child);
    HVTreeNode* addChildWithAsset(const tavlocore::TXAssetPointer& asset);

    // Every descendant, depth first, each before its children.
    std::vector<HVTreeNode*> allChildrenRecursively() const;
    tavlocore::TXAssetList allChildrenDataRecursively() const;

    // In the subtree, the node itself included: the first node whose asset
    // has the UUID, or is that very object.
    HVTreeNode* nodeWithAssetUUID(const QString& uuid);
    HVTreeNode* nodeWithDataIdenticalTo(const tavlocore::TXAsset* asset);

    bool isDescendantOf(const HVTreeNode* ancestor) const;

    // Branches of a selection (drag and drop and clipboard): whether the
    // node lies below another node of the list, and the nodes of the list
    // that lie below none of the others, in list order.
    template <typename List>
    bool isDescendantOfNodeInArray(const List& nodes) const
    {
        for (const HVTreeNode* other : nodes) {
            if (other && other != this && isDescendantOf(other))
                return true;
        }
        return false;
    }
    template <typename List>
    static List rootBranchNodesFromNodesInArray(const List& nodes)
    {
        List roots;
        for (auto* node : nodes) {
            if (node && !node->isDescendantOfNodeInArray(nodes) && !roots.contains(node))
                roots.append(node);
        }
        return roots;
    }

private:
    void appendDescendants(std::vector<HVTreeNode*>& nodes) const;

    tavlocore::TXAssetPointer m_asset;
    QString m_name;
    HVTreeNode* m_parent = nullptr;
    std::vector<std::unique_ptr<HVTreeNode>> m_children;
};

} // namespace organizer
