// Project thumbnails at launch: 200 tracked project packages, each with its
// saved picture (512 x 384 PNG), their records placed as the registry's
// start-up load places them (launch phase on, so thumbnail work waits the
// launch delay).
//
//   requests ms        main-thread time of the 200 placements: icon, cache
//                      look-up, scheduling (one 60 Hz frame is 16.7 ms)
//   handling ms        main-thread time of every turn that handled results
//                      until all 200 thumbnails were set, in total
//   longest turn ms    the longest of those turns
//   all set ms         wall time from the first request to the last thumbnail
//   cache hits ms      200 refreshes answered from the memory cache
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"

#include "galleries/projectcenter/ProjectCenterImageManager.h"
#include "galleries/projectcenter/ProjectCenterProject.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kProjects = 200;

struct Packages {
    QTemporaryDir folder;
    std::vector<QString> paths;
};
Packages* g_packages = nullptr;

bool makePackages(Packages& packages)
{
    QImage picture(512, 384, QImage::Format_ARGB32);
    for (int i = 0; i < kProjects; ++i) {
        const QString path = packages.folder.filePath(QStringLiteral("Project %1.tavlo").arg(i));
        if (!QDir().mkpath(path + QStringLiteral("/QuickLook")))
            return false;
        picture.fill(QColor::fromHsv(i % 360, 200, 220));
        if (!picture.save(path + QStringLiteral("/QuickLook/Thumbnail.png"), "PNG"))
            return false;
        packages.paths.push_back(path);
    }
    return true;
}

void BM_LaunchThumbnailRequests(benchmark::State& state)
{
    if (!g_packages || int(g_packages->paths.size()) != kProjects) {
        state.SkipWithError("cannot make the packages");
        return;
    }
    auto& manager = galleries::ProjectCenterImageManager::sharedManager();
    double requests = 0, handling = 0, longestTurn = 0, allSet = 0, cacheHits = 0;
    for (auto _ : state) {
        manager.imageCache().removeAllObjects();
        std::vector<galleries::ProjectCenterProjectPtr> records;
        for (int i = 0; i < kProjects; ++i)
            records.push_back(std::make_shared<galleries::ProjectCenterProject>());
        int set = 0;
        auto& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(&set, galleries::kProjectCenterProjectImageModifiedNotification, nullptr,
                           [&set](const platform::Notification&) { ++set; });

        manager.setLaunchInProgress(true);
        QElapsedTimer wall;
        wall.start();
        const double placed = milliseconds([&] {
            for (int i = 0; i < kProjects; ++i)
                records[size_t(i)]->setProjectURL(QUrl::fromLocalFile(g_packages->paths[size_t(i)]));
        });
        double busy = 0, longest = 0;
        while (set < kProjects && wall.elapsed() < 60000) {
            const double turn = milliseconds([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
            // A turn with nothing to do costs microseconds: only real work counts.
            if (turn > 0.05) {
                busy += turn;
                longest = std::max(longest, turn);
            }
            QThread::usleep(200);
        }
        const double done = double(wall.elapsed());
        manager.setLaunchInProgress(false);
        center.removeObserver(&set);
        if (set < kProjects) {
            state.SkipWithError("not every thumbnail was set");
            return;
        }
        const double hits = milliseconds([&] {
            for (const auto& record : records)
                record->refreshImage();
        });
        requests = std::max(requests, placed);
        handling = std::max(handling, busy);
        longestTurn = std::max(longestTurn, longest);
        allSet = std::max(allSet, done);
        cacheHits = std::max(cacheHits, hits);
        manager.waitForLoadingSlots(10000);
    }
    state.counters["projects"] = kProjects;
    state.counters["requests ms (worst)"] = requests;
    state.counters["handling ms (worst)"] = handling;
    state.counters["longest turn ms"] = longestTurn;
    state.counters["all set ms (worst)"] = allSet;
    state.counters["cache hits ms (worst)"] = cacheHits;
}
BENCHMARK(BM_LaunchThumbnailRequests)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    PrivateSettingsFolders settings;
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        g_packages = new Packages;
        if (!makePackages(*g_packages))
            g_packages->paths.clear();
        run();
        delete g_packages;
        g_packages = nullptr;
    });
}
