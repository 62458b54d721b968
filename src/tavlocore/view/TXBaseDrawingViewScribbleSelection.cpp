#include "tavlocore/view/TXBaseDrawingView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseScribble.h"

#include <algorithm>

namespace tavlocore {

namespace {

// Twice the points for sharp ink, but never an image larger than the
// scribble keeps, however wide the region.
double liftScaleForRect(const QRectF& rect)
{
    const double side = std::max(rect.width(), rect.height());
    return side > 0 ? std::min(2.0, kTXScribbleMaximumImageSide / side) : 1.0;
}

} // namespace

void TXBaseDrawingView::moveSelectedScribbleRectByDeltaXDeltaY(double dx, double dy)
{
    const auto scribble = m_drawing ? m_drawing->scribble() : nullptr;
    const QRectF rect = m_selectedScribbleRect.normalized();
    if (!scribble || rect.isEmpty() || (dx == 0 && dy == 0)
        || scribble->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
        return;
    const QRectF moved = rect.translated(dx, dy);
    if (!scribble->isEmptyRect(rect)) {
        // The ink is lifted before its place is erased, so none is lost.
        const QImage ink = scribble->imageFromRect(rect, liftScaleForRect(rect));
        if (ink.isNull())
            return;
        scribble->eraseRect(rect);
        scribble->pasteImageToRect(ink, moved);
    }
    m_selectedScribbleRect = moved;
    update();
}

} // namespace tavlocore
