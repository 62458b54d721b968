// Dragging 100 selected figures through the real select and mover tools on
// a canvas of 10,000 figures (a 100 × 100 grid): one gesture (press, ten
// drag steps, release). Gestures go there and back so the figures stay on
// the canvas.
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
constexpr int kSelectedSide = 10;
constexpr double kPitch = 20.0;
constexpr int kSteps = 10;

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
                // Filled, so that a press inside one hits it.
                shape->setFillStyle(1);
                figures.push_back(shape);
                if (row < kSelectedSide && column < kSelectedSide)
                    block.push_back(shape);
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
        // Far apart, so that no press makes a double click.
        clock += 10;
        event.timestamp = clock;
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
    TXFigureList block;
    QWidget window;
    canvas::IdeaSpaceView* view = nullptr;
    double clock = 0;
};

void BM_DragAHundredOfTenThousand(benchmark::State& state)
{
    Canvas canvas;
    canvas.view->addFiguresAsOnlySelection(canvas.block);
    const auto& first = canvas.block.front();
    // Lands in the gaps of the grid, so the next press finds a moved figure.
    const QPointF there(290, 250);
    bool forward = true;
    for (auto _ : state) {
        // On the first selected figure, wherever the last gesture left it.
        const QPointF from = first->bounds().center();
        const QPointF to = from + (forward ? there : -there);
        canvas.event(TXEventType::LeftMouseDown, from);
        for (int step = 1; step <= kSteps; ++step)
            canvas.event(TXEventType::LeftMouseDragged, from + (to - from) * (double(step) / kSteps));
        canvas.event(TXEventType::LeftMouseUp, to);
        forward = !forward;
    }
    state.counters["selected"] = double(canvas.view->selectedFigures().size());
    state.counters["x"] = first->bounds().x();
    state.counters["lastX"] = canvas.block.back()->bounds().x();
    state.SetLabel("press, 10 drag steps and release");
}
BENCHMARK(BM_DragAHundredOfTenThousand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
