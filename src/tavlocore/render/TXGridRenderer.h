#pragma once

#include <QRectF>

class QPainter;

namespace tavlocore {

class TXGridConstrainer;

// Draws an idea space's grid as lines or dots over the background. Minor
// lines too close together to tell apart at the scale are left out.
class TXGridRenderer {
public:
    // Closer minor lines than this many pixels are not drawn.
    static constexpr double kMinimumSpacingInPixels = 4;

    // `area` is in drawing coordinates; `scale` is pixels per point.
    static void drawGrid(QPainter& painter, const TXGridConstrainer& grid, const QRectF& area, double scale);
};

} // namespace tavlocore
