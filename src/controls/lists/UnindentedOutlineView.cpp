/*
 * Takes the base outline's cell frame and moves just its left edge, leaving empty frames and group
 * rows as they come.
 */
#include "controls/lists/UnindentedOutlineView.h"

namespace controls {

namespace {

constexpr int kFirstLevelIndent = 25;

} // namespace

QRect UnindentedOutlineView::frameOfCellAtColumnRow(int column, int row) const
{
    QRect frame = OutlineView::frameOfCellAtColumnRow(column, row);
    if (!frame.isEmpty() && !delegateCallsGroupItem(itemAtRow(row)))
        frame.setLeft(frame.left() - kFirstLevelIndent);
    return frame;
}

} // namespace controls
