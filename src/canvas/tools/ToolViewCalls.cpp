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
    const auto drawing = view->drawing();
    return !drawing || drawing->isReadOnly();
}

void displayStatusBarMessage(tavlocore::TXBaseDrawingView* view, const QString& message)
{
    if (auto* canvas = qobject_cast<IdeaSpaceView*>(view))
        canvas->displayStatusBarMessage(message);
}

// The mini tag and date popovers are not part of the canvas yet.
void closeMiniPopovers(tavlocore::TXBaseDrawingView*) {}

void refreshMiniPopovers(tavlocore::TXBaseDrawingView*) {}

} // namespace canvas
