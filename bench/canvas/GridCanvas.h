#pragma once

// A real canvas in a window showing a grid of filled 10 pt squares, one every
// `pitch` points, with the select tool active; mouse gestures go in through
// the view's entry points.
#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/SelectTool.h"
#include "controls/HVZoomScrollView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/view/TXEvent.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

struct GridCanvas {
    // The squares of the first `selectedSide` rows and columns form `block`.
    GridCanvas(int side, double pitch, int selectedSide = 0)
        : drawing(tavlocore::TXBaseDrawing::create())
        , layer(tavlocore::TXBaseLayer::defaultLayer())
        , tool(std::make_shared<canvas::SelectTool>())
    {
        const QSizeF size(side * pitch, side * pitch);
        drawing->setSize(size);
        drawing->addLayer(layer);
        tavlocore::TXFigureList figures;
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                auto shape = tavlocore::TXBaseShape::create();
                shape->setBounds(QRectF(column * pitch + 5, row * pitch + 5, 10, 10));
                // Filled, so that a press inside one hits it.
                shape->setFillStyle(1);
                figures.push_back(shape);
                if (row < selectedSide && column < selectedSide)
                    block.push_back(shape);
            }
        }
        layer->addFigures(figures);
        window.resize(900, 700);
        auto* layout = new QVBoxLayout(&window);
        scrollView = new controls::HVZoomScrollView;
        layout->addWidget(scrollView);
        view = new canvas::IdeaSpaceView;
        scrollView->setDocumentView(view, size);
        window.show();
        // The window is exposed, and paints, once its show has been handled.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        view->setDrawing(drawing);
        view->setActiveTool(tool);
    }

    ~GridCanvas()
    {
        view->setActiveTool(nullptr);
        view->setDrawing(nullptr);
    }

    void event(tavlocore::TXEventType type, const QPointF& point)
    {
        auto event = tavlocore::TXEvent::mouseEvent(type, view->convertPointToWindow(point), {}, 1);
        // Far apart, so that no press makes a double click.
        clock += 10;
        event.timestamp = clock;
        if (type == tavlocore::TXEventType::LeftMouseDown)
            view->mouseDown(event);
        else if (type == tavlocore::TXEventType::LeftMouseDragged)
            view->mouseDragged(event);
        else
            view->mouseUp(event);
    }

    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    std::shared_ptr<tavlocore::TXBaseLayer> layer;
    std::shared_ptr<canvas::SelectTool> tool;
    tavlocore::TXFigureList block;
    QWidget window;
    controls::HVZoomScrollView* scrollView = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    double clock = 0;
};
