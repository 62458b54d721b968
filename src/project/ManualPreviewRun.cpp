/*
 * Renders previews for a list of assets as a chain of callbacks: generateNext hands one asset to
 * the controller, whose completion calls assetDone, which checks for a stop and calls generateNext
 * again. The run finishes in end, which records the outcome and ends the progress activity once.
 * Controller, document and progress window are held by weak pointers, since they can go away
 * between two assets.
 */
#include "project/ManualPreviewRun.h"

#include "controls/ProgressController.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"

namespace project {

ManualPreviewRun::ManualPreviewRun(ProjectController* controller, ProjectDocument* document,
                                   tavlocore::TXAssetList assets, bool thumbnailsOnly, bool allowDuringQuit)
    : m_controller(controller)
    , m_document(document)
    , m_assets(std::move(assets))
    , m_thumbnailsOnly(thumbnailsOnly)
    , m_allowDuringQuit(allowDuringQuit)
{
}

void ManualPreviewRun::start(QObject* progressController)
{
    if (m_started)
        return;
    m_started = true;
    m_progress = qobject_cast<controls::ProgressController*>(progressController);
    generateNext();
}

bool ManualPreviewRun::stopsFor(bool withProgressController)
{
    if (!m_controller) {
        end(false);
        return true;
    }
    // An empty reason means carry on. The progress controller is passed only after an asset is
    // done, not before one starts.
    const QString reason = m_controller->previewUpdateStopReasonForDocumentAllowDuringQuitProgressController(
        m_document, m_allowDuringQuit, withProgressController ? m_progress.data() : nullptr);
    if (reason.isEmpty())
        return false;
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(QStringLiteral("Preview Generator Log"),
                                                                             false))
        platform::logLine(QString(), QStringLiteral("Aborting %1 generation because %2")
                                         .arg(m_thumbnailsOnly ? QStringLiteral("thumbnail") : QStringLiteral("preview"),
                                              reason));
    end(false);
    return true;
}

void ManualPreviewRun::generateNext()
{
    if (m_ended)
        return;
    // With three assets m_next is 3 once the last was handed out, and the call from assetDone
    // lands here; an empty list arrives straight from start.
    if (m_next >= m_assets.size()) {
        if (!m_controller) {
            end(false);
            return;
        }
        // A reason found at this point only skips the Quick Look thumbnail; the run still counts
        // as completed.
        const QString reason = m_controller->previewUpdateStopReasonForDocumentAllowDuringQuitProgressController(
            m_document, m_allowDuringQuit, m_progress);
        if (reason.isEmpty() && m_document && m_document->project())
            m_document->project()->updateQuickLookThumbnail();
        end(true);
        return;
    }
    if (stopsFor(false))
        return;
    // m_next moves on before rendering begins, so a completion that arrives inside the call
    // continues with the following asset.
    const tavlocore::TXAssetPointer asset = m_assets.at(m_next++);
    if (m_progress)
        m_progress->setMessage(
            platform::localizedString("Updating %1 for \"%2\"")
                .arg(m_thumbnailsOnly ? platform::localizedString("thumbnail") : platform::localizedString("preview"),
                     asset->title()));
    // The completion may arrive after the run was deleted; the weak pointer then makes it do
    // nothing.
    QPointer<ManualPreviewRun> self(this);
    m_controller->generatePreviewForAssetThumbnailsOnly(asset, m_thumbnailsOnly, [self] {
        if (self)
            self->assetDone();
    });
}

void ManualPreviewRun::assetDone()
{
    if (m_ended)
        return;
    if (m_progress)
        m_progress->incrementStepsCompleted();
    // Cancel, close and quit were heard while the worker rendered.
    if (stopsFor(true))
        return;
    generateNext();
}

void ManualPreviewRun::end(bool completed)
{
    if (m_ended)
        return;
    // Set before activityDidEnd, so that a call coming back from there finds the run already
    // ended.
    m_ended = true;
    m_completed = completed;
    if (m_progress)
        m_progress->activityDidEnd(nullptr);
}

} // namespace project
