/*
 * Handles on a figure turn mouse events into changes of that figure. A resize handle records the
 * bounds on mouse down, and each drag computes new bounds from that record and the pointer, so a
 * drag never builds on an earlier result. A line point handle needs no such record and moves one
 * point by its index. Both ask the view to constrain the pointer and to repaint around the change,
 * and both still work on the figure when they have no view.
 */
#include "tavlocore/view/TXBaseTool.h"

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QTransform>

namespace tavlocore {

TXBaseAccessory::TXBaseAccessory(const std::shared_ptr<TXBaseFigure>& figure, int location, const QRectF& bounds)
    : m_figure(figure)
    , m_location(location)
    , m_bounds(bounds)
{
}

int TXBaseAccessory::handleClickEvent(const TXEvent&)
{
    return kTXAccessoryClickDrive;
}

int TXPlaceholderAccessory::handleClickEvent(const TXEvent&)
{
    return kTXAccessoryClickSwapFile;
}

QRectF TXBaseResizeAccessory::resizedBounds(const QRectF& bounds, int location, const QPointF& point)
{
    double left = bounds.left();
    double right = bounds.right();
    double top = bounds.top();
    double bottom = bounds.bottom();
    // The location is tested as bits, and a corner appears in two of the four tests, so it moves
    // two sides while an edge moves one. With bounds from 0 to 100 across, the left handle dragged
    // to x = 130 gives left 130 and right 100, which normalizing turns into 100 to 130.
    if (location & (kTXAccessoryLocationTopLeft | kTXAccessoryLocationLeft | kTXAccessoryLocationBottomLeft))
        left = point.x();
    if (location & (kTXAccessoryLocationTopRight | kTXAccessoryLocationRight | kTXAccessoryLocationBottomRight))
        right = point.x();
    if (location & (kTXAccessoryLocationTopLeft | kTXAccessoryLocationTop | kTXAccessoryLocationTopRight))
        top = point.y();
    if (location & (kTXAccessoryLocationBottomLeft | kTXAccessoryLocationBottom | kTXAccessoryLocationBottomRight))
        bottom = point.y();
    // Dragging past the opposite side flips the figure rather than giving it
    // a negative size.
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

void TXBaseResizeAccessory::mouseDownEventAtLocalPoint(const TXEvent&, const QPointF&)
{
    const auto target = figure();
    // With the figure gone no drag starts, and later drag events return early instead of using old
    // start bounds.
    m_dragging = target != nullptr;
    if (target)
        m_startBounds = target->bounds();
}

void TXBaseResizeAccessory::mouseDragEventAtLocalPoint(const TXEvent&, const QPointF& point)
{
    const auto target = figure();
    if (!m_dragging || !target)
        return;
    QPointF constrained = view() ? view()->constrainPoint(point) : point;
    if (const double degrees = target->rotationAngleInDegrees(); degrees != 0 && target->canBeUserRotated()) {
        // Handles of a turned figure are dragged on screen; resize in its own frame.
        const QPointF centre = m_startBounds.center();
        // Read from right to left: the centre goes to the origin, the turn is undone, and the
        // centre goes back. For a figure turned by 90 degrees about (50, 50), the pointer at (50,
        // 100) becomes (100, 50), a point on its unturned right side.
        constrained = QTransform().translate(centre.x(), centre.y()).rotate(-degrees).translate(-centre.x(), -centre.y())
                          .map(constrained);
    }
    const QRectF bounds = target->constrainBounds(resizedBounds(m_startBounds, location(), constrained));
    // Marked before and after the change, since the figure has to vanish from its old area as well
    // as appear in the new one.
    if (view())
        view()->setNeedsDisplayInRect(target->drawingBounds());
    target->setBounds(bounds);
    if (view()) {
        view()->setNeedsDisplayInRect(target->drawingBounds());
        view()->refreshAccessories();
    }
}

void TXBaseResizeAccessory::mouseUpEventAtLocalPoint(const TXEvent&, const QPointF&)
{
    m_dragging = false;
}

TXLinePointAccessory::TXLinePointAccessory(const std::shared_ptr<TXBaseFigure>& figure, int pointIndex,
                                           const QRectF& bounds)
    : TXBaseAccessory(figure, kTXAccessoryLocationLinePoint, bounds)
    , m_pointIndex(pointIndex)
{
}

void TXLinePointAccessory::mouseDragEventAtLocalPoint(const TXEvent&, const QPointF& point)
{
    const auto line = std::dynamic_pointer_cast<TXLineFigure>(figure());
    // The index was fixed when the handle was made, while the line may have lost points since.
    if (!line || m_pointIndex < 0 || m_pointIndex >= line->numberOfPoints())
        return;
    const QPointF constrained = view() ? view()->constrainPoint(point) : point;
    if (view())
        view()->setNeedsDisplayInRect(line->drawingBounds());
    line->movePointAtIndexToRotatedPoint(m_pointIndex, constrained);
    if (view()) {
        view()->setNeedsDisplayInRect(line->drawingBounds());
        view()->refreshAccessories();
    }
}

} // namespace tavlocore
