/*
 * Deletes the selected unlocked figures as one undo step, picks the figure selected afterwards,
 * and selects the figures of the active layer.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/CollectionItemStructure.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"

namespace canvas {

using namespace tavlocore;

void IdeaSpaceView::deleteSelectedFigures()
{
    stopEditingFigure();
    const TXFigureList figures = outermostFigures(selectedUnlockedFiguresBackToFront());
    if (figures.empty())
        return;
    // Registered first so that it runs last on undo, when the figures are back.
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndoWithTarget(this, [this, figures]() { addFiguresAsOnlySelection(figures); });
    // The figures were copied into the list before this, so emptying the selection doesn't lose
    // what the loop has to remove.
    clearSelection();
    for (const auto& figure : figures)
        TXBaseFigure::removeFromCurrentPlace(figure);
}

void IdeaSpaceView::delete_(QObject*)
{
    if (isReadOnly() || isNothingUnlockedSelected())
        return;
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // Asked while the selection still exists, because after the deletion there is nothing left to
    // find a neighbour from.
    const auto neighbour = itemSelectedAfterDeletingSelection(*this);
    deleteSelectedFigures();
    // The neighbour may be null or may have left the drawing along with the deleted figures; then
    // nothing is selected here.
    if (neighbour && neighbour->isInDrawing())
        addFigureAsOnlySelection(neighbour);
    if (undo) {
        undo->setActionName(platform::localizedString("Delete"));
        undo->endUndoGrouping();
    }
}

void IdeaSpaceView::selectAll(QObject*)
{
    if (m_host)
        m_host->activateSelectionTool(-1);
    const auto layer = activeLayer();
    if (!layer)
        return;
    addFiguresAsOnlySelection(layer->figures());
}

} // namespace canvas
