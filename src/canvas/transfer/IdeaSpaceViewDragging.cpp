#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/FigureArchiveTypes.h"

#include "controls/lists/DraggingInfo.h"

#include <QDropEvent>

namespace canvas {

namespace {

// The dragged data the canvas takes; none yet.
bool carriesAcceptedData(const QMimeData&)
{
    return false;
}

} // namespace

Qt::DropAction IdeaSpaceView::dragOperationForDraggingInfo(const controls::DraggingInfo& info) const
{
    const QMimeData* data = info.draggingPasteboard;
    if (!data || pasteboardHasType(*data, kFromTavloSelectToolIndicatorPasteboardType))
        return Qt::IgnoreAction;
    return carriesAcceptedData(*data) ? Qt::CopyAction : Qt::IgnoreAction;
}

// Refused moves keep the drop from ever reaching the canvas.
void IdeaSpaceView::dragEnterEvent(QDragEnterEvent* event)
{
    controls::answerDragEnter(event, true, [this](const controls::DraggingInfo& info) {
        return dragOperationForDraggingInfo(info);
    });
}

void IdeaSpaceView::dragMoveEvent(QDragMoveEvent* event)
{
    controls::answerDragMove(event, [this](const controls::DraggingInfo& info) {
        return dragOperationForDraggingInfo(info);
    });
}

} // namespace canvas
