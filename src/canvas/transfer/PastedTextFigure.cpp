#include "canvas/transfer/PastedTextFigure.h"

#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

// Pasted and dropped text wraps at this width.
constexpr double kPastedTextWidth = 320.0;

} // namespace

std::shared_ptr<TXTextFigure> textFigureWithText(const QString& text)
{
    auto figure = TXTextFigure::create();
    figure->setupWithDefaultStyle();
    figure->setActiveText(TXAttributedString(text));
    // Sized as the renderer lays the text out, so nothing is cut off.
    const TXLaidOutText laidOut(figure->activeText(), figure->activeTextAttributes(), kPastedTextWidth);
    const double margin = 2 * figure->internalMargin();
    figure->setBounds(figure->constrainBounds(QRectF(0, 0, std::ceil(laidOut.size().width()) + margin + 1,
                                                     std::ceil(laidOut.size().height()) + margin)));
    return figure;
}

} // namespace canvas
