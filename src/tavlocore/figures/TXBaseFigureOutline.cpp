/*
 * Moves an item one level deeper or shallower in the outline of its hierarchical collection. Both
 * moves first ask their matching test, which finds the item's node and refuses titles, other kinds
 * of collection and structures closed to user edits. The needed neighbours are then read from the
 * node tree, and the edits run between beginStructureChanges and endStructureChanges on the
 * collection.
 */
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"

namespace tavlocore {

namespace {

// The node of the figure when it is an item (not the title) of a
// hierarchical collection that takes structure edits from the user.
const TXCollectionNode* outlineNode(const TXBaseFigure& figure)
{
    const auto collection = figure.containingCollection();
    if (!collection || !collection->isHierarchicalCollection() || collection->isStructureReadOnlyForUserEdits())
        return nullptr;
    const TXCollectionNode* node = collection->nodeForFigure(&figure);
    // A node without a parent is the root, which holds the title.
    return node && node->parent ? node : nullptr;
}

// The figure the collection's structure calls take for a node: none for the top level.
std::shared_ptr<TXBaseFigure> parentArgument(const TXCollectionFigure& collection, const TXCollectionNode* node)
{
    return node == &collection.figureHierarchy() ? nullptr : node->figure;
}

} // namespace

bool TXBaseFigure::canIndent() const
{
    const TXCollectionNode* node = outlineNode(*this);
    // The first child has no earlier sibling to go under.
    return node && !node->parent->children.empty() && node->parent->children.front()->figure.get() != this;
}

bool TXBaseFigure::canOutdent() const
{
    const TXCollectionNode* node = outlineNode(*this);
    // Top-level items hang directly from the root, so they have no level to move up to.
    return node && node->parent->parent != nullptr;
}

void TXBaseFigure::indent()
{
    if (!canIndent())
        return;
    const auto collection = containingCollection();
    const auto self = shared_from_this();
    const int index = collection->indexOfFigureAmongSiblings(self);
    const TXCollectionNode* node = collection->nodeForFigure(this);
    // canIndent has ruled out the first child, so the index is at least 1. Indenting C among A, B,
    // C gives index 2 and makes B the new parent.
    const std::shared_ptr<TXBaseFigure> previous = node->parent->children[size_t(index - 1)]->figure;
    collection->beginStructureChanges();
    // The new parent is expanded, or the indented item would vanish from view.
    collection->setFigureCollapsed(previous, false);
    collection->addChildFigure(self, previous);
    collection->endStructureChanges();
}

void TXBaseFigure::outdent()
{
    if (!canOutdent())
        return;
    const auto collection = containingCollection();
    const auto self = shared_from_this();
    const TXCollectionNode* node = collection->nodeForFigure(this);
    const TXCollectionNode* parent = node->parent;
    // Later siblings become children of the outdented item, which keeps the order of lines. With
    // A, B, C, D under P, outdenting B puts it right after P with C and D beneath it, while A
    // stays under P.
    TXFigureList following;
    bool after = false;
    for (const auto& sibling : parent->children) {
        if (after)
            following.push_back(sibling->figure);
        // The flag is raised after the test above, so the item itself is not collected.
        after = after || sibling.get() == node;
    }
    // Parent and index are read before the edits start, as those rearrange the tree.
    const std::shared_ptr<TXBaseFigure> grandparent = parentArgument(*collection, parent->parent);
    const int parentIndex = collection->indexOfFigureAmongSiblings(parent->figure);
    collection->beginStructureChanges();
    collection->insertFigureUnderFigureAtIndex(self, grandparent, parentIndex + 1);
    if (!following.empty()) {
        collection->setFigureCollapsed(self, false);
        collection->moveFiguresToChildrenOfFigure(following, self);
    }
    collection->endStructureChanges();
}

} // namespace tavlocore
