#pragma once

#include <QColor>
#include <QRectF>
#include <QSplitter>
#include <QSplitterHandle>

#include <functional>
#include <utility>

namespace project {

// The split view of the content area: widget 0 is the primary pane, widget 1
// the secondary pane. Side by side (isVertical, dividers vertical) is
// Qt::Horizontal. The divider shows a focus strip beside the pane that has
// the keyboard focus.
class ContentSplitView : public QSplitter {
    Q_OBJECT
public:
    explicit ContentSplitView(QWidget* parent = nullptr);

    bool isVertical() const { return orientation() == Qt::Horizontal; }
    void setVertical(bool vertical);
    // Hidden, or dragged to nothing by the user.
    bool isSubviewCollapsed(int index) const;
    // Shows or hides a pane; a shown pane gets room when it has none.
    void setSubviewHidden(int index, bool hidden);
    void setPositionOfDividerAtIndex(int position, int index);

    // "Split Gutter Width".
    static int dividerThickness();

    // Double click on the divider while the secondary pane shows.
    void setCollapseHandler(std::function<void()> handler) { m_collapseHandler = std::move(handler); }
    void dividerDoubleClicked();

    // The strips of a divider: the focus strip on the focused pane's side,
    // the other on the opposite edge. Empty when the divider is too thin.
    struct Strips {
        QRectF focus;
        QRectF opposite;
        QColor focusColor;
        QColor oppositeColor;
        bool draw = false;
    };
    Strips stripsForDividerRect(const QRectF& divider) const;
    static std::pair<QRectF, QRectF> stripRects(const QRectF& divider, bool vertical, bool firstPaneFocused,
                                                double focusWidth, double oppositeWidth);
    // Whether the focus lies in widget 0.
    bool isFirstPaneFocused() const;

protected:
    QSplitterHandle* createHandle() override;

private:
    std::function<void()> m_collapseHandler;
    QList<int> m_draggedShut;
};

class ContentSplitHandle : public QSplitterHandle {
    Q_OBJECT
public:
    ContentSplitHandle(Qt::Orientation orientation, ContentSplitView* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace project
