#include "hvcore/Geometry.h"

#include <cmath>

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

QPointF integralPoint(const QPointF& point)
{
    return QPointF(std::floor(point.x()), std::floor(point.y()));
}

QPointF nonIntegralPoint(const QPointF& point)
{
    return QPointF(std::floor(point.x()) + 0.5, std::floor(point.y()) + 0.5);
}

QPointF offsetPoint(const QPointF& point, qreal dx, qreal dy)
{
    return QPointF(point.x() + dx, point.y() + dy);
}

QSizeF scaleSize(const QSizeF& size, qreal factor)
{
    return QSizeF(size.width() * factor, size.height() * factor);
}

bool isZeroSize(const QSizeF& size)
{
    return size.width() == 0.0 && size.height() == 0.0;
}

QString descriptionForPoint(const QPointF& point)
{
    return QStringLiteral("{%1, %2}").arg(point.x()).arg(point.y());
}

} // namespace hvcore
