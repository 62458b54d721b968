// The search shelf on a real project window, over 1,000 idea spaces in
// memory holding 100 text figures each (100,000 figures). One in ten
// figures says "apple" (10,000), one in three carries the tag "urgent".
// Timed:
// - a search with a text and a tag term ("apple #urgent", about 3,300
//   results), from the query text to the outline reloaded with the rows of
//   its first screen placed;
// - the same search in the query engine alone, for comparison;
// - the outline reloaded with the 10,000 results of "apple", the rows of
//   its first screen built.
// Not painted. Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"

#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/ApplicationSession.h"
#include "app/DocumentController.h"
#include "controls/lists/HVOutlineView.h"
#include "hvcore/Version.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ShelfController.h"
#include "shelves/search/SearchResultsOutline.h"
#include "shelves/search/SearchShelfController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tavlocore;

namespace {

constexpr int kIdeaSpaces = 1000;
constexpr int kFiguresPerIdeaSpace = 100;
// Figures lie in a grid of 10 columns, which makes 10 rows for the 100 figures of a space.
constexpr int kColumns = 10;

// Handling an event can queue further ones, so a few passes are made. The number is fixed and
// nothing is waited for: work that needs time to pass needs a loop around this, as in the
// constructor below.
void settle()
{
    for (int turn = 0; turn < 6; ++turn)
        QCoreApplication::processEvents();
}

// Fixture shared by the benchmarks. Each failed step of the constructor stores a text in `problem`
// and returns, leaving later members null; boardReady() reports that text, so a benchmark must
// call it before touching the board.
struct SearchBoard {
    SearchBoard()
    {
        const QString location = folder.filePath(QStringLiteral("Search.tavlo"));
        // An empty project is first saved to disk, because the session below opens it by its file
        // URL. The inner scope closes and releases this instance before the session opens the same
        // path.
        TXError error;
        {
            auto empty = TXProject::projectAtPathWithPassword(location, QString(), &error);
            if (!empty || !empty->saveOnSuccessClearEdits(true, &error)) {
                problem = "the project was not made";
                return;
            }
            empty->close();
        }
        // These settings are written before the session is created and launched, so that they are
        // already in place during startup.
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setObjectForKey(app::kAgreementDate, QStringLiteral("DisplayedEULA"));
        defaults.setIntegerForKey(1000, QStringLiteral("Displayed Welcome Project"));
        defaults.setIntegerForKey(qint64(hvcore::majorVersion()), QStringLiteral("Max Major Version"));
        defaults.setBoolForKey(false, kTXPreferencesGeneralOpenUntitled);
        app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
        session = std::make_unique<app::ApplicationSession>();
        session->launch({QUrl::fromLocalFile(location)});
        QElapsedTimer waited;
        waited.start();
        // Opening may take several turns of the event loop, so this polls until a document has a
        // controller, for at most 20 seconds. A timeout leaves `controller` null and is caught by
        // the check after the loop.
        while (waited.elapsed() < 20000 && !controller) {
            settle();
            const QList<project::ProjectDocument*> open = session->documentController().nonRepositoryDocuments();
            controller = open.isEmpty() ? nullptr : open.last()->projectController();
        }
        if (!controller || !controller->project()) {
            problem = "the project window did not open";
            return;
        }
        // The figures are added before the search shelf is shown, so the shelf comes up on the
        // full project.
        fill(controller->project());
        controller->showSearch(nullptr);
        settle();
        // The cast gives null for a missing controller or one of another type, so the check that
        // follows covers both before the shelf is used.
        shelf = qobject_cast<shelves::SearchShelfController*>(
            controller->shelfController()->controllerWithName(project::kSearchShelfName));
        if (!shelf || !shelf->resultsOutlineView() || !shelf->resultsOutline()) {
            problem = "the window shows no search shelf";
            return;
        }
        outline = shelf->resultsOutlineView();
    }

    // The idea spaces, made in memory and kept there.
    void fill(const std::shared_ptr<TXProject>& project)
    {
        platform::UndoManager* undo = project->undoManager();
        undo->disableUndoRegistration();
        auto set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        auto urgent = TXAssetTag::assetTagWithNameImage(QStringLiteral("urgent"));
        set->addTag(urgent);
        project->addProjectTagSet(set);
        TXOrganizerItemManager* manager = project->organizerItemManager();
        // None of these words contains "apple", so only the figures chosen by n % 10 match that
        // term. The divisor 9 used below must equal the number of words here.
        const char* words[] = {"pear", "plum", "cherry", "quince", "fig", "lime", "date", "kiwi", "melon"};
        for (int s = 0; s < kIdeaSpaces; ++s) {
            auto drawing = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Space %1").arg(s), nullptr, -1);
            // A drawing that could not be made is passed over, which lowers the number of figures
            // and thus the result counts.
            if (!drawing)
                continue;
            TXFigureList figures;
            figures.reserve(kFiguresPerIdeaSpace);
            for (int i = 0; i < kFiguresPerIdeaSpace; ++i) {
                // Numbers the figures across all spaces: space 2, figure 5 is 205. "apple" goes to
                // multiples of 10 and the tag to multiples of 3, so both terms meet at multiples
                // of 30: 0, 30, up to 99,990, which makes 3,334 figures.
                const int n = s * kFiguresPerIdeaSpace + i;
                auto figure = TXTextFigure::create();
                figure->setupWithDefaultStyle();
                // Cells are 130 by 40 and figures 120 by 30, so neighbours stay 10 apart. Figure
                // 23 is in column 3, row 2, at x 390 and y 80.
                figure->setBounds(QRectF((i % kColumns) * 130, (i / kColumns) * 40, 120, 30));
                const QString word = n % 10 == 0 ? QStringLiteral("apple") : QString::fromLatin1(words[n % 9]);
                figure->setActiveText(
                    TXAttributedString(QStringLiteral("Card %1 with a %2 and some words after it").arg(n).arg(word)));
                // The figure refers to the tag by its UUID, which is why the tag is put into a
                // project set before the figures are made.
                if (n % 3 == 0)
                    figure->setTagUUIDs({urgent->uuid()});
                figures.push_back(figure);
            }
            drawing->topLayer()->addFigures(figures);
            // Holding a shared pointer to each drawing keeps them all alive for as long as the
            // board stands, so the searches run over loaded drawings.
            drawings.push_back(drawing);
        }
        undo->enableUndoRegistration();
        settle();
    }

    // The plain pointers into the window and the shared drawings are let go before the session
    // that opened the project is destroyed. The last settle() runs events that the teardown has
    // queued.
    ~SearchBoard()
    {
        shelf = nullptr;
        outline = nullptr;
        drawings.clear();
        session.reset();
        settle();
    }

    QTemporaryDir folder;
    std::unique_ptr<app::ApplicationSession> session;
    project::ProjectController* controller = nullptr;
    shelves::SearchShelfController* shelf = nullptr;
    controls::HVOutlineView* outline = nullptr;
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings;
    // Null means the board is ready; otherwise it points to a string literal, so there is nothing
    // to free.
    const char* problem = nullptr;
};

SearchBoard* theBoard = nullptr;

// Takes seconds and reports milliseconds: runs of 0.040 and 0.060 give mean_ms 50 and worst_ms 60.
// With no runs the mean is 0 instead of a division by zero.
struct Timing {
    double worst = 0;
    double total = 0;
    int runs = 0;
    void add(double seconds)
    {
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    void report(benchmark::State& state) const
    {
        state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
        state.counters["worst_ms"] = worst * 1000;
    }
};

// Measures only what `work` does before it returns; anything it leaves queued for the event loop
// is not counted.
double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Covers both a missing board and one whose constructor stopped early. The caller must return on
// false, since skipping does not end its function.
bool boardReady(benchmark::State& state)
{
    if (theBoard && !theBoard->problem)
        return true;
    state.SkipWithError(theBoard && theBoard->problem ? theBoard->problem : "no board");
    return false;
}

// Rows with a cell placed in the viewport.
int builtRows()
{
    // The range includes its last row, so a range whose end lies before its start counts 0.
    // Passing false asks only for cells that already exist; with true the count would create the
    // very rows it is meant to check.
    const auto [first, last] = theBoard->outline->visibleRowRange();
    int built = 0;
    for (int row = first; row <= last; ++row)
        built += theBoard->outline->viewAtColumnRowMakeIfNecessary(0, row, false) != nullptr;
    return built;
}

void BM_SearchShelfTextAndTagSearch(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    Timing timing;
    for (auto _ : state) {
        // Clears the previous search outside the timing, so that every pass goes from an empty
        // query to the full one instead of repeating a search already shown.
        theBoard->shelf->performSearchWithText(QString());
        const double seconds = secondsOf([] {
            theBoard->shelf->performSearchWithText(QStringLiteral("apple #urgent"));
            // Laying out the rows is forced inside the timed part; otherwise it could be put off
            // until after the timer is read. The benchmark does not turn the event loop itself.
            theBoard->outline->tile();
        });
        state.SetIterationTime(seconds);
        timing.add(seconds);
    }
    timing.report(state);
    state.counters["results"] = double(theBoard->shelf->resultingFigures().size());
    state.counters["rows_built"] = builtRows();
    state.SetLabel("100,000 figures in 1,000 loaded idea spaces; goal 50 ms");
}
BENCHMARK(BM_SearchShelfTextAndTagSearch)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The same search in TavloCore's query engine alone, without the shelf.
void BM_SearchShelfQueryEngineAlone(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    Timing timing;
    size_t results = 0;
    for (auto _ : state) {
        // A new query object is made in each pass, so its creation is part of the time, as is
        // reading the number of results.
        const double seconds = secondsOf([&] {
            auto query = TXQuery::queryProject(theBoard->controller->project());
            query->findFiguresWithQuery(QStringLiteral("apple #urgent"));
            results = query->resultingFigures().size();
        });
        state.SetIterationTime(seconds);
        timing.add(seconds);
    }
    timing.report(state);
    state.counters["results"] = double(results);
    state.SetLabel("for comparison");
}
BENCHMARK(BM_SearchShelfQueryEngineAlone)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SearchShelfReloadTenThousand(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    // The search itself runs once, untimed. The shared pointer taken from the shelf keeps its
    // query and results alive while the outline is emptied and refilled below.
    theBoard->shelf->performSearchWithText(QStringLiteral("apple"));
    const std::shared_ptr<TXQuery> query = theBoard->shelf->query();
    if (!query) {
        state.SkipWithError("no search");
        return;
    }
    Timing timing;
    for (auto _ : state) {
        // Empties the outline and lays it out before the timer starts, so the timed reload has to
        // fill it from nothing in every pass and does not also pay for clearing the old rows.
        theBoard->shelf->resultsOutline()->reloadWithQuery(nullptr);
        theBoard->outline->tile();
        const double seconds = secondsOf([&] {
            theBoard->shelf->resultsOutline()->reloadWithQuery(query);
            theBoard->outline->tile();
        });
        state.SetIterationTime(seconds);
        timing.add(seconds);
    }
    timing.report(state);
    state.counters["rows"] = theBoard->outline->numberOfRows();
    // Counted after the last pass, as a check that the timed layout really placed cells for the
    // visible rows.
    state.counters["rows_built"] = builtRows();
    state.SetLabel("10,000 results, first screen built; goal 16 ms");
}
// Manual time makes the library use the value from SetIterationTime, which leaves out the
// emptying. With 10 passes, worst_ms is the slowest of ten.
BENCHMARK(BM_SearchShelfReloadTenThousand)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the board is built, since the board writes user defaults, and stays alive
    // until the run has returned.
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
