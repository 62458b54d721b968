// The brush tool drawing over a canvas of 10,000 figures (a 100 × 100 grid):
// each sample is one drag event through the real tool into the scribble,
// and, when painting, a grab of the viewport (all of the visible canvas,
// the stroke in progress with it). Strokes of 200 samples are finished and
// cleared outside the timing. One 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "canvas/ToolActivation.h"
#include "canvas/tools/BrushTool.h"
#include "tavlocore/drawing/TXBaseScribble.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cmath>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr double kPitch = 20.0;
constexpr int kSamplesPerStroke = 200;

QPointF samplePoint(int sample)
{
    // A wave across the visible part of the canvas.
    return QPointF(50 + 3.0 * sample, 300 + 80 * std::sin(sample / 10.0));
}

void BM_BrushSampleOverTenThousand(benchmark::State& state)
{
    const bool painting = state.range(0) != 0;
    GridCanvas canvas(kSide, kPitch);
    const auto tool = canvas::ToolActivation::makeBrushTool(2);
    canvas.view->setActiveTool(tool);
    const auto scribble = canvas.drawing->scribble();
    int sample = 0;
    canvas.event(TXEventType::LeftMouseDown, samplePoint(0));
    for (auto _ : state) {
        if (++sample == kSamplesPerStroke) {
            state.PauseTiming();
            canvas.event(TXEventType::LeftMouseUp, samplePoint(sample - 1));
            scribble->setStrokes({});
            sample = 0;
            canvas.event(TXEventType::LeftMouseDown, samplePoint(0));
            state.ResumeTiming();
            continue;
        }
        canvas.event(TXEventType::LeftMouseDragged, samplePoint(sample));
        if (painting)
            benchmark::DoNotOptimize(canvas.scrollView->viewport()->grab());
    }
    canvas.event(TXEventType::LeftMouseUp, samplePoint(sample));
    state.SetLabel(painting ? "one drag sample with the visible canvas painted" : "one drag sample, not painted");
}
BENCHMARK(BM_BrushSampleOverTenThousand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Leaving the tool saves the brushes: into a folder of the run's own.
    QTemporaryDir support;
    qputenv("XDG_DATA_HOME", support.path().toLocal8Bit());
    return runBenchmarks<QApplication>(argc, argv);
}
