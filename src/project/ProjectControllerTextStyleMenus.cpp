/*
 * Fills the paragraph and character style submenus of the Format menu whenever they need updating.
 * A callback set on each submenu sends a fill action with the menu as its sender; the window that
 * answers hands that menu to its active canvas, or clears it when no canvas is active.
 */
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"

#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "platform/Menus.h"
#include "project/ProjectWindowKeys.h"

#include <QMenu>

namespace project {

// The submenus are shared by every project window: the one in front fills
// them, through the responder chain.
void ProjectController::becomeDelegateOfTextStylesMenus()
{
    QMenu* format = mainMenuSubmenu(kMenuFormatTag);
    if (!format)
        return;
    const std::pair<int, QString> fills[] = {
        {kMenuParagraphStylesTag, QStringLiteral("fillParagraphStylesMenu:")},
        {kMenuCharacterStylesTag, QStringLiteral("fillCharacterStylesMenu:")},
    };
    for (const auto& [tag, fill] : fills) {
        platform::MenuItem* item = platform::itemWithTag(format, tag);
        if (!item || !item->submenu())
            continue;
        // An init-capture: clang 14 cannot capture a structured binding.
        platform::setMenuNeedsUpdate(item->submenu(), [action = fill](QMenu* menu) {
            // The menu travels as the sender because the fill methods below take their menu from
            // it. When nobody takes the action, the menu is emptied, so entries from an earlier
            // fill do not linger.
            if (!platform::sendAction(action, nullptr, menu))
                menu->clear();
        });
    }
}

void ProjectController::fillParagraphStylesMenu(QObject* sender)
{
    auto* menu = qobject_cast<QMenu*>(sender);
    if (!menu)
        return;
    if (auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView()))
        canvas->fillParagraphStylesMenu(menu);
    else
        menu->clear();
}

void ProjectController::fillCharacterStylesMenu(QObject* sender)
{
    auto* menu = qobject_cast<QMenu*>(sender);
    if (!menu)
        return;
    if (auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView()))
        canvas->fillCharacterStylesMenu(menu);
    else
        menu->clear();
}

} // namespace project
