/*
 * Paints the background in two layers, fill and then picture, within one save and restore of the
 * painter. The fill becomes a single brush: a gradient if stops can be had, else the plain colour,
 * else none. Brush and picture are both placed from the drawing's full bounds; the requested area
 * only limits what gets painted.
 */
#include "tavlocore/render/TXBackgroundRenderer.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/render/TXTextEffects.h"

#include "hvcore/DerivedColors.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

// As figures without stops of their own: the colour to a stronger one.
constexpr double kDefaultGradientEmboldening = 1.8;

QGradientStops stopsOf(const TXBaseDrawing& drawing)
{
    QGradientStops stops = drawing.fillGradient();
    if (stops.isEmpty() && drawing.fillColor().isValid())
        stops = {{0.0, drawing.fillColor()},
                 {1.0, hvcore::emboldenedColorByPercentage(drawing.fillColor(), kDefaultGradientEmboldening)}};
    return stops;
}

QBrush fillBrush(const TXBaseDrawing& drawing, const QRectF& bounds)
{
    switch (drawing.backgroundFillStyle()) {
    case kTXBackgroundFillLinearGradient:
        // Stops are empty here only when the fill colour is invalid too, so leaving the switch
        // then ends in no brush at all.
        if (const QGradientStops stops = stopsOf(drawing); !stops.isEmpty())
            return linearGradientAcross(bounds, drawing.gradientAngleInDegrees(), stops);
        break;
    case kTXBackgroundFillRadialGradient:
        if (const QGradientStops stops = stopsOf(drawing); !stops.isEmpty()) {
            const QPointF relative = drawing.gradientRelativeCenterPosition();
            // The relative position counts from the middle in half widths and half heights: in
            // bounds 200 wide, x = 0.5 puts the centre 50 right of the middle and x = 1 on the
            // right edge.
            const QPointF centre =
                bounds.center() + QPointF(relative.x() * bounds.width() / 2, relative.y() * bounds.height() / 2);
            // Out to the farthest corner, so the last colour reaches it.
            qreal radius = 1;
            for (const QPointF& corner : {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()})
                radius = std::max(radius, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
            QRadialGradient gradient(centre, radius);
            gradient.setStops(stops);
            return gradient;
        }
        break;
    default:
        break;
    }
    return drawing.fillColor().isValid() ? QBrush(drawing.fillColor()) : QBrush(Qt::NoBrush);
}

} // namespace

QRectF TXBackgroundRenderer::imageRectForTechnique(const QSizeF& imageSize, const QRectF& bounds, int technique)
{
    if (imageSize.isEmpty() || bounds.isEmpty())
        return QRectF();
    switch (technique) {
    case kTXBackgroundImageStretch:
        return bounds;
    case kTXBackgroundImageFit:
    case kTXBackgroundImageFill: {
        const QSizeF scaled =
            imageSize.scaled(bounds.size(), technique == kTXBackgroundImageFit ? Qt::KeepAspectRatio
                                                                                : Qt::KeepAspectRatioByExpanding);
        // A 100 by 50 picture in 200 by 200 bounds becomes 200 by 100 when fitted, leaving 50 free
        // above and below, and 400 by 200 when filling, overhanging by 100 at each side.
        return QRectF(bounds.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    }
    default:
        return QRectF(bounds.topLeft(), imageSize);
    }
}

void TXBackgroundRenderer::drawBackground(QPainter& painter, const TXBaseDrawing& drawing, const QRectF& area)
{
    const QRectF bounds = drawing.bounds();
    const QRectF painted = area.isNull() ? bounds : area;
    painter.save();
    if (const QBrush brush = fillBrush(drawing, bounds); brush.style() != Qt::NoBrush)
        painter.fillRect(painted, brush);
    const QImage image = drawing.backgroundImage();
    if (!image.isNull() && drawing.backgroundImageOpacity() > 0) {
        painter.setOpacity(painter.opacity() * drawing.backgroundImageOpacity());
        // The filling technique and the default case can give a rectangle larger than the bounds;
        // the clip cuts off the overhang. Intersecting keeps a clip the caller has set.
        painter.setClipRect(bounds.intersected(painted), Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Pictures are laid at one pixel a point.
        const QSizeF size(image.width(), image.height());
        const int technique = drawing.backgroundImageTechnique();
        if (technique == kTXBackgroundImageTile) {
            QBrush tiles(image);
            // Texture brushes start at the painter's origin by default; the shift puts a tile's
            // corner at the bounds' top left whatever area is painted.
            tiles.setTransform(QTransform::fromTranslate(bounds.left(), bounds.top()));
            painter.fillRect(bounds.intersected(painted), tiles);
        } else {
            painter.drawImage(imageRectForTechnique(size, bounds, technique), image);
        }
    }
    painter.restore();
}

} // namespace tavlocore
