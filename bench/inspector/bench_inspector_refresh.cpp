// The inspector bar's worker on 1,000 selected figures of a 10,000-figure
// idea space, every module of the framework refreshing (style, notes,
// journal, shape colours, layers): after a change of selection within the
// figure entry, and for an entry swap (the idea space, then the figures).
// The bar is the real one the application installs, on its own; without a
// project window around it the modules that need a window (layers) only
// find none. Measured without painting, and with the bar repainted.
// Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "../canvas/ProjectCanvas.h"

#include "inspector/InspectorController.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace tavlocore;

namespace {

constexpr int kFigures = 10000;
constexpr int kSelected = 1000;
constexpr int kColumns = 100;

struct InspectedCanvas : ProjectCanvas {
    InspectedCanvas() : ProjectCanvas(QStringLiteral("Board"), QSizeF(kColumns * 60, (kFigures / kColumns) * 40))
    {
        if (!project)
            return;
        TXFigureList all;
        for (int i = 0; i < kFigures; ++i) {
            auto figure = TXTextFigure::create();
            figure->setupWithDefaultStyle();
            figure->setBounds(QRectF((i % kColumns) * 60, (i / kColumns) * 40, 50, 30));
            figure->setActiveText(TXAttributedString(QStringLiteral("Card %1").arg(i)));
            const auto asset =
                project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText, QStringLiteral("Card"));
            figure->setAssetUUID(asset->uuid());
            // Two selections of a thousand, one after the other.
            if (i % (kFigures / kSelected) == 0)
                firstSelection.append(QVariant::fromValue(std::shared_ptr<TXBaseFigure>(figure)));
            else if (i % (kFigures / kSelected) == 1)
                secondSelection.append(QVariant::fromValue(std::shared_ptr<TXBaseFigure>(figure)));
            all.push_back(figure);
        }
        layer->addFigures(all);
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1200, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
    }

    ~InspectedCanvas() { delete bar; }

    QVariantList drawingSelection() const { return {QVariant::fromValue(drawing)}; }

    inspector::InspectorController* bar = nullptr;
    QVariantList firstSelection;
    QVariantList secondSelection;
};

InspectedCanvas* theCanvas = nullptr;

void measure(benchmark::State& state, const std::function<void(InspectedCanvas&, int)>& step)
{
    if (!theCanvas || !theCanvas->bar) {
        state.SkipWithError("no project");
        return;
    }
    const bool painting = state.range(0) != 0;
    double worst = 0;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        step(*theCanvas, runs);
        if (painting)
            theCanvas->bar->view()->repaint();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    state.counters["selected"] = double(theCanvas->bar->selectedObjects().size());
    state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
    state.counters["worst_ms"] = worst * 1000;
}

void BM_WorkerAfterTheSelectionChanged(benchmark::State& state)
{
    measure(state, [](InspectedCanvas& canvas, int run) {
        canvas.bar->refreshWithSelectedObjectsWorker(run % 2 ? canvas.secondSelection : canvas.firstSelection);
    });
}

void BM_EntrySwapFromTheIdeaSpaceToTheFigures(benchmark::State& state)
{
    measure(state, [](InspectedCanvas& canvas, int) {
        canvas.bar->refreshWithSelectedObjectsWorker(canvas.drawingSelection());
        canvas.bar->refreshWithSelectedObjectsWorker(canvas.firstSelection);
    });
}

} // namespace

BENCHMARK(BM_WorkerAfterTheSelectionChanged)->Arg(0)->Arg(1)->ArgName("painting")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_EntrySwapFromTheIdeaSpaceToTheFigures)->Arg(0)->Arg(1)->ArgName("painting")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theCanvas);
}
