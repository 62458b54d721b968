/*
 * Gives tests a shown window with a scroll view, an idea space view and a select tool, all working
 * on a drawing in a project. SetUp builds from the project outwards and TearDown takes it apart in
 * the opposite direction, so the view lets go of the tool and the drawing before either is
 * destroyed. The mouse helpers take canvas points, turn them into window points and hand the
 * events straight to the view. A flag test typically adds a figure, looks up its flag, clicks the
 * flag's centre and inspects the menu that opened.
 */
#pragma once

#include "canvas/transfer/TransferTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/SelectTool.h"

#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXFigureFlags.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/view/TXEvent.h"

#include "controls/HVZoomScrollView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A canvas with the select tool over an idea space of a real project, so
// that flags find their tags and assets; gestures in canvas coordinates.
class FlagCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        space = std::make_unique<transfertest::ProjectSpace>(QStringLiteral("Flags"));
        space->quietly([&] { space->drawing->setSize(QSizeF(1000, 800)); });
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        scrollView = new controls::HVZoomScrollView;
        layout->addWidget(scrollView);
        view = new canvas::IdeaSpaceView;
        scrollView->setDocumentView(view, QSizeF(1000, 800));
        // The window is smaller than the 1000 by 800 document, so part of the canvas lies outside
        // the visible area.
        window->resize(800, 600);
        window->show();
        // The layout has to be applied before the drawing and the tool arrive, because event
        // points are converted through the view's place in the window.
        settle();
        view->setDrawing(space->drawing);
        tool = std::make_shared<canvas::SelectTool>();
        view->setActiveTool(tool);
        settle();
    }

    void TearDown() override
    {
        // An open menu is closed first, while the view and tool it was opened from still exist.
        closeMenus();
        view->setActiveTool(nullptr);
        view->setDrawing(nullptr);
        // The scroll view is a child of this window through the layout and is deleted with it, so
        // the raw pointer must not be used after this line.
        window.reset();
        space.reset();
    }

    static void settle()
    {
        // Handling one event can post others, so the queue is run through several times instead of
        // once.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    static void closeMenus()
    {
        // Closing one pop-up can make another one active, as with a submenu and its parent, so
        // this repeats until none is left.
        while (auto* popup = QApplication::activePopupWidget())
            popup->close();
        settle();
    }

    platform::UndoManager& undo() { return *space->undo(); }

    std::shared_ptr<tavlocore::TXTextFigure> addTextFigure(const QRectF& bounds, const QString& text = QString())
    {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setFreeFormSizing(true);
        figure->setBounds(bounds);
        // With empty text the figure keeps the text it was created with.
        if (!text.isEmpty())
            figure->setActiveText(tavlocore::TXAttributedString(text));
        return space->add(figure);
    }

    // Set-up of a figure outside any undo step.
    void quietly(const std::function<void()>& change) { space->quietly(change); }

    // Makes a tag set in which one tag at most can be set, fills it in the order of the names
    // given, and then adds it to the project.
    tavlocore::TXAssetTagSetPointer addSingleChoiceSet(const QString& name, const QStringList& tags)
    {
        const auto set = tavlocore::TXAssetTagSet::assetTagSetWithName(name);
        set->setOnlyOneTagCanBeSet(true);
        for (const QString& tag : tags)
            set->addTag(tavlocore::TXAssetTag::assetTagWithNameImage(tag));
        space->project->addProjectTagSet(set);
        return set;
    }

    // The figure's flag showing that flag UUID (the first one).
    tavlocore::TXFlagPointer flagOf(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const QString& flagUUID)
    {
        for (const auto& flag : tavlocore::TXFigureFlags::flagsForFigure(figure)) {
            if (flag->flagUUID() == flagUUID)
                return flag;
        }
        // This marks the test as failed but doesn't stop it. The caller goes on with null, for
        // which centreOf returns the point (0, 0).
        ADD_FAILURE() << "no flag " << flagUUID.toStdString();
        return nullptr;
    }

    QPointF centreOf(const tavlocore::TXFlagPointer& flag) { return flag ? flag->bounds().center() : QPointF(); }

    // Since the point goes through the view's conversion at the time of the call, a canvas point
    // stays valid after the view has been scrolled or zoomed.
    tavlocore::TXEvent event(tavlocore::TXEventType type, const QPointF& viewPoint, Qt::KeyboardModifiers modifiers = {})
    {
        return tavlocore::TXEvent::mouseEvent(type, view->convertPointToWindow(viewPoint), modifiers, 1);
    }
    void press(const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        view->mouseDown(event(tavlocore::TXEventType::LeftMouseDown, point, modifiers));
    }
    void dragTo(const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        view->mouseDragged(event(tavlocore::TXEventType::LeftMouseDragged, point, modifiers));
    }
    void release(const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        view->mouseUp(event(tavlocore::TXEventType::LeftMouseUp, point, modifiers));
    }
    void click(const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        press(point, modifiers);
        release(point, modifiers);
    }

    // The pop-up menu a flag click opened, or null.
    static QMenu* shownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // Declared before the window, so even plain member destruction, which runs in reverse order,
    // removes the window first.
    std::unique_ptr<transfertest::ProjectSpace> space;
    std::unique_ptr<QWidget> window;
    controls::HVZoomScrollView* scrollView = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    std::shared_ptr<canvas::SelectTool> tool;
};
