/*
 * Fills the tags and open-with submenus when they ask for an update, instead of when their parent
 * menu is built. A menu is recognized by the tag of the parent item that holds it, so a menu
 * without a parent is left as it is.
 */
#include "canvas/IdeaSpaceView.h"

#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "platform/Menus.h"

#include <QMenu>
#include <QPointer>

namespace canvas {

void IdeaSpaceView::menuNeedsUpdate(QMenu* menu)
{
    QMenu* parent = platform::supermenu(menu);
    if (!parent)
        return;
    const auto isSubmenuOfItemWithTag = [parent, menu](int tag) {
        const int index = platform::indexOfItemWithTag(parent, tag);
        const auto* item = index >= 0 ? qobject_cast<platform::MenuItem*>(parent->actions().at(index)) : nullptr;
        // Finding the tag only shows that the parent has such an item; the comparison makes sure
        // it holds this very menu.
        return item && item->submenu() == menu;
    };
    if (isSubmenuOfItemWithTag(kMenuTagsItemTag))
        fillTagsMenuUpdateCheckmarksIncludePopoverTip(menu, true, true);
    if (isSubmenuOfItemWithTag(kMenuOpenWithItemTag))
        fillOpenWithMenu(menu);
    if (isSubmenuOfItemWithTag(kMenuOpenWithSyncFileItemTag))
        fillOpenWithSyncFileMenu(menu);
}

void IdeaSpaceView::becomeDelegateOfMenu(QMenu* menu)
{
    // The guarded pointer turns null when the view is destroyed, so a menu that outlives the view
    // does nothing here.
    platform::setMenuNeedsUpdate(menu, [view = QPointer<IdeaSpaceView>(this)](QMenu* opening) {
        if (view)
            view->menuNeedsUpdate(opening);
    });
}

} // namespace canvas
