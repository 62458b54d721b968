#include "controls/lists/DraggingInfo.h"

#include <QDropEvent>
#include <QUrl>

namespace controls {

QList<const QMimeData*> DraggingInfo::pasteboardItems() const
{
    if (auto* items = qobject_cast<const DraggedItemsMimeData*>(draggingPasteboard))
        return items->items();
    if (draggingPasteboard)
        return {draggingPasteboard};
    return {};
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

DraggedItemsMimeData::DraggedItemsMimeData(std::vector<std::unique_ptr<QMimeData>> items)
    : m_items(std::move(items))
{
    if (m_items.empty())
        return;
    const QMimeData& first = *m_items.front();
    for (const QString& format : first.formats())
        setData(format, first.data(format));
    QList<QUrl> urls;
    for (const auto& item : m_items)
        urls += item->urls();
    if (!urls.isEmpty())
        setUrls(urls);
}

DraggedItemsMimeData::~DraggedItemsMimeData() = default;

QList<const QMimeData*> DraggedItemsMimeData::items() const
{
    QList<const QMimeData*> items;
    items.reserve(qsizetype(m_items.size()));
    for (const auto& item : m_items)
        items.append(item.get());
    return items;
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
    event->setDropAction(performedAction());
    event->accept();
}

} // namespace controls
