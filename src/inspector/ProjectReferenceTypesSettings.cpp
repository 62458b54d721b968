/*
 * Lists reference types in a table of three columns and passes each edit to the manager or store
 * that owns the type. The tag of the scope pop-up selects the target: 0 means the project's
 * manager, another tag the personal repository's store. fillReferenceTypes puts the types of the
 * scope into m_referenceTypes, and the table callbacks and cell handlers then find a type by its
 * row in that list, so the list and the table have to change together. Handlers work on a copy of
 * the listed type, save it, and then refill the list or replace the one entry.
 */
#include "inspector/ProjectReferenceTypesSettings.h"

#include "controls/colour/HVColorWell.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "hvcore/ColorStrings.h"
#include "inspector/ProjectMetaScope.h"
#include "inspector/ProjectPopoverController.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXReferenceTypeRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryMetaProviders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace inspector {

namespace {

// Each identifier names a column and also the factory that makes its cells; the two uses must
// agree, because the table's cells are requested by the column's identifier.
const QString kVisibleColumn = QStringLiteral("ReferencesVisibleID");
const QString kNameColumn = QStringLiteral("ReferencesNameID");
const QString kColorColumn = QStringLiteral("ReferencesColorID");
// Follows the order of the addColumn calls in loadView: Show is 0, Name is 1, Color is 2. Moving a
// column means changing this too, or editing would start in the wrong cell.
constexpr int kNameColumnIndex = 1;

} // namespace

// Twenty colours, built at the first call and kept for the life of the program, so the returned
// reference stays valid. The stored colour counter is a position in this list, so reordering it
// changes which colour comes next.
const QStringList& ProjectReferenceTypesSettings::referenceTypeColorPalette()
{
    static const QStringList palette{
        QStringLiteral("#e6194B"), QStringLiteral("#3cb44b"), QStringLiteral("#ffe119"), QStringLiteral("#4363d8"),
        QStringLiteral("#f58231"), QStringLiteral("#911eb4"), QStringLiteral("#42d4f4"), QStringLiteral("#f032e6"),
        QStringLiteral("#bfef45"), QStringLiteral("#fabebe"), QStringLiteral("#469990"), QStringLiteral("#e6beff"),
        QStringLiteral("#9A6324"), QStringLiteral("#fffac8"), QStringLiteral("#800000"), QStringLiteral("#aaffc3"),
        QStringLiteral("#808000"), QStringLiteral("#ffd8b1"), QStringLiteral("#000075"), QStringLiteral("#a9a9a9")};
    return palette;
}

ProjectReferenceTypesSettings::ProjectReferenceTypesSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
{
}

// The view goes while this object is whole: its fields still report the
// end of editing as they go, and its table asks its data source.
ProjectReferenceTypesSettings::~ProjectReferenceTypesSettings()
{
    // Detached first so that the table cannot call back into this object while it is being torn
    // down. The QPointer is null if the table has already gone.
    if (m_referencesTableView) {
        m_referencesTableView->setDelegate(nullptr);
        m_referencesTableView->setDataSource(nullptr);
    }
    // Other methods call view() to get the widgets built, so the test keeps a section that was
    // never shown from building a view just to delete it.
    if (isViewLoaded())
        delete view();
}

// Builds the pop-up, the table and the button row from top to bottom. The widgets end up under the
// one returned view, so deleting it deletes them and clears the QPointers.
QWidget* ProjectReferenceTypesSettings::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ProjectReferenceTypesSettings"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);

    m_referenceTypeScope = makeProjectMetaScopePopup(view);
    m_referenceTypeScope->setObjectName(QStringLiteral("referenceTypeScope"));
    // activated is emitted for a choice by the user, not when code sets the index, so code that
    // changes the scope has to refill the list itself.
    connect(m_referenceTypeScope, &QComboBox::activated, this, [this] { takeReferenceTypesScope(m_referenceTypeScope); });
    layout->addWidget(m_referenceTypeScope);

    m_referencesTableView = new controls::HVTableView(view);
    m_referencesTableView->setObjectName(QStringLiteral("referencesTableView"));
    m_referencesTableView->setMinimumHeight(160);
    auto addColumn = [this](const QString& identifier, const char* title, int width) {
        auto* column = new controls::TableColumn(identifier);
        column->setTitle(platform::localizedString(title));
        column->setWidth(width);
        m_referencesTableView->addTableColumn(column);
    };
    addColumn(kVisibleColumn, "Show", 44);
    addColumn(kNameColumn, "Name", 180);
    addColumn(kColorColumn, "Color", 60);
    // A factory connects its cell once, when the cell is made, and captures the widget rather than
    // a row. The handler asks the table for the row at the time of the signal, so the connection
    // stays right when rows move.
    m_referencesTableView->registerViewFactoryForIdentifier(
        [this] {
            auto* checkbox = new QCheckBox;
            checkbox->setObjectName(kVisibleColumn);
            // clicked is not emitted by setChecked, so filling a cell does not write the
            // visibility back to the manager.
            connect(checkbox, &QCheckBox::clicked, this, [this, checkbox] { takeReferenceVisibleFrom(checkbox); });
            return checkbox;
        },
        kVisibleColumn);
    m_referencesTableView->registerViewFactoryForIdentifier(
        [this] {
            controls::TableCellView* cell = controls::TableCellView::makeTextCell(kNameColumn);
            QLineEdit* field = cell->textField();
            // editingFinished comes with Return and also with loss of focus, so the handler can
            // run when nothing was changed.
            connect(field, &QLineEdit::editingFinished, this, [this, field] { takeReferenceNameFrom(field); });
            return cell;
        },
        kNameColumn);
    m_referencesTableView->registerViewFactoryForIdentifier(
        [this] {
            auto* well = new controls::HVColorWell;
            well->setObjectName(kColorColumn);
            connect(well, &controls::HVColorWell::colorChanged, this, [this, well] { takeReferenceColorFrom(well); });
            return well;
        },
        kColorColumn);
    // Set after the columns and factories, so that a query from the table from here on finds them
    // in place.
    m_referencesTableView->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    m_referencesTableView->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
    layout->addWidget(m_referencesTableView, 1);

    auto* buttons = new QHBoxLayout;
    m_addReferenceButton = new QPushButton(QStringLiteral("+"), view);
    m_addReferenceButton->setObjectName(QStringLiteral("addReferenceButton"));
    m_addReferenceButton->setToolTip(platform::localizedString("Add Reference Type"));
    connect(m_addReferenceButton, &QPushButton::clicked, this, [this] { addReferenceType(m_addReferenceButton); });
    m_deleteReferenceButton = new QPushButton(QStringLiteral("\u2212"), view);
    m_deleteReferenceButton->setObjectName(QStringLiteral("deleteReferenceButton"));
    m_deleteReferenceButton->setToolTip(platform::localizedString("Delete Reference Types"));
    connect(m_deleteReferenceButton, &QPushButton::clicked, this,
            [this] { deleteReferenceType(m_deleteReferenceButton); });
    buttons->addWidget(m_addReferenceButton);
    buttons->addWidget(m_deleteReferenceButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return view;
}

// Scope and managers

int ProjectReferenceTypesSettings::scopeTag() const
{
    return selectedProjectMetaScopeTag(m_referenceTypeScope);
}

bool ProjectReferenceTypesSettings::isScopeEditable() const
{
    return isEditableProjectMetaScopeTag(scopeTag());
}

// Looked up again at each call from the current personal path, so no store pointer is kept here
// that could go stale.
tavlocore::TXRepositoryReferenceTypes* ProjectReferenceTypesSettings::personalStore()
{
    return tavlocore::TXReferenceTypeRepositoryManager::sharedManager().referenceTypeManagerForRepository(
        tavlocore::TXRepositoryManager::repositoryManager().personalPath());
}

// In the project scope the type's own manager holds the hidden UUIDs, otherwise the personal store
// does. When the manager or store is lacking, the type counts as visible.
bool ProjectReferenceTypesSettings::isHidden(const tavlocore::TXReferenceType& type) const
{
    if (scopeTag() == 0) {
        const auto manager = std::dynamic_pointer_cast<tavlocore::TXReferenceTypeManager>(type.manager());
        return manager && manager->isHiddenReferenceTypeUUID(type.uuid());
    }
    tavlocore::TXRepositoryReferenceTypes* personal = personalStore();
    return personal && personal->isHiddenReferenceTypeUUID(type.uuid());
}

// The owner's dynamic type decides where to save. A null owner fails both casts and nothing is
// saved; a store that is read-only is not asked to save.
void ProjectReferenceTypesSettings::saveManagerOfType(const tavlocore::TXReferenceType& type)
{
    const std::shared_ptr<tavlocore::TXReferenceTypeOwner> owner = type.manager();
    if (const auto project = std::dynamic_pointer_cast<tavlocore::TXReferenceTypeManager>(owner))
        project->saveOnSuccessClearEdits(true);
    else if (const auto repository = std::dynamic_pointer_cast<tavlocore::TXRepositoryReferenceTypeOwner>(owner))
        if (tavlocore::TXRepositoryReferenceTypes* store = repository->store(); store && !store->isReadOnly())
            store->saveOnSuccessClearEdits(true);
}

// Goes by scope instead of by type, so that one save can close a whole batch of removals.
void ProjectReferenceTypesSettings::saveScopeManager()
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    if (scopeTag() == 0) {
        if (project)
            project->referenceTypeManager()->saveOnSuccessClearEdits(true);
    } else if (tavlocore::TXRepositoryReferenceTypes* store = personalStore(); store && !store->isReadOnly()) {
        store->saveOnSuccessClearEdits(true);
    }
}

// Lists

void ProjectReferenceTypesSettings::fillReferenceTypes()
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    // Without a project the previous list stays as it was. If there was none, the table goes on
    // reporting zero rows.
    if (!project)
        return;
    // Called for its effect: the pop-up read by scopeTag and the table reloaded below exist only
    // after the view is loaded.
    view();
    // The project's manager is asked in every scope. Passing false keeps hidden types in the list,
    // where their unticked box lets the user show them again.
    m_referenceTypes =
        project->referenceTypeManager()->referenceTypesWithScopeOnlyVisible(projectMetaScopeForTag(scopeTag()), false);
    // Rows are positions in the list just replaced, so the table has to reload before a row number
    // is used again.
    m_referencesTableView->reloadData();
}

void ProjectReferenceTypesSettings::refreshButtons()
{
    const bool editable = isScopeEditable();
    // Adding needs an editable scope and a project, the same conditions that addReferenceType
    // checks; deleting needs a selected row as well.
    m_addReferenceButton->setEnabled(editable && popoverController().project());
    m_deleteReferenceButton->setEnabled(editable && m_referencesTableView->numberOfSelectedRows() > 0);
}

void ProjectReferenceTypesSettings::refresh()
{
    view();
    // Filled here only the first time, so later refreshes leave the rows and the selection alone.
    // Code that needs new rows must call fillReferenceTypes.
    if (!m_referenceTypes)
        fillReferenceTypes();
    refreshButtons();
}

void ProjectReferenceTypesSettings::takeReferenceTypesScope(QObject*)
{
    // An explicit fill is needed because refresh skips it once a list exists. The new tag is read
    // from the pop-up, not from the sender.
    fillReferenceTypes();
    refresh();
}

int ProjectReferenceTypesSettings::selectReferenceType(const tavlocore::TXReferenceType& type)
{
    return selectReferenceTypeWithUUID(type.uuid());
}

int ProjectReferenceTypesSettings::selectReferenceTypeWithUUID(const QString& uuid)
{
    // Before the first fill there is nothing to search, so the table is left untouched.
    if (!m_referenceTypes || !m_referencesTableView)
        return -1;
    // Compares UUIDs because each fill replaces the listed objects; the first match wins.
    for (int row = 0; row < m_referenceTypes->size(); ++row) {
        if (m_referenceTypes->at(row).uuid() == uuid) {
            m_referencesTableView->scrollRowToVisible(row);
            m_referencesTableView->selectRowIndexesByExtendingSelection({row}, false);
            return row;
        }
    }
    m_referencesTableView->deselectAll(nullptr);
    return -1;
}

void ProjectReferenceTypesSettings::editReferenceTypeWithUUID(const QString& uuid)
{
    const int row = selectReferenceTypeWithUUID(uuid);
    // A type outside the current scope gives -1, and then no editing starts. The event is null
    // because no click began the edit.
    if (row >= 0)
        m_referencesTableView->editColumnRowWithEventSelect(kNameColumnIndex, row, nullptr, true);
}

// Commands

void ProjectReferenceTypesSettings::addReferenceType(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    const int tag = scopeTag();
    if (!project || !isEditableProjectMetaScopeTag(tag))
        return;
    tavlocore::TXReferenceType type = tavlocore::TXReferenceType::referenceType();
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QStringList& palette = referenceTypeColorPalette();
    // The remainder makes the palette repeat. A stored 19 gives index 19, the last colour, and
    // stores 20; next time 20 % 20 is 0, the first colour, and 1 is stored.
    const quint64 index = defaults.unsignedForKeyWithDefault(kReferenceTypeColorIndexKey, 0) % quint64(palette.size());
    type.setColor(hvcore::colorForString(palette.at(int(index))));
    defaults.setIntegerForKey(qint64(index + 1), kReferenceTypeColorIndexKey);
    if (tag == 0) {
        // The manager's returned type replaces the local one, since its UUID is what finds the new
        // row below.
        type = project->referenceTypeManager()->addReferenceType(type);
    } else {
        tavlocore::TXRepositoryReferenceTypes* store = personalStore();
        // With no store, or one that refuses the type, the method ends before the refill, so the
        // list and the selection stay as they were. The colour counter has already moved on by
        // then.
        if (!store || !store->addReferenceType({type.uuid(), type.name(), type.color()}))
            return;
        store->saveOnSuccessClearEdits(true);
    }
    // The new type has no row until the list is refilled, so this must come before editing.
    // Searching by UUID works wherever the type lands.
    fillReferenceTypes();
    editReferenceTypeWithUUID(type.uuid());
}

void ProjectReferenceTypesSettings::deleteReferenceType(QObject*)
{
    if (!m_referencesTableView)
        return;
    const QList<int> rows = m_referencesTableView->selectedRows();
    // Calls the same two delegate methods that the table is given, so the button asks for the same
    // confirmation and removes rows in the same way.
    if (tableViewShouldDeleteRows(m_referencesTableView, rows))
        tableViewRemoveRows(m_referencesTableView, rows);
}

// Returns a copy, so changing the result does not replace the entry in m_referenceTypes. The row
// is checked against the list because a cell can still report after its row has gone.
std::optional<tavlocore::TXReferenceType> ProjectReferenceTypesSettings::typeForCellWidget(QWidget* widget) const
{
    if (!widget || !m_referenceTypes || !m_referencesTableView)
        return std::nullopt;
    const int row = m_referencesTableView->rowForView(widget);
    if (row < 0 || row >= m_referenceTypes->size())
        return std::nullopt;
    return m_referenceTypes->at(row);
}

void ProjectReferenceTypesSettings::takeReferenceVisibleFrom(QObject* sender)
{
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    // A failed cast gives a null checkbox, which yields no type, so the return below also guards
    // the later use of the checkbox.
    const std::optional<tavlocore::TXReferenceType> type = typeForCellWidget(checkbox);
    if (!type)
        return;
    const bool visible = checkbox->isChecked();
    // There is no test for an editable scope, unlike in the name and colour handlers: hiding
    // records a UUID with the project's manager or the personal store and does not edit the type.
    if (scopeTag() == 0) {
        const auto manager = std::dynamic_pointer_cast<tavlocore::TXReferenceTypeManager>(type->manager());
        if (!manager)
            return;
        if (visible)
            manager->removeHiddenReferenceTypeUUID(type->uuid());
        else
            manager->addHiddenReferenceTypeUUID(type->uuid());
        manager->saveOnSuccessClearEdits(true);
        return;
    }
    tavlocore::TXRepositoryReferenceTypes* personal = personalStore();
    if (!personal)
        return;
    if (visible)
        personal->removeHiddenReferenceTypeUUID(type->uuid());
    else
        personal->addHiddenReferenceTypeUUID(type->uuid());
    if (!personal->isReadOnly())
        personal->saveOnSuccessClearEdits(true);
}

void ProjectReferenceTypesSettings::takeReferenceNameFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    // The field sits inside a TableCellView, and that parent is the cell whose row the table is
    // asked for.
    std::optional<tavlocore::TXReferenceType> type = typeForCellWidget(field ? field->parentWidget() : nullptr);
    if (!type || !isScopeEditable())
        return;
    // Stops a mere loss of focus, or a second signal after Return, from saving and reloading the
    // table.
    if (field->text() == type->name())
        return;
    type->setName(field->text());
    saveManagerOfType(*type);
    // The refill may put the renamed type on another row, so the selection is restored by its
    // UUID.
    fillReferenceTypes();
    selectReferenceType(*type);
}

void ProjectReferenceTypesSettings::takeReferenceColorFrom(QObject* sender)
{
    auto* well = qobject_cast<controls::HVColorWell*>(sender);
    std::optional<tavlocore::TXReferenceType> type = typeForCellWidget(well);
    if (!type || !isScopeEditable())
        return;
    type->setColor(well->color());
    saveManagerOfType(*type);
    // The list keeps its objects until the next fill; this one follows.
    (*m_referenceTypes)[m_referencesTableView->rowForView(well)] = *type;
}

// Table

int ProjectReferenceTypesSettings::numberOfRowsInTableView(controls::TableView* tableView)
{
    // Reports zero rows before the first fill and for a table other than this one.
    return tableView == m_referencesTableView && m_referenceTypes ? int(m_referenceTypes->size()) : 0;
}

QWidget* ProjectReferenceTypesSettings::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                       controls::TableColumn* column, int row)
{
    if (tableView != m_referencesTableView || !column || !m_referenceTypes || row < 0
        || row >= m_referenceTypes->size())
        return nullptr;
    const tavlocore::TXReferenceType& type = m_referenceTypes->at(row);
    const bool editable = isScopeEditable();
    QWidget* cell = m_referencesTableView->makeViewWithIdentifier(column->identifier());
    // The widget's class tells which column is being filled. The checkbox stays enabled in every
    // scope, while the name and colour follow the scope's editability. A null cell fails all three
    // casts and is returned as it is.
    if (auto* checkbox = qobject_cast<QCheckBox*>(cell)) {
        checkbox->setChecked(!isHidden(type));
    } else if (auto* text = qobject_cast<controls::TableCellView*>(cell)) {
        text->textField()->setText(type.name());
        setProjectMetaFieldEditable(text->textField(), editable);
    } else if (auto* well = qobject_cast<controls::HVColorWell*>(cell)) {
        well->setColor(type.color());
        well->setEnabled(editable);
    }
    return cell;
}

void ProjectReferenceTypesSettings::tableViewSelectionDidChange(controls::TableView* tableView)
{
    // The button is created after the table in loadView, so a selection change can arrive while it
    // is still null.
    if (tableView == m_referencesTableView && m_deleteReferenceButton)
        m_deleteReferenceButton->setEnabled(isScopeEditable() && m_referencesTableView->numberOfSelectedRows() > 0);
}

bool ProjectReferenceTypesSettings::tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>&)
{
    // The rows are not looked at: one question covers the whole selection, however many rows it
    // has.
    if (tableView != m_referencesTableView || !isScopeEditable())
        return false;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Delete Selected Reference Types"), platform::localizedString("Cancel"),
        platform::localizedString("Delete"), QString(),
        platform::localizedString(
            "Are you sure you wish to delete the selected reference types? You cannot undo this operation."));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    // Cancel is the first button, so its return code is the one that refuses the deletion. The
    // call waits until the alert is answered.
    return alert.runModal() != platform::AlertFirstButtonReturn;
}

void ProjectReferenceTypesSettings::tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows)
{
    if (tableView != m_referencesTableView || !m_referenceTypes)
        return;
    // The list is not changed in this loop, so row numbers stay valid as owners drop their types.
    // With rows 1 and 3, removing the type at 1 leaves the type at 3 where it was; a refill inside
    // the loop could shift it.
    for (const int row : rows) {
        if (row < 0 || row >= m_referenceTypes->size())
            continue;
        const tavlocore::TXReferenceType& type = m_referenceTypes->at(row);
        const std::shared_ptr<tavlocore::TXReferenceTypeOwner> owner = type.manager();
        if (const auto project = std::dynamic_pointer_cast<tavlocore::TXReferenceTypeManager>(owner))
            project->removeReferenceType(type);
        else if (const auto repository = std::dynamic_pointer_cast<tavlocore::TXRepositoryReferenceTypeOwner>(owner))
            if (tavlocore::TXRepositoryReferenceTypes* store = repository->store())
                store->removeReferenceTypeWithUUID(type.uuid());
    }
    // Saved once after all removals, then refilled so that the removed types leave the table. The
    // buttons come last because they depend on the selection left after the reload.
    saveScopeManager();
    fillReferenceTypes();
    refreshButtons();
}

} // namespace inspector
