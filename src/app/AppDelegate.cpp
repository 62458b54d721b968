/*
 * Runs the application's launch in two passes and holds the helpers for many of its steps. The
 * first pass registers defaults, asks for the user agreement and prepares folders, settings and
 * shared panels, in an order where later steps read what earlier ones made. The second opens
 * projects and starts services, and leaves work that can wait to the main run loop. Two flags set
 * by the window restoration notifications tell the second pass whether to open the last documents
 * itself. Step names go to an optional observer as the launch proceeds.
 */
#include "app/AppDelegate.h"

#include "app/AppDelegateDocuments.h"
#include "app/Application.h"
#include "app/ApplicationResources.h"
#include "app/DisplayEULAController.h"
#include "app/MainMenu.h"
#include "platform/PrintInfo.h"
#include "output/PrintPath.h"
#include "project/ProjectPrinting.h"
// Export commands: the output layer's exporters.
#include "output/ProjectExportingFactory.h"
#include "project/ProjectExporting.h"
#include "app/ThemeManager.h"
#include "app/URLCache.h"
#include "automation/WidgetDataManager.h"
#include "controls/colour/ColorPanel.h"
#include "controls/text/FontManager.h"
#include "controls/text/HVTextView.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/Folders.h"
#include "hvcore/HVSettings.h"
#include "hvcore/Renderers.h"
#include "hvcore/Version.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "platform/Alert.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "search/SISLManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUuid>

#include <unistd.h>

namespace app {

namespace {

// Stored through HVSettings, while the three keys below are user defaults. A changed text would
// orphan the value already stored under it.
const QString kInstallationUUIDKey = QStringLiteral("Installation UUID");
const QString kDisplayedEULAKey = QStringLiteral("DisplayedEULA");
const QString kProjectCenterLoadDelayKey = QStringLiteral("Project Center Load Delay");
const QString kReviewPromptTimesLaunchedKey = QStringLiteral("Review Prompt Times Launched");
// Past the first window's paint, and before the launch's alerts, one of
// which offers an update of the tool.
constexpr double kTavloCLICheckDelay = 0.5;
// Relative to the user's library folder; prepareApplicationSupportFolder joins the two.
const QString kSandboxedSupportFolder =
    QStringLiteral("Containers/com.quenfar.tavlo/Data/Library/Application Support/Tavlo");

// Returns a reference to the pointer, so the constructor and destructor can set it and not just
// read it.
AppDelegate*& sharedDelegate()
{
    static AppDelegate* delegate = nullptr;
    return delegate;
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

AppDelegateDocuments& documents()
{
    return AppDelegateDocuments::current();
}

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
{
    // The first delegate stays the shared one; a second neither replaces it nor clears it when
    // destroyed.
    if (!sharedDelegate())
        sharedDelegate() = this;
}

AppDelegate::~AppDelegate()
{
    if (sharedDelegate() == this)
        sharedDelegate() = nullptr;
    // The observer closures hold a bare this, so they must not outlive the delegate.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

AppDelegate* AppDelegate::shared()
{
    return sharedDelegate();
}

// Reports a step's name just before its work starts, so the last name seen is the step that was
// running. Does nothing without an observer.
void AppDelegate::step(const QString& name)
{
    if (m_launchStepObserver)
        m_launchStepObserver(name);
}

void AppDelegate::applicationWillFinishLaunching()
{
    step(QStringLiteral("registerDefaults"));
    // Comes first because later steps read preferences without a fallback of their own, such as
    // the autosave delay and the print margins.
    tavlocore::TXPreferences::registerDefaults();

    step(QStringLiteral("allowMenuIcons"));
    // A missing value counts as true, so icons are turned off only when false has been stored.
    if (!defaults().boolForKeyWithDefault(QStringLiteral("Allow Menu Icons"), true))
        QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, true);

    step(QStringLiteral("prepareHTMLLocalResourcesFolder"));
    prepareHTMLLocalResourcesFolder();

    step(QStringLiteral("sharedRenderers"));
    hvcore::Mathjax::sharedMathjax();
    hvcore::Mermaid::sharedMermaid();
    hvcore::Highlight::sharedHighlight();

    step(QStringLiteral("observeWindowRestoration"));
    // Registered in the first pass so that restoration is noticed before
    // applicationDidFinishLaunching reads the flags.
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kApplicationWillBeginRestoringWindowsNotification, nullptr,
                       [this](const platform::Notification&) { applicationWillBeginRestoringWindowsNotification(); });
    center.addObserver(this, kApplicationDidFinishRestoringWindowsNotification, nullptr,
                       [this](const platform::Notification&) { applicationDidFinishRestoringWindowsNotification(); });

    // Before the first alert: a signal while one waits for an answer still
    // ends the program through the quit sequence.
    installQuitHandler();

    step(QStringLiteral("userAgreement"));
    // A refusal ends the process here, before the support folder, settings or projects folders are
    // touched.
    if (!agreementAccepted()) {
        exitImmediately(0);
        return;
    }

    step(QStringLiteral("versionResourcesFolder"));
    prepareVersionResourcesFolder();

    step(QStringLiteral("applicationSupportFolder"));
    // The folder has to exist before files are migrated into it, backed up from it and read as
    // settings, so these four steps keep their order.
    prepareApplicationSupportFolder();

    step(QStringLiteral("migrateAppSupportFiles"));
    migrateAppSupportFiles();
    step(QStringLiteral("backupAppSupportFiles"));
    backupAppSupportFiles();

    step(QStringLiteral("settings"));
    loadSettings();

    step(QStringLiteral("projectsFolders"));
    createProjectsFolders();

    step(QStringLiteral("sharedURLCache"));
    replaceSharedURLCache();

    step(QStringLiteral("projectCenterSetup"));
    galleries::ProjectCenter::sharedProjectCenter().setup();

    step(QStringLiteral("themeManagerSetup"));
    ThemeManager::sharedManager().setup();

    step(QStringLiteral("colorPanelShowsAlpha"));
    setupSharedColorPanel();

    step(QStringLiteral("sharedPrintInfo"));
    setupSharedPrintInfo();

    step(QStringLiteral("readyRecents"));
    documents().readyRecents();

    step(QStringLiteral("autosavingDelay"));
    // A plain read: the value is either the user's or the one registered at the start of this
    // method.
    documents().setAutosavingDelay(defaults().doubleForKey(tavlocore::kTXPreferencesGeneralAutoSaveDelay));

    step(QStringLiteral("sharedSISLManager"));
    search::SISLManager::sharedSISLManager();

    step(QStringLiteral("menuDelegates"));
    connectMenuDelegates();

    step(QStringLiteral("previewOptionItems"));
    addPreviewOptionItems();
}

void AppDelegate::applicationDidFinishLaunching()
{
    step(QStringLiteral("scheduleSetupMainMenuItems"));
    // Runs in a later turn of the main queue. The QPointer makes the call drop out if the delegate
    // has been destroyed by then.
    platform::RunLoop::main().performOnMainQueue([self = QPointer<AppDelegate>(this)] {
        if (self)
            self->setupMainMenuItems();
    });

    step(QStringLiteral("migrateScrapbookRepositoryToSnipora"));
    migrateScrapbookRepositoryToSnipora();

    step(QStringLiteral("createDefaultProjectsForRepository"));
    tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    QString repositoryError;
    // A failure is logged and the launch goes on to load the repositories.
    if (!repositories.createDefaultProjectsForRepository(repositories.personalPath(), &repositoryError))
        platform::logLine(QStringLiteral("Repository"), repositoryError);

    step(QStringLiteral("loadAllProjectRepositories"));
    documents().loadAllProjectRepositories();

    step(QStringLiteral("loadAuthorizedFolders"));
    hvcore::loadAuthorizedFolders();

    step(QStringLiteral("loadHTMLRenderingServices"));
    loadHTMLRenderingServices();

    step(QStringLiteral("sniporaHelper"));
    sniporaHelper();

    step(QStringLiteral("possiblyCleanupOldAppSupportFiles"));
    possiblyCleanupOldAppSupportFiles();

    step(QStringLiteral("removeObsoleteDefaults"));
    removeObsoleteDefaults();

    step(QStringLiteral("removeMinorVersionItem"));
    removeMinorVersionItem();

    step(QStringLiteral("updateInsertDateTimeMenus"));
    updateInsertDateTimeMenus();
    step(QStringLiteral("updateInsertVariable"));
    updateInsertVariable();

    // The stored number is compared with ten times the major version. With major version 14 the
    // limit is 140, so a stored 130, or nothing at all (0), opens the welcome project, and 140
    // does not.
    if (defaults().integerForKeyWithDefault(kDisplayedWelcomeProjectKey, 0) < 10 * qint64(hvcore::majorVersion())) {
        step(QStringLiteral("openWelcomeToTavlo"));
        openWelcomeToTavlo(nullptr);
    }

    // Skipped when window restoration has begun, finished or not, since reopening the last
    // documents as well would do the same job twice.
    if (!m_isOSXRestoringWindows && !m_didOSXRestoreWindows) {
        step(QStringLiteral("openLastOpenedDocuments"));
        documents().openLastOpenedDocuments();
    }

    step(QStringLiteral("scheduleProjectCenterLoad"));
    // Waits one second unless the default says otherwise, which keeps the gallery load out of the
    // launch itself.
    const double loadDelay = defaults().floatForKeyWithDefault(kProjectCenterLoadDelayKey, 1.0f);
    platform::RunLoop::main().performAfterDelay(this, QStringLiteral("projectCenterLoad"), loadDelay, [this] {
        step(QStringLiteral("projectCenterLoad"));
        galleries::ProjectCenter::sharedProjectCenter().load();
    });

    step(QStringLiteral("restoreAllDetachedPopovers"));
    inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().restoreAllDetachedPopovers();

    step(QStringLiteral("setupAppUpdateChecks"));
    setupAppUpdateChecks();

    step(QStringLiteral("startAutomationService"));
    startAutomationService();

    step(QStringLiteral("widgetDataManagerStart"));
    automation::WidgetDataManager::sharedManager().start();

    step(QStringLiteral("countLaunch"));
    // A missing count reads as 0, so the first launch stores 1.
    const quint64 launches = defaults().unsignedForKeyWithDefault(kReviewPromptTimesLaunchedKey, 0);
    defaults().setIntegerForKey(qint64(launches + 1), kReviewPromptTimesLaunchedKey);
    platform::RunLoop::main().performAfterDelay(this, QStringLiteral("promptForReviewCheck"), 3.0,
                                                [this] { promptForReviewCheck(); });
}

void AppDelegate::applicationWillBeginRestoringWindowsNotification()
{
    m_isOSXRestoringWindows = true;
    // Stays true after restoration ends, unlike the flag above it, so the second pass can tell
    // that it took place.
    m_didOSXRestoreWindows = true;
}

void AppDelegate::applicationDidFinishRestoringWindowsNotification()
{
    m_isOSXRestoringWindows = false;
}

// Answers no when the previous project is to be reopened and the system setting for keeping
// windows is off, as a document is then expected anyway. In the other cases the user's preference
// for an untitled project decides.
bool AppDelegate::applicationShouldOpenUntitledFile()
{
    if (defaults().boolForKey(tavlocore::kTXPreferencesGeneralOpenPreviousProject)
        && !defaults().boolForKey(QStringLiteral("NSQuitAlwaysKeepsWindows")))
        return false;
    return defaults().boolForKey(tavlocore::kTXPreferencesGeneralOpenUntitled);
}

void AppDelegate::setupMainMenuItems()
{
    step(QStringLiteral("setupMainMenuItems"));
    updateAppIcon();
    // --- command-line tool ---
    // Its item waits for what the installed copy and the feed say; asking
    // starts programs and a download, which the first window does not wait
    // for.
    if (MainMenu* mainMenu = MainMenu::mainMenu())
        updateTavloCLIMenuItemInMenuAllowRefresh(mainMenu->applicationMenu(), false);
    // Scheduling under a fixed name cancels a pending call of that name, so running this method
    // twice leaves one check waiting.
    platform::RunLoop::main().cancelAndPerformSelector(
        this, QStringLiteral("refreshTavloCLIUpdateState"), kTavloCLICheckDelay, [this] {
            // The menu is looked up again when the delay ends instead of being captured, because
            // it may be gone by then.
            if (MainMenu* mainMenu = MainMenu::mainMenu())
                updateTavloCLIMenuItemInMenuAllowRefresh(mainMenu->applicationMenu(), true);
        });
    // --- end of command-line tool ---
    completeMainMenu();
    // The flag keeps the alerts to one showing. Two seconds put them after the command-line tool
    // check at half a second.
    if (!m_didShowDelayedAlertsAtLaunch)
        platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("showDelayedAlertsAtLaunch"), 2.0,
                                                           [this] { showDelayedAlertsAtLaunch(); });
}

void AppDelegate::promptForReviewCheck()
{
    step(QStringLiteral("promptForReviewCheck"));
}

void AppDelegate::startAutomationService() {}

// _exit runs no destructors or exit handlers and does not flush stdio, so the buffered output is
// flushed by hand first.
void AppDelegate::exitImmediately(int status)
{
    // At once: no pending defaults or settings may be written.
    std::fflush(nullptr);
    ::_exit(status);
}

// Compares the stored date with that of the current agreement; an equal or later one passes
// without asking. A missing or unreadable date is invalid and leads to the question.
bool AppDelegate::agreementAccepted()
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    const QDate agreement = QDate::fromString(kAgreementDate, format);
    const QDate stored = QDate::fromString(defaults().stringForKey(kDisplayedEULAKey), format);
    if (stored.isValid() && stored >= agreement)
        return true;
    if (!DisplayEULAController::userAgreesToEULA())
        return false;
    // Stores the agreement's own date, not today's, so a newer agreement date makes the question
    // appear again. A refusal stores nothing.
    defaults().setObjectForKey(kAgreementDate, kDisplayedEULAKey);
    return true;
}

// Unpacks the bundled repository once for each bundle version. Info.plist in the folder is the
// stamp that tells which version was unpacked.
void AppDelegate::prepareVersionResourcesFolder()
{
    const QString folder = hvcore::applicationVersionResourcesFolder();
    if (folder.isEmpty())
        return;
    const QString infoPath = QDir(folder).filePath(QStringLiteral("Info.plist"));
    const QString bundleVersion = hvcore::applicationBundleVersion();
    // A missing or unreadable stamp gives an empty string, which leads to a new unpacking. So does
    // any other version, older or newer.
    const QString stored = platform::readPropertyListFile(infoPath).toMap().value(QStringLiteral("CFBundleVersion")).toString();
    if (!stored.isEmpty() && hvcore::compareToVersion(stored, bundleVersion) == std::strong_ordering::equal)
        return;

    // Clears out files of the other version first, which also removes the folder; the next line
    // makes the path again for the stamp and the archive's contents.
    QDir(folder).removeRecursively();
    hvcore::createPathToFile(infoPath);
    platform::logLine(QString(), QStringLiteral("Unzipping bundled Repository to %1").arg(folder));
    QString archive = pathForResourceOfType(QStringLiteral("Repository"), QStringLiteral("zip"));
    // Puts the expected path in place of the empty one, so the log line on failure names a file.
    if (archive.isEmpty())
        archive = QDir(applicationResourcesFolder()).filePath(QStringLiteral("Repository.zip"));
    if (hvcore::unzipFileAtPathToDestination(archive, folder)) {
        // Written only after the archive is fully unpacked. A failed attempt leaves no stamp, so
        // the next launch tries again.
        platform::writePropertyListFile(infoPath, QVariantMap{{QStringLiteral("CFBundleVersion"), bundleVersion}});
        // The merged HTML resources were prepared before the built-in ones
        // were there; the renderers read them only later in the launch.
        prepareHTMLLocalResourcesFolder();
        return;
    }
    // The user is told and the launch then continues without the unpacked files.
    hvcore::HVRunCriticalAlert(
        platform::localizedString("Cannot Extract Bundled Repository"),
        platform::localizedString("Tavlo was unable to extract its bundled repository to the temporary folder."),
        platform::localizedString("OK"));
    platform::logLine(QString(), QStringLiteral("Unable to unzip %1 to %2").arg(archive, folder));
}

void AppDelegate::prepareApplicationSupportFolder()
{
    const QString folder = hvcore::applicationSupportFolder();
    // An existing folder is left as it is, so the copy below happens at most once for a user.
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return;
    // Outside the sandbox, the files of a sandboxed installation are carried over if there are
    // any.
    if (!hvcore::isSandboxed()) {
        const QString sandboxed = QDir(hvcore::libraryFolder()).filePath(kSandboxedSupportFolder);
        QString error;
        if (QFileInfo(sandboxed).isDir() && !hvcore::copyPathExToPath(sandboxed, folder, &error))
            platform::logLine(QString(), QStringLiteral("Unable to copy sandboxed Tavlo app support files from %1: %2")
                                             .arg(QUrl::fromLocalFile(sandboxed).toString(), error));
    }
    // Checked again because there may have been nothing to copy, or the copy may have failed;
    // later steps need at least an empty folder.
    if (!QFileInfo(folder).isDir())
        hvcore::createPath(folder);
}

void AppDelegate::loadSettings()
{
    const QUrl folder = hvcore::applicationSupportFolderURLAllowOverride(false);
    hvcore::HVSettings& settings = hvcore::HVSettings::shared();
    if (!settings.loadWithContentsOfURL(QUrl::fromLocalFile(QDir(folder.toLocalFile()).filePath(QStringLiteral("Settings.plist")))))
        platform::logLine(QStringLiteral("Settings"), settings.lastError());
    // The identifier is made once, in upper case without braces, and saved at once so that the
    // next launch finds the same one.
    if (!settings.valueForKey(kInstallationUUIDKey).isValid()) {
        settings.setValueForKey(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), kInstallationUUIDKey);
        settings.save();
    }
}

void AppDelegate::createProjectsFolders()
{
    for (const QString& path : {tavlocore::TXProject::projectsFolder(), tavlocore::TXProject::untitledProjectsFolder()})
        if (!path.isEmpty() && !QFileInfo::exists(path))
            hvcore::createPath(path);
}

void AppDelegate::replaceSharedURLCache()
{
    // The wipe has to act on the current shared cache, before it is replaced below.
    if (defaults().boolForKeyWithDefault(QStringLiteral("URLCache Wipe on Launch"), false))
        URLCache::sharedURLCache().removeAllCachedResponses();
    const qint64 memory = defaults().integerForKeyWithDefault(QStringLiteral("URLCache Memory MB"), 10);
    const qint64 disk = defaults().integerForKeyWithDefault(QStringLiteral("URLCache Disk MB"), 50);
    URLCache::setSharedURLCache(URLCache(URLCache::capacityForMegabytes(memory), URLCache::capacityForMegabytes(disk)));
}

void AppDelegate::setupSharedColorPanel()
{
    controls::ColorPanel::sharedColorPanel()->setShowsAlpha(true);
    // Text being edited asks the font panel to follow it unless only the
    // colour panel is up.
    controls::HVTextView::setSharedPanelVisibility(
        [] { return controls::ColorPanel::sharedColorPanelExists() && controls::ColorPanel::sharedColorPanel()->isVisible(); },
        [] {
            // The font panel may not have been made yet; a null pointer counts as not visible.
            const QFontDialog* panel = controls::FontManager::sharedFontManager()->fontPanel();
            return panel && panel->isVisible();
        });
}

void AppDelegate::setupSharedPrintInfo()
{
    // The project documents print through the output layer.
    project::ProjectPrinting::install(&output::PrintPath::projectPrinting());
    // The export commands' exporters.
    project::ProjectExporting::install(&output::projectExporting());
    // A working copy: the margins and orientation take effect only when it is set back at the end.
    platform::PrintInfo info = platform::PrintInfo::sharedPrintInfo();
    info.topMargin = defaults().doubleForKey(tavlocore::kTXPreferencesIdeaspaceTopMargin);
    info.bottomMargin = defaults().doubleForKey(tavlocore::kTXPreferencesIdeaspaceBottomMargin);
    info.leftMargin = defaults().doubleForKey(tavlocore::kTXPreferencesIdeaspaceLeftMargin);
    info.rightMargin = defaults().doubleForKey(tavlocore::kTXPreferencesIdeaspaceRightMargin);
    info.orientation = int(defaults().integerForKey(tavlocore::kTXPreferencesIdeaspacePrintOrientation));
    platform::PrintInfo::setSharedPrintInfo(info);
}

void AppDelegate::connectMenuDelegates()
{
    MainMenu* mainMenu = MainMenu::mainMenu();
    if (!mainMenu)
        return;
    for (const int tag : {kMainMenuFileTag, kMainMenuInsertTag, kMainMenuHelpTag}) {
        // A missing submenu is passed over and the remaining ones are still connected.
        QMenu* menu = mainMenu->submenuOfItemWithTag(tag);
        if (!menu)
            continue;
        // The menu pointer can be captured because the menu is the sender, so the connection ends
        // with it; with this as context it also ends with the delegate.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuNeedsUpdate(menu); });
        connect(menu, &QMenu::hovered, this, [this, menu](QAction* item) { menuWillHighlightItem(menu, item); });
    }
}

void AppDelegate::addPreviewOptionItems()
{
    MainMenu* mainMenu = MainMenu::mainMenu();
    QMenu* menu = mainMenu ? mainMenu->submenuOfItemWithTag(kMainMenuOrganizerTag) : nullptr;
    if (!menu)
        return;
    // Added as option items after their own separator. The menu is the parent of both items and so
    // deletes them.
    platform::addOptionSeparatorItem(menu);
    platform::addOptionItem(menu, new platform::MenuItem(platform::localizedString("Generate Missing Idea Space Previews"),
                                                         QStringLiteral("generateMissingIdeaSpacePreviews:"), QString(), menu));
    platform::addOptionItem(menu, new platform::MenuItem(platform::localizedString("Regenerate Idea Space Previews"),
                                                         QStringLiteral("regenerateAllIdeaSpacePreviews:"), QString(), menu));
}

// Runs at every launch, so a key listed here cannot be put to new use: its value would be gone at
// the next start.
void AppDelegate::removeObsoleteDefaults()
{
    for (const char* key : {"CFBundleVersion", "Version 14 Last Run Info", "Announcement Last Check",
                            "Appcast Get Tavlo 14 Previews", "NSSplitView Subview Frames Section-Organizer"})
        defaults().removeObjectForKey(QString::fromLatin1(key));
}

void AppDelegate::removeMinorVersionItem()
{
    // The item is kept only for minor releases: 14.1 keeps it and 14.0 loses it.
    if (hvcore::minorVersion() != 0)
        return;
    MainMenu* mainMenu = MainMenu::mainMenu();
    QMenu* menu = mainMenu ? mainMenu->submenuOfItemWithTag(kMainMenuHelpTag) : nullptr;
    const int index = platform::indexOfItemWithTag(menu, kMainMenuMinorReleaseNotesTag);
    // A negative index means there is no such item, and the menu is left unchanged.
    if (index >= 0)
        platform::removeItemAtIndex(menu, index);
}

} // namespace app
