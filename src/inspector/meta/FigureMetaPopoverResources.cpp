// The Resources page: the project's resources as rows with what the selected
// figures share of each, the switch for collections, and the field panel.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "controls/lists/TableColumn.h"
#include "platform/Localization.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tasks/TXTaskDates.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

namespace inspector {

namespace {

constexpr int kImageWellSide = 64;

} // namespace

// Builds the widgets and their connections but loads no data: rows, check state and enabled states
// come from refreshResources. The order of construction counts, since the data source needs the
// table and the panel's connections need the data source as their context.
QWidget* FigureMetaPopoverController::makeResourcesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("resourcesPage"));
    auto* layout = new QVBoxLayout(page);

    m_resourcesTable = new controls::HVTableView(page);
    m_resourcesTable->setObjectName(QStringLiteral("resourcesTable"));
    m_resourcesTable->setMinimumHeight(140);
    m_resourcesTable->header()->setSectionsClickable(true);
    m_resourcesTable->header()->setSortIndicatorShown(true);
    auto addColumn = [this](const QString& identifier, const char* title, int width) {
        auto* column = new controls::TableColumn(identifier);
        column->setTitle(platform::localizedString(title));
        column->setWidth(width);
        m_resourcesTable->addTableColumn(column);
    };
    addColumn(ResourcesTableDataSource::kAssignedColumn, "", 36);
    addColumn(ResourcesTableDataSource::kNameColumn, "Name", 170);
    addColumn(ResourcesTableDataSource::kPercentCompleteColumn, "%", 48);
    m_resourcesTable->setTarget(this);
    // The page starts sorted by name, ascending. sortResourcesSelecting reads this pair both to
    // order the items and to place the header's arrow.
    m_resourceSortColumnIdentifier = ResourcesTableDataSource::kNameColumn;
    m_resourceSortIsDescending = false;
    m_resourcesTableDataSource = std::make_unique<ResourcesTableDataSource>(*this, m_resourcesTable);
    layout->addWidget(m_resourcesTable, 1);

    m_resourcesFromChildren = new QCheckBox(platform::localizedString("Take resources from children"), page);
    m_resourcesFromChildren->setObjectName(QStringLiteral("resourcesFromChildren"));
    figurepopover::connectAction(m_resourcesFromChildren, this, "takeResourcesInheritFrom:");
    layout->addWidget(m_resourcesFromChildren);

    auto* panel = new QHBoxLayout;
    m_resourceImageWell = new controls::HVImageView(page);
    m_resourceImageWell->setObjectName(QStringLiteral("resourceImageWell"));
    m_resourceImageWell->setEditable(true);
    m_resourceImageWell->setFixedSize(kImageWellSide, kImageWellSide);
    m_resourceImageWell->setTarget(this);
    m_resourceImageWell->setDoubleAction(QStringLiteral("doubleClickResourceImageView:"));
    panel->addWidget(m_resourceImageWell, 0, Qt::AlignTop);

    auto* fields = new QGridLayout;
    m_resourceNameField = new QLineEdit(page);
    m_resourceNameField->setObjectName(QStringLiteral("resourceNameField"));
    m_resourceEmailField = new QLineEdit(page);
    m_resourceEmailField->setObjectName(QStringLiteral("resourceEmailField"));
    fields->addWidget(figurepopover::makeRowLabel(page, "Name:"), 0, 0);
    fields->addWidget(m_resourceNameField, 0, 1);
    fields->addWidget(figurepopover::makeRowLabel(page, "E-mail:"), 1, 0);
    fields->addWidget(m_resourceEmailField, 1, 1);
    // The panel's connections end with the table's data source, before the view goes.
    QObject* context = m_resourcesTableDataSource.get();
    // A resource is never left without a name.
    connect(m_resourceNameField, &QLineEdit::textChanged, context, [this](const QString& text) {
        // Add needs only a name, while Update also needs a selected row to write to. The two
        // buttons are created further down, which works because no text is set before they exist.
        // refreshResourceFields blocks this signal and sets the buttons itself.
        const bool named = !text.trimmed().isEmpty();
        m_resourceAddButton->setEnabled(named);
        m_resourceUpdateButton->setEnabled(named && m_resourcesTable->selectedRow() >= 0);
    });
    // Return in either field acts on whichever button is the default at that moment, so the same
    // key updates a selected resource or adds a new one.
    for (QLineEdit* field : {m_resourceNameField.data(), m_resourceEmailField.data()})
        connect(field, &QLineEdit::returnPressed, context, [this] { pressResourceDefaultButton(); });

    auto* buttons = new QHBoxLayout;
    // The button is taken by reference to the member pointer, so each call fills in the member
    // itself. The calls also fix the order in the row, with the stretch holding New apart from the
    // other three.
    auto addButton = [&](QPointer<QPushButton>& button, const char* title, const char* objectName, const char* action) {
        button = new QPushButton(platform::localizedString(title), page);
        button->setObjectName(QLatin1String(objectName));
        // With auto-default on, a button in a dialog can become the default just by getting the
        // focus. Here refreshResourceFields alone hands that role to Update or Add.
        button->setAutoDefault(false);
        figurepopover::connectAction(button, this, action);
        buttons->addWidget(button);
    };
    addButton(m_resourceResetButton, "New", "resourceResetButton", "resetResource:");
    buttons->addStretch(1);
    addButton(m_resourceRemoveButton, "Remove", "resourceRemoveButton", "removeResource:");
    addButton(m_resourceUpdateButton, "Update", "resourceUpdateButton", "updateResource:");
    addButton(m_resourceAddButton, "Add", "resourceAddButton", "addResource:");
    // The buttons take grid row 2 and span both columns, label and field.
    fields->addLayout(buttons, 2, 0, 1, 2);
    panel->addLayout(fields, 1);
    layout->addLayout(panel);
    return page;
}

// Rebuilds the whole page from the project and the selected figures: the rows, the switch for
// collections, the sort order, the selection and the panel. The editing actions call it after they
// change the resource list or the switch, so pointers into m_resourceItems don't outlast it.
void FigureMetaPopoverController::refreshResources()
{
    if (!m_resourcesTable)
        return;
    const std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> selected = figures();
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    // Without a project or resource manager the list is empty instead of the method returning
    // early, so rows of an earlier project don't stay on show.
    const QList<tavlocore::TXResource> resources =
        owner && owner->resourceManager() ? owner->resourceManager()->resources() : QList<tavlocore::TXResource>();
    m_resourcesTableDataSource->observeResourcesOfProject(owner);
    // Has to come before m_resourceItems is replaced, because the selected rows are translated to
    // UUIDs through the old list.
    const QStringList kept = selectedResourceUUIDs();
    m_resourceItems = ResourceItem::itemsForFigures(resources, selected);

    bool someHaveChildren = false;
    int technique = 0;
    for (const auto& figure : selected) {
        // Only figures with child tasks have a say in the switch, and the first of them with a
        // technique other than 0 decides. Techniques 0, 1, 0 give 1, so the box is unchecked; if
        // all are 0 it is checked.
        if (!tavlocore::TXTaskDates::hasChildTasks(*figure))
            continue;
        someHaveChildren = true;
        if (figure->resourcesTechnique() != 0) {
            technique = figure->resourcesTechnique();
            break;
        }
    }
    const bool editable = canEditResources();
    figurepopover::setCheckState(m_resourcesFromChildren, false, technique == 0);
    m_resourcesFromChildren->setEnabled(editable && someHaveChildren);
    // With technique 0 on figures that have children, the rows can't be edited, since the
    // resources come from the children. Without any children the table stays open to editing
    // although technique is still 0 and the disabled box shows as checked.
    m_resourcesTable->setEnabled(editable && (technique == 1 || !someHaveChildren));

    // Sorting also reloads the table and restores the selection, so the fields, which show the
    // selected row, have to follow it.
    sortResourcesSelecting(kept);
    refreshResourceFields();
}

// Names the selection by UUID rather than by row, because row numbers lose their meaning once the
// items are sorted or rebuilt. Rows beyond the item list are skipped.
QStringList FigureMetaPopoverController::selectedResourceUUIDs() const
{
    QStringList uuids;
    if (!m_resourcesTable)
        return uuids;
    for (const int row : m_resourcesTable->selectedRows())
        if (row >= 0 && row < int(m_resourceItems.size()))
            uuids.append(m_resourceItems.at(size_t(row)).resource.uuid());
    return uuids;
}

void FigureMetaPopoverController::sortResources()
{
    // The argument is evaluated before the sort starts, while the selected rows still match the
    // items.
    sortResourcesSelecting(selectedResourceUUIDs());
}

// Sorts the items, reloads the table and selects the rows whose resources are in the given list.
// UUIDs that are no longer present are dropped, and if none is left the selection is cleared. The
// panel isn't refreshed here; callers that need it do so afterwards.
void FigureMetaPopoverController::sortResourcesSelecting(const QStringList& uuids)
{
    if (!m_resourcesTable)
        return;
    ResourceItem::sortItems(m_resourceItems, m_resourceSortColumnIdentifier, m_resourceSortIsDescending);
    // If the table has no such column the arrow stays where it was, though the items have been
    // sorted all the same.
    const int column = m_resourcesTable->columnWithIdentifier(m_resourceSortColumnIdentifier);
    if (column >= 0)
        m_resourcesTable->header()->setSortIndicator(column, m_resourceSortIsDescending ? Qt::DescendingOrder
                                                                                       : Qt::AscendingOrder);
    // The rows moved: the selection follows its resources, and the panel,
    // which names one of them, stays as it is.
    m_resourcesTableDataSource->setFollowingSelection(true);
    m_resourcesTable->reloadData();
    // The rows are looked up in the new order. When a list of three is reversed, a resource
    // selected at row 0 is found at row 2 and selected there.
    QList<int> rows;
    for (int row = 0; row < int(m_resourceItems.size()); ++row)
        if (uuids.contains(m_resourceItems.at(size_t(row)).resource.uuid()))
            rows.append(row);
    if (rows.isEmpty())
        m_resourcesTable->deselectAll(nullptr);
    else
        m_resourcesTable->selectRowIndexesByExtendingSelection(rows, false);
    // Cleared only after the selection is restored, so that the reload and the selection calls all
    // fall within the marked stretch.
    m_resourcesTableDataSource->setFollowingSelection(false);
}

void FigureMetaPopoverController::resourcesTableDidClickColumn(controls::TableColumn* column)
{
    if (!column || !m_resourcesTable)
        return;
    // Ends the editing of a cell, so that its text is taken first.
    m_resourcesTable->setFocus(Qt::MouseFocusReason);
    const QString identifier = column->identifier();
    // A click on the current sort column reverses it. Another column starts descending, except the
    // name, which starts ascending: clicking "%" twice gives descending, then ascending, and a
    // click on "Name" after that gives ascending.
    if (identifier == m_resourceSortColumnIdentifier) {
        m_resourceSortIsDescending = !m_resourceSortIsDescending;
    } else {
        m_resourceSortColumnIdentifier = identifier;
        m_resourceSortIsDescending = identifier != ResourcesTableDataSource::kNameColumn;
    }
    sortResources();
}

// Selects the resource's row and scrolls to it, or clears the selection when the resource is no
// longer listed. The data source is told that this selection is the page's own, so the panel is
// refreshed explicitly at the end.
void FigureMetaPopoverController::selectResourceWithUUID(const QString& uuid)
{
    if (!m_resourcesTable)
        return;
    int found = -1;
    for (int row = 0; row < int(m_resourceItems.size()) && found < 0; ++row)
        if (m_resourceItems.at(size_t(row)).resource.uuid() == uuid)
            found = row;
    m_resourcesTableDataSource->setFollowingSelection(true);
    if (found < 0) {
        m_resourcesTable->deselectAll(nullptr);
    } else {
        m_resourcesTable->selectRowIndexesByExtendingSelection({found}, false);
        m_resourcesTable->scrollRowToVisible(found);
    }
    m_resourcesTableDataSource->setFollowingSelection(false);
    refreshResourceFields();
}

// Fills the panel from the selected row, or empties it with a default resource when there is none.
// It also sets which buttons are enabled and which one Return presses.
void FigureMetaPopoverController::refreshResourceFields()
{
    if (!m_resourcesTable || !m_resourceNameField)
        return;
    const int row = m_resourcesTable->selectedRow();
    const bool selected = row >= 0 && row < int(m_resourceItems.size());
    const tavlocore::TXResource resource =
        selected ? m_resourceItems.at(size_t(row)).resource : tavlocore::TXResource();
    {
        // Setting the text would otherwise emit textChanged, whose handler enables buttons without
        // asking whether the project can be edited. The states set further down do take that into
        // account.
        const QSignalBlocker quietName(m_resourceNameField.data());
        const QSignalBlocker quietEmail(m_resourceEmailField.data());
        m_resourceNameField->setText(resource.name());
        m_resourceEmailField->setText(resource.email());
    }
    m_resourceImageWell->setImage(resource.image());
    const bool editable = canEditResources();
    const bool named = !resource.name().trimmed().isEmpty();
    for (QWidget* panel : std::initializer_list<QWidget*>{m_resourceNameField, m_resourceEmailField, m_resourceImageWell,
                                                          m_resourceResetButton})
        panel->setEnabled(editable);
    // Update is the default with a row selected and Add without one, so exactly one of the two is
    // the default after each refresh.
    m_resourceUpdateButton->setEnabled(editable && selected && named);
    m_resourceUpdateButton->setDefault(selected);
    // Without a row the name field has just been emptied, so Add starts disabled and the
    // textChanged handler enables it once a name is typed. With a named row it is enabled too, and
    // adds a further resource from the panel's values.
    m_resourceAddButton->setEnabled(editable && selected && named);
    m_resourceAddButton->setDefault(!selected);
    m_resourceRemoveButton->setEnabled(editable && selected);
}

// Clicks the default button only if it is enabled, so Return with a blank name does nothing. At
// most one button is clicked.
void FigureMetaPopoverController::pressResourceDefaultButton()
{
    for (QPushButton* button : {m_resourceUpdateButton.data(), m_resourceAddButton.data()})
        if (button && button->isDefault() && button->isEnabled()) {
            button->click();
            return;
        }
}

// Finds the item behind a checkbox or text field in a table cell. The pointer leads into
// m_resourceItems and holds only until the items are sorted or rebuilt, so callers copy the item
// before they start a change. Null comes back for a null widget or one outside the rows.
ResourceItem* FigureMetaPopoverController::resourceItemForCellWidget(const QWidget* widget)
{
    if (!widget || !m_resourcesTable)
        return nullptr;
    const int row = m_resourcesTable->rowForView(widget);
    return row >= 0 && row < int(m_resourceItems.size()) ? &m_resourceItems[size_t(row)] : nullptr;
}

bool FigureMetaPopoverController::canEditResources() const
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    return owner && owner->resourceManager() && !owner->isReadOnly();
}

// Changes to the project's resource list are recorded with the project's undo manager, while
// assignments to figures use undoManager(). Null when there is no project.
platform::UndoManager* FigureMetaPopoverController::resourceListUndoManager() const
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    return owner ? owner->undoManager() : nullptr;
}

} // namespace inspector
