/*
 * Forwards both menu requests to the controller's own methods, so callers can extend a menu
 * through free functions.
 */
#include "organizer/OrganizerReferenceMenus.h"

#include "organizer/OrganizerController.h"

namespace organizer {

bool addJumpReferrersToMenu(OrganizerController& organizer, QMenu* menu)
{
    return organizer.addJumpReferrersToMenu(menu);
}

bool addReferencesToMenu(OrganizerController& organizer, QMenu* menu)
{
    return organizer.addReferencesToMenu(menu);
}

} // namespace organizer
