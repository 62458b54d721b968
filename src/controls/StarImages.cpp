/*
 * Draws a five-pointed star into a transparent image, filled or as an outline. Both public
 * functions go through drawStar(), so the two stars share size, shape and colour.
 */
#include "controls/StarImages.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace controls {

namespace {

constexpr int kStarSize = 12;

QPolygonF starPolygon(qreal size)
{
    // Ten corners, 36 degrees apart, alternate between the outer and inner radius, starting
    // straight up. For size 12 the centre is (6, 6.5) and the radii are 5.5 and 2.31, which puts
    // the top point at y = 1.
    QPolygonF polygon;
    const QPointF centre(size / 2, size / 2 + 0.5);
    const qreal outer = size / 2 - 0.5;
    const qreal inner = outer * 0.42;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

QImage drawStar(qreal devicePixelRatio, bool filled)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int pixels = static_cast<int>(std::ceil(kStarSize * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter opens, so the drawing below works in points: at ratio 1.5 the
    // 18-pixel image is still 12 wide.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour(0x59, 0x59, 0x59);
    if (filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
    } else {
        painter.setPen(QPen(colour, 1.0));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawPolygon(starPolygon(kStarSize));
    return image;
}

} // namespace

QImage starImage(qreal devicePixelRatio)
{
    return drawStar(devicePixelRatio, true);
}

QImage starHollowImage(qreal devicePixelRatio)
{
    return drawStar(devicePixelRatio, false);
}

} // namespace controls
