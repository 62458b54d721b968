// Dragging 100 selected figures through the real select and mover tools on
// a canvas of N figures (a square grid, 10,000 unless sizes are given), with
// the visible canvas painted through the real view after every step (a grab
// of the viewport, which paints all of it, not only what the step changed):
// the redraw is part of each step. Also a hit test at spots all over the
// board. One 60 Hz frame is 16.7 ms.
//
// Sizes come first on the command line or in TAVLO_BENCH_FIGURES, e.g.
//   bench_canvas_drag 1000 10000 100000 --benchmark_filter=Painted
//   TAVLO_BENCH_FIGURES=1000,100000 bench_canvas_drag
// The grid has round(sqrt(N)) squares a side; the "figures" counter says how
// many there are.
#include "../MindMapOfItems.h"
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "canvas/tools/SelectMoverTool.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QApplication>
#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace tavlocore;

namespace {

constexpr int kDefaultFigures = 10000;
constexpr int kSelectedSide = 10;
constexpr double kPitch = 20.0;
constexpr int kSteps = 10;

int sideFor(int figures)
{
    return std::max(kSelectedSide, int(std::lround(std::sqrt(double(figures)))));
}

// Paints the whole visible canvas through the view now, as a grab of the
// viewport: what the screen shows after the step.
void paintVisibleCanvas(GridCanvas& canvas)
{
    benchmark::DoNotOptimize(canvas.scrollView->viewport()->grab());
}

// One gesture (press, ten drag steps, release), each step painted or not.
// Gestures go there and back so the figures stay on the canvas.
void dragAHundred(benchmark::State& state, int side, bool painting)
{
    const auto paint = [painting](GridCanvas& canvas) {
        if (painting)
            paintVisibleCanvas(canvas);
    };
    GridCanvas canvas(side, kPitch, kSelectedSide);
    canvas.view->addFiguresAsOnlySelection(canvas.block);
    paint(canvas);
    const auto& first = canvas.block.front();
    // Lands in the gaps of the grid, so the next press finds a moved figure.
    const QPointF there(290, 250);
    bool forward = true;
    std::chrono::steady_clock::duration dragSteps{};
    int gestures = 0;
    for (auto _ : state) {
        // On the first selected figure, wherever the last gesture left it.
        const QPointF from = first->bounds().center();
        const QPointF to = from + (forward ? there : -there);
        canvas.event(TXEventType::LeftMouseDown, from);
        paint(canvas);
        const auto stepsStart = std::chrono::steady_clock::now();
        for (int step = 1; step <= kSteps; ++step) {
            canvas.event(TXEventType::LeftMouseDragged, from + (to - from) * (double(step) / kSteps));
            paint(canvas);
        }
        dragSteps += std::chrono::steady_clock::now() - stepsStart;
        ++gestures;
        canvas.event(TXEventType::LeftMouseUp, to);
        paint(canvas);
        forward = !forward;
    }
    state.counters["figures"] = double(side) * side;
    state.counters["selected"] = double(canvas.view->selectedFigures().size());
    state.counters["x"] = first->bounds().x();
    // The time of one step, with its paint when painting.
    state.counters["perStep"] =
        benchmark::Counter(kSteps + 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // A drag step alone, without the press and the release, in ms.
    state.counters["dragStepMs"] =
        std::chrono::duration<double, std::milli>(dragSteps).count() / double(std::max(1, gestures * kSteps));
    state.SetLabel(painting ? "press, 10 drag steps and release, each painted (perStep: one of the 12 with its paint; "
                              "dragStepMs: a drag step with its paint)"
                            : "press, 10 drag steps and release, not painted (perStep: one of the 12; dragStepMs: a "
                              "drag step)");
}

// The paint alone, for comparison: the visible canvas with 100 figures selected.
void paintOfTheVisibleCanvas(benchmark::State& state, int side)
{
    GridCanvas canvas(side, kPitch, kSelectedSide);
    canvas.view->addFiguresAsOnlySelection(canvas.block);
    for (auto _ : state)
        paintVisibleCanvas(canvas);
    state.counters["figures"] = double(side) * side;
    state.SetLabel("the visible canvas painted, no drag");
}

// What a press asks first: the figure under the pointer, at spots spread
// over the whole board, on figures and in the gaps between them.
void hitTestAnywhere(benchmark::State& state, int side)
{
    GridCanvas canvas(side, kPitch);
    const double extent = side * kPitch;
    int step = 0;
    int hits = 0;
    for (auto _ : state) {
        // A coprime stride walks the board without repeating soon.
        const double x = std::fmod(step * 37.3, extent);
        const double y = std::fmod(step * 53.9 + (step / 97) * 11.0, extent);
        ++step;
        hits += canvas.view->findFigureUnderPoint(QPointF(x, y)) ? 1 : 0;
    }
    state.counters["figures"] = double(side) * side;
    state.counters["hit share"] = benchmark::Counter(double(hits) / double(std::max(step, 1)));
    state.SetLabel("the figure under a point, not painted");
}

// A whole mind map of N items dragged by the mover, selected as one figure:
// a step moves every item, and the map's bounds must follow once per step,
// not once per item. Not painted.
void dragAMindMap(benchmark::State& state, int items)
{
    GridCanvas canvas(1, kPitch);
    canvas.drawing->setSize(QSizeF(20000, 200000));
    auto map = addMindMapOfItems(*canvas.layer, items);
    map->moveToPoint(QPointF(100, 100));
    canvas.view->addFigureAsOnlySelection(map);
    // The mover alone: the selection is the map, wherever the press lands.
    const auto mover = canvas.tool->figureMoverHelper();
    canvas.view->setActiveTool(mover);
    const QPointF there(290, 250);
    bool forward = true;
    for (auto _ : state) {
        const QPointF from = map->bounds().topLeft() + QPointF(5, 5);
        const QPointF to = from + (forward ? there : -there);
        canvas.event(TXEventType::LeftMouseDown, from);
        for (int step = 1; step <= kSteps; ++step)
            canvas.event(TXEventType::LeftMouseDragged, from + (to - from) * (double(step) / kSteps));
        canvas.event(TXEventType::LeftMouseUp, to);
        forward = !forward;
    }
    canvas.view->setActiveTool(canvas.tool);
    state.counters["items"] = double(map->allNonRootFigures().size());
    state.counters["x"] = map->bounds().x();
    state.counters["perStep"] =
        benchmark::Counter(kSteps + 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel("press, 10 drag steps and release of the whole map, not painted (perStep: one of the 12)");
}


void registerFor(int figures)
{
    const int side = sideFor(figures);
    const std::string size = "/figures:" + std::to_string(side * side);
    benchmark::RegisterBenchmark(("DragAHundred" + size + "/painted").c_str(),
                                 [side](benchmark::State& state) { dragAHundred(state, side, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DragAHundred" + size + "/notPainted").c_str(),
                                 [side](benchmark::State& state) { dragAHundred(state, side, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("PaintOfTheVisibleCanvas" + size).c_str(),
                                 [side](benchmark::State& state) { paintOfTheVisibleCanvas(state, side); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("HitTestAnywhere" + size).c_str(),
                                 [side](benchmark::State& state) { hitTestAnywhere(state, side); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("DragAMindMap/items:" + std::to_string(figures)).c_str(),
                                 [figures](benchmark::State& state) { dragAMindMap(state, figures); })
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    for (const int figures : requestedBenchmarkSizes(argc, argv, {kDefaultFigures}))
        registerFor(figures);
    return runBenchmarks<QApplication>(argc, argv);
}
