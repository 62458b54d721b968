// Rows of a square table on the real canvas (the argument is its side: 20
// gives 400 cells, 40 gives 1,600), through the commands Format › Table
// sends: "Add Row Below" beside one cell in the middle, its undo, and
// "Delete Row" of half the rows, each selected by one cell; each command is
// one undo step on the project's undo manager, undone untimed between runs.
// Painting is not included: the window is shown once before the cells are
// measured and nothing is drawn in between. Printed in ms; one 60 Hz frame
// is 16.7 ms.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UndoManager.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace tavlocore;

namespace {

struct TableCanvas : ProjectCanvas {
    explicit TableCanvas(int side)
        : ProjectCanvas(QStringLiteral("Table"), QSizeF(side * 60, side * 30))
        , side(side)
    {
        if (!project)
            return;
        table = TXCollectionFigure::create(QString(), TXTableLayout::collectionLayout());
        layer->addFigure(table);
        layout()->setNumberOfBodyRowsBodyColumns(side, side);
        show();
    }

    TXTableLayout* layout() const { return static_cast<TXTableLayout*>(table->layout()); }

    int side;
    std::shared_ptr<TXCollectionFigure> table;
};

// Arguments: the side, then 0 to time the command, 1 its undo.
void BM_AddRowBelow(benchmark::State& state)
{
    const bool timeUndo = state.range(1) != 0;
    TableCanvas canvas(int(state.range(0)));
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    const int side = canvas.side;
    bool done = true;
    for (auto _ : state) {
        state.PauseTiming();
        canvas.view->addFigureAsOnlySelection(canvas.layout()->figureAtRowColumn(side / 2, side / 2));
        if (!timeUndo)
            state.ResumeTiming();
        canvas.view->tableAddRowBelow(nullptr);
        if (timeUndo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        done = done && canvas.layout()->numberOfRows() == side + 1;
        canvas.project->undoManager()->undo();
        done = done && canvas.layout()->numberOfRows() == side;
        if (!timeUndo)
            state.ResumeTiming();
    }
    state.counters["cells"] = double(side * side);
    state.counters["done"] = done ? 1 : 0;
    state.SetLabel(timeUndo ? "undo, not painted" : "add, not painted");
}
BENCHMARK(BM_AddRowBelow)->Args({20, 0})->Args({20, 1})->Args({40, 0})->Args({40, 1})->Iterations(3)->Unit(
    benchmark::kMillisecond);

void BM_DeleteHalfTheRows(benchmark::State& state)
{
    TableCanvas canvas(int(state.range(0)));
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    const int side = canvas.side;
    bool done = true;
    for (auto _ : state) {
        state.PauseTiming();
        TXFigureList cells;
        for (int row = 0; row < side; row += 2)
            cells.push_back(canvas.layout()->figureAtRowColumn(row, row % side));
        canvas.view->addFiguresAsOnlySelection(cells);
        state.ResumeTiming();
        canvas.view->tableDeleteRow(nullptr);
        state.PauseTiming();
        done = done && canvas.layout()->numberOfRows() == side / 2;
        canvas.project->undoManager()->undo();
        done = done && canvas.layout()->numberOfRows() == side;
        state.ResumeTiming();
    }
    state.counters["cells"] = double(side * side);
    state.counters["done"] = done ? 1 : 0;
    state.SetLabel("not painted");
}
BENCHMARK(BM_DeleteHalfTheRows)->Arg(20)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
