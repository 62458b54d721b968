// The one-time alerts a moment after launching.
#include "app/AppDelegate.h"
#include "app/ProjectsFolderBackups.h"

#include "app/DesktopAddresses.h"
#include "app/WhatsNewController.h"
#include "exchange/SniporaManager.h"
#include "hvcore/Alerts.h"
#include "hvcore/Constants.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/Version.h"
#include "platform/ActionDispatch.h"
#include "platform/Alert.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>

namespace app {

namespace {

const QString kMaxMajorVersionKey = QStringLiteral("Max Major Version");
const QString kShowWhatsNewAlertKey = QStringLiteral("Show Whats New Alert");
const QString kShowPreferencePanelAction = QStringLiteral("showPreferencePanel:");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Backups turned on need a folder to go to, or every open would report that
// none is set; it is made by the first backup.
void giveBackupsAFolderIn(const QString& projects)
{
    if (tavlocore::TXProject::projectBackupsURL().isEmpty())
        tavlocore::TXProject::setProjectBackupsURL(
            QUrl::fromLocalFile(hvcore::stringByAppendingPathComponent(projects, QStringLiteral("Backups"))));
}

bool isRepositoryFolder(const QString& path)
{
    const QString chosen = QDir::cleanPath(path);
    for (const QString& repository :
         tavlocore::TXRepositoryManager::repositoryManager().allRepositoryPathsIncludingExternal(true))
        if (QDir::cleanPath(repository) == chosen)
            return true;
    return false;
}

} // namespace

void AppDelegate::showDelayedAlertsAtLaunch()
{
    step(QStringLiteral("showDelayedAlertsAtLaunch"));
    m_didShowDelayedAlertsAtLaunch = true;
    // --- about, agreement, what's new ---
    // Shown at every launch until the first normal quit of a new major
    // version raises "Max Major Version".
    if (defaults().unsignedForKeyWithDefault(kMaxMajorVersionKey, 0) < hvcore::majorVersion()) {
        WhatsNewController::showWhatsNew();
        defaults().removeObjectForKey(kShowWhatsNewAlertKey);
    }
    // --- end of about, agreement, what's new ---
    if (!defaults().objectForKey(kBackupProjectsEnabledKey).isValid()) {
        offerProjectsFolder();
        return;
    }
    // Turned on by an earlier launch that set no folder.
    if (const QString projects = tavlocore::TXProject::projectsFolder();
        defaults().boolForKey(kBackupProjectsEnabledKey) && !projects.isEmpty())
        giveBackupsAFolderIn(projects);
    // The command-line tool's offer, when the question was not asked.
    if (!askAboutSnipora())
        showTavloCLIUpdateAlertIfNeeded();
}

void AppDelegate::offerProjectsFolder()
{
    if (const QString projects = tavlocore::TXProject::projectsFolder(); !projects.isEmpty()) {
        giveBackupsAFolderIn(projects);
        defaults().setBoolForKey(true, kBackupProjectsEnabledKey);
        return;
    }
    defaults().setBoolForKey(false, kBackupProjectsEnabledKey);
    // Offered only where a preferences window answers.
    const bool preferences = platform::targetForAction(kShowPreferencePanelAction, nullptr, this);
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Tavlo Projects Folder"), platform::localizedString("Choose Folder..."),
        platform::localizedString("Later"), preferences ? platform::localizedString("Show Preferences") : QString(),
        platform::localizedString("If you specify a default folder for your Tavlo projects, Tavlo can automatically "
                                  "make periodic backups for you. You can also do this later in Tavlo's "
                                  "Preferences."));
    alert.setAlertStyle(platform::AlertStyle::Informational);
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
    switch (alert.runModal()) {
    case platform::AlertFirstButtonReturn:
        chooseProjectsFolder();
        break;
    case platform::AlertThirdButtonReturn:
        platform::sendAction(kShowPreferencePanelAction, nullptr, this);
        break;
    default:
        break;
    }
}

void AppDelegate::chooseProjectsFolder()
{
    platform::OpenPanel panel;
    panel.setCanChooseDirectories(true);
    panel.setCanChooseFiles(false);
    panel.setAllowsMultipleSelection(false);
    panel.setCanCreateDirectories(true);
    panel.setPrompt(platform::localizedString("Choose"));
    panel.setTitle(platform::localizedString("Projects Folder"));
    panel.setMessage(platform::localizedString("Choose the default folder for your Tavlo projects, such as a folder "
                                               "titled \"Tavlo\" located within Documents."));
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    const QString folder = QDir::cleanPath(panel.URL().toLocalFile());
    if (isRepositoryFolder(folder)) {
        hvcore::HVRunWarningAlert(platform::localizedString("Invalid Path"),
                                  platform::localizedString("Your projects folder cannot be a repository folder."));
        return;
    }
    if (setProjectsFolderMakingBackups(folder).isEmpty())
        return;
    defaults().setBoolForKey(true, kBackupProjectsEnabledKey);
}

bool AppDelegate::askAboutSnipora()
{
    // Only the presence of the record counts. Nothing in this program
    // writes it, so without its outside writer the question never comes.
    const QString lastRunInfo = QStringLiteral("Version %1 Last Run Info").arg(hvcore::majorVersion());
    if (defaults().objectForKey(lastRunInfo).typeId() != QMetaType::QVariantMap
        || exchange::SniporaManager::isSniporaAppInstalled() || defaults().boolForKey(kAskedAboutSniporaKey))
        return false;
    // These four texts are shown as they stand, in every language.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        QStringLiteral("Quenfar Snipora"), QStringLiteral("Tell me about Snipora!"),
        QStringLiteral("No thanks, not right now"), QString(),
        QStringLiteral("Snipora is a free companion app that greatly extends Tavlo's functionality. Would you like to "
                       "learn more at Quenfar's website?"));
    alert.setAlertStyle(platform::AlertStyle::Informational);
    const int answer = alert.runModal();
    defaults().setBoolForKey(true, kAskedAboutSniporaKey);
    if (answer == platform::AlertFirstButtonReturn)
        openAddressOnDesktop(QUrl(hvcore::quenfarSecureHomeURL() + QStringLiteral("snipora")));
    return true;
}

} // namespace app
