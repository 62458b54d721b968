/*
 * Turns pointer events into panning, zooming, selecting and context menus on the canvas. A press
 * records its event number, its position and the scroll origin. Drags and releases are dropped
 * when their number does not belong to that press, and hand-mode drags measure from the recorded
 * start. The cursor mode decides whether a press is handled here or goes on to TXBaseDrawingView.
 * A right press may first replay itself as a left click, so that the selection is settled before
 * the base class sees it.
 */
#include "canvas/IdeaSpaceView.h"

#include "controls/text/HVTextView.h"

#include "tavlocore/collections/TXCollectionFigure.h"

#include "controls/ClipView.h"
#include "controls/HVTooltip.h"
#include "hvcore/Geometry.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"


namespace canvas {

using namespace tavlocore;

namespace {

// In Qt, buttons holds the state after the event, so a left release carries no button while a
// press carries the left one.
TXEvent withType(const TXEvent& event, TXEventType type)
{
    TXEvent copy = event;
    copy.type = type;
    copy.button = Qt::LeftButton;
    copy.buttons = type == TXEventType::LeftMouseUp ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
    return copy;
}

} // namespace

bool IdeaSpaceView::isSelectToolActive() const
{
    const auto tool = activeTool();
    // The callback, when set, decides alone, and it receives a null pointer when no tool is
    // active.
    if (m_isSelectTool)
        return m_isSelectTool(tool.get());
    return tool && tool->isSelectionTool();
}

bool IdeaSpaceView::acceptsFirstMouse(const TXEvent&) const
{
    return isSelectToolActive();
}

bool IdeaSpaceView::isPointInVisibleRect(const QPointF& viewPoint) const
{
    return visibleRect().contains(viewPoint);
}

void IdeaSpaceView::removeSharedTooltip()
{
    controls::HVTooltip::remove();
}

void IdeaSpaceView::recordMouseDown(const TXEvent& event)
{
    m_mouseDownPoint = event.locationInWindow;
    m_mouseDownPointInView = convertPointFromWindow(event.locationInWindow);
    // This is the scroll origin at the press, which hand-mode dragging uses as its fixed base.
    m_mouseDownOrigin = clipView() ? visibleRect().topLeft() : QPointF(0, 0);
}

bool IdeaSpaceView::passesEventNumberCheck(const TXEvent& event) const
{
    // The check is on unless the preference turns it off, and number 0 passes either way. After a
    // press numbered 7, events numbered 7 or 0 pass and one numbered 8 is dropped.
    const bool verify = platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        QStringLiteral("Verify MouseEventNumber"), true);
    return !verify || event.eventNumber == 0 || event.eventNumber == m_mouseEventNumber;
}

void IdeaSpaceView::zoomAndCentreAtMouseDown(bool zoomIn)
{
    // The point is converted before zooming, because it is stored in window coordinates and the
    // zoom can change what they map to.
    const QPointF point = convertPointFromWindow(m_mouseDownPoint);
    if (m_host) {
        if (zoomIn)
            m_host->zoomIn(nullptr);
        else
            m_host->zoomOut(nullptr);
    }
    const QRectF visible = visibleRect();
    if (visible.isEmpty())
        return;
    // The visible size is read after the zoom. With the point at (300, 200) and 400 by 300
    // visible, the rectangle starts at (100, 50), which puts the point in its middle.
    const QPointF half(visible.width() / 2, visible.height() / 2);
    scrollRectToVisible(QRectF(point - half, visible.size()));
}

void IdeaSpaceView::mouseDown(const TXEvent& event)
{
    // The flag swallows a single press, which records nothing, so the state of the previous press
    // stays in force.
    if (m_ignoreNextMouseDown) {
        m_ignoreNextMouseDown = false;
        return;
    }
    // Stored before the mode is looked at, so that drags and releases match the press in each
    // mode.
    m_mouseEventNumber = event.eventNumber;
    m_mouseIsBusy = true;
    recordMouseDown(event);
    switch (m_cursorMode) {
    case kCursorModeHand:
        setCursor(Qt::ClosedHandCursor);
        return;
    case kCursorModeZoomIn:
    case kCursorModeZoomOut:
        zoomAndCentreAtMouseDown(m_cursorMode == kCursorModeZoomIn);
        return;
    case kCursorModeArmed:
        // The pending request is cancelled along with the reset, so it cannot change the mode
        // after this press has ended it.
        platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
            this, kActivateCursorScrollModeSelector, QVariant());
        setCursorMode(kCursorModeNone);
        return;
    default:
        TXBaseDrawingView::mouseDown(event);
    }
}

void IdeaSpaceView::mouseDragged(const TXEvent& event)
{
    if (!passesEventNumberCheck(event))
        return;
    m_mouseMovePoint = event.locationInWindow;
    const bool inside = isPointInVisibleRect(convertPointFromWindow(m_mouseMovePoint));
    m_quickZoomMouseDidMove = true;
    if (m_host)
        m_host->updateFigureHelperMouseLocation(m_mouseMovePoint, this, inside);
    if (m_cursorMode == kCursorModeHand) {
        // Window y grows downwards here, so both axes follow the pointer the same way.
        const QPointF moved = event.locationInWindow - m_mouseDownPoint;
        // The distance is taken from the press and not from the last drag, so skipped events add
        // no drift. From origin (100, 50), a pointer moved by (30, -10) scrolls to (70, 60).
        scrollPointToOrigin(m_mouseDownOrigin - moved);
        return;
    }
    TXBaseDrawingView::mouseDragged(event);
}

void IdeaSpaceView::mouseUp(const TXEvent& event)
{
    // The tooltip goes before the number check, so even a release that is then dropped removes it.
    removeSharedTooltip();
    if (!passesEventNumberCheck(event))
        return;
    m_mouseIsBusy = false;
    if (m_cursorMode == kCursorModeHand) {
        // Hand mode itself stays on after the release.
        setCursor(Qt::OpenHandCursor);
        return;
    }
    TXBaseDrawingView::mouseUp(event);
}

// Outside the visible rectangle the move does not reach the base class, and m_mouseMovePoint keeps
// the last position inside.
void IdeaSpaceView::mouseMoved(const TXEvent& event)
{
    const QPointF point = convertPointFromWindow(event.locationInWindow);
    if (isPointInVisibleRect(point)) {
        m_mouseMovePoint = event.locationInWindow;
        m_quickZoomMouseDidMove = true;
        if (m_host)
            m_host->updateFigureHelperMouseLocation(m_mouseMovePoint, this, true);
        TXBaseDrawingView::mouseMoved(event);
        return;
    }
    if (m_host)
        m_host->updateFigureHelperMouseLocation(event.locationInWindow, this, false);
    removeSharedTooltip();
}

void IdeaSpaceView::mouseExited(const TXEvent& event)
{
    if (m_host)
        m_host->updateFigureHelperMouseLocation(event.locationInWindow, this, false);
    displayStatusBarMessage(QString());
    TXBaseDrawingView::mouseExited(event);
}

void IdeaSpaceView::rightMouseDown(const TXEvent& event)
{
    // A press the figure editor passes on is the editor's: it opens its own
    // menu, which the canvas heads with its inline-meta items.
    if (const controls::HVTextView* editor = figureEditor(); editor && editor->isVisible()
        && editor->geometry().contains(convertPointToWidget(convertPointFromWindow(event.locationInWindow)).toPoint()))
        return;
    recordMouseDown(event);
    removeSharedTooltip();
    if (isSelectToolActive()) {
        const QPointF point = hvcore::integralPoint(convertPointFromWindow(event.locationInWindow));
        const auto figure = findFigureUnderPointOptions(point, kTXFindFigureExactShape);
        if (!figure) {
            if (!isNothingSelected())
                clearSelection();
        } else if (!isFigureSelected(figure)) {
            const auto collection = figure->containingCollection();
            // A selected collection that takes no direct clicks on its items stays selected, so
            // the menu applies to the whole collection and not to the item under the pointer.
            const bool keepCollection =
                collection && !collection->allowsDirectClickToContainedFigures() && isFigureSelected(collection);
            if (!keepCollection) {
                // An ordinary click at the same place selects what it would select.
                mouseDown(withType(event, TXEventType::LeftMouseDown));
                // The release carries the same event number as the replayed press, so it passes
                // the check in mouseUp.
                mouseUp(withType(event, TXEventType::LeftMouseUp));
            }
        }
    }
    TXBaseDrawingView::rightMouseDown(event);
}

} // namespace canvas
