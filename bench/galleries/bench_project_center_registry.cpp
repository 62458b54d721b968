// The Project Center's "Projects.plist" with 200 tracked project packages (a
// folder with one file each) in 20 categories of 10, each project's bookmark
// made beforehand.
//
//   read        readCategories: the file read and merged over the default
//               copy, every bookmark resolved, the records and categories
//               made and sorted
//   serialise   the records' and categories' written forms (a fresh
//               bookmark for each project) and the XML data
//   write       writeCategories: the same, written atomically to disk
//
// Printed in ms, the median of the runs and the worst; one 60 Hz frame is
// 16.7 ms.
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"

#include "galleries/projectcenter/ProjectCenter.h"
#include "platform/Bookmark.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>

using galleries::ProjectCenter;

namespace {

constexpr int kProjects = 200;
constexpr int kCategories = 20;
constexpr int kRuns = 15;

QString freshUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The file a user with that many projects has.
bool writeRegistryOfPackages(const QTemporaryDir& folder)
{
    QVariantList tracked;
    QList<QStringList> members(kCategories);
    for (int i = 0; i < kProjects; ++i) {
        const QString path = folder.filePath(QStringLiteral("Project %1.tavlo").arg(i, 3, 10, QLatin1Char('0')));
        if (!QDir().mkpath(path))
            return false;
        QFile file(path + QStringLiteral("/Project.plist"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QString uuid = freshUUID();
        tracked.append(QVariantMap{{QStringLiteral("UUID"), uuid},
                                   {QStringLiteral("Bookmark"), platform::bookmarkDataForPath(path)},
                                   {QStringLiteral("LastKnownPath"), path}});
        members[i % kCategories].append(uuid);
    }
    QVariantMap categories;
    for (int c = 0; c < kCategories; ++c) {
        const QString uuid = freshUUID();
        categories.insert(uuid, QVariantMap{{QStringLiteral("UUID"), uuid},
                                            {QStringLiteral("Title"), QStringLiteral("Category %1").arg(c)},
                                            {QStringLiteral("Projects"), QVariant(members[c])}});
    }
    QDir().mkpath(QFileInfo(ProjectCenter::registryFilePath()).path());
    return platform::writePropertyListFile(
        ProjectCenter::registryFilePath(),
        QVariantMap{{QStringLiteral("Tracked Projects"), tracked}, {QStringLiteral("Categories"), categories}});
}

void report(benchmark::State& state, const char* name, const std::vector<double>& times)
{
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double worst = sorted.back();
    state.counters[std::string(name) + " ms (median)"] = median;
    state.counters[std::string(name) + " ms (worst)"] = worst;
    std::printf("%-10s median %6.2f ms, worst %6.2f ms %s\n", name, median, worst,
                median <= 16.0 ? "(within a frame)" : "(OVER a frame)");
}

void BM_ProjectsPlist(benchmark::State& state)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !writeRegistryOfPackages(folder)) {
        state.SkipWithError("the packages could not be made");
        return;
    }
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    std::vector<double> reads, serialisations, writes;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            bool read = false;
            reads.push_back(milliseconds([&] { read = center.readCategories(); }));
            if (!read || center.trackedProjects().size() != kProjects || center.categories().size() != kCategories) {
                state.SkipWithError("the registry did not read back whole");
                return;
            }
            QByteArray data;
            serialisations.push_back(milliseconds([&] {
                data = platform::dataFromPropertyList(center.registryPropertyList());
            }));
            bool written = false;
            writes.push_back(milliseconds([&] { written = center.writeCategories(); }));
            if (data.isEmpty() || !written) {
                state.SkipWithError("the registry was not written");
                return;
            }
        }
    }
    state.counters["projects"] = kProjects;
    state.counters["categories"] = kCategories;
    report(state, "read", reads);
    report(state, "serialise", serialisations);
    report(state, "write", writes);
}
BENCHMARK(BM_ProjectsPlist)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    PrivateSettingsFolders settings;
    // Tags and summaries are not part of the file's figures.
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(
            false, QStringLiteral("Project Center On Launch Load All Tracked"));
        run();
    });
}
