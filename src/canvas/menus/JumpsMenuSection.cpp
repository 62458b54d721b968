#include "canvas/IdeaSpaceView.h"

namespace canvas {

int IdeaSpaceView::insertJumpsToFromPrincipalFigureToMenuAtIndex(QMenu*, int index)
{
    return index;
}

} // namespace canvas
