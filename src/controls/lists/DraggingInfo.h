#pragma once

#include <QList>
#include <QMimeData>
#include <QPoint>

#include <memory>
#include <vector>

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

// The data of a drag of several rows or items: one item per dragged row. The
// first item's formats (and the URLs of all) stand for the drag outside.
class DraggedItemsMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit DraggedItemsMimeData(std::vector<std::unique_ptr<QMimeData>> items);
    ~DraggedItemsMimeData() override;

    QList<const QMimeData*> items() const;

private:
    std::vector<std::unique_ptr<QMimeData>> m_items;
};

} // namespace controls
