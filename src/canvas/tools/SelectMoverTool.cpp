/*
 * Moves the selected figures with the pointer, or drags a half-transparent picture of collection
 * items and places the items on release. A press only resets the state; the first drag past the
 * threshold runs startDrag, which chooses what moves and opens the undo group. Each drag event
 * then finds the drop target, snaps, applies a delta and may schedule an autoscroll, which calls
 * the drag method again. The release performs the drop, cleans up and closes the group.
 * m_dragItems tells the two kinds of drag apart: it is filled when a picture is dragged and empty
 * when the figures themselves move.
 */
#include "canvas/tools/SelectMoverTool.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/ConnectingLine.h"
#include "canvas/tools/ToolViewCalls.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXRenderOptions.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

// Exact shape, and the item inside a collection rather than the collection.
constexpr quint32 kDragHitOptions = kTXFindFigureExactShape | kTXFindFigureInsideCollections;
// The release also looks at locked layers, so that a collection there is noticed under the pointer
// and dropOnMouseUp can refuse the drop.
constexpr quint32 kReleaseHitOptions = kTXFindFigureIncludeLockedLayers | kDragHitOptions;
// Larger drag images are drawn as an outline only.
constexpr double kMaxDragImageSide = 4096.0;

bool userDefault(const char* key, bool fallback)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(QString::fromLatin1(key), fallback);
}

// Figures deleted since the list was made are left out, so the result may be shorter than the list
// or empty.
TXFigureList strong(const std::vector<std::weak_ptr<TXBaseFigure>>& list)
{
    TXFigureList result;
    for (const auto& weak : list) {
        if (auto figure = weak.lock())
            result.push_back(figure);
    }
    return result;
}

std::vector<std::weak_ptr<TXBaseFigure>> weakList(const TXFigureList& list)
{
    return {list.begin(), list.end()};
}

bool isLine(const std::shared_ptr<TXBaseFigure>& figure)
{
    return figure && figure->kind() == TXFigureKind::Line;
}

} // namespace

TXFigureList SelectMoverTool::figuresToMove() const
{
    TXFigureList result;
    if (!view())
        return result;
    const TXFigureList movable = view()->selectedMovableFigures();
    // Raw pointers are enough here, because `movable` keeps the figures alive for as long as the
    // set is used.
    QSet<const TXBaseFigure*> moving;
    for (const auto& figure : movable)
        moving.insert(figure.get());
    for (const auto& figure : movable) {
        // A collection's layout places its items; moving them is a drop.
        if (figure->containingCollection())
            continue;
        bool carried = false;
        // A figure inside a container that moves as well is left out, or it would be shifted
        // twice: a drag of 10 would take it 20. The walk goes all the way up, so a container
        // several levels above counts too.
        for (auto container = figure->containingFigure(); container; container = container->containingFigure()) {
            if (moving.contains(container.get())) {
                carried = true;
                break;
            }
        }
        if (!carried)
            result.push_back(figure);
    }
    return result;
}

TXFigureList SelectMoverTool::movedFigures() const
{
    return strong(m_moved);
}

// The attached lines are derived from the same list, so the two are set together here. A line
// missing from m_attachedLines would not have its ends updated during the drag.
void SelectMoverTool::setMovedFigures(const TXFigureList& figures)
{
    m_moved = weakList(figures);
    m_attachedLines = view() ? linesAttachedToFigures(view()->drawing(), figures) : TXFigureList();
}

void SelectMoverTool::mouseDownEventAtLocalPoint(const TXEvent&, const QPointF& point)
{
    // An autoscroll still waiting from the last drag would otherwise run with its old event in the
    // new one.
    cancelAutoscroll();
    m_abortDrag = false;
    m_startPoint = point;
    m_lastPoint = point;
    m_reallyMoving = false;
    m_constrainVerticallyOrHorizontally = 0;
    m_makingConnectedFigure = false;
    m_madeConnection = false;
    m_dragShouldCopy = false;
    m_snapSource.reset();
    m_snapGuides.clear();
    m_dragImage = QImage();
    m_dragItems.clear();
    m_startCollection.reset();
    m_hoveringOverCollection.reset();
    m_accessoryTool.reset();
    m_moved.clear();
    m_attachedLines.clear();
    m_connectedFigureOriginalBounds = QRectF();
    // Drag events are ignored until this is set. The selection is not read yet; startDrag does
    // that once the pointer has really moved.
    m_pressed = true;
}

void SelectMoverTool::startDrag(const TXEvent& event, const QPointF& point)
{
    auto* canvas = view();
    auto collection = canvas->selectedCollectionFigureViaSelectedItem();
    TXFigureList items;
    if (collection) {
        const TXFigureList selected = canvas->selectedMovableFigures();
        // An empty selection does not count as lying in the collection. In a hierarchical
        // collection each selected figure has to be in the hierarchy; one stray figure turns the
        // whole drag into an ordinary move.
        bool inTree = !selected.empty();
        for (const auto& figure : selected)
            inTree = inTree && (!collection->isHierarchicalCollection() || collection->isFigureInHierarchy(figure));
        if (!inTree) {
            collection.reset();
        } else if (collection->layout() && collection->layout()->dragCollectionIfShapesDragged(selected)) {
            // The layout wants the collection dragged as a whole. It becomes the selection, and
            // the reset sends it through figuresToMove below like any other figure.
            canvas->addFigureAsOnlySelection(collection);
            collection.reset();
        } else {
            // An item travels with its own items, so none is left behind
            // when they leave the collection.
            QSet<const TXBaseFigure*> seen;
            // When an item and its child are both selected, the child turns up in its parent's
            // branch and again by itself; `seen` lets it in once and keeps the order.
            for (const auto& figure : selected) {
                TXFigureList branch{figure};
                const TXFigureList below = collection->childrenOfFigureRecursively(figure, true);
                branch.insert(branch.end(), below.begin(), below.end());
                for (const auto& member : branch) {
                    if (!seen.contains(member.get())) {
                        seen.insert(member.get());
                        items.push_back(member);
                    }
                }
            }
        }
    }
    // Either `figures` or `items` is filled, not both. If both are empty m_reallyMoving stays
    // false, so the next drag event tries again and no undo group is left open.
    const TXFigureList figures = collection ? TXFigureList() : figuresToMove();
    if (figures.empty() && items.empty())
        return;

    m_reallyMoving = true;
    if (userDefault("Fast Render When Moving", true)) {
        canvas->beginFastRender();
        // Remembered separately so that the release ends fast rendering exactly when it was begun
        // here, even if the user default has changed meanwhile.
        m_fastRendering = true;
    }
    // Opened before any copy is pasted, so that undoing the move also removes the copies.
    m_undoGroup.begin(undoManager());
    m_dragShouldCopy = event.isOptionKeyDown() && !event.isCommandKeyDown();
    // connectFigures uses this to put the figure back, which is only defined for a single one.
    if (figures.size() == 1)
        m_connectedFigureOriginalBounds = figures.front()->bounds();

    if (collection) {
        m_startCollection = collection;
        m_dragItems = weakList(items);
        makeDragImage(items);
        // The items stay where they are until the release. The picture starts from the current
        // point, whereas moved figures keep m_lastPoint at the press and so catch up on the
        // threshold distance with their first step.
        m_lastPoint = point;
        return;
    }
    setMovedFigures(figures);
    if (event.isOptionKeyDown()) {
        // The copies move; the originals stay where they are.
        const auto pasteboard = copyFiguresToMoverPasteboard(canvas, figures);
        canvas->clearSelection();
        const TXFigureList copies = pasteMoverPasteboard(canvas, *pasteboard);
        if (copies.empty()) {
            // Nothing was copied: the originals must not move in their place.
            canvas->addFiguresAsOnlySelection(figures);
            m_moved.clear();
            m_attachedLines.clear();
            // The release then skips the drop but still cleans up and closes the undo group.
            m_abortDrag = true;
            return;
        }
        // The selection was cleared before the paste, so reading it again finds the copies and not
        // the originals. This also replaces the attached lines found for the originals.
        setMovedFigures(figuresToMove());
    }
}

void SelectMoverTool::makeDragImage(const TXFigureList& items)
{
    // The start bounds are kept beside the moving ones, because their difference at the release is
    // how far the items have to go.
    m_dragImageStartBounds = TXBaseShape::realizedBoundsForShapes(items);
    m_dragImageLastBounds = m_dragImageStartBounds;
    const QRectF bounds = m_dragImageStartBounds;
    m_dragImage = QImage();
    if (bounds.isEmpty() || bounds.width() > kMaxDragImageSide || bounds.height() > kMaxDragImageSide)
        return;
    // A side below half a unit rounds to 0 and would give a null image, hence the minimum of one
    // pixel.
    m_dragImage = QImage(bounds.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it has to be cleared before anything is painted
    // over it.
    m_dragImage.fill(Qt::transparent);
    QPainter painter(&m_dragImage);
    // The items draw themselves in canvas coordinates; the shift puts the top left corner of their
    // bounds at pixel 0, 0.
    painter.translate(-bounds.topLeft());
    TXRenderOptions options;
    for (const auto& item : items)
        TXFigureRenderer::drawFigure(painter, *item, options);
}

void SelectMoverTool::collectSnapFigures(const std::shared_ptr<TXBaseFigure>& context)
{
    m_snapContext = context;
    auto layer = view()->activeLayer();
    const auto start = startCollectionFigure();
    // Inside the collection the drag began in, the candidates come from that collection's layer,
    // which need not be the active one.
    if (start && start == context && start->layer())
        layer = start->layer();
    // Whatever moves must not be a candidate, or it would snap to itself. The moved figures are
    // flattened so that the contents of groups are left out as well.
    QSet<const TXBaseFigure*> excluded;
    for (const auto& figure : flattenFigures(movedFigures()))
        excluded.insert(figure.get());
    for (const auto& figure : strong(m_dragItems))
        excluded.insert(figure.get());
    SnapSource source;
    source.layer = layer;
    source.excluded = std::move(excluded);
    if (layer) {
        const auto& figures = layer->figures();
        // Worked out once here so that snapPointWithInitialOffset can skip the search when nothing
        // on the layer could attract the figures.
        source.any = std::any_of(figures.begin(), figures.end(), [&](const auto& figure) {
            return !figure->isHidden() && !source.excluded.contains(figure.get()) && !isLine(figure);
        });
    }
    m_snapSource = std::move(source);
}

void SelectMoverTool::clearDropState()
{
    // The old guide has to be repainted before its rectangle is forgotten, or it would stay on
    // screen.
    if (!m_dropGuideRect.isNull())
        view()->setNeedsDisplayInRect(m_dropGuideRect);
    m_dropFigure.reset();
    m_dropPosition.reset();
    m_dropGuideRect = QRectF();
}

void SelectMoverTool::mouseDragEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    auto* canvas = view();
    if (!m_pressed || m_abortDrag || !canvas)
        return;
    if (!m_reallyMoving) {
        const QPointF offset = point - m_startPoint;
        // Either axis is enough to start the drag. Once m_reallyMoving is set the test is not made
        // again, so going back near the start does not stop the move.
        if (std::abs(offset.x()) <= kMoveThreshold && std::abs(offset.y()) <= kMoveThreshold)
            return;
        startDrag(event, point);
        // startDrag may have found nothing to move or failed to make its copies.
        if (!m_reallyMoving || m_abortDrag)
            return;
    }

    if (event.isShiftKeyDown() && m_constrainVerticallyOrHorizontally == 0) {
        const QPointF distance = point - m_startPoint;
        // Chosen once, at the first event with Shift down, and kept until the next press. A
        // distance of 30 across and 8 down gives 2, which holds y; equal distances give 1, which
        // holds x.
        m_constrainVerticallyOrHorizontally = std::abs(distance.x()) > std::abs(distance.y()) ? 2 : 1;
    }

    const bool imageDrag = !m_dragItems.empty();
    TXFigureList ignoring = imageDrag ? strong(m_dragItems) : movedFigures();
    std::shared_ptr<TXBaseFigure> target;
    const auto accessory = accessoryTool();
    const auto accessoryFigure = accessory ? accessory->figure() : nullptr;
    // The accessory can reach outside its figure. Testing the united rectangle keeps the figure as
    // the target while the pointer crosses over to the accessory.
    if (accessoryFigure && accessoryFigure->realizedBounds().united(accessory->bounds()).contains(point)) {
        target = accessoryFigure;
    } else {
        // The dragged figures lie under the pointer themselves and would hide whatever is beneath
        // them if they were not ignored.
        const auto under = canvas->findFigureUnderPointOptionsIgnoringFigures(point, kDragHitOptions, ignoring);
        const auto around = under ? under->containingCollectionRecursively(true) : nullptr;
        std::shared_ptr<TXBaseFigure> context;
        if (!around) {
            target = under;
        } else {
            target = around;
            context = around;
        }
        // dropFigure() still holds the target of the previous event here, so this comparison has
        // to come before clearDropState. Candidates are collected anew when the pointer enters or
        // leaves a collection.
        if (!m_snapSource || dropFigure() != context)
            collectSnapFigures(context);
    }

    clearDropState();
    const QPointF previous = m_lastPoint;
    QPointF newPoint = point;
    QPointF from = previous;
    const auto targetCollection = std::dynamic_pointer_cast<TXCollectionFigure>(target);
    if (!event.isCommandKeyDown() && targetCollection) {
        QPointF testPoint = point;
        if (accessoryFigure && accessoryFigure == target) {
            const QRectF box = accessoryFigure->realizedBounds().toAlignedRect();
            // Over the accessory the pointer may be outside the figure; the nearest point within
            // the figure is tested instead, so that a drop position can still be found there.
            testPoint = QPointF(std::clamp(point.x(), box.left(), box.right()),
                                std::clamp(point.y(), box.top(), box.bottom()));
        }
        const TXFigureList dragged = imageDrag ? strong(m_dragItems) : movedFigures();
        // Without a position the collection does not become the drop target, and a release there
        // then changes nothing.
        if (auto position = dropPositionInCollection(targetCollection, testPoint, dragged)) {
            if (targetCollection != startCollectionFigure())
                m_hoveringOverCollection = targetCollection;
            m_dropFigure = targetCollection;
            m_dropPosition = position;
            m_dropGuideRect = position->guideRect;
            if (!m_dropGuideRect.isNull())
                canvas->setNeedsDisplayInRect(m_dropGuideRect);
        }
        clearSnapGuides();
    } else {
        m_hoveringOverCollection.reset();
        const TXFigureList movable = canvas->selectedMovableFigures();
        if (target && event.isCommandKeyDown() && movable.size() == 1 && !imageDrag) {
            // Command with one movable figure over another prepares a connection. The figure goes
            // on following the pointer, and connectFigures puts it back on release.
            m_dropFigure = target;
            m_makingConnectedFigure = true;
            clearSnapGuides();
        } else {
            if (!targetCollection && event.isShiftKeyDown()) {
                if (m_constrainVerticallyOrHorizontally == 1)
                    newPoint.setX(m_startPoint.x());
                else if (m_constrainVerticallyOrHorizontally == 2)
                    newPoint.setY(m_startPoint.y());
            }
            if (event.isCommandKeyDown())
                clearSnapGuides();
            else
                newPoint = snapPointWithInitialOffset(newPoint, newPoint - m_lastPoint);
            // Both ends pass through constrainPoint, so the step is the distance between two
            // constrained points.
            from = canvas->constrainPoint(previous);
            newPoint = canvas->constrainPoint(newPoint);
        }
    }
    const QPointF requested = newPoint - from;
    const QPointF applied = applyDelta(requested, point);
    // What the rounding kept back is carried to the next step, so that the
    // figures never fall behind the pointer.
    QPointF kept = requested - applied;
    // Rounding down keeps back less than 1: 3.7 is applied as 3 and 0.7 is carried over. A larger
    // rest comes from the limit at the drawing's edge, say -20 wanted and -5 applied; it is
    // dropped, so the figures follow at once when the pointer turns back.
    if (std::abs(kept.x()) >= 1.0)
        kept.setX(0);
    if (std::abs(kept.y()) >= 1.0)
        kept.setY(0);
    m_lastPoint = newPoint - kept;
    scheduleAutoscroll(event, point);
}

void SelectMoverTool::scheduleAutoscroll(const TXEvent& event, const QPointF& point)
{
    auto* canvas = view();
    const QRectF visible = canvas ? canvas->visibleRect() : QRectF();
    // The pointer is back inside, or there is no area to scroll, so a scroll that is still waiting
    // must not run.
    if (visible.isEmpty() || visible.contains(point)) {
        cancelAutoscroll();
        return;
    }
    m_autoscrollEvent = event;
    m_autoscrollPoint = point;
    // A new request replaces the waiting one, so drag events in quick succession do not pile up
    // scrolls.
    platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("autoscroll"), kAutoscrollInterval,
                                                       [this] { autoscroll(); });
}

void SelectMoverTool::autoscroll()
{
    auto* canvas = view();
    // This runs later from the run loop, so the drag may have ended or been aborted since it was
    // scheduled.
    if (!canvas || !m_pressed || !m_reallyMoving || m_abortDrag)
        return;
    const QRectF visible = canvas->visibleRect();
    const QPointF point = m_autoscrollPoint;
    // Scroll by as much as the pointer lies outside, as the pointer pulls.
    const double dx = point.x() < visible.left() ? point.x() - visible.left()
                      : point.x() > visible.right() ? point.x() - visible.right() : 0.0;
    const double dy = point.y() < visible.top() ? point.y() - visible.top()
                      : point.y() > visible.bottom() ? point.y() - visible.bottom() : 0.0;
    // With the right edge at 800 and the pointer at 812, the visible area is asked to move 12 to
    // the right. The further out the pointer is, the bigger the step.
    canvas->scrollRectToVisible(visible.translated(dx, dy));
    // Measured from the view afterwards, since it may scroll less than it was asked to.
    const QPointF scrolled = canvas->visibleRect().topLeft() - visible.topLeft();
    // At the edge of the canvas there is nothing more to scroll.
    if (scrolled.isNull())
        return;
    // The pointer stays put on screen, so it now lies that much further on
    // the canvas; like every drag point it stays within the drawing.
    QPointF next = point + scrolled;
    if (const auto drawing = canvas->drawing()) {
        const QRectF bounds = drawing->bounds();
        next = QPointF(std::clamp(next.x(), bounds.left(), bounds.right()),
                       std::clamp(next.y(), bounds.top(), bounds.bottom()));
    }
    // The drag method moves the figures and schedules the next scroll, so scrolling goes on while
    // the pointer rests outside. The stored event supplies the modifier keys.
    mouseDragEventAtLocalPoint(m_autoscrollEvent, next);
}

void SelectMoverTool::cancelAutoscroll()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
        this, QStringLiteral("autoscroll"), QVariant());
}

void SelectMoverTool::invalidateDragImage(double outset)
{
    if (!m_dragImageLastBounds.isNull() && view())
        view()->setNeedsDisplayInRect(m_dragImageLastBounds.adjusted(-outset, -outset, outset, outset));
}

// Returns the delta really applied, which can differ from the one asked for. The caller carries
// the difference over, so each change made to the delta here has to show in the result.
QPointF SelectMoverTool::applyDelta(QPointF delta, const QPointF& pointer)
{
    auto* canvas = view();
    if (!m_dragItems.empty()) {
        // Repainted before and after the shift, so that the old place of the picture is cleared as
        // well.
        invalidateDragImage(10.0);
        m_dragImageLastBounds.translate(delta);
        invalidateDragImage(10.0);
        showPosition(m_dragImageLastBounds);
        return delta;
    }
    const TXFigureList moved = movedFigures();
    if (moved.empty())
        return delta;

    // A label on a line slides along the line under the pointer.
    if (moved.size() == 1 && moved.front()->kind() == TXFigureKind::Text) {
        const auto host = canvas->drawing() ? canvas->drawing()->findFigureWithUUID(moved.front()->figureUUIDOfStuckFigure())
                                            : nullptr;
        if (isLine(host)) {
            // The label is placed by the pointer and not by the delta. The full delta is returned,
            // so that no rest is carried over to the next step.
            moved.front()->redeterminePositionOnStuckFigureWithNearbyPoint(pointer);
            canvas->refreshAccessories();
            showPosition(moved.front()->realizedBounds());
            return delta;
        }
    }

    const QRectF r = TXBaseShape::realizedBoundsForShapes(moved).toAlignedRect();
    if (!userDefault("Figures Negative Origin Allowed", true)) {
        const QRectF bounds = canvas->drawing() ? canvas->drawing()->bounds() : QRectF();
        // Limits the left side and the top: with the figures at 12 and the drawing starting at 0,
        // a delta of -20 becomes -12. The right and bottom sides are not limited.
        if (r.x() + delta.x() < bounds.x())
            delta.setX(bounds.x() - r.x());
        if (r.y() + delta.y() < bounds.y())
            delta.setY(bounds.y() - r.y());
    }
    auto* ideaSpace = qobject_cast<IdeaSpaceView*>(canvas);
    // Without grid snapping the figures move in whole units. Rounding goes downwards, so -0.3 is
    // applied as -1 and the caller carries 0.7 forward.
    if (!ideaSpace || !ideaSpace->gridHorizontalSnapState())
        delta.setX(std::floor(delta.x()));
    if (!ideaSpace || !ideaSpace->gridVerticalSnapState())
        delta.setY(std::floor(delta.y()));

    if (!delta.isNull()) {
        QSet<QString> movedUUIDs;
        for (const auto& figure : moved)
            movedUUIDs.insert(figure->uuid());
        for (const auto& figure : moved) {
            // A label follows its host.
            if (!figure->figureUUIDOfStuckFigure().isEmpty() && movedUUIDs.contains(figure->figureUUIDOfStuckFigure()))
                continue;
            canvas->setNeedsDisplayInRect(figure->drawingBounds());
            const auto line = isLine(figure) ? std::static_pointer_cast<TXLineFigure>(figure) : nullptr;
            if (line && line->hasSnapInfoForAnyPoint()) {
                // The points held by other figures stay with them, and just the free ones follow
                // the pointer. A line with no attached point moves as a whole in the other branch.
                for (int index = 0; index < line->numberOfPoints(); ++index) {
                    if (!line->hasSnapFigureForPointIndex(index))
                        line->movePointAtIndexToRotatedPoint(index, line->rotatedPointAtIndex(index) + delta);
                }
            } else {
                figure->moveByDeltaXDeltaY(delta.x(), delta.y());
                figure->redeterminePositionOnStuckFigure();
            }
            canvas->setNeedsDisplayInRect(figure->drawingBounds());
        }
        for (const auto& line : m_attachedLines)
            canvas->setNeedsDisplayInRect(line->drawingBounds());
        // Runs after the loop, because the ends are worked out from the figures' new places. The
        // loops around it repaint the lines where they were and where they are now.
        updateAttachedLines(m_attachedLines);
        for (const auto& line : m_attachedLines)
            canvas->setNeedsDisplayInRect(line->drawingBounds());
        // Each moved figure's change repaints its own old and new area and
        // drops its accessories; repainting the selection's whole extent
        // would repaint everything between figures far apart.
    }
    // `r` was measured before the move, so the delta is added to give the new place.
    canvas->drawRulerlinesWithRect(r.translated(delta));
    showPosition(r.translated(delta));
    return delta;
}

void SelectMoverTool::showPosition(const QRectF& rect)
{
    if (dropFigure() || view()->isFigureEditing())
        return;
    displayStatusBarMessage(view(), QString::asprintf("x: %.0f, y: %.0f", rect.x(), rect.y()));
}

QPointF SelectMoverTool::snapPointWithInitialOffset(const QPointF& point, const QPointF& offset)
{
    clearSnapGuides();
    auto* canvas = view();
    if (!canvas)
        return point;
    const SnapSettings settings = SnapSettings::fromUserDefaults();
    const bool anyCandidate = m_snapSource && m_snapSource->any;
    if (!settings.guidelines && !anyCandidate)
        return point;
    if (!settings.guidelines && !settings.edges && !settings.centers)
        return point;

    const TXFigureList movable = canvas->selectedMovableFigures();
    const bool imageDrag = !m_dragItems.empty();
    if (settings.guidelines && !movable.empty() && !imageDrag && !startCollectionFigure() && !dropFigure() &&
        canvas->drawing()) {
        // Guidelines come first, and a hit returns at once, so other figures are not considered in
        // that step. Lines count towards this rectangle but not towards the one for snapping to
        // figures.
        const QRectF r = TXBaseShape::realizedBoundsForShapes(movable).translated(offset);
        const SnapResult result = snapRectToGuidelines(r, canvas->drawing()->size(), settings);
        if (result.snapped()) {
            for (const auto& guide : result.guides)
                addSnapGuideWithColor(guide.line, guide.color);
            return hvcore::integralPoint(point + result.adjustment);
        }
    }

    TXFigureList moving;
    for (const auto& figure : movable) {
        if (!isLine(figure))
            moving.push_back(figure);
    }
    // A selection made up of lines does not snap to other figures.
    if (moving.empty())
        return point;
    // In an image drag the items have not moved, so the rectangle of the picture stands in for
    // them.
    QRectF r = imageDrag ? m_dragImageLastBounds : TXBaseShape::realizedBoundsForShapes(moving);
    r.translate(offset);
    TXFigureList candidates;
    if (anyCandidate && (settings.edges || settings.centers))
        candidates = snapCandidatesForRect(*canvas, m_snapSource->layer.lock(), r, settings, m_snapSource->excluded);
    const SnapResult result = snapRectToFigures(r, candidates, settings);
    for (const auto& guide : result.guides)
        addSnapGuideWithColor(guide.line, guide.color);
    // The point is made integral even when nothing attracted it.
    return hvcore::integralPoint(point + result.adjustment);
}

void SelectMoverTool::addSnapGuideWithColor(const QLineF& line, const QColor& color)
{
    const SnapSettings settings = SnapSettings::fromUserDefaults();
    if (!settings.showGuides)
        return;
    SnapGuide guide{line, color.isValid() ? color : settings.guideColor, 1.0};
    m_snapGuides.push_back(guide);
    if (view())
        view()->didChangeRect(guide.invalidationRect());
}

void SelectMoverTool::clearSnapGuides()
{
    if (view()) {
        // The guides' areas are marked for repainting while the list still knows them.
        for (const auto& guide : m_snapGuides)
            view()->didChangeRect(guide.invalidationRect());
    }
    m_snapGuides.clear();
}

void SelectMoverTool::mouseUpEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    cancelAutoscroll();
    auto* canvas = view();
    m_dropHint = 0;
    // Done before the early returns below, so that a plain click or an unexpected release cannot
    // leave the view in fast rendering.
    if (m_fastRendering && canvas)
        canvas->endFastRender();
    m_fastRendering = false;
    if (!canvas || !m_pressed) {
        m_pressed = false;
        return;
    }
    const bool option = event.isOptionKeyDown();
    displayStatusBarMessage(canvas, QString());

    // A click without a move: startDrag did not get as far as opening the undo group, so there is
    // none to close.
    if (!m_reallyMoving) {
        if (event.isOnlyOptionKeyDown() && userDefault("Click Option Bring to Front", true)) {
            if (auto layer = canvas->activeLayer())
                layer->bringFiguresToFrontAsGroup(canvas->selectedMovableFigures(), true);
        }
        return;
    }

    // A release on the accessory is no drop. The abort flag also stops figures from being brought
    // to the front below.
    if (const auto accessory = accessoryTool(); accessory && accessory->bounds().contains(point))
        m_abortDrag = true;
    m_snapSource.reset();
    m_hoveringOverCollection.reset();
    if (!m_abortDrag)
        dropOnMouseUp(event, point);
    // Has to come before cleanUp, which resets both the connection flag and the drop figure tested
    // here.
    if (!m_abortDrag && !m_makingConnectedFigure && !dropFigure() && option &&
        userDefault("Drop Option Bring to Front", true)) {
        if (auto layer = canvas->activeLayer())
            layer->bringFiguresToFrontAsGroup(canvas->selectedMovableFigures(), true);
    }
    cleanUp();
    // cleanUp leaves m_madeConnection alone, so it can still choose the name of the undo step.
    const QString name = m_madeConnection ? platform::localizedString("Connect Figures")
                                          : platform::localizedString("Move");
    m_undoGroup.end(name);
}

void SelectMoverTool::dropOnMouseUp(const TXEvent& event, const QPointF& point)
{
    auto* canvas = view();
    const TXFigureList selected = canvas->selectedFigures();
    for (const auto& figure : selected)
        figure->setPreventAutoRemove(true);
    invalidateDragImage(15.0);
    const bool imageDrag = !m_dragItems.empty();
    const TXFigureList ignoring = imageDrag ? strong(m_dragItems) : movedFigures();
    const auto under = canvas->findFigureUnderPointOptionsIgnoringFigures(point, kReleaseHitOptions, ignoring);
    const bool overCollection = under && (under->isCollection() || under->containingCollectionRecursively(true));
    const auto target = dropFigure();
    const auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(target);
    // The release is over a collection that offered no position. Items of an image drag stay in
    // their old place instead of being put down on top of it; Command gets past this.
    if (!m_makingConnectedFigure && overCollection && !target && !event.isCommandKeyDown())
        return;
    // The connection is tested first, because its target may be a collection too and would
    // otherwise take the figure in. Figures moved directly need no last branch, since they are in
    // place already.
    if (m_makingConnectedFigure && target)
        connectFigures(event);
    else if (collection)
        dropIntoCollection(collection);
    else if (imageDrag)
        putDragImageDown();
}

void SelectMoverTool::dropIntoCollection(const std::shared_ptr<TXCollectionFigure>& collection)
{
    auto* canvas = view();
    if (!m_dropGuideRect.isNull())
        canvas->setNeedsDisplayInRect(m_dropGuideRect);
    if (!m_dropPosition)
        return;
    const CollectionDropPosition position = *m_dropPosition;
    // Copies for an Option drag of whole figures were made in startDrag, so whatever moved goes in
    // as it is.
    if (m_dragItems.empty()) {
        const TXFigureList figures = movedFigures();
        moveFiguresIntoCollection(collection, position, figures);
        canvas->addFiguresAsOnlySelection(figures);
        return;
    }
    const TXFigureList items = strong(m_dragItems);
    if (collection == startCollectionFigure() && isDropOntoDraggedBranch(collection, position, items))
        return;
    // For an image drag the copying waits until now. The copies are pasted first and then moved
    // in, and the originals keep their places.
    if (m_dragShouldCopy) {
        const auto pasteboard = copyFiguresToMoverPasteboard(canvas, items);
        const TXFigureList copies = pasteMoverPasteboard(canvas, *pasteboard);
        if (copies.empty())
            return;
        moveFiguresIntoCollection(collection, position, copies);
        canvas->addFiguresAsOnlySelection(copies);
        return;
    }
    moveFiguresIntoCollection(collection, position, items);
    canvas->addFiguresAsOnlySelection(items);
}

void SelectMoverTool::putDragImageDown()
{
    auto* canvas = view();
    const TXFigureList items = strong(m_dragItems);
    if (items.empty())
        return;
    if (m_dragShouldCopy) {
        const auto pasteboard = copyFiguresToMoverPasteboard(canvas, items);
        pasteMoverPasteboard(canvas, *pasteboard, m_dragImageLastBounds.topLeft());
        return;
    }
    // The items move by the distance the picture travelled: from 100, 80 to 340, 95 is a shift of
    // 240, 15.
    moveItemsOutOfCollection(canvas->activeLayer(), items, m_dragImageLastBounds.topLeft() - m_dragImageStartBounds.topLeft());
    TXFigureList placed;
    for (const auto& item : items) {
        // An item that still lies inside another figure is left out of the selection, as its
        // container stands for it.
        if (!item->containingFigure())
            placed.push_back(item);
    }
    canvas->addFiguresAsOnlySelection(placed);
}

void SelectMoverTool::connectFigures(const TXEvent& event)
{
    auto* canvas = view();
    const TXFigureList movable = canvas->selectedMovableFigures();
    const auto target = dropFigure();
    if (movable.empty() || !target)
        return;
    const auto dragged = movable.front();
    if (!m_connectedFigureOriginalBounds.isNull()) {
        // The drag was only a way to point at the target, so the figure returns to where it was
        // before it is connected. Its attached lines have to follow it back.
        dragged->moveToPoint(m_connectedFigureOriginalBounds.topLeft());
        updateAttachedLines(m_attachedLines);
    }
    const bool option = event.isOptionKeyDown();
    const bool shift = event.isShiftKeyDown();
    // Read from the release: no modifier gives 1, Shift gives 2 and Option gives 0. Option with
    // Shift also gives 0, and the line is then dashed.
    const int arrowheads = option ? 0 : (shift ? 2 : 1);
    auto line = makeConnectingLineFigureWithArrowheadsDashed(arrowheads, option && shift);
    auto layer = canvas->activeLayer();
    const auto collection = dragged->containingCollection();
    // Between two items of the same collection the line goes on their own layer, which may differ
    // from the active one.
    if (collection && collection == target->containingCollection() && dragged->layer())
        layer = dragged->layer();
    if (!layer)
        return;
    layer->addFigure(line);
    attachLineToCentres(line, dragged, target);
    canvas->setNeedsDisplayInRect(line->drawingBounds());
    m_madeConnection = true;
}

void SelectMoverTool::cleanUp()
{
    auto* canvas = view();
    m_reallyMoving = false;
    m_makingConnectedFigure = false;
    m_pressed = false;
    // Has to run before the bounds are cleared below, or the last place of the picture would not
    // be repainted.
    invalidateDragImage(10.0);
    m_dragImage = QImage();
    m_dragImageLastBounds = QRectF();
    m_dragItems.clear();
    if (canvas)
        clearDropState();
    m_accessoryTool.reset();
    clearSnapGuides();
    if (canvas)
        canvas->hideRulerlines();
    m_moved.clear();
    m_attachedLines.clear();
}

bool SelectMoverTool::keyDownEvent(const TXEvent& event)
{
    if (event.key != Qt::Key_Escape || !m_pressed)
        return false;
    // Set before the release is simulated, so that the drop is skipped while fast rendering, the
    // guides and the undo group are still brought to an end. The point passed along therefore does
    // not matter.
    m_abortDrag = true;
    mouseUpEventAtLocalPoint(event, QPointF());
    // Later drags are ignored; the real release then counts as a click.
    m_pressed = true;
    return true;
}

void SelectMoverTool::drawRect(QPainter& painter, const QRectF&)
{
    if (!m_dragImage.isNull()) {
        painter.save();
        painter.setOpacity(0.5);
        // Follows m_dragImageLastBounds, which applyDelta moves. If the items were too large for
        // an image, m_dragImage is null and this block paints nothing.
        painter.drawImage(hvcore::integralPoint(m_dragImageLastBounds.topLeft()), m_dragImage);
        painter.restore();
    }
    if (m_snapGuides.empty())
        return;
    painter.save();
    for (const auto& guide : m_snapGuides) {
        QPen pen(guide.color);
        pen.setWidthF(guide.lineWidth);
        painter.setPen(pen);
        painter.drawLine(guide.line);
    }
    painter.restore();
}

void SelectMoverTool::deactivate()
{
    // Leaving the tool in the middle of a drag counts as a release at the last point, with the
    // drop carried out and no modifier keys down.
    if (m_pressed)
        mouseUpEventAtLocalPoint(TXEvent(), m_lastPoint);
    // Does nothing if the release above has closed the group already.
    m_undoGroup.end(platform::localizedString("Move"));
    m_pressed = false;
}

} // namespace canvas
