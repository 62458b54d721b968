// A user sketches: the toolbar's brush brings the Scribble module to the
// bar, its selector takes the eraser, the popover sets the eraser's size
// and a permission of the sketch, which Edit › Undo takes back.
#include "CanvasJourneyFixture.h"

#include "canvas/ToolActivation.h"
#include "canvas/tools/BrushTool.h"
#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/InspectorController.h"
#include "inspector/scribble/ScribbleInspectorController.h"
#include "inspector/scribble/ScribblePopoverController.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "project/ProjectController.h"
#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

// Works from the toolbar to the inspector bar and on to a popover, and after the clicks reads the
// result from the active tool, its brush or the sketch, not just from the controls. The stages
// follow one another: the brush brings the module, the module's selector gives the eraser, and the
// popover then edits that eraser and the sketch. The permission is taken back by undo within the
// test, while brush settings are reset in TearDown.
class ScribbleJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        // The brushes are loaded by name and not owned by the test, so the size of 36 could
        // otherwise reach a later test. A name that loads no brush is skipped.
        for (const QString& name : tavlocore::TXBaseBrush::internalNames())
            if (auto brush = tavlocore::TXBaseBrush::loadWithInternalName(name))
                brush->reset();
        // Popovers sit in a shared cache, so they are removed before the base fixture takes down
        // its own part.
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().removeAllDetachedPopovers();
        CanvasJourney::TearDown();
    }

    static void clickSegment(controls::SegmentedControl* control, int segment)
    {
        ASSERT_TRUE(control);
        // Segments are counted from zero in the order of the control's child buttons, so 1 clicks
        // the second one.
        const QList<QToolButton*> buttons = control->findChildren<QToolButton*>();
        ASSERT_LT(segment, buttons.size());
        QTest::mouseClick(buttons.at(segment), Qt::LeftButton);
    }
};

TEST_F(ScribbleJourneyTest, TheBrushBringsTheScribbleModuleWhoseEraserSizeAndPermissionsTheUserSets)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    // A fixed size keeps the bar's layout from depending on whatever size a new window gets.
    controller->window()->resize(1600, 900);
    activate(controller->window());
    settle();
    // The starting point for the check below: the button's later presence is then due to the
    // brush.
    EXPECT_FALSE(barControl<QPushButton>("scribbleButton")) << "no scribble module while selecting";

    // The toolbar's brush.
    clickSegment(controller->toolbarDrawingToolsControl(), canvas::ToolActivation::kBrushSegment);
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<canvas::BrushTool>(view->activeTool()));
    QPushButton* scribbleButton = barControl<QPushButton>("scribbleButton");
    ASSERT_TRUE(scribbleButton) << "the bar shows the scribble module";
    auto* selector = barControl<controls::SegmentedControl>("brushSelector");
    ASSERT_TRUE(selector);

    // The eraser segment.
    clickSegment(selector, 5);
    settle();
    // Fetched again after the click, since choosing a segment may put another tool in place.
    const auto eraser = std::dynamic_pointer_cast<canvas::BrushTool>(view->activeTool());
    ASSERT_TRUE(eraser && eraser->brush());
    EXPECT_TRUE(eraser->brush()->isBrushAnEraser());
    // Tool and sketch must hold the very same brush object, so a size set on one is seen by the
    // other.
    EXPECT_EQ(view->drawing()->scribble()->brush(), eraser->brush());

    // The popover: a larger eraser.
    scribbleButton = barControl<QPushButton>("scribbleButton");
    ASSERT_TRUE(scribbleButton);
    QTest::mouseClick(scribbleButton, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shownPopover());
    auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    auto* module = qobject_cast<inspector::ScribbleInspectorController*>(
        bar->moduleControllerWithName(QStringLiteral("ScribbleInspectorController")));
    ASSERT_TRUE(module);
    inspector::ScribblePopoverController* popover = module->scribblePopoverController();
    ASSERT_TRUE(popover);
    controls::HVTextField* size = popover->brushSizeField();
    size->setFocus();
    // Selecting the old text makes the typed 36 replace it; Return then hands the value over to
    // the brush.
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("36"));
    QTest::keyClick(size, Qt::Key_Return);
    settle();
    EXPECT_DOUBLE_EQ(eraser->brush()->sizeMax(), 36);

    // Permissions: no exporting.
    clickSegment(popover->mainTabSegments(), 1);
    settle();
    QCheckBox* exporting = popover->restrictionsExportCheckbox();
    // The box and the restriction run opposite ways: checked means exporting is allowed, and
    // clearing it turns the no-export restriction on.
    ASSERT_TRUE(exporting->isVisible() && exporting->isChecked());
    // A check box reacts only over its indicator and label, so the click goes 8 pixels from the
    // left at half height. The middle of a wide box could miss.
    QTest::mouseClick(exporting, Qt::LeftButton, Qt::NoModifier, QPoint(8, exporting->height() / 2));
    settle();
    const auto scribble = view->drawing()->scribble();
    EXPECT_TRUE(scribble->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoExport, false));

    // The popover was the last thing used, so the project window is brought to the front before
    // Undo is chosen.
    activate(controller->window());
    platform::MenuItem* undo = menuItem(QStringLiteral("undo:"));
    ASSERT_TRUE(undo);
    platform::updateMenuItem(undo);
    // Built from the localized parts, so the check holds in any language; in English it reads Undo
    // Set Permission.
    EXPECT_EQ(undo->title(), platform::localizedFormat("Undo %@", {platform::localizedString("Set Permission")}));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(scribble->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoExport, false));
}

} // namespace
} // namespace tavlo::journeys
