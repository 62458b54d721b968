// Pictures held in memory go through the same bounded reader as files.
#include "tavlocore/render/TXImageFiles.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// Encodes a plain picture into bytes through a buffer that writes straight into the returned
// array, so no file is involved.
QByteArray encoded(const QSize& size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

TEST(TXImageData, PicturesInMemoryAreReadByTheirHeaderWithinTheBounds)
{
    TXImageReadOptions fitting;
    fitting.fitting = QSize(50, 50);
    TXImageReadOptions small;
    // The bound is 10000 pixels; the 200 by 100 picture has 20000 and is refused with a null
    // image, not scaled down. Fitting, by contrast, scales it to 50 by 25 and keeps its shape.
    small.maximumPixels = 100 * 100;
    const struct {
        const char* name;
        QByteArray data;
        TXImageReadOptions options;
        QSize size;
    } cases[] = {
        {"PNG", encoded(QSize(120, 80), "PNG"), {}, QSize(120, 80)},
        {"JPEG", encoded(QSize(64, 32), "JPEG"), {}, QSize(64, 32)},
        {"fitted", encoded(QSize(200, 100), "PNG"), fitting, QSize(50, 25)},
        {"beyond the bound", encoded(QSize(200, 100), "PNG"), small, QSize()},
        {"damaged", encoded(QSize(120, 80), "PNG").left(40), {}, QSize()},
        {"no picture", QByteArray("BEGIN:VCARD"), {}, QSize()},
        {"empty", QByteArray(), {}, QSize()},
    };
    for (const auto& c : cases) {
        const QImage image = readImageData(c.data, c.options);
        // An invalid size in the table marks data that must give a null image. The damaged case
        // keeps 40 bytes, enough for the PNG signature and header but not for the pixels.
        if (c.size.isValid()) {
            EXPECT_EQ(image.size(), c.size) << c.name;
        } else {
            EXPECT_TRUE(image.isNull()) << c.name;
        }
    }
}

} // namespace
