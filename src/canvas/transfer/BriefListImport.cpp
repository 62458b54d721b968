#include "canvas/IdeaSpaceView.h"

namespace canvas {

bool IdeaSpaceView::addListWithCBTFile(const QString&)
{
    return false;
}

} // namespace canvas
