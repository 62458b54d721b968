// The Custom Data page's key commands: the key sheet, deleting, sorting,
// reordering by drag, and key files in and out.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXCustomDataKeyRemoval.h"
#include "tavlocore/project/TXProject.h"

namespace inspector {

using tavlocore::TXCustomDataKey;

namespace {

const QString kKeyFileExtension = QStringLiteral("plist");

} // namespace

void FigureMetaPopoverController::addCustomDataKey(QObject*)
{
    // An empty uuid asks the sheet for a new key.
    beginCustomDataKeySheet(QString());
}

void FigureMetaPopoverController::modifyCustomDataKey(QObject*)
{
    const int row = m_customDataTable ? m_customDataTable->selectedRow() : -1;
    // Without a selected row, as after a double click in an empty selection, the command turns
    // into adding a key.
    if (row < 0) {
        beginCustomDataKeySheet(QString());
        return;
    }
    if (row < m_displayedCustomDataKeyUUIDs.size())
        beginCustomDataKeySheet(m_displayedCustomDataKeyUUIDs.at(row));
}

// Opens the key sheet and returns at once; the project changes later, in the callback, after a
// confirmation. An empty uuid adds a key, any other must belong to a key the manager knows.
void FigureMetaPopoverController::beginCustomDataKeySheet(const QString& uuid)
{
    tavlocore::TXCustomDataKeyManager* manager = customDataKeyManager();
    // The sheet goes over the window the page shows in: the popover, its
    // torn-off panel or the shelf's project window.
    QWidget* window = m_customDataTable ? m_customDataTable->window() : nullptr;
    // One sheet at a time: the member stays set until the callback clears it. The last test also
    // guarantees the manager that is used below without a check.
    if (m_customDataKeySheet || !window || !canChangeCustomDataKeys())
        return;
    std::optional<TXCustomDataKey> existing;
    if (!uuid.isEmpty()) {
        existing = manager->customDataKeyWithUUID(uuid);
        if (!existing)
            return;
    }
    m_customDataKeySheet = EditCustomKeyController::defaultViewController(window);
    if (existing)
        m_customDataKeySheet->setCustomDataKey(*existing);
    // Guarded pointers, because the controller or the sheet may be destroyed while the sheet is
    // open.
    const QPointer<FigureMetaPopoverController> self(this);
    const QPointer<EditCustomKeyController> sheet(m_customDataKeySheet);
    // Settled now and carried along, so the callback knows whether to add or to update without
    // looking at the sheet again.
    const bool adding = !existing;
    m_customDataKeySheet->beginSheetForWindow(window, [self, sheet, adding](int result) {
        // The sheet edited a copy: Cancel leaves the project's key as it was.
        const std::optional<TXCustomDataKey> edited =
            sheet && result == kEditCustomKeyConfirm ? std::optional(sheet->customDataKey()) : std::nullopt;
        // Comes after the key has been copied out above. Deletion is deferred because the sheet
        // may still be running the code that called back.
        if (sheet)
            sheet->deleteLater();
        if (!self)
            return;
        // Cleared ahead of the returns below; otherwise a cancelled sheet would keep the next one
        // from opening.
        self->m_customDataKeySheet = nullptr;
        // Fetched again, since the project may have closed, changed or become read-only while the
        // sheet was open.
        tavlocore::TXCustomDataKeyManager* keys = self->customDataKeyManager();
        if (!edited || !keys || !self->canChangeCustomDataKeys())
            return;
        if (adding)
            keys->addCustomDataKey(*edited);
        else
            keys->updateCustomDataKey(*edited);
        self->refreshCustomData();
        // Selects by uuid after the refresh, because the key's row is known only then. A new key
        // has no values yet, so with the filter on it has no row and the selection ends up empty.
        self->selectCustomDataKeyUUIDs({edited->uuid()});
    });
}

void FigureMetaPopoverController::deleteCustomDataKey(QObject*)
{
    // Taken before the alert, so the keys deleted are the ones the user was asked about, even if
    // the selection changes meanwhile.
    const QStringList uuids = selectedCustomDataKeyUUIDs();
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    if (uuids.isEmpty() || !project || !canChangeCustomDataKeys())
        return;
    QString message;
    QString informative;
    if (uuids.size() == 1) {
        // A single key is named in the question; if it has vanished there is nothing to ask about.
        // Several keys share a general text.
        const std::optional<TXCustomDataKey> key = project->customDataKeyManager()->customDataKeyWithUUID(uuids.first());
        if (!key)
            return;
        const QString name = key->name().isEmpty() ? platform::localizedString("Unknown") : key->name();
        message = platform::localizedString("Delete Custom Key");
        informative = platform::localizedFormat("Are you sure you wish to delete the custom key \"%@\" from all figures "
                                                "in this project? This cannot be undone.",
                                                {name});
    } else {
        message = platform::localizedString("Delete Custom Keys");
        informative = platform::localizedString("Are you sure you wish to delete the selected custom keys from all "
                                                "figures in this project? This cannot be undone.");
    }
    platform::Alert alert;
    alert.setAlertStyle(platform::AlertStyle::Critical);
    alert.setMessageText(message);
    alert.setInformativeText(informative);
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    const int remove = alert.addButtonWithTitle(platform::localizedFormat("%@ Delete", {hvcore::warningEmoji()}));
    // Escape cancels and the plain D key confirms, so Return is not assigned to the deletion here.
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(remove, QKeySequence(QStringLiteral("d")));
    alert.setButtonHasDestructiveAction(remove, true);
    if (alert.runModal() != remove)
        return;
    // The alert may have outlived the project.
    const std::shared_ptr<tavlocore::TXProject> still = this->project();
    // The uuids belong to the project that was asked about. If another one is showing now, or this
    // one became read-only, nothing is deleted.
    if (still != project || !canChangeCustomDataKeys())
        return;
    tavlocore::removeCustomDataKeysWithUUIDsFromProject(*project, uuids);
    refreshCustomData();
}

void FigureMetaPopoverController::sortCustomDataKeys(QObject*)
{
    tavlocore::TXCustomDataKeyManager* manager = customDataKeyManager();
    if (!manager || !canChangeCustomDataKeys())
        return;
    // Sorting changes which key sits in which row, so the selection is carried over as uuids and
    // restored after the refresh.
    const QStringList selected = selectedCustomDataKeyUUIDs();
    manager->sortCustomDataKeysByName();
    refreshCustomData();
    selectCustomDataKeyUUIDs(selected);
}

// Returns true once the move was handed to the manager, and false when the keys may not be changed
// or none is left to move.
bool FigureMetaPopoverController::moveCustomDataKeysToRow(const QStringList& uuids, int row)
{
    tavlocore::TXCustomDataKeyManager* manager = customDataKeyManager();
    if (!manager || !canChangeCustomDataKeys())
        return false;
    // From here on the manager's version of the list is used, both for the move and for the new
    // selection, not the order the caller passed.
    const QStringList moved = manager->sortCustomDataKeyUUIDs(uuids);
    if (moved.isEmpty())
        return false;
    // A negative row means no particular place and becomes the end of the displayed list: with six
    // keys showing, -1 turns into 6.
    manager->moveCustomDataKeyUUIDsToIndex(moved, row < 0 ? int(m_displayedCustomDataKeyUUIDs.size()) : row);
    refreshCustomData();
    selectCustomDataKeyUUIDs(moved);
    return true;
}

void FigureMetaPopoverController::importCustomDataKeysFromProject(QObject*)
{
    importCustomDataKeys(true);
}

void FigureMetaPopoverController::importCustomDataKeysFromFile(QObject*)
{
    importCustomDataKeys(false);
}

// Both import commands meet here; the flag picks the file type the panel accepts and the manager's
// reading method.
void FigureMetaPopoverController::importCustomDataKeys(bool fromProject)
{
    project::ProjectController* controller = projectController();
    if (!controller || !canChangeCustomDataKeys())
        return;
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    panel->setPrompt(platform::localizedString("Import"));
    panel->setAllowedFileTypes({fromProject ? tavlocore::TXProject::projectFileExtension() : kKeyFileExtension});
    const QPointer<FigureMetaPopoverController> self(this);
    // The callback holds the panel, which keeps it alive after this method returns and lets its
    // URL be read once the user has chosen.
    panel->beginSheetModalForWindow(controller->window(), [self, panel, fromProject](int result) {
        if (!self || result != platform::ModalResponseOK || panel->URL().isEmpty())
            return;
        tavlocore::TXCustomDataKeyManager* manager = self->customDataKeyManager();
        // The first check was made before the panel opened; the project may have gone or turned
        // read-only since then.
        if (!manager || !self->canChangeCustomDataKeys())
            return;
        // A file that cannot be read whole brings in nothing.
        tavlocore::TXError error;
        const bool imported = fromProject ? manager->importFromProjectAtURL(panel->URL(), &error)
                                          : manager->importFromURL(panel->URL(), &error);
        if (!imported) {
            hvcore::HVRunWarningAlert(platform::localizedString("The custom data keys cannot be imported."),
                                      error.localizedDescription);
            // Leaves the table as it is, since a failed import has nothing new to show.
            return;
        }
        self->refreshCustomData();
    });
}

void FigureMetaPopoverController::exportCustomDataKeysToFile(QObject*)
{
    project::ProjectController* controller = projectController();
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    // Needs a key manager but no right to change it, in line with the menu validation for
    // exporting.
    if (!controller || !project || !project->customDataKeyManager())
        return;
    auto panel = std::make_shared<platform::SavePanel>();
    panel->setPrompt(platform::localizedString("Export"));
    // A project named Plan gets the suggestion "Plan Custom Data Keys".
    panel->setNameFieldStringValue(platform::localizedFormat("%@ Custom Data Keys", {project->name()}));
    panel->setAllowedFileTypes({kKeyFileExtension});
    const QPointer<FigureMetaPopoverController> self(this);
    panel->beginSheetModalForWindow(controller->window(), [self, panel](int result) {
        if (!self || result != platform::ModalResponseOK || panel->URL().isEmpty())
            return;
        // Looked up when the user confirms, so the file gets the keys as they are then. If the
        // manager is gone, nothing is written and no warning appears.
        const tavlocore::TXCustomDataKeyManager* manager = self->customDataKeyManager();
        tavlocore::TXError error;
        if (manager && !manager->exportToURL(panel->URL(), &error))
            hvcore::HVRunWarningAlert(platform::localizedString("The custom data keys cannot be exported."),
                                      error.localizedDescription);
    });
}

} // namespace inspector
