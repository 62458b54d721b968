// Idea-space previews as the preview runs make them. For a 10,000-figure
// idea space: the main thread's part of one step (taking the drawing's
// bytes, or a copy of an unsaved drawing, and storing the rendered
// pictures), which must stay within one 60 Hz frame (16.7 ms), and the
// worker's render time. For 1,000 idea spaces: the whole run, one idea space
// at a time through the worker, and the peak resident memory before it and
// after 10, 500 and all of them, which should not grow with the number of
// idea spaces once the shared caches are warm. No window
// is painted. Printed in ms and MiB.
#include "../BenchmarkMain.h"

#include "project/PreviewRenderWorker.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXPreviewRenderer.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include "platform/UndoManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <memory>

using namespace tavlocore;

namespace {

// Builds a throwaway project on disk and times preview work on it. The fixture's constructor saves
// and closes each drawing, and both benchmarks then work from the resulting asset list. One
// benchmark times building a request and storing pictures rendered beforehand, and the other sends
// the assets through the shared worker one by one. Both report their own timings, so they must
// stay registered with manual time.
double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 204800 becomes 200 MiB. It is a high-water mark for the
    // whole process: it never falls, and memory freed between two readings does not show.
    return double(usage.ru_maxrss) / 1024.0;
}

// A saved project whose idea spaces hold `figures` shapes and texts each.
struct PreviewProject {
    // If the project cannot be created, it stays null and the asset list empty; the benchmarks
    // check for this before using either.
    PreviewProject(int ideaSpaces, int figures)
    {
        project = TXProject::projectAtPathWithPassword(folder.filePath(QStringLiteral("Previews.tavlo")), {});
        if (!project)
            return;
        project->undoManager()->disableUndoRegistration();
        TXOrganizerItemManager* organizer = project->organizerItemManager();
        for (int space = 0; space < ideaSpaces; ++space) {
            auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Space %1").arg(space),
                                                                         nullptr, -1);
            const int columns = 100;
            // Whole rows plus one: 10,000 figures give 101 rows, so 6000 × 4040, and 50 figures
            // give one row, so 6000 × 40.
            drawing->setSize(QSizeF(columns * 60, (figures / columns + 1) * 40));
            for (int i = 0; i < figures; ++i) {
                // Cells are 60 × 40 and figures 50 × 30, so neighbours never touch. Figure 205
                // falls in column 5, row 2, at (300, 80).
                const QRectF bounds((i % columns) * 60, (i / columns) * 40, 50, 30);
                if (i % 2) {
                    auto text = TXTextFigure::create();
                    text->setBounds(bounds);
                    text->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(i)));
                    drawing->topLayer()->addFigure(text);
                } else {
                    auto shape = TXBaseShape::create();
                    shape->setBounds(bounds);
                    drawing->topLayer()->addFigure(shape);
                }
            }
            organizer->saveDrawingOnSuccessClearEdits(drawing, true, nullptr);
            organizer->closeDrawing(drawing);
        }
        project->saveOnSuccessClearEdits(true, nullptr);
        project->undoManager()->enableUndoRegistration();
        assets = project->assetLibrary()->assetsOfType(kTXAssetTypeOrganizerIdeaSpace);
    }

    // Declared first and so destroyed last: the directory is removed only after the asset list and
    // the project pointer are gone.
    QTemporaryDir folder;
    std::shared_ptr<TXProject> project;
    TXAssetList assets;
};

void BM_MainThreadPartOfOnePreviewStep(benchmark::State& state)
{
    // The argument picks the case: 0 leaves the drawing closed as saved, 1 loads it and keeps it
    // open with an unsaved change.
    const bool edited = state.range(0) != 0;
    PreviewProject fixture(1, 10000);
    if (!fixture.project || fixture.assets.isEmpty()) {
        state.SkipWithError("no project");
        return;
    }
    const TXAssetPointer asset = fixture.assets.front();
    std::shared_ptr<TXBaseDrawing> drawing;
    if (edited) {
        drawing = fixture.project->organizerItemManager()->loadDrawingWithAsset(asset);
        // The first figure was built at (0, 0) with size 50 × 30, so these bounds are a real
        // change. It is never saved, and the drawing stays open until the loop is over.
        drawing->topLayer()->figures().front()->setBounds(QRectF(1, 1, 40, 40));
    }
    TXError error;
    const std::optional<TXPreviewRenderRequest> sample =
        project::PreviewRenderWorker::requestForAsset(asset, fixture.project, false, &error);
    if (!sample) {
        state.SkipWithError("no drawing");
        return;
    }
    // Rendered once, on this thread and before the timed loop; every iteration stores these same
    // pictures, so render time stays out of the measured step.
    const TXPreviewRenderResult rendered = TXPreviewRenderer::render(*sample);
    double mainMilliseconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::optional<TXPreviewRenderRequest> request =
            project::PreviewRenderWorker::requestForAsset(asset, fixture.project, false, &error);
        asset->storePreviewImages(rendered.previewPNG, rendered.thumbnailPNG, asset->previewChangeCount());
        // The cached pictures are dropped only when the save reports success; after a failed save
        // they are kept.
        if (asset->saveOnSuccessClearEdits(true))
            asset->discardCachedPreviewAndThumbnailImages();
        mainMilliseconds = double(timer.nsecsElapsed()) / 1e6;
        // Manual time is given in seconds: 16.7 ms is passed as 0.0167.
        state.SetIterationTime(mainMilliseconds / 1000.0);
        benchmark::DoNotOptimize(request);
    }
    // Holds the last iteration only, while the benchmark's own time column averages all five.
    state.counters["main_ms"] = mainMilliseconds;
    state.counters["worker_render_ms"] = rendered.renderSeconds * 1000.0;
    state.counters["drawing_KiB"] = double(sample->encodedDrawing.size()) / 1024.0;
    if (drawing)
        fixture.project->organizerItemManager()->closeDrawing(drawing);
}
BENCHMARK(BM_MainThreadPartOfOnePreviewStep)
    ->ArgName("unsaved")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_PreviewRunOverThousandIdeaSpaces(benchmark::State& state)
{
    PreviewProject fixture(1000, 50);
    // The exact count matters, because the checkpoint named 500 below is taken at half the list's
    // size.
    if (!fixture.project || fixture.assets.size() != 1000) {
        state.SkipWithError("no project");
        return;
    }
    // Read after the fixture is built, so the cost of creating the project is already in this
    // figure.
    const double before = peakResidentMiB();
    double totalMilliseconds = 0;
    double longestMainMilliseconds = 0;
    double afterTen = 0;
    double afterHalf = 0;
    for (auto _ : state) {
        QElapsedTimer total;
        total.start();
        // Must stay a reference into the list: the position is worked out below from the element's
        // address, which a copy would not have.
        for (const TXAssetPointer& asset : fixture.assets) {
            bool done = false;
            QElapsedTimer main;
            main.start();
            project::PreviewRenderWorker::shared().generatePreviewForAsset(asset, fixture.project, false,
                                                                           [&done] { done = true; });
            // Read as soon as the call returns, so work done later in the event loop is not
            // counted.
            longestMainMilliseconds = std::max(longestMainMilliseconds, double(main.nsecsElapsed()) / 1e6);
            // Handles events until the callback sets the flag. This keeps to one idea space at a
            // time, and keeps the captured local alive until the callback has run.
            while (!done)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            // Address difference plus one: the first asset gives 1, the tenth 10.
            const qsizetype finished = &asset - fixture.assets.constData() + 1;
            if (finished == 10)
                afterTen = peakResidentMiB();
            if (finished == fixture.assets.size() / 2)
                afterHalf = peakResidentMiB();
        }
        totalMilliseconds = double(total.nsecsElapsed()) / 1e6;
        state.SetIterationTime(totalMilliseconds / 1000.0);
    }
    state.counters["total_ms"] = totalMilliseconds;
    state.counters["longest_hand_over_ms"] = longestMainMilliseconds;
    state.counters["peak_rss_before_MiB"] = before;
    state.counters["peak_rss_10_MiB"] = afterTen;
    state.counters["peak_rss_500_MiB"] = afterHalf;
    state.counters["peak_rss_after_MiB"] = peakResidentMiB();
    // The laid-out texts the renderer shares with the canvas, bounded by cost.
    state.counters["text_layouts_MiB"] = double(TXTextLayoutCache::shared().totalCost()) / (1024.0 * 1024.0);
    // Counts assets that still report an outdated preview after the run, so skipped or failed ones
    // show up here.
    state.counters["stale_left"] = double(std::count_if(fixture.assets.cbegin(), fixture.assets.cend(),
                                                        [](const TXAssetPointer& asset) {
                                                            return asset->doesPreviewImageFileNeedUpdating();
                                                        }));
}
// One iteration, so the checkpoints and totals assigned inside the loop belong to a single pass.
BENCHMARK(BM_PreviewRunOverThousandIdeaSpaces)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
