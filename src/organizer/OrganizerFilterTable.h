#pragma once

#include "controls/lists/HVTableViewProtocols.h"

#include <QList>
#include <QVariantMap>

namespace organizer {

// Rows of the smart filters table: one per smart filter record ("uuid",
// "title", "query"), titles only.
class OrganizerFilterTable : public controls::HVTableDataSource, public controls::HVTableViewDelegate {
public:
    QList<QVariantMap> filters;

    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
};

} // namespace organizer
