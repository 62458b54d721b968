// Idea-space preview generation: the automatic run after a project opens and
// the manual run behind the progress window. Rendering happens on the
// preview worker; this side prepares each idea space and stores the result.
#include "project/ProjectController.h"

#include "controls/ProgressController.h"
#include "hvcore/Stopwatch.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/ManualPreviewRun.h"
#include "project/PreviewRenderWorker.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QPointer>

namespace project {

namespace {

// Delayed calls are scheduled and cancelled under these names. The start of a run and its single
// steps have separate names, so cancelling a pending start leaves a pending step alone.
const QString kPerformAutomaticPreviewUpdate = QStringLiteral("performAutomaticPreviewUpdate");
const QString kPerformAutomaticPreviewUpdateStep = QStringLiteral("performAutomaticPreviewUpdateStep");
constexpr double kAutomaticPreviewUpdateDelay = 2.0;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Read anew for each line, so switching the log on or off works during a run; it is off unless
// set.
bool generatorLogEnabled()
{
    return defaults().boolForKeyWithDefault(QStringLiteral("Preview Generator Log"), false);
}

void logIfEnabled(const QString& line)
{
    if (generatorLogEnabled())
        platform::logLine(QString(), line);
}

QString kindOf(bool thumbnailsOnly)
{
    return thumbnailsOnly ? QStringLiteral("thumbnail") : QStringLiteral("preview");
}

} // namespace

// Menu commands.

void ProjectController::generateMissingIdeaSpacePreviews(QObject*)
{
    updatePreviews();
}

// The marking must come first, because updatePreviews collects only idea spaces that need
// updating.
void ProjectController::regenerateAllIdeaSpacePreviews(QObject*)
{
    deleteAllIdeaSpacePreviews();
    updatePreviews();
}

void ProjectController::deleteAllIdeaSpacePreviews(QObject*)
{
    deleteAllIdeaSpacePreviews();
}

void ProjectController::deleteAllIdeaSpacePreviews()
{
    const auto library = m_project ? m_project->assetLibrary() : nullptr;
    if (!library)
        return;
    // Nothing is deleted: the next preview run redoes them all.
    for (const tavlocore::TXAssetPointer& asset : library->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace))
        asset->setForcePreviewNeedsUpdating(true);
}

// Naming the asset bypasses the collecting step, so it is put into the run without asking whether
// its preview is out of date.
void ProjectController::updateIdeaSpacePreview(const tavlocore::TXAssetPointer& asset)
{
    updatePreviewsThumbnailsOnlyOnlyAsset(false, asset);
}

// Shared steps.

QString ProjectController::previewUpdateStopReasonForDocumentAllowDuringQuitProgressController(
    ProjectDocument* document, bool allowDuringQuit, controls::ProgressController* progressController) const
{
    // The checks run in order and the first that applies names the reason. This one leads because
    // the later ones need a document.
    if (!document || !document->project() || document->project()->isClosed())
        return QStringLiteral("the project was closed");
    // Automatic runs have no progress window and pass null.
    if (progressController && progressController->isCancelled())
        return QStringLiteral("the user cancelled");
    // Tested before the quit check and regardless of allowDuringQuit, so a run permitted during
    // quit can still be cancelled.
    if (document->previewUpdateCancellationRequested())
        return document->isPreparingToQuit() ? QStringLiteral("application quit was requested")
                                             : QStringLiteral("project close was requested");
    if (document->previewUpdateAutomationInterruptionRequested())
        return QStringLiteral("automation activity was received");
    if (document->isPreparingToQuit() && !allowDuringQuit)
        return QStringLiteral("the application is preparing to quit");
    // An empty string means that the run may go on; callers test for just that.
    return {};
}

tavlocore::TXAssetList ProjectController::assetsNeedingPreviewUpdateThumbnailsOnly(bool thumbnailsOnly) const
{
    tavlocore::TXAssetList assets;
    const auto library = m_project ? m_project->assetLibrary() : nullptr;
    tavlocore::TXOrganizerItemManager* organizer = m_project ? m_project->organizerItemManager() : nullptr;
    if (!library || !organizer)
        return assets;
    for (const tavlocore::TXAssetPointer& asset : library->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace)) {
        if (organizer->isAssetInTrash(asset))
            continue;
        // Thumbnails go by the force mark alone, while previews ask the asset about its image
        // file.
        if (thumbnailsOnly ? asset->forceThumbnailNeedsUpdating() : asset->doesPreviewImageFileNeedUpdating())
            assets.append(asset);
    }
    return assets;
}

void ProjectController::generatePreviewForAssetThumbnailsOnly(const tavlocore::TXAssetPointer& asset,
                                                              bool thumbnailsOnly, std::function<void()> completion)
{
    // A missing asset or project skips only the log line; the worker is still called and given the
    // completion.
    if (asset && m_project)
        logIfEnabled(QStringLiteral("Generating %1 for idea space %2 (%3)")
                         .arg(kindOf(thumbnailsOnly), asset->title(), asset->uuid()));
    PreviewRenderWorker::shared().generatePreviewForAsset(asset, m_project, thumbnailsOnly, std::move(completion));
}

// The automatic run.

void ProjectController::scheduleAutomaticPreviewUpdate()
{
    ProjectDocument* document = projectDocument();
    // Only the controller that the document itself names may schedule, so a second controller on
    // the same document starts no run of its own.
    if (!document || !m_automaticPreviewUpdatesEnabled || document->isAutomaticPreviewUpdatePausedForSession()
        || document->isPreparingToQuit() || document->isReadOnly() || document->projectController() != this)
        return;
    if (auto* services = ProjectDocumentServices::shared(); services && services->isRepositoryDocument(document))
        return;
    // Dropping the pending start first leaves at most one and restarts the wait: calls at 0 and
    // 1.5 seconds lead to one start at 3.5 seconds, not to one at 2.
    cancelAutomaticPreviewUpdate();
    QPointer<ProjectController> self(this);
    platform::RunLoop::main().performAfterDelay(this, kPerformAutomaticPreviewUpdate, kAutomaticPreviewUpdateDelay,
                                                [self] {
                                                    if (self)
                                                        self->performAutomaticPreviewUpdate();
                                                });
}

void ProjectController::cancelAutomaticPreviewUpdate()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
        this, kPerformAutomaticPreviewUpdate, QVariant());
}

void ProjectController::performAutomaticPreviewUpdate()
{
    ProjectDocument* document = projectDocument();
    // Asked again because the document may have changed during the delay.
    if (!document || document->isAutomaticPreviewUpdatePausedForSession() || document->isPreparingToQuit()
        || document->isReadOnly())
        return;
    // Another run is under way, so this one waits for a further delay instead of giving up.
    if (document->isPreviewUpdateInProgress()) {
        scheduleAutomaticPreviewUpdate();
        return;
    }
    const tavlocore::TXAssetList assets = assetsNeedingPreviewUpdateThumbnailsOnly(false);
    if (assets.isEmpty())
        return;
    m_automaticPreviewUpdateQueue = assets;
    // Registers this controller as owner of the run; the completion handler and
    // finishAutomaticPreviewUpdateCompleted use that to tell whose run it is.
    document->setAutomaticPreviewUpdateController(this);
    document->setPreviewUpdateInProgress(true);
    // Requests left over from an earlier run would make the first step stop at once, so they are
    // cleared before it.
    document->setPreviewUpdateCancellationRequested(false);
    document->setPreviewUpdateAutomationInterruptionRequested(false);
    document->setPreviewUpdateAutomatic(true);
    performAutomaticPreviewUpdateStep();
}

// Handles one idea space. The worker's completion leads to
// continueAutomaticPreviewUpdateAfterAssetTook, which schedules the next step on the run loop,
// until the queue is empty or a stop reason turns up.
void ProjectController::performAutomaticPreviewUpdateStep()
{
    ProjectDocument* document = projectDocument();
    const QString reason = previewUpdateStopReasonForDocumentAllowDuringQuitProgressController(document, false, nullptr);
    if (!reason.isEmpty()) {
        logIfEnabled(QStringLiteral("Aborting preview generation because %1").arg(reason));
        finishAutomaticPreviewUpdateCompleted(false);
        return;
    }
    if (!m_automaticPreviewUpdateQueue || m_automaticPreviewUpdateQueue->isEmpty()) {
        finishAutomaticPreviewUpdateCompleted(true);
        return;
    }
    // Out of the queue before it renders: never retried in this run.
    const tavlocore::TXAssetPointer asset = m_automaticPreviewUpdateQueue->takeFirst();
    // Shared with the completion, which may run after this method has returned. The time measured
    // reaches from the request to the completion, so it includes any waiting in between.
    auto stopwatch = std::make_shared<hvcore::HVStopwatch>();
    QPointer<ProjectController> self(this);
    generatePreviewForAssetThumbnailsOnly(asset, false, [self, asset, stopwatch] {
        if (self)
            self->continueAutomaticPreviewUpdateAfterAssetTook(asset, stopwatch->elapsedSeconds());
    });
}

void ProjectController::continueAutomaticPreviewUpdateAfterAssetTook(const tavlocore::TXAssetPointer& asset,
                                                                     double seconds)
{
    ProjectDocument* document = projectDocument();
    // Someone else finished the run meanwhile.
    if (!document || !document->isPreviewUpdateInProgress() || !document->isPreviewUpdateAutomatic()
        || document->automaticPreviewUpdateController() != this || !m_automaticPreviewUpdateQueue)
        return;
    // A stop may have been requested while the asset was rendering.
    if (!previewUpdateStopReasonForDocumentAllowDuringQuitProgressController(document, false, nullptr).isEmpty()) {
        finishAutomaticPreviewUpdateCompleted(false);
        return;
    }
    // Tested before the timing rules, so a slow last idea space still ends the run as completed
    // and does not pause the session.
    if (m_automaticPreviewUpdateQueue->isEmpty()) {
        finishAutomaticPreviewUpdateCompleted(true);
        return;
    }
    // With the fallback values, an asset that took 1.2 seconds pauses automatic runs, one that
    // took 0.4 seconds is followed by a wait of 0.25, and one that took 0.1 seconds by none.
    const double slow = defaults().doubleForKeyWithDefault(QStringLiteral("Preview Update On Project Open Slow Duration"),
                                                           1.0);
    const double moderate = defaults().doubleForKeyWithDefault(
        QStringLiteral("Preview Update On Project Open Moderate Duration"), 0.25);
    const double delay = defaults().doubleForKeyWithDefault(
        QStringLiteral("Preview Update On Project Open Moderate Delay"), 0.25);
    // A threshold of zero or less switches this rule off.
    if (slow > 0 && seconds >= slow) {
        // The mark keeps further automatic runs from being scheduled or started until a full
        // manual update clears it.
        document->setAutomaticPreviewUpdatePausedForSession(true);
        // Done here because the run is then finished as not completed, and that path does not
        // update the thumbnail.
        if (m_project)
            m_project->updateQuickLookThumbnail();
        if (generatorLogEnabled()
            || defaults().boolForKeyWithDefault(QStringLiteral("Preview Update On Project Open Throttle Log"), false))
            platform::logLine(QString(),
                              QStringLiteral("Pausing automatic preview generation after idea space %1 (%2) took %3 "
                                             "seconds")
                                  .arg(asset->title(), asset->uuid(), QString::number(seconds, 'f', 2)));
        finishAutomaticPreviewUpdateCompleted(false);
        return;
    }
    // A negative delay counts as zero. Even then the next step goes through the run loop and is
    // not called directly from the completion.
    const double wait = (moderate > 0 && seconds >= moderate) ? std::max(0.0, delay) : 0.0;
    QPointer<ProjectController> self(this);
    platform::RunLoop::main().performAfterDelay(this, kPerformAutomaticPreviewUpdateStep, wait, [self] {
        if (self)
            self->performAutomaticPreviewUpdateStep();
    });
}

// Ends an automatic run, whether it completed, was stopped or gave way to a manual one. It cleans
// up in a fixed order: pending step, queue, document flags, then the deferred blocks.
void ProjectController::finishAutomaticPreviewUpdateCompleted(bool completed)
{
    ProjectDocument* document = projectDocument();
    if (document) {
        // The queue and the pending step belong to the controller that started the run, so the
        // call is passed on to that one.
        ProjectController* owner = document->automaticPreviewUpdateController();
        if (owner && owner != this) {
            owner->finishAutomaticPreviewUpdateCompleted(completed);
            return;
        }
    }
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
        this, kPerformAutomaticPreviewUpdateStep, QVariant());
    m_automaticPreviewUpdateQueue.reset();
    if (!document)
        return;
    // The stop reasons are asked once more, as a completed queue does not rule out that the
    // project is closing.
    if (completed && previewUpdateStopReasonForDocumentAllowDuringQuitProgressController(document, false, nullptr)
                         .isEmpty()
        && document->project())
        document->project()->updateQuickLookThumbnail();
    QList<std::function<void()>> closeBlocks = document->takeDeferredPreviewUpdateCloseBlocks();
    // During quit the deferred closes are dropped, while the completion blocks below still run.
    if (document->isPreparingToQuit())
        closeBlocks.clear();
    const QList<std::function<void()>> completionBlocks = document->takeDeferredPreviewUpdateCompletionBlocks();
    // The flags are cleared before any block runs, so a block finds no run in progress and can
    // begin new work.
    document->setPreviewUpdateInProgress(false);
    document->setPreviewUpdateAutomatic(false);
    document->setAutomaticPreviewUpdateController(nullptr);
    document->setPreviewUpdateAutomationInterruptionRequested(false);
    // While quitting, a cancellation request is left standing, so later checks still see it.
    if (document->project() && !document->isPreparingToQuit())
        document->setPreviewUpdateCancellationRequested(false);
    // The blocks come last, and from here on only local lists are used, because a deferred close
    // may delete this controller.
    for (const std::function<void()>& block : closeBlocks)
        block();
    for (const std::function<void()>& block : completionBlocks)
        block();
}

// Activity cancels a start that is still pending and asks a running automatic run to stop at its
// next check. Once activity ends, a new run is scheduled. A manual run is not interrupted.
void ProjectController::automationRequestActivityChanged(bool active)
{
    if (!active) {
        scheduleAutomaticPreviewUpdate();
        return;
    }
    cancelAutomaticPreviewUpdate();
    ProjectDocument* document = projectDocument();
    if (document && document->isPreviewUpdateInProgress() && document->isPreviewUpdateAutomatic())
        document->setPreviewUpdateAutomationInterruptionRequested(true);
}

// The manual run.

bool ProjectController::updatePreviewsThumbnailsOnlyOnlyAssetAllowDuringQuit(bool thumbnailsOnly,
                                                                             const tavlocore::TXAssetPointer& onlyAsset,
                                                                             bool allowDuringQuit)
{
    const QString kind = kindOf(thumbnailsOnly);
    QPointer<ProjectDocument> document(projectDocument());
    if (!document) {
        logIfEnabled(QStringLiteral("Aborting %1 generation because the project document is unavailable").arg(kind));
        return false;
    }
    if (document->isPreparingToQuit() && !allowDuringQuit) {
        logIfEnabled(QStringLiteral("Aborting %1 generation because the application is preparing to quit").arg(kind));
        return false;
    }
    // A manual request always ends the automatic run.
    if (document->isPreviewUpdateInProgress() && document->isPreviewUpdateAutomatic()) {
        // Without a registered owner this controller does the cleaning up itself.
        ProjectController* owner = document->automaticPreviewUpdateController();
        (owner ? owner : this)->finishAutomaticPreviewUpdateCompleted(false);
    }
    // Still in progress here means that the run is not an automatic one. The request is noted on
    // the document for a manual run to take up when it ends, and false tells the caller that
    // nothing was generated yet. Thumbnails are tested first, so a thumbnail request for one asset
    // is noted as a request for all.
    if (document->isPreviewUpdateInProgress()) {
        if (thumbnailsOnly)
            document->setPreviewUpdatePendingThumbnails(true);
        else if (onlyAsset)
            document->addPreviewUpdatePendingAsset(onlyAsset);
        else
            document->setPreviewUpdatePendingPreviews(true);
        return false;
    }
    // A read-only document counts as done, so a caller that needs previews first, such as PDF
    // publishing, can go on.
    if (!thumbnailsOnly && document->isReadOnly())
        return true;
    const tavlocore::TXAssetList assets =
        onlyAsset ? tavlocore::TXAssetList{onlyAsset} : assetsNeedingPreviewUpdateThumbnailsOnly(thumbnailsOnly);
    // Nothing to do is a success. With a named asset the list is not empty, so only a full preview
    // request lifts the automatic pause here.
    if (assets.isEmpty()) {
        if (!thumbnailsOnly)
            document->setAutomaticPreviewUpdatePausedForSession(false);
        return true;
    }
    document->setPreviewUpdateInProgress(true);
    document->setPreviewUpdateAutomatic(false);
    document->setAutomaticPreviewUpdateController(nullptr);
    document->setPreviewUpdateCancellationRequested(false);
    document->setPreviewUpdateAutomationInterruptionRequested(false);

    // The modal session below processes events, so this controller and the document may both be
    // gone afterwards; the guards show which is left.
    QPointer<ProjectController> self(this);
    bool completed = false;
    {
        // The inner block destroys the run first and then the progress window, both before any
        // deferred block or follow-up starts.
        controls::ProgressController progress;
        progress.setTitle(thumbnailsOnly ? platform::localizedString("Updating Thumbnails")
                                         : platform::localizedString("Updating Previews"));
        progress.setCancelEnabled(true);
        progress.setStepsToComplete(quint64(assets.size()));
        progress.showWindow();
        ManualPreviewRun run(this, document, assets, thumbnailsOnly, allowDuringQuit);
        // Started by the first turn of the modal session, whatever drives
        // the run loop's clock; the activity the session schedules itself
        // then finds it under way.
        QPointer<ManualPreviewRun> queued(&run);
        QPointer<controls::ProgressController> shown(&progress);
        platform::RunLoop::main().performOnMainQueue([queued, shown] {
            if (queued && shown)
                queued->start(shown);
        });
        progress.runModalActivityWithTargetSelector(&run, QStringLiteral("start:"));
        // Copied out while the run still exists.
        completed = run.completed();
        progress.hideWindow();
    }
    // With the document gone there are no flags left to reset.
    if (!document)
        return false;

    bool followPreviews = false;
    bool followThumbnails = false;
    tavlocore::TXAssetList followAssets;
    // Requests noted during the run are taken up only if it completed and nothing speaks against
    // going on; after a cancelled run they are dropped.
    if (completed
        && previewUpdateStopReasonForDocumentAllowDuringQuitProgressController(document, allowDuringQuit, nullptr)
               .isEmpty()) {
        followPreviews = document->previewUpdatePendingPreviews();
        followThumbnails = document->previewUpdatePendingThumbnails();
        followAssets = document->previewUpdatePendingAssets();
    }
    QList<std::function<void()>> closeBlocks = document->takeDeferredPreviewUpdateCloseBlocks();
    if (document->isPreparingToQuit())
        closeBlocks.clear();
    const QList<std::function<void()>> completionBlocks = document->takeDeferredPreviewUpdateCompletionBlocks();
    // Cleared after the copies above were made and before the follow-ups start, so a request is
    // not carried out twice.
    document->setPreviewUpdatePendingPreviews(false);
    document->setPreviewUpdatePendingThumbnails(false);
    document->clearPreviewUpdatePendingAssets();
    // From here on a deferred block or a follow-up can start a run; with the flag still set it
    // would only be noted as pending.
    document->setPreviewUpdateInProgress(false);
    document->setPreviewUpdateAutomationInterruptionRequested(false);
    if (document->project() && !document->isPreparingToQuit())
        document->setPreviewUpdateCancellationRequested(false);
    for (const std::function<void()>& block : closeBlocks)
        block();
    for (const std::function<void()>& block : completionBlocks)
        block();
    // After a deferred block has run, the state of the project is no longer known, so follow-ups
    // are skipped and false is returned even if the run completed. The lists are local and self is
    // a guarded pointer, so the test works without this controller.
    if (!closeBlocks.isEmpty() || !completionBlocks.isEmpty() || !self)
        return false;

    bool result = completed;
    // The call stands before "&& result" here and below, so each follow-up runs even when an
    // earlier one failed. Follow-ups are not allowed during quit, whatever this run was permitted.
    if (followPreviews)
        result = updatePreviewsThumbnailsOnlyOnlyAsset(false, nullptr) && result;
    for (const tavlocore::TXAssetPointer& asset : followAssets)
        result = updatePreviewsThumbnailsOnlyOnlyAsset(false, asset) && result;
    if (followThumbnails)
        result = updatePreviewsThumbnailsOnlyOnlyAsset(true, nullptr) && result;
    // Only a successful run over all previews lifts the pause; a single asset or a thumbnail run
    // leaves it in place.
    if (result && !thumbnailsOnly && !onlyAsset && document)
        document->setAutomaticPreviewUpdatePausedForSession(false);
    return result;
}

bool ProjectController::updatePreviewsThumbnailsOnlyOnlyAsset(bool thumbnailsOnly,
                                                              const tavlocore::TXAssetPointer& onlyAsset)
{
    return updatePreviewsThumbnailsOnlyOnlyAssetAllowDuringQuit(thumbnailsOnly, onlyAsset, false);
}

bool ProjectController::updatePreviewsThumbnailsOnly(bool thumbnailsOnly)
{
    return updatePreviewsThumbnailsOnlyOnlyAsset(thumbnailsOnly, nullptr);
}

// The full preview run, not allowed during quit. True also covers the case that nothing needed
// updating.
bool ProjectController::updatePreviews()
{
    return updatePreviewsThumbnailsOnly(false);
}

bool ProjectController::updateThumbnails()
{
    return updatePreviewsThumbnailsOnly(true);
}

// Project notifications.

void ProjectController::observePreviewNotifications()
{
    if (!m_projectCenter)
        return;
    // The observer blocks capture the bare controller pointer, so they must not be called once it
    // has been destroyed.
    m_projectCenter->addObserver(this, QStringLiteral("Update Previews"), nullptr,
                                 [this](const platform::Notification&) { updatePreviews(); });
    m_projectCenter->addObserver(this, QStringLiteral("Update Thumbnails"), nullptr,
                                 [this](const platform::Notification&) { updateThumbnails(); });
    m_projectCenter->addObserver(this, tavlocore::kTXProjectMarkdownStylesChanged, nullptr,
                                 [this](const platform::Notification&) { markdownStylesChanged(); });
}

void ProjectController::markdownStylesChanged()
{
    // Marked before the question is asked, so that whichever answer is given, the next preview run
    // includes all idea spaces.
    deleteAllIdeaSpacePreviews();
    const QString key = QStringLiteral("Regenerate Previews Master Markdown Changed");
    QString answer = defaults().stringForKey(key);
    // A stored answer is used without asking again.
    if (answer.isEmpty()) {
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            platform::localizedString("Markdown Styles Changes"), platform::localizedString("Regenerate On Close"),
            platform::localizedString("Regenerate Now"), platform::localizedString("Manually"),
            platform::localizedString("As the markdown styles have changed, would you like to regenerate all idea "
                                      "space previews now, on close, or manually via Organizer > Regenerate Idea "
                                      "Space Previews?"));
        alert.setAlertStyle(platform::AlertStyle::Warning);
        alert.setShowsSuppressionButton(true);
        alert.setSuppressionButtonState(false);
        alert.setShowsHelp(true);
        alert.setHelpAnchor(QStringLiteral("masters/#master-markdown-styles"));
        alert.setDelegate(platform::applicationDelegate());
        const int choice = alert.runModal();
        // Any result other than the first two buttons counts as "manually".
        answer = choice == platform::AlertFirstButtonReturn    ? QStringLiteral("onClose")
                 : choice == platform::AlertSecondButtonReturn ? QStringLiteral("immediately")
                                                               : QStringLiteral("manually");
        // The answer is kept only when the user ticks the suppression box; otherwise the key is
        // removed and the next change asks again.
        if (alert.suppressionButtonState())
            defaults().setObjectForKey(answer, key);
        else
            defaults().removeObjectForKey(key);
    }
    // Fetched after the alert, since the document may have gone while the alert was open.
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    if (answer == QLatin1String("onClose")) {
        document->setPreviewUpdateOnCloseNeeded(true);
    } else if (answer == QLatin1String("immediately")) {
        // The update runs a modal session, during which the document can be deleted.
        QPointer<ProjectDocument> guard(document);
        updatePreviews();
        if (guard)
            guard->setPreviewUpdateOnCloseNeeded(false);
    } else if (answer == QLatin1String("manually")) {
        // Takes back a mark that an earlier "onClose" answer may have set. A stored value that
        // matches none of the three leaves the mark unchanged.
        document->setPreviewUpdateOnCloseNeeded(false);
    }
}

} // namespace project
