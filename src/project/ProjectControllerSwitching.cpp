// A window that changes project: the one shown goes as a window close
// would take it, the other comes in as an opening would bring it.
#include "project/ProjectController.h"

#include "project/ProjectDocument.h"
#include "project/ProjectWindowParts.h"

namespace project {

bool ProjectController::showProjectOfDocumentInThisWindow(ProjectDocument* next)
{
    ProjectDocument* old = projectDocument();
    if (!next || !old || next == old || !m_windowLoaded || m_closing || !next->project())
        return false;
    // What changed since the save before the open (the read may have taken
    // a while) is saved too; a failure keeps this project in the window.
    if (!saveBeforeClosing())
        return false;
    if (auto* services = ProjectWindowServices::shared())
        services->setDetachedPopoverProjectController(nullptr);
    disconnect(old, &platform::Document::displayNameChanged, this, &ProjectController::refreshWindowTitle);

    // The old document closes with its last window; this one stays.
    m_preventDocumentClose = old->hasMultipleProjectControllers();
    old->detachWindowController(this);
    setDocument(old);
    projectClosing();
    setDocument(nullptr);
    m_preventDocumentClose = false;

    next->addWindowController(this);
    connect(next, &platform::Document::displayNameChanged, this, &ProjectController::refreshWindowTitle);
    projectOpening();
    refreshWindowTitle();
    validateControls();
    return true;
}

} // namespace project
