// Painting an idea space of N text figures joined by N - 1 lines (a grid
// of round(sqrt(N)) figures a side, 10,000 unless sizes are given) through
// the real canvas in a 900 × 700 window, at many zooms. Every measured step
// ends with a grab of the viewport, which paints all that is visible, or on
// a large board what one frame's budget allows:
//   ZoomToFitAndPaint     from 100 % to zoom to fit, then one grab a frame
//                         until the picture is whole; the time is until
//                         whole, first_ms the first frame after the zoom,
//                         next_ms the slowest frame after it, frames how
//                         many it took;
//   RedrawAtZoom/warm     the visible canvas painted again, nothing changed;
//   RedrawAtZoom/zooming  painted at a scale 2 % from the last one, as each
//                         step of a live zoom is (one frame, whole or not);
//   PanStep               a scroll by 64 pixels, painted.
// One 60 Hz frame is 16.7 ms.
//
// Sizes come first on the command line or in TAVLO_BENCH_FIGURES, e.g.
//   bench_canvas_zoom_levels 1000 10000 100000
//   TAVLO_BENCH_FIGURES=100000 bench_canvas_zoom_levels --benchmark_filter=Warm
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace tavlocore;

namespace {

constexpr int kDefaultFigures = 10000;
const QSizeF kFigureSize(100, 30);
constexpr double kColumnPitch = 160;
constexpr double kRowPitch = 80;
constexpr int kPanStep = 64;

int sideFor(int figures)
{
    return std::max(1, int(std::ceil(std::sqrt(double(figures)))));
}

// The board: figure i at its place in the grid, each joined to the one
// before it by a line from the right edge of one to the left edge of the next.
struct Board {
    explicit Board(int figures)
        : canvas(QStringLiteral("Zoom"), QSizeF(sideFor(figures) * kColumnPitch, sideFor(figures) * kRowPitch))
    {
        const int side = sideFor(figures);
        TXFigureList made;
        made.reserve(size_t(figures) * 2);
        std::shared_ptr<TXTextFigure> previous;
        for (int index = 0; index < figures; ++index) {
            const QPointF at((index % side) * kColumnPitch + 30, (index / side) * kRowPitch + 25);
            auto text = TXTextFigure::create();
            text->setBounds(QRectF(at, kFigureSize));
            text->setPenWidth(1);
            text->setActiveText(TXAttributedString(QStringLiteral("Idea %1").arg(index)));
            if (previous) {
                auto line = TXLineFigure::create();
                const QRectF from = previous->bounds();
                line->setPoints({QPointF(from.right(), from.center().y()), QPointF(at.x(), at.y() + 15)});
                line->setPenWidth(1);
                made.push_back(line);
            }
            made.push_back(text);
            previous = text;
        }
        canvas.layer->addFigures(made);
        canvas.show();
        scrollView()->setMinMagnification(0.001);
        scrollView()->setMaxMagnification(16);
        paint();
    }

    controls::HVZoomScrollView* scrollView() const { return canvas.view->enclosingScrollView(); }
    void paint() { benchmark::DoNotOptimize(scrollView()->viewport()->grab()); }
    void zoomTo(double scale)
    {
        scrollView()->setScaleFactor(scale);
        QCoreApplication::processEvents();
    }

    ProjectCanvas canvas;
};

void zoomToFitAndPaint(benchmark::State& state, int figures)
{
    Board board(figures);
    double first = 0;
    double slowestNext = 0;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.zoomTo(1.0);
        board.canvas.view->finishRendering();
        board.paint();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        board.scrollView()->zoomToFit();
        board.paint();
        first += double(clock.nsecsElapsed()) / 1e6;
        frames += 1;
        while (!board.canvas.view->isRenderingComplete()) {
            QElapsedTimer frame;
            frame.start();
            board.paint();
            slowestNext = std::max(slowestNext, double(frame.nsecsElapsed()) / 1e6);
            frames += 1;
        }
    }
    state.counters["figures"] = double(board.canvas.layer->figures().size());
    state.counters["scale%"] = board.scrollView()->magnification() * 100;
    state.counters["first_ms"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
    state.counters["next_ms"] = slowestNext;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.SetLabel("from 100 % to zoom to fit, until whole");
}

void redrawAtZoom(benchmark::State& state, int figures, double scale, bool zooming)
{
    Board board(figures);
    board.zoomTo(scale);
    // Somewhere in the middle of the board.
    QScrollBar* across = board.scrollView()->horizontalScrollBar();
    QScrollBar* down = board.scrollView()->verticalScrollBar();
    across->setValue((across->minimum() + across->maximum()) / 2);
    down->setValue((down->minimum() + down->maximum()) / 2);
    board.canvas.view->finishRendering();
    board.paint();
    bool nudged = false;
    for (auto _ : state) {
        if (zooming) {
            nudged = !nudged;
            board.scrollView()->setScaleFactor(scale * (nudged ? 1.02 : 1.0));
        }
        board.paint();
    }
    state.counters["figures"] = double(board.canvas.layer->figures().size());
    state.SetLabel(zooming ? "painted at a new scale each time" : "painted again, nothing changed");
}

void panStep(benchmark::State& state, int figures, double scale)
{
    Board board(figures);
    board.zoomTo(scale);
    QScrollBar* across = board.scrollView()->horizontalScrollBar();
    const int first = across->minimum();
    const int last = std::max(first, across->maximum() - kPanStep);
    across->setValue(first);
    board.canvas.view->finishRendering();
    board.paint();
    for (auto _ : state) {
        int next = across->value() + kPanStep;
        if (next > last)
            next = first;
        across->setValue(next);
        board.paint();
    }
    state.counters["figures"] = double(board.canvas.layer->figures().size());
    state.SetLabel("scrolled 64 pixels across, painted");
}


void registerFor(int figures)
{
    const std::string size = "/figures:" + std::to_string(figures);
    benchmark::RegisterBenchmark(("ZoomToFitAndPaint" + size).c_str(),
                                 [figures](benchmark::State& state) { zoomToFitAndPaint(state, figures); })
        ->Unit(benchmark::kMillisecond);
    for (const double scale : {0.01, 0.1, 0.5, 1.0, 4.0}) {
        const std::string zoom = "/zoom%:" + std::to_string(int(std::lround(scale * 100)));
        benchmark::RegisterBenchmark(("RedrawAtZoom" + size + zoom + "/warm").c_str(),
                                     [figures, scale](benchmark::State& state) {
                                         redrawAtZoom(state, figures, scale, false);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RedrawAtZoom" + size + zoom + "/zooming").c_str(),
                                     [figures, scale](benchmark::State& state) {
                                         redrawAtZoom(state, figures, scale, true);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    for (const double scale : {0.1, 1.0}) {
        const std::string zoom = "/zoom%:" + std::to_string(int(std::lround(scale * 100)));
        benchmark::RegisterBenchmark(("PanStep" + size + zoom).c_str(),
                                     [figures, scale](benchmark::State& state) { panStep(state, figures, scale); })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    PrivateSettingsFolders settings;
    for (const int figures : requestedBenchmarkSizes(argc, argv, {kDefaultFigures}))
        registerFor(figures);
    return runBenchmarks<QApplication>(argc, argv);
}
