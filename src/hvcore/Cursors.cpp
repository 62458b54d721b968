#include "hvcore/Cursors.h"

#include <QPainter>
#include <QPixmap>

namespace hvcore {

namespace {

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
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, circle);
        const QRectF frame(1.5, 1.5, side - 1, side - 1);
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

} // namespace

QCursor circleCursorWithSize(int size)
{
    return outlineCursor(size, true);
}

QCursor rectangleCursorWithSize(int size)
{
    return outlineCursor(size, false);
}

} // namespace hvcore
