// The List module and popover over a large selection: ten lists of 1,000
// items (100 top-level items with nine children each), every tenth item of
// each selected, so 1,000 items on two levels under 1,000 distinct parents
// or so. Timed: the List module's refresh (its selection rule, the insert
// buttons, the popovers it refreshes), and the popover's collection, level
// and item passes, alone and together as its refresh, while it is shown.
// The bar is the real one the application installs, on its own. Not
// painted. Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms, and
// "frames" is the worst turn in such frames (at most 1 fits in one).
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "inspector/collections/FigureListInspectorController.h"
#include "inspector/collections/FigureListPopoverController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QApplication>

#include <memory>

using namespace tavlocore;

namespace {

constexpr int kLists = 10;
constexpr int kTopItems = 100;
constexpr int kChildrenPerItem = 9;
// Of each list's items in outline order, one in this many is selected.
constexpr int kSelectedEvery = 10;

std::shared_ptr<TXTextFigure> makeItem(const QString& text)
{
    auto item = TXTextFigure::create();
    item->setupWithDefaultStyle();
    item->setActiveText(TXAttributedString(text));
    item->setBounds(QRectF(0, 0, 90, 20));
    return item;
}

struct ListsOfItems : ProjectCanvas {
    ListsOfItems()
        : ProjectCanvas(QStringLiteral("Lists"), QSizeF(kLists * 240, 24000))
    {
        if (!project)
            return;
        for (int index = 0; index < kLists; ++index) {
            auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
            list->setupWithDefaultStyle();
            list->setBounds(QRectF(index * 240, 0, 200, 400));
            layer->addFigure(list);
            list->beginStructureChanges();
            for (int top = 0; top < kTopItems; ++top) {
                auto item = makeItem(QStringLiteral("Item %1").arg(top));
                list->addChildFigure(item, nullptr);
                for (int child = 0; child < kChildrenPerItem; ++child)
                    list->addChildFigure(makeItem(QStringLiteral("Item %1.%2").arg(top).arg(child)), item);
            }
            list->endStructureChanges();
            // The levels differ between lists, so the passes look at them all.
            if (auto* layout = dynamic_cast<TXListLayout*>(list->layout())) {
                layout->setLineSpacingForLevel(2 + index % 3, 1);
                layout->setCustomPrefixForLevel(QStringLiteral("%1").arg(index), 2);
            }
            const TXFigureList items = list->allNonRootFigures();
            for (size_t item = 0; item < items.size(); item += kSelectedEvery)
                selection.append(QVariant::fromValue(items[item]));
            lists.push_back(list);
        }
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
        // The bar makes the modules of the figure entry on its first refresh there.
        bar->refreshWithSelectedObjectsWorker(selection);
        module = qobject_cast<inspector::FigureListInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureListInspectorController")));
    }

    ~ListsOfItems() { delete bar; }

    // The bar popover, opened from the module's button.
    inspector::FigureListPopoverController* openPopover()
    {
        bar->refreshWithSelectedObjectsWorker(selection);
        auto* shown = qobject_cast<inspector::FigureListPopoverController*>(module->popoverController());
        if (!shown || !shown->popover() || !shown->popover()->isShown()) {
            module->showPopover(module->button());
            QCoreApplication::processEvents();
            shown = qobject_cast<inspector::FigureListPopoverController*>(module->popoverController());
        }
        return shown;
    }

    void closePopover()
    {
        if (auto* shown = module->popoverController())
            if (shown->popover() && shown->popover()->isShown()) {
                module->showPopover(module->button());
                QCoreApplication::processEvents();
            }
    }

    std::vector<std::shared_ptr<TXCollectionFigure>> lists;
    QVariantList selection;
    inspector::InspectorController* bar = nullptr;
    inspector::FigureListInspectorController* module = nullptr;
};

ListsOfItems* theLists = nullptr;

bool ready(benchmark::State& state)
{
    if (!theLists || !theLists->bar || !theLists->module) {
        state.SkipWithError("no project or no List module");
        return false;
    }
    return true;
}

constexpr double kFrameMs = 1000.0 / 60.0;

void timeTurnsInFrames(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& work)
{
    timeTurns(state, prepare, work);
    state.counters["frames"] = state.counters["worst_ms"] / kFrameMs;
}

void countSelection(benchmark::State& state)
{
    state.counters["lists"] = double(theLists->module->filteredCollections()->size());
    state.counters["items"] = double(theLists->module->filteredCollectionItems()->size());
}

// The module alone, its popover closed.
void BM_ListModuleRefresh(benchmark::State& state)
{
    if (!ready(state))
        return;
    theLists->closePopover();
    timeTurnsInFrames(state, {}, [&] { theLists->module->refresh(); });
    countSelection(state);
}

// The module with its popover shown: the popover's refresh comes along.
void BM_ListModuleRefreshWithPopoverShown(benchmark::State& state)
{
    if (!ready(state))
        return;
    if (!theLists->openPopover()) {
        state.SkipWithError("the list popover did not open");
        return;
    }
    timeTurnsInFrames(state, {}, [&] { theLists->module->refresh(); });
    countSelection(state);
}

void timePopover(benchmark::State& state, void (inspector::FigureListPopoverController::*pass)())
{
    if (!ready(state))
        return;
    inspector::FigureListPopoverController* popover = theLists->openPopover();
    if (!popover) {
        state.SkipWithError("the list popover did not open");
        return;
    }
    timeTurnsInFrames(state, [&] { theLists->module->refresh(); }, [&] { (popover->*pass)(); });
    countSelection(state);
}

void BM_ListPopoverCollectionPass(benchmark::State& state)
{
    timePopover(state, &inspector::FigureListPopoverController::refreshCollection);
}

void BM_ListPopoverLevelPass(benchmark::State& state)
{
    timePopover(state, &inspector::FigureListPopoverController::refreshCollectionLevelItems);
}

void BM_ListPopoverItemPass(benchmark::State& state)
{
    timePopover(state, &inspector::FigureListPopoverController::refreshCollectionItems);
}

void BM_ListPopoverRefresh(benchmark::State& state)
{
    timePopover(state, &inspector::FigureListPopoverController::refresh);
}

} // namespace

BENCHMARK(BM_ListModuleRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ListPopoverCollectionPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ListPopoverLevelPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ListPopoverItemPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ListPopoverRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ListModuleRefreshWithPopoverShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theLists);
}
