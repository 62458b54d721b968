/*
 * Routes the tools' requests to the canvas by casting the drawing view to IdeaSpaceView. When the
 * cast fails, as it also does for a null view, the commands do nothing and the equation call
 * returns false.
 */
#include "canvas/tools/ToolViewCalls.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"

namespace canvas {

bool isDocumentReadOnly(const tavlocore::TXBaseDrawingView* view)
{
    if (!view)
        return true;
    if (const auto* canvas = qobject_cast<const IdeaSpaceView*>(view))
        return canvas->isReadOnly();
    // A view that is no canvas answers through its drawing; without a drawing it counts as
    // read-only, like a null view.
    const auto drawing = view->drawing();
    return !drawing || drawing->isReadOnly();
}

void displayStatusBarMessage(tavlocore::TXBaseDrawingView* view, const QString& message)
{
    if (auto* canvas = qobject_cast<IdeaSpaceView*>(view))
        canvas->displayStatusBarMessage(message);
}

void closeMiniPopovers(tavlocore::TXBaseDrawingView* view)
{
    if (auto* canvas = qobject_cast<IdeaSpaceView*>(view))
        canvas->closeMiniPopovers();
}

void refreshMiniPopovers(tavlocore::TXBaseDrawingView* view)
{
    if (auto* canvas = qobject_cast<IdeaSpaceView*>(view))
        canvas->refreshMiniPopovers();
}

bool openEquationFigure(tavlocore::TXBaseDrawingView* view)
{
    auto* canvas = qobject_cast<IdeaSpaceView*>(view);
    return canvas && canvas->openEquationFigureOfSelection();
}

} // namespace canvas
