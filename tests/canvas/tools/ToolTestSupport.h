/*
 * Gives the tool tests a shown canvas with a drawing and turns points in canvas coordinates into
 * mouse events for it. A gesture is a press, optional drags and a release, sent straight to the
 * view's handlers without the system's event queue. The tests then read the result from the model
 * and its undo manager. SetUp has to run before any gesture, because the conversion to window
 * coordinates needs the view in its window.
 */
#pragma once

#include "tavlocore/FigureTestContext.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXEvent.h"

#include "controls/HVZoomScrollView.h"
#include "platform/UndoManager.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A real canvas in a shown window over a drawing with one layer, and mouse
// gestures given in the canvas's own coordinates.
class CanvasToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.context->quietly([&] { model.drawing->setSize(QSizeF(1000, 800)); });
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        scrollView = new controls::HVZoomScrollView;
        layout->addWidget(scrollView);
        view = new canvas::IdeaSpaceView;
        scrollView->setDocumentView(view, QSizeF(1000, 800));
        window->resize(800, 600);
        window->show();
        // The window's layout has to be done before the drawing is set, and again before a test
        // converts points.
        settle();
        view->setDrawing(model.drawing);
        settle();
    }

    // Tool and drawing are let go while the view still exists. Deleting the window then deletes
    // the scroll view laid out in it, so scrollView must not be used afterwards.
    void TearDown() override
    {
        view->setActiveTool(nullptr);
        view->setDrawing(nullptr);
        window.reset();
    }

    static void settle()
    {
        // Handling one event can post others, so a single pass may not be enough.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    platform::UndoManager& undo() { return model.context->undo; }

    std::shared_ptr<tavlocore::TXTextFigure> addTextFigure(const QRectF& bounds, const QString& text = QString())
    {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setFreeFormSizing(true);
        figure->setBounds(bounds);
        if (!text.isEmpty())
            figure->setActiveText(tavlocore::TXAttributedString(text));
        return model.add(figure);
    }

    tavlocore::TXEvent event(tavlocore::TXEventType type, const QPointF& viewPoint,
                             Qt::KeyboardModifiers modifiers = {}, int clickCount = 1)
    {
        auto result = tavlocore::TXEvent::mouseEvent(type, view->convertPointToWindow(viewPoint), modifiers, clickCount);
        // All events carry the same time unless a test moves clock on between them.
        result.timestamp = clock;
        return result;
    }

    void press(const QPointF& point, Qt::KeyboardModifiers modifiers = {}, int clickCount = 1)
    {
        view->mouseDown(event(tavlocore::TXEventType::LeftMouseDown, point, modifiers, clickCount));
    }
    void dragTo(const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        view->mouseDragged(event(tavlocore::TXEventType::LeftMouseDragged, point, modifiers));
    }
    void release(const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        view->mouseUp(event(tavlocore::TXEventType::LeftMouseUp, point, modifiers));
    }
    void click(const QPointF& point, Qt::KeyboardModifiers modifiers = {}, int clickCount = 1)
    {
        press(point, modifiers, clickCount);
        release(point, modifiers);
    }
    // A press, drags in a few steps and a release at the end point.
    void drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers = {})
    {
        press(from, modifiers);
        // Four even steps, the last at the end point: from (100, 100) to (260, 140) the drags go
        // to (140, 110), (180, 120), (220, 130) and (260, 140). Dividing by 4.0 keeps the
        // fraction.
        for (int step = 1; step <= 4; ++step)
            dragTo(from + (to - from) * (step / 4.0), modifiers);
        release(to, modifiers);
    }

    // The undo stack holds exactly one step, with that name: undoing it
    // leaves nothing to undo. Redoes it again afterwards.
    void expectOneUndoStep(const QString& name)
    {
        EXPECT_EQ(undo().groupingLevel(), 0);
        // Ends only this helper when it fails; the calling test goes on.
        ASSERT_TRUE(undo().canUndo());
        EXPECT_EQ(undo().undoActionName(), name);
        undo().undo();
        EXPECT_FALSE(undo().canUndo()) << "more than one undo step";
        undo().redo();
    }

    int figureCount() const { return int(model.layer->figures().size()); }

    // Declared first and so destroyed last, after the window that shows its drawing.
    DrawingFixture model;
    std::unique_ptr<QWidget> window;
    controls::HVZoomScrollView* scrollView = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    double clock = 100.0;
};
