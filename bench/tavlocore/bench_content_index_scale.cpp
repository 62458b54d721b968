// The content index of one large idea space: a free board of N text figures
// joined by N-1 lines (ten of the texts hold "needle"), saved and opened
// again without its index. Measured: building the index in the background,
// as the main thread sees it (its CPU time until the index is idle, and the
// longest turn of its run loop meanwhile), and a query over the idea space
// once indexed, its result rows alone and with their figures in hand. N is
// 10,000 and 100,000 unless sizes are given (arguments or
// TAVLO_BENCH_FIGURES).
#include "../BenchmarkMain.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/search/TXContentIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

using namespace tavlocore;

namespace {

constexpr int kHits = 10;

double mainThreadCPUSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Board {
    QTemporaryDir folder;
    QString path;
    std::shared_ptr<TXProject> project;
};

bool makeBoard(Board& board, int figures)
{
    board.path = board.folder.filePath(QStringLiteral("Board.tavlo"));
    {
        auto project = TXProject::projectAtPathWithPassword(board.path, {});
        if (!project)
            return false;
        auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Board"),
                                                                                           nullptr, -1);
        TXFigureList list;
        std::shared_ptr<TXBaseFigure> previous;
        for (int i = 0; i < figures; ++i) {
            auto text = TXTextFigure::create();
            text->setBounds(QRectF((i % 300) * 120.0, (i / 300) * 60.0, 100, 40));
            const bool hit = i % (figures / kHits) == 0;
            text->setActiveText(TXAttributedString(hit ? QStringLiteral("the needle %1").arg(i)
                                                       : QStringLiteral("Figure %1").arg(i)));
            if (previous) {
                auto line = TXLineFigure::create();
                line->setPoints({previous->bounds().center(), text->bounds().center()});
                list.push_back(line);
            }
            list.push_back(text);
            previous = text;
        }
        drawing->topLayer()->addFigures(list);
        if (!project->saveOnSuccessClearEdits(true))
            return false;
        drawing.reset();
        project->close();
    }
    board.project = TXProject::projectAtPathWithPasswordReadOnly(board.path, {}, false);
    return board.project != nullptr;
}

void removeIndex(Board& board)
{
    board.project->contentIndex()->open();
    const QString index = board.project->contentIndex()->indexPath();
    board.project->close();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(index + suffix);
    board.project = TXProject::projectAtPathWithPasswordReadOnly(board.path, {}, false);
}

struct Wait {
    bool idle = false;
    double longestTurnSeconds = 0;
};

// Turns the run loop until the index is idle, timing each turn; the time
// between turns (the main thread asleep) is not the index's.
Wait waitForIndex(TXProject& project, double timeoutSeconds)
{
    Wait wait;
    const auto started = std::chrono::steady_clock::now();
    while (!(wait.idle = project.contentIndex()->isIdle())) {
        const auto before = std::chrono::steady_clock::now();
        if (std::chrono::duration<double>(before - started).count() > timeoutSeconds)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        wait.longestTurnSeconds = std::max(
            wait.longestTurnSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        QThread::usleep(200);
    }
    return wait;
}

void indexBuild(benchmark::State& state, int figures)
{
    Board board;
    if (!makeBoard(board, figures)) {
        state.SkipWithError("cannot make the board");
        return;
    }
    double mainSeconds = 0;
    double longestTurn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeIndex(board);
        if (!board.project) {
            state.SkipWithError("cannot reopen");
            return;
        }
        state.ResumeTiming();
        const double cpu = mainThreadCPUSeconds();
        board.project->contentIndex()->scheduleBackgroundWork();
        const Wait wait = waitForIndex(*board.project, 600);
        mainSeconds += mainThreadCPUSeconds() - cpu;
        longestTurn = std::max(longestTurn, wait.longestTurnSeconds);
        if (!wait.idle) {
            state.SkipWithError("the index was not built");
            return;
        }
    }
    state.counters["main_thread_ms"] = 1000 * mainSeconds / double(state.iterations());
    state.counters["longest_turn_ms"] = 1000 * longestTurn;
    state.counters["most_figures_in_a_turn"] = double(board.project->contentIndex()->mostFiguresGatheredInATurn());
    state.SetLabel("index built in the background after an open without one");
    board.project->close();
}

// `inHand`: the figures of the results are asked for too, which reads the
// idea space holding them; else only the rows, as a results list shows them.
void queryOneIdeaSpace(benchmark::State& state, int figures, bool inHand)
{
    Board board;
    if (!makeBoard(board, figures)) {
        state.SkipWithError("cannot make the board");
        return;
    }
    board.project->contentIndex()->scheduleBackgroundWork();
    if (!waitForIndex(*board.project, 600).idle) {
        state.SkipWithError("the index was not built");
        return;
    }
    size_t hits = 0;
    for (auto _ : state) {
        auto query = TXQuery::queryProject(board.project);
        if (!query->findFiguresWithQuery(QStringLiteral("needle"))) {
            state.SkipWithError("the query failed");
            return;
        }
        hits = inHand ? query->resultingFigures().size() : query->resultingFigureRows().size();
    }
    if (hits != size_t(kHits))
        state.SkipWithError("wrong number of hits");
    state.counters["hits"] = double(hits);
    state.SetLabel(inHand ? "a word query over the indexed idea space, its figures in hand"
                          : "a word query over the indexed idea space, its result rows");
    board.project->close();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> sizes = requestedBenchmarkSizes(argc, argv, {10000, 100000});
    PrivateSettingsFolders settings;
    for (const int figures : sizes) {
        benchmark::RegisterBenchmark(("ContentIndexBuild/freeBoard:" + std::to_string(figures)).c_str(),
                                     [figures](benchmark::State& state) { indexBuild(state, figures); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ContentQueryOneIdeaSpace/freeBoard:" + std::to_string(figures)).c_str(),
                                     [figures](benchmark::State& state) { queryOneIdeaSpace(state, figures, false); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ContentQueryOneIdeaSpaceFigures/freeBoard:" + std::to_string(figures)).c_str(),
                                     [figures](benchmark::State& state) { queryOneIdeaSpace(state, figures, true); })
            ->Unit(benchmark::kMillisecond);
    }
    return runBenchmarks<QCoreApplication>(argc, argv);
}
