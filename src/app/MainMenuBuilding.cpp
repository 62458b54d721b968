/*
 * Turns an English title, an action name and a key into a menu entry. The other menu builders
 * create their entries through these three helpers, which append at the end, so call order is
 * display order.
 */
#include "app/MainMenuBuilding.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"

#include <QMenu>

namespace app::menu {

platform::MenuItem* addItem(QMenu* menu, const char* title, const char* action, const KeyEquivalent& key,
                            QObject* target)
{
    platform::MenuItem* item =
        platform::addItemWithTitleActionKeyEquivalent(menu, QString(), QString::fromLatin1(action), QString());
    item->setMnemonicTitle(platform::localizedString(title));
    item->setKeyEquivalentModifierMask(key.modifiers);
    item->setKeyEquivalent(key.character);
    item->setTarget(target);
    return item;
}

QMenu* addSubmenu(QMenu* menu, const char* title, int tag)
{
    platform::MenuItem* item = addItem(menu, title, "");
    item->setTag(tag);
    // The submenu copies the item's text, so it must be created after addItem has set the title.
    // The menu is its Qt parent and deletes it.
    auto* submenu = new QMenu(item->text(), menu);
    item->setSubmenu(submenu);
    return submenu;
}

platform::MenuItem* addSeparator(QMenu* menu, int tag)
{
    platform::MenuItem* item = platform::addSeparatorItem(menu);
    item->setTag(tag);
    return item;
}

} // namespace app::menu
