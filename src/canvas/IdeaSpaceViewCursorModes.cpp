#include "canvas/IdeaSpaceView.h"

namespace canvas {

void IdeaSpaceView::startQuickZoomOut() {}

void IdeaSpaceView::startQuickZoomIn() {}

void IdeaSpaceView::activateQuickLook() {}

void IdeaSpaceView::activateCursorScrollMode() {}

} // namespace canvas
