/*
 * Finds the point of a path closest to a given point by flattening the path into polygons and
 * projecting the point onto each segment. The search runs in enlarged coordinates, and the winner
 * is divided back by the same scale.
 */
#include "tavlocore/figures/TXLineFigure.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavlocore {

namespace {

QPointF nearestPointOnSegment(const QPointF& start, const QPointF& end, const QPointF& point)
{
    const QPointF along = end - start;
    const double lengthSquared = QPointF::dotProduct(along, along);
    // A repeated vertex gives a zero length, which would be the divisor below.
    if (lengthSquared <= 0.0)
        return start;
    // Clamping keeps the result between the ends: on (0,0) to (10,0), the point (14,3) gives 1.4,
    // cut to 1, hence (10,0).
    const double t = std::clamp(QPointF::dotProduct(point - start, along) / lengthSquared, 0.0, 1.0);
    return start + along * t;
}

} // namespace

QPointF pointOnPathNearbyPointFeather(const QPainterPath& path, const QPointF& point, double feather)
{
    // Curves are flattened finely enough that the chords lie within the
    // feather of the true path.
    const double scale = feather > 0.0 ? std::max(1.0, 10.0 / feather) : 10.0;
    // Enlarging before flattening refines the chords: feather 0.5 gives scale 20, and feather 10
    // or more gives 1.
    const QList<QPolygonF> polygons = path.toSubpathPolygons(QTransform::fromScale(scale, scale));
    QPointF nearest = point;
    double best = std::numeric_limits<double>::max();
    const QPointF scaledPoint = point * scale;
    for (const QPolygonF& polygon : polygons) {
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            const QPointF candidate = nearestPointOnSegment(polygon.at(i), polygon.at(i + 1), scaledPoint);
            const QPointF offset = candidate - scaledPoint;
            const double distance = QPointF::dotProduct(offset, offset);
            // Squared distances order the candidates just as well; on a tie the earlier one stays.
            if (distance < best) {
                best = distance;
                nearest = candidate / scale;
            }
        }
        if (polygon.size() == 1) {
            const QPointF offset = polygon.front() - scaledPoint;
            if (QPointF::dotProduct(offset, offset) < best) {
                best = QPointF::dotProduct(offset, offset);
                nearest = polygon.front() / scale;
            }
        }
    }
    return nearest;
}

} // namespace tavlocore
