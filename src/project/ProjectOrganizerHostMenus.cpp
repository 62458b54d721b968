// What the organizer's context menu asks of the window.
#include "project/ProjectController.h"
#include "project/ProjectControllerHosts.h"

namespace project {

bool ProjectOrganizerHost::isMastersVisible() const
{
    return m_controller->isMastersVisible();
}

QObject* ProjectOrganizerHost::windowController() const
{
    return m_controller;
}

} // namespace project
