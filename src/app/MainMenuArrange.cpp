#include "app/MainMenuBuilding.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/menus/LayerMenuSection.h"

#include "platform/ActionDispatch.h"

#include <QMenu>

namespace app::menu {

namespace {

// The canvas the layer commands would reach now, or null.
canvas::IdeaSpaceView* canvasInChain()
{
    return qobject_cast<canvas::IdeaSpaceView*>(
        platform::targetForAction(QStringLiteral("switchToLayer:"), nullptr, nullptr));
}

// Made afresh each time the menu opens, so the layers are those of the
// canvas in front at that moment; without one they stay empty.
void fillLayerMenus(QMenu* switchMenu, QMenu* moveAndSwitchMenu, QMenu* moveAndStayMenu)
{
    for (QMenu* submenu : {switchMenu, moveAndSwitchMenu, moveAndStayMenu})
        submenu->clear();
    canvas::IdeaSpaceView* view = canvasInChain();
    if (!view)
        return;
    canvas::fillSwitchToLayerMenu(switchMenu, *view);
    canvas::fillMoveSelectedFiguresToLayerMenu(moveAndSwitchMenu, *view, false);
    canvas::fillMoveSelectedFiguresToLayerMenu(moveAndStayMenu, *view, true);
}

} // namespace

void buildArrangeMenu(QMenu* menu)
{
    addArrangeEditingItems(menu);
    QMenu* switchMenu = addSubmenu(menu, "Switch to Layer");
    QMenu* moveAndSwitchMenu = addSubmenu(menu, "Move Selected Figures and Switch");
    QMenu* moveAndStayMenu = addSubmenu(menu, "Move Selected Figures and Stay");
    QObject::connect(menu, &QMenu::aboutToShow, menu, [switchMenu, moveAndSwitchMenu, moveAndStayMenu] {
        fillLayerMenus(switchMenu, moveAndSwitchMenu, moveAndStayMenu);
    });
}

} // namespace app::menu
