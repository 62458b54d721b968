// The pages of a 200-page PDF spread over the idea space through the real
// canvas command (its dialog answered at once with 20 columns across), 199
// copies pasted through the private pasteboard as one undo step; then the
// visible part of the spread drawn again once its pages are rendered and
// cached. The spread does not include painting; the redraw is painting
// alone (a synchronous repaint of the 900 × 700 window). The PDF is written
// with QPdfWriter into a temporary folder. Printed in ms with the mean and
// the worst run; one 60 Hz frame is 16.7 ms. Say Debug or Release with the
// figures: the build type is printed as "build".
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/transfer/CanvasTransferCommands.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXPDFPageCache.h"

#include "platform/PanelPresenter.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

using namespace tavlocore;

namespace {

// With kColumns this gives 200 / 20 = 10 full rows. A page count that is not a multiple of the
// columns still fits, because the canvas height below adds a spare row.
constexpr int kPages = 200;
constexpr int kColumns = 20;
const QSizeF kPageSize(120, 160);

QString writePDF(const QString& path)
{
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, so a rectangle of kPageSize covers
    // exactly one page. Another resolution would leave the fill and the number at the wrong scale.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(kPageSize, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int page = 1; page <= kPages; ++page) {
        // The writer starts with its first page open. Calling newPage() for page 1 too would put a
        // blank page in front and make 201.
        if (page > 1)
            writer.newPage();
        // The hue steps by 37 degrees and wraps: page 9 gets 333, page 10 gets 10. As 37 and 360
        // share no factor, no hue repeats within the 200 pages.
        painter.fillRect(QRectF(QPointF(), kPageSize), QColor::fromHsv((page * 37) % 360, 120, 230));
        painter.drawText(QRectF(QPointF(), kPageSize), Qt::AlignCenter, QString::number(page));
    }
    // Ending the painter completes the document, which has to happen before the caller copies the
    // file into the asset library.
    painter.end();
    return path;
}

// The user, answering the spread dialog with its button after typing the columns.
class SpreadAnswers : public platform::PanelPresenter {
public:
    // Answers whatever alert comes up, not just the spread dialog, with the first button. The
    // column field is looked up by object name, and an alert without it is confirmed unchanged.
    platform::AlertAnswer presentAlert(const platform::AlertRequest& request) override
    {
        if (request.accessoryView) {
            if (auto* columns = request.accessoryView->findChild<QLineEdit*>(QStringLiteral("ColumnsRequired")))
                columns->setText(QString::number(kColumns));
        }
        return platform::AlertAnswer{platform::AlertFirstButtonReturn, false};
    }
    void presentAlertSheet(const platform::AlertRequest& request, QWidget*,
                           std::function<void(const platform::AlertAnswer&)> completion) override
    {
        // The completion runs before this call returns, so a sheet needs no event loop and its
        // work falls inside the timed section.
        completion(presentAlert(request));
    }
    platform::PanelAnswer presentOpenPanel(const platform::PanelRequest&) override { return {}; }
    platform::PanelAnswer presentSavePanel(const platform::PanelRequest&) override { return {}; }
    void presentPanelSheet(const platform::PanelRequest&, QWidget*,
                           std::function<void(const platform::PanelAnswer&)> completion) override
    {
        completion({});
    }
    int presentPrintPanel(const platform::PrintPanelRequest&) override { return platform::ModalResponseCancel; }
};

struct SpreadCanvas : ProjectCanvas {
    // Each cell is a 120 × 160 page plus a gap of 20, hence 140 and 180. That makes 20 * 140 + 100
    // = 2900 wide and (10 + 1) * 180 + 100 = 2080 high.
    SpreadCanvas()
        : ProjectCanvas(QStringLiteral("Spread"), QSizeF(kColumns * 140 + 100, (kPages / kColumns + 1) * 180 + 100))
    {
        if (!project)
            return;
        const auto asset = project->assetLibrary()->addAssetFromPathFileTransferOperation(
            writePDF(folder.filePath(QStringLiteral("Pages.pdf"))), kTXFileTransferOperationCopy);
        // Returning here leaves source null, which the benchmarks test together with view before
        // they spread anything.
        if (!asset)
            return;
        source = TXAssetFigure::create();
        source->setAssetUUID(asset->uuid());
        source->setDisplayingAs(kTXDisplayingAsPreview);
        source->setPenWidth(0);
        source->setBounds(QRectF(QPointF(20, 20), kPageSize));
        layer->addFigure(source);
        show();
        commands = std::make_unique<canvas::CanvasTransferCommands>(view);
        auto& defaults = platform::UserDefaults::standardUserDefaults();
        // The limit equals the page count, and the two gaps must agree with the 140 and 180 used
        // for the canvas size.
        defaults.setIntegerForKey(kPages, kTXPreferencesAssetFigureSpreadPDFLimit);
        defaults.setIntegerForKey(20, kTXPreferencesAssetFigureSpreadPDFXGap);
        defaults.setIntegerForKey(20, kTXPreferencesAssetFigureSpreadPDFYGap);
    }

    // The defaults are shared and outlive this canvas, so the keys are removed here. This also
    // runs when the constructor returned early and set none of them.
    ~SpreadCanvas()
    {
        auto& defaults = platform::UserDefaults::standardUserDefaults();
        for (const QString& key : {kTXPreferencesAssetFigureSpreadPDFLimit, kTXPreferencesAssetFigureSpreadPDFXGap,
                                   kTXPreferencesAssetFigureSpreadPDFYGap})
            defaults.removeObjectForKey(key);
    }

    // Selects the source anew on every call, since the command is given no figure and a previous
    // spread or its undo may have changed the selection.
    void spread()
    {
        view->addFigureAsOnlySelection(source);
        view->singlePageSpreadPDF(nullptr);
    }

    // Counts the source as well as its copies: 1 + 199 = 200 after a full spread.
    std::size_t figureCount() const { return drawing->figures().size(); }

    std::shared_ptr<TXAssetFigure> source;
    std::unique_ptr<canvas::CanvasTransferCommands> commands;
};

// NDEBUG describes how this source file was compiled; it says nothing about the libraries it links
// to.
const char* buildType()
{
#ifdef NDEBUG
    return "Release";
#else
    return "Debug";
#endif
}

void reportMeanAndWorst(benchmark::State& state, double totalMs, double worstMs, int runs)
{
    state.counters["mean_ms"] = runs ? totalMs / runs : 0;
    state.counters["worst_ms"] = worstMs;
}

void BM_SpreadTwoHundredPagePDF(benchmark::State& state)
{
    SpreadAnswers answers;
    // The presenter is a local held by raw pointer, so every way out of the function has to reset
    // it to nullptr.
    platform::PanelPresenter::setCurrent(&answers);
    SpreadCanvas canvas;
    if (!canvas.view || !canvas.source) {
        platform::PanelPresenter::setCurrent(nullptr);
        state.SkipWithError("no project");
        return;
    }
    double total = 0;
    double worst = 0;
    int runs = 0;
    std::size_t figures = 0;
    for (auto _ : state) {
        // Timed separately from the library's own clock, which yields only an average; the worst
        // run needs each duration.
        QElapsedTimer timer;
        timer.start();
        canvas.spread();
        const double ms = timer.nsecsElapsed() / 1.0e6;
        total += ms;
        worst = std::max(worst, ms);
        ++runs;
        state.PauseTiming();
        // Read before the undo, which takes the copies away again. The events are then handled
        // while the clock is paused, so that leftover work does not count towards the next run.
        figures = canvas.figureCount();
        canvas.undo->undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    platform::PanelPresenter::setCurrent(nullptr);
    reportMeanAndWorst(state, total, worst, runs);
    state.counters["figures"] = double(figures);
    state.SetLabel(std::string(buildType()) + ", not painted");
}
BENCHMARK(BM_SpreadTwoHundredPagePDF)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RedrawCachedVisiblePages(benchmark::State& state)
{
    SpreadAnswers answers;
    platform::PanelPresenter::setCurrent(&answers);
    SpreadCanvas canvas;
    if (!canvas.view || !canvas.source) {
        platform::PanelPresenter::setCurrent(nullptr);
        state.SkipWithError("no project");
        return;
    }
    canvas.spread();
    // The dialog is answered during the spread alone; the repaints below need no presenter.
    platform::PanelPresenter::setCurrent(nullptr);
    // The first paint asks for the visible pages; they come in the background.
    canvas.view->repaint();
    // The order matters: wait for the background renders, let the event loop deliver their
    // results, then paint once more so that the timed repaints start from finished pages.
    TXPDFPageCache::shared().waitForRenders();
    QCoreApplication::processEvents();
    canvas.view->repaint();
    double total = 0;
    double worst = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        canvas.view->repaint();
        const double ms = timer.nsecsElapsed() / 1.0e6;
        total += ms;
        worst = std::max(worst, ms);
        ++runs;
    }
    reportMeanAndWorst(state, total, worst, runs);
    state.counters["figures"] = double(canvas.figureCount());
    // A 1 here means pages were still being rendered after the loop, so the times may not be those
    // of a purely cached redraw.
    state.counters["renders_pending"] = TXPDFPageCache::shared().isRendering() ? 1 : 0;
    state.SetLabel(std::string(buildType()) + ", painting");
}
// Without a fixed iteration count the library may call the function several times to find one, and
// each call builds the PDF and the spread again outside the timed loop.
BENCHMARK(BM_RedrawCachedVisiblePages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
