/*
 * Answers what lies under a point of the view: a figure, a flag or a handle of the selection.
 * Figure searches end in findFigureUnderPointOptionsIgnoringFigures, which takes a shortlist from
 * the renderer, sorts it by layer from front to back and lets hitFigureInList descend into
 * containers. Handles are built on demand by accessoriesForSelectedFigure and kept in
 * m_accessories under the figure's uuid, so later searches meet the same objects. The setters near
 * the end change what is shown over the selection and repaint its area, and constrainPoint passes
 * a point through the drawing's grid.
 */
#include "tavlocore/view/TXBaseDrawingView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/render/TXFigureFlags.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/view/TXViewRenderer.h"

#include <algorithm>
#include <limits>

namespace tavlocore {

namespace {

constexpr double kHitToleranceInPixels = 3.0;

// Compares by identity, not by content. The search is linear and runs for each visible candidate,
// so the ignore list should stay short.
bool contains(const TXFigureList& list, const std::shared_ptr<TXBaseFigure>& figure)
{
    return std::find(list.begin(), list.end(), figure) != list.end();
}

// Handle order of the renderer's boxes: clockwise from the top left.
constexpr int kBoxHandleLocations[8] = {
    kTXAccessoryLocationTopLeft,     kTXAccessoryLocationTop,    kTXAccessoryLocationTopRight,
    kTXAccessoryLocationRight,       kTXAccessoryLocationBottomRight, kTXAccessoryLocationBottom,
    kTXAccessoryLocationBottomLeft,  kTXAccessoryLocationLeft,
};

} // namespace

// Dividing by the scale keeps the reach constant on screen while it varies in drawing units: 3
// pixels are 1.5 units at scale 2 and 6 units at scale 0.5.
double TXBaseDrawingView::hitTolerance() const
{
    return kHitToleranceInPixels / scaleFactor();
}

std::shared_ptr<TXBaseFigure> TXBaseDrawingView::findFigureUnderPoint(const QPointF& point) const
{
    return findFigureUnderPointOptions(point, kTXFindFigureExactShape);
}

std::shared_ptr<TXBaseFigure> TXBaseDrawingView::findFigureUnderPointOptions(const QPointF& point,
                                                                             quint32 options) const
{
    return findFigureUnderPointOptionsIgnoringFigures(point, options, {});
}

// The exact test leaves the decision to the renderer. The loose test accepts the whole bounding
// box of the hit shape, so a point in a hollow or a notch counts too.
bool TXBaseDrawingView::figureContainsPoint(const std::shared_ptr<TXBaseFigure>& figure, const QPointF& point,
                                            bool exact) const
{
    const double tolerance = hitTolerance();
    if (!exact) {
        // The tolerance goes into the hit shape here and is added to its box again below, which is
        // why hitFigureInList probes with twice the tolerance.
        const QRectF area = m_renderer->hitShapeOfFigure(*figure, tolerance).boundingRect();
        return area.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(point);
    }
    return m_renderer->figureContainsPoint(*figure, point, tolerance);
}

// Expects the list back to front and reads it from the end, so the topmost hit wins. Hidden and
// ignored figures are passed over together with their contents. Each container is tried through
// its children before its own outline.
std::shared_ptr<TXBaseFigure> TXBaseDrawingView::hitFigureInList(const TXFigureList& figures, const QPointF& point,
                                                                 quint32 options, const TXFigureList& ignoring,
                                                                 const TXBaseFigure* activeCollection) const
{
    const bool exact = options & kTXFindFigureExactShape;
    // Either of the two options is enough to reach into collections; without them only
    // activeCollection is opened.
    const bool insideAll = options & (kTXFindFigureInsideCollections | kTXFindFigureSnappingItems);
    // Items reach as far as their drawing bounds, and a loose hit as far as
    // twice the tolerance past the hit shape.
    const double reach = 2 * hitTolerance();
    // At scale 1 the tolerance is 3 and the reach 6, so the probe is a 12 by 12 square centred on
    // the point.
    const QRectF probe(point.x() - reach, point.y() - reach, 2 * reach, 2 * reach);
    for (auto it = figures.rbegin(); it != figures.rend(); ++it) {
        const auto& figure = *it;
        if (figure->isHidden() || contains(ignoring, figure))
            continue;
        // A large collection's items near the point only.
        TXFigureList near;
        // When the renderer supplies a shortlist it replaces the full child list. An empty
        // shortlist skips the descent, but the collection's own outline is still tested below.
        const bool shortlisted = figure->isCollection()
            && m_renderer->collectionFiguresNearRect(static_cast<const TXCollectionFigure&>(*figure), probe, near);
        if (shortlisted ? !near.empty() : figure->hasChildren()) {
            // A click on an item answers the item (when asked to reach into
            // collections) or else its container, whatever the container's
            // own outline covers.
            const bool inside = insideAll || (activeCollection && figure.get() == activeCollection);
            // The choice is made anew at each level of nesting: a container that is not opened
            // replaces whatever deeper item was found. A container that is not a collection
            // answers with itself even when all collections are opened.
            if (auto item = hitFigureInList(shortlisted ? near : figure->childFigures(), point, options, ignoring,
                                            activeCollection))
                return (inside && figure->isCollection()) ? item : figure;
        }
        if (figureContainsPoint(figure, point, exact))
            return figure;
    }
    return nullptr;
}

// The common end of the figure searches. Returns null without a drawing or when no layer yields a
// hit.
std::shared_ptr<TXBaseFigure> TXBaseDrawingView::findFigureUnderPointOptionsIgnoringFigures(
    const QPointF& point, quint32 options, const TXFigureList& ignoring) const
{
    if (!m_drawing)
        return nullptr;
    const double tolerance = hitTolerance();
    const QRectF probe(point.x() - tolerance, point.y() - tolerance, 2 * tolerance, 2 * tolerance);
    // The index shortlists the top-level figures near the point (back to front).
    const TXFigureList nearby = m_renderer->figuresIntersectingRect(probe);
    const TXLayerList layers = m_drawing->layersFrontToBack();
    std::shared_ptr<TXBaseFigure> active;
    if (options & kTXFindFigureItemsOfActiveCollection) {
        // Items that are selected inside one collection decide which collection is active; a
        // collection that is itself the sole selection comes second. If neither applies, active
        // stays null and opens nothing.
        active = selectedCollectionFigureViaSelectedItem();
        if (!active)
            active = selectedCollectionFigure();
    }
    for (const auto& layer : layers) {
        if (!isLayerSelectable(layer))
            continue;
        // A locked layer is skipped as a whole, so a click passes through it to the layers behind
        // unless the option includes it.
        if (!(options & kTXFindFigureIncludeLockedLayers)
            && layer->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
            continue;
        // Filtering keeps the back-to-front order of the shortlist, which hitFigureInList relies
        // on.
        TXFigureList candidates;
        for (const auto& figure : nearby) {
            if (figure->layer() == layer)
                candidates.push_back(figure);
        }
        // The first layer with a hit ends the search, so a figure in a front layer beats one
        // behind it however the shortlist mixes them.
        if (auto found = hitFigureInList(candidates, point, options, ignoring, active.get()))
            return found;
    }
    return nullptr;
}

// Flags are not looked up while m_previewGeneration is set. Unlike the figure search, this one
// adds no tolerance around the point.
std::shared_ptr<TXBaseFlag> TXBaseDrawingView::findFlagUnderPoint(const QPointF& point) const
{
    if (!m_drawing || m_previewGeneration)
        return nullptr;
    // A QRectF without extent intersects nothing, so the probe gets a tiny size instead of none.
    const QRectF probe(point, QSizeF(0.001, 0.001));
    const TXFigureList nearby = m_renderer->figuresIntersectingRect(probe);
    // Front to back; the items of a container lie over it.
    for (auto it = nearby.rbegin(); it != nearby.rend(); ++it) {
        const auto& figure = *it;
        if (figure->isHidden())
            continue;
        TXFigureList near;
        const bool shortlisted = figure->isCollection()
            && m_renderer->collectionFiguresNearRect(static_cast<const TXCollectionFigure&>(*figure), probe, near);
        // Both branches give a flat list that includes nested items, and it is read from the end
        // so that later items answer first.
        const TXFigureList inside = shortlisted ? flattenFigures(near) : figure->childrenRecursively(true);
        for (auto item = inside.rbegin(); item != inside.rend(); ++item) {
            if (auto flag = TXFigureFlags::flagOfFigureAtPoint(*item, point))
                return flag;
        }
        if (auto flag = TXFigureFlags::flagOfFigureAtPoint(figure, point))
            return flag;
    }
    return nullptr;
}

// MARK: Accessories

TXFigureList TXBaseDrawingView::figuresIntersectingRect(const QRectF& rect) const
{
    return m_renderer->figuresIntersectingRect(rect);
}

TXFigureList TXBaseDrawingView::figuresIntersectingRects(const std::vector<QRectF>& rects) const
{
    return m_renderer->figuresIntersectingRects(rects);
}

TXFigureList TXBaseDrawingView::figuresExceptLinesIntersectingRects(const std::vector<QRectF>& rects) const
{
    return m_renderer->figuresExceptLinesIntersectingRects(rects);
}

// Returns the handles of a figure of this drawing, building them at the first request. It does not
// check that the figure is selected; a null figure or one of another drawing gives an empty list
// and leaves the cache untouched.
TXAccessoryList TXBaseDrawingView::accessoriesForSelectedFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!figure || !m_drawing || figure->drawing() != m_drawing)
        return {};
    // A kept list is returned without asking the renderer again, so it reflects the geometry and
    // scale at the time it was built. The entry must be dropped for new handles to be made;
    // setSelection clears the whole map when the selection changes.
    if (auto it = m_accessories.find(figure->uuid()); it != m_accessories.end())
        return it->second;
    TXAccessoryList accessories;
    const QVector<QRectF> rects = m_renderer->handleRectsOfFigure(*figure, scaleFactor());
    if (auto line = std::dynamic_pointer_cast<TXLineFigure>(figure)) {
        // One handle per point; the renderer draws the two ends.
        const double size = TXViewRenderer::handleSize() / scaleFactor();
        for (int index = 0; index < line->numberOfPoints(); ++index) {
            const QPointF centre = line->rotatedPointAtIndex(index);
            // Handle size is divided by the scale like the hit tolerance. With a handle size of 8
            // at scale 2, the square is 4 units wide and starts 2 units left of and above the
            // point.
            const QRectF bounds(centre.x() - size / 2, centre.y() - size / 2, size, size);
            accessories.push_back(std::make_shared<TXLinePointAccessory>(figure, index, bounds));
        }
    } else {
        // The limit of 8 keeps the index inside kBoxHandleLocations. The renderer's rectangles
        // must come in that table's order, or a handle would resize from the wrong side.
        for (int index = 0; index < rects.size() && index < 8; ++index)
            accessories.push_back(
                std::make_shared<TXBaseResizeAccessory>(figure, kBoxHandleLocations[index], rects[index]));
        // Last, so it is found first.
        if (const QRectF badge = TXFigureRenderer::placeholderBadgeRectOfFigure(*figure, scaleFactor());
            !badge.isNull())
            accessories.push_back(std::make_shared<TXPlaceholderAccessory>(figure, kTXAccessoryLocationNone, badge));
    }
    for (const auto& accessory : accessories)
        accessory->setView(this);
    // Stored after the view is set, so the cached handles are complete. An empty list is stored as
    // well and spares the next call the work.
    m_accessories[figure->uuid()] = accessories;
    return accessories;
}

// Both visibility switches must be on for a handle to be found. Selected figures are searched from
// the front, and each list of handles from its end, so on overlap the frontmost figure and its
// last handle win.
std::shared_ptr<TXBaseAccessory> TXBaseDrawingView::findAccessoryUnderPoint(const QPointF& point)
{
    if (!m_accessoriesVisible || !m_userAccessoriesVisible)
        return nullptr;
    const TXFigureList selection = selectedFiguresBackToFront();
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        // Locked figures show their handles but cannot be resized.
        if ((*it)->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked | kTXRestrictionPositionLocked, true))
            continue;
        const TXAccessoryList accessories = accessoriesForSelectedFigure(*it);
        for (auto a = accessories.rbegin(); a != accessories.rend(); ++a) {
            if ((*a)->bounds().contains(point))
                return *a;
        }
    }
    return nullptr;
}

std::shared_ptr<TXBaseAccessory> TXBaseDrawingView::findHoverAccessoryUnderPoint(const QPointF&)
{
    return nullptr;
}

// Measures from the point to the centre of each handle, with no limit on the distance. Returns
// null only when the figure has no handles.
std::shared_ptr<TXBaseAccessory> TXBaseDrawingView::findAccessoryClosestToPointForFigure(
    const QPointF& point, const std::shared_ptr<TXBaseFigure>& figure)
{
    std::shared_ptr<TXBaseAccessory> closest;
    double best = std::numeric_limits<double>::max();
    for (const auto& accessory : accessoriesForSelectedFigure(figure)) {
        const QPointF delta = accessory->bounds().center() - point;
        // The squared length orders distances just as the length does, so no root is needed:
        // offsets (3, 4) and (0, 6) give 25 and 36, and the first wins. On a tie the earlier
        // handle stays.
        const double distance = QPointF::dotProduct(delta, delta);
        if (distance < best) {
            best = distance;
            closest = accessory;
        }
    }
    return closest;
}

// Returns the first handle with this location, or null if there is none.
std::shared_ptr<TXBaseAccessory> TXBaseDrawingView::findAccessoryAtLocationForFigure(
    int location, const std::shared_ptr<TXBaseFigure>& figure)
{
    for (const auto& accessory : accessoriesForSelectedFigure(figure)) {
        if (accessory->location() == location)
            return accessory;
    }
    return nullptr;
}

void TXBaseDrawingView::updateHoverAccessoriesWithPoint(const QPointF&) {}

// The handles in m_accessories are kept while hidden; findAccessoryUnderPoint checks the flag
// instead.
void TXBaseDrawingView::setAccessoriesVisible(bool visible)
{
    if (m_accessoriesVisible == visible)
        return;
    m_accessoriesVisible = visible;
    invalidateSelectionArea();
}

void TXBaseDrawingView::setUserAccessoriesVisible(bool visible)
{
    if (m_userAccessoriesVisible == visible)
        return;
    m_userAccessoriesVisible = visible;
    invalidateSelectionArea();
}

// The select tool sets the glow at every drag step: only a change repaints
// the selection, or each step would repaint all between its figures.
void TXBaseDrawingView::setGlowVisible(bool visible)
{
    if (m_glowVisible == visible)
        return;
    m_glowVisible = visible;
    invalidateSelectionArea();
}

void TXBaseDrawingView::setUserGlowVisible(bool visible)
{
    if (m_userGlowVisible == visible)
        return;
    m_userGlowVisible = visible;
    invalidateSelectionArea();
}

// Repaints even when the colour is the same, unlike the visibility setters above.
void TXBaseDrawingView::setGlowColor(const QColor& color)
{
    m_glowColor = color;
    invalidateSelectionArea();
}

// Without a drawing, a grid or active snapping the point comes back unchanged.
QPointF TXBaseDrawingView::constrainPoint(const QPointF& point) const
{
    const TXGridConstrainer* grid = m_drawing ? m_drawing->gridConstrainer() : nullptr;
    if (!grid || !grid->isSnapping())
        return point;
    // The nudge is zero units in both directions, so any shift comes from the grid constrainer
    // itself.
    return grid->nudgePointByXUnitsByYUnitsMode(point, 0, 0, 2);
}

} // namespace tavlocore
