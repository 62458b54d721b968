/*
 * Builds gradients at an angle and paints content through an offscreen layer that can recolour and
 * blur it. drawThroughLayer works out which device pixels are touched, lets the caller's function
 * paint them on a transparent image, fills the result with the brush, blurs it with blurImage and
 * puts it back pixel for pixel. The order matters: the brush is applied before the blur, so the
 * soft edges carry its colour.
 */
#include "tavlocore/render/TXTextEffects.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavlocore {

namespace {

// Larger layers would take more memory than a figure's text is worth.
constexpr qint64 kMaximumLayerPixels = qint64(4096) * 4096;

// One pass of a box blur along rows (or columns) of a premultiplied image.
void boxBlurPass(QImage& image, int radius, bool horizontal)
{
    const int width = image.width();
    const int height = image.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int span = 2 * radius + 1;
    // The row is copied first because the results overwrite the pixels that later sums still need.
    std::vector<QRgb> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l))[i]
                              : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
        };
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        int sums[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            // Pixels beyond the ends count as transparent while the divisor stays the full span,
            // so the image fades out towards its edges.
            if (i < 0 || i >= length)
                return;
            const QRgb pixel = line[size_t(i)];
            sums[0] += sign * qAlpha(pixel);
            sums[1] += sign * qRed(pixel);
            sums[2] += sign * qGreen(pixel);
            sums[3] += sign * qBlue(pixel);
        };
        // The running window holds all but its last pixel before the loop; each step adds the one
        // entering, writes the mean and drops the one leaving. The cost per pixel thus does not
        // depend on the radius. With radius 1, a lone alpha of 255 becomes 85, 85, 85.
        for (int i = -radius; i < radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            at(i) = qRgba(sums[1] / span, sums[2] / span, sums[3] / span, sums[0] / span);
            add(i - radius, -1);
        }
    }
}

// Three box passes each way come close to a Gaussian of that radius.
void blurImage(QImage& image, qreal radius)
{
    // A radius of 4 gives boxes of radius 2, which spread ink by 6 pixels over three passes. Below
    // 1 the box rounds to 0 and the image stays sharp.
    const int box = int(std::lround(radius / 2));
    if (box < 1)
        return;
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(image, box, true);
        boxBlurPass(image, box, false);
    }
}

} // namespace

QLinearGradient linearGradientAcross(const QRectF& bounds, qreal degrees, const QGradientStops& stops)
{
    const qreal radians = qDegreesToRadians(degrees);
    // The sine is negated because y grows downwards in Qt, while the angle is counted with y up.
    const QPointF direction(std::cos(radians), -std::sin(radians));
    // Half the extent of the bounds along the direction, so the end stops touch the outermost
    // corners. Bounds of 100 by 40 give 50 at 0 degrees and 20 at 90 degrees.
    const qreal half = std::abs(bounds.width() / 2 * direction.x()) + std::abs(bounds.height() / 2 * direction.y());
    const QPointF centre = bounds.center();
    QLinearGradient gradient(centre - direction * half, centre + direction * half);
    gradient.setStops(stops);
    return gradient;
}

void drawThroughLayer(QPainter& painter, const QRectF& area, const QBrush& brush, qreal blur,
                      const std::function<void(QPainter&)>& paint)
{
    const QTransform device = painter.deviceTransform();
    const qreal scale = std::sqrt(std::abs(device.determinant()));
    const qreal blurPixels = qMax<qreal>(0, blur) * scale;
    // Room for the blur to spread: 4 pixels give 7, one more than the 6 that the three passes
    // reach.
    const int reach = int(std::ceil(blurPixels * 1.5)) + 1;
    QRect pixels = device.mapRect(area).toAlignedRect().adjusted(-reach, -reach, reach, reach);
    // The device is widened by the reach as well, since content just outside its edge still blurs
    // into view.
    if (const QPaintDevice* target = painter.device())
        pixels &= QRect(-reach, -reach, target->width() * int(std::ceil(target->devicePixelRatioF())) + 2 * reach,
                        target->height() * int(std::ceil(target->devicePixelRatioF())) + 2 * reach);
    if (pixels.isEmpty())
        return;
    if (qint64(pixels.width()) * pixels.height() > kMaximumLayerPixels) {
        paint(painter);
        return;
    }
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const QTransform toLayer = device * QTransform::fromTranslate(-pixels.x(), -pixels.y());
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter.renderHints());
        layerPainter.setTransform(toLayer);
        paint(layerPainter);
        if (brush.style() != Qt::NoBrush) {
            // SourceIn keeps the alpha of what was painted and takes the colour from the brush.
            // The layer's transform is still set, so a gradient lies in the caller's coordinates.
            layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            layerPainter.fillRect(toLayer.inverted().mapRect(QRectF(layer.rect())), brush);
        }
    }
    blurImage(layer, blurPixels);
    // Back through the painter's own transform, each layer pixel on one
    // device pixel.
    painter.save();
    // Read from left to right: layer pixel to device pixel, back to the painter's coordinates,
    // then through its world transform. Together with the painter's remaining transform this
    // leaves a plain shift by the layer's corner.
    painter.setWorldTransform(QTransform::fromTranslate(pixels.x(), pixels.y()) * device.inverted()
                              * painter.worldTransform());
    painter.drawImage(QPointF(0, 0), layer);
    painter.restore();
}

} // namespace tavlocore
