#pragma once

#include "controls/lists/HVTableViewProtocols.h"
#include "controls/text/HVTextFieldDelegate.h"
#include "inspector/meta/CustomDataValueTextField.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace controls {
class HVTableView;
}

namespace inspector {

class FigureMetaPopoverController;

// A dragged key row: one item whose data is the key's UUID.
inline const QString kCustomDataKeyPasteboardType = QStringLiteral("application/x-com.quenfar.tavlo.PrivateCustomDataKey");

// The rows of the Meta popover's custom data table: a key column and a
// value column, key rows dragged into another order, Delete and the value
// fields' editing handed on to the popover. The popover's child; it answers
// for its one table, and lets go of it when it goes first (the shelf keeps
// the pages it shows).
class CustomDataTableDataSource : public QObject,
                                  public controls::HVTableDataSource,
                                  public controls::HVTableViewDelegate,
                                  public controls::HVTextFieldDelegate,
                                  public CustomDataValueFieldDelegate {
    Q_OBJECT
public:
    static inline const QString kKeyColumn = QStringLiteral("key");
    static inline const QString kValueColumn = QStringLiteral("value");
    static inline const QString kKeyCell = QStringLiteral("customDataKeyCellView");
    static inline const QString kValueCell = QStringLiteral("customDataValueCellView");

    CustomDataTableDataSource(controls::HVTableView* table, FigureMetaPopoverController* popover);
    ~CustomDataTableDataSource() override;

    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;

    bool respondsToTableViewPasteboardWriterForRow() const override { return true; }
    QMimeData* tableViewPasteboardWriterForRow(controls::TableView* tableView, int row) override;
    bool respondsToTableViewValidateDropProposedRowProposedDropOperation() const override { return true; }
    Qt::DropAction tableViewValidateDropProposedRowProposedDropOperation(
        controls::TableView* tableView, const controls::DraggingInfo& info, int row,
        controls::TableViewDropOperation operation) override;
    bool respondsToTableViewAcceptDropRowDropOperation() const override { return true; }
    bool tableViewAcceptDropRowDropOperation(controls::TableView* tableView, const controls::DraggingInfo& info,
                                             int row, controls::TableViewDropOperation operation) override;

    bool respondsToTableViewRemoveRows() const override { return true; }
    void tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows) override;
    bool respondsToTableViewShouldDeleteRows() const override { return true; }
    bool tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows) override;

    bool respondsToControlTextViewDoCommandBySelector() const override { return true; }
    bool controlTextViewDoCommandBySelector(controls::HVTextField* control, QObject* textView,
                                            const QString& selector) override;
    void willBeginEditing(CustomDataValueTextField* field) override;

    // The key UUIDs of a drag that started in this table; empty for any
    // other drag.
    QStringList draggedKeyUUIDs(const controls::DraggingInfo& info) const;

private:
    bool isOwnTable(const controls::TableView* tableView) const;
    // Rows are dragged only while every key is shown.
    bool showsEveryKey() const;
    static QWidget* makeKeyCell();
    static QWidget* makeValueCell(const QPointer<FigureMetaPopoverController>& popover);

    QPointer<controls::HVTableView> m_table;
    QPointer<FigureMetaPopoverController> m_popover;
};

} // namespace inspector
