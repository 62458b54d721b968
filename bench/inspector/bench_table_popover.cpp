// The table popover over a 100 × 100 table with every cell selected: the
// popover's refresh while it is shown (the module's refresh, which makes
// new lists, comes before each turn and is not timed), and a relative row
// height step through the row height stepper (+1 and −1 in turn, every row
// holding a selected cell, each turn one undo step). The bar is the real
// one the application installs, on its own. Not painted. Printed in ms:
// mean and worst; one 60 Hz frame is 16.7 ms, and "frames" is the worst
// turn in such frames (at most 1 fits in one).
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/collections/FigureCollectionInspectorController.h"
#include "inspector/collections/FigureTablePopoverController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <QApplication>
#include <QSpinBox>

#include <memory>

using namespace tavlocore;
using inspector::FigureCollectionInspectorController;
using inspector::FigureTablePopoverController;

namespace {

constexpr int kRows = 100;
constexpr int kColumns = 100;
constexpr double kFrameMs = 1000.0 / 60.0;

struct BigTable : ProjectCanvas {
    BigTable()
        : ProjectCanvas(QStringLiteral("Table"), QSizeF(12000, 4000))
    {
        if (!project)
            return;
        table = TXCollectionFigure::create(QString(), TXTableLayout::collectionLayout());
        table->setupWithDefaultStyle();
        table->setBounds(QRectF(0, 0, 400, 200));
        layer->addFigure(table);
        layout = dynamic_cast<TXTableLayout*>(table->layout());
        if (!layout)
            return;
        layout->setNumberOfBodyRowsBodyColumns(kRows, kColumns);
        for (const auto& cell : table->childrenOfFigure(nullptr))
            selection.append(QVariant::fromValue(cell));
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
        bar->refreshWithSelectedObjectsWorker(selection);
        module = qobject_cast<FigureCollectionInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureTableInspectorController")));
        if (!module)
            return;
        module->showPopover(module->button());
        QCoreApplication::processEvents();
        popover = qobject_cast<FigureTablePopoverController*>(module->popoverController());
    }

    ~BigTable() { delete bar; }

    std::shared_ptr<TXCollectionFigure> table;
    TXTableLayout* layout = nullptr;
    QVariantList selection;
    inspector::InspectorController* bar = nullptr;
    FigureCollectionInspectorController* module = nullptr;
    FigureTablePopoverController* popover = nullptr;
};

BigTable* theTable = nullptr;

bool ready(benchmark::State& state)
{
    if (!theTable || !theTable->layout || !theTable->module || !theTable->popover) {
        state.SkipWithError("no project, no table module or no table popover");
        return false;
    }
    if (theTable->module->filteredCollectionItems()->size() != size_t(kRows * kColumns)) {
        state.SkipWithError("the module does not hold every cell");
        return false;
    }
    return true;
}

void timeTurnsInFrames(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& work)
{
    timeTurns(state, prepare, work);
    state.counters["frames"] = state.counters["worst_ms"] / kFrameMs;
}

void BM_TablePopoverRefresh(benchmark::State& state)
{
    if (!ready(state))
        return;
    BigTable& big = *theTable;
    timeTurnsInFrames(state, [&] { big.module->refresh(); }, [&] { big.popover->refresh(); });
    state.counters["cells"] = double(big.module->filteredCollectionItems()->size());
}

void BM_RelativeRowHeightStep(benchmark::State& state)
{
    if (!ready(state))
        return;
    BigTable& big = *theTable;
    QSpinBox* stepper = big.popover->rowHeightStepper();
    int turn = 0;
    timeTurnsInFrames(
        state,
        [&] {
            // Relative whatever the heights came to, up and down in turn.
            inspector::figurepopover::setStepMode(stepper);
            inspector::figurepopover::setStepperValue(stepper, turn++ % 2 ? -1 : 1);
        },
        [&] { big.popover->takeRowHeightFrom(stepper); });
    state.counters["rows"] = double(big.layout->numberOfRows());
}

} // namespace

BENCHMARK(BM_TablePopoverRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_RelativeRowHeightStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theTable);
}
