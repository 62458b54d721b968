// Rubber-band selection through the real select tool on a canvas of 10,000
// figures (a 100 × 100 grid): one band gesture (press, four drag steps,
// release) over a region holding 1,000 of them.
#include "../BenchmarkMain.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/SelectTool.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"

#include "controls/HVZoomScrollView.h"


#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr double kPitch = 20.0;

struct Canvas {
    Canvas()
        : drawing(TXBaseDrawing::create())
        , layer(TXBaseLayer::defaultLayer())
        , tool(std::make_shared<canvas::SelectTool>())
    {
        const QSizeF size(kSide * kPitch, kSide * kPitch);
        drawing->setSize(size);
        drawing->addLayer(layer);
        TXFigureList figures;
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                auto shape = TXBaseShape::create();
                shape->setBounds(QRectF(column * kPitch + 5, row * kPitch + 5, 10, 10));
                figures.push_back(shape);
            }
        }
        layer->addFigures(figures);
        window.resize(900, 700);
        auto* layout = new QVBoxLayout(&window);
        auto* scrollView = new controls::HVZoomScrollView;
        layout->addWidget(scrollView);
        view = new canvas::IdeaSpaceView;
        scrollView->setDocumentView(view, size);
        window.show();
        view->setDrawing(drawing);
        view->setActiveTool(tool);
    }

    ~Canvas()
    {
        view->setActiveTool(nullptr);
        view->setDrawing(nullptr);
    }

    void event(TXEventType type, const QPointF& point)
    {
        auto event = TXEvent::mouseEvent(type, view->convertPointToWindow(point), {}, 1);
        event.timestamp = ++clock;
        if (type == TXEventType::LeftMouseDown)
            view->mouseDown(event);
        else if (type == TXEventType::LeftMouseDragged)
            view->mouseDragged(event);
        else
            view->mouseUp(event);
    }

    std::shared_ptr<TXBaseDrawing> drawing;
    std::shared_ptr<TXBaseLayer> layer;
    std::shared_ptr<canvas::SelectTool> tool;
    QWidget window;
    canvas::IdeaSpaceView* view = nullptr;
    double clock = 0;
};

void BM_RubberbandSelectsAThousandOfTenThousand(benchmark::State& state)
{
    Canvas canvas;
    // Rows 10–19 whole: 1,000 figures; the band starts in the gap between
    // figures, beyond the hit tolerance.
    const QPointF from(0, 10 * kPitch);
    const QPointF to(kSide * kPitch, 20 * kPitch);
    size_t selected = 0;
    for (auto _ : state) {
        canvas.view->clearSelection();
        canvas.event(TXEventType::LeftMouseDown, from);
        for (int step = 1; step <= 4; ++step)
            canvas.event(TXEventType::LeftMouseDragged, from + (to - from) * (step / 4.0));
        canvas.event(TXEventType::LeftMouseUp, to);
        selected = canvas.view->selectedFigures().size();
    }
    state.counters["selected"] = double(selected);
    state.SetLabel("press, 4 drag steps and release");
}
BENCHMARK(BM_RubberbandSelectsAThousandOfTenThousand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
