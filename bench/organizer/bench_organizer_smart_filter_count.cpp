// Smart filter counts at 10,000 organizer items: one section of 100 folders
// with 99 items each, and 50 project filters (words, kinds, dates, meta
// flags, their combinations and scopes). "Count" is what one coalesced
// refresh costs: every cached count dropped, the table reloaded (its cells
// made, not painted) and the count of each of the 50 rows computed, each a
// whole organizer query; the items' folded texts stay from the previous
// refresh, each checked against its item. "CountAndPaint" adds the event
// turn that lays out and paints the shown rows of a 300 × 700 sidebar. The
// goal for Count is under 100 ms.
#include "../BenchmarkMain.h"

#include "organizer/OrganizerController.h"
#include "QuietOrganizerHost.h"

#include "controls/lists/HVTableView.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/organizer/TXSmartFilters.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kFolders = 100;
constexpr int kItemsPerFolder = 99;
constexpr int kFilters = 50;

using Host = bench::QuietOrganizerHost;

const char* const kWords[] = {"apple", "pear", "plum", "cherry", "fig"};

tavlocore::TXSmartFilterList fiftyFilters()
{
    const QStringList shapes = {
        "%1", "%1 kind=ofolder", "#meta/pinned", "#meta/noted", "modified>-1w %1", "added=0d",
        "%1 scope:project", "\"%1 1\"", "kind=ideaspace %1", "%1 sort:title",
    };
    tavlocore::TXSmartFilterList filters;
    for (int index = 0; index < kFilters; ++index) {
        auto filter = std::make_shared<tavlocore::TXSmartFilter>();
        filter->uuid = QStringLiteral("00000000-0000-0000-0000-%1").arg(index, 12, 10, QLatin1Char('0'));
        filter->title = QStringLiteral("Filter %1").arg(index, 2, 10, QLatin1Char('0'));
        filter->query = shapes.at(index % shapes.size()).arg(QLatin1String(kWords[(index / shapes.size()) % 5]));
        filters.append(filter);
    }
    return filters;
}

struct Sidebar {
    Sidebar()
    {
        project = tavlocore::TXProject::projectAtPathWithPassword(folder.path() + QStringLiteral("/Bench.tavlo"), {});
        manager = project->organizerItemManager();
        const auto section = manager->defaultParentAsset();
        for (int f = 0; f < kFolders; ++f) {
            const auto parent = manager->createFolderWithTitleParentAtIndex(
                QStringLiteral("%1 Folder %2").arg(QLatin1String(kWords[f % 5])).arg(f), section, -1);
            for (int i = 0; i < kItemsPerFolder; ++i) {
                const auto item = manager->createFolderWithTitleParentAtIndex(
                    QStringLiteral("%1 %2 item %3").arg(QLatin1String(kWords[i % 5])).arg(f).arg(i), parent, -1);
                if (i % 10 == 0)
                    item->setBoolAttributeForKey(true, tavlocore::kTXAssetAttributePinned);
            }
        }
        tavlocore::TXProjectSmartFilters::ofProject(*project)->setFilters(fiftyFilters());
        host.bound = project;
        controller = std::make_unique<organizer::OrganizerController>();
        controller->view()->resize(300, 700);
        controller->view()->show();
        controller->projectOpening(&host);
        controller->showFilter(nullptr);
        controller->loadSmartFilters();
        QApplication::processEvents();
    }

    ~Sidebar()
    {
        controller->projectClosing();
        controller.reset();
        project->close();
    }

    // The counts of the project's 50 rows.
    qint64 countAll()
    {
        qint64 total = 0;
        const auto filters = controller->smartFilters();
        for (int row = 0; row < filters.size(); ++row) {
            if (controller->sourceOfSmartFilter(filters.at(row)) == organizer::OrganizerController::SmartFilterSource::Project)
                total += controller->smartFilterCountAtRow(row);
        }
        return total;
    }

    QTemporaryDir folder;
    std::shared_ptr<tavlocore::TXProject> project;
    tavlocore::TXOrganizerItemManager* manager = nullptr;
    Host host;
    std::unique_ptr<organizer::OrganizerController> controller;
};

Sidebar* g_sidebar = nullptr;

void BM_CountFiftyFiltersOverTenThousandItems(benchmark::State& state)
{
    Sidebar& bar = *g_sidebar;
    qint64 total = 0;
    for (auto _ : state) {
        bar.controller->refreshSmartFilterQueries();
        total = bar.countAll();
    }
    state.counters["filters"] = kFilters;
    state.counters["items"] = kFolders * (kItemsPerFolder + 1);
    state.counters["matches"] = double(total);
}
BENCHMARK(BM_CountFiftyFiltersOverTenThousandItems)->Unit(benchmark::kMillisecond);

void BM_CountAndPaint(benchmark::State& state)
{
    Sidebar& bar = *g_sidebar;
    for (auto _ : state) {
        bar.controller->refreshSmartFilterQueries();
        bar.countAll();
        bar.controller->smartFiltersTableView()->viewport()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CountAndPaint)->Unit(benchmark::kMillisecond);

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
