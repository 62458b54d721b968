/*
 * Draws the small icons for the selection, line and shape tools in code instead of loading image
 * files. Each public function passes a drawing lambda to drawnImage(), which prepares a
 * transparent pixmap and a painter with a one-unit pen in a palette colour, runs the lambda at
 * once and wraps the result in an icon. Selection and line variants other than 0 take the
 * highlight colour, shapes the normal text colour.
 */
#include "canvas/ToolImages.h"

#include "tavlocore/figures/TXShapeShifter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <functional>

namespace canvas {

namespace {

constexpr int kSide = 16;
// Drawn at twice the size, so the menus stay sharp on dense screens.
constexpr qreal kPixelRatio = 2.0;

QColor inkColor(bool accent)
{
    // The palette is read at each call, so an icon keeps the colours of the moment it was drawn.
    const QPalette palette = QGuiApplication::palette();
    return accent ? palette.color(QPalette::Highlight) : palette.color(QPalette::WindowText);
}

QIcon drawnImage(bool accent, const std::function<void(QPainter&)>& draw)
{
    // The pixmap is 32 by 32 device pixels; with the ratio set before the painter starts, the
    // lambdas draw in 16 by 16 units.
    QPixmap pixmap(int(kSide * kPixelRatio), int(kSide * kPixelRatio));
    pixmap.setDevicePixelRatio(kPixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(inkColor(accent), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    // Ended first, so that the drawing is complete before the icon takes the pixmap.
    painter.end();
    return QIcon(pixmap);
}

// A filled arrowhead at `tip`, pointing away from `from`.
void drawArrowhead(QPainter& painter, const QPointF& tip, const QPointF& from)
{
    // The line runs backwards from the tip, and setLength() and setAngle() keep its start, so both
    // wings begin at the tip. For a tip at (14, 2) and a start at (2, 14) the angle is 225 degrees
    // and the wings lie at 255 and 195.
    const QLineF back(tip, from);
    QLineF wing = back;
    wing.setLength(5.0);
    QLineF left = wing;
    left.setAngle(back.angle() + 30);
    QLineF right = wing;
    right.setAngle(back.angle() - 30);
    QPainterPath head(tip);
    head.lineTo(left.p2());
    head.lineTo(right.p2());
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

} // namespace

QIcon selectionToolImage(qint64 mode)
{
    return drawnImage(mode != 0, [mode](QPainter& painter) {
        if (mode == 1) {
            painter.drawRect(QRectF(1.5, 1.5, 8, 8));
            painter.drawRect(QRectF(6.5, 6.5, 8, 8));
            // Handles at the corners of the front square.
            for (const double x : {6.5, 14.5})
                for (const double y : {6.5, 14.5})
                    painter.fillRect(QRectF(x - 1, y - 1, 2, 2), painter.pen().color());
            return;
        }
        if (mode == 2) {
            QPainterPath scribble(QPointF(1.5, 11));
            scribble.cubicTo(QPointF(4, 2), QPointF(7, 2), QPointF(7, 8));
            scribble.cubicTo(QPointF(7, 14), QPointF(11, 14), QPointF(14.5, 4));
            painter.drawPath(scribble);
            return;
        }
        QPainterPath arrow(QPointF(4, 1.5));
        arrow.lineTo(QPointF(4, 13));
        arrow.lineTo(QPointF(7, 10));
        arrow.lineTo(QPointF(9.5, 14.5));
        arrow.lineTo(QPointF(11, 13.5));
        arrow.lineTo(QPointF(8.5, 9.5));
        arrow.lineTo(QPointF(12.5, 9.5));
        arrow.closeSubpath();
        // The arrow is the one filled shape here, so it replaces the empty brush that drawnImage()
        // set.
        painter.setBrush(painter.pen().color());
        painter.drawPath(arrow);
    });
}

QIcon lineToolImage(qint64 lineKind)
{
    return drawnImage(lineKind != 0, [lineKind](QPainter& painter) {
        const QPointF start(2, 14);
        const QPointF end(14, 2);
        painter.drawLine(start, end);
        if (lineKind >= 1)
            drawArrowhead(painter, end, start);
        if (lineKind == 2)
            drawArrowhead(painter, start, end);
    });
}

QIcon shapeToolImage(const QString& shapeName)
{
    const tavlocore::TXShapeShifter* shifter = tavlocore::TXShapeShifter::shapeShifterWithName(shapeName);
    // The default name must belong to an existing shape, because the lambda uses the result
    // without another check.
    if (!shifter)
        shifter = tavlocore::TXShapeShifter::shapeShifterWithName(tavlocore::TXShapeShifter::defaultShapeName());
    return drawnImage(false, [shifter](QPainter& painter) {
        // The half-unit inset keeps the pen inside the image: a line centred on 0.5 covers 0 to 1.
        // The oval is narrowed from 15 to 13 units.
        QRectF bounds(0.5, 0.5, 15, 15);
        // An oval the width of the square would read as a circle.
        if (shifter->internalName() == QLatin1String("Oval"))
            bounds.adjust(1.0, 0, -1.0, 0);
        painter.drawPath(shifter->bezierPathWithBounds(bounds));
    });
}

} // namespace canvas
