// The project's PDF mirror: when it is published, its progress, and the File
// menu's "Update PDF Mirror".
#include "project/ProjectController.h"

#include "controls/ProgressController.h"
#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "project/ProjectPrinting.h"
#include "project/ProjectWindowKeys.h"
#include "tavlocore/project/TXProject.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace project {

namespace {

const QString kPreviewGeneratorLogKey = QStringLiteral("Preview Generator Log");

// Read at each line, so the switch takes effect at once.
void logMirror(const QString& line)
{
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kPreviewGeneratorLogKey, false))
        platform::logLine(QString(), line);
}

// Lets Cancel, window closing and quit requests act while the main thread
// publishes.
void drainEventQueue()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

// The main menu's second item is the File menu.
QMenu* ProjectController::fileMenu() const
{
    auto* main = qobject_cast<QMainWindow*>(window());
    QMenuBar* bar = main ? main->menuBar() : nullptr;
    const QList<QAction*> items = bar ? bar->actions() : QList<QAction*>();
    return items.size() > 1 ? items.at(1)->menu() : nullptr;
}

void ProjectController::removeUpdatePDFMirrorItem(QMenu* file)
{
    const int index = file ? platform::indexOfItemWithTag(file, kMenuUpdatePDFMirrorTag) : -1;
    if (index >= 0)
        platform::removeItemAtIndex(file, index);
}

void ProjectController::projectPublishPDFChanged()
{
    QMenu* file = fileMenu();
    if (!file)
        return;
    if (!m_project || !m_project->isPublishPDFEnabled()) {
        removeUpdatePDFMirrorItem(file);
        return;
    }
    if (platform::indexOfItemWithTag(file, kMenuUpdatePDFMirrorTag) >= 0)
        return;
    const int share = platform::indexOfItemWithTag(file, kMenuShareTag);
    if (share < 0)
        return;
    auto* item = new platform::MenuItem(platform::localizedString("Update PDF Mirror"), QStringLiteral("publishPDF:"),
                                        QString(), file);
    item->setTag(kMenuUpdatePDFMirrorTag);
    platform::insertItemAtIndex(file, item, share + 1);
}

void ProjectController::publishPDF(QObject*)
{
    publishPDFAllowingDuringQuit(false);
}

void ProjectController::publishPDFAutomaticClose()
{
    const QString name = m_project ? m_project->name() : QString();
    logMirror(QStringLiteral("Starting automatic PDF Mirror publishing for project \"%1\"").arg(name));
    publishPDFAllowingDuringQuit(true);
}

void ProjectController::publishAutomaticPDFMirrorForQuit()
{
    if (m_project && m_project->isPublishPDFEnabled() && m_project->isPublishPDFAutomatic())
        publishPDFAutomaticClose();
}

void ProjectController::publishPDFAllowingDuringQuit(bool allowDuringQuit)
{
    ProjectDocument* document = projectDocument();
    const std::shared_ptr<tavlocore::TXProject> project = m_project;
    if (!document || !project || !project->isPublishPDFEnabled())
        return;
    if (document->isPreviewUpdateInProgress()) {
        logMirror(QStringLiteral("Aborting PDF publishing because preview generation is already in progress"));
        return;
    }
    if (!allowDuringQuit && document->isPreparingToQuit()) {
        logMirror(QStringLiteral("Aborting PDF publishing because the application is preparing to quit"));
        return;
    }
    if (allowDuringQuit)
        document->setPreviewUpdateCancellationRequested(false);

    // The preview run drains events too: the window or document may go.
    QPointer<ProjectController> self(this);
    QPointer<ProjectDocument> guard(document);
    const bool regenerate = project->publishPDFPreviewNeedsRegeneration();
    if (regenerate)
        deleteAllIdeaSpacePreviews(nullptr);
    const bool previewsDone = updatePreviewsThumbnailsOnlyOnlyAssetAllowDuringQuit(false, nullptr, allowDuringQuit);
    if (!self || !guard || project->isClosed())
        return;
    if (!previewsDone) {
        logMirror(QStringLiteral("Aborting PDF publishing because preview generation did not complete"));
        return;
    }
    if (regenerate) {
        project->updatePublishPDFPreviewVersionToCurrent();
        if (!document->isReadOnly())
            document->forceAutosaveNow();
        if (!self || !guard || project->isClosed())
            return;
    }

    // Counted as a preview update, so that a window close or a quit asked
    // for meanwhile waits for the run and stops it through the document's
    // cancellation request.
    m_publishingPDF = true;
    document->setPreviewUpdateInProgress(true);
    controls::ProgressController progress;
    progress.setTitle(platform::localizedString("Publish PDF"));
    progress.setCancelEnabled(true);
    progress.showWindow();
    bool aborted = false;
    tavlocore::TXError error;
    // The output layer lays the links and outline over the pages, as it
    // does for every PDF it writes.
    tavlocore::TXPublishPDFEnrichment enrichment;
    if (ProjectPrinting* printing = ProjectPrinting::installed())
        enrichment = [printing](const QByteArray& pdf, const tavlocore::TXPublishPDFLayout& layout) {
            return printing->pdfMirrorWithLinksAndOutline(pdf, layout);
        };
    const bool published = project->publishPDFWithCallbackBlock(
        [&](const QString& stage, const QString& message, qint64 completed, qint64 toComplete, bool* stop) {
            progress.setTitle(platform::localizedString("Publish PDF: %1").arg(stage));
            progress.setStepsToComplete(quint64(std::max<qint64>(toComplete, 0)));
            progress.setMessage(message);
            progress.setStepsCompleted(quint64(std::max<qint64>(completed, 0)));
            drainEventQueue();
            const bool cancelled = progress.isCancelled();
            if (cancelled || !guard || guard->previewUpdateCancellationRequested()) {
                if (!aborted) {
                    logMirror(QStringLiteral("Aborting PDF publishing because %1")
                                  .arg(cancelled ? QStringLiteral("the user cancelled")
                                                 : QStringLiteral("application quit was requested")));
                    aborted = true;
                }
                *stop = true;
            }
        },
        &error, enrichment);
    progress.hideWindow();
    if (self)
        self->m_publishingPDF = false;
    if (guard) {
        guard->setPreviewUpdateInProgress(false);
        if (guard->project() && !guard->isPreparingToQuit())
            guard->setPreviewUpdateCancellationRequested(false);
        // Run on a later turn: a deferred close may delete this controller.
        QList<std::function<void()>> closeBlocks = guard->takeDeferredPreviewUpdateCloseBlocks();
        if (guard->isPreparingToQuit())
            closeBlocks.clear();
        for (std::function<void()>& block : closeBlocks)
            platform::RunLoop::main().performOnMainQueue(std::move(block));
        for (std::function<void()>& block : guard->takeDeferredPreviewUpdateCompletionBlocks())
            platform::RunLoop::main().performOnMainQueue(std::move(block));
    }
    if (aborted)
        return;
    if (published) {
        logMirror(QStringLiteral("Finished PDF Mirror publishing for project \"%1\"").arg(project->name()));
        return;
    }
    // The model logged why; the user who asked for the mirror hears it too.
    // Runs at close and quit say nothing, so that nothing waits on an alert.
    if (!allowDuringQuit && self)
        hvcore::HVRunWarningAlert(platform::localizedString("Could Not Update PDF Mirror"),
                                  error.localizedDescription);
}

} // namespace project
