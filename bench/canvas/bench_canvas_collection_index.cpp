// Large collections and long lines on a real canvas, offscreen: a mind map
// of N items (its full redraw at 100 %, a hit test anywhere on it, a drag of
// the whole map by one step), and a board of N text figures joined by N - 1
// lines into a tree (a hit test near a point and the redraw of a small area
// around one).
//
// Sizes come first on the command line or in TAVLO_BENCH_FIGURES, e.g.
//   bench_canvas_collection_index 1000 10000 100000
#include "../MindMapOfItems.h"
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "canvas/tools/SelectMoverTool.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QApplication>
#include <QByteArray>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace tavlocore;

namespace {

constexpr int kDefaultFigures = 10000;
constexpr double kPitch = 20.0;

// A map of `items` text items: a hundredth of them are main ideas, the rest
// hang under them.
std::shared_ptr<TXCollectionFigure> addMindMap(GridCanvas& canvas, int items)
{
    canvas.drawing->setSize(QSizeF(40000, 1000000));
    auto map = addMindMapOfItems(*canvas.layer, items);
    map->moveToPoint(QPointF(100, 100));
    return map;
}

void paintVisibleCanvas(GridCanvas& canvas)
{
    benchmark::DoNotOptimize(canvas.scrollView->viewport()->grab());
}

// The visible part of the map painted at 100 %, all of it each time.
void mindMapRedraw(benchmark::State& state, int items)
{
    GridCanvas canvas(1, kPitch);
    const auto map = addMindMap(canvas, items);
    canvas.view->scrollPointToOrigin(map->bounds().center());
    paintVisibleCanvas(canvas);
    for (auto _ : state)
        paintVisibleCanvas(canvas);
    state.counters["items"] = double(items);
    state.SetLabel("the visible canvas over the middle of the map, painted at 100 %");
}

// The first query builds the index (and the map's contents): timed apart.
template <typename Walk>
void walkSpots(benchmark::State& state, const QRectF& area, Walk&& walk)
{
    const auto buildStart = std::chrono::steady_clock::now();
    walk(area.center());
    state.counters["firstQueryMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart).count();
    int step = 0;
    int hits = 0;
    for (auto _ : state) {
        // A coprime stride walks the area without repeating soon.
        const double x = area.left() + std::fmod(step * 37.3, area.width());
        const double y = area.top() + std::fmod(step * 53.9 + (step / 97) * 11.0, area.height());
        ++step;
        hits += walk(QPointF(x, y)) ? 1 : 0;
    }
    state.counters["hit share"] = benchmark::Counter(double(hits) / double(std::max(step, 1)));
}

void mindMapHitTest(benchmark::State& state, int items)
{
    GridCanvas canvas(1, kPitch);
    const auto map = addMindMap(canvas, items);
    walkSpots(state, map->bounds(),
              [&](const QPointF& point) { return canvas.view->findFigureUnderPoint(point) != nullptr; });
    state.counters["items"] = double(items);
    state.SetLabel("the figure under a point anywhere on the map, not painted");
}

// The whole map selected and dragged by the mover; each step is painted.
void mindMapDragStep(benchmark::State& state, int items)
{
    constexpr int kSteps = 10;
    GridCanvas canvas(1, kPitch);
    const auto map = addMindMap(canvas, items);
    canvas.view->addFigureAsOnlySelection(map);
    const auto mover = canvas.tool->figureMoverHelper();
    canvas.view->setActiveTool(mover);
    paintVisibleCanvas(canvas);
    const QPointF there(290, 250);
    bool forward = true;
    std::chrono::steady_clock::duration dragSteps{};
    int gestures = 0;
    for (auto _ : state) {
        const QPointF from = map->bounds().topLeft() + QPointF(5, 5);
        const QPointF to = from + (forward ? there : -there);
        canvas.event(TXEventType::LeftMouseDown, from);
        const auto stepsStart = std::chrono::steady_clock::now();
        for (int step = 1; step <= kSteps; ++step) {
            canvas.event(TXEventType::LeftMouseDragged, from + (to - from) * (double(step) / kSteps));
            paintVisibleCanvas(canvas);
        }
        dragSteps += std::chrono::steady_clock::now() - stepsStart;
        ++gestures;
        canvas.event(TXEventType::LeftMouseUp, to);
        forward = !forward;
    }
    canvas.view->setActiveTool(canvas.tool);
    state.counters["items"] = double(items);
    state.counters["dragStepMs"] =
        std::chrono::duration<double, std::milli>(dragSteps).count() / double(std::max(1, gestures * kSteps));
    state.SetLabel("a gesture of 10 painted drag steps of the whole map (dragStepMs: one step with its paint)");
}

// N text figures on a square grid, each joined by a line to a figure chosen
// at random among those before it: many lines cross far over the board.
struct LinedBoard {
    explicit LinedBoard(int figures)
        : canvas(1, kPitch)
    {
        const int side = std::max(1, int(std::lround(std::sqrt(double(figures)))));
        constexpr double kSpacing = 120;
        extent = QRectF(0, 0, side * kSpacing, side * kSpacing);
        canvas.drawing->setSize(extent.size() + QSizeF(200, 200));
        TXFigureList texts;
        TXFigureList all;
        std::mt19937 random(41);
        for (int index = 0; index < figures; ++index) {
            auto text = TXTextFigure::create();
            text->setActiveText(TXAttributedString(QStringLiteral("Idea %1").arg(index)));
            text->setBounds(QRectF((index % side) * kSpacing + 20, (index / side) * kSpacing + 40, 80, 24));
            texts.push_back(text);
        }
        all = texts;
        for (int index = 1; index < figures; ++index) {
            const int parent = int(random() % unsigned(index));
            auto line = TXLineFigure::create();
            line->setPoints({texts[size_t(parent)]->bounds().center(), texts[size_t(index)]->bounds().center()});
            all.push_back(line);
        }
        // Lines lie under the texts.
        std::rotate(all.begin(), all.begin() + figures, all.end());
        canvas.layer->addFigures(all);
        lines = figures - 1;
    }

    GridCanvas canvas;
    QRectF extent;
    int lines = 0;
};

void linedBoardHitTest(benchmark::State& state, int figures)
{
    LinedBoard board(figures);
    walkSpots(state, board.extent,
              [&](const QPointF& point) { return board.canvas.view->findFigureUnderPoint(point) != nullptr; });
    state.counters["figures"] = double(figures);
    state.counters["lines"] = double(board.lines);
    state.SetLabel("the figure under a point anywhere on the board, not painted");
}

// A 60 x 60 pt area around a spot painted through the view, as a repaint
// after a small change there asks.
void linedBoardRedrawNearAPoint(benchmark::State& state, int figures)
{
    LinedBoard board(figures);
    auto* view = board.canvas.view;
    view->scrollPointToOrigin(board.extent.center());
    paintVisibleCanvas(board.canvas);
    QPixmap target(64, 64);
    const QRectF visible = view->visibleRect();
    int step = 0;
    for (auto _ : state) {
        const QPointF spot(visible.left() + std::fmod(step * 37.3, std::max(1.0, visible.width() - 60)),
                           visible.top() + std::fmod(step * 53.9, std::max(1.0, visible.height() - 60)));
        ++step;
        const QRect area = view->convertRectToWidget(QRectF(spot, QSizeF(60, 60))).toAlignedRect();
        view->render(&target, QPoint(), QRegion(area));
        benchmark::DoNotOptimize(target);
    }
    state.counters["figures"] = double(figures);
    state.counters["lines"] = double(board.lines);
    state.SetLabel("a 60 pt square near a point painted through the view at 100 %");
}


// One text figure put on the board in view, then the visible canvas painted:
// the index takes the new figure without measuring the others again.
void linedBoardAddOneFigure(benchmark::State& state, int figures)
{
    LinedBoard board(figures);
    auto* view = board.canvas.view;
    view->scrollPointToOrigin(board.extent.center());
    paintVisibleCanvas(board.canvas);
    const QRectF visible = view->visibleRect();
    int step = 0;
    for (auto _ : state) {
        auto text = TXTextFigure::create();
        text->setActiveText(TXAttributedString(QStringLiteral("Note %1").arg(step)));
        text->setBounds(QRectF(visible.left() + std::fmod(step * 37.3, std::max(1.0, visible.width() - 80)),
                               visible.top() + std::fmod(step * 53.9, std::max(1.0, visible.height() - 24)), 80, 24));
        ++step;
        board.canvas.layer->addFigure(text);
        paintVisibleCanvas(board.canvas);
    }
    state.counters["figures"] = double(figures);
    state.SetLabel("one text figure added in view, then the visible canvas painted at 100 %");
}

// One text figure taken from the middle of the board's stacking order, then
// the visible canvas painted.
void linedBoardRemoveOneFigure(benchmark::State& state, int figures)
{
    LinedBoard board(figures);
    auto* view = board.canvas.view;
    view->scrollPointToOrigin(board.extent.center());
    paintVisibleCanvas(board.canvas);
    for (auto _ : state) {
        const TXFigureList& present = board.canvas.layer->figures();
        const auto figure = present[present.size() - present.size() / 4];
        board.canvas.layer->removeFigure(figure);
        paintVisibleCanvas(board.canvas);
    }
    state.counters["figures"] = double(figures);
    state.SetLabel("one text figure removed, then the visible canvas painted at 100 %");
}


void registerFor(int figures)
{
    const std::string items = "/items:" + std::to_string(figures);
    const std::string size = "/figures:" + std::to_string(figures);
    benchmark::RegisterBenchmark(("MindMapRedraw" + items).c_str(),
                                 [figures](benchmark::State& state) { mindMapRedraw(state, figures); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("MindMapHitTest" + items).c_str(),
                                 [figures](benchmark::State& state) { mindMapHitTest(state, figures); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("MindMapDragStep" + items).c_str(),
                                 [figures](benchmark::State& state) { mindMapDragStep(state, figures); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LinedBoardHitTest" + size).c_str(),
                                 [figures](benchmark::State& state) { linedBoardHitTest(state, figures); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("LinedBoardRedrawNearAPoint" + size).c_str(),
                                 [figures](benchmark::State& state) { linedBoardRedrawNearAPoint(state, figures); })
        ->Unit(benchmark::kMillisecond);
    // A fixed count: each step leaves the board one figure larger or smaller.
    benchmark::RegisterBenchmark(("LinedBoardAddOneFigure" + size).c_str(),
                                 [figures](benchmark::State& state) { linedBoardAddOneFigure(state, figures); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark(("LinedBoardRemoveOneFigure" + size).c_str(),
                                 [figures](benchmark::State& state) { linedBoardRemoveOneFigure(state, figures); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
}

} // namespace

int main(int argc, char** argv)
{
    for (const int figures : requestedBenchmarkSizes(argc, argv, {kDefaultFigures}))
        registerFor(figures);
    return runBenchmarks<QApplication>(argc, argv);
}
