/*
 * Takes a project window from opening through saving to closing or quitting. Opening picks up the
 * document's project and starts the window's parts one by one through performWindowStep; closing
 * shuts them down through the same switch before the project reference is dropped. An open flag
 * turns a second closing call into a no-op. The project's notification center is kept in a member,
 * so observers added on opening can be removed on closing. Whether the document goes too depends
 * on canFullyCloseDocument, which also decides if the trash may be emptied.
 */
#include "project/ProjectController.h"

#include "canvas/transfer/FigureArchiveTypes.h"
#include "organizer/OrganizerController.h"
#include "project/FigureHelpers.h"
#include "project/ProjectControllerHosts.h"
#include "platform/UserDefaults.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectWindowKeys.h"
#include "project/ProjectWindowParts.h"
#include "project/ShelfController.h"
#include "project/StatusBarController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

namespace project {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Clipboard formats whose contents may still refer to trashed assets: the
// organizer's items and project packages, as the organizer writes them.
const QStringList& unsafeClipboardTypes()
{
    // Built once on first use and shared by later calls; isSafeToEmptyAssetTrash tests the
    // clipboard against each entry.
    static const QStringList types = {
        tavlocore::kOrganizerAssetUUIDPasteboardType, tavlocore::kRootAssetUUIDPasteboardType,
        tavlocore::kFromSectionsPasteboardType, tavlocore::kTXProjectPackagePboardType};
    return types;
}

} // namespace

void ProjectController::projectOpening()
{
    ProjectDocument* document = projectDocument();
    // Taken before the window steps run, because several of them hand m_project on and skip their
    // work when it is null.
    m_project = document ? document->project() : nullptr;
    m_projectOpen = true;
    if (m_navigationController)
        m_navigationController->projectOpening();

    performWindowStep(ProjectWindowStep::InspectorOpening);
    performWindowStep(ProjectWindowStep::StatusBarOpening);
    syncStatusBarVisibility();
    performWindowStep(ProjectWindowStep::ProjectCenterOpening);
    performWindowStep(ProjectWindowStep::ShelfOpening);
    deselectAllShelfButtons();
    if (defaults().boolForKey(tavlocore::kTXPreferencesGeneralShelfVisible))
        showLastViewedShelf();
    else
        hideShelf(this);
    // Runs after the choice above, so an untitled document gets the inspector shelf even where the
    // preference has just hidden the shelf. The setting defaults to true and has to be turned off
    // to prevent this.
    if (document && document->isUntitled()
        && defaults().boolForKeyWithDefault(QStringLiteral("Untitled Shows Inspector Shelf"), true))
        showShelfNamed(kInspectorShelfName);
    performWindowStep(ProjectWindowStep::OrganizerOpening);
    performWindowStep(ProjectWindowStep::MastersOpening);
    if (m_project && !m_project->isReadOnly()) {
        // An invalid QVariant is stored to clear these two attributes. Testing for a value first
        // leaves a project without them untouched, and a read-only project is not written here at
        // all.
        for (const QString& key : {QStringLiteral("Organizer Visible"), QStringLiteral("Organizer Width")})
            if (m_project->sessionAttributeForKey(key).isValid())
                m_project->setSessionAttributeForKey(QVariant(), key);
    }
    performWindowStep(ProjectWindowStep::ContentOpening);
    // Must come before the PDF mirror block below, which relies on the m_projectCenter set here.
    observeProject();
    if (QWidget* pane = m_contentController ? m_contentController->activeSubContentView() : nullptr)
        pane->setFocus(Qt::OtherFocusReason);
    if (document && !document->isReadOnly())
        performWindowStep(ProjectWindowStep::CalendarSyncOpening);
    // PDF mirror: File › "Update PDF Mirror" follows the writable project's setting.
    if (document && !document->isReadOnly() && m_projectCenter) {
        m_projectCenter->addObserver(this, tavlocore::kTXProjectPublishPDFChanged, nullptr,
                                     [this](const platform::Notification&) { projectPublishPDFChanged(); });
        // The notification reports later changes only, so the current setting is applied once by
        // hand.
        projectPublishPDFChanged();
    }
    performWindowStep(ProjectWindowStep::WidgetDataOpening);
    // Preview generation.
    observePreviewNotifications();
    m_automaticPreviewUpdatesEnabled =
        defaults().boolForKeyWithDefault(QStringLiteral("Preview Update On Project Open"), true);
    scheduleAutomaticPreviewUpdate();
}

void ProjectController::observeProject()
{
    // Kept in a member so that projectClosing can drop the observers added under this controller
    // with a single removeObserver call. A null project leaves it null, and the PDF mirror
    // observer is then skipped as well.
    m_projectCenter = m_project ? m_project->notificationCenter() : nullptr;
    if (!m_projectCenter)
        return;
    m_projectCenter->addObserver(this, tavlocore::kTXAssetLibraryChangedTags, nullptr,
                                 [this](const platform::Notification&) { updateTags(); });
    m_projectCenter->addObserver(this, tavlocore::kTXAssetModified, nullptr,
                                 [this](const platform::Notification& notification) { assetModified(notification); });
}

void ProjectController::prepareForProjectSave()
{
    // Comes before the guard, so an open note is saved even when there is no session project or
    // loaded window.
    saveOpenNote();
    const std::shared_ptr<tavlocore::TXProject> project = sessionProject();
    if (!project || !window() || !m_windowLoaded)
        return;
    // Style edits not yet taken back would be lost with the working copy.
    if (m_project)
        m_project->loadMasterMarkdownStylesIfChanged();
    // The geometry of a full-screen window is not stored, so the attribute keeps the last normal
    // frame for when the window leaves that mode.
    if (!isFullScreen())
        project->setSessionAttributeForKey(stringFromRect(window()->geometry()), kNormalWindowLayoutAttribute);
    project->setSessionAttributeForKey(isToolbarVisible(), kToolbarVisibleAttribute);
    saveToolbarConfiguration();
    storeSplitterPositions();
}

void ProjectController::saveDocumentNow()
{
    // Organizer and content prepare first; forcing the autosave ahead of them would write the
    // document without whatever they still have to hand over.
    if (m_organizerController)
        m_organizerController->prepareForProjectSave();
    if (m_contentController)
        m_contentController->prepareForProjectSave();
    if (ProjectDocument* document = projectDocument())
        document->forceAutosaveNow();
}

// False while closing is explicitly prevented or while several controllers show the same document.
// With two windows on one document, closing the first leaves the project center, the trash and the
// document alone; closing the second, now the last, may take them down.
bool ProjectController::canFullyCloseDocument() const
{
    const ProjectDocument* document = projectDocument();
    return !m_preventDocumentClose && !(document && document->hasMultipleProjectControllers());
}

void ProjectController::prepareForClose()
{
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    auto* services = ProjectWindowServices::shared();
    // The extraction belongs to the project, not to this window, so it goes on while another
    // window still needs it.
    if (canFullyCloseDocument() && services)
        services->cancelBackgroundContentExtraction(m_project);
    // The flag counts for one call: it is reset, the cancellation request is withdrawn and the
    // checks below are skipped.
    if (m_previewUpdateCloseWasDeferred) {
        m_previewUpdateCloseWasDeferred = false;
        document->setPreviewUpdateCancellationRequested(false);
        return;
    }
    // prepareForQuit raises the cancellation request together with this flag, so nothing is left
    // to do here.
    if (document->isPreparingToQuit())
        return;
    if (document->isPreviewUpdateInProgress())
        document->setPreviewUpdateCancellationRequested(true);
}

void ProjectController::projectClosing()
{
    if (!m_projectOpen)
        return;
    // Cleared before anything else, so a call that arrives while the steps below are running
    // returns at the check above.
    m_projectOpen = false;
    cancelAutomaticPreviewUpdate();
    ProjectDocument* document = projectDocument();
    auto* services = ProjectWindowServices::shared();
    if (document && document->isPreviewUpdateInProgress())
        document->setPreviewUpdateCancellationRequested(true);
    // Only a presentation that belongs to this window is stopped; one run by another window goes
    // on.
    if (services && services->presentationProjectController() == this)
        services->stopPresentation();
    if (services)
        services->quickFindProjectClosing(this);
    // The project's query is what dims the canvas, whoever set it.
    auto* search = qobject_cast<SearchShelfController*>(
        m_shelfController ? m_shelfController->controllerWithName(kSearchShelfName) : nullptr);
    // Either sign of a search is enough: the project may carry a query that the shelf did not set,
    // and the shelf may not exist.
    if ((m_project && m_project->activeSearchQuery()) || (search && search->hasActiveQuery()))
        cancelSearch();
    prepareForClose();
    // PDF mirror: an automatic mirror is published before the project goes;
    // a quit publishes it itself.
    bool repositoryDocument = false;
    if (auto* documentServices = ProjectDocumentServices::shared())
        repositoryDocument = document && documentServices->isRepositoryDocument(document);
    // Publishing needs m_project, so it has to come before the reset below. It is left out for a
    // quit, for repository documents and while the document cannot fully close, and it needs both
    // the enabled and the automatic setting.
    if (document && !document->isPreparingToQuit() && !repositoryDocument && canFullyCloseDocument() && m_project
        && m_project->isPublishPDFEnabled() && m_project->isPublishPDFAutomatic())
        publishPDFAutomaticClose();

    // The callbacks capture this controller, so they have to be gone before it can be deleted.
    if (m_projectCenter)
        m_projectCenter->removeObserver(this);
    m_projectCenter = nullptr;
    // Deleted and nulled now, since the calendar step creates a new manager on the next opening
    // without looking for an old one.
    delete m_calendarSyncManager;
    m_calendarSyncManager = nullptr;

    // Asked once, so the project center step, the trash steps and the document close below all act
    // on the same answer.
    const bool fullyClose = canFullyCloseDocument();
    if (fullyClose)
        performWindowStep(ProjectWindowStep::ProjectCenterClosing);
    performWindowStep(ProjectWindowStep::InspectorClosing);
    performWindowStep(ProjectWindowStep::FigureHelpersDeactivating);
    performWindowStep(ProjectWindowStep::StatusBarClosing);
    performWindowStep(ProjectWindowStep::ShelfClosing);
    performWindowStep(ProjectWindowStep::ContentClosing);
    performWindowStep(ProjectWindowStep::OrganizerClosing);
    performWindowStep(ProjectWindowStep::MastersClosing);
    if (m_navigationController)
        m_navigationController->projectClosing();

    const bool writable = document && !document->isReadOnly();
    // Another window still shows the project (or shows it again after a
    // jump): its trash stays until the last window goes.
    if (writable && fullyClose)
        performWindowStep(ProjectWindowStep::TrashSectionEmptying);
    // With neither setting stored, the first reads true and the second false, so the trash is
    // emptied without a look at the clipboard. Turning the second on leaves the decision to
    // isSafeToEmptyAssetTrash.
    if (writable && fullyClose
        && defaults().boolForKeyWithDefault(QStringLiteral("Empty Asset Trash On Close"), true)) {
        const bool onlyIfSafe =
            defaults().boolForKeyWithDefault(QStringLiteral("Empty Asset Trash On Close Only If Safe Clipboard"), false);
        if (!onlyIfSafe || isSafeToEmptyAssetTrash())
            performWindowStep(ProjectWindowStep::AssetTrashEmptying);
    }
    bool repository = false;
    if (auto* documentServices = ProjectDocumentServices::shared())
        repository = document && documentServices->isRepositoryDocument(document);
    if (fullyClose && document && !repository) {
        // Released ahead of the closing step, because no member may be used once that step has
        // deleted this controller.
        m_project.reset();
        // PDF mirror: the closed project's menu item goes with it.
        const QPointer<QMenu> file = fileMenu();
        // Closing the document closes its windows and deletes this controller.
        performWindowStep(ProjectWindowStep::DocumentClosing);
        // The guarded pointer turns null if the menu was destroyed along with its window.
        removeUpdatePDFMirrorItem(file);
        return;
    }
    // A partial close, or that of a repository document, gives up the project reference without
    // closing the document here.
    m_project.reset();
}

// Says no if the organizer objects or the clipboard offers one of the listed formats or a figure
// archive; a clipboard without data counts as yes. Only the formats are tested, not whether the
// contents really refer to a trashed asset.
bool ProjectController::isSafeToEmptyAssetTrash() const
{
    if (m_organizerController && !m_organizerController->isSafeToEmptyAssetTrashBeforeClosing())
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return true;
    for (const QString& type : unsafeClipboardTypes())
        if (canvas::pasteboardHasType(*data, type))
            return false;
    // Figures copied from a canvas, in the canvas's own format.
    return !canvas::pasteboardHasType(*data, canvas::kFigureArchivePasteboardType);
}

void ProjectController::removeTrashSectionAssets(bool includingOrphans)
{
    tavlocore::TXOrganizerItemManager* organizer = m_project ? m_project->organizerItemManager() : nullptr;
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = m_project ? m_project->assetLibrary() : nullptr;
    const tavlocore::TXAssetPointer trash = organizer ? organizer->trashAsset() : nullptr;
    if (!trash || !library)
        return;
    // The list holds the sections first, then the items under the trash, then the items of each
    // section, so the backward walk reaches items before the sections that hold them.
    tavlocore::TXAssetList doomed = organizer->sectionAssetsUnderSectionRecursively(trash, true);
    doomed += organizer->organizerAssetsUnderParentAssetRecursively(trash, true);
    for (const tavlocore::TXAssetPointer& section : organizer->sectionAssetsUnderSectionRecursively(trash, true))
        doomed += organizer->organizerAssetsUnderParentAssetRecursively(section, true);
    // Has to stay paired with endBulkChanges below; the loop skips with continue and does not
    // return early.
    library->beginBulkChanges();
    // Children first, so their parents are still there while they go.
    for (auto it = doomed.crbegin(); it != doomed.crend(); ++it) {
        // An asset may be listed twice or may have gone along with one removed earlier; the lookup
        // passes over it.
        if (!library->assetWithUUID((*it)->uuid()))
            continue;
        if (includingOrphans)
            library->removeAssetAndOrphanedChildrenOfTypes(*it, {});
        else
            library->removeAsset(*it);
    }
    library->endBulkChanges();
}

// Runs a single step; the order is fixed by projectOpening and projectClosing. Organizer, content
// and figure helpers may be absent, but the inspector, status bar, shelf and masters controllers
// are used without a check and must exist before their steps run. Steps that go through the
// services do nothing without them, and some also need m_project.
void ProjectController::performWindowStep(ProjectWindowStep step)
{
    ProjectDocument* document = projectDocument();
    auto* services = ProjectWindowServices::shared();
    switch (step) {
    case ProjectWindowStep::InspectorOpening:
        m_inspectorController->projectOpening(this);
        break;
    case ProjectWindowStep::StatusBarOpening:
        m_statusBarController->projectOpening(this);
        break;
    case ProjectWindowStep::ProjectCenterOpening:
        if (services && m_project)
            services->projectCenterProjectOpening(m_project);
        break;
    case ProjectWindowStep::ShelfOpening:
        m_shelfController->projectOpening(this);
        break;
    case ProjectWindowStep::OrganizerOpening:
        if (m_organizerController)
            m_organizerController->projectOpening(m_organizerHost);
        break;
    case ProjectWindowStep::MastersOpening:
        m_mastersController->projectOpening(this);
        break;
    case ProjectWindowStep::ContentOpening:
        if (m_contentController)
            m_contentController->projectOpening(this);
        break;
    case ProjectWindowStep::CalendarSyncOpening:
        m_calendarSyncManager = new CalendarSyncManager(this);
        m_calendarSyncManager->synchronizeWithCalendar();
        break;
    case ProjectWindowStep::WidgetDataOpening:
        // The manifest is updated even without a project; only the refresh of the widget data
        // needs one.
        if (services) {
            services->updateWidgetProjectsManifest();
            if (m_project)
                services->refreshWidgetDataForProject(m_project);
        }
        break;
    case ProjectWindowStep::InspectorClosing:
        m_inspectorController->projectClosing();
        break;
    case ProjectWindowStep::FigureHelpersDeactivating:
        if (m_figureHelperManager)
            m_figureHelperManager->deactivate();
        break;
    case ProjectWindowStep::StatusBarClosing:
        m_statusBarController->projectClosing();
        break;
    case ProjectWindowStep::ShelfClosing:
        m_shelfController->projectClosing();
        break;
    case ProjectWindowStep::ContentClosing:
        if (m_contentController)
            m_contentController->projectClosing();
        break;
    case ProjectWindowStep::OrganizerClosing:
        if (m_organizerController)
            m_organizerController->projectClosing();
        break;
    case ProjectWindowStep::MastersClosing:
        m_mastersController->projectClosing();
        break;
    case ProjectWindowStep::ProjectCenterClosing:
        if (services && m_project)
            services->projectCenterProjectClosing(m_project);
        break;
    case ProjectWindowStep::TrashSectionEmptying:
        // Orphaned children go along only when the stored preference equals 2; any other value
        // removes just the listed assets.
        removeTrashSectionAssets(
            defaults().integerForKey(kProjectWindowDeleteLastInstanceActionKey) == 2);
        break;
    case ProjectWindowStep::AssetTrashEmptying:
        if (services && m_project)
            services->emptyAssetTrashQueueToFinderTrash(m_project);
        break;
    case ProjectWindowStep::DocumentClosing:
        // This can delete the controller, so no member may be touched after it, here or in the
        // caller.
        if (document)
            document->closeDocument();
        break;
    }
}

void ProjectController::checkForAssetFileModifications()
{
    // Asset files are checked by the model once it can; an organizer
    // document re-reads its file when its pane shows it again.
}

// Prepares for the quit without closing anything: it sets the document flags that projectClosing
// and prepareForClose read later, and stops the extraction and the scheduled preview update.
void ProjectController::prepareForQuit()
{
    if (ProjectDocument* document = projectDocument()) {
        document->setPreparingToQuit(true);
        document->setPreviewUpdateCancellationRequested(true);
    }
    if (auto* services = ProjectWindowServices::shared())
        services->cancelBackgroundContentExtraction(sessionProject());
    cancelAutomaticPreviewUpdate();
}

// Restarts the extraction and the preview schedule that prepareForQuit stopped.
void ProjectController::resumeAfterCancelledQuit()
{
    if (auto* services = ProjectWindowServices::shared())
        services->resumeBackgroundContentExtraction(sessionProject());
    scheduleAutomaticPreviewUpdate();
}

} // namespace project
