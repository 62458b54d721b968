/*
 * Small, stateless helpers for placing, rotating and measuring points and rectangles in
 * floating-point coordinates. Results come back as new values and the arguments are left alone.
 */
#include "hvcore/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hvcore {

QRectF rectFromSize(const QSizeF& size)
{
    return QRectF(QPointF(0, 0), size);
}

QRectF centerRectInRect(const QRectF& rect, const QRectF& container)
{
    QRectF result(QPointF(0, 0), rect.size());
    result.moveCenter(container.center());
    return result;
}

QRectF verticallyCenterRectInRect(const QRectF& rect, const QRectF& container)
{
    QRectF result = rect;
    // Half the spare height goes above: a height of 20 in a container of 100 at top 0 lands at 40.
    // A rect taller than the container sticks out equally at both ends.
    result.moveTop(container.top() + (container.height() - rect.height()) / 2.0);
    return result;
}

QPointF centerOfRect(const QRectF& rect)
{
    return rect.center();
}

QPointF topLeftOfRect(const QRectF& rect)
{
    return rect.topLeft();
}

QPointF topRightOfRect(const QRectF& rect)
{
    return QPointF(rect.right(), rect.top());
}

QPointF bottomLeftOfRect(const QRectF& rect)
{
    return QPointF(rect.left(), rect.bottom());
}

QPointF bottomRightOfRect(const QRectF& rect)
{
    return QPointF(rect.right(), rect.bottom());
}

QPointF leftCenterOfRect(const QRectF& rect)
{
    return QPointF(rect.left(), rect.center().y());
}

QPointF rightCenterOfRect(const QRectF& rect)
{
    return QPointF(rect.right(), rect.center().y());
}

double radiansFromDegrees(double degrees)
{
    return degrees * M_PI / 180.0;
}

QPointF minimumXYAfterRotation(double radians, const QPointF& centre, const QRectF& rect)
{
    // Unturned figures are by far the most common; their origin must come back exactly.
    if (radians == 0.0)
        return rect.topLeft();
    // Each corner is rotated about the centre and the smallest x and y are kept separately, so
    // they may come from different corners. A 4 by 2 rect at the origin, turned a quarter about
    // (0, 0), has corners (0, 0), (0, 4), (-2, 0) and (-2, 4), giving (-2, 0).
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    double minimumX = std::numeric_limits<double>::infinity();
    double minimumY = std::numeric_limits<double>::infinity();
    for (const QPointF& corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
        const double dx = corner.x() - centre.x();
        const double dy = corner.y() - centre.y();
        minimumX = std::min(minimumX, centre.x() + dx * cosine - dy * sine);
        minimumY = std::min(minimumY, centre.y() + dx * sine + dy * cosine);
    }
    return QPointF(minimumX, minimumY);
}

QPointF integralPoint(const QPointF& point)
{
    // floor() rounds towards minus infinity, so -0.5 becomes -1, where a cast to int would give 0.
    return QPointF(std::floor(point.x()), std::floor(point.y()));
}

QPointF nonIntegralPoint(const QPointF& point)
{
    // Both 2.0 and 2.9 become 2.5, and -0.2 becomes -0.5.
    return QPointF(std::floor(point.x()) + 0.5, std::floor(point.y()) + 0.5);
}

QPointF offsetPoint(const QPointF& point, qreal dx, qreal dy)
{
    return QPointF(point.x() + dx, point.y() + dy);
}

QPointF offsetPointByPoint(const QPointF& point, const QPointF& offset)
{
    return point + offset;
}

float distanceBetweenPointAndRect(const QPointF& point, const QRectF& rect)
{
    // A negative width or height would swap the edges and spoil the comparisons below.
    const QRectF normal = rect.normalized();
    // At most one of the outer terms is positive, and the 0.0 wins between the edges. From (13,
    // 14) to a 10 by 10 rect at the origin, dx is 3 and dy is 4, so the distance is 5.
    const double dx = std::max({normal.left() - point.x(), 0.0, point.x() - normal.right()});
    const double dy = std::max({normal.top() - point.y(), 0.0, point.y() - normal.bottom()});
    return float(std::hypot(dx, dy));
}

QSizeF scaleSize(const QSizeF& size, qreal factor)
{
    return QSizeF(size.width() * factor, size.height() * factor);
}

bool isZeroSize(const QSizeF& size)
{
    // Both sides must be exactly zero; unlike QSizeF::isEmpty(), a size of 0 by 5 does not count.
    return size.width() == 0.0 && size.height() == 0.0;
}

QString descriptionForPoint(const QPointF& point)
{
    return QStringLiteral("{%1, %2}").arg(point.x()).arg(point.y());
}

} // namespace hvcore
