#pragma once

// An idea space of a project in a temporary folder, shown in a real canvas
// window. The model is built with undo registration off; show() turns it
// back on and puts the drawing on screen, so painting is over before
// anything is measured.
#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UndoManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

struct ProjectCanvas {
    ProjectCanvas(const QString& title, const QSizeF& size)
    {
        project = tavlocore::TXProject::projectAtPathWithPassword(folder.filePath(title + QStringLiteral(".tavlo")),
                                                                  {});
        if (!project)
            return;
        undo = project->undoManager();
        undo->setLevelsOfUndo(10);
        undo->disableUndoRegistration();
        drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        drawing->setSize(size);
        layer = drawing->topLayer();
    }

    ~ProjectCanvas()
    {
        if (view)
            view->setDrawing(nullptr);
    }

    void show()
    {
        undo->enableUndoRegistration();
        window.resize(900, 700);
        auto* box = new QVBoxLayout(&window);
        auto* scrollView = new controls::HVZoomScrollView;
        box->addWidget(scrollView);
        view = new canvas::IdeaSpaceView;
        scrollView->setDocumentView(view, drawing->size());
        window.show();
        // The window is exposed, and paints, once its show has been handled.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        view->setDrawing(drawing);
    }

    QTemporaryDir folder;
    std::shared_ptr<tavlocore::TXProject> project;
    platform::UndoManager* undo = nullptr;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    std::shared_ptr<tavlocore::TXBaseLayer> layer;
    QWidget window;
    canvas::IdeaSpaceView* view = nullptr;
};
