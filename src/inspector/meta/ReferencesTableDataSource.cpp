/*
 * Feeds the popover's displayed reference items to a table and passes the table's events back to
 * the popover. It keeps no copy of the items: row counts and cells are read from the popover at
 * each call, with the row number as index into its list. The constructor registers a factory for
 * each kind of cell and then attaches the object as data source and delegate. Each callback first
 * checks that it comes from that table, and the destructor detaches whatever is still attached.
 */
#include "inspector/meta/ReferencesTableDataSource.h"

#include "inspector/meta/FigureMetaPopoverController.h"

#include "controls/ImageView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/HVTextField.h"
#include "platform/Localization.h"

#include <QHBoxLayout>

namespace inspector {

namespace {

// Rows are chosen by clicking anywhere on them, so the cells' views let
// the clicks through to the table.
controls::TableCellView* makeCell(const QString& identifier, bool withImage)
{
    // Created without a parent and handed to the caller. The image and text views are children of
    // the cell and are also registered with it, which is how the data source reaches them later to
    // fill them.
    auto* cell = new controls::TableCellView;
    cell->setIdentifier(identifier);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    // Only cells made with an image have an image view set here, so code that fills a title cell
    // should not count on imageView().
    if (withImage) {
        auto* image = new controls::ImageView(cell);
        image->setFixedSize(10, 10);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->setImageView(image);
        layout->addWidget(image, 0, Qt::AlignVCenter);
    }
    auto* text = new controls::HVTextField(cell);
    text->setReadOnly(true);
    text->setFrame(false);
    // Together with the mouse setting below, this keeps the keyboard focus from going to the text
    // of a cell.
    text->setFocusPolicy(Qt::NoFocus);
    text->setStyleSheet(QStringLiteral("background: transparent;"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    cell->setTextField(text);
    layout->addWidget(text, 1);
    return cell;
}

} // namespace

ReferencesTableDataSource::ReferencesTableDataSource(controls::HVTableView* table,
                                                     FigureMetaPopoverController& popover)
    : m_table(table)
    , m_popover(popover)
{
    // The identifier given to the factory's cell and the one it is registered under must match the
    // one asked for in tableViewViewForTableColumnRow().
    table->registerViewFactoryForIdentifier([] { return makeCell(kTypeCellView, true); }, kTypeCellView);
    table->registerViewFactoryForIdentifier([] { return makeCell(kTitleCellView, false); }, kTitleCellView);
    table->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    table->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
}

ReferencesTableDataSource::~ReferencesTableDataSource()
{
    // The guarded pointer is null once the table has been destroyed, and then there is nothing to
    // detach from.
    if (!m_table)
        return;
    // Each role is given up only if this object still holds it, so a data source or delegate set
    // on the table since then stays in place.
    if (m_table->dataSource() == static_cast<controls::HVTableDataSource*>(this))
        m_table->setDataSource(nullptr);
    if (m_table->delegate() == static_cast<controls::HVTableViewDelegate*>(this))
        m_table->setDelegate(nullptr);
}

bool ReferencesTableDataSource::isMyTable(const controls::TableView* tableView) const
{
    // The null test matters: after the table is gone m_table is null too, and a null argument
    // would compare equal to it, letting callers go on to use m_table.
    return tableView && tableView == m_table;
}

int ReferencesTableDataSource::numberOfRowsInTableView(controls::TableView* tableView)
{
    return isMyTable(tableView) ? int(m_popover.displayedReferenceItems().size()) : 0;
}

QWidget* ReferencesTableDataSource::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                   controls::TableColumn* column, int row)
{
    if (!isMyTable(tableView) || !column)
        return nullptr;
    const QList<ReferenceItem>& items = m_popover.displayedReferenceItems();
    // The row comes from the table while the list belongs to the popover, so it is checked against
    // the current size: with three items, row 3 gets no view.
    if (row < 0 || row >= items.size())
        return nullptr;
    const ReferenceItem& item = items.at(row);
    if (column->identifier() == kTypeColumn) {
        auto* cell = qobject_cast<controls::TableCellView*>(m_table->makeViewWithIdentifier(kTypeCellView));
        if (!cell)
            return nullptr;
        const QString name = item.referenceType.name();
        // Only the shown text is replaced for a nameless type; the item keeps its empty name.
        cell->textField()->setText(name.isEmpty() ? platform::localizedString("Unknown") : name);
        cell->imageView()->setImage(FigureMetaPopoverController::referenceTypeImage(item.referenceType));
        return cell;
    }
    if (column->identifier() == kTitleColumn) {
        auto* cell = qobject_cast<controls::TableCellView*>(m_table->makeViewWithIdentifier(kTitleCellView));
        if (!cell)
            return nullptr;
        cell->textField()->setText(item.title);
        return cell;
    }
    return nullptr;
}

void ReferencesTableDataSource::tableViewSelectionDidChange(controls::TableView* tableView)
{
    if (isMyTable(tableView))
        m_popover.refreshReferenceFields();
}

void ReferencesTableDataSource::tableViewDidClickTableColumn(controls::TableView* tableView, controls::TableColumn*)
{
    if (isMyTable(tableView))
        m_table->setFocus(Qt::MouseFocusReason);
}

bool ReferencesTableDataSource::tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows)
{
    // For another table the answer is no, and the popover is not asked.
    return isMyTable(tableView) && m_popover.referencesTableShouldDeleteRows(rows);
}

void ReferencesTableDataSource::tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows)
{
    // The popover owns the references, so the removal is left to it and nothing has to be updated
    // here.
    if (isMyTable(tableView))
        m_popover.referencesTableRemoveRows(rows);
}

} // namespace inspector
