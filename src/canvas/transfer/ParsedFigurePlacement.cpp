/*
 * Puts figures where the selection points: into the active collection, else into the selected one,
 * else straight onto the active layer, and then makes them the only selection. The tree and the
 * positions matter only to the two collection branches; on a layer the figures get their places
 * from the old selection or the visible area.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"

namespace canvas {

using namespace tavlocore;

bool IdeaSpaceView::addFiguresWithHierarchyTreeWithPositionsInfo(const TXFigureList& figures,
                                                                 const TXFigureHierarchyTree* tree,
                                                                 const TXPositionsInfo* positions)
{
    if (figures.empty())
        return false;
    stopEditingFigure();
    // The targets and the old selection are read before clearSelection, which would leave nothing
    // to find them by.
    const auto active = activeUnlockedCollectionFigureViaSelectedItem();
    const auto selectedCollection = selectedUnlockedCollectionFigure();
    const TXFigureList selection = selectedFigures();
    clearSelection();

    if (active) {
        active->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            figures, tree, positions, nullptr, kTXNotFound, kHugePoint, selection, true, 0);
    } else if (selectedCollection) {
        selectedCollection->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            figures, tree, positions, nullptr, kTXNotFound, kHugePoint, TXFigureList(), true, 0);
    } else {
        const auto layer = activeLayer();
        if (!layer)
            return false;
        const QRectF under = TXBaseShape::boundsForShapes(selection);
        const QRectF visible = FigurePlacement(this).visibleRect();
        for (const auto& figure : figures) {
            QRectF bounds = figure->bounds();
            bounds.moveTopLeft(!under.isNull() ? leftStackRectOriginUnderRect(bounds, under)
                                               : topThirdRectOriginInRect(bounds, visible));
            // Rounds outward to whole coordinates: a left edge at 10.3 and a width of 20.4 become
            // 10 and 21, so nothing of the figure is cut.
            figure->setBounds(bounds.toAlignedRect());
            layer->addFigure(figure);
        }
    }
    addFiguresAsOnlySelection(figures);
    return true;
}

} // namespace canvas
