// Dragging 100 selected figures through the real select and mover tools on
// a canvas of 10,000 figures (a 100 × 100 grid), with the visible canvas
// painted through the real view after every step (a grab of the viewport,
// which paints all of it, not only what the step changed): the redraw is
// part of each step. One 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include <QApplication>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr int kSelectedSide = 10;
constexpr double kPitch = 20.0;
constexpr int kSteps = 10;

// Paints the whole visible canvas through the view now, as a grab of the
// viewport: what the screen shows after the step.
void paintVisibleCanvas(GridCanvas& canvas)
{
    benchmark::DoNotOptimize(canvas.scrollView->viewport()->grab());
}

// One gesture (press, ten drag steps, release), each step painted when the
// argument is 1; 0 measures the tools alone. Gestures go there and back so
// the figures stay on the canvas.
void BM_DragAHundredOfTenThousand(benchmark::State& state)
{
    const bool painting = state.range(0) != 0;
    const auto paint = [painting](GridCanvas& canvas) {
        if (painting)
            paintVisibleCanvas(canvas);
    };
    GridCanvas canvas(kSide, kPitch, kSelectedSide);
    canvas.view->addFiguresAsOnlySelection(canvas.block);
    paint(canvas);
    const auto& first = canvas.block.front();
    // Lands in the gaps of the grid, so the next press finds a moved figure.
    const QPointF there(290, 250);
    bool forward = true;
    for (auto _ : state) {
        // On the first selected figure, wherever the last gesture left it.
        const QPointF from = first->bounds().center();
        const QPointF to = from + (forward ? there : -there);
        canvas.event(TXEventType::LeftMouseDown, from);
        paint(canvas);
        for (int step = 1; step <= kSteps; ++step) {
            canvas.event(TXEventType::LeftMouseDragged, from + (to - from) * (double(step) / kSteps));
            paint(canvas);
        }
        canvas.event(TXEventType::LeftMouseUp, to);
        paint(canvas);
        forward = !forward;
    }
    state.counters["selected"] = double(canvas.view->selectedFigures().size());
    state.counters["x"] = first->bounds().x();
    // The time of one step, with its paint when painting.
    state.counters["perStep"] =
        benchmark::Counter(kSteps + 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(painting ? "press, 10 drag steps and release, each painted (perStep: one of the 12 with its paint)"
                            : "press, 10 drag steps and release, not painted (perStep: one of the 12)");
}
BENCHMARK(BM_DragAHundredOfTenThousand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The paint alone, for comparison: the visible canvas with 100 figures selected.
void BM_PaintOfTheVisibleCanvas(benchmark::State& state)
{
    GridCanvas canvas(kSide, kPitch, kSelectedSide);
    canvas.view->addFiguresAsOnlySelection(canvas.block);
    for (auto _ : state)
        paintVisibleCanvas(canvas);
    state.SetLabel("the visible canvas painted, no drag");
}
BENCHMARK(BM_PaintOfTheVisibleCanvas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
