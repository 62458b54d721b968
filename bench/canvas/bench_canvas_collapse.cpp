// A mind map of 5,000 items (10 ideas, each with 10 below it, each of those
// with about 49 leaves) collapsed and expanded from Arrange › Collapse and
// Arrange › Expand through the real canvas, with the map selected: the first
// level folds and unfolds, plainly or with Alt down to every sublevel, each
// command one undo step on the project's undo manager and one layout of the
// map. Painting is not included: the window is shown once before the map is
// measured and nothing is drawn in between. Printed in ms, mean and worst;
// one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "controls/text/CurrentEvent.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace tavlocore;

namespace {

constexpr int kItems = 5000;
constexpr int kIdeas = 10;
constexpr int kBranchesPerIdea = 10;

std::shared_ptr<TXTextFigure> item(const QString& text)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(text));
    figure->setBounds(QRectF(0, 0, 90, 20));
    return figure;
}

struct MapCanvas : ProjectCanvas {
    MapCanvas()
        : ProjectCanvas(QStringLiteral("Map"), QSizeF(20000, 120000))
    {
        if (!project)
            return;
        map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
        layer->addFigure(map);
        map->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Centre")));
        map->beginStructureChanges();
        std::vector<std::shared_ptr<TXBaseFigure>> branches;
        for (int idea = 0; idea < kIdeas; ++idea) {
            auto top = item(QStringLiteral("Idea %1").arg(idea));
            map->addChildFigure(top, nullptr);
            for (int branch = 0; branch < kBranchesPerIdea; ++branch) {
                auto below = item(QStringLiteral("Branch %1.%2").arg(idea).arg(branch));
                map->addChildFigure(below, top);
                branches.push_back(below);
            }
        }
        const int leaves = kItems - kIdeas - int(branches.size());
        for (int leaf = 0; leaf < leaves; ++leaf)
            map->addChildFigure(item(QStringLiteral("Leaf %1").arg(leaf)), branches[size_t(leaf) % branches.size()]);
        map->endStructureChanges();
        map->moveToPoint(QPointF(100, 100));
        show();
        view->addFigureAsOnlySelection(map);
    }

    bool isCollapsed() const { return view->selectedCollectionCollapseState() == 1; }
    // Every item with items below it folded, as Alt leaves it.
    bool isCollapsedThroughout() const
    {
        for (const auto& figure : map->allNonRootFigures()) {
            if (map->hasChildrenInTree(figure) && !map->isFigureCollapsed(figure))
                return false;
        }
        return true;
    }

    std::shared_ptr<TXCollectionFigure> map;
    platform::MenuItem collapse{QString(), QStringLiteral("collapseCollection:"), QString()};
    platform::MenuItem expand{QString(), QStringLiteral("expandCollection:"), QString()};
};

// Argument 0 times the collapse, 1 the expand; the other runs between,
// untimed. The second argument holds Alt.
void BM_CollapseAndExpandAFiveThousandItemMindMap(benchmark::State& state)
{
    const bool timeExpand = state.range(0) != 0;
    const bool sublevels = state.range(1) != 0;
    MapCanvas canvas;
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    const controls::CurrentEventModifiersScope held(sublevels ? Qt::AltModifier : Qt::NoModifier);
    bool folded = true;
    bool unfolded = true;
    double total = 0;
    double worst = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        double ms = 0;
        timer.start();
        canvas.view->collapseCollection(&canvas.collapse);
        if (!timeExpand)
            ms = double(timer.nsecsElapsed()) / 1e6;
        folded = folded && canvas.isCollapsed() && (!sublevels || canvas.isCollapsedThroughout());
        timer.start();
        canvas.view->expandCollection(&canvas.expand);
        if (timeExpand)
            ms = double(timer.nsecsElapsed()) / 1e6;
        unfolded = unfolded && !canvas.isCollapsed();
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        worst = std::max(worst, ms);
    }
    state.counters["items"] = double(canvas.map->allNonRootFigures().size());
    state.counters["mean_ms"] = state.iterations() ? total / double(state.iterations()) : 0;
    state.counters["worst_ms"] = worst;
    state.counters["folded"] = folded ? 1 : 0;
    state.counters["unfolded"] = unfolded ? 1 : 0;
    state.SetLabel(QStringLiteral("%1%2, not painted")
                       .arg(timeExpand ? QStringLiteral("expand") : QStringLiteral("collapse"),
                            sublevels ? QStringLiteral(" with Alt") : QString())
                       .toStdString());
}
BENCHMARK(BM_CollapseAndExpandAFiveThousandItemMindMap)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
