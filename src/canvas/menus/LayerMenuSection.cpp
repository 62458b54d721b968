/*
 * Builds the layer menus of the canvas: one that switches the active layer and one that moves the
 * selected figures to another layer. Both are filled by a shared walk over the drawing's layers,
 * which takes a callback that makes the item and then sets the check mark itself. The context menu
 * section wraps them as submenus at a running index, and the Alt key together with a user default
 * decides which kind of move it offers.
 */
#include "canvas/menus/LayerMenuSection.h"
#include "canvas/menus/MenuBuilding.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"

#include <QMenu>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

// A layer's name as a menu shows it: an unnamed layer reads as the layers
// button has it. Menu items keep "&" literal themselves.
QString layerTitle(const TXBaseDrawing& drawing, const std::shared_ptr<TXBaseLayer>& layer)
{
    QString name = drawing.nameForLayer(layer);
    if (name.isEmpty())
        name = platform::localizedString("Unknown");
    return name;
}

// `makeItem` must add the item to the menu and answer it, never null, since its state is set right
// after. Without a menu or a drawing it isn't called.
template <typename MakeItem>
void fillLayerItems(QMenu* menu, IdeaSpaceView& view, MakeItem makeItem)
{
    const auto drawing = view.drawing();
    if (!menu || !drawing)
        return;
    const auto active = view.activeLayer();
    const TXLayerList& layers = drawing->layers();
    // Walked in reverse, because the list runs from back to front and the menu shows the front
    // layer at the top.
    for (auto layer = layers.crbegin(); layer != layers.crend(); ++layer) {
        platform::MenuItem* item = makeItem(*drawing, *layer);
        item->setState(*layer == active ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    }
}

} // namespace

bool moveToLayerStaysForOptionKey(bool optionHeld)
{
    const bool optionMeansStay =
        platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kMoveFiguresOptionMeansStayKey, true);
    // With the default on, Alt held gives stay and no Alt gives switch; with it off, Alt held
    // gives switch and no Alt gives stay.
    return optionHeld == optionMeansStay;
}

void fillSwitchToLayerMenu(QMenu* menu, IdeaSpaceView& view, std::optional<QPointF> clickPoint)
{
    const auto drawing = view.drawing();
    // Empty without a drawing or a click point, so that no title gets the suffix below.
    const TXLayerList underClick =
        drawing && clickPoint ? drawing->layersWithFiguresUnderPoint(*clickPoint) : TXLayerList();
    const auto active = view.activeLayer();
    fillLayerItems(menu, view, [&](const TXBaseDrawing& shown, const std::shared_ptr<TXBaseLayer>& layer) {
        QString title = layerTitle(shown, layer);
        if (layer != active && std::find(underClick.begin(), underClick.end(), layer) != underClick.end())
            title = platform::localizedFormat("%@ (has figures directly under click)", {title});
        return platform::addItemWithTitleActionTargetRepresentedObject(
            menu, title, QStringLiteral("switchToLayer:"), &view, QVariant::fromValue(layer));
    });
}

void fillMoveSelectedFiguresToLayerMenu(QMenu* menu, IdeaSpaceView& view, bool stay)
{
    fillLayerItems(menu, view, [&](const TXBaseDrawing& shown, const std::shared_ptr<TXBaseLayer>& layer) {
        return platform::addItemWithTitleActionTargetTagRepresentedObject(
            menu, layerTitle(shown, layer), QStringLiteral("moveSelectedFiguresToLayer:"), &view, stay ? 1 : 0,
            QVariant::fromValue(layer));
    });
}

int insertLayerSection(QMenu* menu, int index, IdeaSpaceView& view, const QPointF& clickPoint, bool optionHeld)
{
    const auto drawing = view.drawing();
    if (!menu || !drawing || drawing->layers().size() < 2)
        return index;
    fillSwitchToLayerMenu(insertSubmenuItem(menu, index++, platform::localizedString("Switch to Layer")), view, clickPoint);
    if (!view.isNothingUnlockedSelected()) {
        // Decided once, so the submenu's title and the tags of its items agree.
        const bool stay = moveToLayerStaysForOptionKey(optionHeld);
        fillMoveSelectedFiguresToLayerMenu(
            insertSubmenuItem(menu, index++, platform::localizedString(stay ? "Move Selected Figures and Stay"
                                                                          : "Move Selected Figures and Switch")),
            view, stay);
    }
    // From index 0 with an unlocked selection, the submenus take 0 and 1, the separator 2, and 3
    // is answered; without one the separator takes 1 and 2 is answered.
    insertSeparator(menu, index++);
    return index;
}

} // namespace canvas
