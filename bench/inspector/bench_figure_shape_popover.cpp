// The Figure popover for 1,000 selected text figures of a 10,000-figure
// idea space: once with figures that agree on every property the popover
// shows, once with figures that all differ (pen, width, dashes, fill,
// shadow, opacity, size, rotation, font size and weight), so that every
// property is read from all of them. Timed: the popover's whole refresh
// while it is shown, and "Set Pen Color" on the 1,000 as one undo step and
// that step's undo, in the model alone (the canvas is not painted).
// Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "canvas/commands/NamedUndoStep.h"
#include "inspector/FigureShapeInspectorController.h"
#include "inspector/FigureShapePopoverController.h"

#include <QApplication>
#include <QColor>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tavlocore;

namespace {

struct ShapeCanvas : TextCardBoard {
    ShapeCanvas()
        : TextCardBoard([](TXTextFigure& figure, TXTextAttributes& attributes, int index, int n) {
            // Each one unlike the one before in everything shown.
            figure.setPenColor(QColor::fromHsv(n % 360, 200, 200));
            figure.setPenWidth(1 + n % 5);
            figure.setDashedPattern(n % 2 ? QStringLiteral("4") : QStringLiteral("6,2"));
            figure.setFillStyle(1 + n % 2);
            figure.setFillColor(QColor::fromHsv((n * 7) % 360, 120, 250));
            figure.setOpacity(0.5 + (n % 5) / 10.0);
            figure.setShadowed(n % 2);
            figure.setShadowBlur(n % 12);
            figure.setBounds(QRectF((index % kColumns) * 60, (index / kColumns) * 40, 40 + n % 10, 20 + n % 10));
            figure.setRotationAngleInDegrees(n % 90);
            attributes.setFontSize(10 + n % 8);
            attributes.setBold(n % 2);
        })
    {
        if (!bar)
            return;
        bar->refreshWithSelectedObjectsWorker(agreeing);
        module = qobject_cast<inspector::FigureShapeInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureShapeInspectorController")));
        if (module) {
            module->showShapePopover(module->shapeButton());
            QCoreApplication::processEvents();
            popover = module->shapePopoverController();
        }
    }

    inspector::FigureShapeInspectorController* module = nullptr;
    inspector::FigureShapePopoverController* popover = nullptr;
};

ShapeCanvas* theCanvas = nullptr;

void measure(benchmark::State& state, const QVariantList& selection, const std::function<void(ShapeCanvas&)>& step)
{
    if (!theCanvas || !theCanvas->popover) {
        state.SkipWithError("no popover");
        return;
    }
    theCanvas->bar->refreshWithSelectedObjectsWorker(selection);
    timeTurns(state, {}, [&] { step(*theCanvas); });
    state.counters["figures"] = double(theCanvas->module->filteredObjects().size());
}

const QVariantList& selectionOf(const benchmark::State& state)
{
    return state.range(0) ? theCanvas->differing : theCanvas->agreeing;
}

void BM_FigurePopoverRefresh(benchmark::State& state)
{
    if (!theCanvas)
        return state.SkipWithError("no project");
    measure(state, selectionOf(state), [](ShapeCanvas& canvas) { canvas.popover->refresh(); });
}

// Every turn is one step and its undo, timed apart: the step here.
void BM_SetPenColorAsOneStep(benchmark::State& state)
{
    if (!theCanvas)
        return state.SkipWithError("no project");
    int turn = 0;
    measure(state, selectionOf(state), [&turn](ShapeCanvas& canvas) {
        const QColor color = QColor::fromHsv((turn++ * 37) % 360, 255, 160);
        canvas::asOneStep(canvas.undo, "Set Pen Color", [&] {
            for (const QVariant& object : canvas.module->filteredObjects())
                object.value<std::shared_ptr<TXBaseFigure>>()->setPenColor(color);
        });
    });
    theCanvas->undo->removeAllActions();
}

void BM_UndoSetPenColor(benchmark::State& state)
{
    if (!theCanvas || !theCanvas->popover)
        return state.SkipWithError("no popover");
    theCanvas->bar->refreshWithSelectedObjectsWorker(selectionOf(state));
    int turn = 0;
    timeTurns(
        state,
        [&turn] {
            // A new colour every turn, so that every figure changes.
            const QColor color = QColor::fromHsv((turn++ * 37) % 360, 255, 120);
            canvas::asOneStep(theCanvas->undo, "Set Pen Color", [&] {
                for (const QVariant& object : theCanvas->module->filteredObjects())
                    object.value<std::shared_ptr<TXBaseFigure>>()->setPenColor(color);
            });
        },
        [] { theCanvas->undo->undo(); });
    state.counters["figures"] = double(theCanvas->module->filteredObjects().size());
    theCanvas->undo->removeAllActions();
}

} // namespace

BENCHMARK(BM_FigurePopoverRefresh)->Arg(0)->Arg(1)->ArgName("differing")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SetPenColorAsOneStep)->Arg(0)->Arg(1)->ArgName("differing")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_UndoSetPenColor)->Arg(0)->Arg(1)->ArgName("differing")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theCanvas);
}
