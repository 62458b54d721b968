#pragma once

class QMenu;

namespace organizer {

class OrganizerController;

// The context menu's "Backlinks" and "References" entries for the item
// selected in the items outline; true when something was added.
bool addJumpReferrersToMenu(OrganizerController& organizer, QMenu* menu);
bool addReferencesToMenu(OrganizerController& organizer, QMenu* menu);

} // namespace organizer
