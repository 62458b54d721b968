/*
 * Derives from a figure's model values the transform, pen and paths used to draw it, keeping
 * nothing between calls. Lines need the most work: strokedLinePath cuts the line back under its
 * decorations and decorationOutline gives the shapes of those decorations. Both take the ends from
 * the uncut path and use the same geometry function with the same arguments, so the cut line and
 * its decorations fit together. A change to one must be matched in the other.
 */
#include "tavlocore/render/TXRenderGeometry.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/render/TXLineDecorationPath.h"

#include <QLatin1String>

#include <cmath>

namespace tavlocore::txrender {

// Turns about the centre of the bounds; lines and unturned figures get the identity. The calls
// take effect on a point in reverse order: with centre (50, 20) and 90 degrees, (60, 20) first
// becomes (10, 0), then (0, 10), and ends at (50, 30).
QTransform rotationTransform(const TXBaseFigure& figure)
{
    const double degrees = figure.rotationAngleInDegrees();
    if (degrees == 0 || figure.kind() == TXFigureKind::Line)
        return {};
    const QPointF centre = figure.bounds().center();
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

QPainterPath outlinePath(const TXBaseShape& shape)
{
    return shape.fillBezierPath();
}

// A corner radius counts only where the shape lets it be changed, and a shape without a shifter
// counts as a rectangle.
bool isPlainRectangle(const TXBaseShape& shape)
{
    if (shape.canCornerRadiusBeChanged() && shape.cornerRadius() > 0)
        return false;
    const TXShapeShifter* shifter = shape.shapeShifter();
    return !shifter || shifter->internalName() == QLatin1String("Rectangle");
}

bool hasStroke(const TXBaseFigure& figure)
{
    // Width 0 must mean no stroke here, because Qt would draw such a pen as a hairline.
    return figure.penWidth() > 0 && figure.penColor().isValid() && figure.penColor().alpha() > 0;
}

bool isFilled(const TXBaseFigure& figure)
{
    return figure.canBeFilled() && figure.fillStyle() != kTXFillStyleNone && figure.fillColor().isValid()
        && figure.fillColor().alpha() > 0;
}

QPen penOfFigure(const TXBaseFigure& figure)
{
    // Also ensures that the width is above 0 for the division of the dashes below.
    if (!hasStroke(figure))
        return Qt::NoPen;
    const qreal width = figure.penWidth();
    QPen pen(figure.penColor(), width);
    const bool line = figure.kind() == TXFigureKind::Line;
    pen.setCapStyle(line ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(line ? Qt::RoundJoin : Qt::MiterJoin);
    const QString given = figure.dashedPattern();
    const QString pattern = given.isEmpty() ? QString() : TXFigureStyle::normalizedDashedPattern(given);
    if (!pattern.isEmpty()) {
        // Qt measures dashes in pen widths; the model in points.
        QList<qreal> dashes;
        // With a pen 2 points wide, "6,3" becomes 3 and 1.5. The floor of 0.01 keeps a part that
        // is zero or not a number from giving an entry of no length.
        for (const QString& part : pattern.split(QLatin1Char(',')))
            dashes.append(qMax<qreal>(0.01, part.toDouble() / width));
        // Qt expects pairs of dash and gap, so an odd list is repeated: a single 3 becomes 3, 3.
        if (dashes.size() % 2 == 1)
            dashes += dashes;
        pen.setDashPattern(dashes);
    }
    return pen;
}

namespace {

// Pulls one end of the path back by `inset` towards the element next to it. On a curve that
// neighbour is a control point, so the end moves along its tangent. A line from (0, 0) to (100, 0)
// with a head inset of 10 ends at (90, 0).
QPainterPath shortened(const QPainterPath& path, bool atHead, qreal inset)
{
    const int count = path.elementCount();
    if (inset <= 0 || count < 2)
        return path;
    const int end = atHead ? count - 1 : 0;
    const int neighbour = atHead ? count - 2 : 1;
    const QPointF tip = path.elementAt(end);
    const QPointF before = path.elementAt(neighbour);
    const QPointF delta = tip - before;
    const qreal length = std::hypot(delta.x(), delta.y());
    // Short segments keep their end rather than turn round.
    if (length <= inset * 1.05)
        return path;
    QPainterPath result = path;
    const QPointF moved = tip - delta / length * inset;
    result.setElementPositionAt(end, moved.x(), moved.y());
    return result;
}

} // namespace

QPainterPath strokedLinePath(const TXLineFigure& line)
{
    QPainterPath path = line.bezierPath();
    if (line.headDecoration().isEmpty() && line.tailDecoration().isEmpty())
        return path;
    const TXLineEnds ends = lineEndsOfPath(path);
    const TXDecorationGeometry head = lineDecorationGeometry(line.headDecoration(), ends.head, ends.headDirection,
                                                             line.penWidth(), line.decorationScale());
    const TXDecorationGeometry tail = lineDecorationGeometry(line.tailDecoration(), ends.tail, ends.tailDirection,
                                                             line.penWidth(), line.decorationScale());
    path = shortened(path, true, head.lineInset);
    return shortened(path, false, tail.lineInset);
}

QPainterPath decorationOutline(const TXLineFigure& line)
{
    QPainterPath outline;
    if (line.headDecoration().isEmpty() && line.tailDecoration().isEmpty())
        return outline;
    const TXLineEnds ends = lineEndsOfPath(line.bezierPath());
    // Open parts have no area, so they are widened into outlines at the pen's width, at least 1,
    // and the whole result can be filled.
    QPainterPathStroker stroker;
    stroker.setWidth(qMax<qreal>(1, line.penWidth()));
    for (const TXDecorationGeometry& g :
         {lineDecorationGeometry(line.headDecoration(), ends.head, ends.headDirection, line.penWidth(),
                                 line.decorationScale()),
          lineDecorationGeometry(line.tailDecoration(), ends.tail, ends.tailDirection, line.penWidth(),
                                 line.decorationScale())}) {
        if (!g.closedPath.isEmpty())
            outline.addPath(g.closedPath);
        if (!g.openPath.isEmpty())
            outline.addPath(stroker.createStroke(g.openPath));
    }
    return outline;
}

} // namespace tavlocore::txrender
