/*
 * Adds up to two submenus to the figure context menu, one for the composition around the first
 * selected figure and one for its other container or the selected collection. Each stays only if
 * filling it produced items, and the index moves on accordingly.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/CollectionMenuItems.h"
#include "canvas/menus/MenuBuilding.h"

#include "tavlocore/collections/TXCollectionFigure.h"

#include "platform/Menus.h"

#include <QMenu>

#include <functional>

namespace canvas {

namespace {

using tavlocore::TXCollectionFigure;

// The submenu goes in only when it holds something; answers the next index.
int insertUnlessEmpty(QMenu* menu, int index, const TXCollectionFigure& collection,
                      const std::function<void(QMenu*)>& fill)
{
    QMenu* submenu = insertSubmenuItem(menu, index, collection.displayableKeyForSpecificStyle());
    fill(submenu);
    if (!submenu->actions().isEmpty())
        return index + 1;
    // The submenu is created in place and filled afterwards, so an empty one has to be taken out
    // again at the same index.
    platform::removeItemAtIndex(menu, index);
    submenu->deleteLater();
    return index;
}

} // namespace

int IdeaSpaceView::insertCollectionContextMenuItemsForSelectedFiguresToMenuAtIndex(
    const tavlocore::TXFigureList& figures, QMenu* menu, int index)
{
    if (figures.empty() || !menu)
        return index;
    std::shared_ptr<TXCollectionFigure> container = figures.front()->containingCollectionRecursively(false);
    if (container && container->isCompositionCollection()) {
        const auto composition = container;
        index = insertUnlessEmpty(menu, index, *composition,
                                  [&](QMenu* submenu) { appendCompositionMenuItems(submenu, *composition, figures); });
        // Keeps the composition from being treated as an ordinary container as well. A table
        // selected in a matrix at index 3 gets the matrix's submenu at 3 and its own at 4, and the
        // answer is 5.
        container.reset();
    }
    const auto selectedCollection =
        figures.size() == 1 ? std::dynamic_pointer_cast<TXCollectionFigure>(figures.front()) : nullptr;
    const auto collection = container ? container : selectedCollection;
    if (!collection)
        return index;
    // The context refers to the caller's figure list without copying it, which holds because the
    // filling is over before this method returns.
    const CollectionMenuContext context{figures, container, selectedCollection, collection};
    return insertUnlessEmpty(menu, index, *collection,
                             [&](QMenu* submenu) { appendCollectionMenuItems(submenu, context); });
}

} // namespace canvas
