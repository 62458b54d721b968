// Replacing the selection as a whole: all, none, a tabloid's rows and
// columns, and this idea space in the organizer.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"

namespace canvas {

using namespace tavlocore;

namespace {

// The tabloid's layout when the selection lies in a tabloid.
const TXCompositionLayout* tabloidLayoutOfSelection(const IdeaSpaceView& view)
{
    const auto collection = view.selectedCollectionFigureViaSelectedItem();
    if (!collection || !collection->isTabloidCollection())
        return nullptr;
    // Null as well when the layout is of another type; the row and column commands then leave the
    // selection alone.
    return dynamic_cast<const TXCompositionLayout*>(collection->layout());
}

} // namespace

// Inside a collection this selects that collection's figures and stops there, leaving the selected
// ink rectangle as it is. Otherwise it takes the active layer's figures and the ink.
void IdeaSpaceView::selectAll(QObject*)
{
    if (m_host)
        m_host->activateSelectionTool(-1);
    if (const auto collection = selectedCollectionFigureViaSelectedItem()) {
        // These four kinds leave the root figure out; other collections hand over their ordered
        // figures.
        const bool withoutTitle = collection->isListCollection() || collection->isAlbumCollection()
            || collection->isPinboardCollection() || collection->isStackCollection();
        addFiguresAsOnlySelection(
            nonDimmedFigures(withoutTitle ? collection->allNonRootFigures() : collection->orderedFigures()));
        return;
    }
    if (const auto layer = activeLayer())
        addFiguresAsOnlySelection(nonDimmedFigures(layer->figures()));
    // The ink is taken in too.
    const auto scribble = drawing() ? drawing()->scribble() : nullptr;
    // Without a scribble the empty rectangle clears an earlier ink selection.
    setSelectedScribbleRect(scribble ? scribble->minimumBounds() : QRectF());
}

// Figures and ink are selected separately, so both have to be cleared.
void IdeaSpaceView::selectNone(QObject*)
{
    clearSelection();
    clearSelectedScribble();
}

// The selected figures say which columns are meant, so figures in two columns select both columns.
void IdeaSpaceView::selectAllFiguresInColumnsWithSelectedFigures(QObject*)
{
    if (const TXCompositionLayout* layout = tabloidLayoutOfSelection(*this))
        addFiguresAsOnlySelection(layout->allFiguresInColumnsThatContainFigures(selectedFigures()));
}

void IdeaSpaceView::selectAllFiguresInRowsWithSelectedFigures(QObject*)
{
    if (const TXCompositionLayout* layout = tabloidLayoutOfSelection(*this))
        addFiguresAsOnlySelection(layout->allFiguresInRowsThatContainFigures(selectedFigures()));
}

// Needs a host and a drawing with an asset UUID, by which the organizer finds the idea space.
void IdeaSpaceView::revealIdeaSpaceInOrganizer(QObject*)
{
    if (m_host && drawing() && !drawing()->assetUUID().isEmpty())
        m_host->selectOrganizerAssetWithUUID(drawing()->assetUUID());
}

} // namespace canvas
