// The Scribble module and popover on a 10,000-card idea space with 1,000
// cards selected and the brush tool active: the bar inspects the scribble
// the brush offers followed by the 1,000 cards. Timed: the popover's
// refresh while it is shown (brush, options and permissions), the module's
// refresh (the bar's controls and the shown popover), and the bar's whole
// refresh with those objects. Printed in ms: mean and worst; one 60 Hz
// frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "canvas/tools/BrushTool.h"
#include "inspector/scribble/ScribbleInspectorController.h"
#include "inspector/scribble/ScribblePopoverController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"

#include <QApplication>

#include <memory>

using namespace tavlocore;

namespace {

struct ScribbleBoard : TextCardBoard {
    ScribbleBoard()
        : TextCardBoard({})
    {
        if (!view || !bar)
            return;
        view->setActiveTool(std::make_shared<canvas::BrushTool>());
        TXFigureList selected;
        for (const QVariant& object : agreeing)
            selected.push_back(object.value<std::shared_ptr<TXBaseFigure>>());
        view->addFiguresAsOnlySelection(selected);
        // The scribble the brush offers, then the selected cards: the module
        // takes the bar's objects as they come.
        objects = QVariantList{QVariant::fromValue(drawing->scribble())} + agreeing;
        bar->refreshWithSelectedObjectsWorker(objects);
        module = qobject_cast<inspector::ScribbleInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("ScribbleInspectorController")));
        if (module) {
            module->showScribblePopover(module->scribbleButton());
            QCoreApplication::processEvents();
            popover = module->scribblePopoverController();
        }
    }

    inspector::ScribbleInspectorController* module = nullptr;
    inspector::ScribblePopoverController* popover = nullptr;
    QVariantList objects;
};

ScribbleBoard* theBoard = nullptr;

void measure(benchmark::State& state, const std::function<void()>& work)
{
    if (!theBoard || !theBoard->popover || !theBoard->popover->popover()) {
        state.SkipWithError("no popover");
        return;
    }
    timeTurns(state, {}, work);
    state.counters["objects"] = double(theBoard->module->filteredObjects().size());
}

void BM_ScribblePopoverRefresh(benchmark::State& state)
{
    measure(state, [] { theBoard->popover->refresh(); });
}

void BM_ScribbleModuleRefresh(benchmark::State& state)
{
    measure(state, [] { theBoard->module->refresh(); });
}

void BM_ScribbleBarRefresh(benchmark::State& state)
{
    measure(state, [] { theBoard->bar->refreshWithSelectedObjectsWorker(theBoard->objects); });
}

} // namespace

BENCHMARK(BM_ScribblePopoverRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ScribbleModuleRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ScribbleBarRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
