#pragma once

#include <QString>

#include <memory>

namespace tavlocore {
class TXBaseDrawingView;
class TXBaseFigure;
struct TXEvent;
} // namespace tavlocore

namespace canvas {

// What the tools ask of the canvas beyond the drawing-view base. Each call
// does nothing on a view that is not a canvas, or on one without a window.
bool isDocumentReadOnly(const tavlocore::TXBaseDrawingView* view);
void displayStatusBarMessage(tavlocore::TXBaseDrawingView* view, const QString& message);
void closeMiniPopovers(tavlocore::TXBaseDrawingView* view);
void refreshMiniPopovers(tavlocore::TXBaseDrawingView* view);
// A double click or the action flag opens the figure (IdeaSpaceView::openFigure).
void openFigure(tavlocore::TXBaseDrawingView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                const tavlocore::TXEvent& event);
// The figure becomes the only selection and "Swap File..." runs on it.
void swapFileOfFigure(tavlocore::TXBaseDrawingView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure);

} // namespace canvas
