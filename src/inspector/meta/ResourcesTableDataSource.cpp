/*
 * Connects the resources table to the popover, which holds the row items and carries out the
 * edits. The constructor registers a cell factory for each column and then attaches itself to the
 * table; from there the table asks for counts and cells, and fillCell writes an item into a cell.
 * User actions travel the other way, from a cell's control or a table callback to the popover. A
 * separate observer on the project's notification centre refreshes the rows when the resource list
 * changes. Callbacks about another table are turned away.
 */
#include "inspector/meta/ResourcesTableDataSource.h"

#include "inspector/meta/FigureMetaPopoverController.h"

#include "controls/lists/HVTableCellView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace inspector {

namespace {

const QString kAssignedCell = QStringLiteral("assignedCellView");
const QString kNameCell = QStringLiteral("resourceCellView");
const QString kPercentCompleteCell = QStringLiteral("percentCompleteCellView");

// Maps a column to the identifier its cell factory is registered under. An unknown column gives an
// empty string, for which the table gets no cell.
QString cellIdentifierOfColumn(const QString& column)
{
    if (column == ResourcesTableDataSource::kAssignedColumn)
        return kAssignedCell;
    if (column == ResourcesTableDataSource::kNameColumn)
        return kNameCell;
    if (column == ResourcesTableDataSource::kPercentCompleteColumn)
        return kPercentCompleteCell;
    return {};
}

} // namespace

ResourcesTableDataSource::ResourcesTableDataSource(FigureMetaPopoverController& popover, controls::HVTableView* table)
    : m_popover(popover)
    , m_table(table)
{
    table->registerViewFactoryForIdentifier(
        [this] {
            auto* cell = new controls::HVTableCellView;
            cell->setIdentifier(kAssignedCell);
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* checkbox = new QCheckBox(cell);
            checkbox->setObjectName(QStringLiteral("assignedCheckbox"));
            layout->addWidget(checkbox, 0, Qt::AlignCenter);
            cell->setCheckboxButton(checkbox);
            // Code that sets the check state does not emit clicked, so showing a row cannot toggle
            // its resource. No row is captured: the popover gets the checkbox alone.
            connect(checkbox, &QCheckBox::clicked, this, [this, checkbox] { m_popover.toggleResource(checkbox); });
            return cell;
        },
        kAssignedCell);
    table->registerViewFactoryForIdentifier(
        [this] {
            controls::TableCellView* cell = controls::TableCellView::makeTextCell(kNameCell);
            QLineEdit* field = cell->textField();
            // editingFinished comes on Return and on loss of focus, so the name is taken when the
            // edit ends, not at each key.
            connect(field, &QLineEdit::editingFinished, this, [this, field] { m_popover.takeResourceNameFrom(field); });
            return cell;
        },
        kNameCell);
    table->registerViewFactoryForIdentifier(
        [this] {
            controls::TableCellView* cell = controls::TableCellView::makeTextCell(kPercentCompleteCell);
            QLineEdit* field = cell->textField();
            field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            connect(field, &QLineEdit::editingFinished, this,
                    [this, field] { m_popover.takeResourcePercentCompleteFrom(field); });
            return cell;
        },
        kPercentCompleteCell);
    // The factories are in place before the table gets its source and delegate, so a cell it asks
    // for from here on can be made.
    table->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    table->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
}

// The observer goes first, since its handler captures this object. The table may already be
// destroyed, in which case the QPointer is null; a living table must stop pointing here.
ResourcesTableDataSource::~ResourcesTableDataSource()
{
    observeResourcesOfProject(nullptr);
    if (m_table) {
        m_table->setDelegate(nullptr);
        m_table->setDataSource(nullptr);
    }
}

void ResourcesTableDataSource::observeResourcesOfProject(const std::shared_ptr<tavlocore::TXProject>& project)
{
    const std::shared_ptr<tavlocore::TXProject> observed = m_observedProject.lock();
    // A repeated call for the same project does nothing. If the observed project has died, lock()
    // gives null and equals a null argument, but the leftover token is not 0, so the call goes on
    // and clears it.
    if (observed == project && (project || !m_resourcesObserver))
        return;
    // The token goes back to the centre that issued it, which is the old project's, before the new
    // project replaces it.
    if (observed && m_resourcesObserver)
        if (platform::NotificationCenter* centre = observed->notificationCenter())
            centre->removeObserverToken(m_resourcesObserver);
    m_resourcesObserver = 0;
    m_observedProject = project;
    platform::NotificationCenter* centre = project ? project->notificationCenter() : nullptr;
    if (centre)
        m_resourcesObserver = centre->addObserver(this, tavlocore::kResourceManagerChanged, nullptr,
                                                  [this](const platform::Notification&) { m_popover.refreshResources(); });
}

// Serves both new cells and refreshed ones. The row is checked against the items as they are now,
// and a null cell is skipped because showItemInRow may pass one.
void ResourcesTableDataSource::fillCell(QWidget* cell, const QString& columnIdentifier, int row)
{
    const std::vector<ResourceItem>& items = m_popover.resourceItems();
    if (!cell || row < 0 || row >= int(items.size()))
        return;
    const ResourceItem& item = items.at(size_t(row));
    if (columnIdentifier == kAssignedColumn) {
        auto* hv = qobject_cast<controls::HVTableCellView*>(cell);
        auto* checkbox = hv ? qobject_cast<QCheckBox*>(hv->checkboxButton()) : nullptr;
        if (!checkbox)
            return;
        const QSignalBlocker quiet(checkbox);
        // Only a mixed row cycles through the mixed state; a click on it ticks.
        checkbox->setTristate(item.assigned < 0);
        checkbox->setCheckState(item.assigned < 0 ? Qt::PartiallyChecked
                                : item.assigned > 0 ? Qt::Checked
                                                    : Qt::Unchecked);
        return;
    }
    auto* text = qobject_cast<controls::TableCellView*>(cell);
    QLineEdit* field = text ? text->textField() : nullptr;
    if (!field)
        return;
    const QSignalBlocker quiet(field);
    // An unassigned row shows 0 whatever percentage its item holds. A mixed row (-1) shows the
    // item's own figure, which is 0 when the selected figures differ.
    if (columnIdentifier == kNameColumn)
        field->setText(item.resource.name());
    else if (columnIdentifier == kPercentCompleteColumn)
        field->setText(QString::number(item.assigned != 0 ? item.percentComplete : 0));
    // Text put in by code must not look like the user's edit, so the modified flag ends up
    // cleared.
    field->setModified(false);
}

void ResourcesTableDataSource::showItemInRow(int row)
{
    if (!m_table)
        return;
    const QList<controls::TableColumn*>& columns = m_table->tableColumns();
    // The false asks for cells that exist already, without making new ones.
    for (int column = 0; column < columns.size(); ++column)
        fillCell(m_table->viewAtColumnRowMakeIfNecessary(column, row, false), columns.at(column)->identifier(), row);
}

int ResourcesTableDataSource::numberOfRowsInTableView(controls::TableView* tableView)
{
    return tableView == m_table ? int(m_popover.resourceItems().size()) : 0;
}

QWidget* ResourcesTableDataSource::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                  controls::TableColumn* column, int row)
{
    if (tableView != m_table || !column || row < 0 || row >= int(m_popover.resourceItems().size()))
        return nullptr;
    const QString identifier = cellIdentifierOfColumn(column->identifier());
    if (identifier.isEmpty())
        return nullptr;
    // The cell is filled at each request, so it shows the row asked for now and not whatever it
    // held before.
    QWidget* cell = m_table->makeViewWithIdentifier(identifier);
    fillCell(cell, column->identifier(), row);
    return cell;
}

// The flag lets code change the selection through the table without this callback refreshing the
// fields in response.
void ResourcesTableDataSource::tableViewSelectionDidChange(controls::TableView* tableView)
{
    if (tableView == m_table && !m_followingSelection)
        m_popover.refreshResourceFields();
}

void ResourcesTableDataSource::tableViewDidClickTableColumn(controls::TableView* tableView,
                                                            controls::TableColumn* column)
{
    if (tableView == m_table)
        m_popover.resourcesTableDidClickColumn(column);
}

// The proposed row and operation are ignored: the popover judges the drop by its dragging info
// alone, wherever over the table it hovers.
Qt::DropAction ResourcesTableDataSource::tableViewValidateDropProposedRowProposedDropOperation(
    controls::TableView* tableView, const controls::DraggingInfo& info, int, controls::TableViewDropOperation)
{
    return tableView == m_table ? m_popover.validateResourcesDrop(info) : Qt::IgnoreAction;
}

// The short circuit matters: a drop on another table must not reach the popover, which would take
// it in.
bool ResourcesTableDataSource::tableViewAcceptDropRowDropOperation(controls::TableView* tableView,
                                                                   const controls::DraggingInfo& info, int,
                                                                   controls::TableViewDropOperation)
{
    return tableView == m_table && m_popover.acceptResourcesDrop(info);
}

// Passes on the popover's answer; the removal itself arrives as a separate call,
// tableViewRemoveRows. Another table's rows are refused.
bool ResourcesTableDataSource::tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows)
{
    return tableView == m_table && m_popover.resourcesTableShouldDeleteRows(rows);
}

void ResourcesTableDataSource::tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows)
{
    if (tableView == m_table)
        m_popover.resourcesTableRemoveRows(rows);
}

} // namespace inspector
