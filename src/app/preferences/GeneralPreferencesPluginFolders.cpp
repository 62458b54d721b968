/*
 * Builds and runs the parts of the general preferences for updates, the application icon, the
 * projects folder, backups and external repositories. The make methods create the controls and
 * connect them, the load methods then fill them from the stored settings, and the take, choose and
 * add methods write changes back. The make methods must come first, as loading uses their widgets.
 * Changes to the backup switches and frequency are stored before a notification is posted. The
 * repository table keeps no list of its own but asks the repository manager, so it is reloaded
 * after a change.
 */
#include "app/preferences/GeneralPreferencesPlugin.h"

#include "app/ProjectsFolderBackups.h"
#include "app/preferences/PreferencesSectionParts.h"

#include "app/AppDelegate.h"
#include "app/updates/UpdateChecker.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/Alert.h"
#include "platform/FilePanels.h"
#include "platform/FileViewer.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QIntValidator>
#include <QMimeData>
#include <QVBoxLayout>

namespace app::preferences {

namespace {

// Names the entry that holds the dragged row number; the method that writes the drag data and the
// one that accepts the drop must use the same key.
const QString kRowKey = QStringLiteral("row");
// Used both for scaling the images and for the size of icons in the open list, so that the list
// shows them without scaling them up.
constexpr int kIconSide = 96;
// Limits the text field and the stepper alike, so that neither offers a number of days the other
// would refuse.
constexpr int kLargestBackupsFrequency = 365;
// The entries of the update pop-up.
constexpr int kUpdatesOnlyWhenAsked = 0;
constexpr int kUpdatesAutomatically = 1;
constexpr int kUpdatesWithEarlyAccess = 2;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

tavlocore::TXRepositoryManager& repositories()
{
    return tavlocore::TXRepositoryManager::repositoryManager();
}

// Brings a path to one form so that two can be compared as text: "/a/b/../c/" becomes "/a/c". This
// works on the text alone and follows no symbolic links. Empty stays empty, which callers read as
// no folder.
QString cleanFolder(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

// A URL that is empty or not a local file gives an empty string, so callers have one case to test
// for.
QString pathOfFolderURL(const QUrl& url)
{
    return url.isLocalFile() ? cleanFolder(url.toLocalFile()) : QString();
}

QLabel* makeHelp(QWidget* parent, const QString& name, const QString& text)
{
    auto* help = new QLabel(text, parent);
    help->setObjectName(name);
    help->setWordWrap(true);
    QFont font = help->font();
    // Help is set a little smaller than the normal text: 10 points become 9.
    font.setPointSizeF(font.pointSizeF() * 0.9);
    help->setFont(font);
    return help;
}

// The field is read-only, so a path can be changed through the folder panel alone, where the
// choose methods check it before it is stored.
QLineEdit* makePathField(QWidget* parent, const QString& name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setMinimumWidth(280);
    return field;
}

} // namespace

// Sections

QWidget* GeneralPreferencesPlugin::makeUpdateAndIconSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);

    m_checkForUpdatesLabel = new QLabel(platform::localizedString("Updates:"), section);
    m_checkForUpdatesLabel->setObjectName(QStringLiteral("checkForUpdatesLabel"));
    grid->addWidget(m_checkForUpdatesLabel, 0, 0, Qt::AlignRight);
    m_checkForUpdatesPopUp = new QComboBox(section);
    m_checkForUpdatesPopUp->setObjectName(QStringLiteral("checkForUpdatesPopUp"));
    // The signal activated() follows the user's choice and not a change made in code, so loading
    // the pop-up does not write the defaults.
    connect(m_checkForUpdatesPopUp, &QComboBox::activated, this,
            [this] { takeCheckForUpdatesFrom(m_checkForUpdatesPopUp); });
    grid->addWidget(m_checkForUpdatesPopUp, 0, 1, Qt::AlignLeft);

    m_appIconLabel = new QLabel(platform::localizedString("Application icon:"), section);
    m_appIconLabel->setObjectName(QStringLiteral("appIconLabel"));
    grid->addWidget(m_appIconLabel, 1, 0, Qt::AlignRight);
    m_appIconPopUp = new QComboBox(section);
    m_appIconPopUp->setObjectName(QStringLiteral("appIconPopUp"));
    m_appIconPopUp->setIconSize(QSize(32, 32));
    // The list shows the icons as large as they are offered.
    m_appIconPopUp->view()->setIconSize(QSize(kIconSide, kIconSide));
    connect(m_appIconPopUp, &QComboBox::activated, this, [this] { takeAppIconFrom(m_appIconPopUp); });
    grid->addWidget(m_appIconPopUp, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return section;
}

// The field and its two buttons share one row, and the field takes the spare width because paths
// can be long.
QWidget* GeneralPreferencesPlugin::makeFoldersSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* row = new QHBoxLayout(section);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(platform::localizedString("Projects folder:"), section));
    m_projectDocumentsPathField = makePathField(section, QStringLiteral("projectDocumentsPathField"));
    row->addWidget(m_projectDocumentsPathField, 1);
    m_projectDocumentsChooseButton =
        makeButton(section, QStringLiteral("projectDocumentsChooseButton"), platform::localizedString("Choose…"));
    connect(m_projectDocumentsChooseButton, &QPushButton::clicked, this,
            [this] { chooseProjectDocumentsPath(m_projectDocumentsChooseButton); });
    row->addWidget(m_projectDocumentsChooseButton);
    m_projectDocumentsRevealButton =
        makeButton(section, QStringLiteral("projectDocumentsRevealButton"), platform::localizedString("Reveal"));
    connect(m_projectDocumentsRevealButton, &QPushButton::clicked, this,
            [this] { revealProjectDocumentsPath(m_projectDocumentsRevealButton); });
    row->addWidget(m_projectDocumentsRevealButton);
    return section;
}

// Creates the backup controls without values or enabled states; loadBackupsSection() sets both.
QWidget* GeneralPreferencesPlugin::makeBackupsSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    m_backupsSeparator = makeSeparator(section, QStringLiteral("backupsSeparator"));
    layout->addWidget(m_backupsSeparator);
    m_backupsHeading = makeHeading(section, QStringLiteral("backupsHeading"), platform::localizedString("Backups"));
    layout->addWidget(m_backupsHeading);

    m_backupsEnabledCheckbox = new QCheckBox(platform::localizedString("Back up projects"), section);
    m_backupsEnabledCheckbox->setObjectName(QStringLiteral("backupsEnabledCheckbox"));
    // As clicked() is not sent by setChecked(), loading the box stores nothing. Code that checks
    // the box and wants it stored has to call the handler itself, as chooseBackupPath() does.
    connect(m_backupsEnabledCheckbox, &QCheckBox::clicked, this,
            [this] { takeBackupsEnabledFrom(m_backupsEnabledCheckbox); });
    layout->addWidget(m_backupsEnabledCheckbox);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(platform::localizedString("Backup folder:"), section));
    m_backupPathPathField = makePathField(section, QStringLiteral("backupPathPathField"));
    folderRow->addWidget(m_backupPathPathField, 1);
    m_backupsChooseButton = makeButton(section, QStringLiteral("backupsChooseButton"), platform::localizedString("Choose…"));
    connect(m_backupsChooseButton, &QPushButton::clicked, this, [this] { chooseBackupPath(m_backupsChooseButton); });
    folderRow->addWidget(m_backupsChooseButton);
    m_backupsRevealButton = makeButton(section, QStringLiteral("backupsRevealButton"), platform::localizedString("Reveal"));
    connect(m_backupsRevealButton, &QPushButton::clicked, this, [this] { revealBackupPath(m_backupsRevealButton); });
    folderRow->addWidget(m_backupsRevealButton);
    layout->addLayout(folderRow);

    m_backupsAnyFolderCheckbox =
        new QCheckBox(platform::localizedString("Also back up projects stored outside the projects folder"), section);
    m_backupsAnyFolderCheckbox->setObjectName(QStringLiteral("backupsAnyFolderCheckbox"));
    connect(m_backupsAnyFolderCheckbox, &QCheckBox::clicked, this,
            [this] { takeBackupsAnyFolderEnabledFrom(m_backupsAnyFolderCheckbox); });
    layout->addWidget(m_backupsAnyFolderCheckbox);

    auto* frequencyRow = new QHBoxLayout;
    m_backupsFrequencyHeading = new QLabel(platform::localizedString("Back up every"), section);
    m_backupsFrequencyHeading->setObjectName(QStringLiteral("backupsFrequencyHeading"));
    frequencyRow->addWidget(m_backupsFrequencyHeading);
    m_backupsFrequencyField = new QLineEdit(section);
    m_backupsFrequencyField->setObjectName(QStringLiteral("backupsFrequencyField"));
    // With this validator Qt sends editingFinished() for acceptable input alone, so an empty
    // field, 0 or 400 does not reach the handler.
    m_backupsFrequencyField->setValidator(new QIntValidator(1, kLargestBackupsFrequency, m_backupsFrequencyField));
    m_backupsFrequencyField->setFixedWidth(48);
    connect(m_backupsFrequencyField, &QLineEdit::editingFinished, this,
            [this] { takeBackupsFrequencyFrom(m_backupsFrequencyField); });
    frequencyRow->addWidget(m_backupsFrequencyField);
    m_backupsFrequencyStepper = makeStepper(section, QStringLiteral("backupsFrequencyStepper"), 1,
                                            kLargestBackupsFrequency);
    // Unlike the signals above, valueChanged() is also sent when code sets the value. That is why
    // setValue() on this stepper is wrapped in a QSignalBlocker elsewhere.
    connect(m_backupsFrequencyStepper, &QSpinBox::valueChanged, this,
            [this] { takeBackupsFrequencyFrom(m_backupsFrequencyStepper); });
    frequencyRow->addWidget(m_backupsFrequencyStepper);
    frequencyRow->addWidget(new QLabel(platform::localizedString("days"), section));
    frequencyRow->addStretch(1);
    layout->addLayout(frequencyRow);

    m_backupsHelpField = makeHelp(section, QStringLiteral("backupsHelpField"),
                                  platform::localizedString("Tavlo keeps a copy of each project in the backup folder, "
                                                            "made again after the given number of days. Backups "
                                                            "are on from the first launch, into the folder "
                                                            "“Backups” inside the projects folder."));
    layout->addWidget(m_backupsHelpField);
    return section;
}

// Creates the table and its buttons. The table gets its data source and delegate before the
// buttons exist, so callbacks must cope with a button that is not there yet.
QWidget* GeneralPreferencesPlugin::makeRepositoriesSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    m_repositoriesSeparator = makeSeparator(section, QStringLiteral("repositoriesSeparator"));
    layout->addWidget(m_repositoriesSeparator);
    m_repositoriesHeading =
        makeHeading(section, QStringLiteral("repositoriesHeading"), platform::localizedString("Repositories"));
    layout->addWidget(m_repositoriesHeading);

    m_repositoriesTableView = new controls::HVTableView(section);
    m_repositoriesTableView->setObjectName(QStringLiteral("repositoriesTableView"));
    m_repositoriesTableView->setMinimumHeight(110);
    m_repositoriesTableView->setHeaderHidden(true);
    m_repositoriesTableView->setAllowsMultipleSelection(true);
    auto* column = new controls::TableColumn(kRepositoryCellIdentifier);
    column->setTitle(platform::localizedString("Repository"));
    column->setWidth(480);
    m_repositoriesTableView->addTableColumn(column);
    // The factory is registered under the same identifier as the column, and
    // tableViewViewForTableColumnRow() asks for cells by it. The text is read-only because a path
    // is added or removed but not edited in place.
    m_repositoriesTableView->registerViewFactoryForIdentifier(
        [] {
            controls::TableCellView* cell = controls::TableCellView::makeTextCell(kRepositoryCellIdentifier);
            cell->textField()->setReadOnly(true);
            return cell;
        },
        kRepositoryCellIdentifier);
    // Rows move within the list only.
    m_repositoriesTableView->setDraggingSourceOperationMaskForLocal(Qt::MoveAction, true);
    m_repositoriesTableView->setDraggingSourceOperationMaskForLocal(Qt::IgnoreAction, false);
    // This object answers for the table's content and for its selection, deletion and dragging.
    // The casts choose which of its base classes the table sees.
    m_repositoriesTableView->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    m_repositoriesTableView->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
    layout->addWidget(m_repositoriesTableView, 1);

    auto* buttons = new QHBoxLayout;
    m_repositoriesAddButton = makeButton(section, QStringLiteral("repositoriesAddButton"), QStringLiteral("+"));
    m_repositoriesAddButton->setToolTip(platform::localizedString("Add Repository…"));
    connect(m_repositoriesAddButton, &QPushButton::clicked, this, [this] { addRepository(m_repositoriesAddButton); });
    buttons->addWidget(m_repositoriesAddButton);
    m_repositoriesRevealButton =
        makeButton(section, QStringLiteral("repositoriesRevealButton"), platform::localizedString("Reveal"));
    connect(m_repositoriesRevealButton, &QPushButton::clicked, this,
            [this] { revealRepository(m_repositoriesRevealButton); });
    buttons->addWidget(m_repositoriesRevealButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_repositoriesHelpField = makeHelp(
        section, QStringLiteral("repositoriesHelpField"),
        platform::localizedString("Further folders with templates, stencils and styles, such as shared ones. Drag "
                                  "rows to change their order; Delete removes the selected ones from the list."));
    layout->addWidget(m_repositoriesHelpField);
    return section;
}

// Loading

void GeneralPreferencesPlugin::loadIconSection()
{
    m_appIconLabel->show();
    m_appIconPopUp->show();
    fillAppIcons();
}

// Clears the pop-up before filling it, so loading again does not double the entries. The order of
// the three entries must match the kUpdates constants, which are used as row numbers.
void GeneralPreferencesPlugin::loadUpdateSection()
{
    m_checkForUpdatesPopUp->clear();
    // Checks are off until the user turns them on, so the pop-up offers off too.
    m_checkForUpdatesPopUp->addItem(platform::localizedString("Check for Tavlo updates only when asked"));
    m_checkForUpdatesPopUp->addItem(platform::localizedString("Automatically check for Tavlo updates"));
    m_checkForUpdatesPopUp->addItem(
        platform::localizedString("Automatically check for Tavlo updates including early access releases"));
    m_checkForUpdatesPopUp->setEnabled(true);
    int selected = kUpdatesOnlyWhenAsked;
    // The early access setting counts only while checks are on. With checks off the first entry is
    // selected, whatever the other key holds.
    if (defaults().boolForKeyWithDefault(updates::kCheckForUpdatesKey, false))
        selected = defaults().boolForKey(kAppcastEarlyAccessKey) ? kUpdatesWithEarlyAccess : kUpdatesAutomatically;
    m_checkForUpdatesPopUp->setCurrentIndex(selected);
}

void GeneralPreferencesPlugin::loadFoldersSection()
{
    // Without a local projects folder the field is left blank.
    const QString projects = pathOfFolderURL(tavlocore::TXProject::projectsURL());
    m_projectDocumentsPathField->setText(projects.isEmpty() ? QString() : hvcore::friendlyPath(projects));
}

// Shows the stored backup settings without storing anything. Where a setting is missing, the boxes
// are unchecked and the frequency is 1 day.
void GeneralPreferencesPlugin::loadBackupsSection()
{
    const QString backups = pathOfFolderURL(tavlocore::TXProject::projectBackupsURL());
    m_backupPathPathField->setText(backups.isEmpty() ? QString() : hvcore::friendlyPath(backups));
    m_backupsEnabledCheckbox->setChecked(defaults().boolForKeyWithDefault(kBackupProjectsEnabledKey, false));
    m_backupsAnyFolderCheckbox->setChecked(defaults().boolForKeyWithDefault(kBackupProjectsAnyFolderKey, false));
    const qint64 frequency = defaults().integerForKeyWithDefault(kBackupProjectsFrequencyKey, 1);
    m_backupsFrequencyField->setText(QString::number(frequency));
    {
        // Without the blocker, setting the stepper would call takeBackupsFrequencyFrom(), and
        // merely opening the preferences would store a frequency and announce a change.
        const QSignalBlocker quiet(m_backupsFrequencyStepper.data());
        m_backupsFrequencyStepper->setValue(int(frequency));
    }
    // Reads the state of the enabled box, so it has to come after the box has been set.
    enableBackupControls();
    m_backupsSeparator->show();
    m_backupsHeading->show();
    m_backupsHelpField->show();
}

void GeneralPreferencesPlugin::loadRepositoriesSection()
{
    m_repositoriesTableView->reloadData();
    // Reloading can change the selection, so the button's state is worked out afterwards.
    m_repositoriesRevealButton->setEnabled(m_repositoriesTableView->numberOfSelectedRows() > 0);
    m_repositoriesSeparator->show();
    m_repositoriesHeading->show();
    m_repositoriesTableView->show();
    m_repositoriesHelpField->show();
}

// Update checks and the application icon

void GeneralPreferencesPlugin::takeCheckForUpdatesFrom(QObject*)
{
    // The one choice is stored in two settings. Row 0 turns checks off, row 1 turns them on and
    // row 2 turns them on with early access. For rows 0 and 1 the early access key is removed
    // rather than set to false.
    const int chosen = m_checkForUpdatesPopUp->currentIndex();
    defaults().setBoolForKey(chosen != kUpdatesOnlyWhenAsked, updates::kCheckForUpdatesKey);
    if (chosen == kUpdatesWithEarlyAccess)
        defaults().setBoolForKey(true, kAppcastEarlyAccessKey);
    else
        defaults().removeObjectForKey(kAppcastEarlyAccessKey);
}

// Lists the default icon, then the custom icons whose files can be read. The default row carries
// no path, and takeAppIconFrom() passes that on as an empty string.
void GeneralPreferencesPlugin::fillAppIcons()
{
    AppDelegate* delegate = AppDelegate::shared();
    const QString current = delegate ? delegate->customAppIconPath() : QString();
    m_appIconPopUp->setEnabled(true);
    m_appIconPopUp->clear();
    m_appIconPopUp->addItem(QIcon::fromTheme(QStringLiteral("tavlo")), platform::localizedString("Default Icon"));
    m_appIconPopUp->insertSeparator(1);

    const QString personalIcons = hvcore::stringByAppendingPathComponent(repositories().personalPath(),
                                                                         QStringLiteral("App Icons"));
    bool listedPersonal = false;
    bool separated = false;
    for (const QString& path : delegate ? delegate->customAppIconPaths() : QStringList()) {
        // The image is really decoded here, so a damaged file or one in an unknown format is left
        // out instead of showing an empty icon.
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        // The test for an empty personal path comes first because the folder name built above
        // would then be relative and say nothing about where the icon lies.
        const bool personal = !repositories().personalPath().isEmpty() && hvcore::isPathInsideFolder(path, personalIcons);
        // One separator goes between personal icons and the first other icon after them. For two
        // personal icons followed by two others it is added before the third; a list without
        // personal icons gets none.
        if (!personal && listedPersonal && !separated) {
            m_appIconPopUp->insertSeparator(m_appIconPopUp->count());
            separated = true;
        }
        listedPersonal = listedPersonal || personal;
        // The proportions are kept, so an image of 512 by 256 becomes 96 by 48.
        const QPixmap icon = QPixmap::fromImage(
            image.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_appIconPopUp->addItem(QIcon(icon), hvcore::fileNameOnly(path), path);
    }
    // A chosen icon that is no longer listed, for example because its file cannot be read, shows
    // as the default row. The stored path is not changed by this.
    const int selected = current.isEmpty() ? -1 : m_appIconPopUp->findData(current);
    m_appIconPopUp->setCurrentIndex(selected < 0 ? 0 : selected);
}

void GeneralPreferencesPlugin::takeAppIconFrom(QObject*)
{
    // The default row has no data, so an empty path is passed when the user goes back to the
    // default icon.
    if (AppDelegate* delegate = AppDelegate::shared())
        delegate->setCustomAppIconPath(m_appIconPopUp->currentData().toString());
}

// Folders

bool GeneralPreferencesPlugin::isExternalRepositoryPath(const QString& path) const
{
    // Compares whole paths as text, so the argument must already be in the form that
    // chooseFolder() returns. A repository folder itself matches, a folder inside one does not.
    for (const QString& repository : repositories().friendlyExternalPaths())
        if (cleanFolder(repository) == path)
            return true;
    return false;
}

// Asks for one existing or newly made folder and returns its cleaned path. The result is empty
// when the user cancels or the choice is not a local folder, and callers then stop without a
// message.
QString GeneralPreferencesPlugin::chooseFolder(const QString& start, const QString& title, const QString& message)
{
    platform::OpenPanel panel;
    panel.setCanChooseFiles(false);
    panel.setCanChooseDirectories(true);
    panel.setAllowsMultipleSelection(false);
    panel.setCanCreateDirectories(true);
    // Callers pass the text of a path field, which is written for display and may start with a
    // tilde, so it is expanded before it is made into a URL.
    if (!start.isEmpty())
        panel.setDirectoryURL(QUrl::fromLocalFile(hvcore::stringByExpandingTildeInPath(start)));
    panel.setPrompt(platform::localizedString("Choose"));
    panel.setTitle(title);
    panel.setMessage(message);
    if (panel.runModal() != platform::ModalResponseOK)
        return QString();
    return pathOfFolderURL(panel.URL());
}

void GeneralPreferencesPlugin::revealFolder(const QString& path, const QString& failure)
{
    const platform::FolderOpener openFolder = [](const QUrl& folder) { return QDesktopServices::openUrl(folder); };
    // An empty path is caught before the file viewer is asked, and both cases end in the same
    // warning with the caller's text.
    if (path.isEmpty() || !platform::selectFileInFileViewer(path, openFolder))
        hvcore::HVRunWarningAlert(platform::localizedString("File Not Found"), failure);
}

// The folder is tested before anything is stored, so a refused choice leaves the setting and the
// field as they were. addRepository() makes the opposite test, which keeps one folder from being
// chosen for both uses.
void GeneralPreferencesPlugin::chooseProjectDocumentsPath(QObject*)
{
    const QString folder = chooseFolder(m_projectDocumentsPathField->text(), platform::localizedString("Projects Folder"),
                                        platform::localizedString("Choose the default folder for your Tavlo projects."));
    if (folder.isEmpty())
        return;
    if (isExternalRepositoryPath(folder)) {
        hvcore::HVRunWarningAlert(platform::localizedString("Invalid Path"),
                                  platform::localizedString("Your projects folder cannot be a repository folder."));
        return;
    }
    // The result is the backup folder that goes with the new projects folder, or empty if there is
    // none to show. In the second case the backup field keeps its text.
    const QString backups = setProjectsFolderMakingBackups(folder);
    m_projectDocumentsPathField->setText(hvcore::friendlyPath(folder));
    if (backups.isEmpty())
        return;
    m_backupPathPathField->setText(hvcore::friendlyPath(backups));
}

void GeneralPreferencesPlugin::revealProjectDocumentsPath(QObject*)
{
    // Takes the path from the setting and not from the field, whose text is shortened for reading.
    revealFolder(pathOfFolderURL(tavlocore::TXProject::projectsURL()),
                 platform::localizedString("Tavlo was unable to locate the projects folder location."));
}

// Refuses a repository folder and the projects folder itself, then stores the choice and turns
// backups on if they were off.
void GeneralPreferencesPlugin::chooseBackupPath(QObject*)
{
    const QString folder =
        chooseFolder(m_backupPathPathField->text(), platform::localizedString("Backup Folder"),
                     platform::localizedString("Choose the folder Tavlo uses to backup your Tavlo projects."));
    if (folder.isEmpty())
        return;
    if (isExternalRepositoryPath(folder)) {
        hvcore::HVRunWarningAlert(platform::localizedString("Invalid Path"),
                                  platform::localizedString("Your backup folder cannot be a repository folder."));
        return;
    }
    // Both sides are cleaned, so a trailing slash makes no difference. A folder inside the
    // projects folder passes: with projects in "/p", "/p" is refused and "/p/Backups" accepted.
    if (folder == cleanFolder(tavlocore::TXProject::projectsFolder())) {
        hvcore::HVRunWarningAlert(platform::localizedString("Invalid Path"),
                                  platform::localizedString("Your backup folder cannot be your projects folder."));
        return;
    }
    tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(folder));
    m_backupPathPathField->setText(hvcore::friendlyPath(folder));
    // Choosing a folder is taken as a wish for backups. Checking the box in code sends no
    // clicked(), so the handler is called to store the setting, enable the other controls and post
    // the change.
    if (!defaults().boolForKeyWithDefault(kBackupProjectsEnabledKey, false)) {
        m_backupsEnabledCheckbox->setChecked(true);
        takeBackupsEnabledFrom(m_backupsEnabledCheckbox);
    }
}

void GeneralPreferencesPlugin::revealBackupPath(QObject*)
{
    revealFolder(pathOfFolderURL(tavlocore::TXProject::projectBackupsURL()),
                 platform::localizedString("Tavlo was unable to locate the backup folder location."));
}

// Backups

void GeneralPreferencesPlugin::enableBackupControls()
{
    // Goes by the box and not by the stored setting, so callers set the box first. The buttons for
    // the backup folder are not touched here: choosing a folder stays possible while backups are
    // off and turns them on.
    const bool on = m_backupsEnabledCheckbox->isChecked();
    m_backupsAnyFolderCheckbox->setEnabled(on);
    m_backupsFrequencyField->setEnabled(on);
    m_backupsFrequencyStepper->setEnabled(m_backupsFrequencyField->isEnabled());
}

void GeneralPreferencesPlugin::postBackupDefaultsChanged()
{
    // The notification carries no values, so the settings have to be stored before it is posted;
    // the callers keep to that order.
    platform::NotificationCenter::defaultCenter().postNotificationName(kBackupDefaultsChangedNotification);
}

void GeneralPreferencesPlugin::takeBackupsEnabledFrom(QObject*)
{
    defaults().setBoolForKey(m_backupsEnabledCheckbox->isChecked(), kBackupProjectsEnabledKey);
    enableBackupControls();
    postBackupDefaultsChanged();
}

void GeneralPreferencesPlugin::takeBackupsAnyFolderEnabledFrom(QObject*)
{
    defaults().setBoolForKey(m_backupsAnyFolderCheckbox->isChecked(), kBackupProjectsAnyFolderKey);
    postBackupDefaultsChanged();
}

// Keeps the field and the stepper equal, then stores the number and posts the change once. Typing
// 7 sets the stepper to 7 silently and stores 7; stepping on to 8 writes 8 into the field and
// stores 8. A call from any other sender does nothing.
void GeneralPreferencesPlugin::takeBackupsFrequencyFrom(QObject* sender)
{
    int frequency = 0;
    if (sender == m_backupsFrequencyField) {
        bool number = false;
        frequency = m_backupsFrequencyField->text().toInt(&number);
        // Text that is no number leaves the stepper and the stored frequency alone.
        if (!number)
            return;
        // Without this the stepper's valueChanged() would call this method again, and the change
        // would be stored and posted twice.
        const QSignalBlocker quiet(m_backupsFrequencyStepper.data());
        m_backupsFrequencyStepper->setValue(frequency);
    } else if (sender == m_backupsFrequencyStepper) {
        frequency = m_backupsFrequencyStepper->value();
        // No blocker is needed in this direction, because setText() does not send
        // editingFinished().
        m_backupsFrequencyField->setText(QString::number(frequency));
    } else {
        return;
    }
    defaults().setIntegerForKey(frequency, kBackupProjectsFrequencyKey);
    postBackupDefaultsChanged();
}

// Repositories

void GeneralPreferencesPlugin::addRepository(QObject*)
{
    // The panel opens at the projects folder, as there is no field for a single repository to
    // start from.
    const QString folder = chooseFolder(m_projectDocumentsPathField->text(),
                                        platform::localizedString("Repository Folder"),
                                        platform::localizedString("Choose a repository folder to access."));
    if (folder.isEmpty())
        return;
    if (folder == cleanFolder(tavlocore::TXProject::projectsFolder())) {
        hvcore::HVRunWarningAlert(platform::localizedString("Invalid Path"),
                                  platform::localizedString("Your projects folder cannot be a repository folder."));
        return;
    }
    // On failure the manager's list is taken as unchanged, so the table is not reloaded and the
    // user gets a warning instead.
    if (!repositories().addExternalRepositoryURL(QUrl::fromLocalFile(folder))) {
        hvcore::HVRunWarningAlert(platform::localizedString("Error Adding Repository"),
                                  platform::localizedString("Tavlo was unable to create a bookmark to the new "
                                                            "repository."));
        return;
    }
    // The rows come from the manager, and the table learns of the new one through the reload.
    m_repositoriesTableView->reloadData();
}

void GeneralPreferencesPlugin::revealRepository(QObject*)
{
    // Several rows can be selected, but one is revealed, the one the table names as its selected
    // row. It is tested against a freshly read list, so a row that no longer exists is ignored.
    const int row = m_repositoriesTableView->selectedRow();
    const QStringList paths = repositories().friendlyExternalPaths();
    if (row < 0 || row >= paths.size())
        return;
    revealFolder(paths.at(row), platform::localizedString("Tavlo was unable to locate the requested file."));
}

// Counts the same list that the cells and the Reveal button index, so row numbers mean the same in
// all three. Any other table gets no rows.
int GeneralPreferencesPlugin::numberOfRowsInTableView(controls::TableView* tableView)
{
    return tableView == m_repositoriesTableView ? int(repositories().friendlyExternalPaths().size()) : 0;
}

QWidget* GeneralPreferencesPlugin::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                  controls::TableColumn* column, int row)
{
    // The list is read again for each cell, and a row outside it gives no view instead of reading
    // past its end.
    const QStringList paths = repositories().friendlyExternalPaths();
    if (tableView != m_repositoriesTableView || !column || column->identifier() != kRepositoryCellIdentifier
        || row < 0 || row >= paths.size())
        return nullptr;
    auto* cell = qobject_cast<controls::TableCellView*>(
        m_repositoriesTableView->makeViewWithIdentifier(kRepositoryCellIdentifier));
    // The text is set at each request, so a cell cannot show the path of another row. Here the
    // path is shortened with a tilde, while the list keeps the one used for revealing.
    if (cell && cell->textField())
        cell->textField()->setText(hvcore::stringByAbbreviatingWithTildeInPath(paths.at(row)));
    return cell;
}

void GeneralPreferencesPlugin::tableViewSelectionDidChange(controls::TableView* tableView)
{
    // The button is tested because the table gets its delegate before the button is made, and the
    // selection might change in between.
    if (tableView == m_repositoriesTableView && m_repositoriesRevealButton)
        m_repositoriesRevealButton->setEnabled(m_repositoriesTableView->numberOfSelectedRows() > 0);
}

// Asks the user before tableViewRemoveRows() takes the rows out of the list. The number of rows
// does not matter for the question, so the list goes unused.
bool GeneralPreferencesPlugin::tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>&)
{
    if (tableView != m_repositoriesTableView)
        return false;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Remove Selected Repository Paths"), platform::localizedString("Cancel"),
        platform::localizedString("Delete"), QString(),
        platform::localizedString("Are you sure you wish to remove the selected repository paths?"));
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    // Cancel is the first button, so any other answer counts as consent. Escape is bound to Cancel
    // just above and therefore keeps the rows.
    return alert.runModal() != platform::AlertFirstButtonReturn;
}

void GeneralPreferencesPlugin::tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows)
{
    if (tableView != m_repositoriesTableView)
        return;
    repositories().removeExternalRepositoriesAtIndexes(rows);
    m_repositoriesTableView->reloadData();
    // Called directly so that the Reveal button fits the selection left after the reload, even if
    // the table reports no change.
    tableViewSelectionDidChange(tableView);
}

// A drag carries the row number and not the path. The number has a meaning only for this list in
// its present order, which is enough because rows cannot be dragged out of it.
QMimeData* GeneralPreferencesPlugin::tableViewPasteboardWriterForRow(controls::TableView* tableView, int row)
{
    if (tableView != m_repositoriesTableView)
        return nullptr;
    auto* item = new QMimeData;
    item->setData(kTableInfoPasteboardType, platform::dataFromPropertyList(QVariantMap{{kRowKey, row}}));
    return item;
}

Qt::DropAction GeneralPreferencesPlugin::tableViewValidateDropProposedRowProposedDropOperation(
    controls::TableView* tableView, const controls::DraggingInfo& info, int, controls::TableViewDropOperation operation)
{
    // A drop between rows moves them; a drop onto a row has no meaning here and is refused.
    if (tableView != m_repositoriesTableView || operation != controls::TableViewDropOperation::Above)
        return Qt::IgnoreAction;
    // One item in the table's own format is enough to allow the drop; items of other formats are
    // passed over when it is accepted.
    for (const QMimeData* item : info.pasteboardItems())
        if (item->hasFormat(kTableInfoPasteboardType))
            return Qt::MoveAction;
    return Qt::IgnoreAction;
}

// Collects the row numbers from the drag data, lets the manager move those repositories and
// reloads the table. Returning false tells the table that nothing was moved.
bool GeneralPreferencesPlugin::tableViewAcceptDropRowDropOperation(controls::TableView* tableView,
                                                                   const controls::DraggingInfo& info, int row,
                                                                   controls::TableViewDropOperation operation)
{
    if (tableView != m_repositoriesTableView || operation != controls::TableViewDropOperation::Above)
        return false;
    QList<int> rows;
    for (const QMimeData* item : info.pasteboardItems()) {
        if (!item->hasFormat(kTableInfoPasteboardType))
            continue;
        const QVariant dragged =
            platform::propertyListFromData(item->data(kTableInfoPasteboardType)).toMap().value(kRowKey);
        // Data that cannot be read, or that lacks the key, gives an invalid value, and that item
        // is skipped instead of being taken for row 0.
        if (dragged.canConvert<int>())
            rows.append(dragged.toInt());
    }
    if (rows.isEmpty())
        return false;
    // Both the rows and the target are counted in the list as it stands before the move. Dragging
    // rows 0 and 2 to the end of a list of four passes 0 and 2 with target 4; allowing for the
    // rows taken out is left to the manager.
    repositories().moveExternalRepositoriesFromIndexesToIndex(rows, row);
    m_repositoriesTableView->reloadData();
    return true;
}

} // namespace app::preferences
