// The line tool resting over a canvas of 10,000 figures (a 100 × 100 grid):
// each mouse move finds the figure under the pointer for sticky snapping,
// and, when painting, the redraw that settles the snap mode and draws its
// glow and rings (a grab of the viewport, which paints all of it). One 60 Hz
// frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "canvas/ToolActivation.h"
#include "canvas/tools/CreationTool.h"

#include <QApplication>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr double kPitch = 20.0;

// Moves over the squares and the gaps between them in turn; the argument 1
// paints after every move, 0 measures the tool alone.
void BM_LineTemplateMoveOverTenThousand(benchmark::State& state)
{
    const bool painting = state.range(0) != 0;
    GridCanvas canvas(kSide, kPitch);
    const auto tool = canvas::ToolActivation::makeLineTool(0);
    canvas.view->setActiveTool(tool);
    int step = 0;
    int snapped = 0;
    for (auto _ : state) {
        // Square centres lie at 10 + 20k; odd steps land in a gap.
        const double offset = (step % 2 == 0) ? 10.0 : 0.0;
        const QPointF point(20.0 * (step % 30) + offset, 20.0 * ((step / 30) % 20) + offset);
        auto event = TXEvent::mouseEvent(TXEventType::MouseMoved, canvas.view->convertPointToWindow(point));
        canvas.view->mouseMoved(event);
        if (painting)
            benchmark::DoNotOptimize(canvas.scrollView->viewport()->grab());
        if (tool->stickySnapFigure())
            ++snapped;
        ++step;
    }
    state.counters["snappedShare"] = step > 0 ? double(snapped) / step : 0.0;
    state.SetLabel(painting ? "one mouse move with the visible canvas painted" : "one mouse move, not painted");
}
BENCHMARK(BM_LineTemplateMoveOverTenThousand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
