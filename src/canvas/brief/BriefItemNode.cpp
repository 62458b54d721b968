/*
 * Keeps the tree of a brief's items: converts it to and from dictionaries, moves nodes, searches
 * and merges. Children are held by shared pointers while the parent link is a raw pointer, so code
 * that changes m_children must set or clear m_parent with it. The public methods that add or
 * remove children go through adopt or detach and then recompute the node's visibility; loading and
 * copying fill m_children directly and leave the flags alone.
 */
#include "canvas/brief/BriefItemNode.h"

#include <algorithm>

namespace canvas {

namespace {

const QString kDataKey = QStringLiteral("data");
const QString kChildrenKey = QStringLiteral("children");

} // namespace

BriefItemNode::Pointer BriefItemNode::briefItemNodeWithBriefItem(const std::shared_ptr<BriefItem>& item,
                                                                 BriefItemNode* parent)
{
    Pointer node(new BriefItemNode(item));
    if (parent)
        parent->addChild(node);
    return node;
}

BriefItemNode::Pointer BriefItemNode::briefItemNodeWithPropertyListRepresentation(const QVariantMap& dictionary)
{
    const QVariant data = dictionary.value(kDataKey);
    // Data that is not a dictionary leaves the node without an item, but its children are still
    // read.
    Pointer node(new BriefItemNode(data.typeId() == QMetaType::QVariantMap
                                       ? BriefItem::briefItemWithPropertyListRepresentation(data.toMap())
                                       : nullptr));
    // Stored flags stay as stored: children are adopted without recomputing.
    for (const QVariant& child : dictionary.value(kChildrenKey).toList()) {
        if (child.typeId() != QMetaType::QVariantMap)
            continue;
        Pointer built = briefItemNodeWithPropertyListRepresentation(child.toMap());
        built->m_parent = node.get();
        node->m_children.push_back(std::move(built));
    }
    return node;
}

QVariantMap BriefItemNode::propertyListRepresentation() const
{
    QVariantMap dictionary;
    if (m_item)
        dictionary.insert(kDataKey, m_item->propertyListRepresentation());
    if (!m_children.empty()) {
        QVariantList children;
        for (const Pointer& child : m_children)
            children.append(child->propertyListRepresentation());
        dictionary.insert(kChildrenKey, children);
    }
    return dictionary;
}

BriefItemNode::Pointer BriefItemNode::copy() const
{
    Pointer node(new BriefItemNode(m_item ? m_item->copy() : nullptr));
    // Linked directly rather than through addChild, which would recompute flags: a hidden category
    // with a visible question stays hidden in the copy.
    for (const Pointer& child : m_children) {
        Pointer copied = child->copy();
        copied->m_parent = node.get();
        node->m_children.push_back(std::move(copied));
    }
    return node;
}

BriefItemNode* BriefItemNode::rootNode()
{
    BriefItemNode* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return node;
}

void BriefItemNode::setTitle(const QString& title)
{
    if (m_item)
        m_item->setTitle(title);
}

void BriefItemNode::setExpanded(bool expanded)
{
    if (m_item)
        m_item->setExpanded(expanded);
}

QList<std::shared_ptr<BriefItem>> BriefItemNode::visibleChildren() const
{
    QList<std::shared_ptr<BriefItem>> items;
    for (const Pointer& child : m_children) {
        // A node without an item is never visible, so the list holds no null pointers.
        if (child->isVisible())
            items.append(child->m_item);
    }
    return items;
}

bool BriefItemNode::hasVisibleChildren() const
{
    return std::any_of(m_children.begin(), m_children.end(), [](const Pointer& child) { return child->isVisible(); });
}

void BriefItemNode::setVisible(bool visible)
{
    if (m_item)
        m_item->setVisible(visible);
    // Each child calls back into updateVisibilityBasedOnChildren, so this item's flag may flip on
    // the way. Hiding a category with two visible questions makes it visible again after the first
    // and hidden after the second.
    for (const Pointer& child : m_children)
        child->setVisible(visible);
    if (m_parent)
        m_parent->updateVisibilityBasedOnChildren();
}

void BriefItemNode::updateVisibilityBasedOnChildren()
{
    // With no children left the item becomes hidden. The result is not passed further up.
    if (m_item)
        m_item->setVisible(hasVisibleChildren());
}

BriefItemNode::Pointer BriefItemNode::detach(BriefItemNode* child)
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [child](const Pointer& candidate) { return candidate.get() == child; });
    if (found == m_children.end())
        return nullptr;
    // Keeps the node alive past erase, which may drop the last other reference.
    Pointer detached = *found;
    m_children.erase(found);
    detached->m_parent = nullptr;
    return detached;
}

void BriefItemNode::adopt(Pointer child, int index)
{
    if (!child || child.get() == this)
        return;
    // A node never goes below one of its own descendants.
    for (BriefItemNode* above = m_parent; above; above = above->m_parent) {
        if (above == child.get())
            return;
    }
    // Leaving the former parent comes before the count, since that parent may be this node. With
    // children A, B, C, moving A to index 2 first leaves B, C and then gives B, C, A.
    if (child->m_parent)
        child->m_parent->removeChild(child.get());
    const int count = int(m_children.size());
    const int at = index < 0 || index > count ? count : index;
    child->m_parent = this;
    m_children.insert(m_children.begin() + at, std::move(child));
}

void BriefItemNode::addChild(const Pointer& child)
{
    adopt(child, -1);
    updateVisibilityBasedOnChildren();
}

void BriefItemNode::insertChildAtIndex(const Pointer& child, int index)
{
    adopt(child, index);
    updateVisibilityBasedOnChildren();
}

void BriefItemNode::insertChildrenAtIndex(const std::vector<Pointer>& children, int index)
{
    for (const Pointer& child : children) {
        adopt(child, index);
        // Moves on so that the new nodes keep their order: X, Y at index 1 of A, B gives A, X, Y,
        // B. A negative index stays as it is and appends each.
        if (index >= 0 && index < int(m_children.size()))
            ++index;
    }
    updateVisibilityBasedOnChildren();
}

void BriefItemNode::removeChild(BriefItemNode* child)
{
    detach(child);
    updateVisibilityBasedOnChildren();
}

BriefItemNode* BriefItemNode::nodeForIdentifier(const QString& identifier)
{
    // Nodes without an item report an empty identifier, so an empty search would otherwise stop at
    // the root.
    if (identifier.isEmpty())
        return nullptr;
    if (identifier == this->identifier())
        return this;
    for (const Pointer& child : m_children) {
        if (BriefItemNode* found = child->nodeForIdentifier(identifier))
            return found;
    }
    return nullptr;
}

BriefItemNode* BriefItemNode::nodeForBriefItem(const BriefItem* item)
{
    // Without this check a null item would match the root, which holds none.
    if (!item)
        return nullptr;
    if (m_item.get() == item)
        return this;
    for (const Pointer& child : m_children) {
        if (BriefItemNode* found = child->nodeForBriefItem(item))
            return found;
    }
    return nullptr;
}

BriefItemNode::Pointer BriefItemNode::briefItemNodeByMergingWithNode(BriefItemNode& other)
{
    // Nodes matched in both trees share this tree's item objects; the others get copies.
    Pointer merged(new BriefItemNode(m_item));
    BriefItemNode* root = rootNode();
    const std::vector<Pointer> theirs = other.m_children;
    // Their children from `from` on, up to the first one this tree knows.
    const auto bringInUntilKnown = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            // The search covers this whole tree, so a question already filed under another
            // category is not brought in again.
            if (root->nodeForIdentifier(theirs[i]->identifier()))
                break;
            merged->addChild(theirs[i]->copy());
        }
    };
    bool firstMatchPending = true;
    // With A, C here and X, A, B, C there, A matches at index 1, so X goes in before it. B follows
    // A, and the run stops at C, which is known. C is then merged in its turn, giving X, A, B, C.
    for (const Pointer& child : m_children) {
        BriefItemNode* match = other.nodeForIdentifier(child->identifier());
        if (!match) {
            merged->addChild(child->copy());
            continue;
        }
        const auto direct = std::find_if(theirs.begin(), theirs.end(),
                                         [match](const Pointer& candidate) { return candidate.get() == match; });
        // A match found deeper in the other tree is merged too, but it has no neighbours in this
        // list to bring along.
        const bool isDirectChild = direct != theirs.end();
        const size_t index = isDirectChild ? size_t(direct - theirs.begin()) : 0;
        if (isDirectChild && firstMatchPending && index > 0)
            bringInUntilKnown(0, index);
        merged->addChild(child->briefItemNodeByMergingWithNode(*match));
        if (isDirectChild && index + 1 < theirs.size())
            bringInUntilKnown(index + 1, theirs.size());
        firstMatchPending = false;
    }
    return merged;
}

} // namespace canvas
