#include "canvas/IdeaSpaceView.h"

namespace canvas {

int IdeaSpaceView::insertCollectionContextMenuItemsForSelectedFiguresToMenuAtIndex(const tavlocore::TXFigureList&,
                                                                                  QMenu*, int index)
{
    return index;
}

} // namespace canvas
