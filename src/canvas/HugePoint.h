#pragma once

#include <QPointF>

#include <limits>

namespace canvas {

// The point that stands for "no location".
inline constexpr QPointF kHugePoint(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
inline bool isHugePoint(const QPointF& point)
{
    return point.x() == kHugePoint.x() && point.y() == kHugePoint.y();
}

} // namespace canvas
