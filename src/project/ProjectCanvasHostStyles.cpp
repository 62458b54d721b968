// What the canvases ask of the window for figure styles and stencils.
#include "project/ProjectControllerHosts.h"

#include "project/FigureStencilWriter.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectWindowParts.h"

namespace project {

// Without an inspector the answer is an empty list, the same as for an empty selection, so a
// caller cannot tell the two apart.
QVariantList ProjectCanvasHost::inspectorSelectedObjects() const
{
    InspectorController* inspector = m_controller->inspectorController();
    return inspector ? inspector->selectedObjects() : QVariantList();
}

QMenu* ProjectCanvasHost::mainMenuSubmenuWithTag(int tag) const
{
    return m_controller->mainMenuSubmenu(tag);
}

void ProjectCanvasHost::showStyleGalleryForStyleableItem(const std::shared_ptr<tavlocore::TXStyleable>& item)
{
    if (ProjectWindowServices* services = ProjectWindowServices::shared())
        services->showStyleGalleryForProjectControllerForStyleableItem(m_controller, item);
}

// Null at three points: no shared services, no stencils document, or a document that holds no
// project. Callers must test the result.
std::shared_ptr<tavlocore::TXProject> ProjectCanvasHost::personalStencilsProject() const
{
    const ProjectDocumentServices* services = ProjectDocumentServices::shared();
    ProjectDocument* document = services ? services->personalStencilsDocument() : nullptr;
    return document ? document->project() : nullptr;
}

// Goes to the document rather than through personalStencilsProject, because saving is scheduled on
// the document. Without services or a stencils document the call does nothing.
void ProjectCanvasHost::schedulePersonalStencilsAutosaving()
{
    const ProjectDocumentServices* services = ProjectDocumentServices::shared();
    if (ProjectDocument* document = services ? services->personalStencilsDocument() : nullptr)
        document->scheduleAutosaving();
}

// A null project is skipped, so the result of personalStencilsProject can be passed on untested.
// The drawing comes by reference and must exist.
void ProjectCanvasHost::updatePreviewImageOfDrawing(const std::shared_ptr<tavlocore::TXProject>& project,
                                                    const tavlocore::TXBaseDrawing& drawing)
{
    if (project)
        renderIdeaSpacePreviewNow(project, drawing);
}

} // namespace project
