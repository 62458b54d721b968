#pragma once

#include <QString>
#include <QVariant>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace platform {

class MenuItem;

// Lookups. itemWithTag searches the menu's own items first, then its
// submenus; the index lookups see only the menu's own items and answer -1
// when there is none. A null target matches items without a target.
MenuItem* itemWithTag(const QMenu* menu, int tag);
MenuItem* itemWithTag(const QMenuBar* menuBar, int tag);
int indexOfItemWithTag(const QMenu* menu, int tag);
MenuItem* itemWithTargetAndAction(const QMenu* menu, const QObject* target, const QString& action);
int indexOfItemWithTargetAndAction(const QMenu* menu, const QObject* target, const QString& action);
int indexOfItemWithRepresentedObject(const QMenu* menu, const QVariant& object);
int indexOfItem(const QMenu* menu, const QAction* item);
// Whether the item lies in the main menu: it, or an item above it through
// the submenus that hold it, is in a menu bar (every window's menu bar
// carries the application's main menu). A context menu's items are not.
bool isInMainMenu(const QAction* item);

// Building. New items belong to the menu.
MenuItem* addItemWithTitleActionKeyEquivalent(QMenu* menu, const QString& title, const QString& action,
                                              const QString& keyEquivalent);
MenuItem* addItemWithTitleActionTarget(QMenu* menu, const QString& title, const QString& action, QObject* target);
MenuItem* addItemWithTitleActionTargetRepresentedObject(QMenu* menu, const QString& title, const QString& action,
                                                        QObject* target, const QVariant& object);
MenuItem* addItemWithTitleActionTargetTagRepresentedObject(QMenu* menu, const QString& title, const QString& action,
                                                           QObject* target, int tag, const QVariant& object);
// Pop-up items: a choice carrying a tag and an object instead of an action.
MenuItem* addItemWithTitleTag(QMenu* menu, const QString& title, int tag);
MenuItem* addItemWithTitleRepresentedObjectTag(QMenu* menu, const QString& title, const QVariant& object, int tag);
MenuItem* addSeparatorItem(QMenu* menu);

// Items shown only while the Option key is held in the open menu.
MenuItem* addOptionItem(QMenu* menu, MenuItem* item);
MenuItem* addOptionSeparatorItem(QMenu* menu);

// An index past the end appends.
void insertItemAtIndex(QMenu* menu, QAction* item, int index);
// Removes the item; one the menu owns is deleted.
void removeItem(QMenu* menu, QAction* item);
void removeItemAtIndex(QMenu* menu, int index);

// Ends the menu session as a chosen item does: every open menu closes,
// the ones it was opened from included.
void closeOpenMenus();

} // namespace platform
