/*
 * Turns Qt's drag events into a DraggingInfo, passes it to the destination's callbacks and writes
 * their decision back into the event. Each answer ends in accept or ignore, and an action is set
 * before the event is accepted.
 */
#include "controls/lists/DraggingInfo.h"

#include <QDropEvent>
#include <QUrl>

namespace controls {

QList<const QMimeData*> DraggingInfo::pasteboardItems() const
{
    return platform::DraggedItemsMimeData::itemsOf(draggingPasteboard);
}

DraggingInfo DraggingInfo::fromDropEvent(const QDropEvent& event)
{
    DraggingInfo info;
    info.draggingPasteboard = event.mimeData();
    info.draggingSource = event.source();
    info.draggingSourceOperationMask = event.possibleActions();
    info.draggingLocation = event.position().toPoint();
    info.modifiers = event.modifiers();
    return info;
}

void answerDragEnter(QDragEnterEvent* event, bool acceptsDrops, const DraggingUpdate& update)
{
    if (!acceptsDrops) {
        event->ignore();
        return;
    }
    const Qt::DropAction action = update(DraggingInfo::fromDropEvent(*event));
    if (action != Qt::IgnoreAction)
        event->setDropAction(action);
    // Accepted even when the update says IgnoreAction, since Qt sends no moves to a widget that
    // refused the entry.
    event->accept();
}

void answerDragMove(QDragMoveEvent* event, const DraggingUpdate& update)
{
    const Qt::DropAction action = update(DraggingInfo::fromDropEvent(*event));
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void answerDrop(QDropEvent* event, const DragPerformance& perform, const std::function<Qt::DropAction()>& performedAction)
{
    if (!perform(DraggingInfo::fromDropEvent(*event))) {
        event->ignore();
        return;
    }
    // Asked for only now, because performing the drop can settle the action; a refused drop never
    // gets this far.
    event->setDropAction(performedAction());
    event->accept();
}

} // namespace controls
