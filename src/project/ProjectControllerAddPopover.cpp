// The Add toolbar item's popover, for the window's adding without Alt or Shift.
#include "project/ProjectController.h"

#include "project/AddOrganizerItemPopoverController.h"
#include "project/ProjectToolbar.h"

#include "controls/Popover.h"

namespace project {

controls::Popover* ProjectController::addOrganizerItemPopover()
{
    // Created on the first call and kept in the member, so later calls return the same popover.
    if (!m_addOrganizerItemPopover)
        m_addOrganizerItemPopover = new controls::Popover(this);
    return m_addOrganizerItemPopover;
}

AddOrganizerItemPopoverController* ProjectController::addOrganizerItemPopoverController()
{
    if (!m_addOrganizerItemPopoverController)
        m_addOrganizerItemPopoverController = new AddOrganizerItemPopoverController(this);
    return m_addOrganizerItemPopoverController;
}

// Needs no earlier setup, because both getters build their object on demand and reuse it on the
// next showing.
void ProjectController::showAddOrganizerItemPopover()
{
    // Neither getter reads the other's member, so the order in which they run here doesn't matter.
    addOrganizerItemPopoverController()->showPopoverWithProjectControllerPopoverRelativeToToolbarItem(
        this, addOrganizerItemPopover(), toolbarItemWithIdentifier(kToolbarAddItem));
}

} // namespace project
