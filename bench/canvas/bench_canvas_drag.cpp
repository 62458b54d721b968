// Dragging 100 selected figures through the real select and mover tools on
// a canvas of 10,000 figures (a 100 × 100 grid): one gesture (press, ten
// drag steps, release). Gestures go there and back so the figures stay on
// the canvas.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include <QApplication>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr int kSelectedSide = 10;
constexpr double kPitch = 20.0;
constexpr int kSteps = 10;

void BM_DragAHundredOfTenThousand(benchmark::State& state)
{
    GridCanvas canvas(kSide, kPitch, kSelectedSide);
    canvas.view->addFiguresAsOnlySelection(canvas.block);
    const auto& first = canvas.block.front();
    // Lands in the gaps of the grid, so the next press finds a moved figure.
    const QPointF there(290, 250);
    bool forward = true;
    for (auto _ : state) {
        // On the first selected figure, wherever the last gesture left it.
        const QPointF from = first->bounds().center();
        const QPointF to = from + (forward ? there : -there);
        canvas.event(TXEventType::LeftMouseDown, from);
        for (int step = 1; step <= kSteps; ++step)
            canvas.event(TXEventType::LeftMouseDragged, from + (to - from) * (double(step) / kSteps));
        canvas.event(TXEventType::LeftMouseUp, to);
        forward = !forward;
    }
    state.counters["selected"] = double(canvas.view->selectedFigures().size());
    state.counters["x"] = first->bounds().x();
    state.counters["lastX"] = canvas.block.back()->bounds().x();
    state.SetLabel("press, 10 drag steps and release");
}
BENCHMARK(BM_DragAHundredOfTenThousand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
