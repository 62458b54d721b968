// Copying 1,600 selected figures (a 40 × 40 grid) with the canvas's Copy
// command onto a pasteboard of its own: the figure archive, the text and the
// offer of PNG and PDF, which are drawn only when another application asks.
// Then that ask: the PNG and the PDF of the copy drawn on demand.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigureImageMimeData.h"
#include "platform/Pasteboard.h"

#include <QApplication>

using namespace tavlocore;

namespace {

constexpr int kSide = 40;
constexpr double kPitch = 20.0;

struct CopyCanvas {
    CopyCanvas()
        : canvas(kSide, kPitch, kSide)
        , commands(canvas.view)
    {
        commands.setGeneralPasteboard(&pasteboard);
        canvas.view->addFiguresAsOnlySelection(canvas.block);
    }

    GridCanvas canvas;
    canvas::CanvasTransferCommands commands;
    platform::PrivatePasteboard pasteboard;
};

void BM_CopyOf1600Figures(benchmark::State& state)
{
    CopyCanvas copying;
    for (auto _ : state)
        copying.commands.copy(nullptr);
    const auto* copied = qobject_cast<const canvas::FigureImageMimeData*>(copying.pasteboard.contents());
    state.counters["selected"] = double(copying.canvas.view->selectedFigures().size());
    state.counters["offersPNG"] = copied && copied->hasFormat(canvas::kPNGPasteboardType) ? 1 : 0;
    state.counters["picturesDrawn"] = copied ? copied->drawnPictureCount() : -1;
    state.SetLabel("Copy: archive, text, pictures offered but not drawn");
}
BENCHMARK(BM_CopyOf1600Figures)->Unit(benchmark::kMillisecond);

void BM_PicturesOfTheCopyOnDemand(benchmark::State& state)
{
    CopyCanvas copying;
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copying.commands.copy(nullptr);
        const QMimeData* copied = copying.pasteboard.contents();
        state.ResumeTiming();
        bytes = copied->data(canvas::kPNGPasteboardType).size() + copied->data(canvas::kPDFPasteboardType).size();
    }
    state.counters["bytes"] = double(bytes);
    state.SetLabel("what another application waits for: PNG and PDF of the copy");
}
BENCHMARK(BM_PicturesOfTheCopyOnDemand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
