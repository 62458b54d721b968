/*
 * Makes menu items, submenus and separators and places them at an index. The append functions go
 * through the insert functions, with the menu's current number of actions as the index, so both
 * ways set up an item alike.
 */
#include "canvas/menus/MenuBuilding.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"

#include <QMenu>

namespace canvas {

platform::MenuItem* insertItem(QMenu* menu, int index, const QString& title, const QString& action, QObject* target,
                               int tag, const QVariant& representedObject)
{
    auto* item = new platform::MenuItem(title, action, QString(), menu);
    item->setTarget(target);
    item->setTag(tag);
    // An invalid variant, the default argument, leaves the represented object unset.
    if (representedObject.isValid())
        item->setRepresentedObject(representedObject);
    platform::insertItemAtIndex(menu, item, index);
    return item;
}

QMenu* insertSubmenuItem(QMenu* menu, int index, const QString& title)
{
    auto* item = new platform::MenuItem(title, QString(), QString(), menu);
    // Parented to the outer menu, which deletes it along with itself.
    auto* submenu = new QMenu(menu);
    item->setSubmenu(submenu);
    platform::insertItemAtIndex(menu, item, index);
    return submenu;
}

platform::MenuItem* insertSeparator(QMenu* menu, int index)
{
    platform::MenuItem* separator = platform::MenuItem::separatorItem(menu);
    platform::insertItemAtIndex(menu, separator, index);
    return separator;
}

platform::MenuItem* appendItem(QMenu* menu, const QString& title, const QString& action, QObject* target, int tag,
                               const QVariant& representedObject)
{
    // Indexes count from 0, so in a menu of three actions the new item goes in at 3, after the
    // last.
    return insertItem(menu, int(menu->actions().size()), title, action, target, tag, representedObject);
}

QMenu* appendSubmenuItem(QMenu* menu, const QString& title)
{
    return insertSubmenuItem(menu, int(menu->actions().size()), title);
}

platform::MenuItem* appendSeparator(QMenu* menu)
{
    return insertSeparator(menu, int(menu->actions().size()));
}

} // namespace canvas
