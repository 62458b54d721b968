// Rubber-band selection through the real select tool on a canvas of 10,000
// figures (a 100 × 100 grid): one band gesture (press, four drag steps,
// release) over a region holding 1,000 of them.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include <QApplication>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr double kPitch = 20.0;

void BM_RubberbandSelectsAThousandOfTenThousand(benchmark::State& state)
{
    GridCanvas canvas(kSide, kPitch);
    // Rows 10–19 whole: 1,000 figures; the band starts in the gap between
    // figures, beyond the hit tolerance.
    const QPointF from(0, 10 * kPitch);
    const QPointF to(kSide * kPitch, 20 * kPitch);
    size_t selected = 0;
    for (auto _ : state) {
        canvas.view->clearSelection();
        canvas.event(TXEventType::LeftMouseDown, from);
        for (int step = 1; step <= 4; ++step)
            canvas.event(TXEventType::LeftMouseDragged, from + (to - from) * (step / 4.0));
        canvas.event(TXEventType::LeftMouseUp, to);
        selected = canvas.view->selectedFigures().size();
    }
    state.counters["selected"] = double(selected);
    state.SetLabel("press, 4 drag steps and release");
}
BENCHMARK(BM_RubberbandSelectsAThousandOfTenThousand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
