/*
 * Draws the small flag pictures in code and hands them out as images. A flag is named by a string
 * that either is one of the known constants or carries a number after a prefix; a string that fits
 * neither gives a null image. Pictures found by name go through one cache shared by all threads
 * behind a mutex, while bookmark ribbons are drawn anew on each call in the colours of the
 * preferences. All drawing uses the coordinates of a square with side kImageSide.
 */
#include "tavlocore/render/TXBaseFlag.h"

#include "tavlocore/preferences/TXPreferences.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavlocore {

namespace {

// Flags are drawn at twice their point size, so they stay sharp when zoomed in a step.
constexpr int kImageSide = 32;

// The fill is needed because a new QImage starts with undefined pixels, which would show around
// the flag.
QImage blankImage(int side = kImageSide)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Priorities outside 1 to 5 are clamped, so the index stays within the table: 1 gives the first
// colour, 5 and above the last.
QColor priorityColor(int priority)
{
    static const QColor colors[5] = {QColor(120, 170, 220), QColor(90, 180, 120), QColor(240, 190, 40),
                                     QColor(240, 130, 40), QColor(220, 50, 50)};
    return colors[qBound(1, priority, 5) - 1];
}

void drawBadge(QPainter& painter, const QColor& fill, const QString& text)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(2, 2, kImageSide - 4, kImageSide - 4), 6, 6);
    if (text.isEmpty())
        return;
    QFont font;
    // A size in pixels keeps the digit in proportion to the badge whatever the resolution of the
    // image.
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, kImageSide, kImageSide), Qt::AlignCenter, text);
}

QPainterPath starPath()
{
    QPainterPath path;
    // The centre sits 1 lower because a five-pointed star reaches further up than down. From y =
    // 17 the top tip lies at 3 and the lower tips at about 28.3, which leaves similar margins.
    const QPointF centre(kImageSide / 2.0, kImageSide / 2.0 + 1);
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 14.0 : 6.0;
        // Steps of 36 degrees starting straight up, as y grows downwards. Even corners are tips at
        // radius 14, odd ones notches at radius 6.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Runs with the cache's mutex held, so it must not call imageForFlagUUID, which would wait for
// itself.
QImage drawImageForFlagUUID(const QString& flagUUID)
{
    QImage image = blankImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (flagUUID.startsWith(QLatin1String("Priority"))) {
        bool ok = false;
        const int priority = flagUUID.mid(8).toInt(&ok);
        // "Priority3" is drawn as a 3, while "Priority", "Priority9" and "Priorityx" give a null
        // image.
        if (!ok || priority < 1 || priority > 5)
            return {};
        drawBadge(painter, priorityColor(priority), QString::number(priority));
    } else if (flagUUID.startsWith(QLatin1String("Checked"))) {
        bool ok = false;
        const int percent = flagUUID.mid(7).toInt(&ok);
        if (!ok || percent < 0 || percent > 100)
            return {};
        const QRectF box(3, 3, kImageSide - 6, kImageSide - 6);
        painter.setPen(QPen(QColor(90, 90, 90), 2.5));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 4, 4);
        // 0 leaves the box empty, 100 gets the tick, and what lies between fills the box from the
        // bottom. At 50 the inner height of 22 gives a bar of 11, from y = 16 down to 27.
        if (percent > 0 && percent < 100) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(90, 160, 230));
            painter.drawRect(QRectF(box.left() + 2, box.bottom() - 2 - (box.height() - 4) * percent / 100.0,
                                    box.width() - 4, (box.height() - 4) * percent / 100.0));
        } else if (percent == 100) {
            QPainterPath tick;
            tick.moveTo(8, 16);
            tick.lineTo(14, 23);
            tick.lineTo(25, 8);
            painter.setPen(QPen(QColor(40, 150, 60), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Qt fills an open path as if it were closed, so the box's white brush has to go
            // before the tick is drawn.
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        }
    } else if (flagUUID == kTXFlagUUIDStar) {
        painter.setPen(QPen(QColor(200, 140, 0), 1.5));
        painter.setBrush(QColor(255, 200, 0));
        painter.drawPath(starPath());
    } else if (flagUUID == kTXFlagUUIDTag) {
        QPainterPath label;
        label.moveTo(4, 8);
        label.lineTo(18, 8);
        label.lineTo(28, 16);
        label.lineTo(18, 24);
        label.lineTo(4, 24);
        label.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(110, 110, 120));
        painter.drawPath(label);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(18, 16), 2.5, 2.5);
    } else if (flagUUID == kTXFlagUUIDNote) {
        painter.setPen(QPen(QColor(170, 140, 40), 1.5));
        painter.setBrush(QColor(255, 235, 130));
        painter.drawRect(QRectF(5, 4, 22, 24));
        for (int y = 11; y <= 23; y += 6)
            painter.drawLine(QPointF(9, y), QPointF(23, y));
    } else if (flagUUID == kTXFlagUUIDDates) {
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4, 6, 24, 22));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 60, 60));
        // Drawn after the outlined page and without a pen, so it covers the top part of the
        // outline.
        painter.drawRect(QRectF(4, 6, 24, 7));
    } else if (flagUUID == kTXFlagUUIDReferences) {
        painter.setPen(QPen(QColor(70, 110, 190), 3.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(5, 11, 12, 10));
        painter.drawEllipse(QRectF(15, 11, 12, 10));
    } else if (flagUUID == kTXFlagUUIDAction) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 130, 220));
        painter.drawEllipse(QRectF(3, 3, kImageSide - 6, kImageSide - 6));
        QPainterPath arrow;
        arrow.moveTo(12, 9);
        arrow.lineTo(22, 16);
        arrow.lineTo(12, 23);
        arrow.closeSubpath();
        painter.setBrush(Qt::white);
        painter.drawPath(arrow);
    } else {
        return {};
    }
    return image;
}

} // namespace

// The lock is held from lookup to insertion, so two threads asking for the same new flag do not
// both draw it; the second finds the first one's picture. The returned image shares its pixels
// with the cached one until either is changed.
QImage TXBaseFlag::imageForFlagUUID(const QString& flagUUID)
{
    // Flags are drawn on the canvas over and over; their pictures never change.
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    QMutexLocker lock(&mutex);
    const auto found = cache.constFind(flagUUID);
    if (found != cache.constEnd())
        return *found;
    const QImage image = drawImageForFlagUUID(flagUUID);
    // Null images are kept as well, so unknown names also take up room. Once 256 entries are
    // reached nothing is dropped, and further names are drawn on every call.
    if (cache.size() < 256)
        cache.insert(flagUUID, image);
    return image;
}

// A priority outside 1 to 5 gives a null image, not the nearest badge.
QImage TXBaseFlag::imageForPriority(int priority)
{
    return imageForFlagUUID(QStringLiteral("Priority%1").arg(priority));
}

// The picture is a square of twice the larger side, rounded up: 10.5 by 8 gives 21 pixels. An
// empty size still gives 1 pixel, and an index outside the colour list gives a grey ribbon.
QImage TXBaseFlag::bookmarkFlagImageWithColorIndexOfSize(int colorIndex, const QSizeF& size)
{
    const QList<QColor> colors = TXPreferences::bookmarkColors();
    const QColor color = colorIndex >= 0 && colorIndex < colors.size() ? colors.at(colorIndex) : QColor(Qt::gray);
    const int side = qMax(1, int(std::ceil(qMax(size.width(), size.height()) * 2)));
    QImage image = blankImage(side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales the painter so that the ribbon's points can be given in the same 32-unit square as
    // the other flags.
    painter.scale(side / double(kImageSide), side / double(kImageSide));
    QPainterPath ribbon;
    ribbon.moveTo(8, 3);
    ribbon.lineTo(24, 3);
    ribbon.lineTo(24, 29);
    ribbon.lineTo(16, 22);
    ribbon.lineTo(8, 29);
    ribbon.closeSubpath();
    painter.setPen(QPen(color.darker(130), 1.5));
    painter.setBrush(color);
    painter.drawPath(ribbon);
    return image;
}

} // namespace tavlocore
