#include "controls/HVScrollView.h"

#include <QCoreApplication>
#include <QWheelEvent>

namespace controls {

namespace {

// Trackpads report pixel deltas; a classic wheel only notches.
bool hasPreciseDeltas(const QWheelEvent* event)
{
    return !event->pixelDelta().isNull();
}

QPoint scrollingDeltas(const QWheelEvent* event)
{
    return hasPreciseDeltas(event) ? event->pixelDelta() : event->angleDelta();
}

} // namespace

HVScrollView::HVScrollView(QWidget* parent)
    : QScrollArea(parent)
{
}

void HVScrollView::wheelEvent(QWheelEvent* event)
{
    const QPoint deltas = scrollingDeltas(event);
    if (!hasPreciseDeltas(event) && m_mapOldSchoolVerticalToHorizontalScrolling && deltas.y() != 0) {
        // Qt scrolls one axis per event, the one with the larger delta, so
        // the vertical notches go on the horizontal axis alone.
        QWheelEvent sideways(event->position(), event->globalPosition(), QPoint(),
                             QPoint(event->angleDelta().y(), 0), event->buttons(), event->modifiers(),
                             event->phase(), event->inverted(), event->source());
        QScrollArea::wheelEvent(&sideways);
        event->setAccepted(sideways.isAccepted());
        return;
    }
    if ((m_ignoreVerticalScrolling && deltas.y() != 0) || (m_ignoreHorizontalScrolling && deltas.x() != 0)) {
        passToNextResponder(event);
        return;
    }
    QScrollArea::wheelEvent(event);
}

void HVScrollView::passToNextResponder(QWheelEvent* event)
{
    QWidget* next = parentWidget();
    if (!next) {
        event->ignore();
        return;
    }
    const QPointF position = next->mapFromGlobal(event->globalPosition());
    QWheelEvent passed(position, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                       event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source());
    QCoreApplication::sendEvent(next, &passed);
    // Handled here either way, so Qt does not hand it on a second time.
    event->accept();
}

} // namespace controls

