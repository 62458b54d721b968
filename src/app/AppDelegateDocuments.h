#pragma once

#include "platform/Error.h"

#include <functional>

class QObject;
class QWidget;

namespace app {

// What the launch and quit sequences ask of the document controller. The
// default forwards to DocumentController::sharedDocumentController(); tests
// install their own to see the calls and to decide how a quit preparation
// ends.
class AppDelegateDocuments {
public:
    virtual ~AppDelegateDocuments() = default;

    static AppDelegateDocuments& current();
    // Not owned; nullptr restores the document controller.
    static void setCurrent(AppDelegateDocuments* documents);

    virtual void readyRecents() = 0;
    virtual void setAutosavingDelay(double seconds) = 0;
    virtual void loadAllProjectRepositories() = 0;
    virtual void openLastOpenedDocuments() = 0;

    // The completion runs once on the main thread; a default Error is success.
    virtual void prepareForQuitWithCompletionHandler(std::function<void(const platform::Error&)> completion) = 0;
    virtual void requestCancellationForQuit() = 0;
    virtual void abandonPrepareForQuitAfterError() = 0;
    virtual void cancelPrepareForQuit() = 0;
    // --- update checks ---
    // The same preparation, waited for on the main run loop.
    virtual platform::Error prepareForQuitSynchronously();
    // --- end of update checks ---
    // A quit that may not ask (logout, shutdown) goes on after a failed
    // save: the unsaved projects are written to their autosave locations so
    // that their changes are offered again at the next launch. Answers how
    // many projects were written there.
    virtual int autosaveUnsavedProjectsForRecovery() = 0;
    // The last step before the process ends: every project closes.
    virtual void closeAllDocumentsForTermination() = 0;

    virtual QObject* documentForWindow(QWidget* window) = 0;
};

} // namespace app
