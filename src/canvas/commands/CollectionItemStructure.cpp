#include "canvas/IdeaSpaceView.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

// The selected items that can take the change, in outline order, none of
// them inside another one (a branch moves with its items).
TXFigureList movableItems(const IdeaSpaceView& view, const std::shared_ptr<TXCollectionFigure>& collection,
                          bool (TXBaseFigure::*canMove)() const)
{
    const TXFigureList ordered = collection->sortFiguresInIndexOrder(view.selectedUnlockedFigures());
    TXFigureList items = TXCollectionFigure::figuresForNodes(
        TXCollectionFigure::rootBranchNodesFromNodesInArray(collection->nodesForFigures(ordered)));
    std::erase_if(items, [canMove](const auto& figure) { return !((*figure).*canMove)(); });
    return items;
}

// The change as one named step that ends with the selection as it was.
void changeStructure(IdeaSpaceView& view, const char* name, const std::function<void()>& change)
{
    platform::UndoManager* undo = view.undoManager();
    const TXFigureList selection = view.selectedFigures();
    if (undo)
        undo->beginUndoGrouping();
    view.undoableRefreshSelection();
    change();
    view.addFiguresAsOnlySelection(selection);
    if (undo) {
        undo->setActionName(platform::localizedString(name));
        undo->endUndoGrouping();
    }
    view.refreshSelection();
}

// The figure that stands for a node among the collection's structure calls:
// none for the top level.
std::shared_ptr<TXBaseFigure> parentArgument(const TXCollectionFigure& collection, const TXCollectionNode* node)
{
    return node == &collection.figureHierarchy() ? nullptr : node->figure;
}

} // namespace

void IdeaSpaceView::indent(QObject*)
{
    const auto collection = selectedCollectionFigureViaSelectedItem();
    if (isReadOnly() || !collection)
        return;
    stopEditingFigure();
    const TXFigureList items = movableItems(*this, collection, &TXBaseFigure::canIndent);
    if (items.empty())
        return;
    changeStructure(*this, "Indent", [&] {
        collection->beginStructureChanges();
        for (const auto& item : items) {
            const TXCollectionNode* node = collection->nodeForFigure(item.get());
            const int index = collection->indexOfFigureAmongSiblings(item);
            if (!node || !node->parent || index < 1)
                continue;
            const auto previous = node->parent->children[size_t(index - 1)]->figure;
            collection->setFigureCollapsed(previous, false);
            collection->addChildFigure(item, previous);
        }
        collection->endStructureChanges();
    });
}

void IdeaSpaceView::outdent(QObject*)
{
    const auto collection = selectedCollectionFigureViaSelectedItem();
    if (isReadOnly() || !collection)
        return;
    stopEditingFigure();
    const TXFigureList items = movableItems(*this, collection, &TXBaseFigure::canOutdent);
    if (items.empty())
        return;
    changeStructure(*this, "Outdent", [&] {
        collection->beginStructureChanges();
        // From the last up, so that siblings keep their order after their old parent.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const TXCollectionNode* node = collection->nodeForFigure(it->get());
            if (!node || !node->parent || !node->parent->parent)
                continue;
            const TXCollectionNode* parent = node->parent;
            const int parentIndex = collection->indexOfFigureAmongSiblings(parent->figure);
            collection->insertFigureUnderFigureAtIndex(*it, parentArgument(*collection, parent->parent),
                                                       parentIndex + 1);
        }
        collection->endStructureChanges();
    });
}

} // namespace canvas
