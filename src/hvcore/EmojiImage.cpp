/*
 * Renders a string into a fixed 128 by 128 pixel image with QPainter.
 */
#include "hvcore/EmojiImage.h"

#include <QFont>
#include <QPainter>

namespace hvcore {

QImage imageFromEmojiWithColor(const QString& text, const QColor& color)
{
    if (text.isEmpty())
        return {};
    // Large enough for organizer rows on dense screens.
    constexpr int side = 128;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    // Comes to 96 pixels, which leaves a margin around the glyph.
    font.setPixelSize(side * 3 / 4);
    painter.setFont(font);
    painter.setPen(color.isValid() ? color : QColor(Qt::black));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, text);
    return image;
}

} // namespace hvcore
