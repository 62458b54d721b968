#include "canvas/IdeaSpaceView.h"

namespace canvas {

void IdeaSpaceView::selectLeftFigure() {}

void IdeaSpaceView::selectRightFigure() {}

void IdeaSpaceView::selectUpFigure() {}

void IdeaSpaceView::selectDownFigure() {}

void IdeaSpaceView::selectNextFigure() {}

void IdeaSpaceView::selectPreviousFigure() {}

void IdeaSpaceView::extendSelection(int) {}

} // namespace canvas
