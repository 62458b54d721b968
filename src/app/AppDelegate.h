#pragma once

#include "app/CommandLineTool.h"
#include "platform/Error.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QNetworkAccessManager;

namespace platform {
class MenuItem;
}

namespace app {

namespace updates {
class SignedFeedFetcher;
}

inline const QString kAgreementDate = QStringLiteral("2026-05-19");

inline const QString kDisplayedWelcomeProjectKey = QStringLiteral("Displayed Welcome Project");
inline const QString kBackupProjectsEnabledKey = QStringLiteral("Backup Projects Enabled");
inline const QString kAskedAboutSniporaKey = QStringLiteral("Asked About Snipora");
// The maker's addresses that the recommendation and support commands use;
// empty (the default) leaves those commands disabled.
inline const QString kTavloWebPageURLKey = QStringLiteral("Tavlo Web Page URL");
inline const QString kQuenfarSupportMailAddressKey = QStringLiteral("Quenfar Support Mail Address");

enum class TerminateReply { TerminateCancel = 0, TerminateNow = 1, TerminateLater = 2 };

// The application delegate: the launch steps, the quit road and the hooks
// the application object asks. Menu commands reach it through the
// responder chain. Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The delegate of the running application, or nullptr.
    static AppDelegate* shared();

    // Called with each launch step's name as it begins (tests follow the
    // order and the clock with it).
    using LaunchStepObserver = std::function<void(const QString& step)>;
    void setLaunchStepObserver(LaunchStepObserver observer) { m_launchStepObserver = std::move(observer); }

    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    void applicationWillBeginRestoringWindowsNotification();
    void applicationDidFinishRestoringWindowsNotification();
    bool applicationShouldOpenUntitledFile();

    void setupMainMenuItems();
    // The one-time alerts after launching: the projects-folder offer, then
    // the note-app question. What's New and the command-line tool's offer
    // come with their windows.
    virtual void showDelayedAlertsAtLaunch();
    virtual void promptForReviewCheck();

    // The Welcome project: the user's own copy of the shipped archive, made
    // when missing or when Alt is held, then opened in a window.
    QString welcomeToTavloUserCopyFileName() const;
    Q_INVOKABLE virtual void openWelcomeToTavlo(QObject* sender);
    // Empty texts and no target stand for none. Shows the target, else the
    // named section, else the first section; then searches for the text.
    void openWelcomeToTavloJumpToSectionNamedOrJumpTargetSearchFor(
        const QString& section, const std::optional<tavlocore::TXBaseJumpTarget>& target, const QString& search);

    // --- settings window ---
    // Tavlo › Settings…: the General and Presentation panes.
    Q_INVOKABLE void showPreferencePanel(QObject* sender);
    // --- end of settings window ---

    // --- command-line tool ---
    // The companion `tavlo-actions` (CommandLineToolState.cpp,
    // CommandLineToolInstallation.cpp): one check per launch finds the
    // installed copy and reads the companion's feed, off the main thread;
    // then Tavlo › "Install Tavlo CLI…" or "Update Tavlo CLI…" (tag 1034)
    // shows below Check for Updates… when the copy is missing or older, or
    // the feed could not be read. The shipped companion is installed into
    // ~/.local/bin; a download from a signed feed is only saved and shown.
    // Blocking: runs programs; never on the main thread.
    std::optional<CLIInstalledTool> tavloCLIInstalledVersionInfo() const;
    static std::optional<CLIAppcast> tavloCLIAppcastFromData(const QByteArray& data, QString* errorMessage);
    // The completion runs later on the main thread.
    using CLIAppcastCompletion = std::function<void(const std::optional<CLIAppcast>& feed, const QString& message)>;
    void fetchTavloCLIAppcastWithCompletion(CLIAppcastCompletion completion);
    void refreshTavloCLIUpdateStateIfNeeded();
    QString tavloCLIMenuTitle() const;
    void updateTavloCLIMenuItemInMenuAllowRefresh(QMenu* menu, bool allowRefresh);
    Q_INVOKABLE void installOrUpdateTavloCLI(QObject* sender);
    virtual bool showTavloCLIUpdateAlertIfNeeded();
    Q_INVOKABLE void showTavloCLIReleaseNotes(QObject* sender);
    bool confirmTavloCLIInstallOrDownloadWithButtonTitle(const QString& title);
    void showTavloCLIErrorWithMessage(const QString& message);
    void downloadAndOpenTavloCLIInstallerFromURLString(const QString& address);
    // Where the feed of this launch's check came from.
    const CLIAppcastSource& tavloCLIAppcastSource() const { return m_tavloCLIAppcastSource; }
    // The places the search looks (tests stand in the desktop's).
    void setTavloCLIToolLocations(const CLIToolLocations& locations) { m_tavloCLIToolLocations = locations; }
    // The fetcher of an https feed (tests give it their key).
    updates::SignedFeedFetcher& tavloCLIFeedFetcher();
    // Lets a test's local http server stand in for an https feed.
    void setTavloCLIAllowPlainHttpForTesting(bool allow);
    // --- end of command-line tool ---

    // Recommendation and feedback: each opens an address in the desktop's
    // browser or mail program.
    Q_INVOKABLE void tellFriendViaMail(QObject* sender);
    Q_INVOKABLE void tellFriendViaTwitter(QObject* sender);
    Q_INVOKABLE void tellFriendViaFacebook(QObject* sender);
    Q_INVOKABLE void submitReview(QObject* sender);
    Q_INVOKABLE void sendFeedback(QObject* sender);
    Q_INVOKABLE void askQuenfarSupport(QObject* sender);

    // The rows of the Welcome and feedback commands; nothing for other actions.
    std::optional<bool> validateWelcomeAndFeedbackItem(const platform::MenuItem* item) const;

    // Local HTML rendering resources (AppDelegateHTMLLocal.cpp). The
    // built-in and the personal "HTML Local" folders, merged into the
    // renderers' base folder "TavloHTMLLocal", which is rebuilt only when the
    // fingerprint of the two changes; then each renderer's script is taken
    // from there when the file is in it, and the renderers get their
    // templates and style sheets, a personal file replacing a built-in one.
    // Failures are logged, never shown.
    QUrl bundledHTMLLocalResourcesFolderURL() const;
    QUrl personalHTMLLocalResourcesFolderURL() const;
    // Hidden files and everything in hidden folders are left out. Quick:
    // name, size and modification time of each file; strong: name and digest.
    static QString fingerprintOfDirectoryStrong(const QUrl& folder, bool strong);
    // The regular files of the source at the same relative paths, replacing
    // what is there.
    static void overlayContentsOfFolderOntoFolder(const QUrl& source, const QUrl& destination);
    virtual void prepareHTMLLocalResourcesFolder();
    QString autodetectLocalScriptURLStringBaseFolderFileURLDefaultsKey(const QString& location,
                                                                       const QUrl& baseFolder,
                                                                       const QString& defaultsKey) const;
    virtual void loadHTMLRenderingServices();

    // --- application-support files ---
    // The support folders kept across versions (AppDelegateAppSupportFiles.cpp):
    // a new version's folders are made from the previous version's, each
    // folder is backed up every few days, and the folders of older versions
    // go to the trash once the current ones are in place. Failures are
    // logged, never shown.
    QString previousAppSupportFolderAllowOverride(bool allowOverride) const;
    virtual void migrateAppSupportFiles();
    virtual void backupAppSupportFiles();
    virtual void possiblyCleanupOldAppSupportFiles();
    void cleanupOldAppSupportFiles();
    // --- end of application-support files ---

    // --- advanced settings ---
    // The editor of any user default (AppDelegateAdvancedSettings.cpp): an
    // alert with a key and a value field, or only the value field for a
    // given key. Silently stores the value text under the key with the type
    // its text reads as; an empty key stores nothing.
    Q_INVOKABLE void changeAdvancedPreference(QObject* sender);
    void changeAdvancedPreferenceKeyValueSilently(const QString& key, const QString& value, bool silently);
    // --- end of advanced settings ---

    // --- about, agreement, what's new ---
    // Tavlo › About Tavlo (AppDelegateAbout.cpp).
    Q_INVOKABLE void showAboutPanel(QObject* sender);
    // --- end of about, agreement, what's new ---

    // --- app-scheme commands ---
    // "tavlo://search?query=…" and "tavlo://defaults-write?…" /
    // "…defaults-delete?…" links (AppDelegateOpenURLs.cpp).
    void handleSearchCustomURL(const QUrl& url);
    void handleDefaultsCustomURL(const QUrl& url);
    // --- end of app-scheme commands ---

    // --- update checks ---
    // Tavlo never replaces itself (AppDelegateUpdates.cpp): the checker only
    // tells, from the signed feed, whether a newer build exists. The launch
    // makes it; with "Check For Updates" on (off by default) one background
    // check follows the launch and speaks only of a newer build.
    virtual void setupAppUpdateChecks();
    // The user's check, which also tells "up to date", failures and a
    // missing feed address.
    void updaterCheckForUpdates();
    // Tavlo › Check for Updates…, disabled while a check runs.
    Q_INVOKABLE void checkForUpdates(QObject* sender);
    // Help › What's New in Tavlo N?: the major version's release notes.
    Q_INVOKABLE void showMajorVersionReleaseNotes(QObject* sender);
    // The rows of the two commands; nothing for other actions.
    std::optional<bool> validateUpdateItem(platform::MenuItem* item) const;
    // The feed's address as the check uses it; empty when none is set.
    QString feedURLStringForUpdater() const;
    // The relaunch guard, kept for an updater that would relaunch the
    // application: every open project is prepared as for a quit first, and
    // a failed preparation lets the user keep Tavlo open.
    bool updaterMayRelaunchApplication();
    void updaterWillRelaunchApplication();
    void updaterDidAbortWithError(const platform::Error& error);
    // --- end of update checks ---

    // Later steps of their own subsystems; each is a step of the launch.
    virtual void startAutomationService();
    virtual void migrateScrapbookRepositoryToSnipora() {}
    virtual void sniporaHelper() {}
    // Inserting (AppDelegateInsertDateTime.cpp, AppDelegateInsertVariable.cpp).
    // Invokable: the canvas asks for it by name as it validates Insert › Date
    // and Time. Insert › Date and Insert › Time get the remembered style
    // first, with its key, then an item per fixed style, each showing the
    // present moment in it; Date and Time shows both remembered styles.
    // Insert › Variable gets the inline variables.
    Q_INVOKABLE virtual void updateInsertDateTimeMenus();
    virtual void updateInsertVariable();
    // Each types its text into the first responder of the key window, in
    // place of its selection. A string sender (platform::StringSender) of
    // insertDateTime is typed as it is; otherwise the date and the time in
    // the remembered styles, with a blank between. insertDate and insertTime
    // take the style of the menu item's represented object, which becomes
    // the remembered one. The variables take the name from a string sender
    // or the item's represented object and type it in its delimiters.
    Q_INVOKABLE void insertDateTime(QObject* sender);
    Q_INVOKABLE void insertDate(QObject* sender);
    Q_INVOKABLE void insertTime(QObject* sender);
    Q_INVOKABLE void insertVariable(QObject* sender);
    Q_INVOKABLE void insertCustomVariable(QObject* sender);
    // Reached here only when no canvas is in the way: the inserts need a
    // text widget to type into. Nothing for other actions.
    std::optional<bool> validateInsertItem(const platform::MenuItem* item) const;

    // Files and URLs handed to the application, also by later launches:
    // projects, asset files inside a project's library and "tavlo" links
    // open; whatever cannot be opened is named in an alert.
    virtual void applicationOpenURLs(const QList<QUrl>& urls);

    // Main menu (AppDelegateMenu.cpp). Submenu hooks of the menus tagged
    // 100, 900 and 411: the Help menu shows "Advanced" while Alt is held as
    // it opens; highlighting the share or a stencil item has the front
    // window fill its submenu.
    virtual void menuNeedsUpdate(QMenu* menu);
    virtual void menuWillHighlightItem(QMenu* menu, QAction* item);
    // The delegate's own commands: the Welcome and feedback commands need
    // what they open, the text-checking switches show their state, and a web
    // command without a usable address is disabled.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    // Text-checking switches (AppDelegateTextChecking.cpp): each stores the
    // opposite of the sender's state under its user default, which the text
    // views read.
    Q_INVOKABLE void toggleContinuousSpellChecking(QObject* sender);
    Q_INVOKABLE void toggleGrammarChecking(QObject* sender);
    Q_INVOKABLE void toggleAutomaticSpellingCorrection(QObject* sender);
    Q_INVOKABLE void toggleAutomaticQuoteSubstitution(QObject* sender);
    Q_INVOKABLE void toggleAutomaticDashSubstitution(QObject* sender);
    Q_INVOKABLE void toggleAutomaticLinkDetection(QObject* sender);
    Q_INVOKABLE void toggleAutomaticTextReplacement(QObject* sender);
    Q_INVOKABLE void toggleAutomaticMarkdown(QObject* sender);
    Q_INVOKABLE void toggleAutomaticInlineMeta(QObject* sender);
    Q_INVOKABLE void togglePreferMarkdownFormatting(QObject* sender);

    // Help (AppDelegateHelp.cpp): pages open in the desktop's browser.
    // showDocumentation's anchor is a menu item's represented object or
    // another control's object name: "page#section" opens the page's
    // address with the section as fragment.
    Q_INVOKABLE void showDocumentation(QObject* sender);
    Q_INVOKABLE void showKeyboardShortcuts(QObject* sender);
    Q_INVOKABLE void showAdvancedPreferences(QObject* sender);
    Q_INVOKABLE void showFeatures(QObject* sender);
    Q_INVOKABLE void showVideoTutorials(QObject* sender);
    Q_INVOKABLE void showCommunityCenter(QObject* sender);
    Q_INVOKABLE void learnAboutSnipora(QObject* sender);
    Q_INVOKABLE void gotoQuenfarBlog(QObject* sender);
    Q_INVOKABLE void gotoQuenfarForums(QObject* sender);
    Q_INVOKABLE void subscribeToMailingList(QObject* sender);
    Q_INVOKABLE void gotoQuenfarOnFacebook(QObject* sender);
    Q_INVOKABLE void gotoQuenfarOnTwitter(QObject* sender);
    Q_INVOKABLE void gotoQuenfarOnThreads(QObject* sender);
    Q_INVOKABLE void gotoQuenfarOnMastodon(QObject* sender);
    Q_INVOKABLE void gotoQuenfarOnBluesky(QObject* sender);
    // The help button of the alerts whose delegate this is: the anchor as
    // showDocumentation reads it. Always true.
    Q_INVOKABLE bool alertShowHelp(const QString& helpAnchor);
    // The help menu's search: the documentation's search for the text, or
    // its first page for an empty one.
    void performActionForItem(const QString& text);
    // The address a help command opens for the sender: empty when the
    // command has none (an address setting left empty), nothing for an
    // action that is no help command.
    static std::optional<QUrl> helpAddressForAction(const QString& action, QObject* sender);

    // --- custom application icon ---
    // Another application icon from the "App Icons" folders of the personal
    // and built-in repositories (AppDelegateAppIcon.cpp). The entries of each
    // folder, hidden ones left out, personal first, each group in name order.
    QStringList customAppIconPaths() const;
    // The stored choice with the repository placeholders filled in; empty
    // when none is stored.
    QString customAppIconPath() const;
    // Stores the path with the repository folders as placeholders (empty
    // removes the choice), then updateAppIcon().
    void setCustomAppIconPath(const QString& path);
    // The windows take the chosen icon (or the application's own). With
    // "Custom Icon SetIcon" on and the program on a writable volume, the
    // desktop's entry in the user's data folder names it too; the desktop
    // files Tavlo wrote for an earlier choice go first. Failures are logged.
    void updateAppIcon();
    // The file system holding the program is mounted read-only; false when
    // it cannot be asked. Virtual: tests stand in for a read-only mount.
    virtual bool isRunningOnReadOnlyVolume() const;
    // --- end of custom application icon ---

    // Quit.
    void installQuitHandler();
    bool isQuitHandlerInstalled() const { return m_quitHandlerInstalled; }
    // The reason is the quit event's four-letter code, empty for none.
    void handleQuitAppleEventWithReason(const QString& reason);
    // The same, returning only once the quit has ended (the session ends
    // when it returns): alerts that are up give their cancel answers.
    void handleQuitAppleEventWithReasonFinishingBeforeReturning(const QString& reason);
    Q_INVOKABLE void applicationQuit(QObject* sender);
    void performQuitWithSenderReportingErrorsInteractively(QObject* sender, bool interactive);
    bool shouldContinueQuitAfterPreparationErrorReportingErrorsInteractively(const platform::Error& error,
                                                                             bool interactive);
    bool shouldContinueUpdateAfterPreparationError(const platform::Error& error);
    TerminateReply applicationShouldTerminate();
    // Asks for termination: true when the application is going to end.
    // The projects close first; the exit then ends the event loop, or, when
    // it has not started yet (a quit during a launch alert), keeps it from
    // starting.
    virtual bool terminate(QObject* sender);
    bool hasTerminated() const { return m_terminated; }

    bool isOSXRestoringWindows() const { return m_isOSXRestoringWindows; }
    void setIsOSXRestoringWindows(bool value) { m_isOSXRestoringWindows = value; }
    bool didOSXRestoreWindows() const { return m_didOSXRestoreWindows; }
    void setDidOSXRestoreWindows(bool value) { m_didOSXRestoreWindows = value; }
    bool didShowDelayedAlertsAtLaunch() const { return m_didShowDelayedAlertsAtLaunch; }
    void setDidShowDelayedAlertsAtLaunch(bool value) { m_didShowDelayedAlertsAtLaunch = value; }
    bool tavloCLIUpdateCheckInProgress() const { return m_tavloCLIUpdateCheckInProgress; }
    void setTavloCLIUpdateCheckInProgress(bool value) { m_tavloCLIUpdateCheckInProgress = value; }
    bool tavloCLIUpdateStateKnown() const { return m_tavloCLIUpdateStateKnown; }
    void setTavloCLIUpdateStateKnown(bool value) { m_tavloCLIUpdateStateKnown = value; }
    bool tavloCLIMenuShouldShow() const { return m_tavloCLIMenuShouldShow; }
    void setTavloCLIMenuShouldShow(bool value) { m_tavloCLIMenuShouldShow = value; }
    bool tavloCLIUpdateAvailable() const { return m_tavloCLIUpdateAvailable; }
    void setTavloCLIUpdateAvailable(bool value) { m_tavloCLIUpdateAvailable = value; }
    bool tavloCLIDownloadingInstaller() const { return m_tavloCLIDownloadingInstaller; }
    void setTavloCLIDownloadingInstaller(bool value) { m_tavloCLIDownloadingInstaller = value; }
    bool quitOperationInProgress() const { return m_quitOperationInProgress; }
    void setQuitOperationInProgress(bool value) { m_quitOperationInProgress = value; }
    bool updaterQuitPreparationCompleted() const { return m_updaterQuitPreparationCompleted; }
    void setUpdaterQuitPreparationCompleted(bool value) { m_updaterQuitPreparationCompleted = value; }
    QObject* updaterController() const { return m_updaterController; }
    void setUpdaterController(QObject* controller) { m_updaterController = controller; }
    quint64 tavloCLIInstallSource() const { return m_tavloCLIInstallSource; }
    void setTavloCLIInstallSource(quint64 value) { m_tavloCLIInstallSource = value; }

    QString tavloCLIInstalledVersion;
    QString tavloCLILatestVersion;
    QString tavloCLIMinimumTavloVersion;
    QString tavloCLIMinimumTavloShortVersionString;
    QString tavloCLIDownloadURLString;
    QString tavloCLIReleaseNotesURLString;
    QString tavloCLIInstallerSHA256;
    QString tavloCLIUpdateCheckError;

protected:
    // The user refused the agreement: the process ends at once, saving nothing.
    virtual void exitImmediately(int status);

private:
    void startQuitWithSenderReportingErrorsInteractively(QObject* sender, bool interactive);
    void step(const QString& name);
    bool agreementAccepted();
    void prepareVersionResourcesFolder();
    void prepareApplicationSupportFolder();
    void loadSettings();
    void createProjectsFolders();
    void replaceSharedURLCache();
    void setupSharedColorPanel();
    void setupSharedPrintInfo();
    void connectMenuDelegates();
    void addPreviewOptionItems();
    void completeMainMenu();
    void removeObsoleteDefaults();
    void removeMinorVersionItem();
    void offerProjectsFolder();
    void chooseProjectsFolder();
    bool askAboutSnipora();
    bool makeWelcomeUserCopy(const QString& archive, const QString& copy);
    // The archive is there to copy, or the user's copy is there to open.
    bool canOpenWelcomeToTavlo() const;

    LaunchStepObserver m_launchStepObserver;
    bool m_isOSXRestoringWindows = false;
    bool m_didOSXRestoreWindows = false;
    bool m_didShowDelayedAlertsAtLaunch = false;
    bool m_tavloCLIUpdateCheckInProgress = false;
    bool m_tavloCLIUpdateStateKnown = false;
    bool m_tavloCLIMenuShouldShow = false;
    bool m_tavloCLIUpdateAvailable = false;
    bool m_tavloCLIDownloadingInstaller = false;
    bool m_quitOperationInProgress = false;
    bool m_updaterQuitPreparationCompleted = false;
    QPointer<QObject> m_updaterController;
    quint64 m_tavloCLIInstallSource = 0;
    // --- command-line tool ---
    void applyTavloCLIState(const std::optional<CLIInstalledTool>& record, const std::optional<CLIAppcast>& feed,
                            const QString& message);
    void applyTavloCLIInstalledTool(const std::optional<CLIInstalledTool>& record);
    void updateTavloCLIApplicationMenuItem();
    void finishTavloCLIInstall(const QString& installedPath, const QString& message);
    void finishTavloCLIDownload(const QString& savedPath, const QString& message);
    CLIAppcastSource m_tavloCLIAppcastSource;
    CLIToolLocations m_tavloCLIToolLocations = CLIToolLocations::standard();
    QNetworkAccessManager* m_tavloCLINetwork = nullptr;
    updates::SignedFeedFetcher* m_tavloCLIFeedFetcher = nullptr;
    bool m_tavloCLIAllowPlainHttp = false;
    // --- end of command-line tool ---
    bool m_quitHandlerInstalled = false;
    bool m_terminated = false;
};

} // namespace app
