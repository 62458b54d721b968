// Figure renderer and spatial index figures on an idea space of 10,000
// mixed figures (text, shapes, lines) drawn into a 1600 × 1200 image: the
// first full draw (no laid-out text cached), a full draw again, redrawing the
// dirty rectangle after one figure moves, a hit test at a point, and a rubber
// band that selects about 1,000 figures.
#include "../BenchmarkMain.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXFigureIndex.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXTextLayoutCache.h"


#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace tavlocore;

namespace {

// Times drawing and spatial queries against one shared scene. The first benchmark to run builds it
// through scene(), and later ones reuse its drawing, index and target image, so a figure moved by
// one benchmark stays moved for the next. The draw benchmarks go through Scene::draw, while the
// query benchmarks ask the index directly. Setup is kept out of the measured time. main drops the
// scene while the application still exists.
constexpr int kFigures = 10000;
const QSize kCanvas(1600, 1200);

struct Scene {
    Scene()
        : drawing(TXBaseDrawing::create())
        , layer(TXBaseLayer::defaultLayer())
    {
        drawing->setSize(QSizeF(kCanvas));
        drawing->addLayer(layer);
        // The fixed seed gives the same scene on each run of a build, so timings can be compared.
        std::mt19937 random(20261221);
        // The margins keep a 70 × 20 text inside the image, but a shape up to 60 high placed near
        // y = 1160 can cross the bottom edge.
        std::uniform_real_distribution<double> x(0, kCanvas.width() - 80);
        std::uniform_real_distribution<double> y(0, kCanvas.height() - 40);
        std::uniform_real_distribution<double> size(12, 60);
        const QStringList shapes{QStringLiteral("Rectangle"), QStringLiteral("Oval"), QStringLiteral("RoundedRect"),
                                 QStringLiteral("Diamond")};
        TXFigureList figures;
        figures.reserve(kFigures);
        for (int i = 0; i < kFigures; ++i) {
            const QPointF at(x(random), y(random));
            switch (i % 3) {
            case 0: {
                auto text = TXTextFigure::create();
                text->setBounds(QRectF(at, QSizeF(70, 20)));
                // Text indices are multiples of 3 and alternate between even and odd (0, 3, 6, 9),
                // so every second text gets an outline.
                text->setPenWidth(i % 2 ? 1 : 0);
                text->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(i)));
                figures.push_back(text);
                break;
            }
            case 1: {
                auto shape = TXBaseShape::create();
                // Dividing by 3 first steps through the names one shape at a time: i = 1, 4, 7, 10
                // give entries 0 to 3, and 13 starts over.
                shape->setShapeShifterName(shapes[(i / 3) % shapes.size()]);
                shape->setBounds(QRectF(at, QSizeF(size(random), size(random))));
                shape->setFillStyle(kTXFillStyleSolid);
                // The remainder keeps the hue within 0 to 359, the range fromHsv accepts; i = 10
                // gives 370 % 360 = 10.
                shape->setFillColor(QColor::fromHsv((i * 37) % 360, 120, 240));
                shape->setPenWidth(1);
                figures.push_back(shape);
                break;
            }
            default: {
                auto line = TXLineFigure::create();
                // Subtracting 30 makes the vertical run -18 to 30, so lines slope both up and
                // down.
                line->setPoints({at, at + QPointF(size(random), size(random) - 30)});
                line->setPenWidth(1.5);
                if (i % 2)
                    line->setHeadDecoration(QStringLiteral("TXArrowLineDecoration"));
                figures.push_back(line);
                break;
            }
            }
        }
        layer->addFigures(figures);
        index = std::make_unique<TXFigureIndex>(drawing);
        // A first query here keeps any work the index puts off until it is asked out of the
        // benchmarks.
        index->figuresIntersectingRect(QRectF(0, 0, 1, 1));
    }

    // The painter ends when this returns, so finishing the paint counts in the caller's time.
    // Callers pass a null rectangle for a full draw.
    void draw(const QRectF& dirty, const TXRenderOptions& options)
    {
        QPainter painter(&image);
        TXFigureRenderer::drawDrawing(painter, *drawing, dirty, options);
    }

    // Members are destroyed in reverse order, so the index goes before the drawing it was made
    // from.
    std::shared_ptr<TXBaseDrawing> drawing;
    std::shared_ptr<TXBaseLayer> layer;
    std::unique_ptr<TXFigureIndex> index;
    QImage image{kCanvas, QImage::Format_ARGB32_Premultiplied};
};

// Made on first use and gone before the application, like the fonts it uses.
std::unique_ptr<Scene> g_scene;

Scene& scene()
{
    if (!g_scene)
        g_scene = std::make_unique<Scene>();
    return *g_scene;
}

void BM_FirstFullDraw(benchmark::State& state)
{
    Scene& s = scene();
    TXRenderOptions options;
    for (auto _ : state) {
        // Clearing the cache is not timed, yet it must happen in each iteration, or only the first
        // draw would lay out its text.
        state.PauseTiming();
        TXTextLayoutCache::shared().clear();
        state.ResumeTiming();
        s.draw(QRectF(), options);
    }
    state.counters["figures"] = double(s.drawing->numberOfFigures());
}
BENCHMARK(BM_FirstFullDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FullDrawCachedText(benchmark::State& state)
{
    Scene& s = scene();
    TXRenderOptions options;
    // This untimed draw fills the text cache, so the loop starts warm even when this benchmark
    // runs alone.
    s.draw(QRectF(), options);
    for (auto _ : state)
        s.draw(QRectF(), options);
}
BENCHMARK(BM_FullDrawCachedText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FullDrawFast(benchmark::State& state)
{
    Scene& s = scene();
    TXRenderOptions options;
    options.fastRender = true;
    s.draw(QRectF(), options);
    for (auto _ : state)
        s.draw(QRectF(), options);
}
BENCHMARK(BM_FullDrawFast)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Moving one figure back and forth; each step redraws what the index says it
// covered before and after.
void BM_RedrawAfterMovingOneFigure(benchmark::State& state)
{
    Scene& s = scene();
    TXRenderOptions options;
    options.index = s.index.get();
    s.draw(QRectF(), options);
    // Index 5001 was created as a text, since 5001 % 3 is 0.
    const auto figure = s.layer->figures()[kFigures / 2 + 1];
    const QPointF home = figure->bounds().topLeft();
    bool away = false;
    double area = 0;
    long long drawn = 0;
    for (auto _ : state) {
        // Alternating between two places makes each iteration a real move and keeps the figure
        // from drifting away during the loop.
        figure->moveToPoint(away ? home : home + QPointF(25, 15));
        away = !away;
        // Ask after the move and before the draw: the rectangle must cover both places. For a 70 ×
        // 20 figure moved by (25, 15) that is at least 95 × 35, or 3,325 in area.
        const QRectF dirty = s.index->changedRectForFigureUUID(figure->uuid());
        s.draw(dirty, options);
        area += dirty.width() * dirty.height();
        drawn += (long long)s.index->figuresIntersectingRect(dirty).size();
    }
    state.counters["dirty_px"] = area / double(state.iterations());
    state.counters["figures_redrawn"] = double(drawn) / double(state.iterations());
}
BENCHMARK(BM_RedrawAfterMovingOneFigure)->Unit(benchmark::kMicrosecond);

void BM_HitTestAtPoint(benchmark::State& state)
{
    Scene& s = scene();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, kCanvas.width());
    std::uniform_real_distribution<double> y(0, kCanvas.height());
    // Points are drawn up front so that random number generation is not timed; the loop wraps
    // around after 1,024.
    std::vector<QPointF> points;
    for (int i = 0; i < 1024; ++i)
        points.emplace_back(x(random), y(random));
    size_t next = 0;
    long long hits = 0;
    for (auto _ : state) {
        const auto figure = s.index->topmostFigureAtPoint(points[next++ % points.size()], 3, false);
        hits += figure ? 1 : 0;
        benchmark::DoNotOptimize(figure);
    }
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_HitTestAtPoint)->Unit(benchmark::kMicrosecond);

void BM_FiguresInsideRect(benchmark::State& state)
{
    Scene& s = scene();
    // The smallest band from the top left that holds about 1,000 figures.
    QRectF band(0, 0, 160, 120);
    // Each step grows both sides by 2 %, keeping the 4:3 shape and the top left corner; 35 steps
    // roughly double it to 320 × 240. The loop ends only if the scene holds at least 1,000 figures
    // that fit inside such a band.
    while (s.index->figuresInsideRect(band).size() < 1000)
        band.setSize(band.size() * 1.02);
    size_t selected = 0;
    for (auto _ : state) {
        const TXFigureList figures = s.index->figuresInsideRect(band);
        selected = figures.size();
        benchmark::DoNotOptimize(figures.data());
    }
    state.counters["selected"] = double(selected);
}
BENCHMARK(BM_FiguresInsideRect)->Unit(benchmark::kMicrosecond);

void BM_IndexRebuild(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        s.index->invalidate();
        // The query belongs to the measurement, as the index has to answer after being
        // invalidated; the 1 × 1 rectangle keeps the result small.
        benchmark::DoNotOptimize(s.index->figuresIntersectingRect(QRectF(0, 0, 1, 1)));
    }
}
BENCHMARK(BM_IndexRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The callback runs the benchmarks itself, which leaves room for cleanup after run(). Left to
    // static destruction, g_scene would outlive main and the application.
    return runBenchmarks<QGuiApplication>(argc, argv, [](const std::function<void()>& run) {
        run();
        // The scene's images and laid-out text go while the application exists.
        g_scene.reset();
        TXTextLayoutCache::shared().clear();
    });
}
