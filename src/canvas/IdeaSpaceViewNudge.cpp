#include "canvas/IdeaSpaceView.h"

namespace canvas {

bool IdeaSpaceView::nudgeSelectedFiguresByXUnitsYUnitsMode(double, double, int)
{
    return false;
}

} // namespace canvas
