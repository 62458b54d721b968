#include "organizer/OrganizerFilterTable.h"

#include "controls/lists/TableCellView.h"
#include "controls/lists/TableView.h"

#include <QLineEdit>

namespace organizer {

int OrganizerFilterTable::numberOfRowsInTableView(controls::TableView*)
{
    return int(filters.size());
}

QWidget* OrganizerFilterTable::tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn*,
                                                              int row)
{
    auto* cell = qobject_cast<controls::TableCellView*>(tableView->makeViewWithIdentifier(QStringLiteral("ItemCell")));
    if (!cell) {
        cell = controls::TableCellView::makeTextCell(QStringLiteral("ItemCell"));
        cell->textField()->setReadOnly(true);
    }
    cell->textField()->setText(filters.value(row).value(QStringLiteral("title")).toString());
    return cell;
}

} // namespace organizer
