#include "ViewTestSupport.h"

#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXTileCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

using namespace tavlocore;

namespace {

// A board of notes on a grid, each after the first joined by a line to an
// earlier one, so many lines cross much of the board and many squares.
struct LinedBoard {
    LinedBoard()
    {
        fixture.context->quietly([&] {
            constexpr int kSide = 20;
            fixture.drawing->setSize(QSizeF(kSide * 120 + 20, kSide * 80 + 20));
            std::mt19937 random(7);
            std::vector<std::shared_ptr<TXTextFigure>> notes;
            TXFigureList figures;
            for (int index = 0; index < kSide * kSide; ++index) {
                auto note = TXTextFigure::create();
                note->setBounds(QRectF((index % kSide) * 120 + 10, (index / kSide) * 80 + 10, 90, 40));
                note->setPenWidth(1);
                note->setActiveText(TXAttributedString(QStringLiteral("Idea %1").arg(index)));
                notes.push_back(note);
                figures.push_back(note);
            }
            for (size_t index = 1; index < notes.size(); ++index) {
                auto line = TXLineFigure::create();
                line->setPoints({notes[random() % index]->bounds().center(), notes[index]->bounds().center()});
                // Hairlines far out are rasterised a little differently in
                // each piece they are cut into, whoever cuts them.
                line->setPenWidth(2);
                figures.push_back(line);
            }
            fixture.layer->addFigures(figures);
        });
        shown.scrollView->setMinMagnification(0.05);
        shown.view->setDrawing(fixture.drawing);
        shown.view->setProgressiveRenderingFigureCount(0);
        shown.settle();
    }

    ~LinedBoard() { shown.view->setDrawing(nullptr); }

    QImage screen() { return shown.scrollView->viewport()->grab().toImage(); }
    void settleUntilWhole()
    {
        for (int frame = 0; frame < 5000 && !shown.view->isRenderingComplete(); ++frame)
            shown.settle();
    }
    // The visible area rendered again in one pass without a budget.
    QImage wholeFreshScreen()
    {
        shown.view->invalidateDrawingTiles();
        shown.view->finishRendering();
        return screen();
    }
    int renders() const { return shown.view->drawingTiles().renderCount(); }

    DrawingFixture fixture;
    ScrolledView<TXBaseDrawingView> shown{QSize(600, 400)};
};

// How far the pixel of `a` at (x, y) is from the nearest in colour of the
// pixels of `b` around it: a thin line cut into pieces may be rasterised a
// pixel aside where a cut meets it.
int apartFromNeighbours(const QImage& a, const QImage& b, int x, int y)
{
    const QRgb p = a.pixel(x, y);
    int least = 255;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!b.rect().contains(x + dx, y + dy))
                continue;
            const QRgb q = b.pixel(x + dx, y + dy);
            least = std::min(least, std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}));
        }
    }
    return least;
}

// The same picture to the eye: each pixel within 8 a channel of one of the
// other's pixels around it, but for at most 0.5 % of them.
testing::AssertionResult sameToTheEye(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return testing::AssertionFailure() << "sizes differ";
    qint64 apart = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (apartFromNeighbours(a, b, x, y) > 8 || apartFromNeighbours(b, a, x, y) > 8) {
                if (apart++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    if (apart * 200 > qint64(a.width()) * a.height())
        return testing::AssertionFailure() << apart << " pixels apart, the first at " << first.x() << "," << first.y();
    return testing::AssertionSuccess();
}

} // namespace

// A frame whose budget holds what it lacks renders all its missing squares
// in one pass: one look-up in the index, each line drawn once.
TEST(ScaleTwoTest, AFrameRendersAllItsMissingSquaresInOnePass)
{
    LinedBoard board;
    board.shown.view->setFrameRenderBudget(60000);
    board.settleUntilWhole();
    for (const double scale : {0.5, 0.25, 1.0}) {
        SCOPED_TRACE(scale);
        board.shown.scrollView->setScaleFactor(scale);
        const int before = board.renders();
        board.screen();
        EXPECT_TRUE(board.shown.view->isRenderingComplete());
        EXPECT_GT(board.shown.view->drawingTiles().tileCount(), 2) << "many squares were missing";
        EXPECT_EQ(board.renders(), before + 1);
    }
}

// Whatever the budget cuts a frame's work into, once the frames are through
// the screen is what one pass over the whole view shows.
TEST(ScaleTwoTest, BandsAcrossTheSquaresEndAsOnePassOverTheView)
{
    for (const double budget : {0.0, 2.0}) {
        SCOPED_TRACE(budget);
        LinedBoard board;
        board.shown.view->setFrameRenderBudget(budget);
        for (const double scale : {1.0, 0.6, 1.5}) {
            SCOPED_TRACE(scale);
            board.shown.scrollView->setScaleFactor(scale);
            board.shown.settle();
            board.settleUntilWhole();
            ASSERT_TRUE(board.shown.view->isRenderingComplete());
            const QImage progressive = board.screen();
            EXPECT_TRUE(sameToTheEye(progressive, board.wholeFreshScreen()));
        }
    }
}
