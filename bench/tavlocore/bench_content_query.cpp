// A content query over 1,000 idea spaces of 100 figures each, with hits in
// 10 of them: through the content index, by reading every idea space, the
// index built from nothing, and its update when a save writes one idea space.
#include "../BenchmarkMain.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXFigureSearchRecord.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/search/TXContentIndex.h"

#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

#include <memory>

using namespace tavlocore;

namespace {

// The number of idea spaces must be a multiple of those with hits: makeProject puts one in every
// 1000 / 10 = 100th, and query expects to find exactly kIdeaSpacesWithHits.
constexpr int kIdeaSpaces = 1000;
constexpr int kFiguresPerIdeaSpace = 100;
constexpr int kIdeaSpacesWithHits = 10;
const QString kQuery = QStringLiteral("needle");

// Lives in main for the length of the run. The folder is declared first, so it is deleted only
// after the project has been released.
struct Shared {
    QTemporaryDir folder;
    QString path;
    std::shared_ptr<TXProject> project;
};
Shared* shared = nullptr;

// Builds and saves the project, then closes it and opens it anew, so that the benchmarks work on
// stored idea spaces and not on the drawings just made.
bool makeProject(Shared& s)
{
    s.path = s.folder.filePath(QStringLiteral("Content.tavlo"));
    auto built = TXProject::projectAtPathWithPassword(s.path, {});
    if (!built)
        return false;
    TXOrganizerItemManager& organizer = *built->organizerItemManager();
    for (int i = 0; i < kIdeaSpaces; ++i) {
        auto drawing = organizer.createDrawingWithTitleParentAtIndex(QStringLiteral("Space %1").arg(i), nullptr, -1);
        TXFigureList figures;
        for (int j = 0; j < kFiguresPerIdeaSpace; ++j) {
            auto text = TXTextFigure::create();
            text->setBounds(QRectF((j % 10) * 60.0, (j / 10) * 40.0, 50, 30));
            // Only figure 50 of spaces 0, 100, 200 and so on up to 900 holds the word. With one
            // hit in a space, the number of figures found equals the number of spaces with hits.
            const bool hit = j == 50 && i % (kIdeaSpaces / kIdeaSpacesWithHits) == 0;
            text->setActiveText(TXAttributedString(hit ? QStringLiteral("the needle in space %1").arg(i)
                                                       : QStringLiteral("figure %1 of space %2 lorem ipsum").arg(j).arg(i)));
            figures.push_back(text);
        }
        drawing->topLayer()->addFigures(figures);
        // Saved in batches, so the drawings need not all stay in memory.
        if (i % 100 == 99 && !built->saveOnSuccessClearEdits(true))
            return false;
    }
    // Catches what the batches leave over when the number of spaces is not a multiple of 100.
    if (!built->saveOnSuccessClearEdits(true))
        return false;
    built->close();
    // Opened for writing, as BM_SaveWithIndexUpdate edits and saves this same project.
    s.project = TXProject::projectAtPathWithPasswordReadOnly(s.path, {}, false);
    return s.project != nullptr;
}

bool waitForIndex(TXProject& project)
{
    // Turns the main run loop while it waits, so work scheduled there can go on. False means the
    // index was still busy when the time ran out.
    return platform::RunLoop::main().runUntil([&] { return project.contentIndex()->isIdle(); }, 600, 0.001);
}

// Both ways of searching share this code and have to give the same ten hits, so their times
// compare equal work. One query object serves all iterations.
void query(benchmark::State& state, bool usesIndex)
{
    auto q = TXQuery::queryProject(shared->project);
    q->setUsesContentIndex(usesIndex);
    size_t hits = 0;
    for (auto _ : state) {
        if (!q->findFiguresWithQuery(kQuery)) {
            state.SkipWithError("the query failed");
            return;
        }
        // Asking for the figures is part of the timed work, not just finding the matches.
        hits = q->resultingFigures().size();
    }
    if (hits != size_t(kIdeaSpacesWithHits))
        state.SkipWithError("wrong number of hits");
    state.counters["hits"] = double(hits);
}

void BM_QueryWithIndex(benchmark::State& state)
{
    query(state, true);
}
BENCHMARK(BM_QueryWithIndex)->Unit(benchmark::kMillisecond);

void BM_QueryWithoutIndex(benchmark::State& state)
{
    query(state, false);
}
// Without the index each run goes through 1,000 × 100 = 100,000 figures, so the number of runs is
// kept at three.
BENCHMARK(BM_QueryWithoutIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every idea space read and indexed again after the index was lost.
void BM_IndexBuild(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The path is asked for while the project is open. The project is then closed before the
        // files are removed: the SQLite database goes together with its -wal and -shm companions,
        // because the log can hold content not yet in the main file.
        const QString index = shared->project->contentIndex()->indexPath();
        shared->project->close();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(index + suffix);
        // The reopened project takes the place of the old one in the shared state, so later
        // benchmarks and the final close in main use this one.
        shared->project = TXProject::projectAtPathWithPasswordReadOnly(shared->path, {}, false);
        if (!shared->project) {
            state.SkipWithError("cannot reopen");
            return;
        }
        state.ResumeTiming();
        shared->project->contentIndex()->scheduleBackgroundWork();
        if (!waitForIndex(*shared->project)) {
            state.SkipWithError("the index was not rebuilt");
            return;
        }
    }
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// One idea space edited and saved: the save, and in it the index update.
void BM_SaveWithIndexUpdate(benchmark::State& state)
{
    // Fetched here, not kept from earlier, since BM_IndexBuild replaces the project and with it
    // the organizer.
    TXOrganizerItemManager& organizer = *shared->project->organizerItemManager();
    const TXAssetPointer first = shared->project->assetLibrary()->assetsOfType(kTXAssetTypeOrganizerIdeaSpace).front();
    auto drawing = organizer.loadDrawingWithAsset(first);
    int round = 0;
    double indexSeconds = 0;
    for (auto _ : state) {
        // A new text in each round gives every save something to write. The front figure is not
        // the one holding the needle, which sits in the middle of its space.
        drawing->figures().front()->setActiveText(TXAttributedString(QStringLiteral("edited %1").arg(++round)));
        if (!shared->project->saveOnSuccessClearEdits(true)) {
            state.SkipWithError("save failed");
            return;
        }
        state.PauseTiming();
        // The index's share: the records of one idea space replaced.
        const auto started = std::chrono::steady_clock::now();
        // Done once more by hand, with the benchmark's clock stopped, to get a time for the index
        // alone. The stamp is read after the save and so belongs to the drawing as just stored.
        shared->project->contentIndex()->recordIdeaSpace(
            first->uuid(), shared->project->storedDrawingStamp(first->uuid()),
            TXFigureSearchRecord::recordsOfDrawing(*drawing, *shared->project));
        indexSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.ResumeTiming();
    }
    // The mean for one save, which can be set against the benchmark's own time.
    state.counters["index_update_ms"] = 1000 * indexSeconds / double(state.iterations());
    organizer.closeDrawing(drawing);
}
BENCHMARK(BM_SaveWithIndexUpdate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv, [](const std::function<void()>& run) {
        Shared s;
        // The index has to be idle before any benchmark starts, or the first queries would compete
        // with its building. If either step fails, run is not called, and no benchmark meets a
        // null shared pointer.
        if (!makeProject(s) || !waitForIndex(*s.project)) {
            fprintf(stderr, "cannot make the project\n");
            return;
        }
        shared = &s;
        run();
        shared = nullptr;
        s.project->close();
    });
}
