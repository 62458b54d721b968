/*
 * Finds where dragged figures would land in a collection and then carries out the move. A drop
 * position is an index among the items that stay put, so finding it and applying it must both skip
 * the same dragged set, compared by address. The move turns that index into an anchor sibling,
 * which holds its meaning while insertions shift the numbers. Figures can also travel as an
 * archive on a pasteboard, pasted through a small adapter that answers the paste's questions about
 * the view.
 */
#include "canvas/tools/CollectionDrop.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigureArchivePaste.h"
#include "canvas/transfer/FigureArchiveWriter.h"
#include "canvas/transfer/PasteDestination.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "platform/Log.h"

#include <QSet>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

QSet<const TXBaseFigure*> draggedSet(const TXFigureList& dragged)
{
    // Holds bare addresses without ownership, so the set is good only while the list it came from
    // keeps the figures alive.
    QSet<const TXBaseFigure*> set;
    for (const auto& figure : dragged)
        set.insert(figure.get());
    return set;
}

// The paste's view of the canvas during a move: the button is down, so the
// figures stay where the archive puts them.
class MoverPasteDestination : public PasteDestination {
public:
    explicit MoverPasteDestination(TXBaseDrawingView* view)
        : m_view(view)
    {
    }

    std::shared_ptr<TXBaseDrawing> drawing() const override { return m_view->drawing(); }
    std::shared_ptr<TXBaseLayer> activeLayer() const override { return m_view->activeLayer(); }
    std::shared_ptr<TXProject> project() const override
    {
        // A view of another kind has no project to offer, and the paste then gets null.
        auto* canvas = qobject_cast<IdeaSpaceView*>(m_view);
        return canvas ? canvas->project() : nullptr;
    }
    // The destination lives for one paste only; an undo action aimed at it
    // would outlive it.
    QObject* undoTarget() const override { return nullptr; }
    QRectF visibleRect() const override
    {
        // Reports the bounds of the whole drawing rather than the part scrolled into view, and an
        // empty rectangle when the view has no drawing.
        const auto shown = m_view->drawing();
        return shown ? shown->bounds() : QRectF();
    }
    TXFigureList selectedFigures() const override { return m_view->selectedFigures(); }
    void clearSelection() override { m_view->clearSelection(); }
    void addFiguresAsOnlySelection(const TXFigureList& figures) override { m_view->addFiguresAsOnlySelection(figures); }
    QPointF constrainPoint(const QPointF& point) const override { return point; }
    bool isMouseButtonDown() const override { return true; }
    QPointF mouseDownPointInView() const override { return kHugePoint; }
    // The point is dropped, so mouseDownPointInView() gives the same answer before and after a
    // paste.
    void setMouseDownPointInView(const QPointF&) override {}
    // Stays at 1 however many pastes a drag makes, so the paste cannot tell a repeat from a first
    // one.
    quint32 pasteCounter() const override { return 1; }

private:
    TXBaseDrawingView* m_view;
};

} // namespace

std::optional<CollectionDropPosition> dropPositionInCollection(const std::shared_ptr<TXCollectionFigure>& collection,
                                                               const QPointF& point, const TXFigureList& dragged)
{
    if (!collection || !collection->isHierarchicalCollection() ||
        collection->isRestrictionEnabledIncludeInherited(kCollectionDropRestriction, true))
        return std::nullopt;
    const auto set = draggedSet(dragged);
    // Starts at the collection itself and climbs through its containers, so dragging the
    // collection, or a group that holds it, finds no drop position here.
    for (TXBaseFigure* up = collection.get(); up;) {
        if (set.contains(up))
            return std::nullopt;
        const auto container = up->containingFigure();
        up = container.get();
    }

    CollectionDropPosition position;
    const QRectF area = collection->realizedBounds();
    // The mark starts at the top edge, or just under the root figure when there is one, and stays
    // there if no item lies above the point.
    double markY = area.top();
    if (const auto root = collection->rootFigure())
        markY = root->realizedBounds().bottom();
    // Stopping at the first item not above the point relies on the items coming in order from top
    // to bottom. With middles at 10, 30 and 50 and the point at 35, the index is 2 and the mark
    // sits under the second item; if that second item is being dragged, the index is 1 and the
    // mark sits under the first. A middle exactly at the point counts as below it.
    for (const auto& item : collection->childrenOfFigure(nullptr)) {
        if (set.contains(item.get()))
            continue;
        const QRectF bounds = item->realizedBounds();
        if (bounds.center().y() >= point.y())
            break;
        ++position.index;
        markY = bounds.bottom();
    }
    // The strip is centred on the mark: an item ending at 40 gives a strip from 38 to 42. The
    // parent is left null, so positions found here are at the top level.
    position.guideRect = QRectF(area.left(), markY - 2.0, area.width(), 4.0);
    return position;
}

bool isDropOntoDraggedBranch(const std::shared_ptr<TXCollectionFigure>& collection,
                             const CollectionDropPosition& position, const TXFigureList& dragged)
{
    // A null parent means the top level, which lies under no item.
    if (!collection || !position.parent)
        return false;
    const auto set = draggedSet(dragged);
    // The walk begins with the parent node itself, so a drop directly onto a dragged item is
    // caught as well as one deeper down. Nodes without a figure are passed over.
    for (const TXCollectionNode* node = collection->nodeForFigure(position.parent.get()); node; node = node->parent) {
        if (node->figure && set.contains(node->figure.get()))
            return true;
    }
    return false;
}

void moveFiguresIntoCollection(const std::shared_ptr<TXCollectionFigure>& collection,
                               const CollectionDropPosition& position, const TXFigureList& figures)
{
    // The position must not lie under one of the figures; isDropOntoDraggedBranch answers that
    // beforehand, and it is not tested again here.
    if (!collection)
        return;
    const auto set = draggedSet(figures);
    // The figures go before the first sibling that stays where it is; the
    // index is found anew for each, as each insertion shifts the others.
    std::shared_ptr<TXBaseFigure> anchor;
    int remaining = position.index;
    for (const auto& sibling : collection->childrenOfFigure(position.parent)) {
        if (set.contains(sibling.get()))
            continue;
        // Counts down over the staying siblings only. With A, B, C, D, where B is dragged and the
        // index is 2, A and C use up the count and D becomes the anchor. An index past the last
        // sibling leaves the anchor null, which means the end.
        if (remaining-- == 0) {
            anchor = sibling;
            break;
        }
    }
    // Must be matched by endStructureChanges() below, so the loop skips figures with continue and
    // does not return early.
    collection->beginStructureChanges();
    for (const auto& figure : figures) {
        // Items under another dragged item travel with it.
        if (const auto parent = collection->parentOfFigure(figure); parent && set.contains(parent.get()))
            continue;
        TXFigureList siblings = collection->childrenOfFigure(position.parent);
        // The figure is left out before counting, so the index is the one it has once taken from
        // its old place. Moving A before C in A, B, C gives index 1, not 2. As each figure goes
        // directly before the same anchor, the given order is kept.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), figure), siblings.end());
        int index = int(siblings.size());
        if (anchor) {
            const auto found = std::find(siblings.begin(), siblings.end(), anchor);
            if (found != siblings.end())
                index = int(found - siblings.begin());
        }
        collection->insertFigureUnderFigureAtIndex(figure, position.parent, index);
    }
    collection->endStructureChanges();
}

void moveItemsOutOfCollection(const std::shared_ptr<TXBaseLayer>& layer, const TXFigureList& items,
                              const QPointF& delta)
{
    if (!layer)
        return;
    const auto set = draggedSet(items);
    for (const auto& item : items) {
        bool carried = false;
        // Looks through all the containers, not just the nearest, so an item deep inside another
        // dragged item stays within it and is not shifted a second time.
        for (auto up = item->containingFigure(); up && !carried; up = up->containingFigure())
            carried = set.contains(up.get());
        if (carried)
            continue;
        // Read before the item changes its parent, so the delta applies to where it stood in the
        // collection: a top left of (100, 40) with a delta of (15, -10) ends at (115, 30).
        const QRectF before = item->bounds();
        layer->addFigure(item);
        item->moveToPoint(before.topLeft() + delta);
    }
}

std::unique_ptr<QMimeData> copyFiguresToMoverPasteboard(TXBaseDrawingView* view, const TXFigureList& figures)
{
    auto pasteboard = std::make_unique<QMimeData>();
    // Without a view the caller still gets a pasteboard, an empty one, and not null.
    if (!view)
        return pasteboard;
    FigureArchiveSource source;
    source.figures = figures;
    if (auto* canvas = qobject_cast<IdeaSpaceView*>(view))
        source.project = canvas->project();
    FigureArchiveWriter::copyToPasteboard(*pasteboard, source);
    return pasteboard;
}

TXFigureList pasteMoverPasteboard(TXBaseDrawingView* view, const QMimeData& pasteboard, std::optional<QPointF> location)
{
    if (!view)
        return {};
    // Declared before the paste that is built on it, so it is destroyed after it.
    MoverPasteDestination destination(view);
    FigureArchivePaste paste(destination);
    TXError error;
    // The choice depends on whether a location is present, not on its value: (0, 0) is a location
    // like any other.
    const bool pasted = location ? paste.pasteFigureArchiveFromPasteboardToLocation(&pasteboard, *location, &error)
                                 : paste.pasteFigureArchiveFromPasteboard(&pasteboard, &error);
    // The error text goes only to the log; the caller learns of the failure by the empty list.
    if (!pasted) {
        platform::logLine(QStringLiteral("Mover"), QStringLiteral("paste of dragged figures failed: %1")
                                                       .arg(error.localizedDescription));
        return {};
    }
    return paste.result().figures;
}

} // namespace canvas
