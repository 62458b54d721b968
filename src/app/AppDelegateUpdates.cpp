/*
 * Checks for newer builds, tells the user about them and prepares the documents for a relaunch by
 * an updater. One checker, made on first need and kept by the delegate, serves both the quiet
 * check after launch and the one from the menu; they differ in how much of the result they show.
 * The relaunch part shares m_quitOperationInProgress with the ordinary quit, so the two cannot
 * prepare at the same time. A completed preparation is remembered until an abort undoes it.
 */
#include "app/AppDelegate.h"
#include "app/Globals.h"

#include "app/AppDelegateDocuments.h"
#include "app/DesktopAddresses.h"
#include "app/updates/UpdateChecker.h"
#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/ModalSessions.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QPointer>

#include <memory>

namespace app {

namespace {

using updates::UpdateChecker;

UpdateChecker* checkerOf(AppDelegate& delegate)
{
    // A controller of another type counts as none and is replaced. Since the new one is stored in
    // the delegate, later calls find it, and isChecking() covers both kinds of check.
    if (auto* checker = qobject_cast<UpdateChecker*>(delegate.updaterController()))
        return checker;
    auto* checker = new UpdateChecker(&delegate);
    delegate.setUpdaterController(checker);
    return checker;
}

void showUpdateAvailable(const updates::UpdateRelease& release)
{
    // The first arg() fills %1 and %2 together; the second takes the lowest number left, %3.
    const QString informative =
        platform::localizedString("You have Tavlo %1 (build %2); the new version is build %3.\n\nTavlo does not "
                                  "update itself. Install the new version with your distribution's package manager, "
                                  "or build it from the project's sources.")
            .arg(hvcore::applicationVersion(), hvcore::applicationBundleVersion())
            .arg(release.build);
    // Without an address the second button gets no title. The flag is tested again after the
    // alert, so an empty address is not opened.
    const bool hasNotes = !release.releaseNotesURL.isEmpty();
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Tavlo %@ Is Available").replace(QStringLiteral("%@"), release.version),
        platform::localizedString("OK"), hasNotes ? platform::localizedString("Release Notes…") : QString(),
        QString(), informative);
    alert.setAlertStyle(platform::AlertStyle::Informational);
    if (alert.runModal() == platform::AlertSecondButtonReturn && hasNotes)
        openAddressOnDesktop(release.releaseNotesURL);
}

void showCheckReport(const UpdateChecker::Result& result)
{
    QString message;
    // Outcomes that set no text of their own show the checker's message; being up to date replaces
    // it.
    QString informative = result.message;
    switch (result.outcome) {
    case UpdateChecker::Outcome::UpdateAvailable:
        // An available update has an alert of its own, hence the return instead of a break.
        // Without release details nothing is shown.
        if (result.release)
            showUpdateAvailable(*result.release);
        return;
    case UpdateChecker::Outcome::UpToDate:
        message = platform::localizedString("You're Up to Date");
        informative = platform::localizedString("Tavlo %1 (build %2) is the newest version available.")
                          .arg(hvcore::applicationVersion(), hvcore::applicationBundleVersion());
        break;
    case UpdateChecker::Outcome::NoFeedAddress:
        message = platform::localizedString("No Update Feed Is Set");
        break;
    case UpdateChecker::Outcome::Failed:
        message = platform::localizedString("Could Not Check for Updates");
        break;
    }
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        message, platform::localizedString("OK"), QString(), QString(), informative);
    alert.setAlertStyle(result.outcome == UpdateChecker::Outcome::Failed ? platform::AlertStyle::Warning
                                                                          : platform::AlertStyle::Informational);
    alert.runModal();
}

// The background check speaks only of a newer build, and not over a dialog
// that is up: it waits for that to close.
void showBackgroundResult(QPointer<AppDelegate> delegate, const updates::UpdateRelease& release)
{
    if (!delegate)
        return;
    if (platform::ModalSessions::shared().isModal()) {
        // Tries again after one second, for as long as a dialog is up. The lambda holds its own
        // copy of the release, because the caller's result may be gone by then.
        platform::RunLoop::main().performAfterDelay(delegate, QStringLiteral("showAvailableUpdate"), 1.0,
                                                    [delegate, release] { showBackgroundResult(delegate, release); });
        return;
    }
    showUpdateAvailable(release);
}

} // namespace

platform::Error AppDelegateDocuments::prepareForQuitSynchronously()
{
    // Shared with the completion, which holds its own references, so its writes stay valid
    // whatever the order in which the two sides end.
    auto done = std::make_shared<bool>(false);
    auto stored = std::make_shared<platform::Error>();
    prepareForQuitWithCompletionHandler([done, stored](const platform::Error& error) {
        *stored = error;
        *done = true;
    });
    // The main loop runs during the wait so that the completion can arrive; other events are
    // served too, and code called from them may meet a half-finished preparation.
    platform::RunLoop::main().runUntil([done] { return *done; }, -1.0, 0.05);
    return *stored;
}

void AppDelegate::setupAppUpdateChecks()
{
    // The checker is made even when background checks are off, as they are unless the preference
    // turns them on.
    UpdateChecker* checker = checkerOf(*this);
    if (!platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(updates::kCheckForUpdatesKey, false))
        return;
    // Once launching is over; the network answers later still.
    QPointer<AppDelegate> self(this);
    QPointer<UpdateChecker> kept(checker);
    platform::RunLoop::main().performOnMainQueue([self, kept] {
        // By the time this runs the delegate may be gone, or a check from the menu may have
        // started; a second one is not added to it.
        if (!self || !kept || kept->isChecking())
            return;
        kept->checkForUpdates([self](const UpdateChecker::Result& result) {
            // Being up to date or having no feed address passes in silence, and a failure goes to
            // the log only.
            if (result.outcome == UpdateChecker::Outcome::UpdateAvailable && result.release)
                showBackgroundResult(self, *result.release);
            else if (result.outcome == UpdateChecker::Outcome::Failed)
                platform::logLine(QStringLiteral("Updates"),
                                  QStringLiteral("Background update check failed: %1").arg(result.message));
        });
    });
}

void AppDelegate::updaterCheckForUpdates()
{
    UpdateChecker* checker = checkerOf(*this);
    // The request is dropped, not queued; the running check reports in the way it was started, so
    // a background one stays quiet unless it finds an update.
    if (checker->isChecking())
        return;
    checker->checkForUpdates([](const UpdateChecker::Result& result) { showCheckReport(result); });
}

void AppDelegate::checkForUpdates(QObject* sender)
{
    Q_UNUSED(sender)
    // Nothing is written to the program's folder, so a read-only volume
    // stops nothing here.
    updaterCheckForUpdates();
}

void AppDelegate::showMajorVersionReleaseNotes(QObject* sender)
{
    Q_UNUSED(sender)
    openAddressOnDesktop(Globals::shared().majorVersionReleaseNotesURL());
}

// An empty optional means the item is not one of these and is left to others; true or false says
// whether it is enabled.
std::optional<bool> AppDelegate::validateUpdateItem(platform::MenuItem* item) const
{
    const QString action = item->action();
    if (action == QLatin1String("checkForUpdates:")) {
        // Looks without creating: if no checker exists yet, none is running and the item is
        // enabled.
        const auto* checker = qobject_cast<const UpdateChecker*>(updaterController());
        return !checker || !checker->isChecking();
    }
    if (action == QLatin1String("showMajorVersionReleaseNotes:")) {
        // The title is set here because it carries the running major version: for 3 the "%d"
        // becomes "3".
        item->setTitle(platform::localizedString("What's New in Tavlo %d?")
                           .replace(QStringLiteral("%d"), QString::number(hvcore::majorVersion())));
        return true;
    }
    return std::nullopt;
}

QString AppDelegate::feedURLStringForUpdater() const
{
    return UpdateChecker::feedAddress().url.toString();
}

bool AppDelegate::updaterMayRelaunchApplication()
{
    AppDelegateDocuments& documents = AppDelegateDocuments::current();
    // As with an ordinary quit, a request during a running one asks that to cancel, and the
    // relaunch is refused.
    if (m_quitOperationInProgress) {
        documents.requestCancellationForQuit();
        return false;
    }
    // Cleared first, so that a failure below does not leave the mark of an earlier preparation
    // behind.
    m_updaterQuitPreparationCompleted = false;
    // Set for the whole wait: a quit chosen meanwhile then becomes a cancellation instead of a
    // second preparation.
    m_quitOperationInProgress = true;
    const platform::Error error = documents.prepareForQuitSynchronously();
    if (error && !shouldContinueUpdateAfterPreparationError(error)) {
        m_quitOperationInProgress = false;
        documents.abandonPrepareForQuitAfterError();
        return false;
    }
    // Tells a later abort that there is a preparation to undo. The progress flag is lowered next,
    // so that the quit that follows is not mistaken for a repeated request.
    m_updaterQuitPreparationCompleted = true;
    m_quitOperationInProgress = false;
    return true;
}

void AppDelegate::updaterWillRelaunchApplication()
{
    platform::logLine(QStringLiteral("Updates"), QStringLiteral("Preparing to relaunch for an application update"));
    AppDelegateDocuments::current().requestCancellationForQuit();
}

void AppDelegate::updaterDidAbortWithError(const platform::Error& error)
{
    platform::logLine(QStringLiteral("Updates"), QStringLiteral("Update aborted: %1").arg(error.localizedDescription));
    // Undone only if the preparation had completed, and the mark is cleared first so that a second
    // abort does not undo it twice.
    if (m_updaterQuitPreparationCompleted) {
        m_updaterQuitPreparationCompleted = false;
        AppDelegateDocuments::current().cancelPrepareForQuit();
    }
    m_quitOperationInProgress = false;
}

} // namespace app
