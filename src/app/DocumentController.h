#pragma once

#include "platform/DocumentControllerBase.h"
#include "platform/Error.h"
// Complete, so that validation finds validateMenuItem by its argument type.
#include "platform/MenuItem.h"
#include "project/ProjectDocumentServices.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class SerialQueue;
}

namespace tavlocore {
class TXAssetLibrary;
class TXBaseJumpTarget;
class TXProject;
class TXRepositoryManager;
} // namespace tavlocore

namespace project {
class ProjectDocument;
}

namespace app {

class ProjectIdentifierSearch;
class RecentProjectsFile;

inline const QString kRecentProjectsReadyNotification = QStringLiteral("RecentProjectsReadyNotification");
inline const QString kRecentProjectsNewURLNotification = QStringLiteral("RecentProjectsNewURLNotification");
inline const QString kRecentProjectsDidChangeNotification = QStringLiteral("RecentProjectsDidChangeNotification");
inline const QString kRepositoryLoadedNotification = QStringLiteral("RepositoryLoaded");

inline const QString kQuitPreparationErrorDomain = QStringLiteral("com.quenfar.tavlo.quit-preparation");
enum QuitPreparationErrorCode : int {
    kQuitPreparationPreviewsStillRunning = 1,
    kQuitPreparationNoFileLocation = 2,
};

using QuitPreparationCompletion = std::function<void(const platform::Error& error)>;

// The application's one document controller: it creates, opens and finds
// project documents, keeps the recent and the last opened projects, keeps
// the repository documents open and prepares the open projects for quitting.
// Main thread only, except the recents file, which its own serial queue
// reads and writes.
class DocumentController : public platform::DocumentControllerBase, public project::ProjectDocumentServices {
    Q_OBJECT
public:
    explicit DocumentController(QObject* parent = nullptr);
    ~DocumentController() override;

    static DocumentController* sharedDocumentController();

    // What the galleries install, so the New commands can reach them.
    struct GalleryHooks {
        std::function<void()> newProjectViaProjectGallery;
        std::function<void()> openProjectViaProjectGallery;
        std::function<void()> newDocumentFromIdeaSpaceGallery;
    };
    void setGalleryHooks(GalleryHooks hooks) { m_galleryHooks = std::move(hooks); }

    // The shared repository manager unless another is set (tests).
    tavlocore::TXRepositoryManager& repositoryManager() const override;
    void setRepositoryManager(tavlocore::TXRepositoryManager* manager) { m_repositoryManager = manager; }

    // The keyboard modifiers held now.
    virtual Qt::KeyboardModifiers currentModifierFlags() const;

    // Fields.
    bool closingRepositories() const override { return m_closingRepositories; }
    bool automaticPDFMirrorsPreparedForQuit() const { return m_automaticPDFMirrorsPreparedForQuit; }
    platform::SerialQueue* recentsQueue() const { return m_recentsQueue.get(); }
    // Empty until the first publication.
    std::optional<QList<QUrl>> recentProjectURLs() const;
    // Empty until something was reopened.
    QList<QUrl> reopenedDocumentURLs() const { return m_reopenedDocumentURLs.value_or(QList<QUrl>()); }
    // The launch opens projects named on the command line: nothing to
    // reopen makes no untitled project then.
    void setLaunchNamesProjects(bool names) { m_launchNamesProjects = names; }
    quint64 quitPreparationPreviewDeferralCount() const { return m_quitPreparationPreviewDeferralCount; }

    platform::Document* makeDocumentInstanceOfType(const QString& type) override;

    // Creating projects.
    Q_INVOKABLE void newDocument(QObject* sender) override;
    Q_INVOKABLE void newDocumentWithBlankIdeaSpace(QObject* sender) override;
    Q_INVOKABLE virtual void newEmptyDocument(QObject* sender);
    project::ProjectDocument* newEmptyDocumentAndDisplay(bool display, platform::Error* error);
    Q_INVOKABLE virtual void newDocumentFromGallery(QObject* sender);
    Q_INVOKABLE virtual void openDocumentFromGallery(QObject* sender);
    // The projects folder, where the user's projects are.
    QUrl openPanelDirectoryURL() const override;
    Q_INVOKABLE virtual void newDocumentFromIdeaSpaceGallery(QObject* sender);
    void newDocumentFromTemplateFile(const QString& templatePath) override;

    // Opening. Both announce documentOpenFinished after their completion ran.
    void openDocumentWithContentsOfURLDisplayCompletionHandler(const QUrl& url, bool display,
                                                               platform::DocumentOpenCompletion completion) override;
    // A contents location is reopened once per run.
    void reopenDocumentForURLWithContentsOfURLDisplayCompletionHandler(const QUrl& url, const QUrl& contentsURL,
                                                                       bool display,
                                                                       platform::DocumentOpenCompletion completion)
        override;
    // Opens the project with its window. A missing file or a failed opening
    // (except one the user cancelled) is reported in an alert that names the
    // project; the completion runs only when the project is open.
    using ProjectOpenCompletion = std::function<void(project::ProjectDocument* document, bool alreadyOpen)>;
    void openProjectAtURLReportingFailure(const QUrl& url, ProjectOpenCompletion completion = {});

    // Jump targets (DocumentControllerJumpTargets.cpp): finds the target's
    // project even after it moved (an open project with its identifier, the
    // same place under this user's home, the project map, a search of the
    // disk, then the user), opens it with a window and shows the target
    // there. True when the target was handed on at once; false for a link
    // that names no place (after an alert), a relative target with no
    // project open, and a project still being looked for.
    bool openTavloHyperlink(const QUrl& link);
    bool openTavloHyperlinkReplacingProjectController(const QUrl& link, project::ProjectController* controller);
    bool openJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    // The same, except that a target whose project is not open yet replaces
    // the given window's project when there is one.
    bool openJumpTargetReplacingProjectController(const tavlocore::TXBaseJumpTarget& target,
                                                  project::ProjectController* controller) override;
    void continueOpenJumpTargetReplacingProjectController(const tavlocore::TXBaseJumpTarget& target,
                                                          project::ProjectController* controller);
    // The project map, "ProjectMapping.plist" (DocumentControllerProjectMap.cpp):
    // project identifiers to bookmarks of their packages, recorded when a
    // project loads and when it is saved.
    void rememberProjectURLForJumpTarget(const tavlocore::TXBaseJumpTarget& target) override;
    QUrl recallProjectURLForJumpTargetIsStale(const tavlocore::TXBaseJumpTarget& target, bool* isStale);
    void initProjectMap();
    // The search for a moved project; running while a link waits for it.
    ProjectIdentifierSearch* spotlightJumpTargetQuery() const { return m_spotlightJumpTargetQuery; }

    // An item of Open Recent: its represented object is the project's location.
    Q_INVOKABLE void openRecentDocument(QObject* sender);

    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    // Queries.
    QList<project::ProjectDocument*> nonRepositoryDocuments() const;
    project::ProjectDocument* activeProjectDocument() const;
    project::ProjectDocument* documentForUUID(const QString& uuid) const;
    bool atLeastOneVisibleDocumentWindow() const;
    void checkDuplicateProjectUUIDs();

    // Recent projects.
    void readyRecents();
    void noteNewRecentDocument(platform::Document* document) override;
    void clearRecentDocuments(QObject* sender) override;
    QList<QUrl> safeRecentDocumentURLs() const;
    // What Open Recent and the home window offer: the recent projects whose
    // packages still exist.
    QList<QUrl> existingRecentProjectURLs() const override;
    void addRecentProjectURL(const QUrl& url) override;
    void clearRecentProjects();
    void migrateFromAppKitIfEmpty(std::function<void(bool migrated)> completion);
    void resolveAllBookmarksAndPublish(std::function<void()> completion);
    void postRecentsReadyNotification();
    QUrl recentDocumentsURL() const;

    // Last opened projects: recorded whenever the open projects change, so
    // that a launch after a crash reopens them, and at quit.
    void recordCurrentlyOpenedProjects();
    void openProjectsChanged() override;
    void documentsChanged() override;
    void cleanupOldLastOpenedProjects();
    void openLastOpenedDocuments();

    // Quit preparation.
    void prepareForQuitWithCompletionHandler(QuitPreparationCompletion completion);
    platform::Error prepareForQuitSynchronously();
    bool isPreparingForQuit() const { return !m_quitCompletions.empty(); }
    void requestCancellationForQuit();
    void cancelPrepareForQuit();
    void abandonPrepareForQuitAfterError();
    bool hasPreviewUpdateInProgress() const;
    void performAfterPreviewUpdatesFinish(std::function<void()> block);
    void saveAllModifiedTitledProjectsWithCompletionHandler(QuitPreparationCompletion completion);
    void saveModifiedTitledProjectsAtIndexCompletionHandler(const QList<project::ProjectDocument*>& documents,
                                                            qsizetype index, QuitPreparationCompletion completion);
    // The end of a quit: untitled work is written where it lives, empty
    // untitled projects go, and every project closes as its last window
    // would, so no lockfile stays behind. Saves nothing else: the
    // preparation saved, or the user chose to quit anyway.
    void closeAllDocumentsForTermination();
    bool isTerminating() const { return m_terminating; }

    // Repository documents.
    void loadAllProjectRepositories();
    void didOpenRepository(project::ProjectDocument* document);
    bool isRepositoryDocument(const platform::Document* document) const override;
    bool isRepositoryFile(const QString& path) const;
    void saveAllProjectRepositories();
    void closeAllProjectRepositories();
    std::shared_ptr<tavlocore::TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString& uuid) const override;

    project::ProjectDocument* personalIdeaSpaceTemplatesDocument() const override;
    std::shared_ptr<tavlocore::TXProject> personalIdeaSpaceTemplatesProject() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> personalIdeaSpaceTemplatesAssetLibrary() const override;
    project::ProjectDocument* personalStencilsDocument() const override;
    std::shared_ptr<tavlocore::TXProject> personalStencilsDocumentProject() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> personalStencilsAssetLibrary() const;
    project::ProjectDocument* bundledIdeaSpaceTemplatesDocument() const;
    std::shared_ptr<tavlocore::TXProject> bundledIdeaSpaceTemplatesProject() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> bundledIdeaSpaceTemplatesAssetLibrary() const override;
    project::ProjectDocument* bundledStencilsDocument() const;
    std::shared_ptr<tavlocore::TXProject> bundledStencilsDocumentProject() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> bundledStencilsAssetLibrary() const;

    // --- finder tags ---
    // A saved project's category tags, handed to the Project Center.
    void associateCategoriesUsingFinderTagsForFiles(const QList<QUrl>& files, bool canCreateCategories,
                                                    bool canRemoveCategoryAssociations) override;
    // --- end of finder tags ---

    // --- summaries ---
    // Before TavloCore loads the project: older background reads of its
    // summary are dropped (DocumentControllerSummaries.cpp).
    void projectWillOpenAtURL(const QUrl& url) override;
    // --- end of summaries ---

signals:
    // An open or reopen has ended, whatever its outcome.
    void documentOpenFinished();

private:
    platform::DocumentOpenCompletion announcingFinish(platform::DocumentOpenCompletion completion);
    static void resolveOnQueue(const RecentProjectsFile& file, QPointer<DocumentController> self,
                               std::function<void()> completion);
    void setRecentProjectURLs(const QList<QUrl>& urls);
    void runQuitPreparation();
    void finishQuitPreparation(const platform::Error& error);
    project::ProjectDocument* repositoryDocumentAtPath(const QString& path) const;
    void spotlightJumpTargetQueryFinished(const QString& identifier, const QString& path);

    bool m_closingRepositories = false;
    bool m_launchNamesProjects = false;
    bool m_automaticPDFMirrorsPreparedForQuit = false;
    bool m_repositoriesClosedForQuit = false;
    bool m_terminating = false;
    bool m_tracksOpenProjects = false;
    std::unique_ptr<platform::SerialQueue> m_recentsQueue;
    std::shared_ptr<RecentProjectsFile> m_recentsFile;
    mutable QMutex m_recentProjectURLsMutex;
    std::optional<QList<QUrl>> m_recentProjectURLs;
    std::optional<QList<QUrl>> m_reopenedDocumentURLs;
    quint64 m_quitPreparationPreviewDeferralCount = 0;
    // Every caller waiting for the running quit preparation.
    std::vector<QuitPreparationCompletion> m_quitCompletions;
    GalleryHooks m_galleryHooks;
    tavlocore::TXRepositoryManager* m_repositoryManager = nullptr;
    // Loaded on first use; every change writes the whole map.
    std::optional<QVariantMap> m_projectMap;
    std::unique_ptr<tavlocore::TXBaseJumpTarget> m_spotlightJumpTarget;
    QPointer<project::ProjectController> m_spotlightProjectController;
    ProjectIdentifierSearch* m_spotlightJumpTargetQuery = nullptr;
};

} // namespace app
