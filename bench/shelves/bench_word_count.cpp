// The status bar's counts on a real project window: an idea space of 10,000
// text cards, each holding a paragraph of 55 words, of which 1,000
// are selected. Timed:
// - the word count's refresh (the button's words, characters, lines and
//   paragraphs of the 1,000);
// - the meta line's refresh over the same selection, and both together as
//   the bar's one refresh does them, when the meta module is built in;
// - opening the word count's details: the costly metrics (syllables,
//   complex words, letters, tone), the styled text and its layout.
// Not painted. Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "../ProjectWindowLaunch.h"

#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/ApplicationSession.h"
#include "app/DocumentController.h"
#include "canvas/IdeaSpaceView.h"
#include "controls/Popover.h"
#include "hvcore/Version.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/StatusBarModuleController.h"
#include "shelves/statusbar/StatusBarModuleClasses.h"
#include "shelves/statusbar/WordCountStatusBarModuleController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tavlocore;

namespace {

using tavlo::bench::LaunchedProjectWindow;

// The two counts must divide evenly, because isSelected picks every (kFigures / kSelected)th card:
// 10,000 / 1,000 gives every tenth. The 100 columns likewise make 100 full rows.
constexpr int kFigures = 10000;
constexpr int kSelected = 1000;
constexpr int kColumns = 100;

// Spreads the selection over the whole board instead of taking one block: indexes 0, 10, 20 and so
// on up to 9,990 pass, which is exactly kSelected of them.
bool isSelected(int index)
{
    return index % (kFigures / kSelected) == 0;
}

// A paragraph of four sentences, a little different on every card.
QString paragraph(int index)
{
    // The number counts as a word, so each card holds 15 + 12 + 13 + 15 = 55 words. CountBoard's
    // check of the word count relies on there being at least 50, so keep that in mind when editing
    // the text.
    return QStringLiteral("Card %1 tells a short story about the quiet harbour and its beautiful old boats. "
                          "Every morning the fishermen agreed to share their coffee, and nobody complained. "
                          "When the weather turned, the children watched the waves from the wonderful lighthouse. "
                          "It was not a terrible place to live, and the visitors always wanted to return.")
        .arg(index);
}

// Writes the project to disk and closes it again, so that CountBoard can launch its window on the
// stored file. The result only says whether that worked; the details in the error stay here.
bool makeProject(const QString& location)
{
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(location, QString(), &error);
    if (!project)
        return false;
    const auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
        QStringLiteral("Board"), nullptr, -1);
    // The drawing is made as large as the grid: 100 × 130 = 13,000 wide and 100 × 90 = 9,000 high.
    drawing->setSize(QSizeF(kColumns * 130, (kFigures / kColumns) * 90));
    TXFigureList all;
    all.reserve(kFigures);
    for (int i = 0; i < kFigures; ++i) {
        auto figure = TXTextFigure::create();
        figure->setupWithDefaultStyle();
        // A cell is 130 × 90 and a card 120 × 80, so neighbours stay 10 apart. Card 250 falls in
        // column 50 of row 2 and sits at (6500, 180).
        figure->setBounds(QRectF((i % kColumns) * 130, (i / kColumns) * 90, 120, 80));
        figure->setActiveText(TXAttributedString(paragraph(i)));
        all.push_back(figure);
    }
    drawing->topLayer()->addFigures(all);
    // The outcome is kept until after the close, so the project is closed whether or not the save
    // succeeded.
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    return saved;
}

void settle()
{
    tavlo::bench::settleEvents();
}

// The board all benchmarks here share. The constructor reports failure through the problem field
// and stops at the first one, so later members may still be null; boardReady must be asked before
// any of them is used.
struct CountBoard {
    CountBoard()
    {
        const QString location = folder.filePath(QStringLiteral("Counts.tavlo"));
        if (!folder.isValid() || !makeProject(location)) {
            problem = "the project was not made";
            return;
        }
        LaunchedProjectWindow launched = tavlo::bench::launchProjectWindow(location, std::size_t(kFigures));
        // Ownership is taken over before the launch's problem is looked at, so that a session from
        // a failed launch is still ended by the destructor.
        session = std::move(launched.session);
        controller = launched.controller;
        view = launched.view;
        if (launched.problem) {
            problem = launched.problem;
            return;
        }
        // isSelected is applied to positions in the drawing's own list, so the number chosen
        // depends on that list holding all 10,000 cards.
        const TXFigureList figures = view->drawing()->figures();
        TXFigureList chosen;
        for (int i = 0; i < int(figures.size()); ++i)
            if (isSelected(i))
                chosen.push_back(figures[size_t(i)]);
        view->addFiguresAsOnlySelection(chosen);
        settle();

        shelves::registerStatusBarModuleClasses();
        // Modules of their own on the window's bar, so the bar's own refresh
        // and layout stay out of the figures.
        wordCount.reset(qobject_cast<shelves::WordCountStatusBarModuleController*>(
            project::StatusBarModuleController::controllerWithStatusBarController(
                QStringLiteral("WordCountStatusBarModuleController"), controller->statusBarController())));
        // The cast gives null when the module made under this name is of another class, so this
        // covers a missing module as well as a wrong one.
        if (!wordCount || !wordCount->view()) {
            problem = "no word count module";
            return;
        }
        wordCount->view()->show();
        meta.reset(project::StatusBarModuleController::controllerWithStatusBarController(
            QStringLiteral("MetaStatusBarModuleController"), controller->statusBarController()));
        // The meta module is optional: when it is absent the board is still usable, and only the
        // benchmarks that need it are skipped.
        if (meta && meta->view())
            meta->view()->show();
        // As the bar hands an open project to its modules.
        const std::initializer_list<project::StatusBarModuleController*> modules = {wordCount.get(), meta.get()};
        // Each module hears of the opening project before it is activated, and the word count goes
        // through both steps before the meta line does.
        for (project::StatusBarModuleController* module : modules) {
            if (module) {
                module->projectOpening();
                module->activate();
            }
        }
        settle();
        wordCount->refresh();
        // The bound is 1,000 × 50 = 50,000 words against the 55,000 written, which leaves room for
        // a different way of counting words. A missed selection falls below it and stops the run,
        // rather than giving times for counting next to nothing.
        if (wordCount->currentStats().words < std::uint64_t(kSelected) * 50) {
            problem = "the word count does not see the selection";
            return;
        }
    }

    // The modules were made with the window's status bar controller, so they go before the session
    // that owns the window. The events left over are then run while the temporary folder still
    // exists.
    ~CountBoard()
    {
        wordCount.reset();
        meta.reset();
        view = nullptr;
        session.reset();
        settle();
    }

    // Declared first and so destroyed last: the folder is deleted only after the session using the
    // project file in it is gone.
    QTemporaryDir folder;
    std::unique_ptr<app::ApplicationSession> session;
    // Borrowed from the launch, as is the view below; neither may be used once the session is
    // reset.
    project::ProjectController* controller = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    std::unique_ptr<shelves::WordCountStatusBarModuleController> wordCount;
    std::unique_ptr<project::StatusBarModuleController> meta;
    // Null means that the board is ready. Otherwise it is the text handed to SkipWithError.
    const char* problem = nullptr;
};

CountBoard* theBoard = nullptr;

// Collects seconds beside the library's own timing, since the slowest single run matters here and
// the mean alone would hide it.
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
        // Without any run the mean is reported as 0 instead of dividing by zero. Twenty runs
        // totalling 0.3 s give 0.3 / 20 × 1000 = 15 ms.
        state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
        state.counters["worst_ms"] = worst * 1000;
    }
};

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// On false the benchmark is already marked as skipped with the reason, and the caller has only to
// return.
bool boardReady(benchmark::State& state)
{
    if (theBoard && !theBoard->problem)
        return true;
    state.SkipWithError(theBoard && theBoard->problem ? theBoard->problem : "no board");
    return false;
}

// Hands over its own measurements with SetIterationTime, so a benchmark using it must be
// registered with UseManualTime for them to count.
void timeRuns(benchmark::State& state, const std::function<void()>& work)
{
    Timing timing;
    for (auto _ : state) {
        const double seconds = secondsOf(work);
        state.SetIterationTime(seconds);
        timing.add(seconds);
    }
    timing.report(state);
}

void BM_WordCountRefresh(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    timeRuns(state, [] { theBoard->wordCount->refresh(); });
    // Read once the timed runs are over, so that it adds nothing to them.
    state.counters["words"] = double(theBoard->wordCount->currentStats().words);
    state.SetLabel("1,000 of 10,000 paragraphs selected; goal 16 ms");
}
BENCHMARK(BM_WordCountRefresh)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_MetaLineRefresh(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    if (!theBoard->meta) {
        state.SkipWithError("no meta module built in");
        return;
    }
    timeRuns(state, [] { theBoard->meta->refresh(); });
    state.SetLabel("1,000 of 10,000 paragraphs selected; goal 16 ms");
}
BENCHMARK(BM_MetaLineRefresh)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// What one refresh of the bar asks of its two modules.
void BM_StatusBarModulesRefresh(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    if (!theBoard->meta) {
        state.SkipWithError("no meta module built in");
        return;
    }
    // Both refreshes are timed as one piece of work, so the worst value is that of a whole refresh
    // and not the sum of two separate worst cases.
    timeRuns(state, [] {
        theBoard->meta->refresh();
        theBoard->wordCount->refresh();
    });
    state.SetLabel("meta line and word count; goal 16 ms");
}
BENCHMARK(BM_StatusBarModulesRefresh)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_WordCountOpenDetails(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    Timing timing;
    for (auto _ : state) {
        // Details left open by the previous run are closed, and the events that follow are
        // handled, before the clock starts. Each run thus times an opening, not a call on details
        // already shown.
        if (controls::Popover* shown = theBoard->wordCount->detailsPopover())
            shown->close();
        settle();
        const double seconds = secondsOf([] { theBoard->wordCount->showDetails(nullptr); });
        state.SetIterationTime(seconds);
        timing.add(seconds);
    }
    timing.report(state);
    const shelves::WordCountStats stats = theBoard->wordCount->currentStats();
    const controls::Popover* shown = theBoard->wordCount->detailsPopover();
    // These two counters show that the work took place: 1 if the details are still up after the
    // last run, and the syllables found by the costly metrics.
    state.counters["shown"] = shown && shown->isShown() ? 1 : 0;
    state.counters["syllables"] = double(stats.syllables);
    state.SetLabel("costly metrics, text and layout; goal 50 ms");
}
BENCHMARK(BM_WordCountOpenDetails)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Lives until main returns, so it is in place before the board is made and while every
    // benchmark runs.
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
