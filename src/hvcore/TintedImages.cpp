#include "hvcore/TintedImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

namespace hvcore {

QImage tintedImageWithColor(const QImage& image, const QColor& color)
{
    if (image.isNull())
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    painter.end();
    return result;
}

QIcon tintedImageWithColor(const QIcon& image, const QColor& color, const QSize& pixelSize)
{
    if (image.isNull())
        return image;
    const QImage drawn = image.pixmap(pixelSize).toImage();
    return QIcon(QPixmap::fromImage(tintedImageWithColor(drawn, color)));
}

const QImage& checkMarkTemplateImage()
{
    static const QImage image = [] {
        QImage drawn(kCheckMarkTemplateSide, kCheckMarkTemplateSide, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath check;
        check.moveTo(3.5, 8.5);
        check.lineTo(6.5, 11.5);
        check.lineTo(12.5, 4.5);
        painter.drawPath(check);
        return drawn;
    }();
    return image;
}

} // namespace hvcore
