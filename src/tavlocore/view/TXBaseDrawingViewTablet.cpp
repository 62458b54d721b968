/*
 * Feeds pen events into the same mouseDown, mouseDragged, mouseMoved and mouseUp calls that mouse
 * input uses, with the pen's pressure kept in the TXEvent. This path runs just while the active
 * tool asks for pressure. A press takes a new number from m_eventCounter, and the drags and the
 * release that follow carry it, which ties one stroke together.
 */
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QTabletEvent>

namespace tavlocore {

TXEvent TXBaseDrawingView::makeTabletEvent(QTabletEvent* qtEvent, TXEventType type) const
{
    TXEvent event = TXEvent::fromTabletEvent(*qtEvent, type);
    // fromTabletEvent leaves both locations at the origin; without these two lines a tool would
    // get each pen point at 0,0.
    event.locationInWindow = mapTo(window(), qtEvent->position());
    event.locationInView = convertPointFromWidget(qtEvent->position());
    return event;
}

void TXBaseDrawingView::tabletEvent(QTabletEvent* qtEvent)
{
    const std::shared_ptr<TXBaseTool> tool = m_activeTool;
    // An ignored pen event comes back as a mouse event.
    if (!tool || !tool->usesTabletPressure()) {
        qtEvent->ignore();
        return;
    }
    switch (qtEvent->type()) {
    case QEvent::TabletPress: {
        if (qtEvent->button() != Qt::LeftButton) {
            qtEvent->ignore();
            return;
        }
        m_currentMouseDownNumber = ++m_eventCounter;
        TXEvent event = makeTabletEvent(qtEvent, TXEventType::LeftMouseDown);
        event.eventNumber = m_currentMouseDownNumber;
        setFocus(Qt::MouseFocusReason);
        mouseDown(event);
        break;
    }
    case QEvent::TabletMove:
        // A move names no button of its own, so the held ones decide: tip down drags, nothing held
        // hovers, and a side button alone is accepted without a call.
        if (qtEvent->buttons().testFlag(Qt::LeftButton)) {
            TXEvent event = makeTabletEvent(qtEvent, TXEventType::LeftMouseDragged);
            event.eventNumber = m_currentMouseDownNumber;
            mouseDragged(event);
        } else if (qtEvent->buttons() == Qt::NoButton) {
            mouseMoved(makeTabletEvent(qtEvent, TXEventType::MouseMoved));
        }
        break;
    case QEvent::TabletRelease: {
        if (qtEvent->button() != Qt::LeftButton) {
            qtEvent->ignore();
            return;
        }
        TXEvent event = makeTabletEvent(qtEvent, TXEventType::LeftMouseUp);
        event.eventNumber = m_currentMouseDownNumber;
        mouseUp(event);
        break;
    }
    default:
        qtEvent->ignore();
        return;
    }
    qtEvent->accept();
}

} // namespace tavlocore
