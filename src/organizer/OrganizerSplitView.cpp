/*
 * Shows, hides and sizes the panes of a vertical splitter. A pane item acts on its widget only
 * while that widget exists, and the splitter turns a divider position into new heights for the two
 * panes beside it, leaving the others alone.
 */
#include "organizer/OrganizerSplitView.h"

#include <QList>
#include <QWidget>

namespace organizer {

void OrganizerSplitItem::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    if (m_view)
        m_view->setVisible(!collapsed);
}

void OrganizerSplitItem::setMinimumThickness(int thickness)
{
    m_minimumThickness = thickness;
    if (m_view)
        m_view->setMinimumHeight(thickness);
}

OrganizerSplitView::OrganizerSplitView(QWidget* parent)
    : QSplitter(Qt::Vertical, parent)
{
    setChildrenCollapsible(false);
    setDividerStyle(2);
}

void OrganizerSplitView::setDividerStyle(int style)
{
    m_dividerStyle = style;
    // Thick 1, thin 2, pane splitter 3.
    setHandleWidth(style == 1 ? 9 : style == 3 ? 10 : 1);
}

// The two panes share their joint height anew. With heights 100, 200, 300 and a handle of 1,
// moving divider 1 to 150 finds 101 above and a pair of 500, so the panes become 100, 49, 451. An
// index without a pane on both sides is ignored.
void OrganizerSplitView::setPositionOfDividerAtIndex(int position, int index)
{
    QList<int> heights = sizes();
    if (index < 0 || index + 1 >= heights.size())
        return;
    auto spanOf = [&](int from, int to) {
        int span = 0;
        for (int pane = from; pane < to; ++pane) {
            if (widget(pane) && !widget(pane)->isHidden())
                span += heights[pane] + handleWidth();
        }
        return span;
    };
    const int above = spanOf(0, index);
    const int below = spanOf(index + 2, int(heights.size()));
    int pair = heights[index] + heights[index + 1];
    // Before the first layout the panes have no heights yet.
    if (pair <= 0)
        pair = qMax(0, height() - above - below - handleWidth());
    const int upper = qBound(0, position - above, pair);
    heights[index] = upper;
    heights[index + 1] = pair - upper;
    setSizes(heights);
}

} // namespace organizer
