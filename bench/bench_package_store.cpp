// Package store figures: a save that changes one file of a 1,000-file
// package, a first save of 1,000 files, and the opening (manifest read) of a
// 1,000-file package. Every commit fsyncs, so the figures depend on the file
// system that holds TMPDIR.
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tavlocore;

namespace {

// openPackage compares the opened manifest with this count, so makeFullPackage must write exactly
// this many distinct names.
constexpr int kFiles = 1000;
constexpr int kFileBytes = 4096;

// The index is padded to eight digits, so index 7 gives Library/00000007.tavloAsset/Drawing.cbor.
// Each file therefore sits in a folder of its own.
QString assetName(int index)
{
    return QStringLiteral("Library/%1.tavloAsset/Drawing.cbor").arg(index, 8, 10, QLatin1Char('0'));
}

// One letter fills the whole block. For file 0 that is 'a' in round 0 and 'b' in round 1; file 27
// starts at 'b' because the letters wrap after 26.
QByteArray payload(int index, int round = 0)
{
    return QByteArray(kFileBytes, static_cast<char>('a' + (index + round) % 26));
}

// Gives null when either the creation or the one commit for all files fails, so callers need a
// single check. Moving the pointer out leaves the store object where it is, so the transaction's
// reference stays valid until the transaction is destroyed on return.
std::unique_ptr<TXPackageStore> makeFullPackage(const QString& path, const QString& password = {})
{
    auto store = TXPackageStore::create(path, password);
    if (!store)
        return nullptr;
    TXPackageTransaction transaction(*store);
    for (int i = 0; i < kFiles; ++i)
        transaction.writeFile(assetName(i), payload(i));
    return transaction.commit() ? std::move(store) : nullptr;
}

void commitOneChangedFile(benchmark::State& state, const QString& password)
{
    QTemporaryDir folder;
    auto store = makeFullPackage(folder.filePath(QStringLiteral("Bench.tavlo")), password);
    if (!store) {
        state.SkipWithError("cannot make the package");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        // The library chooses the number of passes, so the index has to wrap: pass 1,000, counted
        // from 0, is back at file 0.
        const int index = round++ % kFiles;
        TXPackageTransaction transaction(*store);
        transaction.writeFile(assetName(index), payload(index, round));
        if (!transaction.commit()) {
            state.SkipWithError("commit failed");
            return;
        }
    }
    state.counters["files"] = kFiles;
}

void BM_CommitOneChangedFileOf1000(benchmark::State& state)
{
    commitOneChangedFile(state, {});
}
BENCHMARK(BM_CommitOneChangedFileOf1000)->Unit(benchmark::kMillisecond);

void BM_CommitOneChangedFileOf1000Encrypted(benchmark::State& state)
{
    commitOneChangedFile(state, QStringLiteral("bench password"));
}
BENCHMARK(BM_CommitOneChangedFileOf1000Encrypted)->Unit(benchmark::kMillisecond);

void BM_FullWriteOf1000Files(benchmark::State& state)
{
    QTemporaryDir folder;
    int round = 0;
    for (auto _ : state) {
        const QString path = folder.filePath(QStringLiteral("Full%1.tavlo").arg(round++));
        if (!makeFullPackage(path)) {
            state.SkipWithError("full write failed");
            return;
        }
        // Deleting the files is kept out of the figure. The store was a temporary of the condition
        // above, so it is already destroyed when its folder goes.
        state.PauseTiming();
        QDir(path).removeRecursively();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FullWriteOf1000Files)->Unit(benchmark::kMillisecond);

void openPackage(benchmark::State& state, bool readOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Open.tavlo"));
    // The store that wrote the package is destroyed with this condition, before the first timed
    // open.
    if (!makeFullPackage(path)) {
        state.SkipWithError("cannot make the package");
        return;
    }
    for (auto _ : state) {
        // The store is destroyed at the end of each pass with the clock running, so the figure
        // covers opening and closing.
        auto store = TXPackageStore::open(path, {}, readOnly);
        if (!store || store->fileNames().size() != kFiles) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(store);
    }
}

void BM_OpenReadOnly1000Files(benchmark::State& state)
{
    openPackage(state, true);
}
BENCHMARK(BM_OpenReadOnly1000Files)->Unit(benchmark::kMillisecond);

// A writable open also sweeps the folders for what a crashed save left.
void BM_OpenWritable1000Files(benchmark::State& state)
{
    openPackage(state, false);
}
BENCHMARK(BM_OpenWritable1000Files)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
