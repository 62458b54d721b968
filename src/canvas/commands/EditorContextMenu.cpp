#include "canvas/IdeaSpaceView.h"

#include "controls/text/HVTextView.h"

namespace canvas {

QMenu* IdeaSpaceView::textViewMenuForEventAtIndex(controls::HVTextView*, QMenu* menu, const QContextMenuEvent*, int)
{
    return menu;
}

} // namespace canvas
