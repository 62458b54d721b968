#pragma once

#include <QRectF>

class QPainter;

namespace tavlocore {

class TXBaseDrawing;

// An idea space's background: its fill (a colour, a linear gradient at its
// angle or a radial one about its centre) under its picture, laid as its
// technique says at its opacity. Geometry is the idea space's own, so a
// part drawn alone (a tile, a page) matches the rest.
class TXBackgroundRenderer {
public:
    // `area` is the part to paint; a null rectangle paints the whole idea space.
    static void drawBackground(QPainter& painter, const TXBaseDrawing& drawing, const QRectF& area);
    // Where a picture of the size lies for a technique that covers the
    // idea space (stretch, fit, fill); the tiling technique answers the
    // picture at its own size at the top left.
    static QRectF imageRectForTechnique(const QSizeF& imageSize, const QRectF& bounds, int technique);
};

} // namespace tavlocore
