// The bar's Scribble module: the tool chosen from its brush selector, the
// brush's colour from its well and swatches, and the module hidden when
// nothing is inspected.
#include "ScribbleFixture.h"

namespace tavlo::journeys {
namespace {

using ScribbleInspectorTest = ScribbleFixture;

TEST_F(ScribbleInspectorTest, WithTheBrushActiveTheBarShowsTheScribbleModuleForItsBrush)
{
    // The helper's own fatal assertion would only return from the helper. The wrapper ends the
    // test too, so the lines below don't run on a window that failed to come up.
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    inspector::ScribbleInspectorController* scribbleModule = module();
    EXPECT_TRUE(scribbleModule->view()->isVisible());
    EXPECT_EQ(scribbleModule->title(), QStringLiteral("Scribble"));
    EXPECT_TRUE(scribbleModule->shouldDisplayInShelfForCurrentSelection());
    ASSERT_EQ(scribbleModule->filteredObjects().size(), 1);
    EXPECT_EQ(scribbleModule->filteredObjects().first().value<std::shared_ptr<tavlocore::TXBaseScribble>>(),
              scribble());
    // The brush the tool put into the scribble.
    ASSERT_TRUE(brush());
    EXPECT_EQ(brush(), activeBrush());
    controls::SegmentedControl* selector = scribbleModule->brushSelector();
    EXPECT_EQ(selector->property("tag").toInt(), 666);
    EXPECT_EQ(selector->segmentCount(), 6);
    EXPECT_EQ(selector->selectedSegment(), 0);
    EXPECT_EQ(scribbleModule->brushColorWell()->color(), brush()->color());
    EXPECT_TRUE(scribbleModule->brushColorWell()->isEnabled());
    EXPECT_TRUE(scribbleModule->brushColorPicker()->isEnabled());
}

TEST_F(ScribbleInspectorTest, EachSegmentOfTheSelectorActivatesItsTool)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    const struct {
        int segment;
        const char* name;
        bool eraser;
    } cases[] = {
        {3, "Highlighter", false}, {1, "Ballpoint", false}, {5, "Eraser", true},
        {2, "FeltTip", false},     {4, "PaintBrush", false}, {0, "Pencil", false},
    };
    // Pencil, segment 0, is what the bar starts with, so it comes last, and no row clicks the
    // segment that is already selected. FeltTip follows Eraser so that the colour controls must
    // come back on after being disabled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickSegment(module()->brushSelector(), c.segment);
        settle();
        const auto active = activeBrush();
        ASSERT_TRUE(active);
        EXPECT_EQ(active->internalName(), QLatin1String(c.name));
        EXPECT_EQ(active->isBrushAnEraser(), c.eraser);
        EXPECT_EQ(brush(), active) << "the tool's brush is the scribble's";
        // The click reaches the tool and the brush first. The bar is then refreshed and the module
        // looked up again, so the checks below read its state for the new brush.
        refreshBar();
        inspector::ScribbleInspectorController* scribbleModule = module();
        ASSERT_TRUE(scribbleModule);
        EXPECT_EQ(scribbleModule->brushSelector()->selectedSegment(), c.segment);
        EXPECT_EQ(scribbleModule->brushColorWell()->isEnabled(), !c.eraser);
        EXPECT_EQ(scribbleModule->brushColorPicker()->isEnabled(), !c.eraser);
        EXPECT_EQ(controller->toolbarDrawingToolsControl()->selectedSegment(), 4);
    }
}

TEST_F(ScribbleInspectorTest, ASwatchOfTheStripColoursTheBrush)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    controls::HVColorPicker* picker = module()->brushColorPicker();
    ASSERT_TRUE(picker->activePalette());
    // A swatch far from the pencil's black.
    qint64 index = -1;
    QColor swatch;
    // A candidate needs a cell to click and an opaque colour of HSL lightness above 100. Pure red,
    // at about 127, would do; a dark blue of (0, 0, 128), at 64, would be passed over, as would
    // black at 0.
    for (qint64 candidate = 0; candidate < 65; ++candidate) {
        const QRectF cell = picker->rectForColorIndex(candidate);
        if (cell.isNull())
            continue;
        const QColor shown = picker->activePalette()->colors.value(candidate);
        if (shown.isValid() && shown.alpha() == 255 && shown.lightness() > 100) {
            index = candidate;
            swatch = shown;
            break;
        }
    }
    // An index still at -1 means that no candidate passed. Stopping here keeps -1 from being used
    // to work out where to click.
    ASSERT_GE(index, 0) << "no light swatch in the strip";
    const QPoint centre = picker->rectForColorIndex(index).center().toPoint();
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, centre);
    settle();
    EXPECT_EQ(brush()->color(), swatch);
    EXPECT_EQ(undoName(), QString()) << "brush settings take no undo step";
    refreshBar();
    EXPECT_EQ(module()->brushColorWell()->color(), swatch);
}

TEST_F(ScribbleInspectorTest, NothingInspectedHidesTheModuleAndItsActionsChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(launchWithBrush());
    inspector::ScribbleInspectorController* scribbleModule = module();
    // The module is fetched before the bar's list is emptied, and the same controller is then
    // refreshed by hand. The brush stays reachable through the fixture, so it can still be
    // compared afterwards.
    bar()->refreshWithSelectedObjectsWorker({});
    scribbleModule->refresh();
    EXPECT_TRUE(scribbleModule->view()->isHidden());
    const QColor before = brush()->color();
    scribbleModule->brushColorWell()->setColor(QColor(200, 10, 10));
    // The action is called directly because a hidden well can't be clicked. The well already holds
    // the new red, so a colour that got through to the brush would differ from the one saved
    // before.
    scribbleModule->takeBrushColorFrom(scribbleModule->brushColorWell());
    EXPECT_EQ(brush()->color(), before);
}

} // namespace
} // namespace tavlo::journeys
