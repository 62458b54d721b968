#pragma once

#include <QString>

#include <memory>

namespace tavlocore {
class TXBaseDrawingView;
class TXBaseFigure;
} // namespace tavlocore

namespace canvas {

// What the tools ask of the canvas beyond the drawing-view base. Each call
// does nothing on a view that is not a canvas, or on one without a window.
bool isDocumentReadOnly(const tavlocore::TXBaseDrawingView* view);
void displayStatusBarMessage(tavlocore::TXBaseDrawingView* view, const QString& message);
void closeMiniPopovers(tavlocore::TXBaseDrawingView* view);
void refreshMiniPopovers(tavlocore::TXBaseDrawingView* view);
// The equation sheet on the view's single selected asset figure when that is
// an equation figure; false when it is none.
bool openEquationFigure(tavlocore::TXBaseDrawingView* view);

} // namespace canvas
