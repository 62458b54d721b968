#include "hvcore/TintedImages.h"

#include <QPainter>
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

} // namespace hvcore
