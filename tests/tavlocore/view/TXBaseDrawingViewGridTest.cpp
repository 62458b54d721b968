/*
 * Checks that the view rounds a point to the nearest grid step on each axis whose snapping is on,
 * and otherwise leaves it alone.
 */
#include "ViewTestSupport.h"

#include "tavlocore/drawing/TXGridConstrainer.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

TEST(TXBaseDrawingViewGrid, ConstrainPointSnapsOnTheAxesTheGridSnaps)
{
    DrawingFixture fixture;
    TXBaseDrawingView view;
    view.setDrawing(fixture.drawing);
    TXGridConstrainer& grid = *fixture.drawing->gridConstrainer();
    grid.setMajorSize(48);
    // The step is 48 / 2 = 24, so 37 rounds up to 48, 35 down to 24 and 13.5 up to 24.
    grid.setMinorStepsPerMajor(2);
    EXPECT_EQ(view.constrainPoint(QPointF(13.5, 37)), QPointF(13.5, 37)) << "a grid that does not snap";

    // Lined paper: text lines snap, positions along them do not.
    grid.setHorizontalDrawn(true);
    grid.setVerticalSnapEnabled(true);
    EXPECT_EQ(view.constrainPoint(QPointF(13.5, 37)), QPointF(13.5, 48));
    EXPECT_EQ(view.constrainPoint(QPointF(13.5, 35)), QPointF(13.5, 24));

    grid.setHorizontalSnapEnabled(true);
    EXPECT_EQ(view.constrainPoint(QPointF(13.5, 37)), QPointF(24, 48));

    // Without a drawing there is no grid, and the point passes through.
    view.setDrawing(nullptr);
    EXPECT_EQ(view.constrainPoint(QPointF(13.5, 37)), QPointF(13.5, 37));
}

} // namespace
