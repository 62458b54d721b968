// The bar's text controls refreshing for 1,000 selected text figures of a
// 10,000-figure idea space: once with texts that agree (one size, one
// family, none bold), once with texts that differ (sizes 12 and 14, every
// other one bold), so that every control compares all of them. The bar is
// the real one the application installs; only the text module's refresh is
// timed, with and without repainting it.
// Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "../canvas/ProjectCanvas.h"

#include "inspector/FigureTextInspectorController.h"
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

struct TextCanvas : ProjectCanvas {
    TextCanvas() : ProjectCanvas(QStringLiteral("Board"), QSizeF(kColumns * 60, (kFigures / kColumns) * 40))
    {
        if (!project)
            return;
        TXFigureList all;
        for (int i = 0; i < kFigures; ++i) {
            auto figure = TXTextFigure::create();
            figure->setupWithDefaultStyle();
            figure->setBounds(QRectF((i % kColumns) * 60, (i / kColumns) * 40, 50, 30));
            const int slot = i % (kFigures / kSelected);
            TXTextAttributes attributes;
            attributes.setFontSize(slot == 1 && (i / 10) % 2 ? 14 : 12);
            attributes.setBold(slot == 1 && (i / 20) % 2);
            figure->setActiveText(TXAttributedString(QStringLiteral("Card %1").arg(i), attributes));
            const auto asset =
                project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText, QStringLiteral("Card"));
            figure->setAssetUUID(asset->uuid());
            if (slot == 0)
                agreeing.append(QVariant::fromValue(std::shared_ptr<TXBaseFigure>(figure)));
            else if (slot == 1)
                differing.append(QVariant::fromValue(std::shared_ptr<TXBaseFigure>(figure)));
            all.push_back(figure);
        }
        layer->addFigures(all);
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
    }

    ~TextCanvas() { delete bar; }

    inspector::FigureTextInspectorController* textModule() const
    {
        return qobject_cast<inspector::FigureTextInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureTextInspectorController")));
    }

    inspector::InspectorController* bar = nullptr;
    QVariantList agreeing;
    QVariantList differing;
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
    double worst = 0;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        module->refresh();
        if (painting)
            module->view()->repaint();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    state.counters["texts"] = double(module->filteredObjects().size());
    state.counters["relative_stepper"] = module->isFontSizeStepperRelative() ? 1 : 0;
    state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
    state.counters["worst_ms"] = worst * 1000;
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
