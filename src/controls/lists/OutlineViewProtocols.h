#pragma once

#include "controls/lists/OutlineRows.h"

#include <Qt>

class QMimeData;
class QWidget;

namespace controls {

class OutlineView;
class TableColumn;
class TableRowView;
struct DraggingInfo;

// An outline's data source. Each optional operation comes with a
// respondsTo… query: the outline asks an operation only of an owner that
// answers it. A null item is the root.
class OutlineViewDataSource {
public:
    virtual ~OutlineViewDataSource() = default;

    virtual int outlineViewNumberOfChildrenOfItem(OutlineView* outlineView, OutlineItem item) = 0;
    virtual OutlineItem outlineViewChildOfItem(OutlineView* outlineView, int index, OutlineItem item) = 0;
    virtual bool outlineViewIsItemExpandable(OutlineView* outlineView, OutlineItem item) = 0;

    // The data of one dragged item, which the outline takes over; null
    // leaves the item out of the drag.
    virtual bool respondsToOutlineViewPasteboardWriterForItem() const { return false; }
    virtual QMimeData* outlineViewPasteboardWriterForItem(OutlineView*, OutlineItem) { return nullptr; }

    // The proposal is an item and a child index under it; index -1
    // (OutlineView::DropOnItemIndex) is a drop onto the item itself. May
    // retarget with setDropItemDropChildIndex on the outline.
    virtual bool respondsToOutlineViewValidateDropProposedItemProposedChildIndex() const { return false; }
    virtual Qt::DropAction outlineViewValidateDropProposedItemProposedChildIndex(OutlineView*, const DraggingInfo&,
                                                                                 OutlineItem, int)
    {
        return Qt::IgnoreAction;
    }
    virtual bool respondsToOutlineViewAcceptDropItemChildIndex() const { return false; }
    virtual bool outlineViewAcceptDropItemChildIndex(OutlineView*, const DraggingInfo&, OutlineItem, int)
    {
        return false;
    }
};

// An outline's delegate; optional operations as in the data source.
class OutlineViewDelegate {
public:
    virtual ~OutlineViewDelegate() = default;

    // `column` is null for a group row.
    virtual QWidget* outlineViewViewForTableColumnItem(OutlineView* outlineView, TableColumn* column,
                                                       OutlineItem item) = 0;

    virtual bool respondsToOutlineViewIsGroupItem() const { return false; }
    virtual bool outlineViewIsGroupItem(OutlineView*, OutlineItem) { return false; }

    // Asked for selections the user makes, not for those made in code.
    virtual bool respondsToOutlineViewShouldSelectItem() const { return false; }
    virtual bool outlineViewShouldSelectItem(OutlineView*, OutlineItem) { return true; }

    virtual bool respondsToOutlineViewHeightOfRowByItem() const { return false; }
    virtual int outlineViewHeightOfRowByItem(OutlineView*, OutlineItem) { return 0; }

    virtual bool respondsToOutlineViewShouldShowOutlineCellForItem() const { return false; }
    virtual bool outlineViewShouldShowOutlineCellForItem(OutlineView*, OutlineItem) { return true; }

    virtual bool respondsToOutlineViewSelectionDidChange() const { return false; }
    virtual void outlineViewSelectionDidChange(OutlineView*) {}

    virtual bool respondsToOutlineViewItemDidExpand() const { return false; }
    virtual void outlineViewItemDidExpand(OutlineView*, OutlineItem) {}
    virtual bool respondsToOutlineViewItemDidCollapse() const { return false; }
    virtual void outlineViewItemDidCollapse(OutlineView*, OutlineItem) {}

    // --- row views ---
    // How an item's row draws behind its cells: one from
    // makeRowViewWithIdentifier or a new one, which the outline takes over;
    // null draws the standard row.
    virtual bool respondsToOutlineViewRowViewForItem() const { return false; }
    virtual TableRowView* outlineViewRowViewForItem(OutlineView*, OutlineItem) { return nullptr; }
    // --- end row views ---
};

} // namespace controls
