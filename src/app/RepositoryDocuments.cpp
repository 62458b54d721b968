// Repository documents of DocumentController: the idea-space template and
// stencil projects of every repository, open without windows all the time.
#include "app/DocumentController.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "project/ProjectDocument.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QFileInfo>
#include <QPointer>

namespace app {

// Asks for up to two documents per repository, its templates and its stencils, opened without
// being displayed. The results arrive in the completion handler, so callers learn that a
// repository is ready from kRepositoryLoadedNotification rather than from this method returning.
void DocumentController::loadAllProjectRepositories()
{
    const tavlocore::TXRepositoryManager& manager = repositoryManager();
    // The handler may run after the controller is gone; the QPointer is null by then, and the
    // handler does nothing.
    QPointer<DocumentController> self(this);
    for (const QString& repository : manager.allRepositoryPathsIncludingExternal(true)) {
        for (const QString& path :
             {manager.ideaSpaceTemplatesPathForRepository(repository), manager.stencilsPathForRepository(repository)}) {
            // A repository without this project simply goes without it;
            // opening a missing package would explain itself in an alert.
            if (path.isEmpty() || !QFileInfo(path).isDir())
                continue;
            openDocumentWithContentsOfURLDisplayCompletionHandler(
                QUrl::fromLocalFile(path), false,
                [self](platform::Document* document, bool alreadyOpen, const platform::Error&) {
                    // The cast gives null for a failed open without a document as well as for a
                    // document of another class. A document that was already open is passed over,
                    // so it is not set up and announced a second time.
                    auto* projectDocument = qobject_cast<project::ProjectDocument*>(document);
                    if (self && projectDocument && !alreadyOpen)
                        self->didOpenRepository(projectDocument);
                });
        }
    }
}

void DocumentController::didOpenRepository(project::ProjectDocument* document)
{
    if (!document)
        return;
    // Set before the notification goes out, so observers find the project already configured. A
    // document without a project is still announced.
    if (document->project())
        document->project()->setEmbeddingByDefault(true);
    platform::NotificationCenter::defaultCenter().postNotificationName(kRepositoryLoadedNotification, document);
}

// A document that has no file yet has an empty URL and belongs to no repository.
bool DocumentController::isRepositoryDocument(const platform::Document* document) const
{
    if (!document || document->fileURL().isEmpty())
        return false;
    return isRepositoryFile(document->fileURL().toLocalFile());
}

// Compares the path as text with the two project paths of each repository. Nothing is normalized
// here: a trailing slash or a route through a symbolic link makes a different string and answers
// false.
bool DocumentController::isRepositoryFile(const QString& path) const
{
    // A repository can have an empty project path, as the loader's check allows for, and an empty
    // argument would match it.
    if (path.isEmpty())
        return false;
    const tavlocore::TXRepositoryManager& manager = repositoryManager();
    for (const QString& repository : manager.allRepositoryPathsIncludingExternal(true))
        if (path == manager.ideaSpaceTemplatesPathForRepository(repository)
            || path == manager.stencilsPathForRepository(repository))
            return true;
    return false;
}

// Writes the open repository documents that have something to save. One that fails is logged and
// the loop goes on, so a single bad repository does not keep the others from being saved.
void DocumentController::saveAllProjectRepositories()
{
    // The loop runs over its own copy of the list, which stays the same if saving changes the set
    // of open documents.
    const QList<platform::Document*> open = documents();
    for (platform::Document* document : open) {
        auto* projectDocument = qobject_cast<project::ProjectDocument*>(document);
        if (!projectDocument || !isRepositoryDocument(projectDocument))
            continue;
        // Either flag alone is enough to save; a document is skipped when both are false.
        if (!projectDocument->hasUnautosavedChanges() && !projectDocument->isDocumentEdited())
            continue;
        const QUrl url = projectDocument->fileURL();
        platform::Error error;
        if (!projectDocument->forceAutosaveNowWithError(&error))
            platform::logLine(QString(), QStringLiteral("Error saving repository %1: %2")
                                             .arg(url.toString(), error.localizedDescription));
    }
}

void DocumentController::closeAllProjectRepositories()
{
    // True exactly while the loop runs, so code reached from closeDocument can tell this closing
    // from that of a single document. An early return added below would leave it set.
    m_closingRepositories = true;
    // Closing may take documents out of the controller's list, hence the copy.
    const QList<platform::Document*> open = documents();
    for (platform::Document* document : open) {
        auto* projectDocument = qobject_cast<project::ProjectDocument*>(document);
        if (projectDocument && isRepositoryDocument(projectDocument))
            projectDocument->closeDocument();
    }
    m_closingRepositories = false;
}

// Looks among the open documents and opens nothing. The answer is null for a path that is not open
// or whose document is of another class.
project::ProjectDocument* DocumentController::repositoryDocumentAtPath(const QString& path) const
{
    // An empty path would turn into an empty URL, which is also what a document without a file
    // has.
    if (path.isEmpty())
        return nullptr;
    return qobject_cast<project::ProjectDocument*>(documentForURL(QUrl::fromLocalFile(path)));
}

// Searches the template projects in the order the manager lists the repositories, so the first one
// wins if two hold the same UUID. Stencil projects are not searched.
std::shared_ptr<tavlocore::TXAsset> DocumentController::findIdeaSpaceTemplateAssetWithUUID(const QString& uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    const tavlocore::TXRepositoryManager& manager = repositoryManager();
    for (const QString& repository : manager.allRepositoryPathsIncludingExternal(true)) {
        project::ProjectDocument* document =
            repositoryDocumentAtPath(manager.ideaSpaceTemplatesPathForRepository(repository));
        // A repository whose templates are not open, or have no library, is passed over and the
        // search goes on.
        if (!document || !document->assetLibrary())
            continue;
        if (auto asset = document->assetLibrary()->assetWithUUID(uuid))
            return asset;
    }
    return nullptr;
}

project::ProjectDocument* DocumentController::personalIdeaSpaceTemplatesDocument() const
{
    const tavlocore::TXRepositoryManager& manager = repositoryManager();
    return repositoryDocumentAtPath(manager.ideaSpaceTemplatesPathForRepository(manager.personalPath()));
}

// The shared pointer keeps the project alive for the caller even if the document is closed
// meanwhile; the document pointer above gives no such hold.
std::shared_ptr<tavlocore::TXProject> DocumentController::personalIdeaSpaceTemplatesProject() const
{
    project::ProjectDocument* document = personalIdeaSpaceTemplatesDocument();
    return document ? document->project() : nullptr;
}

// Goes from document to project to library, and a null at any step becomes the result, so callers
// need a single check.
std::shared_ptr<tavlocore::TXAssetLibrary> DocumentController::personalIdeaSpaceTemplatesAssetLibrary() const
{
    auto project = personalIdeaSpaceTemplatesProject();
    return project ? project->assetLibrary() : nullptr;
}

// Null until the stencils project of the personal repository is open, so callers must expect null
// before loading has finished.
project::ProjectDocument* DocumentController::personalStencilsDocument() const
{
    const tavlocore::TXRepositoryManager& manager = repositoryManager();
    return repositoryDocumentAtPath(manager.stencilsPathForRepository(manager.personalPath()));
}

std::shared_ptr<tavlocore::TXProject> DocumentController::personalStencilsDocumentProject() const
{
    project::ProjectDocument* document = personalStencilsDocument();
    return document ? document->project() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> DocumentController::personalStencilsAssetLibrary() const
{
    auto project = personalStencilsDocumentProject();
    return project ? project->assetLibrary() : nullptr;
}

// Looks up the path afresh on each call; nothing is cached that could outlive a closed document.
project::ProjectDocument* DocumentController::bundledIdeaSpaceTemplatesDocument() const
{
    const tavlocore::TXRepositoryManager& manager = repositoryManager();
    return repositoryDocumentAtPath(manager.ideaSpaceTemplatesPathForRepository(manager.bundledPath()));
}

std::shared_ptr<tavlocore::TXProject> DocumentController::bundledIdeaSpaceTemplatesProject() const
{
    project::ProjectDocument* document = bundledIdeaSpaceTemplatesDocument();
    return document ? document->project() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> DocumentController::bundledIdeaSpaceTemplatesAssetLibrary() const
{
    auto project = bundledIdeaSpaceTemplatesProject();
    return project ? project->assetLibrary() : nullptr;
}

project::ProjectDocument* DocumentController::bundledStencilsDocument() const
{
    const tavlocore::TXRepositoryManager& manager = repositoryManager();
    return repositoryDocumentAtPath(manager.stencilsPathForRepository(manager.bundledPath()));
}

std::shared_ptr<tavlocore::TXProject> DocumentController::bundledStencilsDocumentProject() const
{
    project::ProjectDocument* document = bundledStencilsDocument();
    return document ? document->project() : nullptr;
}

// Same chain as for the personal stencils, starting from the manager's bundled path.
std::shared_ptr<tavlocore::TXAssetLibrary> DocumentController::bundledStencilsAssetLibrary() const
{
    auto project = bundledStencilsDocumentProject();
    return project ? project->assetLibrary() : nullptr;
}

} // namespace app
