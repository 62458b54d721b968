// The "Advanced" tab: the password (its own section), the per-project
// backups, where the asset library lives, the lockfile and the project's
// identifier.
#include "inspector/ProjectPopoverController.h"

#include "inspector/ProjectPasswordSettings.h"

#include "controls/ProgressController.h"
#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Bookmark.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace inspector {

namespace {

// These four keys live in the project's own preferences. The presence of "Backup" marks the
// override, and its value says whether backups are on.
const QString kBackupKey = QStringLiteral("Backup");
const QString kBackupFrequencyKey = QStringLiteral("Backup Frequency");
const QString kBackupFolderBookmarkKey = QStringLiteral("Backup Folder Bookmark");
const QString kBackupFolderKey = QStringLiteral("Backup Folder");
// These two are read from the user defaults and apply where the project has no value of its own.
const QString kBackupProjectsEnabledKey = QStringLiteral("Backup Projects Enabled");
const QString kBackupProjectsFrequencyKey = QStringLiteral("Backup Projects Frequency");
// A project identifier is a UUID string.
constexpr int kProjectUUIDLength = 36;

// Brings paths to one form so that they can be compared as text: "/a/b/../c/" becomes "/a/c".
// Symbolic links are not resolved.
QString cleanPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

// Builds and connects the widgets but fills in no project values; refreshBackups() and
// refreshAdvancedFiles() do that. The password section must exist already, since its view goes in
// at the top. The returned tab has no parent yet, so the caller has to place it.
QWidget* ProjectPopoverController::makeAdvancedTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("advancedTab"));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(m_passwordSettings->view());

    auto* backups = new QGroupBox(platform::localizedString("Backups"), tab);
    auto* grid = new QGridLayout(backups);
    m_backupsOverrideEnabledCheckbox =
        new QCheckBox(platform::localizedString("Override the backup settings for this project"), backups);
    m_backupsOverrideEnabledCheckbox->setObjectName(QStringLiteral("backupsOverrideEnabledCheckbox"));
    connect(m_backupsOverrideEnabledCheckbox, &QCheckBox::clicked, this,
            [this] { takeBackupOverrideFrom(m_backupsOverrideEnabledCheckbox); });
    grid->addWidget(m_backupsOverrideEnabledCheckbox, 0, 0, 1, 4);
    m_backupsEnabledCheckbox = new QCheckBox(platform::localizedString("Back up every"), backups);
    m_backupsEnabledCheckbox->setObjectName(QStringLiteral("backupsEnabledCheckbox"));
    connect(m_backupsEnabledCheckbox, &QCheckBox::clicked, this,
            [this] { takeBackupsEnabledFrom(m_backupsEnabledCheckbox); });
    grid->addWidget(m_backupsEnabledCheckbox, 1, 0);
    m_backupsFrequencyField = new QLineEdit(backups);
    m_backupsFrequencyField->setObjectName(QStringLiteral("backupsFrequencyField"));
    // With a validator set, editingFinished() is held back while the text is not acceptable, so an
    // emptied field is not saved as 0.
    m_backupsFrequencyField->setValidator(new QIntValidator(0, 365, m_backupsFrequencyField));
    m_backupsFrequencyField->setFixedWidth(44);
    connect(m_backupsFrequencyField, &QLineEdit::editingFinished, this, [this] {
        // editingFinished() also comes when the focus merely leaves the field. The modified flag
        // is set by typing and cleared by setText(), so passing through the field saves nothing.
        if (m_backupsFrequencyField->isModified())
            takeBackupsFrequencyFrom(m_backupsFrequencyField);
    });
    grid->addWidget(m_backupsFrequencyField, 1, 1);
    // So narrow a spin box serves as the arrows of the field beside it. It also holds the number
    // that saveBackupSettings() stores, so the two must be kept equal.
    m_backupsFrequencyStepper = new QSpinBox(backups);
    m_backupsFrequencyStepper->setObjectName(QStringLiteral("backupsFrequencyStepper"));
    m_backupsFrequencyStepper->setRange(0, 365);
    m_backupsFrequencyStepper->setFixedWidth(22);
    // Without this, each digit typed into the spin box would send valueChanged() and save the
    // preferences.
    m_backupsFrequencyStepper->setKeyboardTracking(false);
    // Unlike clicked(), valueChanged() is also sent when code sets the value, so setValue() calls
    // need a signal blocker around them.
    connect(m_backupsFrequencyStepper, &QSpinBox::valueChanged, this,
            [this] { takeBackupsFrequencyFrom(m_backupsFrequencyStepper); });
    grid->addWidget(m_backupsFrequencyStepper, 1, 2);
    grid->addWidget(new QLabel(platform::localizedString("days"), backups), 1, 3);
    m_backupPathPathField = new QLineEdit(backups);
    m_backupPathPathField->setObjectName(QStringLiteral("backupPathPathField"));
    // The path changes only through the Choose button, which checks the folder and makes a
    // bookmark for it.
    m_backupPathPathField->setReadOnly(true);
    grid->addWidget(m_backupPathPathField, 2, 0, 1, 3);
    m_backupsChooseButton = new QPushButton(platform::localizedString("Choose…"), backups);
    m_backupsChooseButton->setObjectName(QStringLiteral("backupsChooseButton"));
    connect(m_backupsChooseButton, &QPushButton::clicked, this, [this] { chooseBackupPath(m_backupsChooseButton); });
    grid->addWidget(m_backupsChooseButton, 2, 3);
    layout->addWidget(backups);

    auto* files = new QGroupBox(platform::localizedString("Files"), tab);
    auto* filesGrid = new QGridLayout(files);
    filesGrid->addWidget(new QLabel(platform::localizedString("Asset library:"), files), 0, 0);
    m_externalAssetsPopup = new QComboBox(files);
    m_externalAssetsPopup->setObjectName(QStringLiteral("externalAssetsPopup"));
    // The item data, not the position, is what the handlers read: 0 stands for inside the package,
    // 1 for the folder beside it.
    m_externalAssetsPopup->addItem(platform::localizedString("Inside the project package"), 0);
    m_externalAssetsPopup->addItem(platform::localizedString("In a folder beside the project"), 1);
    // activated() is sent for the user's choices alone, also when the current item is picked
    // again, which is why the handler first looks for a real change.
    connect(m_externalAssetsPopup, &QComboBox::activated, this,
            [this] { takeExternalAssetsFrom(m_externalAssetsPopup); });
    filesGrid->addWidget(m_externalAssetsPopup, 0, 1, 1, 2);
    filesGrid->addWidget(new QLabel(platform::localizedString("Lockfile:"), files), 1, 0);
    m_lockfilePopup = new QComboBox(files);
    m_lockfilePopup->setObjectName(QStringLiteral("lockfilePopup"));
    m_lockfilePopup->addItem(platform::localizedString("Never"), 0);
    m_lockfilePopup->addItem(platform::localizedString("Always"), 1);
    connect(m_lockfilePopup, &QComboBox::activated, this, [this] { takeLockfileFrom(m_lockfilePopup); });
    filesGrid->addWidget(m_lockfilePopup, 1, 1, 1, 2);
    filesGrid->addWidget(new QLabel(platform::localizedString("Identifier:"), files), 2, 0);
    m_projectUUIDField = new QLineEdit(files);
    m_projectUUIDField->setObjectName(QStringLiteral("projectUUIDField"));
    m_projectUUIDField->setMinimumWidth(260);
    connect(m_projectUUIDField, &QLineEdit::editingFinished, this, [this] {
        if (m_projectUUIDField->isModified())
            takeProjectUUIDFrom(m_projectUUIDField);
    });
    filesGrid->addWidget(m_projectUUIDField, 2, 1);
    m_resetProjectUUIDButton = new QPushButton(platform::localizedString("Reset…"), files);
    m_resetProjectUUIDButton->setObjectName(QStringLiteral("resetProjectUUIDButton"));
    connect(m_resetProjectUUIDButton, &QPushButton::clicked, this,
            [this] { resetProjectUUID(m_resetProjectUUIDButton); });
    filesGrid->addWidget(m_resetProjectUUIDButton, 2, 2);
    layout->addWidget(files);
    layout->addStretch();
    return tab;
}

// Library location, lockfile, identifier

void ProjectPopoverController::refreshAdvancedFiles()
{
    // Null until makeAdvancedTab() has run. The other widgets used here are made in that same
    // call, so one test covers them.
    if (!m_externalAssetsPopup)
        return;
    const auto shown = project();
    project::ProjectDocument* document = projectDocument();
    // A missing document counts as read-only, which also keeps the isUntitled() call below from
    // reaching a null pointer.
    const bool readOnly = !document || document->isReadOnly();
    {
        const QSignalBlocker quiet(m_externalAssetsPopup.data());
        // Index -1 leaves the pop-up blank, which is how a missing project is shown.
        m_externalAssetsPopup->setCurrentIndex(
            shown ? m_externalAssetsPopup->findData(shown->useExternalAssetLibraryFolder() ? 1 : 0) : -1);
        // The external folder sits beside the project file, and an untitled document has no such
        // file yet.
        m_externalAssetsPopup->setEnabled(shown && !readOnly && !document->isUntitled());
    }
    {
        const QSignalBlocker quiet(m_lockfilePopup.data());
        // findData() gives -1 for a value that no item carries, so a setting other than 0 or 1
        // shows as a blank pop-up.
        m_lockfilePopup->setCurrentIndex(shown ? m_lockfilePopup->findData(shown->useLockfile()) : -1);
        m_lockfilePopup->setEnabled(shown && !readOnly);
    }
    m_projectUUIDField->setText(shown ? shown->uuid() : QString());
    m_projectUUIDField->setModified(false);
    m_projectUUIDField->setEnabled(shown && !readOnly);
    m_resetProjectUUIDButton->setEnabled(shown && !readOnly);
}

// Asks before it moves the library, with a text that depends on where the library is now. The
// pop-up already shows the new choice at this point, so the project, not the pop-up, tells the
// present place.
void ProjectPopoverController::takeExternalAssetsFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    const auto shown = project();
    project::ProjectDocument* document = projectDocument();
    if (!popUp || !shown || !document || document->isReadOnly())
        return;
    const int current = shown->useExternalAssetLibraryFolder() ? 1 : 0;
    // Picking the current item again ends here, before any alert.
    if (popUp->currentData().toInt() == current)
        return;
    const QString fileName = QFileInfo(document->fileURL().toLocalFile()).fileName();
    const QString informative = current == 1
        ? platform::localizedFormat(
              "Currently this project's asset library is stored in a folder which sits alongside the \"%@\" project "
              "file, therefore outside the project's file package.\n\nThe library can be stored within the project "
              "file package instead which makes it easier to move, copy, rename, and archive.\n\nHowever, this means "
              "the contained assets would not be accessible to Spotlight since it can't search within file packages.",
              {fileName})
        : platform::localizedFormat(
              "Currently this project's asset library is stored within the project's file package, therefore within "
              "the \"%@\" file.\n\nThe library can be stored in an exernal folder which sits alongside the project "
              "file which would permit Spotlight access.\n\nHowever, you MUST remember to keep the project file and "
              "its asset library folder together and in sync when moving or renaming.",
              {fileName});
    // Cancel is the first button and the move the second, so the test below looks for the second
    // button's code.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Move Project Asset Library"), platform::localizedString("Cancel"),
        current == 1 ? platform::localizedString("Move Asset Library Into Project Package")
                     : platform::localizedString("Move Asset Library To External Folder"),
        QString(), informative);
    alert.setAlertStyle(platform::AlertStyle::Critical);
    if (alert.runModal() == platform::AlertSecondButtonReturn) {
        // The save is asked for before the library's place changes.
        document->saveDocument(nullptr);
        controls::ProgressController progress;
        progress.setTitle(platform::localizedString("Moving Asset Library Folder"));
        progress.showWindow();
        // The argument is the new state, the opposite of the present one: with the library inside
        // the package `current` is 0 and true is passed, which moves it out.
        const bool moved = shown->setUseExternalAssetLibraryFolder(current == 0);
        progress.hideWindow();
        if (!moved)
            hvcore::HVRunWarningAlert(platform::localizedString("Error Moving Library Folder"),
                                      platform::localizedString("Sorry, Tavlo was unable to move the project library folder."));
    }
    // Runs after a cancel or a failed move as well, so the pop-up returns to the place the project
    // reports.
    refreshAdvanced();
}

// Stores the setting and then acts on it at once, without waiting for a save or the next opening.
void ProjectPopoverController::takeLockfileFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    const auto shown = project();
    project::ProjectDocument* document = projectDocument();
    if (!popUp || !shown || !document || document->isReadOnly())
        return;
    const int setting = popUp->currentData().toInt();
    // Set before the branches below, because useLockfileResult() is asked afterwards.
    shown->setUseLockfile(setting);
    if (setting == 0)
        document->removeLockfileForProject();
    else if (shown->useLockfileResult())
        document->createLockfileForProject();
}

void ProjectPopoverController::takeProjectUUIDFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    const auto shown = project();
    if (!field || !shown)
        return;
    // Text of another length, say 35 characters, is dropped without a message, and the old
    // identifier comes back below.
    if (field->text().size() == kProjectUUIDLength)
        shown->setUUID(field->text());
    // Read back from the project and not left as typed, so the field shows the identifier the
    // project really holds.
    field->setText(shown->uuid());
    field->setModified(false);
}

void ProjectPopoverController::resetProjectUUID(QObject*)
{
    const auto shown = project();
    if (!shown || shown->isReadOnly())
        return;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Reset Project Identifier"), platform::localizedString("Cancel"),
        platform::localizedString("Reset"), QString(),
        platform::localizedFormat("Each project requires a unique identifier for links and syncing. Would you like "
                                  "to reset this project's identifier (%@)?",
                                  {shown->uuid()}));
    // The second button is Reset; any other answer leaves the identifier alone.
    if (alert.runModal() != platform::AlertSecondButtonReturn)
        return;
    shown->resetUUID();
    // The field is null if the Advanced tab has not been built; the identifier is reset all the
    // same.
    if (m_projectUUIDField) {
        m_projectUUIDField->setText(shown->uuid());
        m_projectUUIDField->setModified(false);
    }
}

// Backups

void ProjectPopoverController::refreshBackups()
{
    // Null until makeAdvancedTab() has run, and then the widgets below do not exist either.
    if (!m_backupsOverrideEnabledCheckbox)
        return;
    const auto shown = project();
    project::ProjectDocument* document = projectDocument();
    // Without a project the map is empty, so the controls show the user defaults and are disabled.
    const QVariantMap preferences = shown ? shown->projectPreferences() : QVariantMap();
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // What counts is that the key is there, not its value. With "Backup" stored as false the
    // override is ticked, "Back up every" is enabled but unticked, and the frequency controls are
    // disabled.
    const bool overridden = preferences.contains(kBackupKey);
    const bool enabled = preferences.contains(kBackupKey)
        ? preferences.value(kBackupKey).toBool()
        : defaults.boolForKeyWithDefault(kBackupProjectsEnabledKey, false);
    // Falls back separately from the flag above: a project that has "Backup" but no frequency
    // takes the user default, and 1 day if that is not set either.
    const qint64 frequency = preferences.contains(kBackupFrequencyKey)
        ? preferences.value(kBackupFrequencyKey).toLongLong()
        : defaults.integerForKeyWithDefault(kBackupProjectsFrequencyKey, 1);

    const QSignalBlocker quietOverride(m_backupsOverrideEnabledCheckbox.data());
    const QSignalBlocker quietEnabled(m_backupsEnabledCheckbox.data());
    // The blockers last until the method returns. This one is essential: setValue() would
    // otherwise lead through takeBackupsFrequencyFrom() to a save, and from there back into this
    // method.
    const QSignalBlocker quietStepper(m_backupsFrequencyStepper.data());
    m_backupsOverrideEnabledCheckbox->setChecked(overridden);
    m_backupsOverrideEnabledCheckbox->setEnabled(shown != nullptr);
    m_backupsEnabledCheckbox->setChecked(enabled);
    m_backupsEnabledCheckbox->setEnabled(overridden);
    m_backupsFrequencyField->setText(QString::number(frequency));
    m_backupsFrequencyField->setModified(false);
    m_backupsFrequencyStepper->setValue(int(frequency));
    // Read from the checkbox, so it has to come after the box has been ticked and enabled above.
    const bool frequencyEnabled = m_backupsEnabledCheckbox->isEnabled() && m_backupsEnabledCheckbox->isChecked();
    m_backupsFrequencyField->setEnabled(frequencyEnabled);
    m_backupsFrequencyStepper->setEnabled(frequencyEnabled);

    const QString stored = preferences.value(kBackupFolderKey).toString();
    // With no folder of its own the project shows the common backups folder.
    const QString folder = hvcore::containsText(stored) ? stored : tavlocore::TXProject::projectBackupsURL().toLocalFile();
    m_backupPathPathField->setText(folder.isEmpty() ? QString() : hvcore::friendlyPath(folder));
    m_backupPathPathField->setEnabled(frequencyEnabled);
    // Choosing a folder writes to the project, so it needs a writable document as well as active
    // backups.
    m_backupsChooseButton->setEnabled(frequencyEnabled && document && !document->isReadOnly());
}

// Takes the settings from the widgets, so these must be up to date before the call. With both
// boxes ticked and the stepper at 7, it stores "Backup" as true and "Backup Frequency" as 7. Right
// after the override is ticked the widgets still show the values in force until then, and these
// become the project's first own settings.
void ProjectPopoverController::saveBackupSettings()
{
    const auto shown = project();
    if (!shown)
        return;
    QVariantMap preferences = shown->projectPreferences();
    if (m_backupsOverrideEnabledCheckbox->isChecked()) {
        preferences.insert(kBackupKey, m_backupsEnabledCheckbox->isChecked());
        // The number comes from the stepper and not from the text field, so a typed value has to
        // be copied over first.
        preferences.insert(kBackupFrequencyKey, qint64(m_backupsFrequencyStepper->value()));
    } else {
        // Turning the override off removes the chosen folder and its bookmark too; ticking it
        // again later does not bring them back. Removing a key that is not there does nothing.
        for (const QString& key : {kBackupKey, kBackupFrequencyKey, kBackupFolderBookmarkKey, kBackupFolderKey})
            preferences.remove(key);
    }
    shown->saveProjectPreferences(preferences);
    // Shows what is now in force, for example the user defaults again once the override is gone.
    refreshBackups();
}

void ProjectPopoverController::takeBackupOverrideFrom(QObject*)
{
    saveBackupSettings();
}

void ProjectPopoverController::takeBackupsEnabledFrom(QObject*)
{
    const bool on = m_backupsEnabledCheckbox->isChecked();
    // The frequency controls follow the tick at once; the refresh after the save sets them again
    // from the stored values.
    m_backupsFrequencyField->setEnabled(on);
    m_backupsFrequencyStepper->setEnabled(on);
    saveBackupSettings();
}

// The sender decides which way the number is copied, so that field and stepper agree before the
// save. Typing 14 in the field sets the stepper to 14, and saveBackupSettings() then stores 14.
void ProjectPopoverController::takeBackupsFrequencyFrom(QObject* sender)
{
    if (sender == m_backupsFrequencyField.data()) {
        // Without the blocker, setValue() would call this method again with the stepper as sender
        // and save twice.
        const QSignalBlocker quiet(m_backupsFrequencyStepper.data());
        m_backupsFrequencyStepper->setValue(m_backupsFrequencyField->text().toInt());
    } else if (sender == m_backupsFrequencyStepper.data()) {
        // Needs no blocker, because setText() does not send editingFinished().
        m_backupsFrequencyField->setText(QString::number(m_backupsFrequencyStepper->value()));
    } else {
        return;
    }
    saveBackupSettings();
}

// Nothing is stored until the folder has passed the checks and has a bookmark, so each early
// return leaves the earlier backup folder in force.
void ProjectPopoverController::chooseBackupPath(QObject*)
{
    const auto shown = project();
    project::ProjectDocument* document = projectDocument();
    if (!shown || !document || document->isReadOnly())
        return;
    platform::OpenPanel panel;
    panel.setCanChooseFiles(false);
    panel.setCanChooseDirectories(true);
    panel.setAllowsMultipleSelection(false);
    panel.setCanCreateDirectories(true);
    const QUrl start = projectBackupFolderOverrideURL();
    // The panel opens at the project's own folder if its bookmark can be resolved, and otherwise
    // at the common backups folder.
    panel.setDirectoryURL(start.isValid() ? start : tavlocore::TXProject::projectBackupsURL());
    panel.setPrompt(platform::localizedString("Choose"));
    panel.setTitle(platform::localizedString("Backup Folder"));
    panel.setMessage(platform::localizedString("Choose the folder Tavlo uses to back up this project."));
    if (panel.runModal() != platform::ModalResponseOK || panel.URLs().isEmpty())
        return;
    const QUrl chosen = panel.URLs().first();
    const QString path = cleanPath(chosen.toLocalFile());
    // Both sides go through cleanPath(), so a trailing slash does not hide a match. Only the
    // repository folder itself is refused, not a folder inside it.
    for (const QString& repository : tavlocore::TXRepositoryManager::repositoryManager().externalPaths())
        if (cleanPath(repository) == path) {
            hvcore::HVRunWarningAlert(platform::localizedString("Invalid Path"),
                                      platform::localizedString("Your backup folder cannot be a repository folder."));
            return;
        }
    const QString projects = tavlocore::TXProject::projectsFolder();
    // The test is skipped when no projects folder is known.
    if (!projects.isEmpty() && cleanPath(projects) == path) {
        hvcore::HVRunWarningAlert(platform::localizedString("Invalid Path"),
                                  platform::localizedString("Your backup folder cannot be your projects folder."));
        return;
    }
    QString problem;
    const QByteArray bookmark = platform::bookmarkDataForPath(path, &problem);
    // An empty bookmark means failure. The detailed reason goes to the log, while the user sees a
    // general message.
    if (bookmark.isEmpty()) {
        platform::logLine(QStringLiteral("Backups"),
                          QStringLiteral("Cannot create bookmark for per-project backup folder (%1): %2")
                              .arg(chosen.toString(), problem));
        hvcore::HVRunWarningAlert(platform::localizedString("Invalid Path"),
                                  platform::localizedString("Tavlo was unable to use that folder for backups."));
        return;
    }
    QVariantMap preferences = shown->projectPreferences();
    // The two entries have different uses: projectBackupFolderOverrideURL() finds the folder
    // through the bookmark, while refreshBackups() shows the stored path. They are written
    // together so that both name the same folder.
    preferences.insert(kBackupFolderBookmarkKey, bookmark);
    preferences.insert(kBackupFolderKey, hvcore::stringByAbbreviatingWithTildeInPath(path));
    shown->saveProjectPreferences(preferences);
    refreshBackups();
}

// Returns an empty URL when there is no project, no bookmark or no path behind the bookmark;
// chooseBackupPath() tests isValid() to tell. Despite reading like a plain getter, it may write
// the project's preferences.
QUrl ProjectPopoverController::projectBackupFolderOverrideURL()
{
    const auto shown = project();
    if (!shown)
        return {};
    QVariantMap preferences = shown->projectPreferences();
    const QByteArray bookmark = preferences.value(kBackupFolderBookmarkKey).toByteArray();
    if (bookmark.isEmpty())
        return {};
    bool stale = false;
    const QString path = platform::resolveBookmarkData(bookmark, &stale);
    if (path.isEmpty())
        return {};
    project::ProjectDocument* document = projectDocument();
    // A stale bookmark still gave a path but should be made again. That is done only for a
    // writable document, and if no new one can be made the old one is kept. The path returned is
    // the same either way.
    if (stale && document && !document->isReadOnly()) {
        const QByteArray fresh = platform::bookmarkDataForPath(path);
        if (!fresh.isEmpty()) {
            preferences.insert(kBackupFolderBookmarkKey, fresh);
            shown->saveProjectPreferences(preferences);
        }
    }
    return QUrl::fromLocalFile(path);
}

} // namespace inspector
