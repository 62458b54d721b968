#pragma once

#include "controls/lists/TableViewBase.h"

namespace controls {

class TableViewDataSource;
class TableViewDelegate;

// A view-based table: rows from its data source, cells from its delegate.
// Neither is owned; clear them before they go away.
class TableView : public TableViewBase {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    TableViewDataSource* dataSource() const { return m_dataSource; }
    // Reloads the rows.
    virtual void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return m_delegate; }
    // Asks for the cells again.
    virtual void setDelegate(TableViewDelegate* delegate);

    // Asks the data source for the rows again; selected rows that still
    // exist stay selected.
    void reloadData();
    // Takes the new number of rows; rows already there keep their cells' data.
    void noteNumberOfRowsChanged();

    // While a drop is validated: where it lands instead of the proposal. Row
    // -1 with On means the whole table.
    void setDropRowDropOperation(int row, TableViewDropOperation operation);
    int dropRow() const { return m_dropRow; }
    TableViewDropOperation dropOperation() const { return m_dropOperation; }

protected:
    int numberOfRowsFromSource() override;
    QWidget* viewFromSourceForColumnRow(TableColumn* column, int row) override;
    bool answersGroupRows() const override;
    bool isGroupRowFromSource(int row) override;
    bool answersRowHeights() const override;
    int heightOfRowFromSource(int row) override;
    bool shouldSelectRowFromSource(int row) override;
    void selectionDidChangeInSource() override;
    QMimeData* pasteboardWriterFromSourceForRow(int row) override;
    void didClickTableColumnInSource(TableColumn* column) override;
    bool acceptsDrops() const override;
    Qt::DropAction validateDropFromSource(const DraggingInfo& info, int row, TableViewDropOperation operation) override;
    bool acceptDropFromSource(const DraggingInfo& info) override;
    QRect dropIndicatorRect(bool* isLine) const override;
    TableRowView* rowViewFromSourceForRow(int row) override;
    // --- type select ---
    void keyboardSearch(const QString& search) override;
    // --- end of type select ---

private:
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    int m_dropRow = -1;
    TableViewDropOperation m_dropOperation = TableViewDropOperation::On;
    // --- type select members ---
    QString m_typeSelectText;
    qint64 m_typeSelectTime = 0;
    // --- end of type select members ---
};

} // namespace controls
