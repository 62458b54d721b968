#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QMimeData>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>

namespace tavlocore {
class TXBaseDrawingView;
class TXBaseLayer;
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

// Where dragged figures would land in a collection's tree.
struct CollectionDropPosition {
    // The node the figures go under; null for the top level.
    std::shared_ptr<tavlocore::TXBaseFigure> parent;
    // Among the parent's children that are not being dragged.
    int index = 0;
    // The area of the insertion mark, to invalidate.
    QRectF guideRect;
};

// Restriction bits that forbid a drop into a collection (locked or
// editing-locked, inherited).
inline constexpr quint32 kCollectionDropRestriction = 24;

// The drop position at the point, or none when the collection refuses the
// figures: a locked collection, one without a tree, or a drop of the
// collection into itself. The index counts the top-level items, other than
// the dragged ones, whose middle lies above the point.
std::optional<CollectionDropPosition> dropPositionInCollection(
    const std::shared_ptr<tavlocore::TXCollectionFigure>& collection, const QPointF& point,
    const tavlocore::TXFigureList& dragged);

// A drop onto one of the dragged items or below one of them.
bool isDropOntoDraggedBranch(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection,
                             const CollectionDropPosition& position, const tavlocore::TXFigureList& dragged);

// Moves the figures (keeping their identity) into the collection at the
// position, in the given order.
void moveFiguresIntoCollection(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection,
                               const CollectionDropPosition& position, const tavlocore::TXFigureList& figures);

// Items taken out of their collection onto the layer, shifted by the delta.
void moveItemsOutOfCollection(const std::shared_ptr<tavlocore::TXBaseLayer>& layer,
                              const tavlocore::TXFigureList& items, const QPointF& delta);

// The figures as the "moverTool" pasteboard holds them: a figure archive
// of the view's drawing.
std::unique_ptr<QMimeData> copyFiguresToMoverPasteboard(tavlocore::TXBaseDrawingView* view,
                                                        const tavlocore::TXFigureList& figures);

// Pastes the pasteboard onto the view's active layer: in place when no
// location is given, else with the figures' top left at the location. The
// pasted figures become the selection. The paste changes nothing when it
// fails; the answer is the pasted figures (empty on failure).
tavlocore::TXFigureList pasteMoverPasteboard(tavlocore::TXBaseDrawingView* view, const QMimeData& pasteboard,
                                             std::optional<QPointF> location = std::nullopt);

} // namespace canvas
