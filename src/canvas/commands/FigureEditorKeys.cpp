#include "canvas/IdeaSpaceView.h"

#include "controls/text/HVTextView.h"

namespace canvas {

bool IdeaSpaceView::textViewHandleKeyDown(controls::HVTextView*, QKeyEvent*)
{
    return false;
}

bool IdeaSpaceView::textViewHandleToggleRuler(controls::HVTextView* textView, QObject* sender)
{
    if (!textView || textView != figureEditor())
        return false;
    toggleRuler(sender);
    return true;
}

} // namespace canvas
