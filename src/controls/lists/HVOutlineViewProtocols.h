#pragma once

#include "controls/lists/OutlineViewProtocols.h"

#include <QList>

class QKeyEvent;
class QMenu;

namespace controls {

// What an HVOutlineView's data source may add: keyboard editing of the
// hierarchy. The outline switches each key on from what is answered here.
class HVOutlineViewDataSource : public OutlineViewDataSource {
public:
    virtual bool respondsToCreateItemForOutlineView() const { return false; }
    virtual void createItemForOutlineView(OutlineView*) {}

    virtual bool respondsToOutlineViewIndentItems() const { return false; }
    virtual void outlineViewIndentItems(OutlineView*, const QList<OutlineItem>&) {}
    virtual bool respondsToOutlineViewUnindentItems() const { return false; }
    virtual void outlineViewUnindentItems(OutlineView*, const QList<OutlineItem>&) {}
};

// What an HVOutlineView's delegate may add.
class HVOutlineViewDelegate : public OutlineViewDelegate {
public:
    // Replace the standard handling of the keys the outline leaves alone.
    virtual bool respondsToOutlineViewKeyDown() const { return false; }
    virtual void outlineViewKeyDown(OutlineView*, QKeyEvent*) {}
    virtual bool respondsToOutlineViewKeyUp() const { return false; }
    virtual void outlineViewKeyUp(OutlineView*, QKeyEvent*) {}

    // Delete or Backspace on selected items; the delegate confirms and removes.
    virtual bool respondsToOutlineViewRemoveItems() const { return false; }
    virtual void outlineViewRemoveItems(OutlineView*, const QList<OutlineItem>&) {}

    // The menu for the row under the pointer (-1 outside the rows); null shows none.
    virtual bool respondsToOutlineViewContextMenuForClickedRow() const { return false; }
    virtual QMenu* outlineViewContextMenuForClickedRow(OutlineView*, int) { return nullptr; }
};

} // namespace controls
