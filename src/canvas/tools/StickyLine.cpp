/*
 * Decides how a new line's start attaches to the figure under the pointer, shows that choice and
 * carries it out. stickyLineChoiceAtPoint yields a StickyLineChoice, which drawStickyLineFeedback
 * paints and attachLineStartToFigure applies. Both must be given the figure the choice was made
 * for, because pointIndex counts into that figure's connection points.
 */
#include "canvas/tools/StickyLine.h"

#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include "hvcore/ColorStrings.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

// The two rings are radii and the width is the pen's, so the outer stroke covers 5 to 7 from the
// centre.
constexpr double kOuterRing = 6.0;
constexpr double kInnerRing = 3.0;
constexpr double kRingWidth = 2.0;

QColor colour(const char* text, double alpha)
{
    QColor result = hvcore::colorForString(QString::fromLatin1(text));
    result.setAlphaF(alpha);
    return result;
}

// Both connection point modes share a colour; the filled disc tells them apart. The default covers
// the centre mode and any unknown value.
const char* glowColourOfMode(int mode)
{
    switch (mode) {
    case kStickyLineSpot:
        return "#ffbe63";
    case kStickyLineClosestPoint:
    case kStickyLineChosenPoint:
        return "#e6a2ff";
    default:
        return "#8dff81";
    }
}

void addRings(QPainterPath& path, const QPointF& centre)
{
    path.addEllipse(centre, kOuterRing, kOuterRing);
    path.addEllipse(centre, kInnerRing, kInnerRing);
}

} // namespace

// With Command up this is an exclusive or: preference on with Control gives off, preference off
// with Control gives on.
bool isStickySnappingInForce(bool preferenceOn, bool commandDown, bool controlDown)
{
    return commandDown || (preferenceOn != controlDown);
}

StickyLineChoice stickyLineChoiceAtPoint(const TXBaseFigure& figure, const QPointF& point, bool commandDown,
                                         double tolerance)
{
    // Tested before the outline, so a line or a held Command gives the spot wherever the point is.
    if (figure.kind() == TXFigureKind::Line || commandDown)
        return {kStickyLineSpot, 0};
    if (!figure.strokeContainsPoint(point, tolerance))
        return {kStickyLineCenter, 0};
    const QList<QPointF> points = figure.allConnectionPoints();
    // Takes the first point in reach, not the nearest: with points at x 100 and 110 and the
    // pointer at 106, on the same height, index 0 wins. The reach is a square, so 8 off on both
    // axes still counts.
    for (int index = 0; index < points.size(); ++index) {
        if (std::abs(points[index].x() - point.x()) <= kStickyLineChosenPointReach &&
            std::abs(points[index].y() - point.y()) <= kStickyLineChosenPointReach)
            return {kStickyLineChosenPoint, index};
    }
    return {kStickyLineClosestPoint, 0};
}

void drawStickyLineFeedback(QPainter& painter, const TXBaseFigure& figure, const QPointF& point,
                            const StickyLineChoice& choice, const QRectF& rect)
{
    const char* name = glowColourOfMode(choice.mode);
    painter.save();
    TXFigureRenderer::drawGlowOfFigureInRect(painter, figure, rect, colour(name, 0.5));
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath rings;
    QList<QPointF> points;
    if (choice.mode == kStickyLineSpot) {
        addRings(rings, point);
    } else if (choice.mode == kStickyLineCenter) {
        addRings(rings, figure.bounds().center());
    } else {
        points = figure.allConnectionPoints();
        for (const QPointF& connection : points)
            addRings(rings, connection);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour(name, 0.9), kRingWidth));
    painter.drawPath(rings);
    // Only the connection point modes fill the list, and it is read afresh here, so an index from
    // an earlier choice is checked against its present size.
    if (choice.mode == kStickyLineChosenPoint && choice.pointIndex >= 0 && choice.pointIndex < points.size()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour("#c731ff", 0.9));
        painter.drawEllipse(points[choice.pointIndex], kOuterRing, kOuterRing);
    }
    painter.restore();
}

QRectF stickyLineFeedbackArea(const TXBaseFigure& figure, double tolerance)
{
    // Glow and rings overlap, so the wider of the two counts. The tolerance leaves room for rings
    // centred on a pointer that far outside the figure, and the 1 for soft edges.
    const double reach = qMax(TXFigureRenderer::kGlowWidth, kOuterRing + kRingWidth) + tolerance + 1;
    return TXFigureRenderer::drawingBoundsOfFigure(figure).adjusted(-reach, -reach, reach, reach);
}

// Always sets point 0. Only the spot mode uses the point and only the chosen mode the index; an
// unknown mode or a null figure leaves the line as it was.
void attachLineStartToFigure(TXLineFigure& line, const std::shared_ptr<TXBaseFigure>& figure,
                             const StickyLineChoice& choice, const QPointF& point)
{
    if (!figure)
        return;
    switch (choice.mode) {
    case kStickyLineCenter:
        line.setSnapInfoAtPointIndexToCenterOfFigure(0, figure);
        break;
    case kStickyLineSpot:
        line.setSnapInfoAtPointIndexToPositionOnFigureWithPoint(0, figure, point);
        break;
    case kStickyLineClosestPoint:
        line.setSnapInfoAtPointIndexToClosestConnectionPointOnFigure(0, figure);
        break;
    case kStickyLineChosenPoint:
        line.setSnapInfoAtPointIndexToSpecificConnectionPointOnFigureAtConnectionPointIndex(0, figure,
                                                                                            choice.pointIndex);
        break;
    default:
        break;
    }
}

} // namespace canvas
