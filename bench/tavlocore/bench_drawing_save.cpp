// Saving a project after one figure of a large idea space moved, through
// the project's real save: a free board of N text figures joined by N-1
// lines, and one mind map of N items. N is 1,000, 10,000 and 100,000 unless
// sizes are given (arguments or TAVLO_BENCH_FIGURES=1000,10000). The idea
// space is opened from its package first, as a user would have it. Saves
// fsync, so the figures depend on the file system that holds TMPDIR.
#include "../MindMapOfItems.h"
#include "../BenchmarkMain.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXDrawingLoadFacts.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

using namespace tavlocore;

namespace {

// Builds a test project holding one big drawing, saves and closes it, opens it again, and times
// what a save costs after one figure has changed. openProject does this for most of the benchmarks
// and hands back the figures that may be changed; firstSaveAfterOpen builds its own project,
// because it has to open it anew in each round. The figure to change is picked by round number, so
// every run goes through the same sequence. Some functions time the whole save, others just the
// encoding or a walk over the drawing. main registers them for both drawing kinds and each size
// before runBenchmarks starts.
std::shared_ptr<TXTextFigure> textFigure(int index)
{
    auto text = TXTextFigure::create();
    text->setBounds(QRectF((index % 300) * 120.0, (index / 300) * 60.0, 100, 40));
    text->setActiveText(TXAttributedString(QStringLiteral("Figure %1").arg(index)));
    return text;
}

// N texts give N-1 lines, so 1,000 texts make 1,999 figures. Each line goes into the list before
// the text it leads to, so lines and texts alternate through the drawing.
void fillBoard(TXBaseDrawing& drawing, int figures)
{
    TXFigureList list;
    list.reserve(size_t(figures) * 2);
    std::shared_ptr<TXBaseFigure> previous;
    for (int i = 0; i < figures; ++i) {
        auto text = textFigure(i);
        if (previous) {
            auto line = TXLineFigure::create();
            line->setPoints({previous->bounds().center(), text->bounds().center()});
            list.push_back(line);
        }
        list.push_back(text);
        previous = text;
    }
    drawing.topLayer()->addFigures(list);
}

void fillMindMap(TXBaseDrawing& drawing, int items)
{
    addMindMapOfItems(*drawing.topLayer(), items);
}

// The order of the members matters: they are destroyed from last to first, so the figures, the
// drawing and the project are let go before QTemporaryDir deletes the folder that holds the
// package.
struct OpenProject {
    QTemporaryDir folder;
    std::shared_ptr<TXProject> project;
    std::shared_ptr<TXBaseDrawing> drawing;
    TXFigureList movable;
};

// Gives false as soon as a step fails. On true, project and drawing are set and movable has at
// least one figure; the callers rely on this and check nothing further.
bool openProject(OpenProject& open, int figures, bool mindMap)
{
    const QString path = open.folder.filePath(QStringLiteral("Save.tavlo"));
    {
        auto project = TXProject::projectAtPathWithPassword(path, {});
        if (!project)
            return false;
        auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Big"),
                                                                                           nullptr, -1);
        if (mindMap)
            fillMindMap(*drawing, figures);
        else
            fillBoard(*drawing, figures);
        if (!project->saveOnSuccessClearEdits(true))
            return false;
        // The drawing is released and the project closed before the same path is opened again, so
        // the benchmarks work on what was read back from the package and not on the objects that
        // built it.
        drawing.reset();
        project->close();
    }
    open.project = TXProject::projectAtPathWithPasswordReadOnly(path, {}, false);
    if (!open.project)
        return false;
    auto* organizer = open.project->organizerItemManager();
    open.drawing = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
    if (!open.drawing)
        return false;
    if (mindMap) {
        // The cast is unchecked: it relies on the mind map being the first figure of the drawing.
        // The root is left out of movable, so it is never the item that changes.
        const auto map = std::static_pointer_cast<TXCollectionFigure>(open.drawing->figures().front());
        open.movable = map->allNonRootFigures();
    } else {
        for (const auto& figure : open.drawing->figures()) {
            if (figure->kind() == TXFigureKind::Text)
                open.movable.push_back(figure);
        }
    }
    // An empty list has to count as a failure, because the callers take a remainder by
    // movable.size(), which is undefined for zero.
    return !open.movable.empty();
}

// Each round moves another figure a little (on a mind map an item, which
// its layout may move back) and saves the project.
void saveAfterMovingOneFigure(benchmark::State& state, int figures, bool mindMap)
{
    OpenProject open;
    if (!openProject(open, figures, mindMap)) {
        state.SkipWithError("cannot make the project");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        ++round;
        // 7919 is prime, so no figure comes up twice before all have had a turn, unless the list's
        // size is a multiple of it. With 1,000 texts, round 1 takes index 919, round 2 takes 838
        // and round 3 takes 757.
        const auto& figure = open.movable[size_t(round) * 7919 % open.movable.size()];
        // The text carries the round number, and a moved figure goes 10 down whichever way it
        // steps sideways, so no round brings back the value of an earlier one and each save has a
        // change to store. The edit is timed along with the save here.
        if (mindMap)
            static_cast<TXTextFigure&>(*figure).setActiveText(TXAttributedString(QStringLiteral("Moved %1").arg(round)));
        else
            figure->setBounds(figure->bounds().translated(round % 2 ? 15 : -15, 10));
        if (!open.project->saveOnSuccessClearEdits(true)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.counters["figures"] = double(open.drawing->numberOfFigures());
    state.SetLabel(mindMap ? "one item's text changed, then the project saved"
                           : "one text figure moved, then the project saved");
    open.drawing.reset();
    open.project->close();
}

// The first save after the project was opened, after the same one-figure
// change: each round opens the project afresh (not timed).
void firstSaveAfterOpen(benchmark::State& state, int figures, bool mindMap)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Save.tavlo"));
    {
        auto project = TXProject::projectAtPathWithPassword(path, {});
        if (!project) {
            state.SkipWithError("cannot make the project");
            return;
        }
        auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Big"),
                                                                                           nullptr, -1);
        if (mindMap)
            fillMindMap(*drawing, figures);
        else
            fillBoard(*drawing, figures);
        if (!project->saveOnSuccessClearEdits(true)) {
            state.SkipWithError("cannot make the project");
            return;
        }
        drawing.reset();
        project->close();
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // The saves go to the same package, so a round opens what the round before it saved,
        // earlier changes included. The number of figures stays the same, since they are changed
        // and not added.
        auto project = TXProject::projectAtPathWithPassword(path, {});
        auto* organizer = project ? project->organizerItemManager() : nullptr;
        auto drawing = organizer ? organizer->loadDrawingWithAsset(organizer->firstDrawingAsset()) : nullptr;
        // A failed open gives a null organizer and that a null drawing, so this one test covers
        // the whole chain.
        if (!drawing) {
            state.SkipWithError("cannot open the project");
            return;
        }
        TXFigureList movable;
        if (mindMap) {
            movable = std::static_pointer_cast<TXCollectionFigure>(drawing->figures().front())->allNonRootFigures();
        } else {
            for (const auto& figure : drawing->figures()) {
                if (figure->kind() == TXFigureKind::Text)
                    movable.push_back(figure);
            }
        }
        const auto& figure = movable[size_t(round) * 7919 % movable.size()];
        if (mindMap)
            static_cast<TXTextFigure&>(*figure).setActiveText(TXAttributedString(QStringLiteral("Moved %1").arg(round)));
        else
            figure->setBounds(figure->bounds().translated(round % 2 ? 15 : -15, 10));
        state.ResumeTiming();
        if (!project->saveOnSuccessClearEdits(true)) {
            state.SkipWithError("save failed");
            return;
        }
        state.PauseTiming();
        // Figures, drawing and project are let go in this order with the clock stopped. Timing
        // resumes last, so that the next round begins with a running timer to pause.
        movable.clear();
        drawing.reset();
        project->close();
        state.ResumeTiming();
    }
    state.SetLabel(mindMap ? "one item's text changed after the open, then the first save"
                           : "one text figure moved after the open, then the first save");
}

// What the save encoded before drawings were stored in chunks: the whole
// drawing as one document, for comparison.
void encodeWholeDrawing(benchmark::State& state, int figures, bool mindMap)
{
    OpenProject open;
    if (!openProject(open, figures, mindMap)) {
        state.SkipWithError("cannot make the project");
        return;
    }
    // Nothing is changed between rounds, as this encode takes in the whole drawing either way. The
    // counter shows the size from the last round.
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = TXDrawingCodec::encodeDrawing(*open.drawing).size();
    state.counters["bytes"] = double(bytes);
    open.drawing.reset();
    open.project->close();
}

// The encoding part of such a save alone: the head and the changed chunk.
void encodeChangedChunks(benchmark::State& state, int figures, bool mindMap)
{
    OpenProject open;
    if (!openProject(open, figures, mindMap)) {
        state.SkipWithError("cannot make the project");
        return;
    }
    auto cache = TXDrawingChunkCache::create();
    cache->watch(open.drawing);
    // This full encode is made and marked as stored before the loop, and its result is dropped.
    // Without it the first timed round would have the whole drawing to encode and not just what
    // changed.
    TXDrawingCodec::encodeChunkedDrawing(*open.drawing, *cache);
    cache->encodeWasStored();
    int round = 0;
    qint64 written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        const auto& figure = open.movable[size_t(round) * 7919 % open.movable.size()];
        if (mindMap)
            static_cast<TXTextFigure&>(*figure).setActiveText(TXAttributedString(QStringLiteral("Moved %1").arg(round)));
        else
            figure->setBounds(figure->bounds().translated(round % 2 ? 15 : -15, 10));
        state.ResumeTiming();
        const TXChunkedDrawingData data = TXDrawingCodec::encodeChunkedDrawing(*open.drawing, *cache);
        // Nothing is written to disk here; the call lets the cache treat this round's chunks as
        // stored, so that the next round deals with its own change alone.
        cache->encodeWasStored();
        written = data.changedChunks.size();
    }
    state.counters["chunksEncoded"] = double(written);
    open.drawing.reset();
    open.project->close();
}

// What a load learns in one walk of the drawing for the first save's
// passes (on the thread that decodes it).
void learnLoadFacts(benchmark::State& state, int figures, bool mindMap)
{
    OpenProject open;
    if (!openProject(open, figures, mindMap)) {
        state.SkipWithError("cannot make the project");
        return;
    }
    qint64 showers = 0;
    for (auto _ : state)
        showers = TXDrawingLoadFacts::ofDrawing(*open.drawing).assetShowers.size();
    // The count is not reported, so this keeps the compiler from treating the walk's result as
    // unused.
    benchmark::DoNotOptimize(showers);
    open.drawing.reset();
    open.project->close();
}

void registerFor(int figures)
{
    for (const bool mindMap : {false, true}) {
        const std::string kind = mindMap ? "/mindMap:" : "/freeBoard:";
        // The lambdas copy figures and mindMap, because they are called from runBenchmarks, when
        // this function has returned and references to its variables would dangle. Names come out
        // as SaveAfterMovingOneFigure/freeBoard:1000, which --benchmark_filter can match.
        benchmark::RegisterBenchmark(("SaveAfterMovingOneFigure" + kind + std::to_string(figures)).c_str(),
                                     [figures, mindMap](benchmark::State& state) {
                                         saveAfterMovingOneFigure(state, figures, mindMap);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FirstSaveAfterOpen" + kind + std::to_string(figures)).c_str(),
                                     [figures, mindMap](benchmark::State& state) {
                                         firstSaveAfterOpen(state, figures, mindMap);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("EncodeChangedChunks" + kind + std::to_string(figures)).c_str(),
                                     [figures, mindMap](benchmark::State& state) {
                                         encodeChangedChunks(state, figures, mindMap);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LearnLoadFacts" + kind + std::to_string(figures)).c_str(),
                                     [figures, mindMap](benchmark::State& state) {
                                         learnLoadFacts(state, figures, mindMap);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("EncodeWholeDrawing" + kind + std::to_string(figures)).c_str(),
                                     [figures, mindMap](benchmark::State& state) {
                                         encodeWholeDrawing(state, figures, mindMap);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first so that it lives until runBenchmarks has returned.
    PrivateSettingsFolders settings;
    for (const int figures : requestedBenchmarkSizes(argc, argv, {1000, 10000, 100000}))
        registerFor(figures);
    return runBenchmarks<QCoreApplication>(argc, argv);
}
