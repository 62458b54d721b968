/*
 * Lets the user place a point inside a rectangle and keeps it in relative coordinates, so it does
 * not depend on the widget's size. Mouse tracking goes through trackTo, which converts from widget
 * coordinates; keys go through changeTo, which takes relative ones. Both end in setRelativePoint,
 * which clamps and repaints, and then send the action. Calling setRelativePoint directly sends
 * none. Drawing maps the stored point back into the frame as a small cross.
 */
#include "controls/HVRadialCenterView.h"

#include "hvcore/Geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace controls {

HVRadialCenterView::HVRadialCenterView(QWidget* parent)
    : Control(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
}

void HVRadialCenterView::setRelativePoint(const QPointF& point)
{
    // The one place the range is enforced; the tracking and key code relies on it and may pass
    // values beyond the edges.
    m_relativePoint = QPointF(std::clamp(point.x(), -1.0, 1.0), std::clamp(point.y(), -1.0, 1.0));
    update();
}

void HVRadialCenterView::trackTo(const QPointF& point)
{
    const qreal w = width();
    const qreal h = height();
    // Without a size there is nothing to scale by, and the division below would be by zero; the
    // point stays and no action is sent.
    if (w <= 0 || h <= 0)
        return;
    // Maps 0..w to -1..1: in a width of 60, x = 45 gives 0.5, and a drag out to x = 75 gives 1.5,
    // which is clamped to 1.
    setRelativePoint(QPointF(2 * point.x() / w - 1, 2 * point.y() / h - 1));
    sendAction();
}

bool HVRadialCenterView::startTrackingAt(const QPointF& point)
{
    trackTo(point);
    return true;
}

bool HVRadialCenterView::continueTrackingAt(const QPointF&, const QPointF& currentPoint)
{
    trackTo(currentPoint);
    return true;
}

void HVRadialCenterView::stopTrackingAt(const QPointF&, const QPointF& stopPoint, bool)
{
    // The release places the point once more, so the final position counts even if no move came
    // just before it.
    trackTo(stopPoint);
}

void HVRadialCenterView::changeTo(const QPointF& point)
{
    setRelativePoint(point);
    sendAction();
}

void HVRadialCenterView::keyPressEvent(QKeyEvent* event)
{
    const QPointF p = m_relativePoint;
    const bool shifted = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_C:
        // "c" as typed: Shift would make it another character.
        if (shifted)
            break;
        // Sends the action even if the point is already in the centre.
        changeTo(QPointF(0, 0));
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        changeTo(QPointF(0, 0));
        return;
    case Qt::Key_Up:
        // At the edge the key is still consumed, but nothing changes and no action is sent. A step
        // past the edge is clamped: -0.95 goes to -1.05 and is stored as -1. Since 0.1 is not
        // exact in binary, ten steps from 0 stop just short of -1 and an eleventh reaches it.
        if (p.y() > -1.0)
            changeTo(QPointF(p.x(), p.y() - 0.1));
        return;
    case Qt::Key_Down:
        if (p.y() < 1.0)
            changeTo(QPointF(p.x(), p.y() + 0.1));
        return;
    case Qt::Key_Left:
        if (p.x() > -1.0)
            changeTo(QPointF(p.x() - 0.1, p.y()));
        return;
    case Qt::Key_Right:
        if (p.x() < 1.0)
            changeTo(QPointF(p.x() + 0.1, p.y()));
        return;
    default:
        break;
    }
    // Reached by unhandled keys and by Shift+C, so the base class can deal with them.
    Control::keyPressEvent(event);
}

bool HVRadialCenterView::showsFirstResponder() const
{
    // Focus alone is not enough: a widget keeps hasFocus-related state per window, so the
    // highlight also requires its window to be the active one.
    return hasFocus() && window() && window()->isActiveWindow();
}

void HVRadialCenterView::drawWithFrame(QPainter& painter, const QRectF& frame) const
{
    // Paired with the restore at the end, so the caller's pen and render hints are unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(frame, palette().color(QPalette::Button));
    const QColor frameColor = showsFirstResponder() ? palette().color(QPalette::Highlight)
                                                    : palette().color(QPalette::Mid);
    painter.setPen(QPen(frameColor, 1));
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));

    const QRectF r = frame.adjusted(2, 2, -2, -2);
    // The 2-unit inset keeps the cross's centre off the border. In a 60-wide frame at 0, r is 56
    // wide, so -1 maps to 2, 0 to 30 and 1 to 58 before nonIntegralPoint is applied. The arms
    // reach 4 units each way and may extend past the inset.
    const QPointF centre = hvcore::nonIntegralPoint(
        QPointF(frame.left() + (m_relativePoint.x() + 1) * 0.5 * r.width() + 2.0,
                frame.top() + (m_relativePoint.y() + 1) * 0.5 * r.height() + 2.0));
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1));
    painter.drawLine(hvcore::offsetPoint(centre, 0, -4), hvcore::offsetPoint(centre, 0, 4));
    painter.drawLine(hvcore::offsetPoint(centre, -4, 0), hvcore::offsetPoint(centre, 4, 0));
    painter.restore();
}

QSize HVRadialCenterView::sizeHint() const
{
    return QSize(60, 60);
}

void HVRadialCenterView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawWithFrame(painter, QRectF(rect()));
}

void HVRadialCenterView::focusInEvent(QFocusEvent* event)
{
    Control::focusInEvent(event);
    // The border colour depends on the focus, so gaining or losing it needs a repaint.
    update();
}

void HVRadialCenterView::focusOutEvent(QFocusEvent* event)
{
    Control::focusOutEvent(event);
    update();
}

void HVRadialCenterView::changeEvent(QEvent* event)
{
    // The focus colour follows the window's key state.
    if (event->type() == QEvent::ActivationChange)
        update();
    Control::changeEvent(event);
}

void HVRadialCenterView::mousePressEvent(QMouseEvent* event)
{
    // Focus is taken on the press, so the arrow keys work on the point straight after a click.
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    Control::mousePressEvent(event);
}

} // namespace controls
