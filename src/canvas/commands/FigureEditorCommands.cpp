#include "canvas/IdeaSpaceView.h"

#include "controls/text/HVTextView.h"

namespace canvas {

bool IdeaSpaceView::textViewDoCommandBySelector(controls::HVTextView*, const QByteArray&)
{
    return false;
}

} // namespace canvas
