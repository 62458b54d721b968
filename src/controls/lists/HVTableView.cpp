/*
 * Routes double clicks, right clicks and keys of a table to its delegate and data source, falling
 * back to the base table. Editing on double click is an ordinary action string that sendActionTo
 * recognises and carries out itself. Creating and removing rows is left to the data source:
 * nothing here changes the table's contents, only its selection and editing state.
 */
#include "controls/lists/HVTableView.h"

#include "controls/lists/HVTableViewProtocols.h"
#include "controls/lists/KeyCharacters.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "platform/ActionDispatch.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace controls {

namespace {

// Both the default double action and the name sendActionTo looks for, so the two cannot drift
// apart.
const QString kEditDoubleClickedCell = QStringLiteral("editDoubleClickedCell:");

} // namespace

HVTableView::HVTableView(QWidget* parent)
    : TableView(parent)
{
    // An action the base constructor already set is kept.
    if (doubleAction().isEmpty())
        TableView::setDoubleAction(kEditDoubleClickedCell);
}

HVTableDataSource* HVTableView::hvDataSource() const
{
    // Null when no data source is set or it is only a standard one, so each caller tests the
    // result. The cast is made on every call, so a replaced data source counts at once; hvDelegate
    // works the same way.
    return dynamic_cast<HVTableDataSource*>(dataSource());
}

HVTableViewDelegate* HVTableView::hvDelegate() const
{
    return dynamic_cast<HVTableViewDelegate*>(delegate());
}

void HVTableView::setDoubleAction(const QString& action)
{
    TableView::setDoubleAction(action.isEmpty() ? kEditDoubleClickedCell : action);
}

bool HVTableView::sendActionTo(const QString& action, QObject* target)
{
    // Handled here whatever the target is; other actions go on to the base with their target.
    if (platform::actionName(action) == platform::actionName(kEditDoubleClickedCell)) {
        editDoubleClickedCell(this);
        return true;
    }
    return TableView::sendActionTo(action, target);
}

void HVTableView::editDoubleClickedCell(QObject*)
{
    const int row = clickedRow();
    const int column = clickedColumn();
    // Negative indexes mean the click hit no cell. An unselected row is not edited, for instance
    // when the selection was refused.
    if (row < 0 || column < 0 || !isRowSelected(row))
        return;
    // value() yields null for an index past the last column, which the next test catches.
    TableColumn* tableColumn = tableColumns().value(column);
    if (!tableColumn || !tableColumn->isEditable())
        return;
    // The delegate can only veto: without one, or without this hook, editing goes ahead.
    if (TableViewDelegate* tableDelegate = delegate();
        tableDelegate && tableDelegate->respondsToTableViewShouldEditTableColumnRow()
        && !tableDelegate->tableViewShouldEditTableColumnRow(this, tableColumn, row))
        return;
    editColumnRowWithEventSelect(column, row, nullptr, true);
}

void HVTableView::createNewItem(QObject*)
{
    if (HVTableDataSource* source = hvDataSource(); source && source->respondsToCreateItemForTableView())
        source->createItemForTableView(this);
}

// Removes the selected rows through the data source. The delegate is asked only when the data
// source can remove rows, so it is not asked in vain, and no answer from it counts as consent.
// Both receive the same list, taken before either is called.
void HVTableView::deleteBackward(QObject*)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    HVTableDataSource* source = hvDataSource();
    const bool canRemove = source && source->respondsToTableViewRemoveRows();
    bool permitted = true;
    if (HVTableViewDelegate* hv = hvDelegate(); canRemove && hv && hv->respondsToTableViewShouldDeleteRows())
        permitted = hv->tableViewShouldDeleteRows(this, rows);
    // canRemove also guarantees that source is not null here.
    if (permitted && canRemove)
        source->tableViewRemoveRows(this, rows);
}

bool HVTableView::validateProposedFirstResponderForEvent(QWidget* responder, const QMouseEvent* event)
{
    // Refusing the title field keeps a right press from going to the text editor, leaving it to
    // the row's selection and menu.
    if (event && event->type() == QEvent::MouseButtonPress && event->button() == Qt::RightButton
        && isRowTitleField(responder))
        return false;
    return TableView::validateProposedFirstResponderForEvent(responder, event);
}

void HVTableView::rightMouseDown(QMouseEvent* event)
{
    // Outside the rows the selection stays as it is.
    const int row = rowAtPoint(event->position().toPoint());
    // A right click inside the selection keeps it: with rows 2 and 3 selected, a click on 3 leaves
    // both, while one on 5 selects 5 alone unless the delegate declines.
    if (row >= 0 && !isRowSelected(row)) {
        bool select = true;
        if (HVTableViewDelegate* hv = hvDelegate(); hv && hv->respondsToTableViewShouldAutoSelectOnRightMouseDownOnRow())
            select = hv->tableViewShouldAutoSelectOnRightMouseDownOnRow(this, unsigned(row));
        if (select)
            selectRowIndexesByExtendingSelection({row}, false);
    }
    // Called after the selection is settled, so whatever the base does with the click sees the new
    // rows.
    TableView::rightMouseDown(event);
}

QMenu* HVTableView::menuForEvent(const QMouseEvent& event)
{
    // A delegate with this hook replaces the base menu entirely, even when it returns null.
    if (HVTableViewDelegate* hv = hvDelegate(); hv && hv->respondsToTableViewContextMenuForClickedRow())
        return hv->tableViewContextMenuForClickedRow(this, rowAtPoint(event.position().toPoint()));
    return TableView::menuForEvent(event);
}

void HVTableView::keyDown(QKeyEvent* event)
{
    // Accepted up front, since the branches below that swallow a key return without touching the
    // event.
    event->accept();
    HVTableViewDelegate* hv = hvDelegate();
    // The order matters: this hook may claim any key, whereas tableViewKeyDown further down is
    // reached only by keys that are not Return, Enter, arrows or deletion.
    if (hv && hv->respondsToTableViewHandledKeyDown() && hv->tableViewHandledKeyDown(this, event))
        return;
    const auto character = firstCharacterIgnoringModifiers(*event);
    if (character == CarriageReturnCharacter || character == EnterCharacter) {
        // The key ends here even when the data source cannot create items.
        createNewItem(this);
        return;
    }
    if (character && isArrowKeyCharacter(*character)) {
        standardKeyDown(event);
        return;
    }
    if (character && isDeleteKeyCharacter(*character)) {
        // Swallowed when nothing can be removed.
        HVTableDataSource* source = hvDataSource();
        if (!selectedRows().isEmpty() && source && source->respondsToTableViewRemoveRows())
            deleteBackward(this);
        return;
    }
    if (hv && hv->respondsToTableViewKeyDown()) {
        hv->tableViewKeyDown(this, event);
        return;
    }
    standardKeyDown(event);
}

void HVTableView::keyUp(QKeyEvent* event)
{
    if (HVTableViewDelegate* hv = hvDelegate(); hv && hv->respondsToTableViewKeyUp()) {
        event->accept();
        hv->tableViewKeyUp(this, event);
        return;
    }
    standardKeyUp(event);
}

} // namespace controls
