#pragma once

#include <QPointer>
#include <QSplitter>

namespace organizer {

// One pane of the organizer's split view. Collapsed means hidden; the
// minimum thickness is the least height the pane keeps while shown.
class OrganizerSplitItem {
public:
    explicit OrganizerSplitItem(QWidget* view) : m_view(view) {}

    QWidget* view() const { return m_view; }
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    bool canCollapse() const { return m_canCollapse; }
    void setCanCollapse(bool canCollapse) { m_canCollapse = canCollapse; }
    int minimumThickness() const { return m_minimumThickness; }
    void setMinimumThickness(int thickness);
    int holdingPriority() const { return m_holdingPriority; }
    void setHoldingPriority(int priority) { m_holdingPriority = priority; }

private:
    QPointer<QWidget> m_view;
    bool m_collapsed = false;
    bool m_canCollapse = false;
    int m_minimumThickness = 0;
    int m_holdingPriority = 250;
};

// The organizer's panes stacked from top to bottom; divider i lies below
// pane i.
class OrganizerSplitView : public QSplitter {
    Q_OBJECT
public:
    explicit OrganizerSplitView(QWidget* parent = nullptr);

    int dividerThickness() const { return handleWidth(); }
    // Moves the divider to that distance from the top; the panes beside it
    // give or take the difference.
    void setPositionOfDividerAtIndex(int position, int index);
    // The thin divider (2) and the others the user may choose.
    int dividerStyle() const { return m_dividerStyle; }
    void setDividerStyle(int style);

private:
    int m_dividerStyle = 2;
};

} // namespace organizer
