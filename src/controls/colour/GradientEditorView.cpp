/*
 * Puts a GradientEditorCell into a widget: painting, tracking and double clicks are passed on to
 * the cell, which holds the gradient. The widget adds what the cell lacks, namely the focus frame,
 * the cursor, the preferred size and the end of a drag when the control is disabled.
 */
#include "controls/colour/GradientEditorView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace controls {

GradientEditorView::GradientEditorView(QWidget* parent)
    : Control(parent)
    , m_cell(new GradientEditorCell(this))
{
    // The cell takes its bounds from this widget; without it they are empty, so this comes before
    // any drawing or tracking.
    m_cell->setControlView(this);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize GradientEditorView::sizeHint() const
{
    return QSize(200, 24);
}

bool GradientEditorView::startTrackingAt(const QPointF& point)
{
    return m_cell->startTrackingAt(point);
}

bool GradientEditorView::continueTrackingAt(const QPointF& lastPoint, const QPointF& currentPoint)
{
    return m_cell->continueTracking(lastPoint, currentPoint);
}

void GradientEditorView::stopTrackingAt(const QPointF& lastPoint, const QPointF& stopPoint, bool mouseIsUp)
{
    m_cell->stopTracking(lastPoint, stopPoint, mouseIsUp);
}

void GradientEditorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_cell->drawWithFrame(&painter);
    if (hasFocus() && isActiveWindow()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// Only the left button edits stops; other buttons get the base class's handling.
void GradientEditorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Control::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    m_cell->addColorStopWithEvent(event);
}

void GradientEditorView::changeEvent(QEvent* event)
{
    Control::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        // A disabled widget gets no mouse release, so a drag in progress ends here.
        if (!isEnabled())
            m_cell->cancelTracking();
        break;
    // The focus frame also depends on the window being active, which can change without a focus
    // event, so a focused control repaints here.
    case QEvent::ActivationChange:
        if (hasFocus())
            update();
        break;
    default:
        break;
    }
}

void GradientEditorView::focusInEvent(QFocusEvent* event)
{
    Control::focusInEvent(event);
    update();
}

void GradientEditorView::focusOutEvent(QFocusEvent* event)
{
    Control::focusOutEvent(event);
    update();
}

} // namespace controls
