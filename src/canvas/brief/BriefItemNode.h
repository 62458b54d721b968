#pragma once

#include "canvas/brief/BriefItem.h"

#include <QList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace canvas {

// A node of a brief's tree. The root has no item; its children are the
// categories, theirs the questions. A node owns its children; a copy takes
// copies of its item and of its whole subtree and has no parent.
class BriefItemNode {
public:
    using Pointer = std::shared_ptr<BriefItemNode>;

    // A node of the item without children; with a parent it becomes that
    // parent's last child.
    static Pointer briefItemNodeWithBriefItem(const std::shared_ptr<BriefItem>& item, BriefItemNode* parent = nullptr);
    // The tree the dictionary describes ("data", "children"), flags as
    // stored; an item of an unknown class leaves its node without an item.
    static Pointer briefItemNodeWithPropertyListRepresentation(const QVariantMap& dictionary);
    QVariantMap propertyListRepresentation() const;
    Pointer copy() const;

    const std::shared_ptr<BriefItem>& briefItem() const { return m_item; }
    BriefItemNode* parent() const { return m_parent; }
    const std::vector<Pointer>& children() const { return m_children; }
    BriefItemNode* rootNode();

    // Forwarded to the item; a node without one has no identifier and is
    // not visible.
    QString identifier() const { return m_item ? m_item->identifier() : QString(); }
    QString title() const { return m_item ? m_item->title() : QString(); }
    void setTitle(const QString& title);
    bool isExpanded() const { return m_item && m_item->isExpanded(); }
    void setExpanded(bool expanded);
    bool isVisible() const { return m_item && m_item->isVisible(); }

    // The items of the visible children, in order.
    QList<std::shared_ptr<BriefItem>> visibleChildren() const;
    bool hasVisibleChildren() const;
    // The item, then every descendant; then the parent takes its visibility
    // from its children.
    void setVisible(bool visible);
    // The item is visible exactly when a child is.
    void updateVisibilityBasedOnChildren();

    // Each takes the child from a former parent and recomputes this node's
    // visibility.
    void addChild(const Pointer& child);
    void insertChildAtIndex(const Pointer& child, int index);
    void insertChildrenAtIndex(const std::vector<Pointer>& children, int index);
    void removeChild(BriefItemNode* child);

    // Depth first, this node first; an empty identifier matches nothing.
    BriefItemNode* nodeForIdentifier(const QString& identifier);
    // The node whose item is that very object.
    BriefItemNode* nodeForBriefItem(const BriefItem* item);

    // This node's items in their order, with the other tree's items that
    // are missing here placed beside their neighbours there; a new node
    // without a parent.
    Pointer briefItemNodeByMergingWithNode(BriefItemNode& other);

private:
    explicit BriefItemNode(std::shared_ptr<BriefItem> item) : m_item(std::move(item)) {}
    Pointer detach(BriefItemNode* child);
    // By value: the child may be held only by the vector it leaves.
    void adopt(Pointer child, int index);

    std::shared_ptr<BriefItem> m_item;
    BriefItemNode* m_parent = nullptr;
    std::vector<Pointer> m_children;
};

} // namespace canvas
