#include "canvas/IdeaSpaceView.h"

namespace canvas {

int IdeaSpaceView::insertBacklinksAndReferencesToMenuAtIndex(QMenu*, int index)
{
    return index;
}

} // namespace canvas
