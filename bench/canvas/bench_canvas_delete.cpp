// Edit › Delete of 1,000 selected figures out of 10,000 on an idea space of
// a project (every tenth square of a 100 × 100 grid), through the canvas's
// delete: with the last-instance setting at 1 so that nothing is asked, and
// the undo that brings them back, each on the project's undo manager.
// Painting is not included: the window is shown once before the figures are
// measured and nothing is drawn in between. Printed in ms, mean and worst.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr double kPitch = 20.0;
constexpr int kEvery = 10;

struct DeletingCanvas : ProjectCanvas {
    DeletingCanvas()
        : ProjectCanvas(QStringLiteral("Grid"), QSizeF(kSide * kPitch, kSide * kPitch))
    {
        // Registered only, so nothing of the user's settings changes.
        platform::UserDefaults::standardUserDefaults().registerDefaults(
            {{kTXPreferencesIdeaspaceDeleteLastInstanceAction, 1}});
        if (!project)
            return;
        undo->setGroupsByEvent(false);
        undo->setLevelsOfUndo(4);
        TXFigureList figures;
        for (int i = 0; i < kSide * kSide; ++i) {
            auto shape = TXBaseShape::create();
            shape->setBounds(QRectF((i % kSide) * kPitch + 5, (i / kSide) * kPitch + 5, 10, 10));
            figures.push_back(shape);
            if (i % kEvery == 0)
                selected.push_back(shape);
        }
        layer->addFigures(figures);
        show();
    }

    TXFigureList selected;
};

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Argument 0 times the delete, 1 the undo; the other runs untimed between.
void BM_DeleteAThousandOfTenThousandFigures(benchmark::State& state)
{
    const bool timeUndo = state.range(0) != 0;
    DeletingCanvas canvas;
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    double total = 0;
    double worst = 0;
    int runs = 0;
    bool removedAll = true;
    bool restoredAll = true;
    for (auto _ : state) {
        state.PauseTiming();
        canvas.view->addFiguresAsOnlySelection(canvas.selected);
        if (!timeUndo)
            state.ResumeTiming();
        const double deleting = millisecondsOf([&] { canvas.view->delete_(nullptr); });
        if (!timeUndo)
            state.PauseTiming();
        removedAll = removedAll && canvas.drawing->numberOfFigures() == kSide * kSide - int(canvas.selected.size());
        if (timeUndo)
            state.ResumeTiming();
        const double undoing = millisecondsOf([&] { canvas.undo->undo(); });
        if (timeUndo)
            state.PauseTiming();
        restoredAll = restoredAll && canvas.drawing->numberOfFigures() == kSide * kSide;
        const double measured = timeUndo ? undoing : deleting;
        total += measured;
        worst = std::max(worst, measured);
        ++runs;
        state.ResumeTiming();
    }
    state.counters["mean ms"] = runs ? total / runs : 0.0;
    state.counters["worst ms"] = worst;
    state.counters["deleted"] = double(canvas.selected.size());
    state.counters["all removed"] = removedAll ? 1 : 0;
    state.counters["all restored"] = restoredAll ? 1 : 0;
    state.SetLabel(timeUndo ? "undo, not painted" : "delete, not painted");
}
BENCHMARK(BM_DeleteAThousandOfTenThousandFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
