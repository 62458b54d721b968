/*
 * Sends the template to whichever list the window is showing, masters or organizer, and passes
 * back that list's answer.
 */
#include "project/IdeaSpaceTemplateAdding.h"

#include "organizer/OrganizerController.h"
#include "project/ProjectController.h"
#include "project/ProjectWindowParts.h"


namespace project {

bool addIdeaSpaceWithIdeaSpaceTemplateAssetInWindow(ProjectController& controller,
                                                   const tavlocore::TXAssetPointer& templateAsset)
{
    if (!templateAsset)
        return false;
    if (controller.isMastersVisible()) {
        // With the masters visible but no controller for them the result is false; the organizer
        // is not tried instead.
        MastersController* masters = controller.mastersController();
        return masters && masters->addIdeaSpaceWithIdeaSpaceTemplateAsset(templateAsset);
    }
    organizer::OrganizerController* organizer = controller.organizer();
    return organizer && organizer->addIdeaSpaceWithIdeaSpaceTemplateAsset(templateAsset);
}

} // namespace project
