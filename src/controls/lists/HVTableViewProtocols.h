#pragma once

#include "controls/lists/TableViewProtocols.h"

#include <QList>

class QKeyEvent;
class QMenu;

namespace controls {

enum class DraggingContext { OutsideApplication, WithinApplication };

// What an HVTableView's data source may add to the standard one.
class HVTableDataSource : public TableViewDataSource {
public:
    // Return or Enter.
    virtual bool respondsToCreateItemForTableView() const { return false; }
    virtual void createItemForTableView(TableView*) {}

    // Delete or Backspace, once the delegate agreed; the data source updates the table.
    virtual bool respondsToTableViewRemoveRows() const { return false; }
    virtual void tableViewRemoveRows(TableView*, const QList<int>&) {}

    // For data sources that drag rows out; the table itself never asks it.
    virtual bool respondsToTableViewDraggingSourceOperationMaskForDraggingContext() const { return false; }
    virtual Qt::DropActions tableViewDraggingSourceOperationMaskForDraggingContext(TableView*, DraggingContext)
    {
        return Qt::IgnoreAction;
    }
};

// What an HVTableView's delegate may add to the standard one.
class HVTableViewDelegate : public TableViewDelegate {
public:
    // First on every key press; true consumes the key.
    virtual bool respondsToTableViewHandledKeyDown() const { return false; }
    virtual bool tableViewHandledKeyDown(TableView*, QKeyEvent*) { return false; }

    // Replace the standard handling of the keys the table leaves alone.
    virtual bool respondsToTableViewKeyDown() const { return false; }
    virtual void tableViewKeyDown(TableView*, QKeyEvent*) {}
    virtual bool respondsToTableViewKeyUp() const { return false; }
    virtual void tableViewKeyUp(TableView*, QKeyEvent*) {}

    // False keeps the rows.
    virtual bool respondsToTableViewShouldDeleteRows() const { return false; }
    virtual bool tableViewShouldDeleteRows(TableView*, const QList<int>&) { return true; }

    // A right click on an unselected row; false leaves the selection.
    virtual bool respondsToTableViewShouldAutoSelectOnRightMouseDownOnRow() const { return false; }
    virtual bool tableViewShouldAutoSelectOnRightMouseDownOnRow(TableView*, unsigned) { return true; }

    // The menu for the row under the pointer (-1 outside the rows); null shows none.
    virtual bool respondsToTableViewContextMenuForClickedRow() const { return false; }
    virtual QMenu* tableViewContextMenuForClickedRow(TableView*, int) { return nullptr; }
};

} // namespace controls
