/*
 * Saves the project without asking for a location. Autosaves, the save before closing and the
 * blocking forced saves lead to forceAutosaveWithCompletionHandler, which picks the location and
 * the kind of save. The blocking forms wait by running the main run loop, so other main-thread
 * work can run in the meantime. Pending automation changes are settled by alternating loop passes
 * with project flushes, up to a limit. The recovery copy goes its own way and saves the project
 * directly under a borrowed location and identity.
 */
#include "project/ProjectDocument.h"

#include "hvcore/Folders.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "project/ProjectController.h"
#include "tavlocore/project/TXProject.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QThread>

namespace project {

namespace {

// NSFileNoSuchFileError
constexpr int kNoSuchFileError = 4;
constexpr int kSettlementPassLimit = 8;
constexpr double kWaitSliceSeconds = 0.05;

// Ends the process through qFatal on a wrong thread, because the callers run the main loop or
// start a save there. Needs an existing application object.
void requireMainThread(const char* message)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        qFatal("%s", message);
}

} // namespace

// With nothing to save, the completion runs at once, inside this call; otherwise it comes on a
// later turn through the forced save.
void ProjectDocument::autosaveWithCompletionHandler(const platform::DocumentSaveCompletion& completion)
{
    // A note still in its window counts among the changes to autosave.
    for (ProjectController* controller : projectControllers())
        controller->saveOpenNote();
    if (!m_project || !hasUnautosavedChanges()) {
        if (completion)
            completion({});
        return;
    }
    forceAutosaveWithCompletionHandler(completion);
}

bool ProjectDocument::saveChangesBeforeClosingWithError(platform::Error* error)
{
    if (error)
        *error = {};
    // Comes before the edited check, since storing the windows' state may itself leave something
    // to save.
    for (ProjectController* controller : projectControllers())
        controller->prepareForProjectSave();
    if (!m_project || isReadOnly())
        return true;
    if (!hasUnautosavedChanges()) {
        // Only previews rendered since the last save: kept when the save
        // works, made again at the next opening when it does not, so the
        // window never stays open for them.
        if (m_project->hasUnsavedPreviews()) {
            platform::Error ignored;
            // The result and the error are dropped and alerts are held back, so a failure here
            // does not reach the user or the caller.
            forceAutosaveNowWithErrorSuppressingAlerts(&ignored, true);
        }
        return true;
    }
    return forceAutosaveNowWithError(error);
}

// Starts the save and reports through the handler, which may be null. Failures found before the
// save begins take the same delayed route, so a caller can rely on its own code finishing before
// the handler runs.
void ProjectDocument::forceAutosaveWithCompletionHandler(std::function<void(const platform::Error&)> handler)
{
    requireMainThread("Project saves must begin on the main thread");
    // Handlers always run on a later turn, in the default mode.
    auto deliver = [handler](const platform::Error& error) {
        if (!handler)
            return;
        platform::RunLoop::main().performAfterDelay(nullptr, QStringLiteral("forceAutosaveCompletion"), 0.0,
                                                    [handler, error] { handler(error); });
    };
    // An untitled project is saved at its autosave location, a named one at its file. When the
    // preferred one is empty, currentFileURL tries both, and only when that is empty too does the
    // save fail.
    QUrl url = isUntitled() ? autosavedContentsFileURL() : fileURL();
    if (url.isEmpty())
        url = currentFileURL();
    if (url.isEmpty()) {
        deliver(platform::Error::make(
            platform::kCocoaErrorDomain, kNoSuchFileError,
            platform::localizedString("The project “%1” has no file location and could not be saved.")
                .arg(displayName())));
        return;
    }
    // Being untitled is tested first, so such a project gets Autosave even when autosaving in
    // place is on.
    const auto operation = isUntitled()         ? platform::SaveOperationType::Autosave
                           : autosavesInPlace() ? platform::SaveOperationType::AutosaveInPlace
                                                : platform::SaveOperationType::Save;
    saveToURLOfTypeForSaveOperationCompletionHandler(url, fileType(), operation, deliver);
}

bool ProjectDocument::forceAutosaveNowWithError(platform::Error* error)
{
    return forceAutosaveNowWithErrorSuppressingAlerts(error, false);
}

bool ProjectDocument::forceAutomationAutosaveNowWithError(platform::Error* error)
{
    return forceAutosaveNowWithErrorSuppressingAlerts(error, true);
}

// Turns the asynchronous save into a blocking one. The handler is delivered by the main loop, so
// waiting without running that loop would never end.
bool ProjectDocument::forceAutosaveNowWithErrorSuppressingAlerts(platform::Error* error, bool suppressingAlerts)
{
    requireMainThread("Project saves must begin on the main thread");
    if (error)
        *error = {};
    // Lowered on every way out, so alerts come back after the wait.
    struct Suppression {
        // Points at the document's counter rather than keeping an old value, so nested
        // suppressions each take back just their own step.
        quint64* count;
        bool on;
        ~Suppression()
        {
            if (on)
                --*count;
        }
    } suppression{&m_saveAlertSuppressionCount, suppressingAlerts};
    if (suppressingAlerts)
        ++m_saveAlertSuppressionCount;

    // Held in shared pointers because the handler keeps its own references, independent of this
    // stack frame.
    auto done = std::make_shared<bool>(false);
    auto stored = std::make_shared<platform::Error>();
    forceAutosaveWithCompletionHandler([done, stored](const platform::Error& saveError) {
        *stored = saveError;
        *done = true;
    });
    platform::RunLoop::main().runUntil([done] { return *done; }, -1.0, kWaitSliceSeconds);
    if (error)
        *error = *stored;
    return !stored->isError();
}

bool ProjectDocument::forceAutosaveNow()
{
    platform::Error error;
    if (forceAutosaveNowWithError(&error))
        return true;
    platform::logLine(QString(), QStringLiteral("Autosave error %1: %2")
                                     .arg(currentFileURL().toString(), error.localizedDescription));
    return false;
}

// Calls the safe write directly, without the completion handler or the run loop wait the other
// forced saves use.
bool ProjectDocument::writeCurrentFileImmediatelyWithError(platform::Error* error)
{
    return writeSafelyToURLOfTypeForSaveOperation(currentFileURL(), fileType(),
                                                  platform::SaveOperationType::AutosaveInPlace, error);
}

// Each pass lets queued work run, then asks the project to flush; a flush that reports nothing
// more ends the loop. If the third flush does so, three passes were made; if the eighth still
// reports more, the changes stay pending for the next call.
void ProjectDocument::settlePendingAutomationChanges()
{
    requireMainThread("Automation changes must settle on the main thread");
    if (!m_automationChangesNeedSettlement)
        return;
    // Cleared before the passes, so a mark set while they run survives for the next call.
    m_automationChangesNeedSettlement = false;
    bool moreToDo = false;
    for (int pass = 0; pass < kSettlementPassLimit; ++pass) {
        runAutomationSettlementRunLoopPass();
        moreToDo = m_project && m_project->flushPendingAutomationChanges();
        if (!moreToDo)
            break;
    }
    if (moreToDo) {
        m_automationChangesNeedSettlement = true;
        platform::logLine(QString(), QStringLiteral("Automation settlement for project %1 reached the %2-pass limit; "
                                                    "the next observation will continue settling deferred changes.")
                                         .arg(m_project ? m_project->uuid() : QString())
                                         .arg(kSettlementPassLimit));
    }
    // Brings the document's edited state in line with the project's, without counting a change on
    // a document that is already edited.
    if (m_project && m_project->isEdited() && !isDocumentEdited())
        updateChangeCount(platform::DocumentChangeType::ChangeDone);
}

void ProjectDocument::runAutomationSettlementRunLoopPass()
{
    // Everything the loop and the main queue already hold runs first.
    auto finished = std::make_shared<bool>(false);
    // Two hops: the delayed call waits its turn in the loop, then queues the block that sets the
    // flag behind what the main queue holds by then.
    platform::RunLoop::main().performAfterDelay(nullptr, QStringLiteral("automationSettlementPass"), 0.0, [finished] {
        platform::RunLoop::main().performOnMainQueue([finished] { *finished = true; });
    });
    platform::RunLoop::main().runUntil([finished] { return *finished; }, -1.0, kWaitSliceSeconds);
}

QString ProjectDocument::recoveryFolder()
{
    return hvcore::applicationSupportFolder() + QStringLiteral("/Recovered Projects");
}

// Returns the path of the copy, or an empty string with the error filled in when the project is
// closed, the folder cannot be made or the save fails.
QString ProjectDocument::writeRecoveryCopyWithError(platform::Error* error)
{
    if (error)
        *error = {};
    const auto project = m_project;
    if (!project || project->isClosed()) {
        if (error)
            *error = platform::Error::make(tavlocore::kTXProjectErrorDomain, 1,
                                           platform::localizedString("The project is not open."));
        return {};
    }
    if (!QDir().mkpath(recoveryFolder())) {
        if (error)
            *error = platform::Error::make(tavlocore::kTXProjectErrorDomain, 2,
                                           platform::localizedString("The recovery folder cannot be created."));
        return {};
    }
    // The UTC time goes into the name: a project called Plan saved on 5 March 2024 at 14:30:00 UTC
    // gives "Plan (Recovered 20240305-143000)" plus the extension.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString path = QStringLiteral("%1/%2 (Recovered %3).%4")
                             .arg(recoveryFolder(), project->name(), stamp, tavlocore::TXProject::projectFileExtension());

    // A copy with its own identity, so it never passes for the original;
    // the original keeps its unsaved changes and its location.
    const QString location = project->location();
    // Location and UUID must both be read before they are replaced, as they are the only way back
    // to the original's identity.
    const QString uuid = project->uuid();
    project->setLocation(path);
    project->resetUUID();
    tavlocore::TXError saveError;
    const bool written = project->saveOnSuccessClearEdits(false, &saveError);
    // Put back before the result is looked at, so a failed save also leaves the project with its
    // own UUID and location.
    project->setUUID(uuid);
    project->setLocation(location);
    if (!written) {
        if (error)
            *error = saveError;
        return {};
    }
    return path;
}

} // namespace project
