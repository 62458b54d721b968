#pragma once

#include "controls/lists/HVTableViewProtocols.h"

#include <QPointer>
#include <QString>

namespace controls {
class HVTableView;
} // namespace controls

namespace inspector {

class FigureMetaPopoverController;

// The References table's data source and delegate: the popover's displayed
// reference items, one row each, with a "type" and a "title" column. The
// popover owns it; going, it takes itself from the table, which may outlive
// the popover in the shelf.
class ReferencesTableDataSource : public controls::HVTableDataSource, public controls::HVTableViewDelegate {
public:
    static inline const QString kTypeColumn = QStringLiteral("type");
    static inline const QString kTitleColumn = QStringLiteral("title");
    static inline const QString kTypeCellView = QStringLiteral("referencesTypeCellView");
    static inline const QString kTitleCellView = QStringLiteral("referencesTitleCellView");

    // Becomes the table's data source and delegate.
    ReferencesTableDataSource(controls::HVTableView* table, FigureMetaPopoverController& popover);
    ~ReferencesTableDataSource() override;
    ReferencesTableDataSource(const ReferencesTableDataSource&) = delete;
    ReferencesTableDataSource& operator=(const ReferencesTableDataSource&) = delete;

    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;
    // The rows keep their order; a click on a header only gives the table the keys.
    bool respondsToTableViewDidClickTableColumn() const override { return true; }
    void tableViewDidClickTableColumn(controls::TableView* tableView, controls::TableColumn* column) override;
    bool respondsToTableViewShouldDeleteRows() const override { return true; }
    bool tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows) override;
    bool respondsToTableViewRemoveRows() const override { return true; }
    void tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows) override;

private:
    bool isMyTable(const controls::TableView* tableView) const;

    QPointer<controls::HVTableView> m_table;
    FigureMetaPopoverController& m_popover;
};

} // namespace inspector
