// Tag-name completion over 10,000 tags (goal: under 5 ms a call): 2,000
// project keywords, 40 project sets and 40 global sets of 100 tags each,
// asked as the tag token field and the query field ask, and the lookup of a
// typed full name.
#include "../BenchmarkMain.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

using namespace tavlocore;

namespace {

// With kSetsOfEachKind and kTagsPerSet this makes 2,000 + 2 * 40 * 100 = 10,000 tags, numbered 0
// to 9999. The typed name in BM_FindTypedFullName and the rare substring rely on that last number.
constexpr int kKeywords = 2000;
constexpr int kSetsOfEachKind = 40;
constexpr int kTagsPerSet = 100;

const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};

// The number keeps every name distinct, while the word repeats every eight tags: 9999 % 8 is 7,
// which gives "hotel task 9999".
QString tagName(int n)
{
    return QStringLiteral("%1 task %2").arg(QString::fromLatin1(kWords[n % 8])).arg(n);
}

struct Fixture {
    QTemporaryDir folder;
    std::shared_ptr<TXProject> project;
    // Doubles as the next tag number. It runs on from the keywords through the sets, so no name is
    // used twice.
    int tags = 0;

    Fixture()
    {
        project = TXProject::projectAtPathWithPassword(folder.filePath(QStringLiteral("Bench.tavlo")), {});
        if (!project)
            return;
        for (int i = 0; i < kKeywords; ++i)
            project->assetLibrary()->addTagWithName(tagName(tags++));
        // Sets 0 to 39 go to the project and 40 to 79 to the shared manager. Set 7 gets tags 2700
        // to 2799 and set 79 gets 9900 to 9999.
        for (int s = 0; s < 2 * kSetsOfEachKind; ++s) {
            const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Set %1").arg(s));
            for (int i = 0; i < kTagsPerSet; ++i)
                set->addTag(TXAssetTag::assetTagWithNameImage(tagName(tags++)));
            if (s < kSetsOfEachKind)
                project->addProjectTagSet(set);
            else
                TXAssetTagSetManager::sharedTagSetManager().insertTagSetAtIndex(set, s);
        }
    }

    ~Fixture()
    {
        if (project)
            project->close();
    }
};

Fixture& fixture()
{
    // Built on the first call, inside the first benchmark that runs, and then shared, so repeated
    // runs do not pay for the tags again.
    static Fixture shared;
    return shared;
}

void complete(benchmark::State& state, const QString& substring, bool includeTagSetsWithSlash)
{
    Fixture& f = fixture();
    if (!f.project) {
        state.SkipWithError("no project");
        return;
    }
    // Holds the result size of the last call only; the calls are alike, so one figure stands for
    // all.
    qsizetype found = 0;
    for (auto _ : state) {
        const QStringList names =
            f.project
                ->tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercasedIncludeTagSetsWithSlash(
                    substring, true, false, true, false, includeTagSetsWithSlash);
        found = names.size();
        benchmark::DoNotOptimize(names);
    }
    state.counters["tags"] = double(f.tags);
    state.counters["found"] = double(found);
}

void BM_CompleteEveryTag(benchmark::State& state)
{
    complete(state, QString(), false);
}
BENCHMARK(BM_CompleteEveryTag)->Unit(benchmark::kMillisecond);

void BM_CompleteTwoLetters(benchmark::State& state)
{
    // These letters begin "hotel" and also end "echo"; each word names 1,250 of the tags.
    complete(state, QStringLiteral("ho"), false);
}
BENCHMARK(BM_CompleteTwoLetters)->Unit(benchmark::kMillisecond);

void BM_CompleteWithSetPrefix(benchmark::State& state)
{
    complete(state, QStringLiteral("set7/golf"), true);
}
BENCHMARK(BM_CompleteWithSetPrefix)->Unit(benchmark::kMillisecond);

void BM_CompleteRareName(benchmark::State& state)
{
    // Just one of the 10,000 names contains this text.
    complete(state, QStringLiteral("task 9999"), false);
}
BENCHMARK(BM_CompleteRareName)->Unit(benchmark::kMillisecond);

void BM_FindTypedFullName(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.project) {
        state.SkipWithError("no project");
        return;
    }
    // Tag 9999 is the last one made, in the last shared set. The capitals differ from the stored
    // "hotel task 9999".
    const QString typed = QStringLiteral("#Set 79/Hotel Task 9999");
    for (auto _ : state)
        benchmark::DoNotOptimize(f.project->findTagWithFullName(typed));
}
BENCHMARK(BM_FindTypedFullName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The shared tag sets live in the user's support folder; these stay apart.
    QTemporaryDir support;
    // Has to come before the benchmarks run, because the fixture adds its shared sets during the
    // first of them.
    qputenv("XDG_DATA_HOME", support.path().toUtf8());
    return runBenchmarks<QCoreApplication>(argc, argv);
}
