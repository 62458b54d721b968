#pragma once

#include "canvas/transfer/CanvasDragTypes.h"
#include "controls/ProgressController.h"
#include "platform/Document.h"
#include "platform/NotificationCenter.h"
#include "platform/PanelPresenter.h"
#include "platform/PrintInfo.h"
#include "project/ProjectBackups.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

class QMimeData;
class QWidget;

namespace platform {
class MenuItem;
}

namespace tavlocore {
class TXAsset;
class TXAssetLibrary;
class TXOrganizerItemManager;
class TXProject;
} // namespace tavlocore

namespace project {

class ProjectController;

inline const QString kProjectDocumentType = QStringLiteral("com.quenfar.tavlo.project");
inline const QString kProjectDocumentClosingNotification = QStringLiteral("ProjectDocumentClosing");
inline const QString kLocalLibraryForceRefreshQueryNotification = QStringLiteral("LocalLibraryForceRefreshQuery");
inline const QString kFromLocalLibraryIndicatorType = canvas::kFromLocalLibraryIndicatorPasteboardType;

// Extended attributes a saved package carries: the project's UUID.
inline const QString kProjectIdentifierAttribute = QStringLiteral("com.quenfar.tavlo:identifier#S");
inline const QString kSpotlightIdentifierAttribute = QStringLiteral("com.apple.metadata:kMDItemIdentifier");

// The answers of the upgrade and newer-version prompts.
inline constexpr int kUpgradeProjectAnswer = 1000;
inline constexpr int kCancelOpenAnswer = 1001;
inline constexpr int kViewOnlyAnswer = 1002;

// The document of one open project: it owns the TavloCore project while the
// project is open, makes the project windows and keeps the edited state in
// step with the project. Main thread, except reading, which may run on a
// worker while every question goes to the main thread.
class ProjectDocument : public platform::Document, private ProjectBackupsHost {
    Q_OBJECT
public:
    explicit ProjectDocument(QObject* parent = nullptr);
    ~ProjectDocument() override;

    // Class settings, read from the user defaults when asked.
    static bool autosavesInPlace();
    static bool preservesVersions();
    bool canConcurrentlyReadDocumentsOfType(const QString& type) const override;

    // A new project at a fresh untitled location.
    bool initWithType(const QString& type, platform::Error* error) override;
    bool initForURLWithContentsOfURLOfType(const QUrl& url, const QUrl& contentsURL, const QString& type,
                                           platform::Error* error) override;
    // Opening with every check and question; see ProjectDocumentOpening.cpp.
    bool readFromURLOfType(const QUrl& url, const QString& type, platform::Error* error) override;
    void setFileURL(const QUrl& url) override;

    std::shared_ptr<tavlocore::TXProject> project() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    virtual bool isUntitled() const;
    bool isReadOnly() const;
    bool recoveredAutosavedUntitled() const { return m_recoveredAutosavedUntitled; }
    bool changedSinceOpening() const { return m_changedSinceOpening; }
    // The file location, else the autosave location, else empty.
    QUrl currentFileURL() const;
    QString currentFilePath() const;

    bool isDocumentEdited() const override;
    bool hasUnautosavedChanges() const override;
    void projectEditedStateChanged();
    // An untitled project made in this run and never changed since: closing
    // it throws it away instead of keeping an empty package.
    bool isPristineUntitled() const { return m_pristineUntitled && isUntitled(); }
    // Unsaved edits of an organizer document shown in a pane.
    bool hasModifiedOrganizerDocument() const;

    // Never reports outside changes: no reload, no question.
    QDateTime fileModificationDate() const { return {}; }
    void presentedItemDidChange() {}
    bool isEntireFileLoaded() const { return false; }
    bool canAsynchronouslyWriteToURLOfTypeForSaveOperation(const QUrl&, const QString&,
                                                           platform::SaveOperationType) const
    {
        return false;
    }
    // The window reopens the project on the next turn.
    bool revertToContentsOfURLOfType(const QUrl& url, const QString& type, platform::Error* error);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    // Names the project and gives it its first idea space; call before
    // makeWindowControllers on a fresh untitled document.
    virtual void setupUntitledProject();
    void makeWindowControllers() override;
    ProjectController* newWindow();
    QList<ProjectController*> projectControllers() const;
    ProjectController* projectController() const;
    bool hasMultipleProjectControllers() const { return projectControllers().size() > 1; }

    // Opening questions, on the main thread; each writes "result" into the
    // record (see ProjectDocumentPrompts.cpp).
    void verifyPasswordBeforeOpeningProject(QVariantMap& record);
    void handleLockfileBeforeOpeningProject(QVariantMap& record);
    void verifyUpgradeBeforeOpeningProject(QVariantMap& record);
    void verifyNewerEditedVersionBeforeOpeningProject(QVariantMap& record);
    // Names what could not be read ("problems", the project's opening
    // problems); with "offersFullAccess" the user chooses: "result" 1 full
    // access, 2 read-only (see ProjectDocumentDamage.cpp).
    void tellDamageBeforeOpeningProject(QVariantMap& record);
    void setupProgressController();
    void showErrorMessage(const QString& title, const QString& message);
    void showUpgradeCompletedMessage(const QString& archivePath, const QString& message);
    controls::ProgressController* progressController() const { return m_progressController; }
    bool hasPrivateProgressController() const { return m_hasPrivateProgressController; }

    // The document's own lockfile, for the project settings.
    void createLockfileForProject();
    void removeLockfileForProject();

    // Saving (ProjectDocumentSaving.cpp).
    bool writeSafelyToURLOfTypeForSaveOperation(const QUrl& url, const QString& type,
                                                platform::SaveOperationType operation,
                                                platform::Error* error) override;
    void saveDocumentAs(QObject* sender) override;
    Q_INVOKABLE void saveDocumentTo(QObject* sender);
    // An untitled copy of the project in a window of its own.
    Q_INVOKABLE void duplicateDocument(QObject* sender);
    // Another name in the same folder, or another folder; the external
    // asset library and the lockfile go along (ProjectDocumentFileCommands.cpp).
    Q_INVOKABLE void renameDocument(QObject* sender);
    Q_INVOKABLE void moveDocument(QObject* sender);
    // Sets up the save panel's request and the external-library checkbox.
    bool prepareSavePanel(platform::PanelRequest& request);
    Q_INVOKABLE void takeUseExternalAssetLibraryFrom(QObject* sender);
    qint64 useExternalAssetLibraryOnNextSave() const { return m_useExternalAssetLibraryOnNextSave; }
    void setUseExternalAssetLibraryOnNextSave(qint64 use) { m_useExternalAssetLibraryOnNextSave = use; }
    // Moves the package and its external asset library.
    void moveToURLCompletionHandler(const QUrl& url, std::function<void(const platform::Error&)> handler);
    void syncCategoriesUsingFinderTags();
    quint64 saveAlertSuppressionCount() const { return m_saveAlertSuppressionCount; }
    // Grows with every failure a write told in an alert of its own, so a
    // caller can tell whether the user has heard of it already.
    quint64 saveFailureAlertsShown() const { return m_saveFailureAlertsShown; }

    // Autosaving (ProjectDocumentAutosave.cpp): in place when the modern
    // document model is on, the untitled project at its own location.
    bool isAutosavingInPlace() const override { return autosavesInPlace(); }
    void autosaveWithCompletionHandler(const platform::DocumentSaveCompletion& completion) override;
    // Before the last window closes: the windows store their state and the
    // unsaved changes are written. False with the error keeps it open.
    bool saveChangesBeforeClosingWithError(platform::Error* error);

    // Forced saves and automation settlement (ProjectDocumentAutosave.cpp).
    // The handler runs on the main thread on a later turn.
    virtual void forceAutosaveWithCompletionHandler(std::function<void(const platform::Error&)> handler);
    virtual bool forceAutosaveNowWithError(platform::Error* error);
    bool forceAutomationAutosaveNowWithError(platform::Error* error);
    bool forceAutosaveNowWithErrorSuppressingAlerts(platform::Error* error, bool suppressingAlerts);
    bool forceAutosaveNow();
    bool writeCurrentFileImmediatelyWithError(platform::Error* error);
    void markPendingAutomationChanges() { m_automationChangesNeedSettlement = true; }
    void settlePendingAutomationChanges();
    void runAutomationSettlementRunLoopPass();
    bool automationChangesNeedSettlement() const { return m_automationChangesNeedSettlement; }

    // Writes the project's unsaved state as a copy under the recovery folder
    // and answers its path, leaving the document and its package as they are.
    // Used when a quit that cannot ask must not lose changes.
    virtual QString writeRecoveryCopyWithError(platform::Error* error);
    static QString recoveryFolder();

    // --- Project archive (ProjectDocumentArchive.cpp) ---
    // A save-to copy of the package (and its external library beside it) at
    // the path, with no alert of its own: the archive tells failures itself.
    bool writeArchiveCopyToPath(const QString& path);
    // --- end of project archive ---

    // Backups (ProjectDocumentBackups.cpp). The zipping runs on a worker;
    // waitForBackups lets tests and quitting wait for it.
    void backupProject(const QUrl& packageURL);
    void removeFileAtURLAttemptTrashFirst(const QUrl& url, bool attemptTrashFirst);
    static void waitForBackups();

    // Assets (ProjectDocumentAssets.cpp).
    void fixBrokenAssetAliases(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets);
    Q_INVOKABLE void takeAllowedExtensionsFrom(QObject* sender);
    QList<std::shared_ptr<tavlocore::TXAsset>> readAssetsFromPasteboardFileTransferOperation(
        const QMimeData* pasteboard, int operation);
    // The marker value a drag from this process's local-files library carries.
    static QByteArray localLibraryDragToken();

    // Puts archives of the package (and its external library) in the Trash
    // before an upgrade; tests replace it to make archiving fail. Null
    // restores the real one.
    using UpgradeArchiver = std::function<bool(const QString& package, QString* trashedPath, QString* failure)>;
    static void setUpgradeArchiver(UpgradeArchiver archiver);

    // Printing (ProjectDocumentPrinting.cpp). The print settings restored
    // from the project; setting them keeps the smallest margins when those
    // are chosen, stores them in the project and tells the windows.
    platform::PrintInfo printInfo() const { return m_printInfo; }
    void setPrintInfo(const platform::PrintInfo& info);
    // The margins in points: the printer's smallest when chosen, else the
    // project's, else the user's defaults.
    void marginTopLeftBottomRight(double* top, double* left, double* bottom, double* right) const;
    // -1.0 keeps that side.
    void setMarginTopLeftBottomRight(double top, double left, double bottom, double right);
    bool useSmallestMargins() const;
    void setUseSmallestMargins(bool use);
    void updatePrintInfoWithUpdatedMargins();
    // Through the output layer the application installs (ProjectPrinting).
    // Answers whether the job was carried out: with a file name, whether
    // the PDF was written, and if not, why in `error`.
    bool printIdeaSpaceAssetsForWindowToFileName(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets,
                                                 QWidget* window, const QString& fileName, QString* error = nullptr);
    void printDocumentAssets(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets);

    // The scripting close; false with the script error when the save
    // before closing failed. Save options: 0 yes, 1 no, 2 ask.
    bool handleCloseScriptCommand(int saveOptions, int* errorNumber, QString* errorString);

    // Preview generation state the quit preparation reads and waits on.
    virtual bool isPreviewUpdateInProgress() const { return m_previewUpdateInProgress; }
    void setPreviewUpdateInProgress(bool inProgress) { m_previewUpdateInProgress = inProgress; }
    // Nil blocks are ignored; the others run once when the running update ends.
    virtual void deferUntilPreviewUpdateCompletes(std::function<void()> block);
    QList<std::function<void()>> takeDeferredPreviewUpdateCompletionBlocks();
    bool previewUpdateOnCloseNeeded() const { return m_previewUpdateOnCloseNeeded; }
    // --- Preview generation state shared by the project's windows (ProjectDocumentPreviews.cpp) ---
    // Also stored in the project, so that a later close still regenerates.
    void setPreviewUpdateOnCloseNeeded(bool needed);
    bool isPreviewUpdateAutomatic() const { return m_previewUpdateAutomatic; }
    void setPreviewUpdateAutomatic(bool automatic) { m_previewUpdateAutomatic = automatic; }
    ProjectController* automaticPreviewUpdateController() const;
    void setAutomaticPreviewUpdateController(ProjectController* controller);
    bool previewUpdateAutomationInterruptionRequested() const { return m_previewUpdateAutomationInterruptionRequested; }
    void setPreviewUpdateAutomationInterruptionRequested(bool requested)
    {
        m_previewUpdateAutomationInterruptionRequested = requested;
    }
    bool isAutomaticPreviewUpdatePausedForSession() const { return m_automaticPreviewUpdatePausedForSession; }
    void setAutomaticPreviewUpdatePausedForSession(bool paused) { m_automaticPreviewUpdatePausedForSession = paused; }
    // Requests that came in while a manual run was under way.
    bool previewUpdatePendingPreviews() const { return m_previewUpdatePendingPreviews; }
    void setPreviewUpdatePendingPreviews(bool pending) { m_previewUpdatePendingPreviews = pending; }
    bool previewUpdatePendingThumbnails() const { return m_previewUpdatePendingThumbnails; }
    void setPreviewUpdatePendingThumbnails(bool pending) { m_previewUpdatePendingThumbnails = pending; }
    // In the order asked for, each once.
    const QList<std::shared_ptr<tavlocore::TXAsset>>& previewUpdatePendingAssets() const
    {
        return m_previewUpdatePendingAssets;
    }
    void addPreviewUpdatePendingAsset(const std::shared_ptr<tavlocore::TXAsset>& asset);
    void clearPreviewUpdatePendingAssets() { m_previewUpdatePendingAssets.clear(); }
    // One close block per window controller: a later one replaces the
    // earlier. Null controllers or blocks are ignored.
    void deferCloseUntilPreviewUpdateCompletesForController(ProjectController* controller,
                                                           std::function<void()> block);
    QList<std::function<void()>> takeDeferredPreviewUpdateCloseBlocks();
    // --- end of preview generation state ---
    bool isPreparingToQuit() const { return m_preparingToQuit; }
    virtual void setPreparingToQuit(bool preparing) { m_preparingToQuit = preparing; }
    bool previewUpdateCancellationRequested() const { return m_previewUpdateCancellationRequested; }
    virtual void setPreviewUpdateCancellationRequested(bool requested)
    {
        m_previewUpdateCancellationRequested = requested;
    }

    // Posts "ProjectDocumentClosing", closes the project and the document.
    virtual void closeDocument();
    // Repository documents stay open unless the controller closes them.
    void close() override;

protected:
    void projectDidLoad();
    void setProject(std::shared_ptr<tavlocore::TXProject> project);

private:
    struct OpeningState;

    void observeProject();
    void stopObservingProject();
    void writeIdentifierAttributes(const QString& path, const QString& uuid) const;
    void rememberProjectLocation();
    void finishSuccessfulWrite();
    void showSyncedFolderWarningIfNeeded(const QString& path, bool suppressAlerts);
    bool writeCopyToPath(const QString& path, platform::SaveOperationType operation, bool external,
                         bool suppressAlerts, platform::Error* error);
    bool copyReadOnlyPackageToPath(const QString& path, platform::Error* error);
    void runSaveDialog(platform::SaveOperationType operation);
    void moveToURLReportingErrors(const QUrl& url);
    // This run's lockfile beside the package at `url`, when the project is
    // open with full access, lies in no repository and uses lockfiles.
    void createOwnLockfileAtURL(const QUrl& url);
    // The package got another name or place: so does its lockfile.
    void moveOwnLockfileFromURL(const QUrl& before);

    // Opening steps (ProjectDocumentOpening.cpp); false ends the open.
    bool checkPassword(OpeningState& state, platform::Error* error);
    void reportUnreadablePackage(const OpeningState& state, const platform::Error& problem, platform::Error* error);
    enum class LockfileAnswer { Cancel, ReadOnly, FullAccess };
    bool checkLockfile(OpeningState& state);
    // The "Project Already Open" question about `holder`, on the main thread.
    LockfileAnswer askAboutLockfileHolder(OpeningState& state, const QUrl& packageURL, QVariantMap holder);
    // Makes this opener's lockfile once the project has loaded; false when
    // the user cancelled the open.
    bool claimLockfile(OpeningState& state);
    bool checkUpgrade(OpeningState& state, platform::Error* error);
    bool checkNewerEditedVersion(OpeningState& state, platform::Error* error);
    bool makeUpgradeArchives(OpeningState& state);
    // A project that loaded with damage opens read-only unless the user
    // goes on with full access.
    void checkDamage(OpeningState& state);
    void restorePrintInfo();
    // Runs on the main thread, waiting when called from elsewhere.
    static void onMainThread(const std::function<void()>& work);

    // ProjectBackupsHost.
    QVariantMap projectPreferencesForProjectAtPath(const QString& path) override;
    void saveProjectPreferencesForProjectAtPath(const QVariantMap& preferences, const QString& path) override;
    void setProgressMessage(const QString& message) override;

    std::shared_ptr<tavlocore::TXProject> m_project;
    platform::ObserverToken m_editedObserver = 0;
    bool m_recoveredAutosavedUntitled = false;
    bool m_pristineUntitled = false;
    bool m_changedSinceOpening = false;
    bool m_preparingToQuit = false;
    qint64 m_useExternalAssetLibraryOnNextSave = 0;
    QPointer<controls::ProgressController> m_progressController;
    bool m_hasPrivateProgressController = false;
    quint64 m_saveAlertSuppressionCount = 0;
    // How many failures the writes have told in an alert of their own.
    quint64 m_saveFailureAlertsShown = 0;
    bool m_automationChangesNeedSettlement = false;
    platform::PrintInfo m_printInfo = platform::PrintInfo::sharedPrintInfo();
    bool m_previewUpdateInProgress = false;
    bool m_previewUpdateCancellationRequested = false;
    bool m_previewUpdateOnCloseNeeded = false;
    QList<std::function<void()>> m_deferredPreviewUpdateCompletionBlocks;
    // Preview generation state.
    bool m_previewUpdateAutomatic = false;
    QPointer<ProjectController> m_automaticPreviewUpdateController;
    bool m_previewUpdateAutomationInterruptionRequested = false;
    bool m_automaticPreviewUpdatePausedForSession = false;
    bool m_previewUpdatePendingPreviews = false;
    bool m_previewUpdatePendingThumbnails = false;
    QList<std::shared_ptr<tavlocore::TXAsset>> m_previewUpdatePendingAssets;
    QList<QPair<QPointer<ProjectController>, std::function<void()>>> m_deferredPreviewUpdateCloseBlocks;
};

} // namespace project
