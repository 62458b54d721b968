/*
 * Passes the gallery command on to the shared window services, doing nothing without them.
 */
#include "project/ProjectController.h"
#include "project/ProjectWindowParts.h"

namespace project {

void ProjectController::addIdeaSpaceViaGallery(QObject*)
{
    if (auto* services = ProjectWindowServices::shared())
        services->addIdeaSpaceViaGalleryForProjectController(this);
}

} // namespace project
