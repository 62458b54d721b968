// Closing a project window, and reverting its project to what is on disk.
#include "project/ProjectController.h"

#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/DocumentControllerBase.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/DocumentPaneSaving.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectWindowParts.h"
#include "tavlocore/project/TXProject.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace project {

bool ProjectController::windowShouldClose()
{
    ProjectDocument* document = projectDocument();
    if (!document || document->isClosed())
        return true;
    // Closing without saving (termination, reverting) cannot wait: the
    // automatic run ends here, and its render in flight finds the project gone.
    if (m_closesWithoutSaving && document->isPreviewUpdateInProgress() && document->isPreviewUpdateAutomatic())
        finishAutomaticPreviewUpdateCompleted(false);
    if (!document->isPreviewUpdateInProgress()) {
        // Previews asked for at close (Markdown styles, or always) are made
        // before the last window goes.
        if (canFullyCloseDocument() && !document->isPreparingToQuit()
            && (document->previewUpdateOnCloseNeeded()
                || platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
                    QStringLiteral("Preview Update On Project Close"), false))) {
            document->setPreviewUpdateOnCloseNeeded(false);
            updatePreviews();
        }
        return true;
    }
    document->setPreviewUpdateCancellationRequested(true);
    QPointer<ProjectController> self(this);
    QPointer<ProjectDocument> weakDocument(document);
    // Asked twice, the window still closes once.
    document->deferCloseUntilPreviewUpdateCompletesForController(this, [self, weakDocument] {
        if (!self || !self->window() || self->projectDocument() != weakDocument)
            return;
        self->m_previewUpdateCloseWasDeferred = true;
        self->close();
    });
    return false;
}

void ProjectController::close()
{
    // PDF mirror: a close already under way publishes the mirror; it goes on
    // once the mirror is written.
    if (m_closing && m_publishingPDF)
        return;
    if (!m_closing) {
        if (!windowShouldClose())
            return;
        if (!m_closesWithoutSaving && !saveBeforeClosing())
            return;
    }
    performClose();
}

void ProjectController::closeWithoutSaving()
{
    m_closesWithoutSaving = true;
    close();
}

bool ProjectController::saveBeforeClosing()
{
    ProjectDocument* document = projectDocument();
    if (!document || document->isClosed() || !m_windowLoaded)
        return true;
    // Another window goes on showing the project; it saves when it closes.
    if (!canFullyCloseDocument()) {
        prepareForProjectSave();
        // The other window does not show this one's marked-up PDFs.
        QString failedPath;
        if (saveModifiedLivePDFViewers(window(), &failedPath))
            return true;
        hvcore::HVRunCriticalAlert(platform::localizedString("PDF Save Error"),
                                   platform::localizedString("Tavlo could not save the document “%1”.")
                                       .arg(QFileInfo(failedPath).fileName()));
        return false;
    }
    if (auto* services = ProjectDocumentServices::shared(); services && services->isRepositoryDocument(document))
        return true;
    platform::Error error;
    if (document->saveChangesBeforeClosingWithError(&error))
        return true;
    const QString reason = error.localizedDescription.isEmpty()
                               ? platform::localizedString("The project could not be saved.")
                               : error.localizedDescription;
    hvcore::HVRunCriticalAlert(
        platform::localizedString("Could Not Save Project"),
        platform::localizedString("%1\n\nThe window of “%2” stays open so that no changes are lost. Close it again "
                                  "once the problem is solved, or keep a copy with File › Save As….")
            .arg(reason, document->displayName()));
    return false;
}

void ProjectController::performClose()
{
    QPointer<ProjectController> self(this);
    if (!m_closing) {
        m_closing = true;
        if (m_windowLoaded)
            windowWillClose();
        if (!self)
            return;
    }
    releaseSubControllers();
    platform::WindowController::close();
    ProjectDocument* document = projectDocument();
    // Another window keeps the document open; this controller goes.
    if (document && !document->isClosed())
        document->removeWindowController(this);
}

void ProjectController::windowWillClose()
{
    if (auto* services = ProjectWindowServices::shared())
        services->setDetachedPopoverProjectController(nullptr);
    if (m_toolbar)
        m_toolbar->setDelegate(nullptr);
    prepareForProjectSave();
    projectClosing();
}

void ProjectController::revertDocumentToSaved(QObject*)
{
    ProjectDocument* document = projectDocument();
    platform::DocumentControllerBase* documents = platform::DocumentControllerBase::sharedDocumentController();
    if (!document || !m_project || !documents)
        return;
    // Nothing undoes a revert, so it is asked first.
    platform::Alert alert;
    alert.setAlertStyle(platform::AlertStyle::Warning);
    alert.setMessageText(
        platform::localizedString("Do you want to revert “%1” to the last saved version?").arg(document->displayName()));
    alert.setInformativeText(platform::localizedString("The changes made since then will be lost."));
    alert.addButtonWithTitle(platform::localizedString("Revert"));
    alert.addButtonWithTitle(platform::localizedString("Cancel"));
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return;

    const QUrl url = QUrl::fromLocalFile(m_project->location());
    const QRect frame = window() ? window()->geometry() : QRect();
    // Every window of the project goes: one left open would keep the
    // document, and its changes, open.
    QList<QPointer<ProjectController>> controllers;
    for (ProjectController* controller : document->projectControllers())
        controllers.append(controller);
    for (const QPointer<ProjectController>& controller : controllers)
        if (controller)
            controller->closeWithoutSaving();
    QPointer<platform::DocumentControllerBase> guard(documents);
    documents->openDocumentWithContentsOfURLDisplayCompletionHandler(
        url, true, [guard, frame](platform::Document* reopened, bool, const platform::Error& error) {
            if (error) {
                if (guard)
                    guard->presentError(error);
                return;
            }
            if (!reopened || reopened->windowControllers().isEmpty() || frame.isEmpty())
                return;
            if (QWidget* window = reopened->windowControllers().first()->window())
                window->setGeometry(frame);
        });
}

} // namespace project
