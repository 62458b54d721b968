// What the organizer's adding and removing commands ask of the window.
#include "project/ProjectController.h"

#include "project/ProjectControllerHosts.h"
#include "project/ProjectDocumentServices.h"

#include "platform/ActionDispatch.h"

namespace project {

void ProjectOrganizerHost::activateSelectionTool()
{
    m_controller->activateSelectionTool(nullptr);
}

// Asks the window controller first whether it responds to the action, so an unknown action answers
// false without being sent.
bool ProjectOrganizerHost::sendActionToWindow(const QString& action, QObject* sender)
{
    return platform::respondsToAction(m_controller, action) && platform::sendAction(action, m_controller, sender);
}

// Gives null when no document services are installed or the uuid is empty; the lookup itself is
// left to the services.
tavlocore::TXAssetPointer ProjectOrganizerHost::findIdeaSpaceTemplateAssetWithUUID(const QString& uuid) const
{
    ProjectDocumentServices* services = ProjectDocumentServices::shared();
    return services && !uuid.isEmpty() ? services->findIdeaSpaceTemplateAssetWithUUID(uuid) : nullptr;
}

} // namespace project
