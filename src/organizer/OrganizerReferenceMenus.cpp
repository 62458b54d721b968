#include "organizer/OrganizerReferenceMenus.h"

namespace organizer {

bool addJumpReferrersToMenu(OrganizerController&, QMenu*)
{
    return false;
}

bool addReferencesToMenu(OrganizerController&, QMenu*)
{
    return false;
}

} // namespace organizer
