#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>

class QPainter;

namespace controls {

class TableViewBase;

// How one row of a table or outline draws behind its cells. A delegate may
// supply one per row (rowViewForRow / rowViewForItem); rows without one are
// drawn the standard way. The table owns the row views it is given and
// queues them by identifier (the object name) for makeRowViewWithIdentifier
// when its rows change.
//
// Rectangles are in the table viewport's coordinates (y down).
class TableRowView : public QObject {
    Q_OBJECT
public:
    explicit TableRowView(QObject* parent = nullptr);

    QString identifier() const { return objectName(); }
    void setIdentifier(const QString& identifier) { setObjectName(identifier); }

    // The state of the row being drawn; the table sets it before each drawing.
    bool isGroupRowStyle() const { return m_groupRowStyle; }
    void setGroupRowStyle(bool groupRowStyle) { m_groupRowStyle = groupRowStyle; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    // The table the row belongs to; null before it is drawn.
    TableViewBase* tableView() const { return m_tableView; }
    // The row's whole rectangle.
    QRectF bounds() const { return m_bounds; }

    // The background, with alternating colours and the selection: the
    // standard one is the table's own row drawing.
    virtual void drawBackgroundInRect(QPainter* painter, const QRectF& dirtyRect);
    // The line under the row: none by standard.
    virtual void drawSeparatorInRect(QPainter* painter, const QRectF& rect);

private:
    friend class TableViewBase;

    bool m_groupRowStyle = false;
    bool m_selected = false;
    QRectF m_bounds;
    QPointer<TableViewBase> m_tableView;
    // The table's standard row drawing, valid while the row is drawn.
    std::function<void(QPainter*)> m_standardBackground;
};

} // namespace controls
