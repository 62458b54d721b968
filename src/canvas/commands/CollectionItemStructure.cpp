#include "canvas/IdeaSpaceView.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

// The outermost selected branches of the collection, in outline order: an
// item inside another selected one moves with it.
TXFigureList selectedBranches(const IdeaSpaceView& view, const TXCollectionFigure& collection)
{
    const TXFigureList ordered = collection.sortFiguresInIndexOrder(view.selectedUnlockedFigures());
    return TXCollectionFigure::figuresForNodes(
        TXCollectionFigure::rootBranchNodesFromNodesInArray(collection.nodesForFigures(ordered)));
}

// Each branch takes the level change, first to last, as one named step that
// undoes back to the selection as it was.
void changeLevels(IdeaSpaceView& view, void (TXBaseFigure::*change)(), const char* name)
{
    const auto collection = view.selectedCollectionFigureViaSelectedItem();
    if (view.isReadOnly() || !collection || !collection->isHierarchicalCollection())
        return;
    view.stopEditingFigure();
    const TXFigureList kept = view.selectedFigures();
    const TXFigureList branches = selectedBranches(view, *collection);
    platform::UndoManager* undo = view.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // The moved items' handles follow them, also on undo.
    view.undoableRefreshSelection();
    // One layout for all the moves.
    collection->beginStructureChanges();
    for (const auto& figure : branches)
        ((*figure).*change)();
    collection->endStructureChanges();
    view.undoableSelectFigures(kept);
    if (undo) {
        undo->setActionName(platform::localizedString(name));
        undo->endUndoGrouping();
    }
    view.refreshSelection();
}

} // namespace

void IdeaSpaceView::indent(QObject*)
{
    changeLevels(*this, &TXBaseFigure::indent, "Indent Figures");
}

void IdeaSpaceView::outdent(QObject*)
{
    changeLevels(*this, &TXBaseFigure::outdent, "Outdent Figures");
}

} // namespace canvas
