// Finding a moved project by its identifier on disk: a tree of 100,000 files
// and 1,000 project packages (folders carrying the identifier attribute),
// made once. Measures the time to the first match, for a package that the
// walk reaches last (one level below all others), and to the end of a walk
// that finds nothing. Meanwhile the main thread's event loop runs a 16 ms
// timer; "longest tick gap ms" is the longest wait between two of its ticks,
// which must stay within a 60 Hz frame. The tree lies in TMPDIR, read from
// the page cache after the first iteration.
#include "app/ProjectIdentifierSearch.h"
#include "platform/ExtendedAttributes.h"
#include "project/ProjectDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "../BenchmarkMain.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kBranches = 10; // three levels of ten folders: 1,000 leaves
constexpr int kFilesPerLeaf = 100;
const QString kTargetIdentifier = QStringLiteral("B0D1E5A2-7C3F-4E9A-8D6B-1F2E3A4B5C6D");
const QString kMissingIdentifier = QStringLiteral("00000000-DEAD-4BEE-8F00-000000000000");

struct Tree {
    QTemporaryDir folder;
    QString root;
    QString target;
    int files = 0;
    int packages = 0;
};
std::unique_ptr<Tree> g_tree;

bool tag(const QString& package, const QString& identifier)
{
    return QDir().mkpath(package)
        && platform::setExtendedAttribute(package, project::kProjectIdentifierAttribute, identifier.toUtf8());
}

bool makeTree(Tree& tree)
{
    tree.root = tree.folder.filePath(QStringLiteral("home"));
    for (int a = 0; a < kBranches; ++a)
        for (int b = 0; b < kBranches; ++b)
            for (int c = 0; c < kBranches; ++c) {
                const QString leaf =
                    QStringLiteral("%1/Folder %2/Folder %3/Folder %4").arg(tree.root).arg(a).arg(b).arg(c);
                if (!QDir().mkpath(leaf))
                    return false;
                for (int file = 0; file < kFilesPerLeaf; ++file) {
                    QFile out(QStringLiteral("%1/Note %2.txt").arg(leaf).arg(file));
                    if (!out.open(QIODevice::WriteOnly))
                        return false;
                    ++tree.files;
                }
                const QString identifier = QStringLiteral("%1-0000-4000-8000-000000000000").arg(tree.packages, 8, 10,
                                                                                                 QLatin1Char('0'));
                if (!tag(QStringLiteral("%1/Project %2.tavlo").arg(leaf).arg(tree.packages), identifier))
                    return false;
                ++tree.packages;
            }
    // One level below every other package: the breadth-first walk comes to
    // it after everything else.
    tree.target = QStringLiteral("%1/Folder 9/Folder 9/Folder 9/Older/Moved.tavlo").arg(tree.root);
    if (!tag(tree.target, kTargetIdentifier))
        return false;
    ++tree.packages;
    return true;
}

// One search run to its report on a spinning event loop; the longest gap
// between two ticks of the 16 ms timer.
qint64 searchOnce(const QString& identifier, QString* found)
{
    app::ProjectIdentifierSearch search;
    app::ProjectSearchScope scope;
    scope.folders = {g_tree->root};
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&search, &app::ProjectIdentifierSearch::searchFinished, &loop,
                     [&](const QString&, const QString& path) {
                         *found = path;
                         finished = true;
                         loop.quit();
                     });
    QTimer frame;
    frame.setTimerType(Qt::PreciseTimer);
    frame.setInterval(16);
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QObject::connect(&frame, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    sinceTick.start();
    frame.start();
    search.startSearchForIdentifier(identifier, scope);
    if (!finished)
        loop.exec();
    longestGap = std::max(longestGap, sinceTick.elapsed());
    return longestGap;
}

void measure(benchmark::State& state, const QString& identifier, const QString& expected)
{
    if (!g_tree) {
        state.SkipWithError("cannot make the tree (extended attributes?)");
        return;
    }
    qint64 longestGap = 0;
    for (auto _ : state) {
        QString found;
        longestGap = std::max(longestGap, searchOnce(identifier, &found));
        if (found != expected) {
            state.SkipWithError("wrong result");
            return;
        }
    }
    state.counters["files"] = g_tree->files;
    state.counters["packages"] = g_tree->packages;
    state.counters["longest tick gap ms"] = double(longestGap);
}

void BM_TimeToFirstMatch(benchmark::State& state)
{
    measure(state, kTargetIdentifier, g_tree ? g_tree->target : QString());
}
BENCHMARK(BM_TimeToFirstMatch)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_WholeWalkFindingNothing(benchmark::State& state)
{
    measure(state, kMissingIdentifier, QString());
}
BENCHMARK(BM_WholeWalkFindingNothing)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv, [](const std::function<void()>& run) {
        auto tree = std::make_unique<Tree>();
        if (tree->folder.isValid() && makeTree(*tree))
            g_tree = std::move(tree);
        run();
        g_tree.reset();
    });
}
