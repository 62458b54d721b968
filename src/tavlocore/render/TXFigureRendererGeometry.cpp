/*
 * Works out where figures lie, for painting and for the mouse: the area a figure paints, the
 * outline or box that answers a click, and the places of its handles and badge. Hit tests undo a
 * figure's rotation on the point and then measure in the figure's own frame, while shapes and
 * handles that are handed out get the rotation applied at the end. Groups recurse into their
 * members, and other containers answer a click as one box. No state is kept between calls, and the
 * glow along an outline is the one thing painted here.
 */
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXFigureFlags.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/render/TXRenderGeometry.h"

#include <QPainter>

#include <cmath>

namespace tavlocore {

using namespace txrender;

namespace {

// Handles at actual size plus a pixel of antialiasing.
constexpr qreal kHandlesMargin = TXFigureRenderer::kHandleSize / 2 + 1.5;

// Gathers what the figure and everything below it paint, without the margin for handles. The
// figure's own flags are left out too: a parent adds the flags of its children, and
// drawingBoundsOfFigure adds those of the outermost figure, so every level is covered.
QRectF paintedBounds(const TXBaseFigure& figure)
{
    QRectF bounds = figure.drawingBounds();
    if (figure.kind() == TXFigureKind::Line) {
        const auto& line = static_cast<const TXLineFigure&>(figure);
        const QPainterPath decorations = decorationOutline(line);
        if (!decorations.isEmpty()) {
            // Half the pen lies outside the path it strokes. A negative width counts as 0, since
            // it would shrink the rectangle.
            const qreal pen = qMax<qreal>(0, line.penWidth()) / 2;
            QRectF painted = decorations.boundingRect().adjusted(-pen, -pen, pen, pen);
            if (line.isShadowed()) {
                const qreal blur = line.shadowBlur();
                // The shadow is the decoration shifted and then grown by the blur, joined to the
                // decoration itself. A span of 0 to 10 with offset 3 and blur 2 gives a shadow
                // from 1 to 15, so 0 to 15 in all.
                painted |= painted.translated(line.shadowXOffset(), line.shadowYOffset())
                               .adjusted(-blur, -blur, blur, blur);
            }
            bounds |= painted;
        }
    }
    for (const auto& child : figure.childFigures()) {
        if (child)
            bounds |= paintedBounds(*child);
        // --- adornments ---
        // Items draw their flags with their container, wherever the
        // container has them placed.
        if (child) {
            if (const QRectF flags = TXFigureFlags::flagAreaOfFigure(*child); !flags.isEmpty())
                bounds |= flags;
        }
        // --- end of adornments ---
    }
    return bounds;
}

QPainterPath rectanglePath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// The result is the band itself as a closed area, half the width to either side of the path; the
// inside of a closed path is not part of it. Square caps and mitred joins keep the corners of
// boxes, round ones suit lines.
QPainterPath strokeOf(const QPainterPath& path, qreal width, bool round)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(round ? Qt::RoundCap : Qt::SquareCap);
    stroker.setJoinStyle(round ? Qt::RoundJoin : Qt::MiterJoin);
    return stroker.createStroke(path);
}

// The clickable area in the figure's own frame; hitShapeOfFigure turns it afterwards.
// figureContainsPoint answers the same question without this path, so a change to a band width or
// a case here has to be made there as well.
QPainterPath unrotatedHitShape(const TXBaseFigure& figure, qreal tolerance)
{
    const qreal pen = hasStroke(figure) ? figure.penWidth() : 0;
    switch (figure.kind()) {
    case TXFigureKind::Line: {
        const auto& line = static_cast<const TXLineFigure&>(figure);
        // The band is at least 1 wide before the tolerance is added on both sides, so a line
        // without a stroke can still be hit. A pen of 2 with tolerance 3 gives 8, or 4 to each
        // side.
        QPainterPath shape = strokeOf(line.bezierPath(), qMax<qreal>(1, pen) + 2 * tolerance, true);
        const QPainterPath decorations = decorationOutline(line);
        if (!decorations.isEmpty())
            shape = shape.united(decorations);
        return shape;
    }
    case TXFigureKind::Group: {
        QPainterPath shape;
        // Members come back with their own rotation applied, which places them in the group's
        // frame; the group's rotation follows in the caller. A group without members yields an
        // empty path.
        for (const auto& member : figure.childFigures()) {
            if (member)
                shape = shape.united(TXFigureRenderer::hitShapeOfFigure(*member, tolerance));
        }
        return shape;
    }
    case TXFigureKind::Shape: {
        const auto& shape = static_cast<const TXBaseShape&>(figure);
        const QPainterPath outline = outlinePath(shape);
        const qreal band = qMax<qreal>(1, pen) + 2 * tolerance;
        // An unfilled shape answers on its outline only, so a click in its middle reaches what
        // lies behind it.
        if (!isFilled(figure))
            return strokeOf(outline, band, false);
        return outline.united(strokeOf(outline, band, false));
    }
    default: {
        // Text, files, images, collections and unknown figures answer in
        // their whole box.
        const qreal grow = pen / 2;
        // The tolerance plays no part for boxes; they grow only by the half pen that is painted
        // outside the bounds.
        return rectanglePath(figure.bounds().adjusted(-grow, -grow, grow, grow));
    }
    }
}

QVector<QPointF> handlePoints(const TXBaseFigure& figure)
{
    if (figure.kind() == TXFigureKind::Line) {
        const auto& line = static_cast<const TXLineFigure&>(figure);
        // These two points are already rotated, so lines return before the rotation below, which
        // would turn them twice.
        return {line.rotatedPointAtIndex(0), line.rotatedPointAtIndex(line.lastEndpointIndex())};
    }
    const QRectF b = figure.bounds();
    const QPointF c = b.center();
    // The order is the handle numbering that callers get from handleAtPoint, clockwise from the
    // top left. It belongs to the unrotated box: in a figure turned by 180 degrees, handle 0
    // appears at the bottom right.
    QVector<QPointF> points{b.topLeft(),     QPointF(c.x(), b.top()),    b.topRight(),   QPointF(b.right(), c.y()),
                            b.bottomRight(), QPointF(c.x(), b.bottom()), b.bottomLeft(), QPointF(b.left(), c.y())};
    const QTransform rotation = rotationTransform(figure);
    if (!rotation.isIdentity()) {
        for (QPointF& point : points)
            point = rotation.map(point);
    }
    return points;
}

// Projects the point on the segment and clamps the projection to its ends. For a segment from (0,
// 0) to (10, 0) and the point (13, 4), t is 1.3, clamped to 1, and the distance to (10, 0) is 5. A
// segment of no length keeps t at 0 and measures to its one point, which avoids dividing by zero.
qreal distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const qreal lengthSquared = QPointF::dotProduct(ab, ab);
    qreal t = lengthSquared > 0 ? QPointF::dotProduct(p - a, ab) / lengthSquared : 0;
    t = qBound<qreal>(0, t, 1);
    const QPointF nearest = a + ab * t;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Takes the point in the line's unrotated frame. Straight lines are measured segment by segment;
// other types need the stroked path, with the same width as in unrotatedHitShape.
bool lineContainsPoint(const TXLineFigure& line, const QPointF& p, qreal tolerance)
{
    const qreal pen = hasStroke(line) ? line.penWidth() : 0;
    const qreal reach = (qMax<qreal>(1, pen) + 2 * tolerance) / 2;
    bool hit = false;
    if (line.lineType() == kTXLineTypeStraight) {
        const QVector<QPointF>& points = line.points();
        for (int i = 1; i < points.size() && !hit; ++i)
            hit = distanceToSegment(p, points[i - 1], points[i]) <= reach;
    } else {
        hit = strokeOf(line.bezierPath(), 2 * reach, true).contains(p);
    }
    if (!hit && (!line.headDecoration().isEmpty() || !line.tailDecoration().isEmpty())) {
        QPainterPath decorations = decorationOutline(line);
        // With the odd-even rule, places where parts of the decorations overlap could count as
        // outside.
        decorations.setFillRule(Qt::WindingFill);
        hit = decorations.contains(p);
    }
    return hit;
}

bool shapeContainsPoint(const TXBaseShape& shape, const QPointF& p, qreal tolerance)
{
    const qreal pen = hasStroke(shape) ? shape.penWidth() : 0;
    const qreal half = (qMax<qreal>(1, pen) + 2 * tolerance) / 2;
    const QRectF bounds = shape.bounds();
    // The cheap test comes first: a point beyond the bounds grown by half the band is turned away
    // before any path is built.
    if (!bounds.adjusted(-half, -half, half, half).contains(p))
        return false;
    if (isPlainRectangle(shape)) {
        if (isFilled(shape))
            return true;
        // Only the frame counts here. For bounds of 100 by 50 with a pen of 2 and tolerance 1,
        // half is 2, so a point 1 inside an edge hits and the centre misses.
        return !bounds.adjusted(half, half, -half, -half).contains(p);
    }
    const QPainterPath outline = outlinePath(shape);
    if (isFilled(shape) && outline.contains(p))
        return true;
    return strokeOf(outline, 2 * half, false).contains(p);
}

} // namespace

bool TXFigureRenderer::figureContainsPoint(const TXBaseFigure& figure, QPointF point, qreal tolerance)
{
    tolerance = qMax<qreal>(0, tolerance);
    const QTransform rotation = rotationTransform(figure);
    // Turning the point back is cheaper than turning the figure. Members of a group receive the
    // point in the group's frame and undo their own rotation in turn.
    const QPointF p = rotation.isIdentity() ? point : rotation.inverted().map(point);
    switch (figure.kind()) {
    case TXFigureKind::Line:
        return lineContainsPoint(static_cast<const TXLineFigure&>(figure), p, tolerance);
    case TXFigureKind::Group:
        for (const auto& member : figure.childFigures()) {
            if (member && figureContainsPoint(*member, p, tolerance))
                return true;
        }
        return false;
    case TXFigureKind::Shape:
        return shapeContainsPoint(static_cast<const TXBaseShape&>(figure), p, tolerance);
    default: {
        const qreal grow = hasStroke(figure) ? figure.penWidth() / 2 : 0;
        return figure.bounds().adjusted(-grow, -grow, grow, grow).contains(p);
    }
    }
}

namespace {

// The line the figure's outline follows, unrotated.
QPainterPath outlineOfFigure(const TXBaseFigure& figure)
{
    if (figure.kind() == TXFigureKind::Line)
        return static_cast<const TXLineFigure&>(figure).bezierPath();
    if (const auto* shape = dynamic_cast<const TXBaseShape*>(&figure))
        return outlinePath(*shape);
    // Groups, text, images and other figures that are not shapes are outlined by their box.
    return rectanglePath(figure.bounds());
}

} // namespace

bool TXFigureRenderer::strokeContainsPoint(const TXBaseFigure& figure, QPointF point, qreal tolerance)
{
    tolerance = qMax<qreal>(0, tolerance);
    // The point goes on unmapped, because figureContainsPoint undoes the rotation itself. The
    // insides of a line's decorations count as a hit here too.
    if (figure.kind() == TXFigureKind::Line)
        return figureContainsPoint(figure, point, tolerance);
    if (figure.kind() == TXFigureKind::Group) {
        for (const auto& member : figure.childFigures()) {
            if (member && strokeContainsPoint(*member, point, tolerance))
                return true;
        }
        return false;
    }
    const QTransform rotation = rotationTransform(figure);
    const QPointF p = rotation.isIdentity() ? point : rotation.inverted().map(point);
    const qreal pen = hasStroke(figure) ? figure.penWidth() : 0;
    const qreal band = qMax<qreal>(1, pen) + 2 * tolerance;
    // Grown by the whole band although the stroke reaches only half of it outwards, which leaves
    // room for mitred corners.
    const QRectF reach = figure.bounds().adjusted(-band, -band, band, band);
    if (!reach.contains(p))
        return false;
    return strokeOf(outlineOfFigure(figure), band, false).contains(p);
}

void TXFigureRenderer::drawGlowOfFigureInRect(QPainter& painter, const TXBaseFigure& figure, const QRectF& rect,
                                              const QColor& colour)
{
    if (!colour.isValid())
        return;
    const QRectF area = figure.realizedBounds().adjusted(-kGlowWidth, -kGlowWidth, kGlowWidth, kGlowWidth);
    // An empty rectangle rules nothing out. The rectangle only decides whether the halo is drawn;
    // the strokes below are not clipped to it.
    if (rect.isValid() && !rect.isEmpty() && !area.intersects(rect))
        return;
    QPainterPath outline = outlineOfFigure(figure);
    const QTransform rotation = rotationTransform(figure);
    if (!rotation.isIdentity())
        outline = rotation.map(outline);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // Wide and faint outside, narrow and strong at the outline.
    for (const qreal width : {2 * kGlowWidth, kGlowWidth, kGlowWidth / 2}) {
        QColor step = colour;
        // The three strokes, 12, 6 and 3 wide, lie on top of each other. With an opaque colour the
        // outer ring gets an opacity of 0.5, the next 0.75 and the outline itself 0.875. The
        // widest reaches 6 to each side, which is the kGlowWidth used for the area above.
        step.setAlphaF(colour.alphaF() / 2);
        QPen pen(step, width);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawPath(outline);
    }
    painter.restore();
}

// The handle margin of 5 is added once, around everything painted, not at each level of the
// recursion.
QRectF TXFigureRenderer::drawingBoundsOfFigure(const TXBaseFigure& figure)
{
    const QRectF painted =
        paintedBounds(figure).adjusted(-kHandlesMargin, -kHandlesMargin, kHandlesMargin, kHandlesMargin);
    const QRectF flags = TXFigureFlags::flagAreaOfFigure(figure);
    return flags.isEmpty() ? painted : painted.united(flags);
}

QPainterPath TXFigureRenderer::hitShapeOfFigure(const TXBaseFigure& figure, qreal tolerance)
{
    tolerance = qMax<qreal>(0, tolerance);
    QPainterPath shape = unrotatedHitShape(figure, tolerance);
    // Set on the finished path, since its pieces may overlap and should not cancel each other out.
    shape.setFillRule(Qt::WindingFill);
    const QTransform rotation = rotationTransform(figure);
    return rotation.isIdentity() ? shape : rotation.map(shape);
}

QVector<QRectF> TXFigureRenderer::handleRectsOfFigure(const TXBaseFigure& figure, qreal scaleFactor)
{
    // Dividing by the scale keeps the size on screen: at scale 2 the side is 3.5 units, again 7
    // pixels. A scale of 0 or less counts as 1.
    const qreal side = kHandleSize / (scaleFactor > 0 ? scaleFactor : 1);
    QVector<QRectF> rects;
    for (const QPointF& point : handlePoints(figure))
        rects.append(QRectF(point.x() - side / 2, point.y() - side / 2, side, side));
    return rects;
}

QRectF TXFigureRenderer::placeholderBadgeRectOfFigure(const TXBaseFigure& figure, qreal scaleFactor)
{
    const auto* asset = dynamic_cast<const TXAssetFigure*>(&figure);
    if (!asset || !asset->isPlaceholder())
        return {};
    const qreal side = 3 * kHandleSize / (scaleFactor > 0 ? scaleFactor : 1);
    const QPointF centre = figure.bounds().center();
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

// When handles overlap the highest index wins, so on a line of no length the head is taken, not
// the tail.
int TXFigureRenderer::handleAtPoint(const TXBaseFigure& figure, QPointF point, qreal scaleFactor)
{
    const QVector<QRectF> rects = handleRectsOfFigure(figure, scaleFactor);
    // The handle drawn last lies on top.
    for (int i = int(rects.size()) - 1; i >= 0; --i) {
        if (rects[i].contains(point))
            return i;
    }
    return -1;
}

} // namespace tavlocore
