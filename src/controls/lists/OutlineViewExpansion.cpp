// Expand and Collapse for menus: whole subtrees at once.
#include "controls/lists/OutlineView.h"

namespace controls {

namespace {

// Returns a copied list, so callers can expand or collapse while going through it without row
// numbers shifting under them.
QList<OutlineItem> itemsAtLevelZero(const OutlineView& outline)
{
    QList<OutlineItem> items;
    for (int row = 0; row < outline.numberOfRows(); ++row) {
        if (outline.levelForRow(row) == 0)
            items.append(outline.itemAtRow(row));
    }
    return items;
}

} // namespace

void OutlineView::expandSelectedItems()
{
    // If a parent and its child are both selected, the child is already open when its turn comes,
    // and the delegate is not notified of it again.
    for (OutlineItem item : selectedItems())
        expandItemExpandChildren(item, true);
}

void OutlineView::collapseSelectedItems()
{
    for (OutlineItem item : selectedItems()) {
        if (!delegateCallsGroupItem(item))
            collapseItemCollapseChildren(item, true);
    }
}

void OutlineView::expandAllItems()
{
    for (OutlineItem item : itemsAtLevelZero(*this))
        expandItemExpandChildren(item, true);
}

void OutlineView::collapseAllItems()
{
    for (OutlineItem item : itemsAtLevelZero(*this)) {
        if (!delegateCallsGroupItem(item)) {
            collapseItemCollapseChildren(item, true);
            continue;
        }
        QList<OutlineItem> children;
        // The next row at level 0 ends the group. Only direct children are gathered, and before
        // any collapse, since collapsing removes rows from the range being walked.
        for (int row = rowForItem(item) + 1; row < numberOfRows() && levelForRow(row) > 0; ++row) {
            if (parentForItem(itemAtRow(row)) == item)
                children.append(itemAtRow(row));
        }
        for (OutlineItem child : children)
            collapseItemCollapseChildren(child, true);
    }
}

} // namespace controls
