/*
 * Takes the application from a request to quit through saving to its end. Requests pass through
 * one gate, which turns a repeated request into a cancellation and puts off one that meets an open
 * alert; the blocking variant clears both obstacles itself and waits. Preparing the documents is
 * asynchronous, and its completion either gives the quit up or goes on to terminate().
 * m_quitOperationInProgress stays set from the start until the quit is given up, and is left set
 * when it succeeds; m_terminated marks the point of no return. The questions asked after a failed
 * save, for a quit and for an update's relaunch, are here as well.
 */
#include "app/AppDelegate.h"

#include "app/AppDelegateDocuments.h"
#include "app/DocumentController.h"
#include "app/SessionQuit.h"
#include "hvcore/Alerts.h"
#include "hvcore/HVSettings.h"
#include "hvcore/Version.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "project/ProjectArchive.h"
#include "project/ProjectDocument.h"
#include "project/PreviewRenderWorker.h"
#include "project/SharePickerDialog.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ModalSessions.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>

namespace app {

namespace {

const QString kMaxMajorVersionKey = QStringLiteral("Max Major Version");

// Quits that the system starts for the whole session; they never ask.
bool isSessionQuitReason(const QString& reason)
{
    // The match is exact. Any other reason, an empty one included, counts as a quit that may ask
    // the user.
    static const QSet<QString> reasons{QStringLiteral("quia"), QStringLiteral("rest"), QStringLiteral("rlgo"),
                                       QStringLiteral("shut"), QStringLiteral("logo")};
    return reasons.contains(reason);
}

QString descriptionOrDefault(const platform::Error& error)
{
    return error.localizedDescription.isEmpty() ? platform::localizedString("A project could not be saved.")
                                                : error.localizedDescription;
}

bool isPreviewDeferralError(const platform::Error& error)
{
    // Domain and code must both match, since the same code may mean something else in another
    // domain. Callers treat this error as final and offer no way to go on.
    return error.domain == kQuitPreparationErrorDomain && error.code == 1;
}

void presentError(const platform::Error& error)
{
    // Only the message is filled in, and the answer is not used: there is nothing to choose.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        error.localizedDescription, QString(), QString(), QString(), QString());
    alert.runModal();
}

} // namespace

void AppDelegate::installQuitHandler()
{
    step(QStringLiteral("installQuitHandler"));
    if (m_quitHandlerInstalled)
        return;
    // Set before installing, so that a repeated call does not install the handler again.
    m_quitHandlerInstalled = true;
    // The handler outlives this call, so it holds a guarded pointer; once the delegate is gone a
    // request is ignored.
    SessionQuit::install([self = QPointer<AppDelegate>(this)](const QString& reason, bool finishBeforeReturning) {
        if (!self)
            return;
        if (finishBeforeReturning)
            self->handleQuitAppleEventWithReasonFinishingBeforeReturning(reason);
        else
            self->handleQuitAppleEventWithReason(reason);
    });
}

void AppDelegate::handleQuitAppleEventWithReason(const QString& reason)
{
    performQuitWithSenderReportingErrorsInteractively(nullptr, !isSessionQuitReason(reason));
}

void AppDelegate::handleQuitAppleEventWithReasonFinishingBeforeReturning(const QString& reason)
{
    // The waits below run the main loop, where the delegate may be deleted; self tells whether
    // members may still be touched.
    QPointer<AppDelegate> self(this);
    // The spins serve the saves' completions even inside an alert's loop.
    const auto waitForQuit = [self] {
        // A quit that succeeds leaves m_quitOperationInProgress set, so m_terminated has to be
        // tested too or the wait would not end.
        platform::RunLoop::main().runUntil(
            [self] { return !self || !self->m_quitOperationInProgress || self->m_terminated; }, -1.0);
    };
    platform::ModalSessions::shared().abandonAll();
    // The earlier quit is cancelled and waited out, so that the new one runs under this reason's
    // own rule on asking. If the earlier one got through after all, m_terminated ends the matter
    // below.
    if (m_quitOperationInProgress) {
        // A quit that was asking the user ends with the alert's cancel.
        AppDelegateDocuments::current().requestCancellationForQuit();
        waitForQuit();
    }
    if (!self || m_terminated)
        return;
    // Started directly: the usual gate could put the work off to the main queue and return before
    // it is done, which this caller cannot accept.
    startQuitWithSenderReportingErrorsInteractively(nullptr, !isSessionQuitReason(reason));
    waitForQuit();
}

void AppDelegate::applicationQuit(QObject* sender)
{
    performQuitWithSenderReportingErrorsInteractively(sender, true);
}

void AppDelegate::performQuitWithSenderReportingErrorsInteractively(QObject* sender, bool interactive)
{
    if (m_terminated)
        return;
    // A second request is not queued; it asks the running quit to cancel.
    if (m_quitOperationInProgress) {
        AppDelegateDocuments::current().requestCancellationForQuit();
        return;
    }
    if (platform::ModalSessions::shared().isModal()) {
        // A quit from outside (a signal, a second launch) while an alert is
        // up: the alert gives its cancel answer, and the quit runs once the
        // alert's own loop has let go, where saving can finish.
        platform::ModalSessions::shared().abandonAll();
        QPointer<QObject> keptSender(sender);
        // The queued call enters this method from the top, so all its checks are made afresh; if
        // another alert is up by then, the quit is put off again.
        platform::RunLoop::main().performOnMainQueue([self = QPointer<AppDelegate>(this), keptSender, interactive] {
            if (self)
                self->performQuitWithSenderReportingErrorsInteractively(keptSender.data(), interactive);
        });
        return;
    }
    startQuitWithSenderReportingErrorsInteractively(sender, interactive);
}

void AppDelegate::startQuitWithSenderReportingErrorsInteractively(QObject* sender, bool interactive)
{
    // Set before preparing: if the completion ran within the call below, setting it afterwards
    // would undo the completion's reset.
    m_quitOperationInProgress = true;
    QPointer<QObject> keptSender(sender);
    AppDelegateDocuments::current().prepareForQuitWithCompletionHandler(
        [self = QPointer<AppDelegate>(this), keptSender, interactive](const platform::Error& error) {
            if (!self)
                return;
            AppDelegateDocuments& documents = AppDelegateDocuments::current();
            // Two ways back: a failed preparation that is not accepted is abandoned here, while a
            // refusal by terminate() further down cancels a preparation that had been cleared to
            // go on.
            if (error && !self->shouldContinueQuitAfterPreparationErrorReportingErrorsInteractively(error, interactive)) {
                self->m_quitOperationInProgress = false;
                documents.abandonPrepareForQuitAfterError();
                return;
            }
            if (error && !interactive) {
                // Nobody can be asked now; keep the changes where the next
                // launch offers them again instead of dropping them.
                const int kept = documents.autosaveUnsavedProjectsForRecovery();
                platform::logLine(QStringLiteral("Quit"),
                                  QStringLiteral("Quitting for the session after a failed save; %1 project(s) "
                                                 "written to their autosave locations for recovery")
                                      .arg(kept));
            }
            // Done before terminate(), which closes the documents and asks the event loop to end.
            hvcore::HVSettings::shared().saveIfModified();
            if (!self->terminate(keptSender.data())) {
                self->m_quitOperationInProgress = false;
                documents.cancelPrepareForQuit();
            }
        });
}

bool AppDelegate::shouldContinueQuitAfterPreparationErrorReportingErrorsInteractively(const platform::Error& error,
                                                                                     bool interactive)
{
    platform::logLine(QString(), QStringLiteral("Error preparing to quit: %1").arg(error.localizedDescription));
    // This error stops the quit even for the session; without a user to ask, it is only logged.
    if (isPreviewDeferralError(error)) {
        if (interactive)
            presentError(error);
        return false;
    }
    // Going on is acceptable without asking because the caller then autosaves the unsaved projects
    // for recovery.
    if (!interactive)
        return true;
    const QString message =
        QStringLiteral("%1\n\n%2")
            .arg(descriptionOrDefault(error),
                 platform::localizedString("If you quit now your most recent changes to this project may be lost."));
    // Only the first button goes on. An alert that is given up from outside answers as Cancel, so
    // the quit stops.
    return hvcore::HVRunCriticalAlert(platform::localizedString("Could Not Save Project"), message,
                                      platform::localizedString("Quit Anyway"), platform::localizedString("Cancel"))
        == platform::AlertFirstButtonReturn;
}

bool AppDelegate::shouldContinueUpdateAfterPreparationError(const platform::Error& error)
{
    platform::logLine(QString(), QStringLiteral("Error preparing to relaunch: %1").arg(error.localizedDescription));
    // Unlike the quit, this has no silent mode: the error is shown each time, and the relaunch is
    // refused.
    if (isPreviewDeferralError(error)) {
        presentError(error);
        return false;
    }
    const QString message = QStringLiteral("%1\n\n%2").arg(
        descriptionOrDefault(error),
        platform::localizedString("If Tavlo relaunches now your most recent changes to this project may be lost."));
    return hvcore::HVRunCriticalAlert(platform::localizedString("Could Not Save Project"), message,
                                      platform::localizedString("Install Update Anyway"),
                                      platform::localizedString("Keep Tavlo Open"))
        == platform::AlertFirstButtonReturn;
}

TerminateReply AppDelegate::applicationShouldTerminate()
{
    // Comes before terminate() closes the documents the popovers may belong to.
    inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().storeAllDetachedPopovers();
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const quint64 major = hvcore::majorVersion();
    // The stored number only rises: with 3 stored, running 2 leaves it and running 4 writes 4. A
    // missing entry counts as 0.
    if (defaults.unsignedForKeyWithDefault(kMaxMajorVersionKey, 0) < major)
        defaults.setIntegerForKey(qint64(major), kMaxMajorVersionKey);
    return TerminateReply::TerminateNow;
}

bool AppDelegate::terminate(QObject* sender)
{
    Q_UNUSED(sender)
    if (m_terminated)
        return true;
    if (applicationShouldTerminate() != TerminateReply::TerminateNow)
        return false;
    // Set before the documents close, so that a quit request arriving during the steps below
    // returns at once.
    m_terminated = true;
    // The waits follow the closing, so that work started up to then is waited for as well.
    AppDelegateDocuments::current().closeAllDocumentsForTermination();
    project::ProjectDocument::waitForBackups();
    // An archive being zipped or delivered finishes and removes its folder.
    project::ProjectArchive::waitForWorkers();
    // A preview being drawn uses the fonts, which end with the application.
    project::PreviewRenderWorker::shared().waitForIdle();
    project::SharePickerDialog::removeTemporaryFolders();
    // Follows the steps above, so that defaults changed along the way are written too.
    platform::UserDefaults::standardUserDefaults().synchronize();
    // This only tells the event loop to leave; the method returns and its callers still run to
    // their end.
    QCoreApplication::exit(0);
    return true;
}

} // namespace app
