// Project figures: opening, a full save and a save after one edit, for one
// idea space of 10,000 figures and for 1,000 idea spaces of 20 figures, and
// the memory a loaded figure takes. Saves fsync, so the figures depend on
// the file system that holds TMPDIR.
#include "BenchmarkMain.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QCoreApplication>
#include <QTemporaryDir>


#include <malloc.h>

#include <memory>

using namespace tavlocore;

namespace {

struct Shape {
    int ideaSpaces;
    int figuresEach;
};
constexpr Shape kOneLarge{1, 10000};
constexpr Shape kManySmall{1000, 20};

const Shape& shapeOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? kOneLarge : kManySmall;
}

void fillDrawing(TXBaseDrawing& drawing, int figures)
{
    auto layer = TXBaseLayer::defaultLayer();
    drawing.addLayer(layer);
    TXFigureList list;
    list.reserve(figures);
    for (int i = 0; i < figures; ++i) {
        const QRectF bounds((i % 100) * 40.0, (i / 100) * 30.0, 36, 24);
        if (i % 2 == 0) {
            auto shape = TXBaseShape::create();
            shape->setBounds(bounds);
            list.push_back(shape);
        } else {
            auto text = TXTextFigure::create();
            text->setBounds(bounds);
            text->setActiveText(TXAttributedString(QStringLiteral("Figure %1").arg(i)));
            list.push_back(text);
        }
    }
    layer->addFigures(list);
}

// A project at `path` holding the shape's idea spaces, not yet saved.
std::shared_ptr<TXProject> buildProject(const QString& path, const Shape& shape)
{
    auto project = TXProject::projectAtPathWithPassword(path, {});
    if (!project)
        return nullptr;
    for (int i = 0; i < shape.ideaSpaces; ++i) {
        auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
            QStringLiteral("Idea Space %1").arg(i), nullptr, -1);
        fillDrawing(*drawing, shape.figuresEach);
    }
    return project;
}

bool makeSavedProject(const QString& path, const Shape& shape)
{
    auto project = buildProject(path, shape);
    const bool saved = project && project->saveOnSuccessClearEdits(true);
    if (project)
        project->close();
    return saved;
}

// Opening as the user waits for it: the project and its first idea space.
void BM_Open(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Open.tavlo"));
    if (!makeSavedProject(path, shapeOf(state))) {
        state.SkipWithError("cannot make the project");
        return;
    }
    for (auto _ : state) {
        auto project = TXProject::projectAtPathWithPasswordReadOnly(path, {}, false);
        auto* organizer = project ? project->organizerItemManager() : nullptr;
        auto drawing = organizer ? organizer->loadDrawingWithAsset(organizer->firstDrawingAsset()) : nullptr;
        if (!drawing || drawing->numberOfFigures() != shapeOf(state).figuresEach) {
            state.SkipWithError("open failed");
            return;
        }
        state.PauseTiming();
        drawing.reset();
        project->close();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->ArgName("manySmall")->Unit(benchmark::kMillisecond);

// Everything written: a project built in memory, saved into its package.
void BM_FullSave(benchmark::State& state)
{
    QTemporaryDir folder;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = buildProject(folder.filePath(QStringLiteral("Full %1.tavlo").arg(round++)), shapeOf(state));
        state.ResumeTiming();
        if (!project || !project->saveOnSuccessClearEdits(true)) {
            state.SkipWithError("save failed");
            return;
        }
        state.PauseTiming();
        project->close();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullSave)->Arg(0)->Arg(1)->ArgName("manySmall")->Unit(benchmark::kMillisecond)->Iterations(5);

// One figure of an open idea space moved, then the project saved.
void BM_SaveAfterOneEdit(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Edit.tavlo"));
    if (!makeSavedProject(path, shapeOf(state))) {
        state.SkipWithError("cannot make the project");
        return;
    }
    auto project = TXProject::projectAtPathWithPasswordReadOnly(path, {}, false);
    const TXAssetList ideaSpaces = project->assetLibrary()->assetsOfType(kTXAssetTypeOrganizerIdeaSpace);
    // Not the first idea space when there are many: its thumbnail is not redone.
    auto drawing = project->organizerItemManager()->loadDrawingWithAsset(ideaSpaces.value(ideaSpaces.size() / 2));
    const TXFigureList figures = drawing->figures();
    int round = 0;
    for (auto _ : state) {
        ++round;
        figures[size_t(round) % figures.size()]->setBounds(QRectF(round % 500, 7, 20, 20));
        if (!project->saveOnSuccessClearEdits(true)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    drawing.reset();
    project->close();
}
BENCHMARK(BM_SaveAfterOneEdit)->Arg(0)->Arg(1)->ArgName("manySmall")->Unit(benchmark::kMillisecond);

// Heap bytes per loaded figure, with the project around them.
void BM_MemoryPerFigure(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Memory.tavlo"));
    if (!makeSavedProject(path, kOneLarge)) {
        state.SkipWithError("cannot make the project");
        return;
    }
    double perFigure = 0;
    for (auto _ : state) {
        auto project = TXProject::projectAtPathWithPasswordReadOnly(path, {}, false);
        const size_t before = mallinfo2().uordblks;
        auto drawing = project->organizerItemManager()->loadDrawingWithAsset(
            project->organizerItemManager()->firstDrawingAsset());
        const size_t after = mallinfo2().uordblks;
        perFigure = double(after - before) / drawing->numberOfFigures();
        drawing.reset();
        project->close();
    }
    state.counters["bytesPerFigure"] = perFigure;
}
BENCHMARK(BM_MemoryPerFigure)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
