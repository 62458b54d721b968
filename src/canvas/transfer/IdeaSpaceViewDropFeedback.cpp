// What the canvas draws over the drawing while a drag hovers.
#include "canvas/IdeaSpaceView.h"

#include "canvas/tools/StickyLine.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include <QPainter>

namespace canvas {

void IdeaSpaceView::drawDrawingInRect(QPainter& painter, const QRectF& rect)
{
    TXBaseDrawingView::drawDrawingInRect(painter, rect);
    if (!isDrawingToScreen())
        return;
    drawPageBreaksInRect(painter, rect);
    // The green glow and the target ring in the figure's centre, as a
    // sticky line shows the figure it would attach to.
    if (const auto figure = m_draggingOverPlaceholderFigure) {
        drawStickyLineFeedback(painter, *figure, QPointF(), StickyLineChoice{kStickyLineCenter, 0}, rect);
        return;
    }
    if (m_dropCollectionFigure && !m_dropGuideRect.isEmpty() && m_dropGuideRect.intersects(rect))
        painter.fillRect(m_dropGuideRect, palette().highlight());
}

} // namespace canvas
