/*
 * Connects the base class's table machinery to a data source and a delegate. The base asks for
 * counts, cells, heights and drop answers through virtual hooks; optional ones first check the
 * matching respondsTo method and otherwise fall back to a default. Setting either object reloads,
 * and a missing one gives no rows or no cells, so the two can be set in either order. Validation
 * writes the drop target that acceptance and the indicator read later. Type select keeps the typed
 * word and its time between key presses.
 */
#include "controls/lists/TableView.h"

#include "controls/lists/TableViewProtocols.h"

#include <QApplication>
#include <QDateTime>

namespace controls {

TableView::TableView(QWidget* parent)
    : TableViewBase(parent)
{
}

TableView::~TableView()
{
    // The table owns neither object, so the pointers are dropped without deleting anything.
    m_delegate = nullptr;
    m_dataSource = nullptr;
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_delegate = delegate;
    reloadData();
}

void TableView::reloadData()
{
    // Row numbers are what is kept: with rows 2 and 7 selected and 5 rows now, row 2 stays
    // selected and 7 is dropped as out of range.
    resetRows(selectedRowIndexes());
}

void TableView::noteNumberOfRowsChanged()
{
    const int before = numberOfRows();
    const int after = qMax(0, numberOfRowsFromSource());
    // The change is taken to be at the end: going from 3 to 5 rows inserts 2 at row 3, and from 5
    // to 3 removes 2 from row 3. An equal count does nothing.
    if (after > before)
        insertRowsAt(before, after - before);
    else if (after < before)
        removeRowsAt(after, before - after);
}

void TableView::setDropRowDropOperation(int row, TableViewDropOperation operation)
{
    m_dropRow = row;
    m_dropOperation = operation;
}

int TableView::numberOfRowsFromSource()
{
    return m_dataSource ? m_dataSource->numberOfRowsInTableView(this) : 0;
}

QWidget* TableView::viewFromSourceForColumnRow(TableColumn* column, int row)
{
    return m_delegate ? m_delegate->tableViewViewForTableColumnRow(this, column, row) : nullptr;
}

TableRowView* TableView::rowViewFromSourceForRow(int row)
{
    if (!m_delegate || !m_delegate->respondsToTableViewRowViewForRow())
        return nullptr;
    return m_delegate->tableViewRowViewForRow(this, row);
}

bool TableView::answersGroupRows() const
{
    return m_delegate && m_delegate->respondsToTableViewIsGroupRow();
}

bool TableView::isGroupRowFromSource(int row)
{
    return answersGroupRows() && m_delegate->tableViewIsGroupRow(this, row);
}

bool TableView::answersRowHeights() const
{
    return m_delegate && m_delegate->respondsToTableViewHeightOfRow();
}

int TableView::heightOfRowFromSource(int row)
{
    return answersRowHeights() ? m_delegate->tableViewHeightOfRow(this, row) : rowHeight();
}

bool TableView::shouldSelectRowFromSource(int row)
{
    if (m_delegate && m_delegate->respondsToTableViewShouldSelectRow())
        return m_delegate->tableViewShouldSelectRow(this, row);
    return true;
}

void TableView::selectionDidChangeInSource()
{
    if (m_delegate && m_delegate->respondsToTableViewSelectionDidChange())
        m_delegate->tableViewSelectionDidChange(this);
}

QMimeData* TableView::pasteboardWriterFromSourceForRow(int row)
{
    if (m_dataSource && m_dataSource->respondsToTableViewPasteboardWriterForRow())
        return m_dataSource->tableViewPasteboardWriterForRow(this, row);
    return nullptr;
}

void TableView::didClickTableColumnInSource(TableColumn* column)
{
    if (m_delegate && m_delegate->respondsToTableViewDidClickTableColumn())
        m_delegate->tableViewDidClickTableColumn(this, column);
}

bool TableView::acceptsDrops() const
{
    return m_dataSource && m_dataSource->respondsToTableViewValidateDropProposedRowProposedDropOperation();
}

Qt::DropAction TableView::validateDropFromSource(const DraggingInfo& info, int row, TableViewDropOperation operation)
{
    // The proposal is stored before the data source is asked, so a setDropRowDropOperation call
    // made while it answers wins over the proposal.
    m_dropRow = row;
    m_dropOperation = operation;
    if (!acceptsDrops())
        return Qt::IgnoreAction;
    return m_dataSource->tableViewValidateDropProposedRowProposedDropOperation(this, info, row, operation);
}

bool TableView::acceptDropFromSource(const DraggingInfo& info)
{
    if (!m_dataSource || !m_dataSource->respondsToTableViewAcceptDropRowDropOperation())
        return false;
    // Passes the stored target, which may differ from the row under the pointer when validation
    // moved it.
    return m_dataSource->tableViewAcceptDropRowDropOperation(this, info, m_dropRow, m_dropOperation);
}

QRect TableView::dropIndicatorRect(bool* isLine) const
{
    *isLine = false;
    const int rows = numberOfRows();
    if (m_dropOperation == TableViewDropOperation::On) {
        if (m_dropRow < 0)
            return viewport()->rect();
        return rectOfRow(m_dropRow);
    }
    *isLine = true;
    // The line is drawn along the top edge of the returned rectangle. Dropping above row 2
    // therefore uses row 2 itself, while row 5 of 5 gets a one-pixel rectangle just under the last
    // row.
    if (m_dropRow >= 0 && m_dropRow < rows)
        return rectOfRow(m_dropRow);
    if (rows > 0) {
        const QRect last = rectOfRow(rows - 1);
        return QRect(last.left(), last.bottom() + 1, last.width(), 1);
    }
    return QRect(0, 0, viewport()->width(), 1);
}

// --- type select ---
void TableView::keyboardSearch(const QString& search)
{
    if (!m_delegate || !m_delegate->respondsToTableViewTypeSelectStringForTableColumnRow()) {
        TableViewBase::keyboardSearch(search);
        return;
    }
    if (search.isEmpty())
        return;
    // Keys typed in quick succession make one word.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool continues = now - m_typeSelectTime <= QApplication::keyboardInputInterval();
    m_typeSelectTime = now;
    const QString typed = continues ? m_typeSelectText + search : search;
    const int rows = numberOfRows();
    TableColumn* column = tableColumns().value(0);
    // A continued word may still match the row it found; a new one starts after it.
    const int selected = selectedRow();
    // With row 4 selected, a new word starts at row 5 and a continued one at row 4. The modulo
    // below wraps round, so in a table of 10 rows a start of 8 reaches row 1 at offset 3.
    const int start = selected < 0 ? 0 : (continues ? selected : selected + 1);
    for (int offset = 0; offset < rows; ++offset) {
        const int row = (start + offset) % rows;
        const QString text = m_delegate->tableViewTypeSelectStringForTableColumnRow(this, column, row);
        if (!text.isEmpty() && text.startsWith(typed, Qt::CaseInsensitive)) {
            m_typeSelectText = typed;
            scrollRowToVisible(row);
            // Selecting a row that is already the sole selection would be pointless, so it is
            // skipped.
            if (row != selected || selectedRowIndexes().size() != 1)
                selectRowIndexesByExtendingSelection({row}, false);
            return;
        }
    }
    // A miss keeps the word too: after an unmatched "sx", a quick "y" searches for "sxy" and not
    // for "y" alone.
    m_typeSelectText = typed;
}
// --- end of type select ---

} // namespace controls
