/*
 * Attaches the start of a new line to the figure under the pointer and lets a line grow after its
 * release. Moves record the snap figure, the point and the Command key; drawing turns them into
 * m_stickyLine; making the line then reads that choice. The three steps share their state through
 * members, so the reset has to wait until the line is made. A continued line gets its new point's
 * handle as the helper tool, and the ordinary mouse methods carry on from there.
 */
#include "canvas/tools/CreationTool.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "platform/UserDefaults.h"

namespace canvas {

using namespace tavlocore;

bool CreationTool::isLineTemplate() const
{
    // A plain line: no other kind of figure is made from lines.
    return m_templateFigure && m_templateFigure->kind() == TXFigureKind::Line;
}

void CreationTool::invalidateStickySnapFigure()
{
    if (m_stickySnapFigure && view())
        view()->setNeedsDisplayInRect(stickyLineFeedbackArea(*m_stickySnapFigure, view()->hitTolerance()));
}

void CreationTool::lineCreationMouseMoveEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    const bool preference = platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        kTXPreferencesIdeaspaceStickyLinesEnabled, true);
    m_stickyCommandDown = event.isCommandKeyDown();
    // The area is invalidated twice: here for the old figure, whose feedback would otherwise stay
    // on screen, and again below for the new one.
    invalidateStickySnapFigure();
    auto* canvas = view();
    if (canvas && isStickySnappingInForce(preference, event.isCommandKeyDown(), event.isControlKeyDown())) {
        auto figure = canvas->findFigureUnderPoint(point);
        if (figure && figure->isCollection()) {
            const auto* layout = std::static_pointer_cast<TXCollectionFigure>(figure)->layout();
            // The second search replaces the collection with a contained item. If it finds
            // nothing, the collection is not used either and the snap state is reset.
            if (layout && layout->canSupportSnappingToContainedFigures())
                figure = canvas->findFigureUnderPointOptions(point, kTXFindFigureSnappingItems | kTXFindFigureExactShape);
        }
        if (figure) {
            m_stickySnapFigure = figure;
            m_stickyLinePoint = point;
            invalidateStickySnapFigure();
            return;
        }
    }
    resetStickyLineSupport();
}

void CreationTool::lineCreationDrawRect(QPainter& painter, const QRectF& rect)
{
    if (!m_stickySnapFigure)
        return;
    const double tolerance = view() ? view()->hitTolerance() : TXBaseFigure::kStrokeHitTolerance;
    m_stickyLine = stickyLineChoiceAtPoint(*m_stickySnapFigure, m_stickyLinePoint, m_stickyCommandDown, tolerance);
    drawStickyLineFeedback(painter, *m_stickySnapFigure, m_stickyLinePoint, m_stickyLine, rect);
}

void CreationTool::setSnapInfoForNewLineFigure()
{
    const auto line = std::dynamic_pointer_cast<TXLineFigure>(m_createdFigure);
    if (!line || !m_stickySnapFigure)
        return;
    attachLineStartToFigure(*line, m_stickySnapFigure, m_stickyLine, m_stickyLinePoint);
}

void CreationTool::resetStickyLineSupport()
{
    // Must come before the figure is let go, since the area to redraw is worked out from it.
    invalidateStickySnapFigure();
    m_stickySnapFigure.reset();
    m_stickyLinePoint = QPointF();
    m_stickyLine = StickyLineChoice();
}

void CreationTool::continueLineFromPoint(const TXEvent& event, const QPointF& point)
{
    const auto line = std::dynamic_pointer_cast<TXLineFigure>(m_createdFigure);
    auto* canvas = view();
    if (!line || !canvas)
        return;
    m_stickyLineContinuing = true;
    // Each further point is a step of its own.
    accessoryUndoGroup().begin(undoManager());
    // The new point starts on top of the current last point and moves away with the pointer. A
    // line with points 0 and 1 gets point 2, and the loop below looks for the handle with index 2.
    line->appendEndPointAtRotatedPoint(line->rotatedPointAtIndex(line->lastEndpointIndex()));
    canvas->addFigureAsOnlySelection(line);
    canvas->refreshSelection();
    const TXAccessoryList accessories = canvas->accessoriesForSelectedFigure(line);
    for (auto it = accessories.rbegin(); it != accessories.rend(); ++it) {
        if ((*it)->pointIndex() == line->lastEndpointIndex()) {
            setHelperTool(*it);
            (*it)->mouseDownEventAtLocalPoint(event, point);
            return;
        }
    }
    // Without a handle for the new point the line ends here.
    accessoryUndoGroup().end();
    // The caller returns right after this method, skipping its own cleanup, so this path ends the
    // gesture itself.
    m_stickyLineContinuing = false;
    canvas->setAccessoriesVisible(true);
    canvas->setGlowVisible(true);
    setCreatedFigure(nullptr);
}

} // namespace canvas
