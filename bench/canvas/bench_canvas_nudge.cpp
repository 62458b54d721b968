// One arrow-key nudge of 100 selected figures on a canvas of 10,000 figures
// (a 100 × 100 grid) through the real view, each move one undo step on a
// real undo manager; with the argument 1 the visible canvas is painted after
// every nudge (a grab of the viewport, which paints all of it). One 60 Hz
// frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "platform/UndoManager.h"

#include <QApplication>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr int kSelectedSide = 10;
constexpr double kPitch = 20.0;

void BM_NudgeAHundredOfTenThousand(benchmark::State& state)
{
    const bool painting = state.range(0) != 0;
    GridCanvas canvas(kSide, kPitch, kSelectedSide);
    platform::UndoManager undo;
    undo.setGroupsByEvent(false);
    undo.setLevelsOfUndo(20);
    canvas.drawing->setUndoManager(&undo);
    canvas.view->addFiguresAsOnlySelection(canvas.block);
    if (painting)
        benchmark::DoNotOptimize(canvas.scrollView->viewport()->grab());
    // There and back, so the figures stay where they started.
    double step = 1;
    bool moved = true;
    for (auto _ : state) {
        moved = canvas.view->nudgeSelectedFiguresByXUnitsYUnitsMode(step, 0, 0) && moved;
        if (painting)
            benchmark::DoNotOptimize(canvas.scrollView->viewport()->grab());
        step = -step;
    }
    canvas.drawing->setUndoManager(nullptr);
    state.counters["selected"] = double(canvas.view->selectedFigures().size());
    state.counters["figures"] = double(canvas.drawing->numberOfFigures());
    state.counters["moved"] = moved ? 1 : 0;
    state.SetLabel(painting ? "one nudge, then the visible canvas painted" : "one nudge, not painted");
}
BENCHMARK(BM_NudgeAHundredOfTenThousand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
