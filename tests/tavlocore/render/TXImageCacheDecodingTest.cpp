// The screen's decodes of the image cache: nothing waits for them, they fit
// the pixels asked for, and output still gets every pixel at once.
#include "tavlocore/render/TXImageCache.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

using tavlocore::TXImageCache;

namespace {

// A failed save is reported but does not stop the caller, which still gets the path.
QString writePicture(const QTemporaryDir& folder, const QString& name, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

TEST(TXImageCacheDecoding, ScreenDecodesComeLaterAtThePixelsAskedForAndOutputGetsEveryPixel)
{
    QTemporaryDir folder;
    const QString path = writePicture(folder, QStringLiteral("Wide.png"), QSize(800, 400), Qt::darkCyan);
    TXImageCache cache;
    // The spy has to be connected before the first ask, since it records only signals sent after
    // that.
    QSignalSpy arrivals(&cache, &TXImageCache::imageAvailable);

    const TXImageCache::Picture first = cache.imageAtPathForPixelSize(path, QSize(100, 50));
    EXPECT_TRUE(first.image.isNull()) << "a paint never waits for the decode";
    EXPECT_FALSE(first.failed);
    // The test runs no event loop of its own, so the arrival must have been signalled by the time
    // this returns.
    cache.waitForDecodes();
    EXPECT_FALSE(cache.isDecoding());
    ASSERT_EQ(arrivals.count(), 1);
    EXPECT_EQ(arrivals.first().first().toString(), path);

    struct Step {
        const char* what;
        QSize asked;
        QSize shownAtOnce;
        QSize shownOnceIn;
    };
    // The steps run in order, each relying on what the earlier ones left in the cache. Widths step
    // through 64, about 91, 128, 181, 256, 362 and 512: an ask of 100 takes 128, and one of 400
    // passes 362 and takes 512. The height follows the picture's two to one shape.
    const Step steps[] = {
        {"fitted to the next step of 64 pixels times a power of two's root", QSize(100, 50), QSize(128, 64),
         QSize(128, 64)},
        {"smaller asks are served by what is held", QSize(40, 20), QSize(128, 64), QSize(128, 64)},
        {"a larger ask shows the smaller picture until its own is in", QSize(400, 200), QSize(128, 64),
         QSize(512, 256)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The first step finds its picture at once because the same size was asked for and waited
        // for above.
        EXPECT_EQ(cache.imageAtPathForPixelSize(path, step.asked).image.size(), step.shownAtOnce);
        cache.waitForDecodes();
        EXPECT_EQ(cache.imageAtPathForPixelSize(path, step.asked).image.size(), step.shownOnceIn);
    }

    // This comes last, because once the whole picture is held even an ask of 10 pixels is answered
    // with 800 by 400.
    EXPECT_EQ(cache.imageAtPath(path).size(), QSize(800, 400)) << "output decodes every pixel at once";
    EXPECT_EQ(cache.imageAtPathForPixelSize(path, QSize(10, 10)).image.size(), QSize(800, 400))
        << "the whole picture then serves the screen too";
}

TEST(TXImageCacheDecoding, FilesThatAreNoPictureFailOnceTheirDecodeHasFoundOut)
{
    QTemporaryDir folder;
    QFile text(folder.filePath(QStringLiteral("Notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    QFile damaged(folder.filePath(QStringLiteral("Damaged.png")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The eight signature bytes are right and only what follows is broken, so looking at the start
    // of the file is not enough to find the damage.
    damaged.write("\x89PNG\r\n\x1a\n garbage");
    damaged.close();

    TXImageCache cache;
    EXPECT_TRUE(cache.imageAtPathForPixelSize(folder.filePath(QStringLiteral("Gone.png")), QSize(50, 50)).failed)
        << "a missing file fails at once";
    // An empty path fails in the same call, with no wait for a decode.
    EXPECT_TRUE(cache.imageAtPathForPixelSize(QString(), QSize(50, 50)).failed);
    for (const QString& path : {text.fileName(), damaged.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        const TXImageCache::Picture asked = cache.imageAtPathForPixelSize(path, QSize(50, 50));
        EXPECT_FALSE(asked.failed) << "the paint does not read the file";
        EXPECT_TRUE(asked.image.isNull());
        cache.waitForDecodes();
        // The failure shows only on an ask made after the decode has ended; the earlier answer was
        // a copy and stays as it was.
        EXPECT_TRUE(cache.imageAtPathForPixelSize(path, QSize(50, 50)).failed);
        EXPECT_TRUE(cache.imageAtPath(path).isNull());
    }
}

} // namespace
