#pragma once

#include <optional>

class QMenu;
class QObject;

namespace platform {

class MenuItem;

// Enables the item when someone along its target or the responder chain
// handles its action, as that object's validateMenuItem answers when it has
// one. An item without an action is enabled when its submenu holds an item
// once its menu update (platform/MenuUpdate.h) has run. Answers
// the new enabled state.
bool updateMenuItem(MenuItem* item);

// What the object's validateMenuItem answers for the item (it may retitle
// the item); none when the object has no validator.
std::optional<bool> menuItemValidation(QObject* object, MenuItem* item);

// Validates the menu's own items (submenus validate when they show).
void updateMenu(QMenu* menu);

} // namespace platform
