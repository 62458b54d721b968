/*
 * Checks the grid of a drawing: how it nudges a point, what its setters accept, and that its
 * settings can be undone and saved. The nudge cases run as one parameterized test that sets up a
 * new grid for each row of the table. The other tests go through the setters or a whole
 * TXGridSettings value, which lets them compare the settings in one go after undo, redo or a trip
 * through the codec.
 */
#include "FigureTestContext.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/drawing/TXGridConstrainer.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// One row of the nudge table. The horizontal snap rules x and the vertical snap rules y, each by
// itself, and the units are signed counts of steps along that axis.
struct NudgeCase {
    const char* name;
    bool horizontalSnap;
    bool verticalSnap;
    int mode;
    QPointF point;
    double xUnits;
    double yUnits;
    QPointF expected;
};

// Minor size 10 (major 40 in 4 steps).
const NudgeCase kNudgeCases[] = {
    // Mode 0: a unit is the minor size on a snapping axis, else a point.
    {"mode 0, no snapping: points", false, false, 0, QPointF(13, 7), 1, -2, QPointF(14, 5)},
    {"mode 0, both snap: minor steps", true, true, 0, QPointF(13, 7), 1, -2, QPointF(23, -13)},
    {"mode 0, lined paper: y in steps, x in points", false, true, 0, QPointF(13, 7), 1, 1, QPointF(14, 17)},
    {"mode 0, zero units leave the point", true, true, 0, QPointF(13, 7), 0, 0, QPointF(13, 7)},
    // Mode 1: the reverse.
    {"mode 1, no snapping: minor steps", false, false, 1, QPointF(13, 7), 1, -2, QPointF(23, -13)},
    {"mode 1, both snap: points", true, true, 1, QPointF(13, 7), 1, -2, QPointF(14, 5)},
    {"mode 1, lined paper: x in steps, y in points", false, true, 1, QPointF(13, 7), 1, 1, QPointF(23, 8)},
    // Mode 2: as mode 0, landing on the grid where it snaps.
    {"mode 2, zero units snap to the nearest line", true, true, 2, QPointF(13, 17), 0, 0, QPointF(10, 20)},
    {"mode 2, lined paper snaps y only", false, true, 2, QPointF(13, 17), 0, 0, QPointF(13, 20)},
    {"mode 2, no snapping leaves the point", false, false, 2, QPointF(13, 17), 0, 0, QPointF(13, 17)},
    {"mode 2, one unit on to the next line", true, true, 2, QPointF(13, 17), 1, 1, QPointF(20, 20)},
    {"mode 2, one unit back to the line before", true, true, 2, QPointF(13, 17), -1, -1, QPointF(10, 10)},
    {"mode 2, from a line a whole step", true, true, 2, QPointF(20, 20), 1, -1, QPointF(30, 10)},
    {"mode 2, two units", true, true, 2, QPointF(13, 17), 2, -2, QPointF(30, 0)},
    {"mode 2, points where it does not snap", true, false, 2, QPointF(13, 17), 1, 1, QPointF(20, 18)},
    // Modes the grid does not know count as 0.
    {"mode 7 counts as 0", true, true, 7, QPointF(13, 7), 1, 0, QPointF(23, 7)},
};

class GridNudge : public testing::TestWithParam<NudgeCase> {};

// In modes 0 and 1 the step is added as it is: x 13 plus one minor step gives 23, off the grid.
// Mode 2 counts grid lines instead where it snaps: from y 17 one unit forward gives 20 and two
// units back give 10 and then 0, while from 20, already on a line, one unit forward gives 30.
TEST_P(GridNudge, StepsByTheTableOfModes)
{
    const NudgeCase& c = GetParam();
    auto drawing = TXBaseDrawing::create();
    TXGridConstrainer& grid = *drawing->gridConstrainer();
    grid.setMajorSize(40);
    grid.setMinorStepsPerMajor(4);
    grid.setHorizontalSnapEnabled(c.horizontalSnap);
    grid.setVerticalSnapEnabled(c.verticalSnap);
    // The expected points are worked out for steps of 40 / 4 = 10, so the test stops here if the
    // minor size differs.
    ASSERT_DOUBLE_EQ(grid.minorSize(), 10);
    const QPointF result = grid.nudgePointByXUnitsByYUnitsMode(c.point, c.xUnits, c.yUnits, c.mode);
    EXPECT_DOUBLE_EQ(result.x(), c.expected.x()) << c.name;
    EXPECT_DOUBLE_EQ(result.y(), c.expected.y()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, GridNudge, testing::ValuesIn(kNudgeCases));

TEST(TXGridConstrainer, SettingsStayInTheirRangesAndTellWhetherTheGridIsActive)
{
    auto drawing = TXBaseDrawing::create();
    TXGridConstrainer& grid = *drawing->gridConstrainer();
    EXPECT_FALSE(grid.isActive()) << "a new idea space has a grid that neither draws nor snaps";
    // Too small a size is raised to the minimum instead of being refused.
    grid.setMajorSize(-5);
    EXPECT_EQ(grid.majorSize(), kTXGridMinimumMajorSize);
    // NaN compares false with every number, so a plain range check could let it through.
    grid.setMajorSize(std::nan(""));
    EXPECT_EQ(grid.majorSize(), kTXGridMinimumMajorSize) << "not a number changes nothing";
    grid.setMinorStepsPerMajor(0);
    EXPECT_EQ(grid.minorStepsPerMajor(), 1) << "the minor size can never be infinite";
    grid.setStyle(9);
    EXPECT_EQ(grid.style(), 0);
    // A default QColor is invalid; the grid has to hold a usable colour even after being given
    // one.
    grid.setMinorLineColor(QColor());
    EXPECT_TRUE(grid.minorLineColor().isValid());
    // Drawing along one axis is enough to make the grid active, without any snapping.
    grid.setVerticalDrawn(true);
    EXPECT_TRUE(grid.isActive());
    EXPECT_FALSE(grid.isSnapping());
}

TEST(TXGridConstrainer, EveryChangeIsUndoneAndTheDrawingHearsOfIt)
{
    DrawingFixture fixture;
    TXGridConstrainer& grid = *fixture.drawing->gridConstrainer();
    const TXGridSettings before = grid.settings();
    // Six setters in one step make a single undo, which has to bring back the whole settings
    // value.
    fixture.context->step([&] {
        grid.setStyle(1);
        grid.setMajorSize(50);
        grid.setMinorStepsPerMajor(5);
        grid.setMajorLineColor(QColor(Qt::red));
        grid.setHorizontalDrawn(true);
        grid.setVerticalSnapEnabled(true);
    });
    EXPECT_EQ(grid.minorSize(), 10);
    EXPECT_FALSE(fixture.context->changes.isEmpty());
    const TXGridSettings after = grid.settings();
    fixture.context->undo.undo();
    EXPECT_EQ(grid.settings(), before);
    fixture.context->undo.redo();
    EXPECT_EQ(grid.settings(), after);

    // Style is 1 after the redo, so a refused change leaves 1 and an accepted one would leave 0.
    fixture.context->readOnly = true;
    grid.setStyle(0);
    EXPECT_EQ(grid.style(), 1) << "a read-only project keeps its grid";
}

TEST(TXGridConstrainer, TheGridIsSavedWithTheIdeaSpace)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    TXGridSettings settings;
    settings.style = 1;
    settings.majorSize = 72.5;
    settings.minorStepsPerMajor = 6;
    settings.majorLineColor = QColor(10, 20, 30);
    // The alpha of 70 here and the fraction in 72.5 above would show up a codec that drops either.
    settings.minorLineColor = QColor(40, 50, 60, 70);
    settings.horizontalDrawn = true;
    settings.verticalDrawn = true;
    settings.horizontalSnapEnabled = true;
    settings.verticalSnapEnabled = true;
    drawing->gridConstrainer()->setSettings(settings);
    TXError error;
    const auto decoded = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*drawing), &error);
    ASSERT_TRUE(decoded) << error.localizedDescription.toStdString();
    EXPECT_EQ(decoded->gridConstrainer()->settings(), settings);

    // A grid with nothing set must come back equal to default settings too.
    const auto plain = TXDrawingCodec::decodeDrawing(
        TXDrawingCodec::encodeDrawing(*TXBaseDrawing::createWithDefaultLayer()), &error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->gridConstrainer()->settings(), TXGridSettings());
}

} // namespace
