/*
 * Exports lists of figures as TIFF and PDF data and reads the results back, the TIFF through Qt's
 * image reader and the PDF through its raw bytes or Poppler. Most tests share two red rectangles
 * with a gap, so that one point inside a figure and one between them tell what was drawn and what
 * lies behind. The PDF tests go from placing an area on paper to spreading it over several sheets.
 * A last test runs in a child process, because it needs Qt to find no image plugins.
 */
#include "render/RenderTestSupport.h"

#include "tavlocore/render/TXFigurePictures.h"

#include "platform/Log.h"
#include "platform/PrintInfo.h"
#include "support/TIFFTags.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace rendertest;
using tavlo::test::kTIFFCompressionLZW;
using tavlo::test::kTIFFCompressionTag;
using tavlo::test::tiffTagValue;

namespace {

// Takes the size from the file's header before decoding, so it can be checked apart from the
// pixels. Data that cannot be read gives a null image, which callers have to check for.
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
    // The two members are initialized before this body runs, so the shapes exist when they are
    // added.
    ExportFixture()
    {
        add(left);
        add(right);
    }

    TXFigureList both() const { return {left, right}; }

    std::shared_ptr<TXBaseShape> left = rectangle(QRectF(20, 20, 80, 50), kRed);
    std::shared_ptr<TXBaseShape> right = rectangle(QRectF(200, 20, 80, 50), kRed);
};

} // namespace

TEST(TXBaseDrawingExport, TIFFShowsTheFiguresOverTheirAreaOrTheGivenRectangle)
{
    ExportFixture f;
    // An empty rectangle passed to the export means the area the figures paint, which is the union
    // of their drawing bounds.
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
        // The two byte orders of TIFF: little-endian files begin with "II*", big-endian ones with
        // "MM".
        ASSERT_TRUE(bytes.startsWith("II*") || bytes.startsWith("MM")) << "a TIFF file";
        EXPECT_EQ(tiffTagValue(bytes, kTIFFCompressionTag), kTIFFCompressionLZW);
        QSize size;
        const QImage image = readTIFF(bytes, &size);
        ASSERT_FALSE(image.isNull());
        // One pixel stands for one unit of the drawing.
        EXPECT_EQ(size, c.area.size().toSize());
        // The image starts at the area's corner, so points in drawing coordinates are shifted by
        // it. (60, 45) lies in the left rectangle, which spans x 20 to 100, and (150, 45) in the
        // gap from 100 to 200.
        const QPoint inLeft = (QPointF(60, 45) - c.area.topLeft()).toPoint();
        const QPoint inGap = (QPointF(150, 45) - c.area.topLeft()).toPoint();
        EXPECT_TRUE(isClose(image.pixelColor(inLeft), kRed, 8));
        EXPECT_EQ(image.pixelColor(inLeft).alpha(), 255);
        // Transparency affects just the background; the figure itself was opaque in either case.
        EXPECT_EQ(image.pixelColor(inGap).alpha(), c.transparent ? 0 : 255);
        if (!c.transparent)
            EXPECT_EQ(image.pixelColor(inGap), QColor(Qt::white));
    }
}

TEST(TXBaseDrawingExport, OnlyTheListedFiguresAreDrawn)
{
    ExportFixture f;
    // The given rectangle starts at the origin, so pixels and drawing coordinates agree: x 60 is
    // where the unlisted left figure lies, and x 240 is inside the right one.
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

TEST(TXBaseDrawingExport, WithAPrintInfoTheFiguresLieWithinTheMarginsScaledDownOnly)
{
    const auto paper = [](QSizeF size, double margin) {
        platform::PrintInfo info;
        info.paperSize = size;
        info.topMargin = info.bottomMargin = info.leftMargin = info.rightMargin = margin;
        return info;
    };
    struct Case {
        const char* what;
        platform::PrintInfo info;
        QSizeF area;
        QRectF placed;
    };
    // The scale is the smallest of 1, available width / width and available height / height, and
    // the result sits at the top left of the printable area. For 1080 × 300 on 540 × 720 that is
    // 540 / 1080 = 0.5, giving 540 × 150. Margins of 60 on both sides exceed a sheet of 100, so
    // they are ignored and 200 × 50 is fitted to the full sheet as 100 × 25.
    const Case cases[] = {
        {"smaller than the margins: as it is", paper({612, 792}, 36), {200, 100}, {36, 36, 200, 100}},
        {"too wide: halved", paper({612, 792}, 36), {1080, 300}, {36, 36, 540, 150}},
        {"too tall: halved", paper({612, 792}, 36), {300, 1440}, {36, 36, 150, 720}},
        {"turned paper", paper({792, 612}, 36), {1440, 540}, {36, 36, 720, 270}},
        {"margins wider than the paper: the whole sheet", paper({100, 100}, 60), {200, 50}, {0, 0, 100, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TXFigurePictures::placementOfAreaOnPaper(c.area, c.info), c.placed);
    }
}

TEST(TXBaseDrawingExport, APDFWithAPrintInfoIsOneSheetOfItsPaper)
{
    ExportFixture f;
    const QRegularExpression mediaBox(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"));
    for (const QSizeF& size : {QSizeF(612, 792), QSizeF(792, 612)}) {
        platform::PrintInfo info;
        info.paperSize = size;
        const QByteArray pdf = f.drawing->exportPDFWithFiguresWithRectWithPrintInfo(f.both(), QRectF(), info);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        // Latin-1 maps every byte to one character, so the binary parts of the PDF cannot disturb
        // the search for the page size.
        const QRegularExpressionMatch match = mediaBox.match(QString::fromLatin1(pdf));
        ASSERT_TRUE(match.hasMatch());
        EXPECT_EQ(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()), size);
    }
    // A paper size alone makes no sheet: without figures the data is empty, not a blank page.
    EXPECT_TRUE(f.drawing->exportPDFWithFiguresWithRectWithPrintInfo({}, QRectF(), platform::PrintInfo()).isEmpty());
}

TEST(TXBaseDrawingExport, APDFWithAPrintInfoSpreadsALargerSelectionOverSheetsAsPrintingDoes)
{
    // Letter paper with half-inch margins: 540 by 720 points to draw on.
    platform::PrintInfo info;
    struct Case {
        const char* what;
        QSizeF area;
        int pages;
    };
    // The sheets are counted per direction on 540 × 720: a height of 1000 needs two rows, and a
    // width of 1000 needs two columns as well, making four. The last case would take 30 × 30 = 900
    // sheets and is put on one instead.
    const Case cases[] = {
        {"within the margins", {500, 700}, 1},
        {"taller than a sheet", {300, 1000}, 2},
        {"wider and taller", {1000, 1000}, 4},
        {"too many sheets: one, scaled down", {540 * 30, 720 * 30}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawingFixture f;
        // Two small squares in opposite corners stretch the selection to the wanted area.
        const auto top = rectangle(QRectF(0, 0, 40, 40), kRed);
        const auto bottom = rectangle(QRectF(c.area.width() - 40, c.area.height() - 40, 40, 40), kRed);
        f.add(top);
        f.add(bottom);
        const QByteArray pdf =
            f.drawing->exportPDFWithFiguresWithRectWithPrintInfo({top, bottom}, QRectF(), info);
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
        ASSERT_TRUE(document);
        ASSERT_EQ(document->numPages(), c.pages);
        // The position check below assumes full size on several tiles, which does not fit the case
        // that was scaled down.
        if (c.pages == 1)
            continue;
        // Each figure at its own size, the last one at the far corner of
        // the last sheet's tile.
        std::unique_ptr<Poppler::Page> last(document->page(c.pages - 1));
        ASSERT_TRUE(last);
        EXPECT_EQ(last->pageSizeF(), info.paperSize);
        // At 72 dots per inch one pixel is one point, so page coordinates serve as pixel
        // coordinates.
        const QImage image = last->renderToImage(72, 72);
        // The centre of the far square, 20 in from the corner, reduced to its place within the
        // last tile and moved by the margin of 36. For 1000 × 1000 that is 980 mod 540 = 440 and
        // 980 mod 720 = 260, hence pixel (476, 296).
        const QPointF inBottom = QPointF(36, 36)
            + QPointF(std::fmod(c.area.width() - 20, 540.0), std::fmod(c.area.height() - 20, 720.0));
        EXPECT_TRUE(isClose(image.pixelColor(inBottom.toPoint()), kRed, 16));
    }
}

TEST(TXBaseDrawingExport, OneSheetPDFKeepsATallSelectionOnOneSheet)
{
    DrawingFixture f;
    // Twice the printable height of 720, so the spreading export would need more than one sheet
    // for it.
    const auto tall = rectangle(QRectF(0, 0, 300, 1440), kRed);
    f.add(tall);
    const QByteArray pdf =
        f.drawing->exportPDFOnOneSheetWithFiguresWithRectWithPrintInfo({tall}, QRectF(), platform::PrintInfo());
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->numPages(), 1);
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
    // This style starts the test program anew for the child instead of just forking it, so the
    // child does not inherit image plugins that Qt has already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in the child would not reach the parent, so the findings are joined in
    // one flag that becomes the exit code. It is 0 when the data is empty, TIFF cannot be written
    // and exactly one line, naming TIFF, was logged. The plugin folders must be cleared and the
    // log sink set before the export runs.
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
