// The info popover refreshed for 1,000 selected figures of a 2,000-figure
// idea space: half of them pictures with embedded files (their kind, dates
// and file facts come from the disk), half texts. Measured for the
// popover's own refresh and for the bar's whole worker with the popover
// shown. Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "../canvas/ProjectCanvas.h"

#include "inspector/InfoInspectorController.h"
#include "inspector/InfoPopoverController.h"
#include "inspector/InspectorController.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace tavlocore;

namespace {

// One canvas holds the figures, the selection, the bar and the open popover, and both benchmarks
// reach it through theCanvas. Its constructor does the untimed setup; measure() then times one
// step per iteration, so the two benchmarks differ only in the step they pass.
constexpr int kFigures = 2000;
constexpr int kColumns = 50;

struct InfoCanvas : ProjectCanvas {
    InfoCanvas() : ProjectCanvas(QStringLiteral("Board"), QSizeF(kColumns * 60, (kFigures / kColumns) * 40))
    {
        if (!project)
            return;
        QImage picture(32, 24, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = pictures.filePath(QStringLiteral("picture.png"));
        picture.save(path, "PNG");
        TXFigureList all;
        for (int i = 0; i < kFigures; ++i) {
            std::shared_ptr<TXAssetFigure> figure;
            std::shared_ptr<TXAsset> asset;
            // Odd figures are pictures and even ones texts. The selection below takes i = 0, 1, 4,
            // 5 and so on, so it gets both kinds in equal number.
            if (i % 2) {
                figure = TXImageFigure::create();
                asset = project->assetLibrary()->addAssetFromPathFileTransferOperation(path, 0);
            } else {
                figure = TXTextFigure::create();
                asset = project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText, QStringLiteral("Card"));
            }
            figure->setupWithDefaultStyle();
            // Figure 123 lands in column 23, row 2, at (1380, 80). The 60 by 40 cells leave a gap
            // of 10 around figures of 50 by 30.
            figure->setBounds(QRectF((i % kColumns) * 60, (i / kColumns) * 40, 50, 30));
            if (asset)
                figure->setAssetUUID(asset->uuid());
            // Every second pair: a thousand of both kinds.
            if (i % 4 < 2)
                selection.append(QVariant::fromValue(std::shared_ptr<TXBaseFigure>(figure)));
            all.push_back(figure);
        }
        layer->addFigures(all);
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1200, 27);
        bar->view()->show();
        // The bar makes its figure modules on the first refresh with figures, so this has to come
        // before the lookup by name.
        bar->refreshWithSelectedObjectsWorker(selection);
        // The cast gives null when the module is absent or of another class; popover then stays
        // null too, and measure() skips.
        module = qobject_cast<inspector::InfoInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("InfoInspectorController")));
        if (module) {
            module->showInfoPopover(nullptr);
            QCoreApplication::processEvents();
            popover = module->infoPopoverController();
        }
    }

    // Only the bar is deleted here; module and popover are borrowed pointers. This body runs
    // before the members go, so the picture folder still exists while the bar is torn down.
    ~InfoCanvas() { delete bar; }

    // Removes the folder when destroyed, so it has to live as long as the picture assets whose
    // file facts are read from it.
    QTemporaryDir pictures;
    inspector::InspectorController* bar = nullptr;
    inspector::InfoInspectorController* module = nullptr;
    inspector::InfoPopoverController* popover = nullptr;
    QVariantList selection;
};

InfoCanvas* theCanvas = nullptr;

void measure(benchmark::State& state, const std::function<void(InfoCanvas&)>& step)
{
    // A set popover implies a set module, which the counter after the loop relies on.
    if (!theCanvas || !theCanvas->popover) {
        state.SkipWithError("no popover");
        return;
    }
    double worst = 0;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        step(*theCanvas);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        // Expects seconds: 4,200,000 ns become 0.0042 here and 4.2 in the ms counters.
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    state.counters["selected"] = double(theCanvas->module->filteredObjects().size());
    state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
    state.counters["worst_ms"] = worst * 1000;
}

void BM_InfoPopoverRefresh(benchmark::State& state)
{
    measure(state, [](InfoCanvas& canvas) { canvas.popover->refresh(); });
}

void BM_BarWorkerWithTheInfoPopoverShown(benchmark::State& state)
{
    measure(state, [](InfoCanvas& canvas) { canvas.bar->refreshWithSelectedObjectsWorker(canvas.selection); });
}

} // namespace

// Without UseManualTime the times set in measure() would not be the ones reported.
BENCHMARK(BM_InfoPopoverRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_BarWorkerWithTheInfoPopoverShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theCanvas);
}
