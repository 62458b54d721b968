/*
 * Encodes an image into memory by pointing a QImageWriter at a buffer over a byte array.
 */
#include "hvcore/ImageEncoding.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace hvcore {

QByteArray encodedImage(const QImage& image, const char* format, int quality)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    // A failed write may leave partial output in bytes, so an empty array is returned instead.
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace hvcore
