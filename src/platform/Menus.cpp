/*
 * Finds, builds and removes items in Qt menus. Tag searches go down through submenus, isInMainMenu
 * climbs from an item towards a menu bar, and the index lookups stay within one menu's action
 * list. The add functions build on one another and end in append, with the menu as parent of the
 * items they create; removeItem relies on that parent to decide whether to delete. Plain QActions
 * may sit among the MenuItems: they take up an index but are not matched by tag, target or
 * represented object.
 */
#include "platform/Menus.h"

#include "platform/MenuItem.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace platform {

namespace {

// Breadth first: an item nearer the top wins.
MenuItem* searchTag(const QList<QAction*>& topLevel, int tag, QSet<const QMenu*>& visited)
{
    QList<QList<QAction*>> levels{topLevel};
    while (!levels.isEmpty()) {
        // Lists are taken from the front and submenus added at the back, so a level is finished
        // before the next begins. With tag 7 both inside the first item's submenu and on the third
        // top-level item, the third item is returned.
        const QList<QAction*> actions = levels.takeFirst();
        for (QAction* action : actions) {
            auto* item = qobject_cast<MenuItem*>(action);
            if (item && item->tag() == tag)
                return item;
            // The submenu of a plain QAction is searched too, though the action itself cannot
            // match.
            const QMenu* submenu = action->menu<QMenu*>();
            // A submenu reachable by two ways is searched once, and one that leads back to itself
            // cannot keep the loop going.
            if (submenu && !visited.contains(submenu)) {
                visited.insert(submenu);
                levels.append(submenu->actions());
            }
        }
    }
    return nullptr;
}

// The index counts all actions, separators and plain QActions included, so it can be used with
// actions().at and insertItemAtIndex. In a menu of a plain action, a separator and a matching
// MenuItem the answer is 2.
template<typename Predicate>
int indexWhere(const QMenu* menu, Predicate matches)
{
    if (!menu)
        return -1;
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        auto* item = qobject_cast<MenuItem*>(actions.at(i));
        if (item && matches(item))
            return int(i);
    }
    return -1;
}

MenuItem* itemAt(const QMenu* menu, int index)
{
    // The index must come from a lookup on the same menu with no change in between, as no upper
    // bound is checked. A null menu is covered because its lookup gives -1.
    return index < 0 ? nullptr : qobject_cast<MenuItem*>(menu->actions().at(index));
}

MenuItem* append(QMenu* menu, MenuItem* item)
{
    menu->addAction(item);
    return item;
}

} // namespace

MenuItem* itemWithTag(const QMenu* menu, int tag)
{
    if (!menu)
        return nullptr;
    // The starting menu counts as visited, so a submenu that leads back to it does not search it
    // again.
    QSet<const QMenu*> visited{menu};
    return searchTag(menu->actions(), tag, visited);
}

MenuItem* itemWithTag(const QMenuBar* menuBar, int tag)
{
    if (!menuBar)
        return nullptr;
    QSet<const QMenu*> visited;
    return searchTag(menuBar->actions(), tag, visited);
}

bool isInMainMenu(const QAction* item)
{
    // An action may sit in several menus, so all the ways up are followed until one reaches a menu
    // bar. A null item is dropped at the first turn and answers false.
    QList<const QAction*> pending{item};
    QSet<const QAction*> visited;
    while (!pending.isEmpty()) {
        const QAction* current = pending.takeFirst();
        if (!current || visited.contains(current))
            continue;
        visited.insert(current);
        for (const QObject* owner : current->associatedObjects()) {
            if (qobject_cast<const QMenuBar*>(owner))
                return true;
            // The menu's own action stands for it one level up: the widgets holding that action
            // are the next to look at.
            if (const auto* menu = qobject_cast<const QMenu*>(owner))
                pending.append(menu->menuAction());
        }
    }
    return false;
}

int indexOfItemWithTag(const QMenu* menu, int tag)
{
    return indexWhere(menu, [tag](const MenuItem* item) { return item->tag() == tag; });
}

MenuItem* itemWithTargetAndAction(const QMenu* menu, const QObject* target, const QString& action)
{
    return itemAt(menu, indexOfItemWithTargetAndAction(menu, target, action));
}

int indexOfItemWithTargetAndAction(const QMenu* menu, const QObject* target, const QString& action)
{
    return indexWhere(menu, [target, &action](const MenuItem* item) {
        return item->target() == target && item->action() == action;
    });
}

int indexOfItemWithRepresentedObject(const QMenu* menu, const QVariant& object)
{
    return indexWhere(menu, [&object](const MenuItem* item) { return item->representedObject() == object; });
}

int indexOfItem(const QMenu* menu, const QAction* item)
{
    return menu ? int(menu->actions().indexOf(item)) : -1;
}

MenuItem* addItemWithTitleActionKeyEquivalent(QMenu* menu, const QString& title, const QString& action,
                                              const QString& keyEquivalent)
{
    return append(menu, new MenuItem(title, action, keyEquivalent, menu));
}

MenuItem* addItemWithTitleActionTarget(QMenu* menu, const QString& title, const QString& action, QObject* target)
{
    MenuItem* item = addItemWithTitleActionKeyEquivalent(menu, title, action, QString());
    item->setTarget(target);
    return item;
}

MenuItem* addItemWithTitleActionTargetRepresentedObject(QMenu* menu, const QString& title, const QString& action,
                                                        QObject* target, const QVariant& object)
{
    MenuItem* item = addItemWithTitleActionTarget(menu, title, action, target);
    item->setRepresentedObject(object);
    return item;
}

MenuItem* addItemWithTitleActionTargetTagRepresentedObject(QMenu* menu, const QString& title, const QString& action,
                                                           QObject* target, int tag, const QVariant& object)
{
    MenuItem* item = addItemWithTitleActionTargetRepresentedObject(menu, title, action, target, object);
    item->setTag(tag);
    return item;
}

MenuItem* addItemWithTitleTag(QMenu* menu, const QString& title, int tag)
{
    return addItemWithTitleActionTargetTagRepresentedObject(menu, title, QString(), nullptr, tag, QVariant());
}

MenuItem* addItemWithTitleRepresentedObjectTag(QMenu* menu, const QString& title, const QVariant& object, int tag)
{
    return addItemWithTitleActionTargetTagRepresentedObject(menu, title, QString(), nullptr, tag, object);
}

MenuItem* addSeparatorItem(QMenu* menu)
{
    return append(menu, MenuItem::separatorItem(menu));
}

MenuItem* addOptionItem(QMenu* menu, MenuItem* item)
{
    item->setOptionOnly(true);
    // An item that already has a parent keeps it, and removeItem will then delete it only if that
    // parent is this menu.
    if (!item->parent())
        item->setParent(menu);
    return append(menu, item);
}

MenuItem* addOptionSeparatorItem(QMenu* menu)
{
    return addOptionItem(menu, MenuItem::separatorItem(menu));
}

void insertItemAtIndex(QMenu* menu, QAction* item, int index)
{
    const QList<QAction*> actions = menu->actions();
    // A null position makes insertAction append. With three actions, index 1 inserts before the
    // second, while 3 or -1 puts the item last. The item's parent is left as it was.
    QAction* before = index >= 0 && index < actions.size() ? actions.at(index) : nullptr;
    menu->insertAction(before, item);
}

void removeItem(QMenu* menu, QAction* item)
{
    if (!menu || !item)
        return;
    // This only takes the action out of the menu's list; an item with another parent lives on and
    // can be added elsewhere.
    menu->removeAction(item);
    // Later, as the item may be the one whose action is running.
    if (item->parent() == menu)
        item->deleteLater();
}

void removeItemAtIndex(QMenu* menu, int index)
{
    if (menu && index >= 0 && index < menu->actions().size())
        removeItem(menu, menu->actions().at(index));
}

void closeOpenMenus()
{
    // Closing the topmost popup makes the one beneath it active, so the loop works back to the
    // first menu. It stops at a popup that is not a QMenu.
    while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        open->close();
}

} // namespace platform
