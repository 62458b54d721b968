// The Line popover for 1,000 selected lines of a 10,000-line idea space:
// once with lines that agree (one arrowhead, scale and type), once with
// lines that all differ, so that every property is read from all of them.
// Timed: the popover's refresh while it is shown (the common values, the
// controls and both arrowhead tables), and the module's refresh that finds
// the lines in the bar's selection and refreshes the popover. Printed in
// ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "inspector/FigureLineInspectorController.h"
#include "inspector/FigureLinePopoverController.h"
#include "tavlocore/figures/TXLineFigure.h"

#include <QApplication>

#include <memory>

using namespace tavlocore;

namespace {

constexpr int kLines = 10000;
constexpr int kSelected = 1000;
constexpr int kColumns = 100;

const QStringList kHeads = {QString(), QStringLiteral("TXArrowLineDecoration"), QStringLiteral("TXTriangleLineDecoration"),
                            QStringLiteral("TXCircleLineDecoration")};

struct LineBoard : ProjectCanvas {
    LineBoard()
        : ProjectCanvas(QStringLiteral("Lines"), QSizeF(kColumns * 60, (kLines / kColumns) * 40))
    {
        if (!project)
            return;
        TXFigureList all;
        for (int i = 0; i < kLines; ++i) {
            auto line = TXLineFigure::create();
            const QPointF from((i % kColumns) * 60, (i / kColumns) * 40);
            line->setPoints({from, from + QPointF(50, 30)});
            const int slot = i % (kLines / kSelected);
            const int n = i / (kLines / kSelected);
            line->setHeadDecoration(QStringLiteral("TXArrowLineDecoration"));
            if (slot == 1) {
                line->setHeadDecoration(kHeads[n % kHeads.size()]);
                line->setHeadDecorationFilled(n % 2);
                line->setTailDecoration(kHeads[(n + 1) % kHeads.size()]);
                line->setDecorationScale(1 + n % 4);
                line->setLineType(n % 3);
            }
            const QVariant object = QVariant::fromValue(std::shared_ptr<TXBaseFigure>(line));
            if (slot == 0)
                agreeing.append(object);
            else if (slot == 1)
                differing.append(object);
            all.push_back(line);
        }
        layer->addFigures(all);
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
        bar->refreshWithSelectedObjectsWorker(agreeing);
        module = qobject_cast<inspector::FigureLineInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureLineInspectorController")));
        if (module) {
            module->showLinePopover(module->lineButton());
            QCoreApplication::processEvents();
            popover = module->linePopoverController();
        }
    }

    ~LineBoard() { delete bar; }

    inspector::InspectorController* bar = nullptr;
    inspector::FigureLineInspectorController* module = nullptr;
    inspector::FigureLinePopoverController* popover = nullptr;
    QVariantList agreeing;
    QVariantList differing;
};

LineBoard* theBoard = nullptr;

const QVariantList& selectionOf(const benchmark::State& state)
{
    return state.range(0) ? theBoard->differing : theBoard->agreeing;
}

void measure(benchmark::State& state, const std::function<void()>& work)
{
    if (!theBoard || !theBoard->popover || !theBoard->popover->popover()) {
        state.SkipWithError("no popover");
        return;
    }
    theBoard->bar->refreshWithSelectedObjectsWorker(selectionOf(state));
    timeTurns(state, {}, work);
    state.counters["lines"] = double(theBoard->module->filteredObjects().size());
}

void BM_LinePopoverRefresh(benchmark::State& state)
{
    measure(state, [] { theBoard->popover->refresh(); });
}

void BM_LineModuleRefresh(benchmark::State& state)
{
    measure(state, [] { theBoard->module->refresh(); });
}

} // namespace

BENCHMARK(BM_LinePopoverRefresh)->Arg(0)->Arg(1)->ArgName("differing")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_LineModuleRefresh)->Arg(0)->Arg(1)->ArgName("differing")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
