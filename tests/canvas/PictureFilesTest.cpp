// HEIC photos and JPEG 2000 pictures: read whole, fitted or by their header
// through the one picture reader, brought in as image figures, and drawn in
// output at once and on the canvas once decoded.
#include "transfer/CopyCommandsTestFixture.h"

#include "support/PictureTestFiles.h"

#include "canvas/transfer/FigurePlacement.h"

#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/render/TXImageCache.h"
#include "tavlocore/render/TXImageFiles.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tavlocore;
using transfertest::CanvasFixture;

namespace {

// Compares each channel loosely, since lossy coding can shift a colour a little. Grey 90 accepts
// 76 to 104 and grey 244 starts at 230, so the two greys told apart on the canvas cannot be
// confused.
bool isGrey(const QColor& colour, int grey)
{
    constexpr int kTolerance = 14;
    return qAbs(colour.red() - grey) <= kTolerance && qAbs(colour.green() - grey) <= kTolerance
        && qAbs(colour.blue() - grey) <= kTolerance;
}

TEST(PictureFiles, HEICAndJPEG2000AreReadWholeFittedAndByTheirHeader)
{
    // The size is the picture's own, fitted is its size within 16 by 16, and grey is the value
    // expected at its centre.
    struct Case {
        const char* what;
        QString name;
        std::function<bool(const QString&)> write;
        QSize size;
        QSize fitted;
        int grey;
    };
    const Case cases[] = {
        {"HEIC", QStringLiteral("Photo.heic"),
         [](const QString& path) { return tavlo::test::writeHEIC(path, 64, 48); }, QSize(64, 48), QSize(16, 12), 90},
        {"JPEG 2000", QStringLiteral("Scan.jp2"),
         [](const QString& path) { return tavlo::test::writeJPEG2000(path, 40, 30); }, QSize(40, 30), QSize(16, 12),
         128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = transfertest::filesFolder() + QLatin1Char('/') + c.name;
        // Fails the test but goes on, so the other format is still tried.
        if (!c.write(path)) {
            ADD_FAILURE() << "cannot write the picture here";
            continue;
        }
        EXPECT_TRUE(canReadImageFile(path));
        EXPECT_EQ(imageFileSize(path), c.size);
        const QImage whole = readImageFile(path);
        // Fatal, because the pixel read next must lie inside the image.
        ASSERT_EQ(whole.size(), c.size);
        EXPECT_TRUE(isGrey(whole.pixelColor(c.size.width() / 2, c.size.height() / 2), c.grey));
        TXImageReadOptions fitting;
        fitting.fitting = QSize(16, 16);
        // The proportions are kept: 64 by 48 shrinks by 4 and 40 by 30 by 2.5, both to 16 by 12.
        EXPECT_EQ(readImageFile(path, fitting).size(), c.fitted);
        TXImageReadOptions bounded;
        // One pixel short of the picture, 3071 for the 64 by 48 one, so the bound is tested right
        // at its edge.
        bounded.maximumPixels = qint64(c.size.width()) * c.size.height() - 1;
        EXPECT_TRUE(readImageFile(path, bounded).isNull()) << "beyond the bound nothing is decoded";

        // Bytes that are no such picture.
        const QString damaged = transfertest::writeFile(QStringLiteral("Damaged.") + QFileInfo(c.name).suffix(),
                                                        "not a picture at all");
        // The damaged file keeps the format's suffix, so a check of the name alone would accept
        // it.
        EXPECT_FALSE(canReadImageFile(damaged));
        EXPECT_FALSE(imageFileSize(damaged).isValid());
        EXPECT_TRUE(readImageFile(damaged).isNull());
    }

    // A pipe is never opened, so nothing waits for a writer.
    const QString pipe = transfertest::filesFolder() + QStringLiteral("/Pipe.png");
    // Opening a pipe for reading normally blocks until a writer opens it too. The picture suffix
    // makes sure the name is not what gets it refused.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(readImageFile(pipe).isNull());
    EXPECT_FALSE(canReadImageFile(pipe));
    EXPECT_FALSE(imageFileSize(pipe).isValid());
    // The time covers all three calls, so none of them may wait.
    EXPECT_LT(waited.elapsed(), 1000);
    QFile::remove(pipe);
}

TEST(PictureFiles, AHEICPhotoComesInAsAnImageFigureThatDraws)
{
    CanvasFixture canvas;
    const QString photo = transfertest::filesFolder() + QStringLiteral("/Beach.heic");
    ASSERT_TRUE(tavlo::test::writeHEIC(photo, 64, 48));
    const TXAssetPointer asset = canvas.space.addFileAsset(photo);
    const TXFigureList made = canvas::FigurePlacement::createFiguresForAssets({asset});
    // Fatal, because front() needs an element.
    ASSERT_EQ(made.size(), 1u);
    const auto figure = std::dynamic_pointer_cast<TXImageFigure>(made.front());
    ASSERT_TRUE(figure) << "a picture, not a file";
    // The new figure takes the picture's pixel size as its bounds.
    EXPECT_EQ(figure->bounds().size(), QSizeF(64, 48));
    canvas.space.quietly([&] {
        figure->setPenWidth(0);
        figure->setBounds(QRectF(100, 100, 64, 48));
    });
    canvas.space.add(figure);

    // The canvas paints a light ground first and the photo once it is in.
    canvas.shown.settle();
    // Decodes under way are waited for before the cache is cleared; one that finished later could
    // put the photo back and spoil the first grab.
    TXImageCache::shared().waitForDecodes();
    TXImageCache::shared().clear();
    // The centre of the figure: (100 + 32, 100 + 24).
    const QPoint middle = canvas.view()->convertPointToWidget(QPointF(132, 124)).toPoint();
    // This grab finds the cache empty, so it shows the light ground.
    EXPECT_TRUE(isGrey(canvas.view()->grab().toImage().pixelColor(middle), 244));
    // Once the decode is done, settling lets the canvas catch up before the second grab.
    TXImageCache::shared().waitForDecodes();
    canvas.shown.settle();
    EXPECT_TRUE(isGrey(canvas.view()->grab().toImage().pixelColor(middle), 90));

    // Output draws it at once, every pixel.
    TXImageCache::shared().clear();
    // Called straight after the clear with no wait in between, so the photo has to be decoded
    // within the call. At scale 1.0 the figure's centre is pixel (32, 24).
    const QImage output = canvas.view()->imageInsideRect(QRectF(100, 100, 64, 48), 1.0);
    EXPECT_TRUE(isGrey(output.pixelColor(32, 24), 90));
}

} // namespace
