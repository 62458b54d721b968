#include "canvas/IdeaSpaceView.h"

#include "controls/text/HVTextView.h"

namespace canvas {

void IdeaSpaceView::applyDefaultParagraphStyleFollowingReturnIfNeededForTextViewEditingFigure(
    controls::HVTextView*, const std::shared_ptr<tavlocore::TXBaseFigure>&)
{
}

} // namespace canvas
