#pragma once

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>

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

// --- menu validation pass ---
// updateMenu validates a menu's items one after another with nothing changing
// in between, so what a validator reads alike for every item can be read once
// per menu: kept<T>(owner, make) answers what make gave the first time in the
// running pass for that owner, and a fresh make() outside a pass. What was
// kept goes with the pass.
class MenuValidationPass {
public:
    MenuValidationPass();
    ~MenuValidationPass();
    MenuValidationPass(const MenuValidationPass&) = delete;
    MenuValidationPass& operator=(const MenuValidationPass&) = delete;

    template <typename T, typename Make>
    static std::shared_ptr<const T> kept(const void* owner, Make&& make)
    {
        MenuValidationPass* pass = current();
        if (!pass)
            return std::make_shared<const T>(make());
        const std::pair<const void*, std::type_index> key(owner, std::type_index(typeid(T)));
        if (const auto found = pass->m_kept.find(key); found != pass->m_kept.end())
            return std::static_pointer_cast<const T>(found->second);
        auto made = std::make_shared<const T>(make());
        pass->m_kept[key] = made;
        return made;
    }

private:
    static MenuValidationPass* current();

    MenuValidationPass* m_outer = nullptr;
    std::map<std::pair<const void*, std::type_index>, std::shared_ptr<const void>> m_kept;
};
// --- end of menu validation pass ---

} // namespace platform
