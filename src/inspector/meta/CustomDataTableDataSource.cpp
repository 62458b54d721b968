/*
 * Feeds one table from the popover's list of displayed key UUIDs and sends what the user does
 * there back to the popover. A row number is an index into that list, and no copy of the list is
 * kept here. Table callbacks first pass isOwnTable, which also proves that the popover is alive;
 * the text field callbacks check only the popover. A drag runs from the pasteboard writer through
 * validation to acceptance, and the last two steps both read the keys with draggedKeyUUIDs. Table
 * and popover are held by guarded pointers, since either may be destroyed first.
 */
#include "inspector/meta/CustomDataTableDataSource.h"

#include "inspector/meta/FigureMetaPopoverController.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/project/TXProject.h"

#include <QHBoxLayout>
#include <QMimeData>

namespace inspector {

namespace {

// A UUID is a few dozen bytes; a larger item is no key row of this table.
constexpr qsizetype kMaximumKeyItemSize = 128;

} // namespace

CustomDataTableDataSource::CustomDataTableDataSource(controls::HVTableView* table, FigureMetaPopoverController* popover)
    : QObject(popover)
    , m_table(table)
    , m_popover(popover)
{
    table->registerViewFactoryForIdentifier([] { return makeKeyCell(); }, kKeyCell);
    // The factory is handed to the table, which can outlive the popover, so it captures a guarded
    // pointer instead of a raw one.
    table->registerViewFactoryForIdentifier(
        [popover = QPointer<FigureMetaPopoverController>(popover)] { return makeValueCell(popover); }, kValueCell);
    table->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    table->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
}

CustomDataTableDataSource::~CustomDataTableDataSource()
{
    // The guarded pointer is null when the table was destroyed first; its cells went with it, so
    // nothing is left to detach.
    if (!m_table)
        return;
    m_table->setDelegate(nullptr);
    m_table->setDataSource(nullptr);
    // Value fields belong to the table's cells and hold a raw editing delegate pointing at this
    // object. Clearing the table's own two pointers does not reach them, so without this loop a
    // later focus would call a destroyed object.
    for (CustomDataValueTextField* field : m_table->findChildren<CustomDataValueTextField*>()) {
        field->setDelegate(nullptr);
        field->setEditingDelegate(nullptr);
    }
}

bool CustomDataTableDataSource::isOwnTable(const controls::TableView* tableView) const
{
    // The popover is part of the test so that callers can use m_popover without another check once
    // this returns true.
    return tableView && tableView == m_table && m_popover;
}

bool CustomDataTableDataSource::showsEveryKey() const
{
    // Without a popover or a checkbox the answer is false, so dragging stays off when the filter's
    // state is unknown.
    const QCheckBox* onlyModified = m_popover ? m_popover->showOnlyModifiedCustomDataCheckbox() : nullptr;
    return onlyModified && !onlyModified->isChecked();
}

int CustomDataTableDataSource::numberOfRowsInTableView(controls::TableView* tableView)
{
    return isOwnTable(tableView) ? int(m_popover->displayedCustomDataKeyUUIDs().size()) : 0;
}

QWidget* CustomDataTableDataSource::makeKeyCell()
{
    controls::TableCellView* cell = controls::TableCellView::makeTextCell(kKeyCell);
    cell->textField()->setReadOnly(true);
    return cell;
}

// Builds the cell without any row content. Text, delegates and the read-only state depend on the
// row and the project, so tableViewViewForTableColumnRow sets them.
QWidget* CustomDataTableDataSource::makeValueCell(const QPointer<FigureMetaPopoverController>& popover)
{
    auto* cell = new controls::TableCellView;
    cell->setIdentifier(kValueCell);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 0, 2, 0);
    auto* field = new CustomDataValueTextField(cell);
    field->setObjectName(QStringLiteral("customDataValueField"));
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("background: transparent;"));
    layout->addWidget(field);
    cell->setTextField(field);
    // The field is also the connection's context, so the connection ends with it. The popover can
    // go earlier, and then a finished edit is dropped.
    QObject::connect(field, &QLineEdit::editingFinished, field, [popover, field] {
        if (popover)
            platform::sendAction(QStringLiteral("takeCustomDataValueFrom:"), popover, field);
    });
    return cell;
}

QWidget* CustomDataTableDataSource::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                   controls::TableColumn* column, int row)
{
    // With three displayed keys, rows 0 to 2 pass and row 3 gets no view. The check keeps at()
    // below within its bounds.
    if (!isOwnTable(tableView) || !column || row < 0 || row >= m_popover->displayedCustomDataKeyUUIDs().size())
        return nullptr;
    const QString uuid = m_popover->displayedCustomDataKeyUUIDs().at(row);
    if (column->identifier() == kKeyColumn) {
        auto* cell = qobject_cast<controls::TableCellView*>(tableView->makeViewWithIdentifier(kKeyCell));
        if (!cell)
            return nullptr;
        // A UUID the manager does not know, or a popover without a manager, still gets a row,
        // titled "Unknown Key".
        const tavlocore::TXCustomDataKeyManager* manager = m_popover->customDataKeyManager();
        const std::optional<tavlocore::TXCustomDataKey> key =
            manager ? manager->customDataKeyWithUUID(uuid) : std::nullopt;
        cell->textField()->setText(key ? key->name() : platform::localizedString("Unknown Key"));
        return cell;
    }
    if (column->identifier() == kValueColumn) {
        auto* cell = qobject_cast<controls::TableCellView*>(tableView->makeViewWithIdentifier(kValueCell));
        if (!cell)
            return nullptr;
        // Set on every request rather than in the factory: a cell can come back for another row,
        // and the project may have become read-only meanwhile.
        if (auto* field = qobject_cast<CustomDataValueTextField*>(cell->textField())) {
            field->setDelegate(this);
            field->setEditingDelegate(this);
            const std::shared_ptr<tavlocore::TXProject> project = m_popover->project();
            field->setReadOnly(!project || project->isReadOnly());
        }
        cell->textField()->setText(m_popover->customDataFormattedValueForKeyUUID(uuid));
        // Text put in by the program does not count as an edit by the user.
        cell->textField()->setModified(false);
        return cell;
    }
    return nullptr;
}

QMimeData* CustomDataTableDataSource::tableViewPasteboardWriterForRow(controls::TableView* tableView, int row)
{
    // Returning null gives the table nothing to drag for this row. That is the case while the list
    // may be filtered, when a displayed row need not match a place in the full key order.
    if (!isOwnTable(tableView) || !showsEveryKey() || row < 0
        || row >= m_popover->displayedCustomDataKeyUUIDs().size())
        return nullptr;
    auto* item = new QMimeData;
    item->setData(kCustomDataKeyPasteboardType, m_popover->displayedCustomDataKeyUUIDs().at(row).toUtf8());
    return item;
}

QStringList CustomDataTableDataSource::draggedKeyUUIDs(const controls::DraggingInfo& info) const
{
    // Keys from another table are refused even if they carry the same format, because only this
    // table's drags may reorder its keys.
    if (!m_table || info.draggingSource != m_table)
        return {};
    QStringList uuids;
    for (const QMimeData* item : info.pasteboardItems()) {
        if (!item || !item->hasFormat(kCustomDataKeyPasteboardType))
            continue;
        const QByteArray data = item->data(kCustomDataKeyPasteboardType);
        // An item without the key format is skipped, but an empty or oversized one voids the whole
        // drag, so a partial set of keys is not moved. A 36-byte UUID passes; 129 bytes do not.
        if (data.isEmpty() || data.size() > kMaximumKeyItemSize)
            return {};
        uuids.append(QString::fromUtf8(data));
    }
    return uuids;
}

Qt::DropAction CustomDataTableDataSource::tableViewValidateDropProposedRowProposedDropOperation(
    controls::TableView* tableView, const controls::DraggingInfo& info, int row,
    controls::TableViewDropOperation operation)
{
    if (!isOwnTable(tableView) || !showsEveryKey() || draggedKeyUUIDs(info).isEmpty())
        return Qt::IgnoreAction;
    // Keys go between keys, never onto one.
    if (operation == controls::TableViewDropOperation::On)
        m_table->setDropRowDropOperation(row, controls::TableViewDropOperation::Above);
    // A drop proposed on row 2 has by now been changed to one above row 2, so the move is accepted
    // in both cases.
    return Qt::MoveAction;
}

bool CustomDataTableDataSource::tableViewAcceptDropRowDropOperation(controls::TableView* tableView,
                                                                    const controls::DraggingInfo& info, int row,
                                                                    controls::TableViewDropOperation)
{
    // Checked again because acceptance is a separate call from validation. The popover has the
    // last word through the result of moveCustomDataKeysToRow.
    if (!isOwnTable(tableView) || !showsEveryKey())
        return false;
    const QStringList uuids = draggedKeyUUIDs(info);
    return !uuids.isEmpty() && m_popover->moveCustomDataKeysToRow(uuids, row);
}

void CustomDataTableDataSource::tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows)
{
    if (isOwnTable(tableView))
        m_popover->removeCustomDataRows(rows);
}

bool CustomDataTableDataSource::tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows)
{
    return isOwnTable(tableView) && m_popover->shouldDeleteCustomDataRows(rows);
}

bool CustomDataTableDataSource::controlTextViewDoCommandBySelector(controls::HVTextField* control, QObject*,
                                                                   const QString& selector)
{
    // There is no table to compare here, so only the popover is checked. False leaves the command
    // unhandled by this delegate, as for a Tab that TabKeys then passes on.
    return m_popover && m_popover->customDataControlDoCommandBySelector(control, selector);
}

void CustomDataTableDataSource::willBeginEditing(CustomDataValueTextField* field)
{
    if (m_popover)
        m_popover->customDataWillBeginEditing(field);
}

} // namespace inspector
