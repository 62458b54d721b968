#include "ViewTestSupport.h"

#include "tavlocore/FigureTestContext.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXBaseDrawingView.h"
#include "tavlocore/view/TXTileCache.h"
#include "tavlocore/view/TXViewRenderer.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace tavlocore;

namespace {

// A 1600 × 1200 board of boxes and texts with lines from corner to corner
// and across, each line crossing many squares, in a 400 × 300 window.
struct CrossedBoard {
    CrossedBoard()
    {
        fixture.context->quietly([&] {
            fixture.drawing->setSize(QSizeF(1600, 1200));
            for (int row = 0; row < 12; ++row) {
                for (int column = 0; column < 16; ++column) {
                    const QRectF at(column * 100 + 10, row * 100 + 10, 70, 40);
                    if ((row + column) % 2) {
                        auto text = TXTextFigure::create();
                        text->setBounds(at);
                        text->setPenWidth(1);
                        text->setActiveText(TXAttributedString(QStringLiteral("Note %1").arg(row * 16 + column)));
                        fixture.layer->addFigure(text);
                    } else {
                        auto shape = TXBaseShape::create();
                        shape->setBounds(at);
                        shape->setFillStyle(kTXFillStyleSolid);
                        shape->setFillColor(QColor::fromHsv((row * 16 + column) * 11 % 360, 150, 230));
                        shape->setPenColor(Qt::black);
                        shape->setPenWidth(1);
                        fixture.layer->addFigure(shape);
                        boxes.push_back(shape);
                    }
                }
            }
            const std::vector<QLineF> spans{{5, 5, 1595, 1195}, {1595, 5, 5, 1195}, {5, 600, 1595, 610},
                                            {800, 5, 790, 1195}, {30, 1100, 1500, 40}};
            for (const QLineF& span : spans) {
                auto line = TXLineFigure::create();
                line->setPoints({span.p1(), span.p2()});
                line->setPenColor(QColor(40, 60, 200));
                line->setPenWidth(3);
                fixture.layer->addFigure(line);
            }
        });
        // Every paint has a budget, and none to spare unless a test gives it.
        shown.view->setProgressiveRenderingFigureCount(0);
        shown.view->setFrameRenderBudget(0);
        shown.view->setDrawing(fixture.drawing);
        shown.settle();
    }

    ~CrossedBoard() { shown.view->setDrawing(nullptr); }

    QRect visibleInWidget() const
    {
        return shown.view->convertRectToWidget(shown.view->visibleRect()).toAlignedRect();
    }
    // What the view shows now, through its paint.
    QImage screen() const { return shown.view->grab(visibleInWidget()).toImage(); }
    // Frames until the picture is whole; false if it never is.
    bool paintUntilWhole(int* frames = nullptr)
    {
        int count = 0;
        screen();
        for (; count < 5000 && !shown.view->isRenderingComplete(); ++count)
            screen();
        if (frames)
            *frames = count;
        return shown.view->isRenderingComplete();
    }
    // The visible part drawn by the renderer in one QPainter pass, no squares.
    QImage onePass() const
    {
        const QRectF visible = shown.view->visibleRect();
        const double scale = shown.view->scaleFactor();
        const QRect pixels = visibleInWidget();
        QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(fixture.drawing->fillColor());
        TXViewRenderer renderer;
        renderer.setDrawing(fixture.drawing);
        TXViewRenderer::Options options;
        options.scaleFactor = scale;
        options.drawSelection = false;
        options.drawGrid = shown.view->isDrawingGrid();
        options.levelOfDetail = true;
        QPainter painter(&image);
        painter.translate(-QPointF(pixels.topLeft()));
        painter.scale(scale, scale);
        renderer.drawDrawing(painter, visible, options);
        painter.end();
        renderer.setDrawing(nullptr);
        return image;
    }
    int renders() const { return shown.view->drawingTiles().renderCount(); }
    qint64 renderedPixels() const { return shown.view->drawingTiles().renderedPixels(); }

    DrawingFixture fixture;
    ScrolledView<TXBaseDrawingView> shown{QSize(400, 300)};
    std::vector<std::shared_ptr<TXBaseShape>> boxes;
};

// Smoothing may differ a little at the edges; nothing more.
testing::AssertionResult sameToTheEye(const QImage& shownImage, const QImage& expectedImage)
{
    const QImage a = shownImage.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expectedImage.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size())
        return testing::AssertionFailure() << "sizes differ";
    qint64 apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))})
                > 8)
                ++apart;
        }
    }
    if (double(apart) > 0.005 * double(a.width()) * a.height())
        return testing::AssertionFailure() << apart << " pixels apart";
    return testing::AssertionSuccess();
}

} // namespace

// A picture rendered over many frames, a few figures a frame, ends as one
// pass of the renderer over the visible area shows it, at every zoom.
TEST(ScaleTwoTest, APictureRenderedOverFramesEndsAsOnePassShowsIt)
{
    CrossedBoard board;
    board.shown.scrollView->setMinMagnification(0.05);
    for (const double scale : {1.0, 0.25, 0.6, 2.0}) {
        SCOPED_TRACE(scale);
        board.shown.scrollView->setScaleFactor(scale);
        board.shown.settle();
        int frames = 0;
        ASSERT_TRUE(board.paintUntilWhole(&frames));
        EXPECT_TRUE(sameToTheEye(board.screen(), board.onePass()));
    }
}

// The squares a frame lacks are rendered in one pass: with time enough, a
// frame meeting four squares renders once, and every pixel once.
TEST(ScaleTwoTest, TheSquaresAFrameLacksAreRenderedInOnePass)
{
    CrossedBoard board;
    board.shown.view->setFrameRenderBudget(60000);
    board.shown.scrollView->setScaleFactor(1.0);
    board.shown.settle();
    board.paintUntilWhole();
    const QRect shownPixels = board.visibleInWidget();
    ASSERT_GT(shownPixels.width(), TXTileCache::kTileSide) << "the window meets several squares";
    ASSERT_GT(shownPixels.height(), TXTileCache::kTileSide);

    board.shown.view->invalidateDrawingTiles();
    const int before = board.renders();
    const qint64 pixelsBefore = board.renderedPixels();
    board.screen();
    EXPECT_TRUE(board.shown.view->isRenderingComplete());
    EXPECT_EQ(board.renders(), before + 1);
    EXPECT_EQ(board.renderedPixels() - pixelsBefore, qint64(shownPixels.width()) * shownPixels.height());
    EXPECT_TRUE(sameToTheEye(board.screen(), board.onePass()));
}

// A figure that changes while a pass goes on over frames shows as it is
// once the picture is whole, wherever it was or went.
TEST(ScaleTwoTest, AChangeDuringAPassOverFramesShowsOnceWhole)
{
    CrossedBoard board;
    board.shown.scrollView->setScaleFactor(0.5);
    board.shown.settle();
    board.paintUntilWhole();
    board.shown.view->invalidateDrawingTiles();
    board.screen();
    ASSERT_FALSE(board.shown.view->isRenderingComplete()) << "the pass goes on in later frames";
    const QRectF visible = board.shown.view->visibleRect();
    // The first in sight is drawn first, before the change.
    std::shared_ptr<TXBaseShape> moved;
    for (const auto& box : board.boxes) {
        if (!moved && visible.contains(box->bounds()))
            moved = box;
    }
    ASSERT_TRUE(moved);
    board.fixture.context->quietly([&] {
        moved->setBounds(moved->bounds().translated(35, 25));
        moved->setFillColor(QColor(250, 20, 20));
    });
    board.shown.settle();
    ASSERT_TRUE(board.paintUntilWhole());
    EXPECT_TRUE(sameToTheEye(board.screen(), board.onePass()));
}
