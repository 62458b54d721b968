// Quit preparation of DocumentController: stop background work, save the
// repositories and the modified titled projects, publish the automatic PDF
// mirrors and record the open projects.
#include "app/DocumentController.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/SerialQueue.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace app {

namespace {

// More waits than this fail the preparation.
constexpr quint64 kMaximumPreviewDeferrals = 4;

// Filled along the whole chain of saves. Each failed save appends to both lists, so they keep the
// same length and order.
struct SaveFailures {
    QList<platform::Error> errors;
    QStringList names;
};

// Without failures value(0) gives a default-constructed error, which stands for success here. A
// single error is passed on unchanged. With two or more, the first error is kept and its
// description gains the names of all failed projects, as in “A”, “B”.
platform::Error combinedError(const SaveFailures& failures)
{
    platform::Error first = failures.errors.value(0);
    if (failures.errors.size() < 2)
        return first;
    QStringList quoted;
    for (const QString& name : failures.names)
        quoted.append(QStringLiteral("“%1”").arg(name));
    // Trimming removes the joining space when the first error has no description.
    first.localizedDescription = (first.localizedDescription + QLatin1Char(' ')
                                  + platform::localizedString("These projects could not be saved: %1.")
                                        .arg(quoted.join(QStringLiteral(", "))))
                                     .trimmed();
    return first;
}

// Saves one document at a time: the handler of each save starts the next index, and completion
// runs once the index passes the end. Documents can be destroyed between saves, so the list holds
// guarded pointers and skips those that became null.
void saveFrom(QList<QPointer<project::ProjectDocument>> documents, qsizetype index,
              std::shared_ptr<SaveFailures> failures, QuitPreparationCompletion completion)
{
    while (index < documents.size() && !documents.at(index))
        ++index;
    if (index >= documents.size()) {
        if (completion)
            completion(combinedError(*failures));
        return;
    }
    project::ProjectDocument* document = documents.at(index);
    // The URL and name are copied now, because the handler may run after the document is gone.
    const QUrl url = document->fileURL();
    const QString name = document->displayName();
    document->forceAutosaveWithCompletionHandler(
        [documents, index, failures, completion, url, name](const platform::Error& error) {
            if (error) {
                platform::logLine(QString(), QStringLiteral("Error saving modified project %1: %2")
                                                 .arg(url.toString(), error.localizedDescription));
                // Every other project is still saved; the failures are reported together.
                failures->errors.append(error);
                failures->names.append(name);
            }
            saveFrom(documents, index + 1, failures, completion);
        });
}

} // namespace

void DocumentController::prepareForQuitWithCompletionHandler(QuitPreparationCompletion completion)
{
    if (isPreparingForQuit()) {
        // A second quit while one is being prepared only hurries the first.
        requestCancellationForQuit();
        m_quitCompletions.push_back(std::move(completion));
        return;
    }
    // The completion must be stored first: with no previews running and nothing to save,
    // runQuitPreparation can reach finishQuitPreparation before it returns.
    m_quitCompletions.push_back(std::move(completion));
    runQuitPreparation();
}

// Works in stages: request cancellation, wait for previews, save and close the repositories, save
// the titled projects, publish the mirrors, save again, record the open projects and finish. A
// wait for previews enters this method again from the top, so anything placed before the wait must
// bear being repeated.
void DocumentController::runQuitPreparation()
{
    requestCancellationForQuit();
    if (hasPreviewUpdateInProgress()) {
        // The count is tested before it is raised. With a limit of 4, the counts 0 to 4 each allow
        // a wait, so there can be five waits, and a sixth pass that still finds a preview running
        // fails. The reset gives the next quit its full allowance.
        if (m_quitPreparationPreviewDeferralCount > kMaximumPreviewDeferrals) {
            m_quitPreparationPreviewDeferralCount = 0;
            finishQuitPreparation(platform::Error::make(
                kQuitPreparationErrorDomain, kQuitPreparationPreviewsStillRunning,
                platform::localizedString("Tavlo is still finishing preview generation, so the operation was "
                                          "canceled to avoid closing a project while that work is active. Please "
                                          "try again.")));
            return;
        }
        ++m_quitPreparationPreviewDeferralCount;
        QPointer<DocumentController> self(this);
        performAfterPreviewUpdatesFinish([self] {
            if (self)
                self->runQuitPreparation();
        });
        return;
    }
    m_quitPreparationPreviewDeferralCount = 0;

    saveAllProjectRepositories();
    closeAllProjectRepositories();
    // Tells cancelPrepareForQuit that the repositories have to be loaded again.
    m_repositoriesClosedForQuit = true;

    QPointer<DocumentController> self(this);
    saveAllModifiedTitledProjectsWithCompletionHandler([self](const platform::Error& error) {
        if (!self)
            return;
        // A failure in the first round of saves ends the preparation before any mirror is
        // published, but the open projects are still recorded.
        if (error) {
            self->recordCurrentlyOpenedProjects();
            self->finishQuitPreparation(error);
            return;
        }
        // The flag keeps a repeated preparation from publishing the mirrors again;
        // cancelPrepareForQuit clears it.
        if (!self->m_automaticPDFMirrorsPreparedForQuit) {
            self->m_automaticPDFMirrorsPreparedForQuit = true;
            for (project::ProjectDocument* document : self->nonRepositoryDocuments())
                if (project::ProjectController* controller = document->projectController())
                    controller->publishAutomaticPDFMirrorForQuit();
        }
        // The second round saves projects that are modified by now, whether during the first round
        // or by the publishing above.
        self->saveAllModifiedTitledProjectsWithCompletionHandler([self](const platform::Error& secondError) {
            if (!self)
                return;
            self->recordCurrentlyOpenedProjects();
            self->finishQuitPreparation(secondError);
        });
    });
}

void DocumentController::finishQuitPreparation(const platform::Error& error)
{
    // The member list is emptied before any completion runs, so one that asks for a new quit adds
    // to a fresh list and not to the one being iterated.
    const std::vector<QuitPreparationCompletion> completions = std::exchange(m_quitCompletions, {});
    for (const QuitPreparationCompletion& completion : completions)
        if (completion)
            completion(error);
}

// Blocks its caller but keeps the main run loop turning, so that handlers delivered there can
// still finish the preparation. The flag and the result are shared with the handler, which keeps
// its storage valid.
platform::Error DocumentController::prepareForQuitSynchronously()
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        qFatal("Quit preparation must run on the main thread");
    auto done = std::make_shared<bool>(false);
    auto stored = std::make_shared<platform::Error>();
    prepareForQuitWithCompletionHandler([done, stored](const platform::Error& error) {
        *stored = error;
        *done = true;
    });
    platform::RunLoop::main().runUntil([done] { return *done; }, -1.0, 0.05);
    return *stored;
}

// Flags all open projects before the first window controller is told, so each controller already
// finds its project marked as quitting. This can run several times in one preparation: on each
// pass and on a second quit request.
void DocumentController::requestCancellationForQuit()
{
    const QList<platform::Document*> open = documents();
    for (platform::Document* document : open)
        if (auto* projectDocument = qobject_cast<project::ProjectDocument*>(document)) {
            projectDocument->setPreparingToQuit(true);
            projectDocument->setPreviewUpdateCancellationRequested(true);
        }
    for (platform::Document* document : open)
        for (platform::WindowController* controller : document->windowControllers())
            if (auto* projectController = qobject_cast<project::ProjectController*>(controller))
                projectController->prepareForQuit();
}

// Takes back the flags set by requestCancellationForQuit, resumes the controllers and resets the
// state of the preparation, so a later quit starts afresh.
void DocumentController::cancelPrepareForQuit()
{
    m_automaticPDFMirrorsPreparedForQuit = false;
    m_quitPreparationPreviewDeferralCount = 0;
    for (platform::Document* document : documents())
        if (auto* projectDocument = qobject_cast<project::ProjectDocument*>(document)) {
            projectDocument->setPreparingToQuit(false);
            projectDocument->setPreviewUpdateCancellationRequested(false);
            for (project::ProjectController* controller : projectDocument->projectControllers())
                controller->resumeAfterCancelledQuit();
        }
    // Templates and stencils must keep working for the rest of the run.
    if (std::exchange(m_repositoriesClosedForQuit, false))
        loadAllProjectRepositories();
}

void DocumentController::abandonPrepareForQuitAfterError()
{
    cancelPrepareForQuit();
}

bool DocumentController::hasPreviewUpdateInProgress() const
{
    for (platform::Document* document : documents())
        if (auto* projectDocument = qobject_cast<project::ProjectDocument*>(document))
            if (projectDocument->isPreviewUpdateInProgress())
                return true;
    return false;
}

// Runs the block at once when no preview is being updated, otherwise from the handler of the last
// project to finish. With three running, the shared counter goes 3, 2, 1, 0 and the block runs at
// 0.
void DocumentController::performAfterPreviewUpdatesFinish(std::function<void()> block)
{
    if (!block)
        return;
    QList<project::ProjectDocument*> running;
    for (platform::Document* document : documents())
        if (auto* projectDocument = qobject_cast<project::ProjectDocument*>(document))
            if (projectDocument->isPreviewUpdateInProgress())
                running.append(projectDocument);
    if (running.isEmpty()) {
        block();
        return;
    }
    // The counter holds the full number before the first handler is registered, so a handler that
    // fires early cannot bring it to zero too soon.
    auto remaining = std::make_shared<qsizetype>(running.size());
    for (project::ProjectDocument* document : running)
        document->deferUntilPreviewUpdateCompletes([remaining, block] {
            if (--*remaining == 0)
                block();
        });
}

void DocumentController::saveAllModifiedTitledProjectsWithCompletionHandler(QuitPreparationCompletion completion)
{
    QList<project::ProjectDocument*> modified;
    for (platform::Document* document : documents()) {
        auto* projectDocument = qobject_cast<project::ProjectDocument*>(document);
        if (!projectDocument || isRepositoryDocument(projectDocument) || projectDocument->isUntitled())
            continue;
        // Controllers prepare before the test below, so that it sees the state they leave behind.
        for (project::ProjectController* controller : projectDocument->projectControllers())
            controller->prepareForProjectSave();
        if (!projectDocument->hasUnautosavedChanges() && !projectDocument->isDocumentEdited())
            continue;
        // Saving starts only after this loop, so one modified project without a location fails the
        // whole call before any project is saved.
        if (projectDocument->fileURL().isEmpty()) {
            if (completion)
                completion(platform::Error::make(
                    kQuitPreparationErrorDomain, kQuitPreparationNoFileLocation,
                    platform::localizedString("The project “%1” has no file location and could not be saved.")
                        .arg(projectDocument->displayName())));
            return;
        }
        modified.append(projectDocument);
    }
    saveModifiedTitledProjectsAtIndexCompletionHandler(modified, 0, std::move(completion));
}

// Guards every pointer before the first save, since a later project may be closed while an earlier
// one is still being saved.
void DocumentController::saveModifiedTitledProjectsAtIndexCompletionHandler(
    const QList<project::ProjectDocument*>& documents, qsizetype index, QuitPreparationCompletion completion)
{
    QList<QPointer<project::ProjectDocument>> guarded;
    for (project::ProjectDocument* document : documents)
        guarded.append(document);
    saveFrom(guarded, index, std::make_shared<SaveFailures>(), std::move(completion));
}

// Closes the projects without saving titled ones, so their changes must have been saved by the
// quit preparation. Untitled projects with unsaved changes get a last autosave here; if it fails,
// the error is logged and closing goes on.
void DocumentController::closeAllDocumentsForTermination()
{
    m_terminating = true;
    QList<QPointer<project::ProjectDocument>> open;
    for (project::ProjectDocument* document : nonRepositoryDocuments())
        open.append(document);
    for (const QPointer<project::ProjectDocument>& document : open) {
        if (!document || document->isClosed())
            continue;
        if (document->isUntitled() && !document->isPristineUntitled() && !document->isReadOnly()
            && document->hasUnautosavedChanges()) {
            platform::Error error;
            if (!document->forceAutosaveNowWithError(&error))
                platform::logLine(QString(), QStringLiteral("Error saving untitled project %1 at quit: %2")
                                                 .arg(document->currentFilePath(), error.localizedDescription));
        }
        // Closing a controller can destroy it, its siblings or the document, so guarded copies are
        // walked and the document is tested again afterwards.
        QList<QPointer<project::ProjectController>> controllers;
        for (project::ProjectController* controller : document->projectControllers())
            controllers.append(controller);
        for (const QPointer<project::ProjectController>& controller : controllers)
            if (controller)
                controller->closeWithoutSaving();
        // A window that never loaded does not close its document.
        if (document && !document->isClosed())
            document->closeDocument();
    }
    // Closed untitled work joined the recent projects on their queue.
    if (m_recentsQueue)
        m_recentsQueue->sync([] {});
}

} // namespace app
