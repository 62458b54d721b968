/*
 * Lays out panes with a splitter whose handles paint thin strips marking the focused side and pass
 * a double click on to a collapse handler. A pane can be out of sight in two ways: hidden through
 * setSubviewHidden, which the widget itself remembers, or dragged to zero, which m_draggedShut
 * remembers. isSubviewCollapsed joins the two. On each paint the handle asks the split view for
 * its strips, which are worked out afresh from user defaults, palette and focus.
 */
#include "project/ContentSplitView.h"

#include "hvcore/UserDefaultsColors.h"
#include "platform/UserDefaults.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace project {

namespace {

const QString kGutterWidthKey = QStringLiteral("Split Gutter Width");
const QString kDrawFocusKey = QStringLiteral("Split Gutter Draw Focus");
const QString kFocusWidthKey = QStringLiteral("Split Gutter Blue Focus Width");
const QString kOppositeWidthKey = QStringLiteral("Split Gutter Opposite Width");
const QString kDrawCutoffKey = QStringLiteral("Split Gutter Width Draw Cutoff");
const QString kFocusLightColorKey = QStringLiteral("Split Gutter Blue Focus Light Color");
const QString kFocusDarkColorKey = QStringLiteral("Split Gutter Blue Focus Dark Color");
const QString kOppositeLightColorKey = QStringLiteral("Split Gutter Opposite Light Color");
const QString kOppositeDarkColorKey = QStringLiteral("Split Gutter Opposite Dark Color");

bool isLightAppearance(const QWidget* widget)
{
    // Lightness runs from 0 to 255, so a window colour of 127 counts as dark and 128 as light.
    return widget->palette().color(QPalette::Window).lightness() >= 128;
}

} // namespace

ContentSplitView::ContentSplitView(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    // Lets a drag take a pane down to zero, the extent the handler below looks for.
    setChildrenCollapsible(true);
    setHandleWidth(dividerThickness());
    // Only a drag shuts a pane; sizes read before a layout mean nothing.
    connect(this, &QSplitter::splitterMoved, this, [this] {
        m_draggedShut.clear();
        // A hidden pane also reports 0, so its index can land in the list too; setSubviewHidden
        // drops it again.
        const QList<int> extents = sizes();
        for (int i = 0; i < extents.size(); ++i) {
            if (extents.at(i) == 0)
                m_draggedShut.append(i);
        }
    });
}

void ContentSplitView::setVertical(bool vertical)
{
    // The flag describes the divider, Qt's orientation the row of panes: a vertical divider means
    // panes side by side, hence Qt::Horizontal.
    setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
}

bool ContentSplitView::isSubviewCollapsed(int index) const
{
    QWidget* pane = widget(index);
    // A missing pane counts as collapsed. isHidden looks at the pane's own state, so a pane in a
    // window not yet shown isn't reported as collapsed.
    return !pane || pane->isHidden() || m_draggedShut.contains(index);
}

void ContentSplitView::setSubviewHidden(int index, bool hidden)
{
    QWidget* pane = widget(index);
    if (!pane)
        return;
    // setSizes below doesn't emit splitterMoved, so a stale entry would keep a reopened pane
    // reported as collapsed.
    m_draggedShut.removeAll(index);
    if (hidden) {
        pane->hide();
        return;
    }
    pane->show();
    QList<int> extents = sizes();
    int total = 0;
    for (int extent : extents)
        total += extent;
    // A pane that comes back with no extent would stay invisible, so all panes share the space
    // equally: 0 and 900 become 450 and 450. Before a layout the total is 0 and nothing is
    // changed.
    if (index < extents.size() && extents.at(index) == 0 && total > 0) {
        for (int& extent : extents)
            extent = total / int(extents.size());
        setSizes(extents);
    }
}

void ContentSplitView::setPositionOfDividerAtIndex(int position, int index)
{
    // Qt's handle 0 lies before the first pane and stays hidden, so divider 0 is handle 1.
    // moveSplitter emits splitterMoved, which also rebuilds m_draggedShut.
    moveSplitter(position, index + 1);
}

int ContentSplitView::dividerThickness()
{
    const float width = platform::UserDefaults::standardUserDefaults().floatForKeyWithDefault(kGutterWidthKey, 20.0f);
    // Fractions are cut off and negative settings become 0.
    return std::max(0, static_cast<int>(width));
}

void ContentSplitView::dividerDoubleClicked()
{
    if (m_collapseHandler)
        m_collapseHandler();
}

bool ContentSplitView::isFirstPaneFocused() const
{
    QWidget* first = widget(0);
    // The window remembers its focus widget while inactive, so the mark stays on the same side
    // when another window is activated.
    QWidget* focus = window() ? window()->focusWidget() : nullptr;
    return first && focus && (focus == first || first->isAncestorOf(focus));
}

// Returns the focus strip first and the opposite strip second, whichever side they lie on. For a
// vertical divider from 0 to 20 with widths 2 and 1, focus in the first pane gives 0 to 2 and 19
// to 20; otherwise 18 to 20 and 0 to 1.
std::pair<QRectF, QRectF> ContentSplitView::stripRects(const QRectF& divider, bool vertical, bool firstPaneFocused,
                                                       double focusWidth, double oppositeWidth)
{
    if (vertical) {
        const QRectF left(divider.left(), divider.top(), firstPaneFocused ? focusWidth : oppositeWidth,
                          divider.height());
        const double rightWidth = firstPaneFocused ? oppositeWidth : focusWidth;
        const QRectF right(divider.right() - rightWidth, divider.top(), rightWidth, divider.height());
        return firstPaneFocused ? std::pair{left, right} : std::pair{right, left};
    }
    const QRectF top(divider.left(), divider.top(), divider.width(), firstPaneFocused ? focusWidth : oppositeWidth);
    const double bottomHeight = firstPaneFocused ? oppositeWidth : focusWidth;
    const QRectF bottom(divider.left(), divider.bottom() - bottomHeight, divider.width(), bottomHeight);
    return firstPaneFocused ? std::pair{top, bottom} : std::pair{bottom, top};
}

ContentSplitView::Strips ContentSplitView::stripsForDividerRect(const QRectF& divider) const
{
    Strips strips;
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (count() < 2 || !defaults.boolForKeyWithDefault(kDrawFocusKey, true))
        return strips;
    const double focusWidth = defaults.floatForKeyWithDefault(kFocusWidthKey, 2.0f);
    const double oppositeWidth = defaults.floatForKeyWithDefault(kOppositeWidthKey, 1.0f);
    // Unless set, the cutoff leaves a gap of 2 between the strips: 2 + 1 + 2 = 5, so a divider of
    // 5 is painted and one of 4 is not.
    const double cutoff = defaults.floatForKeyWithDefault(kDrawCutoffKey,
                                                          static_cast<float>(focusWidth + oppositeWidth + 2.0));
    if (dividerThickness() < cutoff)
        return strips;
    const auto [focus, opposite] = stripRects(divider, isVertical(), isFirstPaneFocused(), focusWidth, oppositeWidth);
    const bool light = isLightAppearance(this);
    const QColor focusDefault = palette().color(QPalette::Highlight);
    const QColor oppositeDefault = palette().color(QPalette::Mid);
    strips.draw = true;
    // A width of zero or less leaves the rectangle empty, and paintEvent skips it.
    if (focusWidth > 0)
        strips.focus = focus;
    if (oppositeWidth > 0)
        strips.opposite = opposite;
    strips.focusColor = hvcore::colorForKeyWithDefault(defaults, light ? kFocusLightColorKey : kFocusDarkColorKey,
                                                       focusDefault);
    strips.oppositeColor = hvcore::colorForKeyWithDefault(
        defaults, light ? kOppositeLightColorKey : kOppositeDarkColorKey, oppositeDefault);
    return strips;
}

QSplitterHandle* ContentSplitView::createHandle()
{
    // QSplitter calls this for its handles; the casts in ContentSplitHandle rely on the parent
    // being a ContentSplitView.
    return new ContentSplitHandle(orientation(), this);
}

ContentSplitHandle::ContentSplitHandle(Qt::Orientation orientation, ContentSplitView* parent)
    : QSplitterHandle(orientation, parent)
{
}

void ContentSplitHandle::paintEvent(QPaintEvent*)
{
    auto* split = static_cast<ContentSplitView*>(splitter());
    const ContentSplitView::Strips strips = split->stripsForDividerRect(QRectF(rect()));
    if (!strips.draw)
        return;
    QPainter painter(this);
    if (!strips.focus.isEmpty())
        painter.fillRect(strips.focus, strips.focusColor);
    if (!strips.opposite.isEmpty())
        painter.fillRect(strips.opposite, strips.oppositeColor);
}

void ContentSplitHandle::mouseDoubleClickEvent(QMouseEvent* event)
{
    auto* split = static_cast<ContentSplitView*>(splitter());
    // A second pane that was dragged shut isn't hidden, so the double click still reaches the
    // collapse handler.
    if (split->count() > 1 && !split->widget(1)->isHidden()) {
        split->dividerDoubleClicked();
        event->accept();
        return;
    }
    QSplitterHandle::mouseDoubleClickEvent(event);
}

} // namespace project
