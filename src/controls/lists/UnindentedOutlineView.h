#pragma once

#include "controls/lists/OutlineView.h"

namespace controls {

// An outline whose non-group rows start 25 points further left and are 25
// points wider, so that their cells do not show the first indentation level.
// Its delegate must answer outlineViewIsGroupItem.
class UnindentedOutlineView : public OutlineView {
    Q_OBJECT
public:
    using OutlineView::OutlineView;

    QRect frameOfCellAtColumnRow(int column, int row) const override;
};

} // namespace controls
