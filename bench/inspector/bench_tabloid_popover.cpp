// The tabloid popover over a large selection. Ten tabloids of 100 rows, an
// item in each row, every row styled alike so that no value turns mixed
// early; half the items of every tabloid selected, 500 in all. The Tabloid
// module's refresh runs untimed; the popover's refresh (tabloid-wide
// values, the first tabloid's columns, rows and alignments) is timed while
// the popover is shown. The bar is the real one the application installs,
// on its own. Not painted. Printed in ms: mean and worst; the goal is one
// 60 Hz frame, 16 ms, and "frames" is the worst turn in such frames.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "inspector/collections/FigureCollectionInspectorController.h"
#include "inspector/collections/FigureCompositionPopoverController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"

#include <QApplication>

#include <memory>

using namespace tavlocore;
using inspector::FigureCollectionInspectorController;

namespace {

constexpr int kTabloids = 10;
constexpr int kRows = 100;
constexpr double kFrameMs = 1000.0 / 60.0;

struct TabloidBoard : ProjectCanvas {
    TabloidBoard()
        : ProjectCanvas(QStringLiteral("Tabloids"), QSizeF(8000, 8000))
    {
        if (!project)
            return;
        for (int index = 0; index < kTabloids; ++index) {
            auto tabloid = TXCollectionFigure::create(QString(), TXCompositionLayout::collectionLayout());
            tabloid->setupWithDefaultStyle();
            tabloid->setBounds(QRectF(400 * (index % 5), 3000 * (index / 5), 300, 2000));
            layer->addFigure(tabloid);
            tabloid->beginStructureChanges();
            for (int row = 0; row < kRows; ++row) {
                auto item = TXTextFigure::create();
                item->setupWithDefaultStyle();
                item->setActiveText(TXAttributedString(QStringLiteral("Row %1").arg(row)));
                item->setBounds(QRectF(0, 0, 90, 20));
                tabloid->addChildFigure(item, nullptr);
                if (row % 2 == 0)
                    selection.append(QVariant::fromValue(std::shared_ptr<TXBaseFigure>(item)));
            }
            tabloid->endStructureChanges();
            auto* layout = dynamic_cast<TXCompositionLayout*>(tabloid->layout());
            for (int row = 0; layout && row < kRows; ++row) {
                layout->setRowColorOfRowIndex(QColor(0xF0, 0xF0, 0xE0), row);
                layout->setRowBottomBorderThicknessOfRowIndex(1, row);
                layout->setRowSeparatorOfRowIndex(QStringLiteral("1,3"), row);
            }
        }
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
        bar->refreshWithSelectedObjectsWorker(selection);
        module = qobject_cast<FigureCollectionInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureCompositionInspectorController")));
    }

    ~TabloidBoard() { delete bar; }

    inspector::FigureCompositionPopoverController* openPopover()
    {
        bar->refreshWithSelectedObjectsWorker(selection);
        auto* shown = qobject_cast<inspector::FigureCompositionPopoverController*>(module->popoverController());
        if (!shown || !shown->popover() || !shown->popover()->isShown()) {
            module->showPopover(module->button());
            QCoreApplication::processEvents();
            shown = qobject_cast<inspector::FigureCompositionPopoverController*>(module->popoverController());
        }
        return shown;
    }

    QVariantList selection;
    inspector::InspectorController* bar = nullptr;
    FigureCollectionInspectorController* module = nullptr;
};

TabloidBoard* theBoard = nullptr;

void BM_TabloidPopoverRefresh(benchmark::State& state)
{
    if (!theBoard || !theBoard->bar || !theBoard->module) {
        state.SkipWithError("no project or no Tabloid module");
        return;
    }
    TabloidBoard& board = *theBoard;
    inspector::FigureCompositionPopoverController* popover = board.openPopover();
    if (!popover) {
        state.SkipWithError("the tabloid popover did not open");
        return;
    }
    timeTurns(state, [&] { board.module->refresh(); }, [&] { popover->refresh(); });
    state.counters["frames"] = state.counters["worst_ms"] / kFrameMs;
    state.counters["tabloids"] = double(board.module->filteredCollections()->size());
    state.counters["items"] = double(board.module->filteredCollectionItems()->size());
}

} // namespace

BENCHMARK(BM_TabloidPopoverRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
