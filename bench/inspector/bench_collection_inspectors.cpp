// The collection modules over large selections. A mind map of 10,000 items
// with 1,000 of them selected: the Mind Map module's selection rule, the
// mind map popover's refresh while it is shown, and a sort written for the
// selected items' distinct parents through the popover's primary sort
// pop-up (ascending and descending titles in turn, so every turn changes
// the order). A kanban board of 1,000 cards, all selected: the Kanban
// module's selection rule and the kanban popover's refresh. The bar is the
// real one the application installs, on its own. Not painted. Printed in
// ms: mean and worst; one 60 Hz frame is 16.7 ms, and "frames" is the worst
// turn in such frames (at most 1 fits in one).
#include "../BenchmarkMain.h"
#include "../MindMapOfItems.h"
#include "TextCardBoard.h"

#include "inspector/collections/CollectionSortingPopUps.h"
#include "inspector/collections/FigureCollectionInspectorController.h"
#include "inspector/collections/FigureKanbanPopoverController.h"
#include "inspector/collections/FigureMindmapInspectorController.h"
#include "inspector/collections/FigureMindmapPopoverController.h"
#include "tavlocore/collections/TXKanbanLayout.h"

#include <QApplication>
#include <QComboBox>

#include <memory>

using namespace tavlocore;
using inspector::FigureCollectionInspectorController;

namespace {

constexpr int kMapItems = 10000;
// The map's selection is spread over the whole map by this count, so it is a sample of the items
// and not one branch or one run of neighbours.
constexpr int kMapSelected = 1000;
constexpr int kCards = 1000;

struct CollectionBoards : ProjectCanvas {
    CollectionBoards()
        : ProjectCanvas(QStringLiteral("Collections"), QSizeF(8000, 8000))
    {
        // Without a project the bar and both module pointers stay null, and ready() turns that
        // into a skipped benchmark.
        if (!project)
            return;
        map = addMindMapOfItems(*layer, kMapItems);
        const TXFigureList items = map->allNonRootFigures();
        // The index is scaled before the division, so the picks are evenly spaced: from 10,000
        // figures index 1 takes figure 10 and index 999 takes figure 9,990. With fewer than 1,000
        // figures the same one would be picked more than once; 500 figures give figure 0 for both
        // index 0 and index 1.
        for (size_t index = 0; index < size_t(kMapSelected) && !items.empty(); ++index)
            mapSelection.append(QVariant::fromValue(items[index * items.size() / kMapSelected]));

        board = TXCollectionFigure::create(QString(), TXKanbanLayout::collectionLayout());
        board->setupWithDefaultStyle();
        board->setBounds(QRectF(6000, 0, 1200, 800));
        layer->addFigure(board);
        board->layout()->setupWithDefaultContent();
        // The columns are read after the default content is set up, as the cards below go into
        // whatever columns are found here.
        const TXFigureList columns = board->childrenOfFigure(nullptr);
        for (int index = 0; index < kCards && !columns.empty(); ++index) {
            // Cards are dealt out in turn: with three columns, cards 0, 3 and 6 go to the first. A
            // child that is no collection takes no card, and its turn is dropped, so the board can
            // hold fewer than kCards; the "items" counters show the number really selected.
            auto column = std::dynamic_pointer_cast<TXCollectionFigure>(columns[size_t(index) % columns.size()]);
            if (!column)
                continue;
            auto card = TXTextFigure::create();
            card->setupWithDefaultStyle();
            card->setActiveText(TXAttributedString(QStringLiteral("Card %1").arg(index)));
            card->setBounds(QRectF(0, 0, 90, 20));
            column->addChildFigure(card, nullptr);
            // The card is wrapped as its base type because a QVariant remembers the exact type
            // stored, and a reader asking for a shared TXBaseFigure would not find a shared
            // TXTextFigure.
            boardSelection.append(QVariant::fromValue(std::shared_ptr<TXBaseFigure>(card)));
        }
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
        // The bar makes the modules of the figure entry on its first refresh there.
        bar->refreshWithSelectedObjectsWorker(mapSelection);
        // Both lookups come after the refresh above, which creates the modules. A missing name or
        // another class leaves the pointer null, which ready() checks.
        mindmapModule = qobject_cast<inspector::FigureMindmapInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureMindmapInspectorController")));
        kanbanModule = qobject_cast<FigureCollectionInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureKanbanInspectorController")));
    }

    // The bar popover of the module for the selection, opened from its button.
    template <class Popover>
    Popover* openPopover(FigureCollectionInspectorController* module, const QVariantList& selection)
    {
        // The refresh comes first even when the popover is already open, so that the module works
        // on this benchmark's selection and not on the previous one's.
        bar->refreshWithSelectedObjectsWorker(selection);
        auto* shown = qobject_cast<Popover*>(module->popoverController());
        if (!shown || !shown->popover() || !shown->popover()->isShown()) {
            module->showPopover(module->button());
            QCoreApplication::processEvents();
            // Read again, since the first read came before the popover was opened. The result is
            // null if the controller is missing or is no Popover, so callers test it before use.
            shown = qobject_cast<Popover*>(module->popoverController());
        }
        return shown;
    }

    // The body runs before the members and the base are destroyed, so the bar goes while the
    // figures and the project canvas still exist. The modules come from the bar and are not
    // deleted here.
    ~CollectionBoards() { delete bar; }

    std::shared_ptr<TXCollectionFigure> map;
    std::shared_ptr<TXCollectionFigure> board;
    QVariantList mapSelection;
    QVariantList boardSelection;
    inspector::InspectorController* bar = nullptr;
    inspector::FigureMindmapInspectorController* mindmapModule = nullptr;
    FigureCollectionInspectorController* kanbanModule = nullptr;
};

CollectionBoards* theBoards = nullptr;

// SkipWithError does not leave the benchmark function, so each caller has to return when this
// gives false.
bool ready(benchmark::State& state)
{
    if (!theBoards || !theBoards->bar || !theBoards->mindmapModule || !theBoards->kanbanModule) {
        state.SkipWithError("no project or no collection modules");
        return false;
    }
    return true;
}

constexpr double kFrameMs = 1000.0 / 60.0;

// Times the turns as the other benchmarks do and sets the worst beside one frame.
void timeTurnsInFrames(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& work)
{
    timeTurns(state, prepare, work);
    // Must follow timeTurns, which fills "worst_ms". A worst turn of 25 ms gives 1.5 frames.
    state.counters["frames"] = state.counters["worst_ms"] / kFrameMs;
}

void countLists(benchmark::State& state, const FigureCollectionInspectorController::Selection& selection)
{
    state.counters["collections"] = double(selection.collections.size());
    state.counters["items"] = double(selection.items.size());
}

void BM_MindmapSelectionRule(benchmark::State& state)
{
    if (!ready(state))
        return;
    // Declared outside the timed work so that the last turn's result is left for countLists. From
    // the second turn on, the assignment also releases the previous result within the work.
    FigureCollectionInspectorController::Selection selection;
    timeTurnsInFrames(state, {}, [&] {
        selection = FigureCollectionInspectorController::selectionOfKind(FigureCollectionInspectorController::Kind::Mindmap,
                                                                         theBoards->mapSelection);
    });
    countLists(state, selection);
}

void BM_MindmapPopoverRefresh(benchmark::State& state)
{
    if (!ready(state))
        return;
    CollectionBoards& boards = *theBoards;
    auto* popover = boards.openPopover<inspector::FigureMindmapPopoverController>(boards.mindmapModule,
                                                                                  boards.mapSelection);
    if (!popover) {
        state.SkipWithError("the mind map popover did not open");
        return;
    }
    // The module's refresh is passed as preparation, which leaves the popover's own refresh as the
    // work.
    timeTurnsInFrames(state, [&] { boards.mindmapModule->refresh(); }, [&] { popover->refresh(); });
    state.counters["items"] = double(boards.mindmapModule->filteredCollectionItems()->size());
}

void BM_MindmapSortForDistinctParents(benchmark::State& state)
{
    if (!ready(state))
        return;
    CollectionBoards& boards = *theBoards;
    auto* popover = boards.openPopover<inspector::FigureMindmapPopoverController>(boards.mindmapModule,
                                                                                  boards.mapSelection);
    if (!popover) {
        state.SkipWithError("the mind map popover did not open");
        return;
    }
    QComboBox* primary = popover->sortPrimaryPopUp();
    if (!primary) {
        state.SkipWithError("the mind map popover has no primary sort pop-up");
        return;
    }
    // Checked beforehand because invokeMethod on an unknown name just returns false, and the turns
    // would then time a failed lookup. The signature must be spelled in Qt's normalized form to be
    // found.
    if (popover->metaObject()->indexOfMethod("takeSortingFrom(QObject*)") < 0) {
        state.SkipWithError("the mind map popover has no takeSortingFrom");
        return;
    }
    int turn = 0;
    timeTurnsInFrames(
        state, [&] { inspector::selectItemWithTagInPopUp(primary, turn++ % 2 ? 101 : 1); },
        [&] { QMetaObject::invokeMethod(popover, "takeSortingFrom", Q_ARG(QObject*, primary)); });
}

void BM_KanbanSelectionRule(benchmark::State& state)
{
    if (!ready(state))
        return;
    FigureCollectionInspectorController::Selection selection;
    timeTurnsInFrames(state, {}, [&] {
        selection = FigureCollectionInspectorController::selectionOfKind(FigureCollectionInspectorController::Kind::Kanban,
                                                                         theBoards->boardSelection);
    });
    countLists(state, selection);
}

void BM_KanbanPopoverRefresh(benchmark::State& state)
{
    if (!ready(state))
        return;
    CollectionBoards& boards = *theBoards;
    // The kanban module is held by its base class, which is enough here; the popover type is what
    // the template argument checks.
    auto* popover =
        boards.openPopover<inspector::FigureKanbanPopoverController>(boards.kanbanModule, boards.boardSelection);
    if (!popover) {
        state.SkipWithError("the kanban popover did not open");
        return;
    }
    timeTurnsInFrames(state, [&] { boards.kanbanModule->refresh(); }, [&] { popover->refresh(); });
    state.counters["items"] = double(boards.kanbanModule->filteredCollectionItems()->size());
}

} // namespace

// The rules first: they need no popover.
BENCHMARK(BM_MindmapSelectionRule)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_KanbanSelectionRule)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_KanbanPopoverRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_MindmapPopoverRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
// Benchmarks run in the order registered, so this one, which reorders the map, comes after those
// that read it.
BENCHMARK(BM_MindmapSortForDistinctParents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    // A named local, so it exists before the application is made and outlives the whole run.
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoards);
}
