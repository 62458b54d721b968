/*
 * Switches the canvas cursor between modes and runs a temporary zoom, in or out, that is undone
 * when it stops. Both start methods save the visible rect and the scale factor and set
 * m_quickZoomEnabled, which keeps a second start from overwriting them. stopQuickZoom() does
 * nothing without that flag, and restores the scale before it scrolls.
 */
#include "canvas/IdeaSpaceView.h"

#include "controls/HVZoomScrollView.h"
#include "hvcore/Cursors.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace canvas {

namespace {

constexpr double kDefaultQuickZoomInFactor = 2.0;

// A factor a link may have set to nothing sensible, or to one of the scroll
// view's sentinels (0 fit, 0.001 width), stays within the zoom limits.
double quickZoomInFactor(const controls::HVZoomScrollView& scrollView)
{
    const double stored = platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault(
        kQuickZoomInFactorKey, kDefaultQuickZoomInFactor);
    // A stored -1, 0 or NaN becomes 2.0. A stored 0.001 is positive and passes here, so it is left
    // to the clamp to raise it to the minimum.
    const double factor = std::isfinite(stored) && stored > 0 ? stored : kDefaultQuickZoomInFactor;
    // std::clamp needs an upper bound that is not below the lower one, hence the inner max.
    return std::clamp(factor, scrollView.minMagnification(),
                      std::max(scrollView.minMagnification(), scrollView.maxMagnification()));
}

} // namespace

void IdeaSpaceView::setCursorMode(quint32 mode)
{
    const quint32 current = m_cursorMode;
    if (mode == current)
        return;
    if (mode == kCursorModeArmed) {
        m_cursorMode = mode;
        return;
    }
    if (mode == kCursorModeNone) {
        m_cursorMode = mode;
        // An armed key never showed a cursor of its own, so the tool's stays.
        if (current != kCursorModeArmed) {
            if (m_oldCursor)
                setCursor(*m_oldCursor);
            else
                unsetCursor();
        }
        m_oldCursor.reset();
        return;
    }
    // Saved only when coming from none or armed, so going from hand to zoom doesn't store the hand
    // as the tool's cursor. An empty value means the widget had no cursor set, and leaving the
    // mode then unsets it.
    if (current == kCursorModeNone || current == kCursorModeArmed)
        m_oldCursor = testAttribute(Qt::WA_SetCursor) ? std::optional<QCursor>(cursor()) : std::nullopt;
    if (mode == kCursorModeZoomIn)
        setCursor(hvcore::zoomInCursor());
    else if (mode == kCursorModeZoomOut)
        setCursor(hvcore::zoomOutCursor());
    else
        setCursor(Qt::OpenHandCursor);
    m_cursorMode = mode;
}

void IdeaSpaceView::activateCursorScrollMode()
{
    if (m_cursorMode == kCursorModeNone || m_cursorMode == kCursorModeArmed)
        setCursorMode(kCursorModeHand);
}

bool IdeaSpaceView::isMouseMovePointInVisibleRect() const
{
    return isPointInVisibleRect(convertPointFromWindow(m_mouseMovePoint));
}

QRectF IdeaSpaceView::visibleRectCentredOn(const QPointF& viewPoint) const
{
    const QSizeF size = visibleRect().size();
    QRectF rect(viewPoint - QPointF(size.width() / 2, size.height() / 2), size);
    rect = QRectF(rect.toAlignedRect());
    // The rect is shifted, not cropped: 500 by 300 centred on (100, 400) starts at (-150, 250) and
    // ends up at (0, 250).
    rect.moveTo(std::max(0.0, rect.x()), std::max(0.0, rect.y()));
    return rect;
}

void IdeaSpaceView::startQuickZoomOut()
{
    controls::HVZoomScrollView* scrollView = enclosingScrollView();
    if (m_quickZoomEnabled || !scrollView)
        return;
    m_quickZoomMouseDidMove = false;
    m_quickZoomOriginalVisibleRect = visibleRect();
    m_quickZoomEnabled = true;
    m_quickZoomOriginalScaleFactor = scrollView->scaleFactor();
    scrollView->zoomToFit();
}

void IdeaSpaceView::startQuickZoomIn()
{
    controls::HVZoomScrollView* scrollView = enclosingScrollView();
    if (m_quickZoomEnabled || !scrollView)
        return;
    m_quickZoomMouseDidMove = false;
    m_quickZoomOriginalVisibleRect = visibleRect();
    // Returning before the flag is set makes a following stopQuickZoom() do nothing.
    if (!isMouseMovePointInVisibleRect())
        return;
    // Converted before the scale changes, since the same window point then falls on another point
    // of the view.
    const QPointF point = convertPointFromWindow(m_mouseMovePoint);
    m_quickZoomEnabled = true;
    m_quickZoomOriginalScaleFactor = scrollView->scaleFactor();
    scrollView->setScaleFactor(quickZoomInFactor(*scrollView));
    scrollRectToVisible(visibleRectCentredOn(point));
}

void IdeaSpaceView::stopQuickZoom()
{
    if (!m_quickZoomEnabled)
        return;
    // Both are read at the zoomed scale, to keep the spot the pointer is on now.
    const bool inside = isMouseMovePointInVisibleRect();
    const QPointF point = convertPointFromWindow(m_mouseMovePoint);
    m_quickZoomEnabled = false;
    if (controls::HVZoomScrollView* scrollView = enclosingScrollView())
        scrollView->setScaleFactor(m_quickZoomOriginalScaleFactor);
    scrollRectToVisible(inside && m_quickZoomMouseDidMove ? visibleRectCentredOn(point)
                                                          : m_quickZoomOriginalVisibleRect);
    didChange();
}

} // namespace canvas
