#pragma once

#include "platform/Pasteboard.h"

#include <QList>
#include <QMimeData>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace controls {

// Where a drag is headed, as the drop hooks of the lists see it. Built from
// Qt's drag events, or by hand in tests.
struct DraggingInfo {
    const QMimeData* draggingPasteboard = nullptr;
    // The view a drag of this process started from; null for outside drags.
    QObject* draggingSource = nullptr;
    Qt::DropActions draggingSourceOperationMask = Qt::IgnoreAction;
    // In the coordinates of the destination's viewport.
    QPoint draggingLocation;
    Qt::KeyboardModifiers modifiers;

    // The dragged items: one per row of a row drag, else the one item.
    QList<const QMimeData*> pasteboardItems() const;

    static DraggingInfo fromDropEvent(const QDropEvent& event);
};

// Qt's drag events answered from a destination's own decisions: what a
// drag over it would do, and whether a drop was taken.
using DraggingUpdate = std::function<Qt::DropAction(const DraggingInfo&)>;
using DragPerformance = std::function<bool(const DraggingInfo&)>;

// Accepting the entry keeps the moves coming; each move decides.
void answerDragEnter(QDragEnterEvent* event, bool acceptsDrops, const DraggingUpdate& update);
void answerDragMove(QDragMoveEvent* event, const DraggingUpdate& update);
// `performedAction` is read after the drop was performed.
void answerDrop(QDropEvent* event, const DragPerformance& perform, const std::function<Qt::DropAction()>& performedAction);


} // namespace controls
