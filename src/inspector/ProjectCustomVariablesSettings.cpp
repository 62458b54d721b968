/*
 * Lists custom variables in a two-column table whose cells are edited in place, and passes edits,
 * additions, deletions and CSV imports on to the manager that holds the variables. The scope
 * pop-up drives it: tag 0 stands for the project's own manager, another editable tag for the store
 * of the personal repository. m_customVariables holds the listed variables and its positions are
 * the table's row numbers, so fillCustomVariables replaces the list and reloads the table
 * together. An edit arrives from a cell's field, is traced back to its row, saved, and as a rule
 * followed by a refill. Row numbers may differ after a refill, so the selection is found again by
 * UUID.
 */
#include "inspector/ProjectCustomVariablesSettings.h"

#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "inspector/ProjectMetaScope.h"
#include "inspector/ProjectPopoverController.h"
#include "platform/Alert.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/parsing/TXParseLimits.h"
#include "tavlocore/parsing/TXStringEncoding.h"
#include "tavlocore/parsing/TXTableTextReader.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXCustomVariableRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryMetaProviders.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace inspector {

namespace {

// The identifiers do double duty: loadView registers the cell factories under them, and
// tableViewViewForTableColumnRow compares against the name one to choose the text.
const QString kNameColumn = QStringLiteral("key");
const QString kValueColumn = QStringLiteral("value");
// Must match the place of the name column in loadView, which adds it first;
// editCustomVariableWithUUID opens the cell at this index.
constexpr int kNameColumnIndex = 0;

// The text of the file in the encoding, or none when it is too large, cannot
// be read or is not valid in it.
std::optional<QString> readTextFile(const QString& path, quint32 encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > tavlocore::kTXParseMaxFileBytes)
        return std::nullopt;
    // One byte more than the limit is asked for, so a file that grows after the size test above is
    // still noticed: the result is then longer than the limit and is refused, not silently cut
    // off.
    const QByteArray bytes = file.read(tavlocore::kTXParseMaxFileBytes + 1);
    if (bytes.size() > tavlocore::kTXParseMaxFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return tavlocore::decodeTextInStringEncoding(bytes, encoding);
}

} // namespace

ProjectCustomVariablesSettings::ProjectCustomVariablesSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
{
}

// The view goes while this object is whole: its fields still report the
// end of editing as they go, and its table asks its data source.
ProjectCustomVariablesSettings::~ProjectCustomVariablesSettings()
{
    // Both links are cut before the view is deleted, so the table cannot call back into this
    // object while it goes. The pointer is null when the view was never built.
    if (m_customVariablesTableView) {
        m_customVariablesTableView->setDelegate(nullptr);
        m_customVariablesTableView->setDataSource(nullptr);
    }
    if (isViewLoaded())
        delete view();
}

QWidget* ProjectCustomVariablesSettings::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ProjectCustomVariablesSettings"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);

    m_customVariableScope = makeProjectMetaScopePopup(view);
    m_customVariableScope->setObjectName(QStringLiteral("customVariableScope"));
    // activated is sent when the user picks an entry, not when code changes the index, so code
    // that sets the scope has to call takeCustomVariablesScope itself.
    connect(m_customVariableScope, &QComboBox::activated, this,
            [this] { takeCustomVariablesScope(m_customVariableScope); });
    layout->addWidget(m_customVariableScope);

    m_customVariablesTableView = new controls::HVTableView(view);
    m_customVariablesTableView->setObjectName(QStringLiteral("customVariablesTableView"));
    m_customVariablesTableView->setMinimumHeight(160);
    // Adds a column and registers the factory for its cells. The factory runs long after loadView
    // has returned, so it captures the identifier and the action by value; a reference would
    // dangle.
    auto addColumn = [this](const QString& identifier, const char* title, int width,
                            void (ProjectCustomVariablesSettings::*action)(QObject*)) {
        auto* column = new controls::TableColumn(identifier);
        column->setTitle(platform::localizedString(title));
        column->setWidth(width);
        m_customVariablesTableView->addTableColumn(column);
        m_customVariablesTableView->registerViewFactoryForIdentifier(
            [this, identifier, action] {
                controls::TableCellView* cell = controls::TableCellView::makeTextCell(identifier);
                QLineEdit* field = cell->textField();
                // editingFinished also comes when the field merely loses focus, so the actions
                // compare the text with the stored one before they save anything.
                connect(field, &QLineEdit::editingFinished, this, [this, field, action] { (this->*action)(field); });
                return cell;
            },
            identifier);
    };
    addColumn(kNameColumn, "Name", 130, &ProjectCustomVariablesSettings::takeCustomVariableNameFrom);
    addColumn(kValueColumn, "Value", 160, &ProjectCustomVariablesSettings::takeCustomVariableValueFrom);
    m_customVariablesTableView->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    m_customVariablesTableView->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
    layout->addWidget(m_customVariablesTableView, 1);

    auto* buttons = new QHBoxLayout;
    // The title is taken as it is, because the plus and minus signs need no translation, while the
    // tip is a key that is localized here. The lambda captures view and buttons by reference,
    // which holds only because it is used within loadView.
    auto makeButton = [&](const QString& title, const char* tip, const QString& name,
                          void (ProjectCustomVariablesSettings::*action)(QObject*)) {
        auto* button = new QPushButton(title, view);
        button->setObjectName(name);
        button->setToolTip(platform::localizedString(tip));
        connect(button, &QPushButton::clicked, this, [this, button, action] { (this->*action)(button); });
        buttons->addWidget(button);
        return button;
    };
    m_addCustomVariableButton = makeButton(QStringLiteral("+"), "Add Custom Variable",
                                           QStringLiteral("addCustomVariableButton"),
                                           &ProjectCustomVariablesSettings::addCustomVariable);
    m_deleteCustomVariableButton = makeButton(QStringLiteral("\u2212"), "Delete Custom Variables",
                                              QStringLiteral("deleteCustomVariableButton"),
                                              &ProjectCustomVariablesSettings::deleteCustomVariable);
    buttons->addStretch(1);
    m_importCustomVariablesButton = makeButton(platform::localizedString("Import..."), "Import Custom Variables",
                                               QStringLiteral("importCustomVariablesButton"),
                                               &ProjectCustomVariablesSettings::importCustomVariables);
    layout->addLayout(buttons);
    return view;
}

// Scope and managers

int ProjectCustomVariablesSettings::scopeTag() const
{
    return selectedProjectMetaScopeTag(m_customVariableScope);
}

bool ProjectCustomVariablesSettings::isScopeEditable() const
{
    return isEditableProjectMetaScopeTag(scopeTag());
}

// May return null, so callers test the result before they use it.
tavlocore::TXRepositoryCustomVariables* ProjectCustomVariablesSettings::personalStore()
{
    return tavlocore::TXCustomVariableRepositoryManager::sharedManager().customVariableManagerForRepository(
        tavlocore::TXRepositoryManager::repositoryManager().personalPath());
}

// Goes by the variable's own owner, not by the scope pop-up, so an edit is saved where the
// variable lives. A project manager is saved outright, a repository store only if it still exists
// and is not read-only; with any other owner nothing happens.
void ProjectCustomVariablesSettings::saveManagerOfVariable(const tavlocore::TXCustomVariable& variable)
{
    const std::shared_ptr<tavlocore::TXCustomVariableOwner> owner = variable.manager();
    if (const auto project = std::dynamic_pointer_cast<tavlocore::TXCustomVariableManager>(owner))
        project->saveOnSuccessClearEdits(true);
    else if (const auto repository = std::dynamic_pointer_cast<tavlocore::TXRepositoryCustomVariableOwner>(owner))
        if (tavlocore::TXRepositoryCustomVariables* store = repository->store(); store && !store->isReadOnly())
            store->saveOnSuccessClearEdits(true);
}

// The counterpart of saveManagerOfVariable for imports and deletions, which touch many variables
// and save once at the end. Every tag other than 0 leads to the personal store, so a new editable
// scope would need a branch of its own here.
void ProjectCustomVariablesSettings::saveScopeManager()
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    if (scopeTag() == 0) {
        if (project)
            project->customVariableManager()->saveOnSuccessClearEdits(true);
    } else if (tavlocore::TXRepositoryCustomVariables* store = personalStore(); store && !store->isReadOnly()) {
        store->saveOnSuccessClearEdits(true);
    }
}

void ProjectCustomVariablesSettings::refreshFiguresWithVariables()
{
    if (const std::shared_ptr<tavlocore::TXProject> project = popoverController().project())
        project->refreshFiguresWithVariables();
}

// Lists

void ProjectCustomVariablesSettings::fillCustomVariables()
{
    // Without a project the old list stays, and m_customVariables may remain unset.
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    if (!project)
        return;
    // Called for its effect: the scope pop-up and the table used below come into being in
    // loadView.
    view();
    m_customVariables = project->customVariableManager()->customVariablesWithScope(projectMetaScopeForTag(scopeTag()));
    m_customVariablesTableView->reloadData();
}

// Uses the buttons and the table without null tests, so the view must be loaded first. Deleting
// needs a selected row on top of an editable scope and a project.
void ProjectCustomVariablesSettings::refreshButtons()
{
    const bool editable = isScopeEditable() && popoverController().project();
    m_addCustomVariableButton->setEnabled(editable);
    m_importCustomVariablesButton->setEnabled(editable);
    m_deleteCustomVariableButton->setEnabled(editable && m_customVariablesTableView->numberOfSelectedRows() > 0);
}

void ProjectCustomVariablesSettings::refresh()
{
    view();
    // Fills only when no list was ever fetched; an empty list counts as fetched. Later calls just
    // update the buttons, so whoever changes variables or the scope must call fillCustomVariables
    // directly.
    if (!m_customVariables)
        fillCustomVariables();
    refreshButtons();
}

void ProjectCustomVariablesSettings::takeCustomVariablesScope(QObject*)
{
    // The refill has to be explicit, since refresh would keep the list of the previous scope.
    fillCustomVariables();
    refresh();
}

int ProjectCustomVariablesSettings::selectCustomVariable(const tavlocore::TXCustomVariable& variable)
{
    return selectCustomVariableWithUUID(variable.uuid());
}

// Returns the row found, or -1. A UUID that is not listed clears the selection; without a list or
// a table the selection is left alone.
int ProjectCustomVariablesSettings::selectCustomVariableWithUUID(const QString& uuid)
{
    if (!m_customVariables || !m_customVariablesTableView)
        return -1;
    for (int row = 0; row < m_customVariables->size(); ++row) {
        if (m_customVariables->at(row).uuid() == uuid) {
            m_customVariablesTableView->scrollRowToVisible(row);
            m_customVariablesTableView->selectRowIndexesByExtendingSelection({row}, false);
            return row;
        }
    }
    m_customVariablesTableView->deselectAll(nullptr);
    return -1;
}

void ProjectCustomVariablesSettings::editCustomVariableWithUUID(const QString& uuid)
{
    const int row = selectCustomVariableWithUUID(uuid);
    if (row >= 0)
        m_customVariablesTableView->editColumnRowWithEventSelect(kNameColumnIndex, row, nullptr, true);
}

// Commands

void ProjectCustomVariablesSettings::addCustomVariable(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    const int tag = scopeTag();
    if (!project || !isEditableProjectMetaScopeTag(tag))
        return;
    tavlocore::TXCustomVariable variable = tavlocore::TXCustomVariable::customVariable();
    if (tag == 0) {
        // The manager's returned variable replaces the local one, so the UUID looked up after the
        // refill is that of the variable actually added. The store's call reports only success,
        // and there the local UUID is the one handed over.
        variable = project->customVariableManager()->addCustomVariable(variable);
    } else {
        tavlocore::TXRepositoryCustomVariables* store = personalStore();
        if (!store || !store->addCustomVariable({variable.uuid(), variable.name(), variable.value()}))
            return;
    }
    // The refill must come first, because the new row can only be found and opened for editing
    // once it is in the list. Typing the name then triggers the save in
    // takeCustomVariableNameFrom.
    fillCustomVariables();
    editCustomVariableWithUUID(variable.uuid());
}

void ProjectCustomVariablesSettings::deleteCustomVariable(QObject*)
{
    if (!m_customVariablesTableView)
        return;
    // The button takes the same two steps as the table's delegate protocol, so it asks the same
    // question before it removes the same rows.
    const QList<int> rows = m_customVariablesTableView->selectedRows();
    if (tableViewShouldDeleteRows(m_customVariablesTableView, rows))
        tableViewRemoveRows(m_customVariablesTableView, rows);
}

int ProjectCustomVariablesSettings::rowForCellWidget(QWidget* widget) const
{
    if (!widget || !m_customVariables || !m_customVariablesTableView)
        return -1;
    const int row = m_customVariablesTableView->rowForView(widget);
    // The table and the list are separate, so the row is checked against the list as well: with
    // four variables, rows 0 to 3 pass and row 4 gives -1.
    return row >= 0 && row < m_customVariables->size() ? row : -1;
}

void ProjectCustomVariablesSettings::takeCustomVariableNameFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    // The field sits inside the cell, and it is the cell that the table can map to a row. A sender
    // that is not a line edit gives a null widget and so row -1.
    const int row = rowForCellWidget(field ? field->parentWidget() : nullptr);
    if (row < 0 || !isScopeEditable())
        return;
    tavlocore::TXCustomVariable variable = m_customVariables->at(row);
    if (field->text() == variable.name())
        return;
    // Must be read before setName overwrites the name. Going from an empty name to "width" keeps
    // the row in place; going from "width" to "height" refills the list and selects the variable
    // again by UUID.
    const bool named = !variable.name().isEmpty();
    variable.setName(field->text());
    // Saved also when a just-added variable gets its first name, or that
    // name would be lost with the repository's unsaved edits.
    saveManagerOfVariable(variable);
    if (!named) {
        // The row stays where it is while the user goes on to the value.
        (*m_customVariables)[row] = variable;
        return;
    }
    fillCustomVariables();
    selectCustomVariable(variable);
}

void ProjectCustomVariablesSettings::takeCustomVariableValueFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    const int row = rowForCellWidget(field ? field->parentWidget() : nullptr);
    if (row < 0 || !isScopeEditable())
        return;
    tavlocore::TXCustomVariable variable = m_customVariables->at(row);
    // Leaving the field unchanged ends here, which spares a save, a reload of the table and a
    // refresh of the figures.
    if (field->text() == variable.value())
        return;
    variable.setValue(field->text());
    saveManagerOfVariable(variable);
    fillCustomVariables();
    selectCustomVariable(variable);
    refreshFiguresWithVariables();
}

void ProjectCustomVariablesSettings::importCustomVariables(QObject*)
{
    project::ProjectController* controller = popoverController().projectController();
    if (!controller || !isScopeEditable())
        return;
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    panel->setTitle(platform::localizedString("Import Custom Variables"));
    panel->setPrompt(platform::localizedString("Import"));
    panel->setAllowedFileTypes({QStringLiteral("csv")});
    // The section can be destroyed while the sheet is open; the guarded pointer then reads null
    // and the answer is ignored. The panel is captured by its own callback so that it outlives
    // this method.
    QPointer<ProjectCustomVariablesSettings> self(this);
    panel->beginSheetModalForWindow(controller->window(), [self, panel](int result) {
        if (self && result == platform::ModalResponseOK)
            self->importCustomVariablesFromURL(panel->URL());
    });
}

void ProjectCustomVariablesSettings::importCustomVariablesFromURL(const QUrl& url)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    // Read again here because the sheet is answered later: the scope that counts is the one chosen
    // when the file is imported.
    const int tag = scopeTag();
    if (!project || !isEditableProjectMetaScopeTag(tag))
        return;
    // The setting is a signed 64-bit number but an encoding has 32 unsigned bits. Zero, negative
    // and too large values fall back to Mac OS Roman; a plain cast would turn 4294967297 into 1
    // and pick an unrelated encoding.
    const qint64 stored = platform::UserDefaults::standardUserDefaults().integerForKey(kCSVImportEncodingKey);
    const quint32 encoding = stored <= 0 || stored > qint64(UINT32_MAX) ? tavlocore::kTXStringEncodingMacOSRoman
                                                                        : quint32(stored);
    const std::optional<QString> text = url.isLocalFile() ? readTextFile(url.toLocalFile(), encoding) : std::nullopt;
    tavlocore::TXTableText table;
    QString error;
    // Rows read before a failure are dropped, so a malformed file imports nothing rather than its
    // first part. The code below then runs over an empty table.
    if (!text || text->isEmpty() || !tavlocore::readDelimitedTableText(*text, QLatin1Char(','), table, &error))
        table.rows.clear();

    bool changed = false;
    if (tag == 0) {
        tavlocore::TXCustomVariableManager* manager = project->customVariableManager();
        // The whole import is one step of the project's undo.
        platform::UndoStep step(project->undoManager());
        for (const QStringList& row : table.rows) {
            // A line such as width,10 has the two fields needed; width alone or width,10,cm is
            // passed over without stopping the import.
            if (row.size() != 2)
                continue;
            if (std::optional<tavlocore::TXCustomVariable> existing = manager->customVariableWithName(row.at(0)))
                existing->setValue(row.at(1));
            else
                manager->addCustomVariable(tavlocore::TXCustomVariable::customVariableWithNameValue(row.at(0), row.at(1)));
            changed = true;
        }
    } else if (tavlocore::TXRepositoryCustomVariables* store = personalStore()) {
        for (const QStringList& row : table.rows) {
            if (row.size() != 2)
                continue;
            std::optional<tavlocore::TXRepositoryCustomVariables::CustomVariable> variable =
                store->customVariableWithName(row.at(0));
            // A variable already in the store keeps its UUID and name and only gets a new value.
            // What was looked up is a copy, so both the update and the addition take effect
            // through the addCustomVariable call below.
            if (!variable)
                variable = tavlocore::TXRepositoryCustomVariables::CustomVariable{QString(), row.at(0), QString()};
            variable->value = row.at(1);
            // The call stands before changed on purpose. Written the other way round, the || would
            // skip it once changed is true, and every row after the first success would be lost.
            changed = store->addCustomVariable(*variable) || changed;
        }
    }
    saveScopeManager();
    fillCustomVariables();
    if (changed)
        refreshFiguresWithVariables();
}

// Table

int ProjectCustomVariablesSettings::numberOfRowsInTableView(controls::TableView* tableView)
{
    // Reports no rows until the first fill, as the table may ask while the list is still unset.
    return tableView == m_customVariablesTableView && m_customVariables ? int(m_customVariables->size()) : 0;
}

QWidget* ProjectCustomVariablesSettings::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                        controls::TableColumn* column, int row)
{
    if (tableView != m_customVariablesTableView || !column || !m_customVariables || row < 0
        || row >= m_customVariables->size())
        return nullptr;
    const tavlocore::TXCustomVariable& variable = m_customVariables->at(row);
    auto* cell = qobject_cast<controls::TableCellView*>(
        m_customVariablesTableView->makeViewWithIdentifier(column->identifier()));
    if (!cell)
        return nullptr;
    // Text and editability are set on every request, so the cell matches the current row and scope
    // whether it is new or was used before.
    cell->textField()->setText(column->identifier() == kNameColumn ? variable.name() : variable.value());
    setProjectMetaFieldEditable(cell->textField(), isScopeEditable());
    return cell;
}

void ProjectCustomVariablesSettings::tableViewSelectionDidChange(controls::TableView* tableView)
{
    // The delegate is set in loadView before the delete button is created, so a selection change
    // can arrive while the button pointer is still null.
    if (tableView == m_customVariablesTableView && m_deleteCustomVariableButton)
        m_deleteCustomVariableButton->setEnabled(isScopeEditable()
                                                 && m_customVariablesTableView->numberOfSelectedRows() > 0);
}

bool ProjectCustomVariablesSettings::tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>&)
{
    if (tableView != m_customVariablesTableView || !isScopeEditable())
        return false;
    // Cancel is the first button and Delete the second. The destructive mark and the comparison
    // with the first button's code both rely on this order, so they must change with it.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Delete Selected Custom Variable"), platform::localizedString("Cancel"),
        platform::localizedString("Delete"), QString(),
        platform::localizedString(
            "Are you sure you wish to delete the selected custom variables? You cannot undo this operation."));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    return alert.runModal() != platform::AlertFirstButtonReturn;
}

void ProjectCustomVariablesSettings::tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows)
{
    if (tableView != m_customVariablesTableView || !m_customVariables)
        return;
    // The list is left as it is during the loop, so the row numbers stay valid. Refilling after
    // each removal would shift them: with rows 1 and 3 to delete, taking out row 1 would move the
    // old row 4 to position 3.
    for (const int row : rows) {
        if (row < 0 || row >= m_customVariables->size())
            continue;
        const tavlocore::TXCustomVariable& variable = m_customVariables->at(row);
        // Each variable is removed through its own owner, as in saveManagerOfVariable; one whose
        // owner is of neither kind, or whose store is gone, is passed over.
        const std::shared_ptr<tavlocore::TXCustomVariableOwner> owner = variable.manager();
        if (const auto project = std::dynamic_pointer_cast<tavlocore::TXCustomVariableManager>(owner))
            project->removeCustomVariable(variable);
        else if (const auto repository = std::dynamic_pointer_cast<tavlocore::TXRepositoryCustomVariableOwner>(owner))
            if (tavlocore::TXRepositoryCustomVariables* store = repository->store())
                store->removeCustomVariableWithUUID(variable.uuid());
    }
    // One save covers all the removals. The refill comes before refreshButtons, so that the delete
    // button is set from the reloaded table.
    saveScopeManager();
    fillCustomVariables();
    refreshButtons();
    refreshFiguresWithVariables();
}

} // namespace inspector
