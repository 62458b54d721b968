#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Geometry in the flipped coordinates of the views: origin top-left, y down.
namespace hvcore {

QRectF rectFromSize(const QSizeF& size);
// `rect` moved so its centre is the centre of `container`; its size is kept.
QRectF centerRectInRect(const QRectF& rect, const QRectF& container);
// Only the vertical position changes.
QRectF verticallyCenterRectInRect(const QRectF& rect, const QRectF& container);
QPointF centerOfRect(const QRectF& rect);
QPointF topLeftOfRect(const QRectF& rect);
QPointF topRightOfRect(const QRectF& rect);
QPointF bottomLeftOfRect(const QRectF& rect);
QPointF bottomRightOfRect(const QRectF& rect);
QPointF leftCenterOfRect(const QRectF& rect);
QPointF rightCenterOfRect(const QRectF& rect);
double radiansFromDegrees(double degrees);
// The smallest x and the smallest y of `rect` turned by `radians` about `centre`, turned as
// QTransform::rotate turns (clockwise on screen, y being down). Unturned: the rect's origin.
QPointF minimumXYAfterRotation(double radians, const QPointF& centre, const QRectF& rect);
// Rounded down to whole points, so lines drawn there land on pixel edges.
QPointF integralPoint(const QPointF& point);
// Moved to the middle of its pixel, for crisp one-point strokes.
QPointF nonIntegralPoint(const QPointF& point);
QPointF offsetPoint(const QPointF& point, qreal dx, qreal dy);
QPointF offsetPointByPoint(const QPointF& point, const QPointF& offset);
// From the point to the nearest point of the rectangle; 0 inside it.
float distanceBetweenPointAndRect(const QPointF& point, const QRectF& rect);
QSizeF scaleSize(const QSizeF& size, qreal factor);
bool isZeroSize(const QSizeF& size);
// "{x, y}", for log lines.
QString descriptionForPoint(const QPointF& point);

} // namespace hvcore
