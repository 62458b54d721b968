/*
 * Checks the scribble of a drawing, whose single list holds ink strokes, pasted images and
 * erasures in the order they were made. The tests fill the list through setStrokes,
 * pasteImageToRect and eraseRect, then look at rendered pixels, at bounds or at the encoded form.
 * That order is part of the data: the codec stores strokes apart from the other marks, yet must
 * give back one list in the same sequence.
 */
#include "FigureTestContext.h"

#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXScribbleRenderer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QPainter>

using namespace tavlocore;

namespace {

// Builds a straight line with one pressure value per point. The default is full pressure at both
// ends; a caller with its own pressures passes two, so that both lists stay equally long.
TXScribbleStroke strokeFrom(QPointF from, QPointF to, const TXScribblePen& pen = TXScribblePen(),
                            QVector<float> pressures = {1.0f, 1.0f})
{
    TXScribbleStroke stroke;
    stroke.pen = pen;
    stroke.points = {from, to};
    stroke.pressures = pressures;
    return stroke;
}

QImage filled(QSize size, QColor color)
{
    // A new QImage of a given size has uninitialised pixels, so it must be filled before anything
    // draws on it or reads it.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

TEST(TXScribbleMarks, PastedImagesAndErasuresAreMarksThatDrawOnlyTheAreaAskedFor)
{
    DrawingFixture fixture;
    auto scribble = fixture.drawing->scribble();
    TXScribblePen thick;
    thick.width = 10;
    // Each change runs in a step of its own, which lets the undo calls further down take back one
    // mark at a time. The line is 10 wide around y 50, so its ink spans y 45 to 55.
    fixture.context->step([&] { scribble->setStrokes({strokeFrom(QPointF(0, 50), QPointF(200, 50), thick)}); });
    fixture.context->step([&] { scribble->pasteImageToRect(filled(QSize(4, 4), Qt::red), QRectF(100, 100, 20, 20)); });
    // Covers x 80 to 120 and y 40 to 60, more than the height of the ink, so the line falls into
    // two parts with a clean gap.
    fixture.context->step([&] { scribble->eraseRect(QRectF(80, 40, 40, 20)); });
    ASSERT_EQ(scribble->strokes().size(), 3u);

    // Far away on a huge idea space: the image is the rectangle's size.
    const QImage piece = scribble->imageFromRect(QRectF(60, 40, 80, 90));
    ASSERT_EQ(piece.size(), QSize(80, 90));
    // Pixels count from the rectangle's corner at (60, 40): (5, 10) is (65, 50) in the drawing,
    // (40, 10) is (100, 50) in the gap, and (50, 70) is (110, 110) in the middle of the pasted
    // square.
    EXPECT_GT(alphaAt(piece, 5, 10), 200) << "ink before the erased part";
    EXPECT_EQ(alphaAt(piece, 40, 10), 0) << "erased";
    EXPECT_EQ(qRed(piece.pixel(50, 70)), 255) << "the pasted image, scaled to its rectangle";
    EXPECT_EQ(scribble->imageFromRect(QRectF(0, 0, 10, 10), 3).size(), QSize(30, 30));
    EXPECT_TRUE(scribble->imageFromRect(QRectF()).isNull());

    EXPECT_TRUE(scribble->isEmptyRect(QRectF(85, 45, 30, 10))) << "erased ink does not count";
    EXPECT_FALSE(scribble->isEmptyRect(QRectF(10, 45, 30, 10)));
    const QRectF tight = scribble->tightestBoundsGivenRect(QRectF(0, 0, 90, 60));
    EXPECT_NEAR(tight.top(), 45, 1);
    EXPECT_NEAR(tight.bottom(), 55, 1);
    EXPECT_NEAR(tight.right(), 80, 1) << "up to the erased part";
    // Half the width of 10 reaches past the start at x 0, hence -5. The bottom comes from the
    // pasted square, 100 + 20.
    const QRectF all = scribble->minimumBounds();
    EXPECT_NEAR(all.left(), -5, 1) << "the round tip";
    EXPECT_NEAR(all.bottom(), 120, 1);

    fixture.context->undo.undo();
    EXPECT_FALSE(scribble->isEmptyRect(QRectF(85, 45, 30, 10))) << "the erasure was one undo step";
    fixture.context->undo.undo();
    EXPECT_EQ(scribble->strokes().size(), 1u);

    // None of these calls has anything to record: no ink lies near (500, 500), the first image is
    // null, and the last target has no width.
    const size_t before = scribble->strokes().size();
    scribble->eraseRect(QRectF(500, 500, 10, 10));
    scribble->pasteImageToRect(QImage(), QRectF(0, 0, 5, 5));
    scribble->pasteImageToRect(filled(QSize(2, 2), Qt::blue), QRectF(0, 0, 0, 5));
    EXPECT_EQ(scribble->strokes().size(), before) << "nothing to erase or paste adds no mark";
}

TEST(TXScribbleMarks, TheBrushLooksAndPressureShapeTheStroke)
{
    TXScribblePen pen;
    pen.width = 10;
    EXPECT_EQ(pen.widthAtPressure(0.1), 10) << "a pen without size pressure keeps its width";
    pen.sizePressureSensitive = true;
    EXPECT_EQ(pen.widthAtPressure(1), 10);
    EXPECT_DOUBLE_EQ(pen.widthAtPressure(0), 2);
    EXPECT_EQ(pen.colorAtPressure(0.2), pen.color);
    pen.colorPressureSensitive = true;
    EXPECT_EQ(pen.colorAtPressure(1), pen.color);
    EXPECT_GT(pen.colorAtPressure(0).lightness(), pen.color.lightness());
    EXPECT_LT(pen.colorAtPressure(0).lightness(), 255) << "light pressure is paler, never white";

    // Light pressure on the left, full on the right: the right end is wider.
    TXScribbleStroke pressed;
    pressed.pen = pen;
    for (int i = 0; i < 10; ++i) {
        pressed.points.append(QPointF(10 + 20 * i, 50));
        pressed.pressures.append(float(i) / 9);
    }
    const std::vector<TXScribbleStroke> marks{pressed};
    const QImage image = TXScribbleRenderer::imageOfMarks(marks, QRectF(0, 0, 200, 100), 1);
    // Measures the thickness of the stroke in one column by counting the pixels that are more than
    // half opaque, which leaves out the faint edge.
    const auto heightAt = [&](int x) {
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            inked += alphaAt(image, x, y) > 128;
        return inked;
    };
    // Column 20 lies between the points with pressures 0 and 1/9, column 180 between those with
    // 8/9 and 1.
    EXPECT_LT(heightAt(20), heightAt(180));

    TXScribblePen highlighter;
    highlighter.brushName = QStringLiteral("Highlighter");
    highlighter.color = QColor(255, 255, 0);
    highlighter.width = 20;
    QImage page = filled(QSize(100, 100), QColor(0, 0, 255));
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    drawing->scribble()->setStrokes({strokeFrom(QPointF(0, 50), QPointF(100, 50), highlighter)});
    {
        // The painter has a block of its own so that it is destroyed, and done with the page,
        // before the pixel is read.
        QPainter painter(&page);
        TXScribbleRenderer::drawScribble(painter, *drawing->scribble(), QRectF());
    }
    // Channel by channel, yellow (255, 255, 0) times blue (0, 0, 255) gives 0 in all three. Plain
    // painting would leave yellow.
    EXPECT_EQ(page.pixelColor(50, 50), QColor(0, 0, 0)) << "a highlighter multiplies with what lies below";
}

TEST(TXScribbleMarks, MarksAreSavedApartSoOlderReadersKeepTheStrokes)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    TXScribblePen pen;
    pen.brushName = QStringLiteral("PaintBrush");
    pen.sizePressureSensitive = true;
    pen.colorPressureSensitive = true;
    auto scribble = drawing->scribble();
    scribble->setStrokes({strokeFrom(QPointF(0, 0), QPointF(50, 50), pen, {0.25f, 0.75f})});
    scribble->pasteImageToRect(filled(QSize(3, 2), QColor(10, 200, 30)), QRectF(5, 5, 30, 20));
    // setStrokes replaces the whole list, so the new stroke goes onto a copy of the current one.
    // With the erasure below, the order is stroke, image, stroke, erasure, which mixes what the
    // codec stores apart.
    scribble->setStrokes([&] {
        auto marks = scribble->strokes();
        marks.push_back(strokeFrom(QPointF(60, 0), QPointF(60, 60)));
        return marks;
    }());
    scribble->eraseRect(QRectF(55, 10, 10, 10));

    const QByteArray encoded = TXDrawingCodec::encodeDrawing(*drawing);
    TXError error;
    const auto decoded = TXDrawingCodec::decodeDrawing(encoded, &error);
    ASSERT_TRUE(decoded) << error.localizedDescription.toStdString();
    EXPECT_EQ(decoded->scribble()->strokes(), scribble->strokes()) << "the order of strokes and marks comes back";
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*decoded), encoded);

    // The strokes lie where readers without marks find them; the marks in
    // a field of the scribble map of their own.
    const QCborMap map = QCborValue::fromCbor(encoded).taggedValue().toMap().value(QStringLiteral("drawing")).toMap();
    const QCborMap stored = map.value(6).toMap();
    EXPECT_EQ(stored.value(2).toArray().size(), 2);
    EXPECT_EQ(stored.value(3).toArray().size(), 2);
}

TEST(TXScribbleMarks, DamagedOrOversizedPastedImagesAreLeftOut)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    drawing->scribble()->pasteImageToRect(filled(QSize(2, 2), Qt::black), QRectF(0, 0, 10, 10));
    QCborMap top = QCborValue::fromCbor(TXDrawingCodec::encodeDrawing(*drawing)).taggedValue().toMap();
    QCborMap map = top.value(QStringLiteral("drawing")).toMap();
    QCborMap scribble = map.value(6).toMap();
    QCborArray marks = scribble.value(3).toArray();
    QCborMap mark = marks.at(0).toMap();

    // Puts other image bytes into the one mark and decodes the result. Qt's CBOR containers are
    // values, so each changed level has to be inserted into a copy of the level above it, and the
    // tag that taggedValue() stripped is put back last.
    const auto decodeWithImage = [&](const QByteArray& bytes) {
        QCborMap changed = mark;
        changed.insert(4, bytes);
        QCborArray list{changed};
        QCborMap s = scribble;
        s.insert(3, list);
        QCborMap d = map;
        d.insert(6, s);
        QCborMap t = top;
        t.insert(QStringLiteral("drawing"), d);
        TXError error;
        return TXDrawingCodec::decodeDrawing(QCborValue(QCborTag(55799), t).toCbor(), &error);
    };
    const auto damaged = decodeWithImage(QByteArray("not a png"));
    ASSERT_TRUE(damaged) << "a bad image costs only its mark";
    EXPECT_TRUE(damaged->scribble()->isEmpty());
    const QImage huge = filled(QSize(kTXScribbleMaximumImageSide + 1, 1), Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    huge.save(&buffer, "PNG");
    const auto oversized = decodeWithImage(png);
    ASSERT_TRUE(oversized);
    EXPECT_TRUE(oversized->scribble()->isEmpty()) << "too large to paste, too large to read";

    // Pasting and reading treat the same image differently: a paste shrinks it to fit, while
    // decoding drops the mark.
    drawing->scribble()->pasteImageToRect(huge, QRectF(0, 0, 10, 10));
    EXPECT_LE(drawing->scribble()->strokes().back().image.width(), kTXScribbleMaximumImageSide)
        << "a pasted image is scaled down to the largest size";
    EXPECT_EQ(TXBaseScribble::memoryInMBRequiredForSize(QSizeF(1024, 1024)), 4u);
}

TEST(TXScribbleMarks, TheRendererDrawsTheInkOverTheFigures)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    drawing->scribble()->setStrokes({strokeFrom(QPointF(0, 10), QPointF(100, 10), TXScribblePen())});
    QImage page = filled(QSize(100, 20), Qt::white);
    {
        QPainter painter(&page);
        TXFigureRenderer::drawDrawing(painter, *drawing, QRectF(), TXRenderOptions());
    }
    EXPECT_EQ(page.pixelColor(50, 10), QColor(Qt::black));
    drawing->scribble()->setRestriction(kTXRestrictionNoPrint);
    // Without this fill the line from the first pass would still be on the page, and the check
    // could not tell whether the second pass drew it.
    page.fill(Qt::white);
    TXRenderOptions printing;
    printing.omittedRestrictions = kTXRestrictionNoPrint;
    {
        QPainter painter(&page);
        TXFigureRenderer::drawDrawing(painter, *drawing, QRectF(), printing);
    }
    EXPECT_EQ(page.pixelColor(50, 10), QColor(Qt::white)) << "a scribble that does not print";
}

} // namespace
