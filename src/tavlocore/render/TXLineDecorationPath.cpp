/*
 * Builds the outlines of line end decorations and finds where a path ends and which way its ends
 * point. Each shape is laid out in a local frame with the tip at the origin and the line's body
 * along negative x, then turned and moved onto the real tip in one step at the end. Directions
 * point outwards, away from the line, both in what the shape builder expects and in what the path
 * measurement returns, so the two fit together.
 */
#include "tavlocore/render/TXLineDecorationPath.h"

#include <QLatin1String>
#include <QTransform>

#include <cmath>

namespace tavlocore {

namespace {

// A vector too short to have a direction gives (1, 0), which avoids a division by zero and keeps
// the result at length 1.
QPointF unit(const QPointF& v)
{
    const qreal length = std::hypot(v.x(), v.y());
    return length > 1e-9 ? v / length : QPointF(1, 0);
}

QPainterPath bar(qreal x, qreal halfHeight)
{
    QPainterPath path(QPointF(x, -halfHeight));
    path.lineTo(x, halfHeight);
    return path;
}

QPainterPath circle(qreal centreX, qreal radius)
{
    QPainterPath path;
    path.addEllipse(QPointF(centreX, 0), radius, radius);
    return path;
}

// Three strokes fan out from one point on the line to x = 0, so the wide side is at the tip.
QPainterPath crowsFeet(qreal length, qreal halfHeight)
{
    QPainterPath path;
    for (const qreal y : {-halfHeight, 0.0, halfHeight}) {
        path.moveTo(-length, 0);
        path.lineTo(0, y);
    }
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // addPolygon leaves the outline open; this adds the edge back to the first point.
    path.closeSubpath();
    return path;
}

} // namespace

TXDecorationGeometry lineDecorationGeometry(const QString& className, const QPointF& tip, const QPointF& direction,
                                            qreal penWidth, qreal decorationScale)
{
    TXDecorationGeometry g;
    if (className.isEmpty())
        return g;
    // A negative or NaN width counts as 0.
    const qreal pen = penWidth > 0 ? penWidth : 0;
    // Kept within the room the line's realized bounds leave for decorations.
    const qreal reach = qMax<qreal>(3, (4 + 3 * pen) * decorationScale - pen / 2);
    // With pen 2 and scale 1, reach is 10 - 1 = 9, so length is 7.65 and half is 3.6. The floor of
    // 3 keeps a shape visible at tiny scales.
    const qreal length = 0.85 * reach;
    const qreal half = 0.4 * reach;

    const QString name = className;
    if (name == QLatin1String("TXWingedLineDecoration")) {
        // The same wings are given twice: as a closed triangle and as an open stroke without the
        // back edge.
        g.closedPath = polygon({QPointF(0, 0), QPointF(-length, -half), QPointF(-length, half)});
        g.openPath.moveTo(-length, -half);
        g.openPath.lineTo(0, 0);
        g.openPath.lineTo(-length, half);
    } else if (name == QLatin1String("TXArrowLineDecoration")) {
        g.closedPath = polygon({QPointF(0, 0), QPointF(-length, -half), QPointF(-0.7 * length, 0),
                                QPointF(-length, half)});
        g.alwaysFilled = true;
        // Matches the notch at the back of the arrow, where the outline crosses the line's axis.
        g.lineInset = 0.7 * length;
    } else if (name == QLatin1String("TXTriangleLineDecoration")) {
        g.closedPath = polygon({QPointF(0, 0), QPointF(-length, -half), QPointF(-length, half)});
        g.lineInset = length;
    } else if (name == QLatin1String("TXDiamondLineDecoration")) {
        g.closedPath = polygon({QPointF(0, 0), QPointF(-length / 2, -half), QPointF(-length, 0),
                                QPointF(-length / 2, half)});
        g.lineInset = length;
    } else if (name == QLatin1String("TXBoxLineDecoration")) {
        g.closedPath.addRect(QRectF(-2 * half, -half, 2 * half, 2 * half));
        g.lineInset = 2 * half;
    } else if (name == QLatin1String("TXCircleLineDecoration")) {
        g.closedPath = circle(-half, half);
        g.lineInset = 2 * half;
    } else if (name == QLatin1String("TXStopLineDecoration")) {
        g.openPath = bar(0, half);
    } else if (name == QLatin1String("TXStopStopLineDecoration")) {
        g.openPath = bar(0, half);
        g.openPath.addPath(bar(-0.8 * half, half));
    } else if (name == QLatin1String("TXStopCircleLineDecoration")) {
        g.closedPath = circle(-0.8 * half, 0.8 * half);
        // The circle reaches back to -1.6 half, so the bar stands 0.6 half behind it.
        g.openPath = bar(-2.2 * half, half);
        g.lineInset = 1.6 * half;
    } else if (name == QLatin1String("TXCrowsFeetLineDecoration")) {
        g.openPath = crowsFeet(length, half);
    } else if (name == QLatin1String("TXCrowsFeetStopLineDecoration")) {
        g.openPath = crowsFeet(0.6 * length, half);
        g.openPath.addPath(bar(-length, half));
    } else if (name == QLatin1String("TXCrowsFeetCircleLineDecoration")) {
        g.openPath = crowsFeet(0.5 * length, half);
        // Centred so that its front edge touches the point where the toes meet, at -0.5 length.
        g.closedPath = circle(-0.5 * length - 0.5 * half, 0.5 * half);
        g.lineInset = 0.5 * length;
    } else {
        // An unknown name leaves the geometry as it was created, with nothing to place.
        return g;
    }

    const QPointF d = unit(direction);
    // A pure turn and move, since d has length 1; lineInset therefore needs no conversion. With
    // direction (0, 1) and tip (10, 20), the local point (-5, 0) lands on (10, 15).
    const QTransform place(d.x(), d.y(), -d.y(), d.x(), tip.x(), tip.y());
    g.closedPath = place.map(g.closedPath);
    g.openPath = place.map(g.openPath);
    return g;
}

// A line from (0, 0) to (10, 0) gives tail direction (-1, 0) and head direction (1, 0). An empty
// path returns the ends as created; if no element differs from an end, its direction stays (1, 0).
TXLineEnds lineEndsOfPath(const QPainterPath& path)
{
    TXLineEnds ends;
    const int count = path.elementCount();
    if (count == 0)
        return ends;
    auto at = [&](int i) { return QPointF(path.elementAt(i)); };
    ends.tail = at(0);
    ends.head = at(count - 1);
    // The neighbouring element that differs gives the direction (a curve's
    // control point is its tangent).
    ends.tailDirection = QPointF(1, 0);
    // Elements equal to the end are passed over, as when a curve's first control point lies on its
    // start; they would give no direction.
    for (int i = 1; i < count; ++i) {
        if (at(i) != ends.tail) {
            ends.tailDirection = unit(ends.tail - at(i));
            break;
        }
    }
    ends.headDirection = QPointF(1, 0);
    for (int i = count - 2; i >= 0; --i) {
        if (at(i) != ends.head) {
            ends.headDirection = unit(ends.head - at(i));
            break;
        }
    }
    return ends;
}

} // namespace tavlocore
