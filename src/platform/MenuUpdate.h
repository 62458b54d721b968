#pragma once

#include <functional>

class QMenu;

namespace platform {

// A menu filled at the moment it opens (the menu delegate's update). The
// update runs before the menu shows, and also when the item that holds the
// menu is validated, so that the item is disabled when nothing comes of it.
// The update belongs to the menu and goes with it.
void setMenuNeedsUpdate(QMenu* menu, std::function<void(QMenu*)> update);
bool hasMenuUpdate(const QMenu* menu);
// Runs the menu's update, when it has one.
void updateMenuContents(QMenu* menu);

// The menu whose item holds this one as its submenu, or null.
QMenu* supermenu(const QMenu* menu);

} // namespace platform
