// Organizer list figures at 10,000 items: one section of 100 folders with
// 99 items each, shown in a 300 × 700 sidebar. The rebuild is the full
// bracket (store the view state, rebuild the tree, reload the outline,
// restore the state), first with the folders collapsed, then with all of
// them expanded; the coalesced figure is 100 model changes in one turn
// followed by the one rebuild they cause.
#include "../BenchmarkMain.h"

#include "organizer/OrganizerController.h"
#include "QuietOrganizerHost.h"

#include "controls/lists/HVOutlineView.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QTemporaryDir>


#include <memory>

namespace {

constexpr int kFolders = 100;
constexpr int kItemsPerFolder = 99;

using Host = bench::QuietOrganizerHost;

struct Sidebar {
    Sidebar()
    {
        project = tavlocore::TXProject::projectAtPathWithPassword(folder.path() + QStringLiteral("/Bench.tavlo"), {});
        manager = project->organizerItemManager();
        section = manager->defaultParentAsset();
        for (int f = 0; f < kFolders; ++f) {
            const auto parent = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Folder %1").arg(f), section, -1);
            folders.append(parent);
            for (int i = 0; i < kItemsPerFolder; ++i)
                manager->createFolderWithTitleParentAtIndex(QStringLiteral("Item %1.%2").arg(f).arg(i), parent, -1);
        }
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

    void expandAll()
    {
        for (const auto& asset : folders)
            controller->organizerOutlineView()->expandItem(controller->organizerNodeForAsset(asset));
    }

    QTemporaryDir folder;
    std::shared_ptr<tavlocore::TXProject> project;
    tavlocore::TXOrganizerItemManager* manager = nullptr;
    tavlocore::TXAssetPointer section;
    tavlocore::TXAssetList folders;
    Host host;
    std::unique_ptr<organizer::OrganizerController> controller;
};

// Made in main, inside the application's lifetime.
Sidebar* g_sidebar = nullptr;

Sidebar& sidebar()
{
    return *g_sidebar;
}

void BM_RebuildCollapsedList(benchmark::State& state)
{
    Sidebar& bar = sidebar();
    for (auto _ : state) {
        bar.controller->delayedReloadOrganizerList();
        QApplication::processEvents();
    }
    state.counters["rows"] = bar.controller->organizerOutlineView()->numberOfRows();
}
BENCHMARK(BM_RebuildCollapsedList)->Unit(benchmark::kMillisecond);

void BM_RebuildExpandedList(benchmark::State& state)
{
    Sidebar& bar = sidebar();
    bar.expandAll();
    for (auto _ : state) {
        bar.controller->delayedReloadOrganizerList();
        QApplication::processEvents();
    }
    state.counters["rows"] = bar.controller->organizerOutlineView()->numberOfRows();
}
BENCHMARK(BM_RebuildExpandedList)->Unit(benchmark::kMillisecond);

void BM_HundredChangesOneRebuild(benchmark::State& state)
{
    Sidebar& bar = sidebar();
    int round = 0;
    for (auto _ : state) {
        const int before = bar.controller->organizerReloadCount();
        const auto& parent = bar.folders.at(round++ % kFolders);
        for (int i = 0; i < 100; ++i)
            bar.manager->createFolderWithTitleParentAtIndex(QStringLiteral("New %1").arg(i), parent, -1);
        // The zero-delay rebuild runs on the next turns.
        while (bar.controller->organizerReloadCount() == before)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        state.counters["rebuilds"] = bar.controller->organizerReloadCount() - before;
    }
}
BENCHMARK(BM_HundredChangesOneRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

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
