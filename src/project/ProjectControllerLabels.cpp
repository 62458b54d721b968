/*
 * Changes the organizer's label settings: each setter writes to the project first and then asks
 * the organizer controller to refresh its labels. Without a project nothing happens; without an
 * organizer controller the value is still passed to the project and only the refresh is skipped.
 */
#include "project/ProjectController.h"

#include "organizer/OrganizerController.h"
#include "tavlocore/project/TXProject.h"

namespace project {

void ProjectController::setOrganizerLabelOverriden(bool overridden)
{
    if (!m_project)
        return;
    m_project->setOrganizerLabelOverriden(overridden);
    if (m_organizerController)
        m_organizerController->refreshLabels();
}

void ProjectController::setOrganizerLabelTextForIndex(const QString& text, int index)
{
    if (!m_project)
        return;
    m_project->setOrganizerLabelTextForIndex(text, index);
    if (m_organizerController)
        m_organizerController->refreshLabels();
}

void ProjectController::setOrganizerLabelColorForIndex(const QColor& color, int index)
{
    if (!m_project)
        return;
    m_project->setOrganizerLabelColorForIndex(color, index);
    if (m_organizerController)
        m_organizerController->refreshLabels();
}

} // namespace project
