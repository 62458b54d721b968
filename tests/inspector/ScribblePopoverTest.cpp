// The Scribble popover: the brush's size, opacity and pressure, its reset,
// the tool chosen from the popover's own selector, and the scribble's
// permissions with their undo steps.
#include "ScribbleFixture.h"

#include "tavlocore/figures/TXBaseFigure.h"

#include <QTabWidget>

namespace tavlo::journeys {
namespace {

using tavlocore::kTXRestrictionLocked;
using tavlocore::kTXRestrictionNoExport;
using tavlocore::kTXRestrictionNoPresent;
using tavlocore::kTXRestrictionNoPrint;

// Adds two helpers to the Scribble fixture: one gives a popover that is up to date with the brush,
// the other turns it to its permissions page. Tests that change the brush or the restrictions in
// code call shown() afterwards, before they read any control.
class ScribblePopoverTest : public ScribbleFixture {
protected:
    // The popover shown for the scribble, refreshed from the brush as it is.
    inspector::ScribblePopoverController* shown()
    {
        // A missing popover is passed on as null rather than refreshed, so a caller has to assert
        // the result before using it.
        inspector::ScribblePopoverController* controller = popover();
        if (controller)
            controller->refresh();
        return controller;
    }

    void showPermissions(inspector::ScribblePopoverController* controller)
    {
        // Segment 1 is the Permissions page and the popover opens on Brush. The settle lets the
        // page change finish before its boxes are looked at or clicked.
        clickSegment(controller->mainTabSegments(), 1);
        settle();
    }
};

TEST_F(ScribblePopoverTest, TheButtonOpensThePopoverOnItsBrushPage)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    inspector::ScribblePopoverController* controller = popover();
    ASSERT_TRUE(controller);
    // The popover pointer is tested first, so a null one fails the assertion instead of being
    // dereferenced.
    ASSERT_TRUE(controller->popover() && controller->popover()->isShown());
    EXPECT_EQ(controller->selectedTabLabel(), QStringLiteral("Brush"));
    EXPECT_EQ(controller->brushSelector()->property("tag").toInt(), 666);
    EXPECT_EQ(controller->brushSelector()->width(), controller->brushColorWell()->width());
    EXPECT_TRUE(controller->brushColorWell()->onClickShowColorsPanel());
    showPermissions(controller);
    EXPECT_EQ(controller->selectedTabLabel(), QStringLiteral("Permissions"));
    EXPECT_TRUE(controller->restrictionsExportCheckbox()->isVisible());
}

TEST_F(ScribblePopoverTest, SizeAndOpacityShowAsTheBrushHasThem)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    const struct {
        double size;
        float opacity;
        const char* sizeText;
        int sizeSlider;
        const char* opacityText;
        int opacitySlider;
    } cases[] = {
        {12.9, 0.75f, "12", 12, "75 %", 75},
        {1.0, 0.0f, "1", 1, "0 %", 0},
        {100.0, 1.0f, "100", 100, "100 %", 100},
        {42.2, 0.333f, "42", 42, "33 %", 33},
    };
    // Values are cut to whole numbers, not rounded: a size of 12.9 shows as 12 in both the field
    // and the slider, and an opacity of 0.333 becomes 33 on the slider and "33 %" in the field.
    // The rows with 1 and 100, and with 0 % and 100 %, sit at the ends of the sliders' ranges.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeText);
        brush()->setSizeMax(c.size);
        brush()->setOpacity(c.opacity);
        inspector::ScribblePopoverController* controller = shown();
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->brushSizeField()->stringValue(), QLatin1String(c.sizeText));
        EXPECT_EQ(controller->brushSizeSlider()->value(), c.sizeSlider);
        EXPECT_EQ(controller->brushOpacityField()->stringValue(), QLatin1String(c.opacityText));
        EXPECT_EQ(controller->brushOpacitySlider()->value(), c.opacitySlider);
    }
}

TEST_F(ScribblePopoverTest, TypedSizesAndOpacitiesAreHeldToTheSlidersRanges)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    // Known starting values for the table below. Its first row changes only the opacity, so it
    // expects the size to be still 10.
    brush()->setSizeMax(10);
    brush()->setOpacity(0.5f);
    const struct {
        bool opacity;
        const char* typed;
        double size;
        float brushOpacity;
        const char* shownText;
    } cases[] = {
        {true, "40", 10, 0.4f, "40 %"},
        {true, "150", 10, 1.0f, "100 %"},
        {true, "-20", 10, 0.0f, "0 %"},
        {true, "65 %", 10, 0.65f, "65 %"},
        {true, "much", 10, 0.65f, "65 %"},
        {false, "12.7", 12, 0.65f, "12"},
        {false, "250", 100, 0.65f, "100"},
        {false, "0", 1, 0.65f, "1"},
        {false, "-5", 1, 0.65f, "1"},
        {false, "big", 1, 0.65f, "1"},
    };
    // The rows build on each other and their order matters. "much" is no number and must leave the
    // 0.65 typed in the row before; "big" must leave the size of 1 that "-5" was held to. The size
    // rows also expect 0.65, which shows that typing a size leaves the opacity alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        inspector::ScribblePopoverController* controller = shown();
        ASSERT_TRUE(controller);
        controls::HVTextField* field = c.opacity ? controller->brushOpacityField() : controller->brushSizeField();
        typeInto(field, QLatin1String(c.typed));
        settle();
        EXPECT_DOUBLE_EQ(brush()->sizeMax(), c.size);
        EXPECT_FLOAT_EQ(brush()->opacity(), c.brushOpacity);
        // The field has to be rewritten as well as the brush: after "150" it reads "100 %" while
        // the brush holds 1.0, and after "12.7" it reads "12". Rejected text is likewise replaced
        // by the value still in force.
        EXPECT_EQ(field->stringValue(), QLatin1String(c.shownText));
    }
    EXPECT_EQ(undoName(), QString()) << "brush settings take no undo step";
}

TEST_F(ScribblePopoverTest, TheSlidersSetSizeAndOpacity)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    inspector::ScribblePopoverController* controller = shown();
    ASSERT_TRUE(controller);
    // Nothing settles between moving the slider and reading the brush and the field, so both must
    // have followed by the time setValue returns. The opacity slider counts in percent: 25 gives
    // the brush 0.25.
    controller->brushSizeSlider()->setValue(30);
    EXPECT_DOUBLE_EQ(brush()->sizeMax(), 30);
    EXPECT_EQ(controller->brushSizeField()->stringValue(), QStringLiteral("30"));
    controller->brushOpacitySlider()->setValue(25);
    EXPECT_FLOAT_EQ(brush()->opacity(), 0.25f);
    EXPECT_EQ(controller->brushOpacityField()->stringValue(), QStringLiteral("25 %"));
}

TEST_F(ScribblePopoverTest, ThePressureBoxesSetTheBrushesSwitches)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    // The two switches start out opposite, so the clicks turn one on and the other off. If the
    // boxes were wired to each other's switch, the brush would end with both values as they began,
    // and the last two checks would fail.
    brush()->setColorPressureSensitive(false);
    brush()->setSizePressureSensitive(true);
    inspector::ScribblePopoverController* controller = shown();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->colorPressureSensitiveCheckbox()->checkState(), Qt::Unchecked);
    EXPECT_EQ(controller->sizePressureSensitiveCheckbox()->checkState(), Qt::Checked);
    clickBox(controller->colorPressureSensitiveCheckbox());
    clickBox(controller->sizePressureSensitiveCheckbox());
    EXPECT_TRUE(brush()->isColorPressureSensitive());
    EXPECT_FALSE(brush()->isSizePressureSensitive());
}

TEST_F(ScribblePopoverTest, ResetRestoresTheStandardBrushWithoutAnUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    // The standard values are read from a brush that has just been reset instead of being written
    // into the test, so they may change without breaking it. Colour, size and opacity are then
    // moved away from them to give the button something to restore.
    brush()->reset();
    const QColor color = brush()->color();
    const double size = brush()->sizeMax();
    const float opacity = brush()->opacity();
    brush()->setColor(QColor(10, 200, 30));
    brush()->setSizeMax(77);
    brush()->setOpacity(0.2f);
    inspector::ScribblePopoverController* controller = shown();
    ASSERT_TRUE(controller);
    // Recorded after the brush was changed in code and just before the click, so the later
    // comparison is about the button alone.
    const bool couldUndo = view->undoManager()->canUndo();
    QTest::mouseClick(controller->resetBrushButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(brush()->color(), color);
    EXPECT_DOUBLE_EQ(brush()->sizeMax(), size);
    EXPECT_FLOAT_EQ(brush()->opacity(), opacity);
    // The field shows whole sizes, so the expected text is cut in the same way as the field cuts
    // it. A standard size with a fraction would still match.
    EXPECT_EQ(controller->brushSizeField()->stringValue(), QString::number(int(size)));
    EXPECT_EQ(view->undoManager()->canUndo(), couldUndo);
    EXPECT_EQ(undoName(), QString());
}

TEST_F(ScribblePopoverTest, ThePopoversSelectorChoosesTheToolAndTheEraserDisablesColourOpacityAndPressure)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    inspector::ScribblePopoverController* controller = shown();
    ASSERT_TRUE(controller);
    clickSegment(controller->brushSelector(), 3);
    settle();
    ASSERT_TRUE(activeBrush());
    EXPECT_EQ(activeBrush()->internalName(), QStringLiteral("Highlighter"));

    clickSegment(controller->brushSelector(), 5);
    settle();
    ASSERT_TRUE(activeBrush());
    EXPECT_TRUE(activeBrush()->isBrushAnEraser());
    // Choosing the eraser puts another brush in the scribble. The bar is refreshed first and the
    // popover fetched and refreshed after it, so the checks don't read controls still set for the
    // highlighter.
    refreshBar();
    controller = shown();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->brushSelector()->selectedSegment(), 5);
    EXPECT_FALSE(controller->brushColorWell()->isEnabled());
    EXPECT_FALSE(controller->brushColorPicker()->isEnabled());
    EXPECT_FALSE(controller->brushOpacitySlider()->isEnabled());
    EXPECT_FALSE(controller->colorPressureSensitiveCheckbox()->isEnabled());
    EXPECT_FALSE(controller->sizePressureSensitiveCheckbox()->isEnabled());
    // The eraser's size still changes.
    EXPECT_TRUE(controller->brushSizeSlider()->isEnabled());
    EXPECT_TRUE(controller->brushSizeField()->isEnabled());
}

TEST_F(ScribblePopoverTest, PermissionBoxesFollowTheScribblesOwnAndInheritedRestrictions)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    // A ticked box means that something is allowed, so its value is the reverse of the restriction
    // flag. The print, export and present boxes are disabled only when the scribble has that flag
    // itself and a lock is in force, its own or the drawing's. With an inherited lock and its own
    // export flag, export is unticked and disabled while print stays ticked and enabled. With its
    // own print flag and no lock, print is unticked but can still be ticked again.
    const struct {
        const char* name;
        quint32 drawing;
        quint32 own;
        bool lockedEnabled, printEnabled, exportEnabled, presentEnabled;
        bool lockedOn, printOn, exportOn, presentOn;
    } cases[] = {
        {"none", 0, 0, true, true, true, true, true, true, true, true},
        {"inherited lock", kTXRestrictionLocked, 0, true, true, true, true, false, true, true, true},
        // The lock box stays enabled: nothing else would take the scribble's own lock off.
        {"own lock", 0, kTXRestrictionLocked, true, true, true, true, false, true, true, true},
        {"own lock and print", 0, kTXRestrictionLocked | kTXRestrictionNoPrint, true, false, true, true, false, false,
         true, true},
        {"own lock, print and present", 0, kTXRestrictionLocked | kTXRestrictionNoPrint | kTXRestrictionNoPresent, true,
         false, true, false, false, false, true, false},
        {"own print, no lock", 0, kTXRestrictionNoPrint, true, true, true, true, true, false, true, true},
        {"inherited lock, own export", kTXRestrictionLocked, kTXRestrictionNoExport, true, true, false, true, false,
         true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the drawing's and the scribble's restrictions are set for every row, zero included,
        // so no flag is carried over from the row before.
        quietly([&] {
            view->drawing()->setRestrictions(c.drawing);
            scribble()->setRestrictions(c.own);
        });
        inspector::ScribblePopoverController* controller = shown();
        ASSERT_TRUE(controller);
        // Whether a box can be used and whether it is ticked are checked apart, because they don't
        // go together: the lock box is enabled in every row, also in those where it is unticked.
        EXPECT_EQ(controller->restrictionsLockedCheckbox()->isEnabled(), c.lockedEnabled);
        EXPECT_EQ(controller->restrictionsPrintCheckbox()->isEnabled(), c.printEnabled);
        EXPECT_EQ(controller->restrictionsExportCheckbox()->isEnabled(), c.exportEnabled);
        EXPECT_EQ(controller->restrictionsPresentCheckbox()->isEnabled(), c.presentEnabled);
        EXPECT_EQ(controller->restrictionsLockedCheckbox()->isChecked(), c.lockedOn);
        EXPECT_EQ(controller->restrictionsPrintCheckbox()->isChecked(), c.printOn);
        EXPECT_EQ(controller->restrictionsExportCheckbox()->isChecked(), c.exportOn);
        EXPECT_EQ(controller->restrictionsPresentCheckbox()->isChecked(), c.presentOn);
    }
}

TEST_F(ScribblePopoverTest, EachPermissionBoxSetsAndClearsItsFlagAsANamedStep)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    const struct {
        const char* name;
        quint32 flag;
        const char* undo;
        // A pointer to the getter lets a row name its box before there is a controller to ask. It
        // is called on the controller that shown() has just returned, so the box is looked up
        // afresh for each click.
        QCheckBox* (inspector::ScribblePopoverController::*box)() const;
    } cases[] = {
        {"export", kTXRestrictionNoExport, "Set Permission",
         &inspector::ScribblePopoverController::restrictionsExportCheckbox},
        {"print", kTXRestrictionNoPrint, "Set Permission",
         &inspector::ScribblePopoverController::restrictionsPrintCheckbox},
        {"present", kTXRestrictionNoPresent, "Set Permission",
         &inspector::ScribblePopoverController::restrictionsPresentCheckbox},
        {"lock", kTXRestrictionLocked, "Set Locked",
         &inspector::ScribblePopoverController::restrictionsLockedCheckbox},
    };
    inspector::ScribblePopoverController* controller = shown();
    ASSERT_TRUE(controller);
    // The boxes are on the second page, so it is opened once before the loop. The rows rely on it
    // staying open while the popover is refreshed.
    showPermissions(controller);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with no restrictions. The check after the first click compares the whole
        // value, so a box that also set some other flag would fail it.
        quietly([&] { scribble()->setRestrictions(0); });
        controller = shown();
        QCheckBox* box = (controller->*c.box)();
        ASSERT_TRUE(box->isChecked());
        // Off: the restriction is in force.
        clickBox(box);
        settle();
        EXPECT_EQ(scribble()->restrictions(), c.flag);
        EXPECT_EQ(undoName(), QLatin1String(c.undo));
        // On again: the permission is granted.
        controller = shown();
        box = (controller->*c.box)();
        // For the lock row this matters most: the scribble is now locked by its own flag, and a
        // disabled box could not take it off again.
        ASSERT_TRUE(box->isEnabled());
        clickBox(box);
        settle();
        EXPECT_EQ(scribble()->restrictions(), 0u);
        EXPECT_EQ(undoName(), QLatin1String(c.undo));
        // Setting and clearing are two steps with the same name. One undo takes back only the
        // second click, so the value goes from 0 back to the flag, not to the state before the
        // first click.
        view->undoManager()->undo();
        EXPECT_EQ(scribble()->restrictions(), c.flag) << "undo takes the permission back";
    }
}

TEST_F(ScribblePopoverTest, BrushActionsWithoutAScribbleChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    inspector::ScribblePopoverController* controller = shown();
    ASSERT_TRUE(controller);
    const double size = brush()->sizeMax();
    inspector::ScribbleInspectorController* scribbleModule = module();
    // Only the bar's list is emptied. The scribble and its brush still exist and are reached
    // through the fixture, which is how the checks below can tell that nothing touched them. The
    // module and then the popover are refreshed by hand to take in the empty list.
    bar()->refreshWithSelectedObjectsWorker({});
    scribbleModule->refresh();
    controller->refresh();
    EXPECT_FALSE(controller->brushSelector()->isEnabled());
    EXPECT_FALSE(controller->brushColorWell()->isEnabled());
    // With no brush to read, the fields fall to zero instead of keeping the last brush's numbers,
    // although 0 lies below the smallest size that can be typed.
    EXPECT_EQ(controller->brushSizeField()->stringValue(), QStringLiteral("0"));
    EXPECT_EQ(controller->brushOpacityField()->stringValue(), QStringLiteral("0 %"));
    controller->brushSizeSlider()->setValue(50);
    // The reset and the export action are called directly with their controls as senders, so they
    // run even if those controls are disabled. The actions themselves have to cope with having no
    // scribble.
    controller->resetBrush(controller->resetBrushButton());
    EXPECT_DOUBLE_EQ(brush()->sizeMax(), size);
    controller->takeExportRestrictionFrom(controller->restrictionsExportCheckbox());
    EXPECT_EQ(scribble()->restrictions(), 0u);
}

} // namespace
} // namespace tavlo::journeys
