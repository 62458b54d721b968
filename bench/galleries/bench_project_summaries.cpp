// Project summaries at launch: 200 tracked project packages, each with a
// saved summary of 10 or of 40 task figures (dates, checkboxes, two tags
// each), read as the registry's start-up load reads them.
//
//   summary ms (mean, worst)   one project's summary made on the reading
//                              queue's way: the package's summary read, the
//                              record built (no-dates filter, next due, next
//                              start) and stored; each under 1 ms
//   of it read ms (mean)       the package's summary read alone
//   of that XML parse ms       the property list parse of one summary file
//                              (median of 50), of "summary file bytes"
//   binary parse ms            the same summary as a binary property list
//   main ms per summary        main-thread time a summary takes there: tag
//                              names from the shared tag sets and the store
//   longest turn ms            the longest main-thread turn while the 200
//                              summaries came in
//   all loaded ms              wall time from the first load to the last
//                              summary stored
//   reads us (mean)            one reader's round: record, most significant
//                              date and tooltip of a loaded project
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"

#include "galleries/projectcenter/ProjectCenterDataManager.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/tasks/TXProxyProject.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using galleries::ProjectCenterDataManager;
using namespace tavlocore::projectfiles;

constexpr int kProjects = 200;
constexpr int kTaskCounts[] = {10, 40};

struct Packages {
    QTemporaryDir folder;
    // By tasks per project.
    std::map<int, std::vector<QUrl>> urls;
};
Packages* g_packages = nullptr;

QString uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QVariantMap taskEntry(int project, int task, const QStringList& tags)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVariantMap entry{{kProxyFigureUUID, uuid()},
                      {kProxyAssetUUID, uuid()},
                      {kProxyTitle, QStringLiteral("Task %1 of project %2 with a title of some length").arg(task).arg(project)},
                      {kProxyTagUUIDs, QVariantList{tags[task % tags.size()], tags[(task + 1) % tags.size()]}},
                      {kProxyTagNames, QVariantList{QStringLiteral("Status/Urgent"), QStringLiteral("Idea")}},
                      {kProxyIdeaSpaceName, QStringLiteral("Plans")}};
    // A mix: past and future starts, dues, some begun, some undated.
    if (task % 5 != 0)
        entry.insert(kProxyStartDate, now.addDays((task * 7 + project) % 40 - 15));
    if (task % 3 != 0)
        entry.insert(kProxyDueDate, now.addDays((task * 11 + project) % 60 - 10));
    if (task % 4 == 0)
        entry.insert(kProxyPercentComplete, qint64(task % 100));
    if (task % 2 == 0)
        entry.insert(kProxyCheckmarkVisible, true);
    return entry;
}

bool makePackages(Packages& packages, int tasks)
{
    QStringList tags;
    for (int i = 0; i < 12; ++i)
        tags.append(uuid());
    for (int project = 0; project < kProjects; ++project) {
        const QString path =
            packages.folder.filePath(QStringLiteral("%1 tasks/Project %2.tavlo").arg(tasks).arg(project));
        if (!QDir().mkpath(path))
            return false;
        QVariantList entries;
        for (int task = 0; task < tasks; ++task)
            entries.append(taskEntry(project, task, tags));
        if (!platform::writePropertyListFile(path + QLatin1Char('/') + tavlocore::kTXPackageProjectProxyName,
                                             QVariantMap{{kProxyInterestingFigures, entries},
                                                         {kProxyProjectUUID, uuid()}}))
            return false;
        packages.urls[tasks].push_back(QUrl::fromLocalFile(path));
    }
    return true;
}

void BM_LaunchSummaries(benchmark::State& state)
{
    const int tasks = int(state.range(0));
    if (!g_packages || int(g_packages->urls[tasks].size()) != kProjects) {
        state.SkipWithError("cannot make the packages");
        return;
    }
    const std::vector<QUrl>& urls = g_packages->urls[tasks];
    auto& manager = ProjectCenterDataManager::sharedDataManager();
    double summaryBytes = 0, parseMedian = 0, binaryParseMedian = 0, readMean = 0, summaryMean = 0, summaryWorst = 0, mainPerSummary = 0, longestTurn = 0, allLoaded = 0, readsMean = 0;
    for (auto _ : state) {
        // One project's summary on the queue's path, timed one by one.
        std::vector<double> each;
        double readTotal = 0;
        for (const QUrl& url : urls) {
            double read = 0;
            each.push_back(milliseconds([&] {
                std::shared_ptr<tavlocore::TXProxyProject> proxy;
                read = milliseconds(
                    [&] { proxy = tavlocore::TXProxyProject::proxyProjectForProjectAtPath(url.toLocalFile()); });
                manager.storeInterestingProxyFigures(proxy->interestingProxyFigures(), url);
            }));
            readTotal += read;
        }
        readMean = std::max(readMean, readTotal / kProjects);
        {
            QFile file(urls[0].toLocalFile() + QLatin1Char('/') + tavlocore::kTXPackageProjectProxyName);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            summaryBytes = double(bytes.size());
            parseMedian = medianMilliseconds(
                50, [&] { benchmark::DoNotOptimize(platform::propertyListFromData(bytes)); });
            // The same summary as a binary property list, for comparison.
            const QByteArray binary = platform::dataFromPropertyList(platform::propertyListFromData(bytes),
                                                                     platform::PropertyListFormat::Binary);
            binaryParseMedian = medianMilliseconds(
                50, [&] { benchmark::DoNotOptimize(platform::propertyListFromData(binary)); });
        }
        QCoreApplication::processEvents();
        double total = 0;
        for (const double time : each)
            total += time;
        summaryMean = std::max(summaryMean, total / kProjects);
        summaryWorst = std::max(summaryWorst, *std::max_element(each.begin(), each.end()));

        // The launch: every tracked project's load queued at once.
        manager.reset();
        int stored = 0;
        auto& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(&stored, galleries::kProjectDataUpdatedNotification, nullptr,
                           [&stored](const platform::Notification&) { ++stored; });
        QElapsedTimer wall;
        wall.start();
        double busy = 0, longest = 0;
        busy += milliseconds([&] {
            for (const QUrl& url : urls)
                manager.loadInterestingProxyFiguresIfNecessaryAtProjectURL(url);
        });
        while (stored < kProjects && wall.elapsed() < 60000) {
            const double turn = milliseconds([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
            // A turn with nothing to do costs microseconds: only real work counts.
            if (turn > 0.05) {
                busy += turn;
                longest = std::max(longest, turn);
            }
            QThread::usleep(200);
        }
        const double done = double(wall.elapsed());
        center.removeObserver(&stored);
        if (stored < kProjects) {
            state.SkipWithError("not every summary was stored");
            return;
        }
        mainPerSummary = std::max(mainPerSummary, busy / kProjects);
        longestTurn = std::max(longestTurn, longest);
        allLoaded = std::max(allLoaded, done);

        const double reads = milliseconds([&] {
            for (const QUrl& url : urls) {
                benchmark::DoNotOptimize(manager.projectDataForProjectURL(url));
                benchmark::DoNotOptimize(manager.mostSignificantDateForProjectURL(url));
                benchmark::DoNotOptimize(manager.tooltipTextForProjectURL(url));
            }
        });
        readsMean = std::max(readsMean, reads * 1000.0 / kProjects);
        manager.reset();
    }
    state.counters["projects"] = kProjects;
    state.counters["tasks each"] = tasks;
    state.counters["summary ms (mean)"] = summaryMean;
    state.counters["summary ms (worst)"] = summaryWorst;
    state.counters["of it read ms (mean)"] = readMean;
    state.counters["of that XML parse ms"] = parseMedian;
    state.counters["summary file bytes"] = summaryBytes;
    state.counters["binary parse ms"] = binaryParseMedian;
    state.counters["main ms per summary"] = mainPerSummary;
    state.counters["longest turn ms"] = longestTurn;
    state.counters["all loaded ms"] = allLoaded;
    state.counters["reads us (mean)"] = readsMean;
}
BENCHMARK(BM_LaunchSummaries)->Arg(kTaskCounts[0])->Arg(kTaskCounts[1])->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    PrivateSettingsFolders settings;
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        g_packages = new Packages;
        for (const int tasks : kTaskCounts) {
            if (!makePackages(*g_packages, tasks))
                g_packages->urls[tasks].clear();
        }
        run();
        delete g_packages;
        g_packages = nullptr;
    });
}
