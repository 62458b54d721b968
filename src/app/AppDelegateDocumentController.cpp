/*
 * Adapts the shared DocumentController to the AppDelegateDocuments interface that the launch and
 * quit sequences call. The adapter holds no state: it looks the controller up anew in each method,
 * so a controller that appears or goes away between two calls is noticed. Without a controller the
 * calls still give a usable answer: nothing happens, or the result is a default Error, zero or
 * null. One step does more than forward, the writing of recovery copies when a quit goes on with
 * unsaved projects.
 */
#include "app/AppDelegateDocuments.h"

#include "app/DocumentController.h"
#include "platform/Log.h"
#include "project/ProjectDocument.h"

namespace app {

namespace {

// The launch and quit calls, on the shared document controller. Without one
// (a program that made none) there is nothing to prepare or open.
class DocumentControllerDocuments final : public AppDelegateDocuments {
public:
    void readyRecents() override
    {
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            controller->readyRecents();
    }

    void setAutosavingDelay(double seconds) override
    {
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            controller->setAutosavingDelay(seconds);
    }

    void loadAllProjectRepositories() override
    {
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            controller->loadAllProjectRepositories();
    }

    void openLastOpenedDocuments() override
    {
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            controller->openLastOpenedDocuments();
    }

    void prepareForQuitWithCompletionHandler(std::function<void(const platform::Error&)> completion) override
    {
        // The completion has to run on both paths, because the caller learns only through it that
        // preparation has ended. Without a controller it runs at once, before this method returns,
        // with the default Error that means success.
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            controller->prepareForQuitWithCompletionHandler(std::move(completion));
        else
            completion(platform::Error());
    }

    void requestCancellationForQuit() override
    {
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            controller->requestCancellationForQuit();
    }

    void abandonPrepareForQuitAfterError() override
    {
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            controller->abandonPrepareForQuitAfterError();
    }

    void cancelPrepareForQuit() override
    {
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            controller->cancelPrepareForQuit();
    }

    // --- update checks ---
    platform::Error prepareForQuitSynchronously() override
    {
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            return controller->prepareForQuitSynchronously();
        return platform::Error();
    }
    // --- end of update checks ---

    int autosaveUnsavedProjectsForRecovery() override
    {
        // Only documents from nonRepositoryDocuments() are visited, and those without edits are
        // skipped. With three such documents, one unedited, one written and one whose copy fails,
        // the answer is 1.
        DocumentController* controller = DocumentController::sharedDocumentController();
        if (!controller)
            return 0;
        int written = 0;
        for (project::ProjectDocument* document : controller->nonRepositoryDocuments()) {
            if (!document->isDocumentEdited())
                continue;
            // A fresh Error for each document keeps the message of an earlier failure out of a
            // later log line.
            platform::Error error;
            // The returned path decides between success and failure: an empty one means that no
            // copy was written. A failure is logged and the loop goes on, so one document cannot
            // keep the others from being written.
            const QString copy = document->writeRecoveryCopyWithError(&error);
            if (!copy.isEmpty()) {
                ++written;
                // Open Recent offers the copy at the next launch.
                controller->addRecentProjectURL(QUrl::fromLocalFile(copy));
                platform::logLine(QStringLiteral("Quit"), QStringLiteral("Kept the changes of %1 for recovery at %2")
                                                              .arg(document->displayName(), copy));
            } else {
                platform::logLine(QStringLiteral("Quit"), QStringLiteral("Could not keep the changes of %1: %2")
                                                              .arg(document->displayName(), error.localizedDescription));
            }
        }
        return written;
    }

    void closeAllDocumentsForTermination() override
    {
        if (DocumentController* controller = DocumentController::sharedDocumentController())
            controller->closeAllDocumentsForTermination();
    }

    QObject* documentForWindow(QWidget* window) override
    {
        DocumentController* controller = DocumentController::sharedDocumentController();
        return controller ? controller->documentForWindow(window) : nullptr;
    }
};

} // namespace

AppDelegateDocuments& documentControllerDocuments()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static DocumentControllerDocuments documents;
    return documents;
}

} // namespace app
