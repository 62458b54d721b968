/*
 * Connects the smart filters table to the OrganizerController through one object that is both data
 * source and delegate. The respondsTo methods announce which optional callbacks are implemented,
 * and each one returning true is paired with its override.
 */
#pragma once

#include "controls/lists/HVTableViewProtocols.h"

#include <QList>

namespace organizer {

class OrganizerController;

// Data source and delegate of the smart filters table: the organizer's
// combined list, its row cells, opening on selection and deleting.
class OrganizerFilterTable : public controls::HVTableDataSource, public controls::HVTableViewDelegate {
public:
    explicit OrganizerFilterTable(OrganizerController* owner) : m_owner(owner) {}

    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;

    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;
    bool respondsToTableViewShouldEditTableColumnRow() const override { return true; }
    // Answers the edit question with a fixed no, so cells are not edited in place.
    bool tableViewShouldEditTableColumnRow(controls::TableView*, controls::TableColumn*, int) override
    {
        return false;
    }
    bool respondsToTableViewShouldDeleteRows() const override { return true; }
    bool tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows) override;
    bool respondsToTableViewRemoveRows() const override { return true; }
    void tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows) override;

private:
    // Not owned and used without a null check, so the controller must be non-null and outlive the
    // table's use of this object.
    OrganizerController* m_owner;
};

} // namespace organizer
