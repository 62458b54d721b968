#pragma once

#include "controls/lists/HVTableViewProtocols.h"

#include <QObject>
#include <QPointer>

namespace controls {
class HVTableView;
} // namespace controls

namespace inspector {

class FigureMetaPopoverController;

// The References table's data source and delegate: the popover's displayed
// reference items, one row each, with a "type" and a "title" column. It
// lives as long as its table (its child), which may outlive the popover in
// the shelf, and answers nothing once the popover is gone.
class ReferencesTableDataSource : public QObject,
                                  public controls::HVTableDataSource,
                                  public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTypeColumn = QStringLiteral("type");
    static inline const QString kTitleColumn = QStringLiteral("title");
    static inline const QString kTypeCellView = QStringLiteral("referencesTypeCellView");
    static inline const QString kTitleCellView = QStringLiteral("referencesTitleCellView");

    // Becomes the table's data source and delegate, and its child.
    ReferencesTableDataSource(controls::HVTableView* table, FigureMetaPopoverController* popover);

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
    QPointer<FigureMetaPopoverController> m_popover;
};

} // namespace inspector
