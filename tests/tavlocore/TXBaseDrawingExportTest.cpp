#include "render/RenderTestSupport.h"

#include "tavlocore/render/TXFigurePictures.h"

#include "platform/Log.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace rendertest;

namespace {

// The value of a short tag in the first directory of a TIFF file.
std::optional<quint32> tiffTagValue(const QByteArray& bytes, quint16 wanted)
{
    if (bytes.size() < 8)
        return std::nullopt;
    const bool little = bytes.startsWith("II");
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const auto read16 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint16>(data + at) : qFromBigEndian<quint16>(data + at);
    };
    const auto read32 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(data + at) : qFromBigEndian<quint32>(data + at);
    };
    const qsizetype directory = read32(4);
    if (directory + 2 > bytes.size())
        return std::nullopt;
    const int entries = read16(directory);
    for (int index = 0; index < entries; ++index) {
        const qsizetype entry = directory + 2 + index * 12;
        if (entry + 12 > bytes.size())
            return std::nullopt;
        if (read16(entry) == wanted)
            return read16(entry + 2) == 3 ? quint32(read16(entry + 8)) : read32(entry + 8);
    }
    return std::nullopt;
}

QImage readTIFF(const QByteArray& bytes, QSize* size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "tiff");
    *size = reader.size();
    return reader.read();
}

// Two red rectangles with a gap between them.
struct ExportFixture : DrawingFixture {
    ExportFixture()
    {
        add(left);
        add(right);
    }

    TXFigureList both() const { return {left, right}; }

    std::shared_ptr<TXBaseShape> left = rectangle(QRectF(20, 20, 80, 50), kRed);
    std::shared_ptr<TXBaseShape> right = rectangle(QRectF(200, 20, 80, 50), kRed);
};

constexpr quint16 kTIFFCompressionTag = 259;
constexpr quint32 kTIFFCompressionLZW = 5;

} // namespace

TEST(TXBaseDrawingExport, TIFFShowsTheFiguresOverTheirAreaOrTheGivenRectangle)
{
    ExportFixture f;
    const QRectF painted = f.left->drawingBounds().united(f.right->drawingBounds());
    struct Case {
        const char* what;
        QRectF rect;
        bool transparent;
        QRectF area;
    };
    const Case cases[] = {
        {"their own area, transparent", QRectF(), true, painted},
        {"their own area, opaque", QRectF(), false, painted},
        {"a given rectangle", QRectF(0, 0, 320, 120), true, QRectF(0, 0, 320, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = f.drawing->exportTIFFWithFiguresWithRectTransparent(f.both(), c.rect, c.transparent);
        ASSERT_TRUE(bytes.startsWith("II*") || bytes.startsWith("MM")) << "a TIFF file";
        EXPECT_EQ(tiffTagValue(bytes, kTIFFCompressionTag), kTIFFCompressionLZW);
        QSize size;
        const QImage image = readTIFF(bytes, &size);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(size, c.area.size().toSize());
        const QPoint inLeft = (QPointF(60, 45) - c.area.topLeft()).toPoint();
        const QPoint inGap = (QPointF(150, 45) - c.area.topLeft()).toPoint();
        EXPECT_TRUE(isClose(image.pixelColor(inLeft), kRed, 8));
        EXPECT_EQ(image.pixelColor(inLeft).alpha(), 255);
        EXPECT_EQ(image.pixelColor(inGap).alpha(), c.transparent ? 0 : 255);
        if (!c.transparent)
            EXPECT_EQ(image.pixelColor(inGap), QColor(Qt::white));
    }
}

TEST(TXBaseDrawingExport, OnlyTheListedFiguresAreDrawn)
{
    ExportFixture f;
    const QByteArray bytes =
        f.drawing->exportTIFFWithFiguresWithRectTransparent({f.right}, QRectF(0, 0, 320, 120), true);
    QSize size;
    const QImage image = readTIFF(bytes, &size);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(60, 45).alpha(), 0);
    EXPECT_TRUE(isClose(image.pixelColor(240, 45), kRed, 8));
}

TEST(TXBaseDrawingExport, PDFIsOnePageOfTheFigures)
{
    ExportFixture f;
    EXPECT_TRUE(f.drawing->exportPDFWithFiguresWithRect(f.both(), QRectF()).startsWith("%PDF"));
    EXPECT_TRUE(f.drawing->exportPDFWithFiguresWithRect(f.both(), QRectF(0, 0, 320, 120)).startsWith("%PDF"));
}

TEST(TXBaseDrawingExport, NothingToDrawGivesEmptyData)
{
    ExportFixture f;
    EXPECT_TRUE(f.drawing->exportTIFFWithFiguresWithRectTransparent({}, QRectF(), true).isEmpty());
    EXPECT_TRUE(f.drawing->exportPDFWithFiguresWithRect({}, QRectF()).isEmpty());
}

// Run in a process of its own, where Qt has not looked for image plugins
// yet: with no plugin folders it finds no TIFF writer.
TEST(TXBaseDrawingExportDeathTest, WithoutTheTIFFPluginTheExportIsEmptyAndLogged)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QCoreApplication::setLibraryPaths({});
            QStringList lines;
            platform::setLogSink([&](const QString& line) { lines.append(line); });
            ExportFixture f;
            const bool empty = f.drawing->exportTIFFWithFiguresWithRectTransparent(f.both(), QRectF(), true).isEmpty();
            const bool refused = empty && !TXFigurePictures::canWriteTIFF() && lines.size() == 1
                && lines.front().contains(QStringLiteral("TIFF"));
            // This process ends without its destructors: its test folder goes now.
            std::error_code ignored;
            std::filesystem::remove_all(QFile::encodeName(tavlo::test::TestEnvironment::root()).toStdString(), ignored);
            std::_Exit(refused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
