#include "ViewTestSupport.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXTileCache.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace tavlocore;

namespace {

std::shared_ptr<TXBaseShape> square(const QRectF& bounds, const QColor& fill)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(bounds);
    shape->setFillStyle(kTXFillStyleSolid);
    shape->setFillColor(fill);
    shape->setPenColor(Qt::black);
    shape->setPenWidth(1);
    return shape;
}

// A 2000 × 1600 board of coloured squares and short texts in a 400 × 300
// window, shown at 100 %.
struct TiledBoard {
    TiledBoard()
    {
        fixture.context->quietly([&] {
            fixture.drawing->setSize(QSizeF(2000, 1600));
            for (int row = 0; row < 16; ++row) {
                for (int column = 0; column < 20; ++column) {
                    const QRectF at(column * 100 + 10, row * 100 + 10, 70, 40);
                    if ((row + column) % 2) {
                        auto text = TXTextFigure::create();
                        text->setBounds(at);
                        text->setPenWidth(1);
                        text->setActiveText(TXAttributedString(QStringLiteral("Note %1").arg(row * 20 + column)));
                        fixture.layer->addFigure(text);
                        texts.push_back(text);
                    } else {
                        auto shape = square(at, QColor::fromHsv((row * 20 + column) * 7 % 360, 140, 230));
                        fixture.layer->addFigure(shape);
                        shapes.push_back(shape);
                    }
                }
            }
        });
        shown.view->setDrawing(fixture.drawing);
        shown.settle();
    }

    ~TiledBoard() { shown.view->setDrawing(nullptr); }

    // What the window shows now, painted through the view's paint.
    QImage screen() { return shown.scrollView->viewport()->grab().toImage(); }
    // The same with every square rendered anew.
    QImage freshScreen()
    {
        shown.view->invalidateDrawingTiles();
        return screen();
    }
    int renders() const { return shown.view->drawingTiles().renderCount(); }

    DrawingFixture fixture;
    ScrolledView<TXBaseDrawingView> shown{QSize(400, 300)};
    std::vector<std::shared_ptr<TXBaseShape>> shapes;
    std::vector<std::shared_ptr<TXTextFigure>> texts;
};

} // namespace

// A change renders again only the part of the kept squares it meets; the
// screen is then what a render from nothing shows, pixel for pixel.
TEST(TXBaseDrawingViewTiles, AChangeUnderAKeptTileShowsAsAFreshRenderWould)
{
    struct Case {
        const char* name;
        std::function<void(TiledBoard&)> change;
    };
    const std::vector<Case> cases{
        {"recolour", [](TiledBoard& b) { b.shapes[0]->setFillColor(QColor(10, 200, 10)); }},
        {"move across a square's edge",
         [](TiledBoard& b) { b.shapes[1]->moveToXY(230, 235); }},
        {"remove", [](TiledBoard& b) { b.fixture.layer->removeFigure(b.shapes[10]); }},
        {"add", [](TiledBoard& b) { b.fixture.layer->addFigure(square(QRectF(240, 180, 50, 50), Qt::red)); }},
        {"new text", [](TiledBoard& b) { b.texts[0]->setActiveText(TXAttributedString(QStringLiteral("Changed"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiledBoard board;
        const QImage before = board.screen();
        const int rendered = board.renders();
        ASSERT_GT(rendered, 0);
        board.fixture.context->step([&] { c.change(board); });
        const QImage after = board.screen();
        EXPECT_EQ(board.renders(), rendered + 1) << "what the change met, in one pass";
        EXPECT_NE(after, before);
        EXPECT_EQ(after, board.freshScreen());
    }
}

// A scroll draws what the view has kept and renders only the strip that
// comes into sight; scrolling back renders nothing.
TEST(TXBaseDrawingViewTiles, ScrollingReusesKeptTiles)
{
    TiledBoard board;
    const QImage original = board.screen();
    const int first = board.renders();
    board.screen();
    EXPECT_EQ(board.renders(), first) << "nothing changed, nothing rendered";

    QScrollBar* across = board.shown.scrollView->horizontalScrollBar();
    const int height = board.shown.scrollView->viewport()->height();
    const qint64 pixels = board.shown.view->drawingTiles().renderedPixels();
    across->setValue(across->value() + 64);
    board.shown.settle();
    const QImage scrolled = board.screen();
    const int afterScroll = board.renders();
    EXPECT_GT(afterScroll, first);
    EXPECT_LE(board.shown.view->drawingTiles().renderedPixels() - pixels, qint64(64 + 2) * height)
        << "the strip that came into sight, no more";

    across->setValue(across->value() - 64);
    board.shown.settle();
    EXPECT_EQ(board.screen(), original);
    across->setValue(across->value() + 64);
    board.shown.settle();
    EXPECT_EQ(board.screen(), scrolled);
    EXPECT_EQ(board.renders(), afterScroll) << "back and forth over what was kept";
    EXPECT_EQ(board.screen(), board.freshScreen());
}

// Handles are drawn over the squares each paint: selecting renders none,
// and deselecting shows the squares as they were.
TEST(TXBaseDrawingViewTiles, SelectionHandlesAreDrawnOverTheTiles)
{
    TiledBoard board;
    const QImage plain = board.screen();
    const int rendered = board.renders();
    board.shown.view->addFigureAsOnlySelection(board.shapes[0]);
    board.shown.settle();
    const QImage selected = board.screen();
    EXPECT_EQ(board.renders(), rendered);
    EXPECT_NE(selected, plain);
    board.shown.view->clearSelection();
    board.shown.settle();
    EXPECT_EQ(board.screen(), plain);
    EXPECT_EQ(board.renders(), rendered);
}

// A new scale starts from nothing; squares drawn fast while the view moves
// are drawn properly once it rests.
TEST(TXBaseDrawingViewTiles, ZoomAndFastRenderingRenderAgain)
{
    TiledBoard board;
    board.screen();
    const int before = board.renders();
    board.shown.scrollView->setScaleFactor(0.5);
    board.shown.settle();
    const QImage zoomed = board.screen();
    EXPECT_EQ(board.shown.view->drawingTiles().scale(), 0.5);
    EXPECT_GT(board.renders(), before);
    EXPECT_EQ(zoomed, board.freshScreen());

    board.shown.view->beginFastRender();
    board.shown.view->invalidateDrawingTiles();
    const QImage fast = board.screen();
    EXPECT_NE(fast, zoomed) << "no smoothing while fast";
    const int fastRenders = board.renders();
    board.shown.view->endFastRender();
    EXPECT_EQ(board.screen(), zoomed);
    EXPECT_GT(board.renders(), fastRenders);
}

// Far out a figure shows as a patch of its colour on screen, while the
// view's image of the same area is drawn in full.
TEST(TXBaseDrawingViewTiles, FarOutTheScreenSimplifiesAndTheViewsImageDoesNot)
{
    DrawingFixture fixture;
    fixture.context->quietly([&] { fixture.drawing->setSize(QSizeF(4000, 3000)); });
    auto outline = TXBaseShape::create();
    outline->setBounds(QRectF(1000, 1000, 50, 50));
    outline->setPenColor(Qt::black);
    outline->setPenWidth(2);
    fixture.add(outline);
    ScrolledView<TXBaseDrawingView> shown(QSize(400, 300));
    shown.scrollView->setMinMagnification(0.01);
    shown.view->setDrawing(fixture.drawing);
    shown.scrollView->setScaleFactor(0.05);
    shown.settle();
    const QPoint centre = shown.view->convertPointToWidget(QPointF(1025, 1025)).toPoint();
    const QColor onScreen = shown.view->grab(QRect(centre, QSize(1, 1))).toImage().pixelColor(0, 0);
    EXPECT_LT(onScreen.lightness(), 120) << onScreen.name().toStdString();
    const QImage output = shown.view->imageInsideRect(QRectF(1000, 1000, 50, 50), 0.05);
    ASSERT_FALSE(output.isNull());
    const QColor exported = output.pixelColor(output.width() / 2, output.height() / 2);
    EXPECT_GT(exported.lightness(), 150) << exported.name().toStdString();
    shown.view->setDrawing(nullptr);
}

// The cache keeps no more than its bound, the most recently drawn squares;
// what a paint lacks is rendered in one pass, and only that.
TEST(TXTileCache, RendersWhatIsLackingWithinItsBound)
{
    TXTileCache cache;
    cache.setScale(1.0, 1.0);
    const qsizetype tile = qsizetype(TXTileCache::kTileSide) * TXTileCache::kTileSide * 4;
    cache.setMaximumBytes(tile * 4);
    std::vector<QRectF> passes;
    const auto render = [&](QPainter& painter, const QRectF& area) {
        passes.push_back(area);
        painter.fillRect(QRectF(0, 0, 2048, 512), Qt::blue);
    };
    QImage target(2048, 512, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    cache.drawRect(painter, QRectF(0, 0, 2048, 256), false, Qt::white, render);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_TRUE(passes.back().contains(QRectF(0, 0, 2048, 256)));
    EXPECT_EQ(cache.tileCount(), 4);
    EXPECT_LE(cache.totalBytes(), cache.maximumBytes());
    EXPECT_EQ(target.pixelColor(2000, 100), QColor(Qt::blue));
    // The last four drawn are kept; the first four went.
    cache.drawRect(painter, QRectF(1024, 0, 1024, 256), false, Qt::white, render);
    EXPECT_EQ(passes.size(), 1u);
    cache.drawRect(painter, QRectF(0, 0, 100, 100), false, Qt::white, render);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_LT(passes.back().width(), 110) << "only the part painted";
    // A change renders only what it meets.
    cache.invalidateRectInDrawing(QRectF(10, 10, 5, 5));
    cache.drawRect(painter, QRectF(0, 0, 100, 100), false, Qt::white, render);
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_LT(passes.back().width(), 12);
    cache.setScale(2.0, 1.0);
    EXPECT_EQ(cache.tileCount(), 0);
}

namespace {

// A render that takes at least `milliseconds` a pass and fills everything
// with blue at 100 % and red at any other scale.
TXTileCache::RenderFunction slowRender(int& passes, double milliseconds)
{
    return [&passes, milliseconds](QPainter& painter, const QRectF&) {
        ++passes;
        QElapsedTimer clock;
        clock.start();
        while (double(clock.nsecsElapsed()) / 1e6 < milliseconds) {
        }
        painter.fillRect(QRectF(-10000, -10000, 20000, 20000), painter.transform().m11() == 1.0 ? Qt::blue : Qt::red);
    };
}

int pixelsOf(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

// With a time budget a paint renders what the budget allows (passes that
// cost more than it end the paint), the next paints the rest, and the
// result is what one paint without a budget shows; at a new scale what is
// not rendered yet shows the picture of the last one.
TEST(TXTileCache, ABudgetedPaintRendersWhatTheBudgetAllowsAndFinishesLater)
{
    constexpr double kPass = 2;
    constexpr double kBudget = 5;
    int passes = 0;
    const auto render = slowRender(passes, kPass);
    TXTileCache cache;
    cache.setScale(1.0, 1.0);
    QImage target(1024, 768, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    const QRectF area(0, 0, 1024, 768);
    cache.drawRect(painter, area, false, Qt::white, render, kBudget);
    EXPECT_FALSE(cache.isComplete()) << "twelve squares do not fit in the budget";
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, int(kBudget / kPass) + 1) << "no pass begun that the budget could not hold";
    EXPECT_GT(pixelsOf(target, QRect(384, 256, 256, 256), Qt::blue), 0) << "the middle comes first";
    int paints = 1;
    while (!cache.isComplete() && paints < 2000) {
        cache.drawRect(painter, area, false, Qt::white, render, kBudget);
        ++paints;
    }
    ASSERT_TRUE(cache.isComplete());
    QImage whole(target.size(), target.format());
    whole.fill(Qt::white);
    {
        int wholePasses = 0;
        TXTileCache fresh;
        fresh.setScale(1.0, 1.0);
        QPainter wholePainter(&whole);
        fresh.drawRect(wholePainter, area, false, Qt::white, slowRender(wholePasses, 0));
        EXPECT_TRUE(fresh.isComplete());
        EXPECT_EQ(wholePasses, 1);
    }
    EXPECT_EQ(target, whole);

    // Half the scale: the last picture, scaled, stands in where nothing is rendered yet.
    cache.setScale(0.5, 1.0);
    EXPECT_FALSE(cache.isComplete());
    target.fill(Qt::white);
    const QRect standInArea(0, 0, 512, 384);
    cache.drawRect(painter, QRectF(standInArea), false, Qt::white, render, kBudget);
    EXPECT_FALSE(cache.isComplete());
    EXPECT_GT(pixelsOf(target, standInArea, Qt::red), 0) << "rendered at the new scale";
    EXPECT_GT(pixelsOf(target, standInArea, Qt::blue), 0) << "the stand-in";
    EXPECT_EQ(pixelsOf(target, standInArea, Qt::white), 0) << "no hole where the last picture reaches";

    // A change keeps what a square showed until it is rendered again.
    while (!cache.isComplete())
        cache.drawRect(painter, QRectF(standInArea), false, Qt::white, render, kBudget);
    cache.invalidateAll();
    EXPECT_FALSE(cache.isComplete());
    target.fill(Qt::white);
    cache.drawRect(painter, QRectF(standInArea), false, Qt::white, render, kBudget);
    EXPECT_EQ(pixelsOf(target, standInArea, Qt::red), standInArea.width() * standInArea.height());
}

// Far out a band across a square may hold so many figures that even the
// thinnest costs more than a frame may take: a frame then renders a piece
// of it as wide as its budget allows, and the frames still end whole.
TEST(TXTileCache, AFrameTooShortForABandRendersANarrowerPiece)
{
    // A band of 32 rows across a square costs 16 ms.
    constexpr double kMillisecondsPerPixel = 0.002;
    constexpr double kBudget = 5;
    std::vector<qint64> pieces;
    const auto render = [&pieces](QPainter& painter, const QRectF& rect) {
        const qint64 pixels = qint64(std::ceil(rect.width())) * qint64(std::ceil(rect.height()));
        pieces.push_back(pixels);
        QElapsedTimer clock;
        clock.start();
        while (double(clock.nsecsElapsed()) / 1e6 < double(pixels) * kMillisecondsPerPixel) {
        }
        painter.fillRect(QRectF(-10000, -10000, 20000, 20000), Qt::blue);
    };
    TXTileCache cache;
    cache.setScale(1.0, 1.0);
    QImage target(256, 256, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    const QRectF area(0, 0, 256, 256);
    cache.drawRect(painter, area, false, Qt::white, render, kBudget);
    ASSERT_EQ(pieces.size(), 1u) << "the first band tells what a pixel costs";
    cache.drawRect(painter, area, false, Qt::white, render, kBudget);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_LE(pieces[1], pieces[0] / 3) << "a narrower piece than the thinnest band";
    for (int frame = 0; frame < 2000 && !cache.isComplete(); ++frame)
        cache.drawRect(painter, area, false, Qt::white, render, kBudget);
    ASSERT_TRUE(cache.isComplete());
    EXPECT_EQ(pixelsOf(target, QRect(0, 0, 256, 256), Qt::blue), 256 * 256);
}

namespace {

// Whether two pictures are the same but for the last shade of the colours
// the smoothing of a shape's edge lends the pixels next to it, which differs
// by one from an area rendered alone to a larger one. Says where otherwise.
testing::AssertionResult sameButRounding(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                          std::abs(qAlpha(p) - qAlpha(q))})
                > 1)
                return testing::AssertionFailure() << "apart at " << x << "," << y;
        }
    }
    return testing::AssertionSuccess();
}

// The board of TiledBoard, rendered over several frames, one band a frame.
struct ProgressiveBoard : TiledBoard {
    ProgressiveBoard()
    {
        shown.view->setProgressiveRenderingFigureCount(0);
        shown.view->setFrameRenderBudget(0);
    }
    // Lets the frames the view asks for come until the picture is whole.
    void settleUntilWhole()
    {
        for (int frame = 0; frame < 5000 && !shown.view->isRenderingComplete(); ++frame)
            shown.settle();
    }
    QImage wholeFreshScreen()
    {
        shown.view->invalidateDrawingTiles();
        shown.view->finishRendering();
        return screen();
    }
};

} // namespace

// At every zoom, once the frames a large drawing takes are through, the
// screen is what one render of everything shows, pixel for pixel.
TEST(TXBaseDrawingViewTiles, ProgressiveRenderingEndsAsAFreshRenderAtEveryZoom)
{
    ProgressiveBoard board;
    board.shown.scrollView->setMinMagnification(0.05);
    for (const double scale : {0.1, 0.35, 1.0, 2.5, 0.5}) {
        SCOPED_TRACE(scale);
        board.shown.scrollView->setScaleFactor(scale);
        board.shown.settle();
        board.settleUntilWhole();
        ASSERT_TRUE(board.shown.view->isRenderingComplete());
        const QImage shownNow = board.screen();
        EXPECT_TRUE(sameButRounding(shownNow, board.wholeFreshScreen()));
    }
}

// One frame renders one band when the budget is spent at once, asks for
// another and is followed without anyone painting; finishRendering makes
// the next grab whole. A small drawing is whole in its first frame.
TEST(TXBaseDrawingViewTiles, AFrameRendersWithinTheBudgetAndAsksForTheNext)
{
    {
        ProgressiveBoard board;
        board.settleUntilWhole();
        board.shown.scrollView->setScaleFactor(0.5);
        const int before = board.renders();
        board.screen();
        EXPECT_EQ(board.renders(), before + 1) << "one band in a frame with no time to spare";
        EXPECT_FALSE(board.shown.view->isRenderingComplete());
        board.shown.settle();
        EXPECT_GT(board.renders(), before + 1) << "the next frame came by itself";
        board.shown.view->finishRendering();
        EXPECT_TRUE(board.shown.view->isRenderingComplete());
        const int finished = board.renders();
        const QImage whole = board.screen();
        EXPECT_EQ(board.renders(), finished);
        EXPECT_TRUE(sameButRounding(whole, board.wholeFreshScreen()));
    }
    {
        TiledBoard small;
        small.shown.scrollView->setScaleFactor(0.5);
        small.screen();
        EXPECT_TRUE(small.shown.view->isRenderingComplete()) << "below the size that is rendered over frames";
    }
}
