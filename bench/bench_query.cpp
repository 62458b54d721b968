// Query figures: parsing, and searching the organizer of a project of
// 10,000 items with three-term queries (text, kind and date; phrase, tag and
// a title sort; a word with diacritics, kind and a date sort).
#include "BenchmarkMain.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"

#include "platform/UndoManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimeZone>


#include <memory>

using namespace tavlocore;

namespace {

constexpr int kFolders = 100;
constexpr int kItemsPerFolder = 99; // with the folders, 10,000 items
// The items' added dates and the query's clock both come from this value, so a relative date such
// as added>-1m matches the same items on whatever day the benchmark runs.
const QDateTime kNow(QDate(2026, 12, 21), QTime(12, 0), QTimeZone::utc());

struct Fixture {
    // Declared before project and so destroyed after it: the files are removed only once the
    // destructor has closed the project.
    QTemporaryDir folder;
    std::shared_ptr<TXProject> project;

    Fixture()
    {
        project = TXProject::projectAtPathWithPassword(folder.filePath(QStringLiteral("Bench.tavlo")), {});
        if (!project)
            return;
        // Keeps the building of the items off the undo stack. The early return above comes before
        // this call, so it stays paired with the enabling call at the end.
        project->undoManager()->disableUndoRegistration();
        TXOrganizerItemManager& manager = *project->organizerItemManager();
        TXAssetLibrary& library = *project->assetLibrary();
        const char* words[] = {"apple", "pear", "plum", "cherry", "quince", "Äpfel"};
        for (int f = 0; f < kFolders; ++f) {
            const TXAssetPointer folderAsset =
                manager.createFolderWithTitleParentAtIndex(QStringLiteral("Folder %1").arg(f), nullptr, -1);
            for (int i = 0; i < kItemsPerFolder; ++i) {
                // A running number from 0 to 9,899 drives every property through its own modulus.
                // Item 42 is an idea space titled "Item 42 apple notes", dated 42 days back, with
                // a note about pear and with the tag.
                const int n = f * kItemsPerFolder + i;
                const QString type = n % 5 == 0 ? kTXAssetTypeOrganizerDocument : kTXAssetTypeOrganizerIdeaSpace;
                const TXAssetPointer item = library.addAssetOfTypeWithTitle(
                    type, QStringLiteral("Item %1 %2 notes").arg(n).arg(QString::fromUtf8(words[n % 6])));
                item->setAddedDate(kNow.addDays(-(n % 90)));
                // A multiple of 3 leaves n % 6 at 0 or 3, so the notes name just pear or quince;
                // apple occurs in titles alone.
                if (n % 3 == 0)
                    item->setNote(TXAttributedString(QStringLiteral("Remember the %1 harvest").arg(QString::fromUtf8(words[(n + 1) % 6]))));
                if (n % 7 == 0)
                    item->associateWithTagUUID(QStringLiteral("TAG-URGENT"));
                manager.insertChildOrganizerAssetOfParentAssetAtIndex(item, folderAsset, -1);
            }
        }
        project->undoManager()->enableUndoRegistration();
    }

    ~Fixture()
    {
        if (project)
            project->close();
    }

    std::shared_ptr<TXQuery> query() const
    {
        auto query = TXQuery::queryProject(project);
        query->setNowProvider([] { return kNow; });
        // Knows just the UUID that the constructor puts on items, so the two strings must stay
        // equal for #urgent to lead to them.
        query->setTagLookup([](const QString& uuid) -> std::optional<TXQueryTagName> {
            if (uuid == QLatin1String("TAG-URGENT"))
                return TXQueryTagName{QStringLiteral("urgent"), QStringLiteral("Status")};
            return std::nullopt;
        });
        return query;
    }
};

// Built on the first call and shared by later ones. runQuery calls it ahead of its timed loop, so
// building the project is not measured; BM_Parse does not need it.
Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

void BM_Parse(benchmark::State& state)
{
    const QString text = QStringLiteral("apple kind=ideaspace added>-1m");
    for (auto _ : state)
        benchmark::DoNotOptimize(TXQuery::parseStringError(text, nullptr));
}
BENCHMARK(BM_Parse);

void runQuery(benchmark::State& state, const QString& text)
{
    Fixture& f = fixture();
    if (!f.project) {
        state.SkipWithError("no project");
        return;
    }
    auto query = f.query();
    qsizetype found = 0;
    for (auto _ : state) {
        query->findOrganizerAssetsWithQuery(text);
        found = query->resultingItems().size();
    }
    // Read after the loop, so collecting the scope for this counter adds nothing to the time.
    state.counters["items"] = double(query->organizerAssetsInScope().size());
    state.counters["found"] = double(found);
}

void BM_FilterTextKindDate(benchmark::State& state)
{
    runQuery(state, QStringLiteral("apple kind=ideaspace added>-1m"));
}
BENCHMARK(BM_FilterTextKindDate)->Unit(benchmark::kMillisecond);

void BM_FilterTextTagSortTitle(benchmark::State& state)
{
    // The title phrase needs n divisible by 6 and the tag needs 7, so the items with both are the
    // multiples of 42: 236 of them, from 0 to 9,870.
    runQuery(state, QStringLiteral("\"apple notes\" #urgent sort:title"));
}
BENCHMARK(BM_FilterTextTagSortTitle)->Unit(benchmark::kMillisecond);

void BM_FilterDiacriticsSortAdded(benchmark::State& state)
{
    // Typed without the umlaut while the titles hold Äpfel, so a match depends on the search
    // ignoring diacritics.
    runQuery(state, QStringLiteral("apfel kind=odoc sort:added"));
}
BENCHMARK(BM_FilterDiacriticsSortAdded)->Unit(benchmark::kMillisecond);

// Collecting the items of the whole-project scope, the part every query pays.
void BM_ScopeCollection(benchmark::State& state)
{
    auto query = fixture().query();
    for (auto _ : state)
        benchmark::DoNotOptimize(query->organizerAssetsInScope());
}
BENCHMARK(BM_ScopeCollection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
