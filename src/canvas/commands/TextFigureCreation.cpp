#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/FigurePlacement.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXEvent.h"

namespace canvas {

using namespace tavlocore;

void IdeaSpaceView::createTextFigure(QObject*)
{
    createTextFigureWithMode(0);
}

void IdeaSpaceView::createNextTextFigure(QObject*)
{
    createTextFigureWithMode(1);
}

void IdeaSpaceView::createPreviousTextFigure(QObject*)
{
    createTextFigureWithMode(2);
}

void IdeaSpaceView::createChildTextFigure(QObject*)
{
    createTextFigureWithMode(3);
}

void IdeaSpaceView::createParentTextFigure(QObject*)
{
    createTextFigureWithMode(4);
}

// The free canvas only, in the visible area's top third.
void IdeaSpaceView::createTextFigureWithMode(int)
{
    if (isFigureEditing())
        stopEditingFigure();
    const auto layer = activeLayer();
    if (!drawing() || !layer)
        return;
    auto figure = TXTextFigure::create();
    figure->setDrawing(drawing());
    figure->setupWithDefaultStyle();
    figure->setBoundsToNaturalBounds();
    const QRectF bounds = figure->bounds();
    const QRectF visible = FigurePlacement(this).visibleRect();
    figure->setBounds(QRectF(topThirdRectOriginInRect(bounds, visible), bounds.size()).toAlignedRect());
    layer->addFigure(figure);
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(platform::localizedString("Insert Text"));
    scrollRectToVisible(figure->drawingBounds());
    startEditingFigureWithEvent(figure, TXEvent());
}

} // namespace canvas
