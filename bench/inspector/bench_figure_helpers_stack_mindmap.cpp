// The stack and mind map helpers on a mouse move, through the window's own
// figure helper manager on a real project window. A mind map of 1,000
// nodes with one node selected: the pointer goes back and forth between two
// other nodes, and each move hit-tests the canvas, moves the buttons'
// target, lays out the three buttons and syncs the views. A selected stack:
// each move only decides its buttons' visibility; "allocations" counts the
// heap allocations of all those moves (goal 0 while no button shows or
// hides; a button that does so posts the widget's own events). Printed in ms: mean and
// worst; goals one 60 Hz frame (16.7 ms) for the map, 1 ms for the stack.
#include "../BenchmarkMain.h"
#include "../ProjectWindowLaunch.h"
#include "../MindMapOfItems.h"

#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/ApplicationSession.h"
#include "app/DocumentController.h"
#include "canvas/IdeaSpaceView.h"
#include "inspector/helpers/FigureMindmapHelperModuleController.h"
#include "hvcore/Version.h"
#include "platform/UserDefaults.h"
#include "project/FigureHelpers.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

using tavlo::bench::LaunchedProjectWindow;

std::atomic<long long> theAllocations{0};

} // namespace

// Counts every allocation of the program; the stack's moves read it.
void* operator new(std::size_t size)
{
    ++theAllocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    ++theAllocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

using namespace tavlocore;

namespace {

constexpr int kMapNodes = 1000;
constexpr int kStackItems = 5;
constexpr double kFrameMs = 1000.0 / 60.0;

// The project as saved: one idea space with the map and, beside it, the stack.
bool makeProject(const QString& location)
{
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(location, QString(), &error);
    if (!project)
        return false;
    const auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
        QStringLiteral("Helpers"), nullptr, -1);
    drawing->setSize(QSizeF(6000, 30000));
    const auto layer = drawing->topLayer();
    addMindMapOfItems(*layer, kMapNodes);
    auto stack = TXCollectionFigure::create(QString(), TXStackLayout::collectionLayout());
    stack->setupWithDefaultStyle();
    stack->setBounds(QRectF(3000, 200, 160, 120));
    layer->addFigure(stack);
    for (int index = 0; index < kStackItems; ++index) {
        auto item = TXTextFigure::create();
        item->setupWithDefaultStyle();
        item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index)));
        item->setBounds(QRectF(0, 0, 90, 20));
        stack->addChildFigure(item, nullptr);
    }
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    return saved;
}

void settle()
{
    tavlo::bench::settleEvents();
}

struct HelperWindow {
    HelperWindow()
    {
        const QString location = folder.filePath(QStringLiteral("Helpers.tavlo"));
        if (!folder.isValid() || !makeProject(location)) {
            problem = "the project was not made";
            return;
        }
        LaunchedProjectWindow launched = tavlo::bench::launchProjectWindow(location, 2);
        session = std::move(launched.session);
        controller = launched.controller;
        view = launched.view;
        if (launched.problem) {
            problem = launched.problem;
            return;
        }
        manager = controller->figureHelperManager();
        if (!manager) {
            problem = "the window has no figure helper manager";
            return;
        }
        for (const auto& figure : view->drawing()->figures()) {
            auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(figure);
            if (collection && collection->isMindmapCollection())
                map = collection;
            else if (collection && collection->isStackCollection())
                stack = collection;
        }
        if (!map || !stack)
            problem = "the idea space lost its map or stack";
    }

    ~HelperWindow()
    {
        manager = nullptr;
        view = nullptr;
        session.reset();
        settle();
    }

    // The figure as the only selection, the helpers refreshed for it.
    bool select(const std::shared_ptr<TXBaseFigure>& figure)
    {
        view->addFigureAsOnlySelection(figure);
        controller->refreshInspectorNow();
        settle();
        return manager->activeFigure() == figure;
    }

    QTemporaryDir folder;
    std::unique_ptr<app::ApplicationSession> session;
    project::ProjectController* controller = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    project::FigureHelperManager* manager = nullptr;
    std::shared_ptr<TXCollectionFigure> map;
    std::shared_ptr<TXCollectionFigure> stack;
    const char* problem = nullptr;
};

HelperWindow* theWindow = nullptr;

bool ready(benchmark::State& state)
{
    if (!theWindow || theWindow->problem) {
        state.SkipWithError(theWindow && theWindow->problem ? theWindow->problem : "no window");
        return false;
    }
    return true;
}

// Each turn times one mouse move; the mean and the worst are printed in ms.
void timeMoves(benchmark::State& state, const std::function<void()>& move)
{
    double worst = 0;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        move();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
    state.counters["worst_ms"] = worst * 1000;
}

void BM_MindmapMouseMove(benchmark::State& state)
{
    if (!ready(state))
        return;
    HelperWindow& window = *theWindow;
    const TXFigureList nodes = window.map->allNonRootFigures();
    if (!window.select(nodes[nodes.size() / 2])) {
        state.SkipWithError("the helpers did not take the map's node");
        return;
    }
    const QPointF points[] = {window.view->convertPointToWindow(nodes[nodes.size() / 3]->realizedBounds().center()),
                              window.view->convertPointToWindow(nodes.back()->realizedBounds().center())};
    inspector::FigureMindmapHelperModuleController* module = nullptr;
    for (project::FigureHelperModuleController* active : window.manager->activeModuleControllers())
        if (auto* mindmap = qobject_cast<inspector::FigureMindmapHelperModuleController*>(active))
            module = mindmap;
    if (!module) {
        state.SkipWithError("the mind map helper is not active");
        return;
    }
    int turn = 0;
    int moved = 0;
    timeMoves(state, [&] {
        const auto before = module->targetFigure();
        window.manager->updateMouseLocationInWindowForIdeaSpaceViewIsInsideIdeaSpaceView(points[turn++ % 2],
                                                                                        window.view, true);
        moved += module->targetFigure() != before;
    });
    // Every move should have taken the buttons to the other node.
    state.counters["target_moves"] = double(moved);
    state.counters["frames"] = state.counters["worst_ms"] / kFrameMs;
    state.counters["nodes"] = double(nodes.size() + 1);
    state.counters["views"] = double(window.manager->activeViews().size());
}

void BM_StackMouseMove(benchmark::State& state)
{
    if (!ready(state))
        return;
    HelperWindow& window = *theWindow;
    if (!window.select(window.stack)) {
        state.SkipWithError("the helpers did not take the stack");
        return;
    }
    const QRectF below = window.stack->realizedBounds();
    // Range 0: near the add button under the stack, then far from both
    // buttons, so the add button shows and hides by turns. Range 1: two
    // places far from both, so only the evaluation runs.
    const double nearOffset = state.range(0) == 0 ? 12 : 300;
    const QPointF points[] = {
        window.view->convertPointToWindow(QPointF(below.center().x(), below.bottom() + nearOffset)),
        window.view->convertPointToWindow(QPointF(below.center().x(), below.bottom() + 400))};
    // The first moves make what stays (the tracking state, shown views).
    for (const QPointF& point : points)
        window.manager->updateMouseLocationInWindowForIdeaSpaceViewIsInsideIdeaSpaceView(point, window.view, true);
    int turn = 0;
    long long allocations = 0;
    timeMoves(state, [&] {
        const long long before = theAllocations.load();
        window.manager->updateMouseLocationInWindowForIdeaSpaceViewIsInsideIdeaSpaceView(points[turn++ % 2],
                                                                                        window.view, true);
        allocations += theAllocations.load() - before;
    });
    state.counters["allocations"] = double(allocations);
    const QList<QWidget*> views = window.manager->activeViews();
    state.counters["shown"] = double(
        std::count_if(views.begin(), views.end(), [](const QWidget* helperView) { return helperView->isVisible(); }));
    state.counters["views"] = double(views.size());
}

} // namespace

BENCHMARK(BM_StackMouseMove)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_MindmapMouseMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theWindow);
}
