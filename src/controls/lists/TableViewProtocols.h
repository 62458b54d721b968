#pragma once

#include "controls/lists/TableViewBase.h"

#include <QString>

class QMimeData;
class QWidget;

namespace controls {

class TableColumn;
class TableRowView;
class TableView;
struct DraggingInfo;

// A table's data source. Each optional operation comes with a respondsTo…
// query: the table asks an operation only of an owner that answers it.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfRowsInTableView(TableView* tableView) = 0;

    // The data of one dragged row, which the table takes over; null leaves
    // the row out of the drag.
    virtual bool respondsToTableViewPasteboardWriterForRow() const { return false; }
    virtual QMimeData* tableViewPasteboardWriterForRow(TableView*, int) { return nullptr; }

    // May retarget the drop with setDropRowDropOperation on the table.
    virtual bool respondsToTableViewValidateDropProposedRowProposedDropOperation() const { return false; }
    virtual Qt::DropAction tableViewValidateDropProposedRowProposedDropOperation(TableView*, const DraggingInfo&, int,
                                                                                 TableViewDropOperation)
    {
        return Qt::IgnoreAction;
    }
    virtual bool respondsToTableViewAcceptDropRowDropOperation() const { return false; }
    virtual bool tableViewAcceptDropRowDropOperation(TableView*, const DraggingInfo&, int, TableViewDropOperation)
    {
        return false;
    }
};

// A table's delegate; optional operations as in the data source.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    // The cell of a row and column; `column` is null for a group row. The
    // delegate takes it from makeViewWithIdentifier or makes a new one.
    virtual QWidget* tableViewViewForTableColumnRow(TableView* tableView, TableColumn* column, int row) = 0;

    virtual bool respondsToTableViewIsGroupRow() const { return false; }
    virtual bool tableViewIsGroupRow(TableView*, int) { return false; }

    virtual bool respondsToTableViewHeightOfRow() const { return false; }
    virtual int tableViewHeightOfRow(TableView*, int) { return 0; }

    // Asked for selections the user makes, not for those made in code.
    virtual bool respondsToTableViewShouldSelectRow() const { return false; }
    virtual bool tableViewShouldSelectRow(TableView*, int) { return true; }

    virtual bool respondsToTableViewSelectionDidChange() const { return false; }
    virtual void tableViewSelectionDidChange(TableView*) {}

    virtual bool respondsToTableViewShouldEditTableColumnRow() const { return false; }
    virtual bool tableViewShouldEditTableColumnRow(TableView*, TableColumn*, int) { return true; }

    virtual bool respondsToTableViewDidClickTableColumn() const { return false; }
    virtual void tableViewDidClickTableColumn(TableView*, TableColumn*) {}

    // --- row views ---
    // How a row draws behind its cells: one from makeRowViewWithIdentifier or
    // a new one, which the table takes over; null draws the standard row.
    virtual bool respondsToTableViewRowViewForRow() const { return false; }
    virtual TableRowView* tableViewRowViewForRow(TableView*, int) { return nullptr; }
    // --- end row views ---

    // --- type select ---
    // The text that typing matches for a row, from its start; an empty text
    // is never matched. Without it the table's own search (none) runs.
    virtual bool respondsToTableViewTypeSelectStringForTableColumnRow() const { return false; }
    virtual QString tableViewTypeSelectStringForTableColumnRow(TableView*, TableColumn*, int) { return QString(); }
    // --- end of type select ---
};

} // namespace controls
