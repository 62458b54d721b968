/*
 * Moves the selected figures in small steps and takes attached lines and stuck figures along. A
 * single free figure is placed by the grid constrainer, while free figures in a group share one
 * delta and so keep their spacing. Attached lines move only their free points, and a stuck figure
 * is adjusted through its host. The arrow-key entry point wraps the same move in an undo group
 * that joins the previous step while a burst continues. A NudgeBatch collects a drawing's attached
 * lines and stuck figures once, for the nudges made while it lives.
 */
#include "canvas/IdeaSpaceView.h"
#include "canvas/NudgeBatch.h"

#include "canvas/tools/ConnectingLine.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <QSet>

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

// What one nudge mode means: the grid constrainer's mode, whether a group
// steps by the minor grid size on the axes that snap (else on those that
// do not), and how a stuck figure is adjusted through its host.
struct NudgeMode {
    int gridMode = 0;
    bool groupStepsOnSnappingAxes = true;
    // When true the host receives an offset scaled from the units, otherwise a percentage that
    // depends only on their sign.
    bool adjustsStuckByOffset = false;
    double stuckAmount = 0.01;
};

// Modes 1 and 3 share a grid mode and a group rule, as do 2 and 4; within each pair only the
// treatment of stuck figures differs. Other numbers go to the grid unchanged, with the default
// settings.
NudgeMode nudgeModeFor(int mode)
{
    switch (mode) {
    case 1: return {1, false, false, 0.1};
    case 2: return {2, true, false, 0.01};
    case 3: return {1, false, true, 1.0};
    case 4: return {2, true, true, 10.0};
    default: return {mode, true, false, 0.01};
    }
}

// Zero stays zero, so an axis without movement is not adjusted.
double signOf(double value)
{
    return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
}

// A line with no attached point gives null and is then moved like an ordinary figure. The kind
// check is what makes the static cast valid.
std::shared_ptr<TXLineFigure> attachedLine(const std::shared_ptr<TXBaseFigure>& figure)
{
    if (figure->kind() != TXFigureKind::Line)
        return nullptr;
    auto line = std::static_pointer_cast<TXLineFigure>(figure);
    return line->hasSnapFigureForAnyPoint() ? line : nullptr;
}

// The points of the line that are attached to nothing move; the others stay on their figures.
void moveFreePoints(TXLineFigure& line, const QPointF& delta)
{
    for (int index = 0; index < line.numberOfPoints(); ++index) {
        if (!line.hasSnapFigureForPointIndex(index))
            line.movePointAtIndexToRotatedPoint(index, line.rotatedPointAtIndex(index) + delta);
    }
}

void adjustThroughHost(TXBaseFigure& host, const std::shared_ptr<TXBaseFigure>& figure, double xUnits, double yUnits,
                       const NudgeMode& mode)
{
    // With 5 units, mode 3 offsets by 5 and mode 4 by 50, while mode 1 passes 0.1 however many
    // units there are.
    if (mode.adjustsStuckByOffset)
        host.adjustStuckFigureByXOffsetYOffset(figure, xUnits * mode.stuckAmount, yUnits * mode.stuckAmount);
    else
        host.adjustStuckFigureByXPercentYPercent(figure, signOf(xUnits) * mode.stuckAmount,
                                                 signOf(yUnits) * mode.stuckAmount);
}

// A step toward the top or left edge stops there; a group already past the
// edge moves no further out, but is not thrown back either.
double deltaStoppingAtEdge(double delta, double origin)
{
    // With an origin of 3, a delta of -10 becomes -3. With an origin of -5, which is already past
    // the edge, it becomes 0. Positive deltas pass unchanged.
    return delta < 0 ? std::max(delta, std::min(0.0, -origin)) : delta;
}

// The innermost live batch. Batches link outwards through m_outer, and this pointer does not own
// them.
const NudgeBatch* g_currentBatch = nullptr;

// Lines attached to what moved come along, and so do figures stuck to it.
void bringAlongTiedFigures(const std::shared_ptr<TXBaseDrawing>& drawing, const TXFigureList& moved)
{
    const NudgeBatch* batch = NudgeBatch::current(drawing.get());
    updateAttachedLines(batch ? linesAttachedToFiguresAmong(batch->attachedLines(), moved)
                              : linesAttachedToFigures(drawing, moved));
    // The whole drawing is flattened only when no batch has already collected its stuck figures.
    const TXFigureList everything = batch ? TXFigureList() : flattenFigures(drawing->figures());
    const TXFigureList& candidates = batch ? batch->stuckFigures() : everything;
    if (candidates.empty())
        return;
    QSet<QString> movedUUIDs;
    for (const auto& figure : moved)
        movedUUIDs.insert(figure->uuid());
    for (const auto& figure : candidates) {
        if (!figure->figureUUIDOfStuckFigure().isEmpty() && movedUUIDs.contains(figure->figureUUIDOfStuckFigure()))
            figure->redeterminePositionOnStuckFigure();
    }
}

} // namespace

// The lists are a snapshot, so a figure that becomes stuck later is not in them. The previous
// batch is remembered before this one takes its place.
NudgeBatch::NudgeBatch(const std::shared_ptr<TXBaseDrawing>& drawing)
    : m_drawing(drawing.get())
    , m_outer(g_currentBatch)
    , m_attachedLines(attachedLinesOfDrawing(drawing))
{
    if (drawing) {
        for (const auto& figure : flattenFigures(drawing->figures())) {
            if (!figure->figureUUIDOfStuckFigure().isEmpty())
                m_stuckFigures.push_back(figure);
        }
    }
    g_currentBatch = this;
}

NudgeBatch::~NudgeBatch()
{
    // Batches must end in the reverse order of their creation, as scoped objects do, or the chain
    // would point to one that is gone.
    g_currentBatch = m_outer;
}

const NudgeBatch* NudgeBatch::current(const TXBaseDrawing* drawing)
{
    // The search goes outwards from the innermost batch and passes over those made for other
    // drawings.
    for (const NudgeBatch* batch = g_currentBatch; batch; batch = batch->m_outer) {
        if (batch->m_drawing == drawing)
            return batch;
    }
    return nullptr;
}

bool IdeaSpaceView::nudgeSelectedFiguresByXUnitsYUnitsMode(double xUnits, double yUnits, int mode)
{
    const auto owner = drawing();
    if (!owner || isReadOnly())
        return false;
    const TXFigureList figures = TXBaseFigure::expandWithFollowingOrBundledFigures(selectedMovableFigures());
    if (figures.empty())
        return false;
    // An infinite or NaN distance counts as no movement on that axis, so it cannot reach the
    // figures' coordinates.
    if (!std::isfinite(xUnits))
        xUnits = 0;
    if (!std::isfinite(yUnits))
        yUnits = 0;
    const TXGridConstrainer* grid = owner->gridConstrainer();
    const bool horizontalSnap = grid && grid->isHorizontalSnapEnabled();
    const bool verticalSnap = grid && grid->isVerticalSnapEnabled();
    const NudgeMode nudge = nudgeModeFor(mode);
    const QPointF units(xUnits, yUnits);

    // The group opens only after the early returns, so each opening is matched by the closing
    // below.
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // The ink follows this distance. It stays at the plain units when the only figure is an
    // attached line or is stuck to a host.
    QPointF moved = units;
    {
        // A follower that is also listed moves once.
        TXBaseFigure::MoveBatch batch;
        if (figures.size() == 1) {
            const auto& figure = figures.front();
            const auto host = owner->findFigureWithUUID(figure->figureUUIDOfStuckFigure());
            if (const auto line = attachedLine(figure)) {
                moveFreePoints(*line, units);
            } else if (host) {
                adjustThroughHost(*host, figure, xUnits, yUnits, nudge);
            } else {
                QPointF reference = figure->bounds().topLeft();
                const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
                // On lined paper a text figure's first line, not its frame, sits on the lines.
                if (asset && asset->isDisplayingAsTextFigure() && !horizontalSnap && verticalSnap)
                    reference += QPointF(asset->internalMargin(), asset->internalMargin());
                const QPointF target =
                    grid ? grid->nudgePointByXUnitsByYUnitsMode(reference, xUnits, yUnits, nudge.gridMode)
                         : reference + units;
                // The margin added to the reference cancels out here. With a frame at 100, a
                // margin of 5 and a target of 120, the delta is 15 and the frame lands at 115.
                const QPointF delta = target - reference;
                moved = delta;
                figure->moveByDeltaXDeltaY(delta.x(), delta.y());
                figure->setOverrideMasterOrigin();
            }
        } else {
            const QRectF group = TXBaseShape::realizedBoundsForShapes(figures).toAlignedRect();
            const double minor = grid ? grid->minorSize() : 1.0;
            // With a minor size of 10, snapping only horizontally and 2 units on both axes, mode 2
            // moves by 20 across and 2 down, and mode 1 by 2 across and 20 down.
            const bool xStepsByGrid = horizontalSnap == nudge.groupStepsOnSnappingAxes;
            const bool yStepsByGrid = verticalSnap == nudge.groupStepsOnSnappingAxes;
            // The edge limit uses the bounds of the whole group, so the figures stop together and
            // not one by one.
            const QPointF delta(deltaStoppingAtEdge((xStepsByGrid ? minor : 1.0) * xUnits, group.left()),
                                deltaStoppingAtEdge((yStepsByGrid ? minor : 1.0) * yUnits, group.top()));
            moved = delta;
            QSet<const TXBaseFigure*> listed;
            for (const auto& figure : figures)
                listed.insert(figure.get());
            for (const auto& figure : figures) {
                const auto host = owner->findFigureWithUUID(figure->figureUUIDOfStuckFigure());
                // A figure whose host is moving too is left for bringAlongTiedFigures, which
                // places it from the host's new position.
                if (host && listed.contains(host.get()))
                    continue;
                if (const auto line = attachedLine(figure)) {
                    moveFreePoints(*line, delta);
                    line->updateSnapPoints();
                } else if (host) {
                    adjustThroughHost(*host, figure, xUnits, yUnits, nudge);
                } else {
                    figure->moveByDeltaXDeltaY(delta.x(), delta.y());
                    figure->setOverrideMasterOrigin();
                }
            }
        }
        // This has to follow the moves, because lines and stuck figures are placed from where the
        // moved figures now are. It is still inside the undo group.
        bringAlongTiedFigures(owner, figures);
    }
    // The selected ink goes the same way.
    if (!selectedScribbleRect().isNull())
        moveSelectedScribbleRectByDeltaXDeltaY(moved.x(), moved.y());
    if (undo) {
        undo->setActionName(platform::localizedString("Move"));
        undo->endUndoGrouping();
    }
    refreshAccessories();
    refreshInspector();
    return true;
}

bool IdeaSpaceView::nudgeSelectedFiguresForArrowKey(double xUnits, double yUnits, int mode)
{
    platform::UndoManager* undo = undoManager();
    const TXFigureList selection = selectedFigures();
    // The selection is captured before the move, and the same list is used to test the burst and
    // to record it.
    const bool joins = m_nudgeBurst.continuesWith(undo, selection);
    if (joins)
        undo->beginUndoGroupingJoiningLastStep();
    // The nudge opens its own undo group, which nests inside the joined one.
    const bool moved = nudgeSelectedFiguresByXUnitsYUnitsMode(xUnits, yUnits, mode);
    if (joins)
        undo->endUndoGrouping();
    // A nudge that moves nothing ends the burst, so the next key press starts a new undo step.
    if (moved && undo)
        m_nudgeBurst.noteNudge(undo, selection);
    else
        m_nudgeBurst.end();
    return moved;
}

} // namespace canvas
