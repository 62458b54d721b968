// Swap File on a 50 MB embedded asset, then Undo and Redo, as the canvas
// runs them: each copies the replaced file into the project's swap folder
// and stages the new one, streamed in chunks, so memory grows by far less
// than the file. No window and no painting. Each operation is timed alone,
// five times; mean and worst are printed in ms, with the growth of the
// process's peak resident memory in MB over the whole run.
#include "../BenchmarkMain.h"

#include "canvas/commands/AssetFileSwap.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UndoManager.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>

using namespace tavlocore;

namespace {

constexpr qint64 kFileBytes = 50LL * 1000 * 1000;

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

bool writeRandomFile(const QString& path, quint32 seed)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QRandomGenerator random(seed);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 written = 0; written < kFileBytes; written += chunk.size()) {
        random.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
        const qint64 size = std::min<qint64>(chunk.size(), kFileBytes - written);
        if (out.write(chunk.constData(), size) != size)
            return false;
    }
    return true;
}

struct SwapProject {
    SwapProject()
    {
        project = TXProject::projectAtPathWithPassword(folder.filePath(QStringLiteral("Swap.tavlo")), {});
        if (!project || !writeRandomFile(folder.filePath(QStringLiteral("Old.png")), 1)
            || !writeRandomFile(folder.filePath(QStringLiteral("New.png")), 2))
            return;
        undo = project->undoManager();
        undo->setGroupsByEvent(false);
        undo->disableUndoRegistration();
        const QString old = folder.filePath(QStringLiteral("Old.png"));
        asset = project->assetLibrary()->addAssetFromPathFileTransferOperation(old, kTXFileTransferOperationCopy);
        undo->enableUndoRegistration();
    }

    void swap()
    {
        undo->beginUndoGrouping();
        canvas::swapAssetFileUndoably(undo, asset, folder.filePath(QStringLiteral("New.png")),
                                      kTXFileTransferOperationCopy, QStringLiteral("Swap File"));
        undo->endUndoGrouping();
    }

    QTemporaryDir folder;
    std::shared_ptr<TXProject> project;
    platform::UndoManager* undo = nullptr;
    TXAssetPointer asset;
};

// Made on first use, gone before the application.
std::unique_ptr<SwapProject> g_fixture;

// Argument 0 times the swap, 1 the undo, 2 the redo.
void BM_SwapFiftyMegabyteAsset(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<SwapProject>();
    SwapProject& fixture = *g_fixture;
    if (!fixture.asset) {
        state.SkipWithError("no project or no files");
        return;
    }
    const int timed = int(state.range(0));
    const double memoryBefore = peakResidentMB();
    bool restored = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (timed == 0)
            state.ResumeTiming();
        fixture.swap();
        if (timed == 0)
            state.PauseTiming();
        if (timed == 1)
            state.ResumeTiming();
        fixture.undo->undo();
        if (timed == 1)
            state.PauseTiming();
        restored = restored && fixture.asset->fileName() == QStringLiteral("Old.png");
        if (timed == 2)
            state.ResumeTiming();
        fixture.undo->redo();
        if (timed == 2)
            state.PauseTiming();
        fixture.undo->undo();
        fixture.undo->removeAllActions();
        state.ResumeTiming();
    }
    state.counters["MB"] = double(kFileBytes) / 1e6;
    state.counters["peakRSSGrowthMB"] = peakResidentMB() - memoryBefore;
    state.counters["restored"] = restored ? 1 : 0;
    state.SetLabel(timed == 0 ? "swap, not painted" : timed == 1 ? "undo, not painted" : "redo, not painted");
}
BENCHMARK(BM_SwapFiftyMegabyteAsset)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("worst", [](const std::vector<double>& values) {
        return *std::max_element(values.begin(), values.end());
    })
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        run();
        g_fixture.reset();
    });
}
