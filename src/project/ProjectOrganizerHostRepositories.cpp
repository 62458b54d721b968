// What the organizer's master, template and stencil commands ask of the
// window: the personal repositories, previews and the style gallery.
#include "project/ProjectControllerHosts.h"

#include "project/FigureStencilWriter.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectWindowParts.h"

namespace project {

namespace {

// Finds which of the two personal documents owns the repository by comparing project pointers, so
// an equal copy of a project does not match. Either document may be null and is then passed over.
// Null means the project is not a personal repository.
ProjectDocument* personalDocumentOf(const std::shared_ptr<tavlocore::TXProject>& repository)
{
    const ProjectDocumentServices* services = ProjectDocumentServices::shared();
    // A null repository has to stop here, since it would compare equal to the project of a
    // document that has none.
    if (!services || !repository)
        return nullptr;
    for (ProjectDocument* document : {services->personalIdeaSpaceTemplatesDocument(),
                                      services->personalStencilsDocument()}) {
        if (document && document->project() == repository)
            return document;
    }
    return nullptr;
}

} // namespace

// Null when there are no services or no templates document, so callers have to check the result.
std::shared_ptr<tavlocore::TXProject> ProjectOrganizerHost::personalIdeaSpaceTemplatesProject() const
{
    const ProjectDocumentServices* services = ProjectDocumentServices::shared();
    ProjectDocument* document = services ? services->personalIdeaSpaceTemplatesDocument() : nullptr;
    return document ? document->project() : nullptr;
}

std::shared_ptr<tavlocore::TXProject> ProjectOrganizerHost::personalStencilsProject() const
{
    const ProjectDocumentServices* services = ProjectDocumentServices::shared();
    ProjectDocument* document = services ? services->personalStencilsDocument() : nullptr;
    return document ? document->project() : nullptr;
}

// Safe to call with any project: one that personalDocumentOf does not recognize, or null,
// schedules nothing.
void ProjectOrganizerHost::schedulePersonalRepositoryAutosaving(const std::shared_ptr<tavlocore::TXProject>& repository)
{
    if (ProjectDocument* document = personalDocumentOf(repository))
        document->scheduleAutosaving();
}

// Renders through a free function and not through the window controller, unlike
// generatePreviewsForAssets, which queues its work there.
void ProjectOrganizerHost::updatePreviewImageOfDrawing(const std::shared_ptr<tavlocore::TXProject>& project,
                                                       const tavlocore::TXBaseDrawing& drawing)
{
    renderIdeaSpacePreviewNow(project, drawing);
}

// Does nothing until the window services are installed. The controller goes along so that the
// services know which window asks.
void ProjectOrganizerHost::showStyleGalleryForStyleableItem(const std::shared_ptr<tavlocore::TXStyleable>& item)
{
    if (ProjectWindowServices* services = ProjectWindowServices::shared())
        services->showStyleGalleryForProjectControllerForStyleableItem(m_controller, item);
}

} // namespace project
