/*
 * Passes the table's callbacks on to the OrganizerController, which holds the rows and does the
 * work, so a change in behaviour belongs there. The column is dropped on the way: a cell depends
 * on its row alone.
 */
#include "organizer/OrganizerFilterTable.h"

#include "organizer/OrganizerController.h"

namespace organizer {

int OrganizerFilterTable::numberOfRowsInTableView(controls::TableView* tableView)
{
    return m_owner->numberOfSmartFilterRowsInTableView(tableView);
}

QWidget* OrganizerFilterTable::tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn*,
                                                              int row)
{
    return m_owner->smartFilterRowView(tableView, row);
}

void OrganizerFilterTable::tableViewSelectionDidChange(controls::TableView* tableView)
{
    m_owner->smartFiltersSelectionDidChange(tableView);
}

bool OrganizerFilterTable::tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows)
{
    return m_owner->smartFiltersShouldDeleteRows(tableView, rows);
}

void OrganizerFilterTable::tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows)
{
    m_owner->removeSmartFilterRows(tableView, rows);
}

} // namespace organizer
