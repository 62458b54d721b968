// The layout commands on a canvas of 10,000 figures through the real view,
// each one undo step on a real undo manager: aligning and distributing
// 1,000 selected figures, and inserting space directly below the head of a
// chain of 1,000 figures, each of which overlaps only the band of the one
// before it, so the push goes 1,000 links deep. Each command is undone
// outside the timing. With the argument 1 the visible canvas is painted
// after every command (a grab of the viewport); the time is the command's
// and, with painting, the one redraw that follows it. The counters give the
// mean and the worst command in milliseconds.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "tavlocore/preferences/TXPreferences.h"

#include "platform/UndoManager.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace tavlocore;

namespace {

constexpr int kSelected = 1000;
constexpr int kChain = 1000;

void measure(benchmark::State& state, GridCanvas& canvas, const std::function<void()>& command)
{
    const bool painting = state.range(0) != 0;
    platform::UndoManager undo;
    undo.setGroupsByEvent(false);
    undo.setLevelsOfUndo(5);
    canvas.drawing->setUndoManager(&undo);
    if (painting)
        benchmark::DoNotOptimize(canvas.scrollView->viewport()->grab());
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        command();
        if (painting)
            benchmark::DoNotOptimize(canvas.scrollView->viewport()->grab());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        undo.undo();
    }
    canvas.drawing->setUndoManager(nullptr);
    state.counters["figures"] = double(canvas.drawing->numberOfFigures());
    state.counters["mean_ms"] = state.iterations() ? total * 1000 / double(state.iterations()) : 0;
    state.counters["worst_ms"] = worst * 1000;
    state.SetLabel(painting ? "the command, then the visible canvas painted" : "the command, not painted");
}

// A 100 × 100 grid; the first 1,000 squares selected, on an idea space wide
// enough that their spread asks nothing.
struct SelectedGrid : GridCanvas {
    SelectedGrid()
        : GridCanvas(100, 20.0)
    {
        drawing->setSize(QSizeF(40000, 2000));
        const TXFigureList all = layer->figures();
        view->addFiguresAsOnlySelection(TXFigureList(all.begin(), all.begin() + kSelected));
    }
};

void BM_AlignAThousandOfTenThousand(benchmark::State& state)
{
    SelectedGrid canvas;
    measure(state, canvas, [&] { canvas.view->alignLeftEdges(nullptr); });
}
BENCHMARK(BM_AlignAThousandOfTenThousand)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DistributeAThousandOfTenThousand(benchmark::State& state)
{
    SelectedGrid canvas;
    measure(state, canvas, [&] { canvas.view->distributeHorizontally(nullptr); });
}
BENCHMARK(BM_DistributeAThousandOfTenThousand)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 100 × 90 grid with a staircase of 1,000 figures beside it.
struct ChainBesideGrid : GridCanvas {
    ChainBesideGrid()
        : GridCanvas(0, 20.0)
    {
        TXFigureList figures;
        for (int row = 0; row < 90; ++row) {
            for (int column = 0; column < 100; ++column) {
                auto shape = TXBaseShape::create();
                shape->setBounds(QRectF(column * 20.0 + 5, row * 20.0 + 5, 10, 10));
                shape->setFillStyle(1);
                figures.push_back(shape);
            }
        }
        for (int link = 0; link < kChain; ++link) {
            auto shape = TXBaseShape::create();
            shape->setPenWidth(0);
            shape->setBounds(QRectF(2100 + link * 9.0, 5 + link * 3.0, 10, 2));
            figures.push_back(shape);
            chain.push_back(shape);
        }
        layer->addFigures(figures);
        drawing->setSize(QSizeF(2200 + kChain * 9.0, 3200));
        view->addFigureAsOnlySelection(chain.front());
    }

    TXFigureList chain;
};

void BM_InsertSpaceBelowAChainOfAThousand(benchmark::State& state)
{
    TXPreferences::registerDefaults();
    ChainBesideGrid canvas;
    const QRectF last = canvas.chain.back()->bounds();
    measure(state, canvas, [&] { canvas.view->insertSpaceDirectlyBelow(nullptr); });
    canvas.drawing->setUndoManager(nullptr);
    canvas.view->insertSpaceDirectlyBelow(nullptr);
    state.counters["last_link_moved"] = canvas.chain.back()->bounds().top() - last.top();
}
BENCHMARK(BM_InsertSpaceBelowAChainOfAThousand)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
