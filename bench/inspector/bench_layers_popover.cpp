// The layers popover of an idea space with 100 layers, shown for its
// canvas: each turn, 1,000 layer notices come in one turn of the run loop
// (a script renaming layers, an undo of many steps), and the run loop turns
// until the popover has reloaded. Printed: the reloads per turn (one) and
// the time from the first notice to the reloaded table, mean and worst in
// ms; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "inspector/LayersController.h"
#include "inspector/LayersDetailsPopoverController.h"
#include "platform/RunLoop.h"

#include <QApplication>

#include <memory>

namespace {

constexpr int kLayers = 100;
constexpr int kNotices = 1000;

struct LayeredCanvas : ProjectCanvas {
    LayeredCanvas()
        : ProjectCanvas(QStringLiteral("Layers"), QSizeF(2000, 2000))
    {
        if (!project)
            return;
        for (int index = 1; index < kLayers; ++index)
            drawing->addLayer(tavlocore::TXBaseLayer::layerWithIdentifierName(
                QString(), QStringLiteral("Layer %1").arg(index + 1)));
        show();
        module = std::make_unique<inspector::LayersController>();
        module->setFilteredObjects({QVariant::fromValue<QObject*>(view)});
        popover = std::make_unique<inspector::LayersDetailsPopoverController>();
        popover->setInspectorModuleController(module.get());
        popover->view()->resize(320, 400);
        popover->view()->show();
        popover->refresh();
        QCoreApplication::processEvents();
    }

    ~LayeredCanvas()
    {
        popover.reset();
        module.reset();
    }

    std::unique_ptr<inspector::LayersController> module;
    std::unique_ptr<inspector::LayersDetailsPopoverController> popover;
};

LayeredCanvas* theCanvas = nullptr;

void BM_ThousandLayerNoticesInOneTurn(benchmark::State& state)
{
    if (!theCanvas || !theCanvas->popover)
        return state.SkipWithError("no popover");
    inspector::LayersDetailsPopoverController* popover = theCanvas->popover.get();
    int reloads = 0;
    int turns = 0;
    timeTurns(state, {}, [&] {
        const int before = popover->reloadCount();
        for (int notice = 0; notice < kNotices; ++notice)
            theCanvas->drawing->layersChanged();
        platform::RunLoop::main().runUntil([&] { return popover->reloadCount() > before; }, 5.0, 0.0);
        // Anything still pending would be a second reload of the same turn.
        QCoreApplication::processEvents();
        platform::RunLoop::main().runForSeconds(0.0);
        reloads += popover->reloadCount() - before;
        ++turns;
    });
    state.counters["notices"] = kNotices;
    state.counters["layers"] = double(popover->layerItems().size());
    state.counters["reloads_per_turn"] = turns ? double(reloads) / turns : 0;
}

} // namespace

BENCHMARK(BM_ThousandLayerNoticesInOneTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theCanvas);
}
