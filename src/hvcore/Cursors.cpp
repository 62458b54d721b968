/*
 * Draws mouse cursors in code. Each function paints onto a transparent pixmap and wraps it in a
 * QCursor with its hot spot. Brush outlines share one helper and the two magnifiers another, both
 * painting a wide light pass under a narrow dark one; the disappearing item cursor is drawn on its
 * own.
 */
#include "hvcore/Cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace hvcore {

namespace {

// The lower limit keeps some open ground inside the outline.
constexpr int kSmallestSide = 3;
// Larger cursors are refused by some window systems.
constexpr int kLargestSide = 256;

QCursor outlineCursor(int size, bool circle)
{
    const int side = qBound(kSmallestSide, size, kLargestSide);
    // A pixel around the outline for its light rim.
    QPixmap pixmap(side + 2, side + 2);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the cursor.
        QPainter painter(&pixmap);
        // The square goes without smoothing, as its edges lie on whole pixels and stay sharp.
        painter.setRenderHint(QPainter::Antialiasing, circle);
        // The half-pixel offset centres the pen on a pixel row. For size 10 the pixmap is 12 wide
        // and the frame runs from 1.5 to 10.5, so the 1-pixel dark line covers 1 to 11, exactly
        // ten pixels, and the 3-pixel light one 0 to 12.
        const QRectF frame(1.5, 1.5, side - 1, side - 1);
        // The light pass must come first, or it would cover the dark line.
        for (const auto& [colour, width] : {std::pair{QColor(255, 255, 255, 200), 3.0}, std::pair{QColor(0, 0, 0), 1.0}}) {
            painter.setPen(QPen(colour, width));
            painter.setBrush(Qt::NoBrush);
            if (circle)
                painter.drawEllipse(frame);
            else
                painter.drawRect(frame);
        }
    }
    return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
}

constexpr int kZoomCursorSide = 24;
constexpr double kLensRadius = 7.0;
const QPointF kLensCentre(9.5, 9.5);

QCursor magnifierCursor(bool plus)
{
    QPixmap pixmap(kZoomCursorSide, kZoomCursorSide);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The handle begins just outside the lens: 9.5 + 7 * 0.72 = 14.54 on both axes, about 7.13
        // from the centre against a radius of 7.
        const QPointF handleStart = kLensCentre + QPointF(kLensRadius, kLensRadius) * 0.72;
        const QPointF handleEnd(kZoomCursorSide - 2.0, kZoomCursorSide - 2.0);
        const double bar = kLensRadius * 0.55;
        // The extra 2 pixels of pen width leave a light rim of 1 pixel on each side of the dark
        // strokes.
        for (const auto& [colour, widen] : {std::pair{QColor(255, 255, 255, 220), 2.0}, std::pair{QColor(0, 0, 0), 0.0}}) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(colour, 1.5 + widen, Qt::SolidLine, Qt::RoundCap));
            painter.drawEllipse(kLensCentre, kLensRadius, kLensRadius);
            painter.drawLine(kLensCentre - QPointF(bar, 0), kLensCentre + QPointF(bar, 0));
            if (plus)
                painter.drawLine(kLensCentre - QPointF(0, bar), kLensCentre + QPointF(0, bar));
            painter.setPen(QPen(colour, 3.0 + widen, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(handleStart, handleEnd);
        }
    }
    // The hot spot takes whole pixels, so 9.5 is cut to 9.
    return QCursor(pixmap, int(kLensCentre.x()), int(kLensCentre.y()));
}

} // namespace

QCursor zoomInCursor()
{
    return magnifierCursor(true);
}

QCursor zoomOutCursor()
{
    return magnifierCursor(false);
}

QCursor circleCursorWithSize(int size)
{
    return outlineCursor(size, true);
}

QCursor rectangleCursorWithSize(int size)
{
    return outlineCursor(size, false);
}

// --- disappearing item cursor ---
QCursor disappearingItemCursor()
{
    constexpr int side = 24;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Overlapping puffs make the cloud; the light rim keeps it visible on dark ground.
        const QPointF puffs[] = {{8, 12}, {12.5, 8.5}, {16, 12.5}, {12, 15}};
        // Paired with the centres above by index; both arrays and the loop bound of 4 have to
        // change together.
        const double radii[] = {5, 5.5, 5, 4.5};
        QPainterPath cloud;
        for (int i = 0; i < 4; ++i)
            cloud.addEllipse(puffs[i], radii[i], radii[i]);
        cloud = cloud.simplified();
        painter.setPen(QPen(QColor(0, 0, 0), 1.0));
        painter.setBrush(QColor(255, 255, 255, 235));
        painter.drawPath(cloud);
        painter.setPen(QPen(QColor(0, 0, 0), 2.0, Qt::SolidLine, Qt::RoundCap));
        // The cross comes after the cloud, whose nearly opaque fill would hide it. Its strokes
        // meet at (12, 11.5), beside the hot spot at (12, 12).
        painter.drawLine(QPointF(9.5, 9), QPointF(14.5, 14));
        painter.drawLine(QPointF(14.5, 9), QPointF(9.5, 14));
    }
    return QCursor(pixmap, side / 2, side / 2);
}
// --- end disappearing item cursor ---

} // namespace hvcore
