// The bar's text controls refreshing for 1,000 selected text figures of a
// 10,000-figure idea space: once with texts that agree (one size, one
// family, none bold), once with texts that differ (sizes 12 and 14, every
// other one bold), so that every control compares all of them. The bar is
// the real one the application installs; only the text module's refresh is
// timed, with and without repainting it.
// Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "inspector/FigureTextInspectorController.h"

#include <QApplication>

#include <algorithm>
#include <memory>

using namespace tavlocore;

namespace {

struct TextCanvas : TextCardBoard {
    TextCanvas()
        : TextCardBoard([](TXTextFigure&, TXTextAttributes& attributes, int index, int) {
            attributes.setFontSize((index / 10) % 2 ? 14 : 12);
            attributes.setBold((index / 20) % 2);
        })
    {
    }

    inspector::FigureTextInspectorController* textModule() const
    {
        return qobject_cast<inspector::FigureTextInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureTextInspectorController")));
    }
};

TextCanvas* theCanvas = nullptr;

void measure(benchmark::State& state, const QVariantList& selection)
{
    if (!theCanvas || !theCanvas->bar) {
        state.SkipWithError("no project");
        return;
    }
    theCanvas->bar->refreshWithSelectedObjectsWorker(selection);
    inspector::FigureTextInspectorController* module = theCanvas->textModule();
    if (!module) {
        state.SkipWithError("no text module");
        return;
    }
    const bool painting = state.range(0) != 0;
    timeTurns(state, {}, [&] {
        module->refresh();
        if (painting)
            module->view()->repaint();
    });
    state.counters["texts"] = double(module->filteredObjects().size());
    state.counters["relative_stepper"] = module->isFontSizeStepperRelative() ? 1 : 0;
}

void BM_TextControlsForAgreeingTexts(benchmark::State& state)
{
    measure(state, theCanvas ? theCanvas->agreeing : QVariantList());
}

void BM_TextControlsForDifferingTexts(benchmark::State& state)
{
    measure(state, theCanvas ? theCanvas->differing : QVariantList());
}

} // namespace

BENCHMARK(BM_TextControlsForAgreeingTexts)->Arg(0)->Arg(1)->ArgName("painting")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_TextControlsForDifferingTexts)->Arg(0)->Arg(1)->ArgName("painting")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theCanvas);
}
