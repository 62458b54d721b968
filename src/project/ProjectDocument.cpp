/*
 * Ties one project to the platform's document life, from creating or opening it through edits and
 * saves to closing. Once a project is set, projectDidLoad takes the lockfile, brings the change
 * count in line and starts observing the project's edited state. Later notifications keep the
 * change count current, while unsaved work in panes and PDF viewers is looked up in the windows
 * whenever the edited state is asked for. The project pointer can be null before loading and is
 * null again after closeDocument, so methods that may run at those times test it. Closing has a
 * strict order, because several answers come from the project that is being released.
 */
#include "project/ProjectDocument.h"

#include "platform/ActionDispatch.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/DocumentPaneSaving.h"
#include "project/FirstIdeaSpace.h"
#include "project/ProjectController.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectLockfile.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QApplication>
#include <QWidget>

namespace project {

// The manager of the installed services object comes first. With no services object, the core
// library's own manager serves instead, so callers get a reference either way.
tavlocore::TXRepositoryManager& ProjectDocumentServices::repositories()
{
    if (auto* services = shared())
        return services->repositoryManager();
    return tavlocore::TXRepositoryManager::repositoryManager();
}

ProjectDocument::ProjectDocument(QObject* parent) : platform::Document(parent)
{
    // Without an undo manager, the edited state has to come from the project, through
    // projectEditedStateChanged.
    setHasUndoManager(false);
}

// The observer's callback holds a plain pointer to this document, so it must be gone before the
// object is. The project's notification center and the default one are cleared separately.
ProjectDocument::~ProjectDocument()
{
    stopObservingProject();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool ProjectDocument::autosavesInPlace()
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        QStringLiteral("Use Modern Document Model"), true);
}

bool ProjectDocument::preservesVersions()
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(tavlocore::kTXPreferencesGeneralVersions);
}

bool ProjectDocument::canConcurrentlyReadDocumentsOfType(const QString&) const
{
    // Off unless asked for: projects read side by side arrive in the order
    // their reads end, and reopening the last projects keeps their order.
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        QStringLiteral("Supports Concurrent Project Loading"), false);
}

bool ProjectDocument::initWithType(const QString& type, platform::Error* error)
{
    if (!platform::Document::initWithType(type, error))
        return false;
    // The new document needs a place on disk before the first write, and as yet it has no file
    // URL.
    setAutosavedContentsFileURL(QUrl::fromLocalFile(tavlocore::TXProject::fileNameForUntitledProject()));
    platform::Error writeError;
    // A failed first write is only logged; the document still opens and the method returns true.
    if (!writeCurrentFileImmediatelyWithError(&writeError))
        platform::logLine(QString(), QStringLiteral("Error saving brand new project document."));
    // projectDidLoad uses the project without testing it, so the test belongs here.
    if (m_project)
        projectDidLoad();
    // Set after projectDidLoad, which clears the flag if the project already counts as edited.
    m_pristineUntitled = true;
    return true;
}

bool ProjectDocument::initForURLWithContentsOfURLOfType(const QUrl& url, const QUrl& contentsURL, const QString& type,
                                                        platform::Error* error)
{
    // An empty url means the contents come from an autosaved project that has no file of its own.
    // The flag is set before the base class call, so code run by that call already sees it.
    m_recoveredAutosavedUntitled = url.isEmpty();
    return platform::Document::initForURLWithContentsOfURLOfType(url, contentsURL, type, error);
}

void ProjectDocument::setFileURL(const QUrl& url)
{
    platform::Document::setFileURL(url);
    // The project's location follows the document's. An empty URL is not passed on, so the project
    // then keeps the location it had.
    if (m_project && !url.isEmpty())
        m_project->setLocation(url.toLocalFile());
}

std::shared_ptr<tavlocore::TXProject> ProjectDocument::project() const
{
    return m_project;
}

void ProjectDocument::setProject(std::shared_ptr<tavlocore::TXProject> project)
{
    m_project = std::move(project);
}

std::shared_ptr<tavlocore::TXAssetLibrary> ProjectDocument::assetLibrary() const
{
    return m_project ? m_project->assetLibrary() : nullptr;
}

tavlocore::TXOrganizerItemManager* ProjectDocument::organizerItemManager() const
{
    return m_project ? m_project->organizerItemManager() : nullptr;
}

bool ProjectDocument::isUntitled() const
{
    return m_project && m_project->isUntitled();
}

bool ProjectDocument::isReadOnly() const
{
    return m_project && m_project->isReadOnly();
}

// A file URL wins over the autosave location, which is what an untitled project has. With neither,
// the result is empty, and currentFilePath returns an empty string.
QUrl ProjectDocument::currentFileURL() const
{
    return !fileURL().isEmpty() ? fileURL() : autosavedContentsFileURL();
}

QString ProjectDocument::currentFilePath() const
{
    const QUrl url = currentFileURL();
    return url.isEmpty() ? QString() : url.toLocalFile();
}

// An untitled project counts as edited even when its change count is clear. hasUnautosavedChanges
// leaves that case out, so being untitled does not by itself ask for an autosave.
bool ProjectDocument::isDocumentEdited() const
{
    return platform::Document::isDocumentEdited() || isUntitled() || hasModifiedOrganizerDocument();
}

bool ProjectDocument::hasUnautosavedChanges() const
{
    return platform::Document::hasUnautosavedChanges() || hasModifiedOrganizerDocument();
}

// Asks the windows on each call instead of counting changes, so clearing the change count does not
// hide edits still held in a pane or PDF viewer. One such edit in one window is enough.
bool ProjectDocument::hasModifiedOrganizerDocument() const
{
    for (ProjectController* controller : projectControllers())
        if (contentHasEditedDocumentPanes(controller->contentController())
            || windowHasModifiedLivePDFViewers(controller->window()))
            return true;
    return false;
}

void ProjectDocument::projectEditedStateChanged()
{
    if (!m_project)
        return;
    // The first edit ends the pristine state, and returning to unedited does not bring it back
    // here. closeDocument deletes a pristine untitled project, so this flag guards the user's
    // work.
    if (m_project->isEdited())
        m_pristineUntitled = false;
    updateChangeCount(m_project->isEdited() ? platform::DocumentChangeType::ChangeDone
                                            : platform::DocumentChangeType::ChangeCleared);
}

// The revert is only queued for the main run loop, so true means it was accepted, not that it is
// done. The guarded pointer covers a document destroyed before its turn, and without a window
// controller nothing is sent.
bool ProjectDocument::revertToContentsOfURLOfType(const QUrl&, const QString&, platform::Error*)
{
    QPointer<ProjectDocument> self(this);
    platform::RunLoop::main().performAfterDelay(this, QStringLiteral("revertDocumentToSaved"), 0.0, [self] {
        if (self)
            if (ProjectController* controller = self->projectController())
                platform::sendAction(QStringLiteral("revertDocumentToSaved"), controller, nullptr);
    });
    return true;
}

bool ProjectDocument::validateMenuItem(platform::MenuItem* item)
{
    static const QStringList writingActions = {
        QStringLiteral("duplicateDocument:"), QStringLiteral("renameDocument:"), QStringLiteral("saveDocument:"),
        QStringLiteral("saveDocumentAs:"), QStringLiteral("saveDocumentTo:")};
    // Only a package with a name of its own has a place to rename or move;
    // an untitled one gets both from Save As.
    static const QStringList placedActions = {QStringLiteral("renameDocument:"), QStringLiteral("moveDocument:")};
    if (!item)
        return true;
    if (writingActions.contains(item->action()) && isReadOnly())
        return false;
    // Renaming is in both lists: a read-only project already fails the test above, while an
    // untitled one passes it and fails here. Moving is only in this list, so read-only is tested
    // again.
    if (placedActions.contains(item->action()))
        return m_project && !isReadOnly() && !isUntitled() && !fileURL().isEmpty();
    return platform::Document::validateMenuItem(item);
}

// Needs a project to be set already.
void ProjectDocument::projectDidLoad()
{
    m_previewUpdateOnCloseNeeded =
        m_project->sessionAttributeForKey(QStringLiteral("Preview Update On Close Needed")).toBool();
    rememberProjectLocation();
    createOwnLockfileAtURL(currentFileURL());
    // The observer reports only later changes, so the state at load is carried over by hand before
    // observing starts.
    projectEditedStateChanged();
    observeProject();
}

// A lockfile is created only for a writable project outside any repository, and only if the
// project's own lockfile result allows it. An empty repository path means the file lies in none.
void ProjectDocument::createOwnLockfileAtURL(const QUrl& url)
{
    if (m_project && !isReadOnly()
        && ProjectDocumentServices::repositories().repositoryPathContainingFile(url.toLocalFile()).isEmpty()
        && m_project->useLockfileResult())
        ProjectLockfile::createLockfileForProjectAtURL(url);
}

// Call this after the project's location has changed, with the old URL as the argument. The old
// lockfile goes even if the new place gets none, as when the project has moved into a repository.
void ProjectDocument::moveOwnLockfileFromURL(const QUrl& before)
{
    if (!m_project || isReadOnly())
        return;
    ProjectLockfile::removeLockfileForProjectAtURL(before);
    createOwnLockfileAtURL(m_project->locationURL());
}

void ProjectDocument::rememberProjectLocation()
{
    if (auto* services = ProjectDocumentServices::shared())
        services->rememberProjectURLForJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithProject(*m_project));
}

void ProjectDocument::observeProject()
{
    // Dropping an earlier observer first means a second call does not leave two callbacks for one
    // change.
    stopObservingProject();
    if (!m_project || !m_project->notificationCenter())
        return;
    m_editedObserver = m_project->notificationCenter()->addObserver(
        this, tavlocore::kTXProjectEditedStateChanged, nullptr,
        [this](const platform::Notification&) { projectEditedStateChanged(); });
}

// The token belongs to the project's own notification center, so this must run while m_project
// still holds that project. Zeroing the token lets closeDocument and the destructor both call it.
void ProjectDocument::stopObservingProject()
{
    if (m_editedObserver && m_project && m_project->notificationCenter())
        m_project->notificationCenter()->removeObserverToken(m_editedObserver);
    m_editedObserver = 0;
}

void ProjectDocument::setupUntitledProject()
{
    if (!m_project)
        return;
    // The template lookup gives null when there is no services object, so addFirstIdeaSpace has to
    // be ready for that.
    addFirstIdeaSpace(m_project, platform::localizedString("Untitled"), [](const QString& uuid) {
        ProjectDocumentServices* services = ProjectDocumentServices::shared();
        return services ? services->findIdeaSpaceTemplateAssetWithUUID(uuid) : nullptr;
    });
    platform::Error error;
    if (!writeCurrentFileImmediatelyWithError(&error))
        platform::logLine(QString(), QStringLiteral("Error setting up untitled project document"));
    // The added idea space may have marked the project as edited and ended the pristine state, so
    // both are reset last, after the write.
    updateChangeCount(platform::DocumentChangeType::ChangeCleared);
    // The blank first idea space is the program's, not the user's work.
    m_pristineUntitled = true;
}

// Only adds the controller; newWindow also shows the one it adds.
void ProjectDocument::makeWindowControllers()
{
    auto* controller = new ProjectController;
    addWindowController(controller);
}

ProjectController* ProjectDocument::newWindow()
{
    auto* controller = new ProjectController;
    addWindowController(controller);
    controller->showWindow(nullptr);
    return controller;
}

QList<ProjectController*> ProjectDocument::projectControllers() const
{
    QList<ProjectController*> controllers;
    for (platform::WindowController* controller : windowControllers())
        if (auto* projectController = qobject_cast<ProjectController*>(controller))
            controllers.append(projectController);
    return controllers;
}

// Prefers the controller whose window is active, so an action reaches the window in use. If
// another window or none is active, the first controller answers, and with no controllers the
// result is null.
ProjectController* ProjectDocument::projectController() const
{
    const QList<ProjectController*> controllers = projectControllers();
    const QWidget* main = QApplication::activeWindow();
    for (ProjectController* controller : controllers)
        if (main && controller->window() == main)
            return controller;
    return controllers.value(0);
}

// Tests only for a writable project, without the repository and lockfile result checks of
// createOwnLockfileAtURL.
void ProjectDocument::createLockfileForProject()
{
    if (m_project && !isReadOnly())
        ProjectLockfile::createLockfileForProjectAtURL(m_project->locationURL());
}

void ProjectDocument::removeLockfileForProject()
{
    if (m_project && !isReadOnly())
        ProjectLockfile::removeLockfileForProjectAtURL(m_project->locationURL());
}

bool ProjectDocument::handleCloseScriptCommand(int saveOptions, int* errorNumber, QString* errorString)
{
    // Only option 0 saves first, and only for a writable project that has a name and a location.
    // In other cases the method goes straight to closing.
    if (saveOptions == 0 && !isReadOnly() && !isUntitled() && !currentFileURL().isEmpty()) {
        // Every window prepares before the single save, so that one save covers them all.
        for (ProjectController* controller : projectControllers())
            controller->prepareForProjectSave();
        // A failed save keeps the document open and returns false. Either error pointer may be
        // null if the caller does not want that detail.
        if (!forceAutosaveNow()) {
            if (errorNumber)
                *errorNumber = platform::kFileWriteUnknownError;
            if (errorString)
                *errorString = platform::localizedString("Tavlo could not save the project before closing.");
            return false;
        }
    }
    close();
    return true;
}

void ProjectDocument::deferUntilPreviewUpdateCompletes(std::function<void()> block)
{
    // An empty function is dropped, since calling it later would throw.
    if (block)
        m_deferredPreviewUpdateCompletionBlocks.append(std::move(block));
}

QList<std::function<void()>> ProjectDocument::takeDeferredPreviewUpdateCompletionBlocks()
{
    // The list is emptied as it is handed over, so a block is handed out once, and one added while
    // the caller runs the others waits in a new list.
    return std::exchange(m_deferredPreviewUpdateCompletionBlocks, {});
}

void ProjectDocument::closeDocument()
{
    // Must come before the project is released, because the observer is removed through the
    // project's notification center.
    stopObservingProject();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Sent while the project is still open, so receivers can still read from it.
    platform::NotificationCenter::defaultCenter().postNotificationName(kProjectDocumentClosingNotification, this);
    // These answers are taken now because isReadOnly and isUntitled return false once the project
    // is gone. Asked after the reset, a read-only project would pass for a writable one.
    const bool readOnly = isReadOnly();
    const bool untitled = isUntitled();
    const bool discard = !readOnly && isPristineUntitled();
    const QUrl location = currentFileURL();
    if (m_project)
        m_project->close();
    // The lockfile stays until the project has closed, so the package is marked as in use up to
    // that point.
    if (!readOnly)
        ProjectLockfile::removeLockfileForProjectAtURL(location);
    m_project.reset();
    // An untouched untitled package is deleted, and a failure is only logged. An untitled one with
    // work in it stays on disk and joins the recent projects, so the user can find it again. A
    // named project needs neither.
    if (discard) {
        QString error;
        if (!platform::FileSystem::removeItem(location.toLocalFile(), &error))
            platform::logLine(QString(), QStringLiteral("Unable to remove the empty untitled project %1: %2")
                                             .arg(location.toLocalFile(), error));
    } else if (untitled && !location.isEmpty()) {
        if (auto* services = ProjectDocumentServices::shared())
            services->addRecentProjectURL(location);
    }
    close();
}

// A repository's document ignores the request unless the services say that repositories are being
// closed. Without a services object, the document closes normally.
void ProjectDocument::close()
{
    if (auto* services = ProjectDocumentServices::shared())
        if (services->isRepositoryDocument(this) && !services->closingRepositories())
            return;
    platform::Document::close();
}

} // namespace project
