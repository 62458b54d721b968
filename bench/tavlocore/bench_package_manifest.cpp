// The manifest's share of a save in a large package: one commit that changes
// one file of a package of N stored files (N from the arguments, e.g.
// `bench_package_manifest 2000 20000 200000`), without and with a password,
// and the read-only opening of the package. The files are small, so the
// figures are mostly the table of contents. Every commit fsyncs, so they
// depend on the file system that holds TMPDIR.
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"
#include "tavlocore/package/TXPackageCrypto.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "../BenchmarkMain.h"

#include <cstdlib>
#include <memory>
#include <vector>

using namespace tavlocore;

namespace {

constexpr int kFilesPerIdeaSpace = 8;

// Idea spaces of several files each, as chunked drawings store them.
QString fileName(int index)
{
    return QStringLiteral("Library/%1.tavloAsset/Drawing/%2.cbor")
        .arg(index / kFilesPerIdeaSpace, 8, 10, QLatin1Char('0'))
        .arg(index % kFilesPerIdeaSpace);
}

QByteArray payload(int index, int round)
{
    return QByteArray(64, static_cast<char>('a' + (index + round) % 26));
}

struct Package {
    QTemporaryDir folder;
    QString path;
};

std::unique_ptr<TXPackageStore> makePackage(const QString& path, int files, const QString& password)
{
    auto store = TXPackageStore::create(path, password);
    if (!store)
        return nullptr;
    TXPackageTransaction transaction(*store);
    for (int index = 0; index < files; ++index)
        transaction.writeFile(fileName(index), payload(index, 0));
    return transaction.commit() ? std::move(store) : nullptr;
}

void commitOneChangedFile(benchmark::State& state, const QString& password)
{
    const int files = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    auto store = makePackage(folder.filePath(QStringLiteral("Bench.tavlo")), files, password);
    if (!store) {
        state.SkipWithError("cannot make the package");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        const int index = (round * 7919) % files;
        ++round;
        TXPackageTransaction transaction(*store);
        transaction.writeFile(fileName(index), payload(index, round));
        if (!transaction.commit()) {
            state.SkipWithError("commit failed");
            return;
        }
    }
    state.counters["files"] = files;
}

void openReadOnly(benchmark::State& state)
{
    const int files = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Open.tavlo"));
    if (!makePackage(path, files, {})) {
        state.SkipWithError("cannot make the package");
        return;
    }
    for (auto _ : state) {
        auto store = TXPackageStore::open(path, {}, true);
        if (!store || store->fileNames().size() != files) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(store);
    }
    state.counters["files"] = files;
}

} // namespace

int main(int argc, char** argv)
{
    // Leading numbers are the file counts; the rest goes to the benchmark library.
    std::vector<long> sizes;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long value = std::strtol(argv[i], &end, 10);
        if (end != argv[i] && *end == '\0' && value > 0)
            sizes.push_back(value);
        else
            rest.push_back(argv[i]);
    }
    if (sizes.empty())
        sizes = {2000, 20000};
    testhooks::setKeyDerivationLimitsForNewPackages(1, 8192);
    for (const long size : sizes) {
        benchmark::RegisterBenchmark("CommitOneChangedFile", [](benchmark::State& state) { commitOneChangedFile(state, {}); })
            ->Arg(size)->Unit(benchmark::kMillisecond)->MinTime(1.0);
        benchmark::RegisterBenchmark("CommitOneChangedFileEncrypted",
                                     [](benchmark::State& state) { commitOneChangedFile(state, QStringLiteral("bench")); })
            ->Arg(size)->Unit(benchmark::kMillisecond)->MinTime(1.0);
        benchmark::RegisterBenchmark("OpenReadOnly", openReadOnly)->Arg(size)->Unit(benchmark::kMillisecond);
    }
    int count = static_cast<int>(rest.size());
    return runBenchmarks<QCoreApplication>(count, rest.data());
}
