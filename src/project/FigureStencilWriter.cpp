/*
 * Builds a stencil by driving a temporary project document through two saves at the same URL:
 * first the empty project, then again once the figures are copied in and their preview is drawn.
 * Every failure ends in a false result with a reason, which stays empty when the document has
 * already shown an alert. The preview function stands on its own and works for any drawing whose
 * asset the project's library knows.
 */
#include "project/FigureStencilWriter.h"

#include "canvas/commands/StencilCopies.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "project/PreviewRenderWorker.h"
#include "project/ProjectController.h"
#include "project/ProjectControllerHosts.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

namespace project {

void renderIdeaSpacePreviewNow(const std::shared_ptr<tavlocore::TXProject>& project,
                               const tavlocore::TXBaseDrawing& drawing)
{
    const tavlocore::TXAssetPointer asset =
        project->assetLibrary() ? project->assetLibrary()->assetWithUUID(drawing.assetUUID()) : nullptr;
    if (!asset)
        return;
    // Read before rendering and stored with the images, so they are labelled with the state that
    // was drawn and not with a change made meanwhile.
    const quint64 changeCount = asset->previewChangeCount();
    std::optional<tavlocore::TXPreviewRenderRequest> request =
        PreviewRenderWorker::requestForAsset(asset, project, false, nullptr);
    if (!request)
        return;
    const tavlocore::TXPreviewRenderResult result = tavlocore::TXPreviewRenderer::render(*request);
    if (!result.error)
        asset->storePreviewImages(result.previewPNG, result.thumbnailPNG, changeCount);
}

bool writeFigureStencil(const std::shared_ptr<tavlocore::TXProject>& source, const tavlocore::TXFigureList& figures,
                        const QUrl& url, const QString& title, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Only a local file will do, since a failed second save is undone by removing the file at its
    // local path.
    if (!source || figures.empty() || !url.isLocalFile())
        return fail(platform::localizedString("There is nothing to write."));
    ProjectDocument document;
    platform::Error made;
    if (!document.initWithType(kProjectDocumentType, &made) || !document.project())
        return fail(made ? made.localizedDescription : platform::localizedString("A new project could not be made."));
    // Compared after a failed save: a count that went from 0 to 1 means the user has been told,
    // and the caller gets an empty reason instead of a second message.
    const quint64 alertsBefore = document.saveFailureAlertsShown();
    const auto failSaving = [&](const platform::Error& saving) {
        const bool told = document.saveFailureAlertsShown() != alertsBefore;
        return fail(told ? QString() : saving.localizedDescription);
    };

    platform::Error saving;
    // This SaveAs puts the still empty package at the URL before any figure is copied into the
    // project; the later write is a plain Save over it.
    if (!document.writeSafelyToURLOfTypeForSaveOperation(url, tavlocore::TXProject::projectFileExtension(),
                                                         platform::SaveOperationType::SaveAs, &saving)) {
        document.closeDocument();
        return failSaving(saving);
    }
    const std::shared_ptr<tavlocore::TXProject> stencilProject = document.project();
    const auto copies = canvas::importedFigureCopies(source, figures, stencilProject, true);
    tavlocore::TXOrganizerItemManager* items = stencilProject->organizerItemManager();
    // Null when the copying, the item manager or the new drawing failed; the three cases share one
    // error below. The null parent and -1 ask for no particular place, as this is the project's
    // only idea space.
    const auto drawing = copies && items ? items->createDrawingWithTitleParentAtIndex(title, nullptr, -1) : nullptr;
    bool written = false;
    if (drawing) {
        canvas::fillStencilWithCopies(*drawing, copies->figures());
        // Must come before the second save, or the package would be written without the preview.
        renderIdeaSpacePreviewNow(stencilProject, *drawing);
        written = document.writeSafelyToURLOfTypeForSaveOperation(url, tavlocore::TXProject::projectFileExtension(),
                                                                  platform::SaveOperationType::Save, &saving);
    }
    // Closed on both outcomes, and before the removal below, so that the document is done with the
    // package when it is deleted.
    document.closeDocument();
    if (written)
        return true;
    // A package without the figures is no stencil.
    platform::FileSystem::removeItem(url.toLocalFile());
    // Without a drawing the second save was never tried, so `saving` holds no reason worth
    // reporting.
    if (!drawing)
        return fail(platform::localizedString("The figures could not be copied into the stencil."));
    return failSaving(saving);
}

bool ProjectCanvasHost::writeFigureStencilToURL(const tavlocore::TXFigureList& figures, const QUrl& url,
                                                const QString& title, QString* error)
{
    return writeFigureStencil(m_controller->project(), figures, url, title, error);
}

} // namespace project
