/*
 * Moves the selected figures into a collection through the clipboard and puts them back if the
 * paste brings nothing in. A CollectionMove is used in order: cutSelection opens the undo group
 * and records the places, pasteInto or putFiguresBack follows, and the destructor names and closes
 * the group.
 */
#include "canvas/commands/CollectionMoves.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/CanvasTransferCommands.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include <algorithm>

namespace canvas {

using namespace tavlocore;

void registerSelectionRestore(IdeaSpaceView& view, const TXFigureList& selection)
{
    platform::UndoManager* undo = view.undoManager();
    if (!undo)
        return;
    // Weak: the undo stack must not keep removed figures alive.
    std::vector<std::weak_ptr<TXBaseFigure>> kept(selection.begin(), selection.end());
    IdeaSpaceView* target = &view;
    undo->registerUndoWithTarget(target, [target, kept]() {
        TXFigureList figures;
        for (const auto& weak : kept) {
            // Figures that no longer exist are left out of the restored selection.
            if (auto figure = weak.lock())
                figures.push_back(figure);
        }
        target->undoableSelectFigures(figures);
    });
}

FigurePlaces::FigurePlaces(const TXFigureList& figures)
{
    for (const auto& figure : figures) {
        auto layer = figure->layer();
        // Just figures standing directly on a layer are recorded, since an index on the layer is
        // what putBack needs.
        if (figure->containingFigure() || !layer)
            continue;
        m_places.push_back({figure, layer, layer->indexOfFigure(figure)});
    }
    // Lowest first, so that each index is right again when its figure returns.
    std::sort(m_places.begin(), m_places.end(), [](const Place& a, const Place& b) { return a.index < b.index; });
}

TXFigureList FigurePlaces::putBack() const
{
    TXFigureList figures;
    // Take B and D cut from A B C D, with indexes 1 and 3. Into A C, B returns at 1 and gives A B
    // C, then D fits at 3. The other way round, index 3 would lie past the end.
    for (const Place& place : m_places) {
        // A figure still in the drawing must not be inserted a second time.
        if (place.figure->isInDrawing())
            continue;
        place.layer->insertFigureAtIndex(place.figure, place.index);
        figures.push_back(place.figure);
    }
    return figures;
}

CollectionMove::CollectionMove(IdeaSpaceView& view, const char* name)
    : m_view(view)
    , m_name(name)
{
}

// Closes the group after a failed move as well. If cutSelection returned early, m_grouping is
// false and there is nothing to close.
CollectionMove::~CollectionMove()
{
    platform::UndoManager* undo = m_view.undoManager();
    if (!m_grouping || !undo)
        return;
    undo->setActionName(platform::localizedString(m_name));
    undo->endUndoGrouping();
}

bool CollectionMove::cutSelection()
{
    CanvasTransferCommands* commands = m_view.transferCommands();
    const TXFigureList selection = m_view.selectedFigures();
    if (!commands || m_view.isNothingUnlockedSelected())
        return false;
    platform::UndoManager* undo = m_view.undoManager();
    // The destructor ends one group, so a repeated cut must not open another.
    if (undo && !m_grouping) {
        undo->beginUndoGrouping();
        m_grouping = true;
    }
    registerSelectionRestore(m_view, selection);
    // Must precede the cut, while the figures still have their layers and indexes.
    m_places = std::make_unique<FigurePlaces>(m_view.selectedUnlockedFigures());
    return commands->cutToPasteboard(commands->generalPasteboard());
}

bool CollectionMove::pasteInto(const std::shared_ptr<TXCollectionFigure>& collection, QObject* sender)
{
    CanvasTransferCommands* commands = m_view.transferCommands();
    const size_t before = collection ? collection->allNonRootFigures().size() : 0;
    if (commands && collection)
        commands->paste(sender);
    // Success is judged by growth: 3 items before and 5 after is a success, while 3 and 3 puts the
    // figures back. Without transfer commands the count stays the same and the move fails too.
    if (collection && collection->isInDrawing() && collection->allNonRootFigures().size() > before)
        return true;
    putFiguresBack(collection);
    return false;
}

void CollectionMove::putFiguresBack(const std::shared_ptr<TXCollectionFigure>& collection)
{
    if (collection)
        TXBaseFigure::removeFromCurrentPlace(collection);
    // Null when no cut got as far as recording places.
    if (m_places)
        m_view.addFiguresAsOnlySelection(m_places->putBack());
}

} // namespace canvas
