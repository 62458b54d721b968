#pragma once

#include "tavlocore/drawing/TXBaseScribble.h"

#include <QImage>
#include <QRect>
#include <QRectF>

#include <vector>

class QPainter;

namespace tavlocore {

// Draws the marks of a scribble: strokes with their brush looks and
// pressure, pasted images and erasures. Erasing acts on the marks only, so
// where the area holds erasures the marks are drawn on an image of that area
// first. Stateless and thread-safe like the figure renderer.
class TXScribbleRenderer {
public:
    // In drawing coordinates; an empty area means everything.
    static void drawScribble(QPainter& painter, const TXBaseScribble& scribble, const QRectF& area);
    // The marks inside `rect` on a transparent image of its size times the
    // scale (at most kTXScribbleMaximumImageSide pixels a side; the scale
    // shrinks to fit); null for an empty rectangle.
    static QImage imageOfMarks(const std::vector<TXScribbleStroke>& marks, const QRectF& rect, double scale);
    // The pixels of the image that hold ink; null when none do.
    static QRect opaqueBounds(const QImage& image);
};

} // namespace tavlocore
