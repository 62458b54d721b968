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
// The figure becomes the only selection and "Swap File..." runs on it.
void swapFileOfFigure(tavlocore::TXBaseDrawingView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure);

} // namespace canvas
