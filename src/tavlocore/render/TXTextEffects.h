#pragma once

#include <QBrush>
#include <QGradient>
#include <QLinearGradient>
#include <QRectF>

#include <functional>

class QPainter;

namespace tavlocore {

// A linear gradient across the bounds, counterclockwise from the x axis
// with y up: at 0 it runs from the left edge to the right one.
QLinearGradient linearGradientAcross(const QRectF& bounds, qreal degrees, const QGradientStops& stops);

// Paints what `paint` draws (in the painter's coordinates, within `area`)
// through an offscreen layer at the device's resolution: its pixels take
// `brush` unless it is none, and are blurred by `blur` points. Only the
// part of the layer on the device is made; a layer too large to make is
// painted directly.
void drawThroughLayer(QPainter& painter, const QRectF& area, const QBrush& brush, qreal blur,
                      const std::function<void(QPainter&)>& paint);

} // namespace tavlocore
