#pragma once

#include "controls/lists/HVTableViewProtocols.h"

#include "platform/NotificationCenter.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace controls {
class HVTableView;
}

namespace tavlocore {
class TXProject;
}

namespace inspector {

class FigureMetaPopoverController;

// The data source and delegate of the Resources tab's table: rows from the
// popover's resource items, cells that send the popover's row actions, and
// the table's sorting, deletion and contact drops handed to the popover.
// The rows' connections live with this object, so they end before the
// popover's view goes.
class ResourcesTableDataSource : public QObject,
                                 public controls::HVTableDataSource,
                                 public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kAssignedColumn = QStringLiteral("assigned");
    static inline const QString kNameColumn = QStringLiteral("name");
    static inline const QString kPercentCompleteColumn = QStringLiteral("percentComplete");

    ResourcesTableDataSource(FigureMetaPopoverController& popover, controls::HVTableView* table);
    ~ResourcesTableDataSource() override;

    // Shows the popover's item of the row in the cells it has now.
    void showItemInRow(int row);
    // The rows follow the project's resource list when something else
    // changes it (an undo, another window); once per project.
    void observeResourcesOfProject(const std::shared_ptr<tavlocore::TXProject>& project);
    // While true the table's selection changes leave the field panel alone.
    void setFollowingSelection(bool following) { m_followingSelection = following; }

    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;
    bool respondsToTableViewDidClickTableColumn() const override { return true; }
    void tableViewDidClickTableColumn(controls::TableView* tableView, controls::TableColumn* column) override;
    bool respondsToTableViewValidateDropProposedRowProposedDropOperation() const override { return true; }
    Qt::DropAction tableViewValidateDropProposedRowProposedDropOperation(controls::TableView* tableView,
                                                                         const controls::DraggingInfo& info, int row,
                                                                         controls::TableViewDropOperation operation) override;
    bool respondsToTableViewAcceptDropRowDropOperation() const override { return true; }
    bool tableViewAcceptDropRowDropOperation(controls::TableView* tableView, const controls::DraggingInfo& info,
                                             int row, controls::TableViewDropOperation operation) override;
    bool respondsToTableViewShouldDeleteRows() const override { return true; }
    bool tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows) override;
    bool respondsToTableViewRemoveRows() const override { return true; }
    void tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows) override;

private:
    void fillCell(QWidget* cell, const QString& columnIdentifier, int row);

    FigureMetaPopoverController& m_popover;
    QPointer<controls::HVTableView> m_table;
    bool m_followingSelection = false;
    std::weak_ptr<tavlocore::TXProject> m_observedProject;
    platform::ObserverToken m_resourcesObserver = 0;
};

} // namespace inspector
