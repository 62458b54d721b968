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
    return node && node->parent ? node : nullptr;
}

} // namespace

bool TXBaseFigure::canIndent() const
{
    const TXCollectionNode* node = outlineNode(*this);
    return node && !node->parent->children.empty() && node->parent->children.front()->figure.get() != this;
}

bool TXBaseFigure::canOutdent() const
{
    const TXCollectionNode* node = outlineNode(*this);
    return node && node->parent->parent != nullptr;
}

} // namespace tavlocore
