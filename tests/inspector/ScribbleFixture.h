#pragma once

// The Scribble module and popover on a real project window: a brush tool
// made active the way a user does, the idea space's scribble inspected.
#include "journeys/CanvasJourneyFixture.h"

#include "canvas/tools/BrushTool.h"
#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/InspectorController.h"
#include "inspector/scribble/ScribbleInspectorController.h"
#include "inspector/scribble/ScribblePopoverController.h"
#include "project/ProjectController.h"
#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseScribble.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace tavlo::journeys {

class ScribbleFixture : public CanvasJourney {
protected:
    void TearDown() override
    {
        // The brushes are the application's: the next test finds them standard.
        for (const QString& name : tavlocore::TXBaseBrush::internalNames())
            if (auto brush = tavlocore::TXBaseBrush::loadWithInternalName(name))
                brush->reset();
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().removeAllDetachedPopovers();
        view = nullptr;
        controller = nullptr;
        CanvasJourney::TearDown();
    }

    // A new project in front, wide enough for the bar, with the pencil active.
    void launchWithBrush()
    {
        launch();
        view = newProject();
        ASSERT_TRUE(view);
        controller = frontController();
        ASSERT_TRUE(controller);
        controller->window()->resize(1600, 900);
        activate(controller->window());
        settle();
        ASSERT_TRUE(choose(QStringLiteral("activateBrushTool:")));
        settle();
        ASSERT_TRUE(module());
    }

    inspector::InspectorController* bar() const
    {
        return qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    }

    inspector::ScribbleInspectorController* module() const
    {
        return qobject_cast<inspector::ScribbleInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("ScribbleInspectorController")));
    }

    std::shared_ptr<tavlocore::TXBaseScribble> scribble() const { return view->drawing()->scribble(); }
    std::shared_ptr<tavlocore::TXBaseBrush> brush() const { return scribble()->brush(); }
    std::shared_ptr<tavlocore::TXBaseBrush> activeBrush() const
    {
        const auto tool = std::dynamic_pointer_cast<canvas::BrushTool>(view->activeTool());
        return tool ? tool->brush() : nullptr;
    }

    // The bar popover's controller, opened with the Scribble button when it
    // is not shown.
    inspector::ScribblePopoverController* popover()
    {
        inspector::ScribbleInspectorController* scribbleModule = module();
        if (!scribbleModule || !scribbleModule->scribbleButton())
            return nullptr;
        inspector::ScribblePopoverController* shown = scribbleModule->scribblePopoverController();
        if (!shown || !shown->popover() || !shown->popover()->isShown()) {
            QTest::mouseClick(scribbleModule->scribbleButton(), Qt::LeftButton);
            settle();
        }
        return scribbleModule->scribblePopoverController();
    }

    // The bar and the shown popover refreshed, as a change of selection does.
    void refreshBar()
    {
        bar()->refreshWithSelectedObjectsWorker(view->inspectableObjects());
        settle();
    }

    // Changes made to set a case up, without an undo step.
    void quietly(const std::function<void()>& change)
    {
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        change();
        undo->enableUndoRegistration();
    }

    // The segment's button, clicked as the pointer does.
    static void clickSegment(controls::SegmentedControl* control, int segment)
    {
        ASSERT_TRUE(control);
        const QList<QToolButton*> buttons = control->findChildren<QToolButton*>();
        ASSERT_LT(segment, buttons.size());
        QTest::mouseClick(buttons.at(segment), Qt::LeftButton);
    }

    // A click on the box's indicator, where a wide box takes it.
    static void clickBox(QCheckBox* box)
    {
        ASSERT_TRUE(box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    }

    // Types the text into the field and presses Return.
    static void typeInto(controls::HVTextField* field, const QString& text)
    {
        ASSERT_TRUE(field);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QString undoName() const { return CanvasJourney::undoName(view); }

    canvas::IdeaSpaceView* view = nullptr;
    project::ProjectController* controller = nullptr;
};

} // namespace tavlo::journeys
