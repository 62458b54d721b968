// Sealing a project package again when its password is set, changed or
// removed: one commit that reads and writes every file of a 500 MB package
// of 500 files (1 MiB each), as TXProject::setPassword runs it, with the
// progress handler installed. Prints the commit's MB/s. Every commit
// fsyncs, so the figures depend on the file system that holds TMPDIR.
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "../BenchmarkMain.h"

#include <memory>

using namespace tavlocore;

namespace {

constexpr int kFiles = 500;
constexpr qint64 kFileBytes = 1024 * 1024;

QString fileName(int index)
{
    return QStringLiteral("Library/%1.tavloAsset/Files/Scan.png").arg(index, 8, 10, QLatin1Char('0'));
}

std::unique_ptr<TXPackageStore> makePackage(const QString& path, const QString& password)
{
    auto store = TXPackageStore::create(path, password);
    if (!store)
        return nullptr;
    TXPackageTransaction transaction(*store);
    QByteArray bytes(kFileBytes, Qt::Uninitialized);
    for (int index = 0; index < kFiles; ++index) {
        for (qint64 at = 0; at < kFileBytes; ++at)
            bytes[at] = char((at * 31 + index) & 0xff);
        transaction.writeFile(fileName(index), bytes);
    }
    return transaction.commit() ? std::move(store) : nullptr;
}

// Each iteration seals the whole package again under the next password of
// the cycle.
void reseal(benchmark::State& state, const QStringList& cycle)
{
    QTemporaryDir folder;
    auto store = makePackage(folder.filePath(QStringLiteral("Reseal.tavlo")), cycle.last());
    if (!store) {
        state.SkipWithError("cannot make the package");
        return;
    }
    int round = 0;
    qint64 steps = 0;
    for (auto _ : state) {
        TXPackageTransaction transaction(*store);
        transaction.setPassword(cycle.at(round++ % cycle.size()));
        transaction.setProgressHandler([&steps](qint64 completed, qint64) { steps = completed; });
        if (!transaction.commit()) {
            state.SkipWithError("commit failed");
            return;
        }
    }
    const double megabytes = double(kFiles) * double(kFileBytes) / 1e6;
    state.SetBytesProcessed(state.iterations() * kFiles * kFileBytes);
    state.counters["MB/s"] = benchmark::Counter(megabytes * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = kFiles;
    state.counters["progress steps"] = double(steps);
}

void BM_ProtectAndUnprotect500MB(benchmark::State& state)
{
    reseal(state, {QStringLiteral("bench password"), QString()});
}
BENCHMARK(BM_ProtectAndUnprotect500MB)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_ChangePassword500MB(benchmark::State& state)
{
    reseal(state, {QStringLiteral("first password"), QStringLiteral("second password")});
}
BENCHMARK(BM_ChangePassword500MB)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
