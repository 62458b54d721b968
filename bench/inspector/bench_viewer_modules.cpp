// The viewer modules on a 10,000-figure idea space, of which every tenth
// is a web-link figure shown as a live page. Timed: the Web View module's
// refresh with those 1,000 web figures selected (the module hides), and
// with one web figure among 999 cards selected (the module shows its
// figure). The bar is the real one the application installs, on its own.
// Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "inspector/viewers/FigureWebViewInspectorController.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QApplication>

#include <memory>

using namespace tavlocore;

namespace {

constexpr int kFigures = 10000;
// Sets the stride kFigures / kSelected, here 10, so indexes 0, 10, ... 9990 become web figures,
// 1,000 in all. Keep it a divisor of kFigures and no larger, because a bigger value makes the
// stride 0 and the modulo in the loop divides by zero.
constexpr int kSelected = 1000;
constexpr int kColumns = 100;

struct ViewerBoard : ProjectCanvas {
    ViewerBoard()
        : ProjectCanvas(QStringLiteral("Viewers"), QSizeF(kColumns * 60, (kFigures / kColumns) * 40))
    {
        // Leaves bar null, which measure() tests before it uses anything else on the board.
        if (!project)
            return;
        TXFigureList all;
        for (int i = 0; i < kFigures; ++i) {
            // Fills a grid row by row: figure 257 is in column 57 of row 2, at (3420, 80), with a
            // gap of 10 to its neighbours.
            const QRectF frame((i % kColumns) * 60, (i / kColumns) * 40, 50, 30);
            // Held as the base type so that both branches put the same pointer type into the
            // QVariant lists.
            std::shared_ptr<TXBaseFigure> figure;
            if (i % (kFigures / kSelected) == 0) {
                auto web = TXAssetFigure::create();
                const auto asset =
                    project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureWebURL, QStringLiteral("Page"));
                asset->setURL(QUrl(QStringLiteral("https://example.org/%1").arg(i)));
                web->setAssetUUID(asset->uuid());
                web->setDisplayingAs(kTXDisplayingAsLiveWebPage);
                figure = web;
                webFigures.append(QVariant::fromValue(figure));
            } else {
                auto card = TXTextFigure::create();
                card->setActiveText(TXAttributedString(QStringLiteral("Card %1").arg(i)));
                figure = card;
                // Stops at 999 so that the web figure added later brings the mixed selection to
                // 1,000, the size of the other one; the last card taken is figure 1109.
                if (cards.size() < kSelected - 1)
                    cards.append(QVariant::fromValue(figure));
            }
            figure->setupWithDefaultStyle();
            figure->setBounds(frame);
            all.push_back(figure);
        }
        layer->addFigures(all);
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
        oneAmongCards = cards;
        // Index 0 takes the web branch, so webFigures has a front here.
        oneAmongCards.prepend(webFigures.front());
        module = qobject_cast<inspector::FigureWebViewInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureWebViewInspectorController")));
    }

    // Runs before the lists and the ProjectCanvas base are destroyed; deleting a null bar does
    // nothing.
    ~ViewerBoard() { delete bar; }

    inspector::InspectorController* bar = nullptr;
    inspector::FigureWebViewInspectorController* module = nullptr;
    QVariantList webFigures;
    QVariantList cards;
    QVariantList oneAmongCards;
};

ViewerBoard* theBoard = nullptr;

// Sets the selection untimed, then times the module's refresh alone. A module whose visibility
// differs from shown skips the benchmark, so a figure is never reported for the wrong case.
void measure(benchmark::State& state, const QVariantList& selection, bool shown)
{
    if (!theBoard || !theBoard->bar) {
        state.SkipWithError("no board");
        return;
    }
    theBoard->bar->refreshWithSelectedObjectsWorker(selection);
    // Fetched again after the selection is set, replacing the constructor's pointer, which may be
    // null.
    theBoard->module = qobject_cast<inspector::FigureWebViewInspectorController*>(
        theBoard->bar->moduleControllerWithName(QStringLiteral("FigureWebViewInspectorController")));
    if (!theBoard->module || theBoard->module->view()->isHidden() == shown) {
        state.SkipWithError("the module does not show as it should");
        return;
    }
    // The first callable is empty because the selection stays the same and nothing needs preparing
    // between turns.
    timeTurns(state, {}, [] { theBoard->module->refresh(); });
    state.counters["selected"] = double(selection.size());
}

void BM_WebViewModuleRefreshThousandWebFigures(benchmark::State& state)
{
    // The argument is evaluated before measure() can test theBoard, hence the null check here.
    measure(state, theBoard ? theBoard->webFigures : QVariantList(), false);
}

void BM_WebViewModuleRefreshOneWebFigureAmongCards(benchmark::State& state)
{
    measure(state, theBoard ? theBoard->oneAmongCards : QVariantList(), true);
}

} // namespace

BENCHMARK(BM_WebViewModuleRefreshThousandWebFigures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_WebViewModuleRefreshOneWebFigureAmongCards)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

int main(int argc, char** argv)
{
    // Declared first so that it outlives the whole run, board included.
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
