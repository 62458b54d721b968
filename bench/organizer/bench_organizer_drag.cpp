// 1,000 of 10,000 organizer items dragged onto a folder of the same outline,
// through the outline's real drop entry (the last hover's validation, then
// the acceptance: the moves as one undo step) and the one rebuild of the
// tree they cause. It measures the model moves and the tree rebuild without
// painting; the rows' pasteboard data is written before the clock runs, as a
// drag writes it when it starts. Goal: under 100 ms.
#include "../BenchmarkMain.h"

#include "organizer/OrganizerController.h"
#include "QuietOrganizerHost.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVOutlineView.h"
#include "platform/RunLoop.h"
#include "platform/UndoManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kItems = 10000;
constexpr int kDraggedEvery = 10;

using Host = bench::QuietOrganizerHost;

// One section: the target folder first, then 10,000 items.
struct Sidebar {
    Sidebar()
    {
        project = tavlocore::TXProject::projectAtPathWithPassword(folder.path() + QStringLiteral("/Bench.tavlo"), {});
        manager = project->organizerItemManager();
        const auto section = manager->defaultParentAsset();
        target = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Target"), section, -1);
        for (int i = 0; i < kItems; ++i)
            items.append(manager->createFolderWithTitleParentAtIndex(QStringLiteral("Item %1").arg(i), section, -1));
        project->undoManager()->removeAllActions();
        host.bound = project;
        controller = std::make_unique<organizer::OrganizerController>();
        controller->view()->resize(300, 700);
        controller->view()->show();
        controller->projectOpening(&host);
        QApplication::processEvents();
    }

    ~Sidebar()
    {
        controller->projectClosing();
        controller.reset();
        project->close();
    }

    controls::HVOutlineView* outline() const { return controller->organizerOutlineView(); }

    // The rows of every tenth item, in a drag's pasteboard data.
    std::unique_ptr<QMimeData> dragData() const
    {
        QList<int> rows;
        for (int i = 0; i < kItems; i += kDraggedEvery)
            rows.append(outline()->rowForItem(controller->organizerNodeForAsset(items.at(i))));
        return std::unique_ptr<QMimeData>(outline()->mimeDataForDraggedRows(rows));
    }

    // Lets the zero-delay rebuild run.
    void waitForRebuildAfter(int count) const
    {
        while (controller->organizerReloadCount() == count) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            platform::RunLoop::main().runForSeconds(0.0);
        }
    }

    QTemporaryDir folder;
    std::shared_ptr<tavlocore::TXProject> project;
    tavlocore::TXOrganizerItemManager* manager = nullptr;
    tavlocore::TXAssetPointer target;
    tavlocore::TXAssetList items;
    Host host;
    std::unique_ptr<organizer::OrganizerController> controller;
};

Sidebar* g_sidebar = nullptr;

void BM_DropThousandRowsOnAFolder(benchmark::State& state)
{
    Sidebar& bar = *g_sidebar;
    int moved = 0;
    int rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<QMimeData> data = bar.dragData();
        controls::DraggingInfo info;
        info.draggingPasteboard = data.get();
        // A drag that started in this outline.
        info.draggingSource = bar.outline();
        info.draggingSourceOperationMask = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        info.draggingLocation =
            bar.outline()->rectOfRow(bar.outline()->rowForItem(bar.controller->organizerNodeForAsset(bar.target)))
                .center();
        const int before = bar.controller->organizerReloadCount();
        state.ResumeTiming();

        const bool taken = bar.outline()->draggingUpdated(info) == Qt::MoveAction
            && bar.outline()->performDragOperation(info);
        bar.waitForRebuildAfter(before);

        state.PauseTiming();
        if (!taken) {
            state.SkipWithError("the drop was refused");
            break;
        }
        // Any later rebuild the drop asked for counts too.
        for (int turn = 0; turn < 3; ++turn) {
            QApplication::processEvents();
            platform::RunLoop::main().runForSeconds(0.0);
        }
        moved = int(bar.manager->organizerAssetsUnderParentAsset(bar.target).size());
        rebuilds = bar.controller->organizerReloadCount() - before;
        // Back where they were for the next round.
        const int undone = bar.controller->organizerReloadCount();
        bar.project->undoManager()->undo();
        bar.controller->delayedReloadOrganizerList();
        bar.waitForRebuildAfter(undone);
        state.ResumeTiming();
    }
    state.counters["moved"] = moved;
    state.counters["rebuilds"] = rebuilds;
    state.counters["rows"] = bar.outline()->numberOfRows();
}
BENCHMARK(BM_DropThousandRowsOnAFolder)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        Sidebar bar;
        g_sidebar = &bar;
        run();
        g_sidebar = nullptr;
    });
}
