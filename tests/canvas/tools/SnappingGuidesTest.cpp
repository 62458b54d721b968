/*
 * Checks snapping first as plain functions and then through real drags. snapRectToFigures and
 * snapRectToGuidelines take a rectangle with settings and return an adjustment, a flag for each
 * axis and the guide lines, so they are tested with figures that are in no drawing. The later
 * tests drag a figure with the mover and look at where it lands and which guides it holds while
 * the button is down. They also show that guidelines take precedence over figures and that a
 * modifier or a drag of lines alone leaves the position unsnapped.
 */
#include "MoverTestSupport.h"

#include "canvas/tools/ConnectingLine.h"

#include "tavlocore/figures/TXLineFigure.h"

using namespace tavlocore;

namespace {

// Candidates whose realized bounds are exactly their bounds.
std::shared_ptr<TXTextFigure> looseFigure(const QRectF& bounds)
{
    auto figure = TXTextFigure::create();
    figure->setFreeFormSizing(true);
    figure->setBounds(bounds);
    return figure;
}

TEST(SnappingGuidesTest, EdgesSnapWithinThreePointsAndNotBeyond)
{
    const canvas::SnapSettings settings;
    const QRectF target(200, 200, 100, 50);
    auto candidate = looseFigure(target);
    // Offsets are measured from the realized bounds, so the exact limit is tested even if these
    // differ from the bounds that were set.
    const QRectF anchor = candidate->realizedBounds();
    struct Case {
        double offset;
        bool snaps;
    };
    // The limit is inclusive and holds on both sides: 3.0 and -3.0 snap, 3.01 does not. The
    // adjustment is what must be added to the moving rectangle, so an offset of 3.0 gives -3.0. A
    // width of 30 against 100 keeps the centres and right edges out of reach.
    for (const Case& c : {Case{3.0, true}, Case{-3.0, true}, Case{3.01, false}, Case{0.5, true}}) {
        SCOPED_TRACE(c.offset);
        // Well away vertically, so only the left edges can meet.
        const QRectF moving(anchor.left() + c.offset, anchor.top() + 300, 30, 30);
        TXFigureList candidates{candidate};
        const auto result = canvas::snapRectToFigures(moving, candidates, settings);
        EXPECT_EQ(result.snappedX, c.snaps);
        EXPECT_FALSE(result.snappedY);
        if (c.snaps) {
            EXPECT_DOUBLE_EQ(result.adjustment.x(), -c.offset);
            ASSERT_EQ(result.guides.size(), 1u);
            // The guide runs down the shared left edge over both rectangles.
            EXPECT_DOUBLE_EQ(result.guides.front().line.x1(), result.guides.front().line.x2());
            EXPECT_NEAR(result.guides.front().line.y1(), anchor.top(), 1.0);
        } else {
            EXPECT_TRUE(result.guides.empty());
        }
    }
}

TEST(SnappingGuidesTest, EdgeWinsOverCentreAndNearerCandidateWins)
{
    const canvas::SnapSettings settings;
    // Same width as the moving rectangle: left edges and centres are both within reach.
    auto sameWidth = looseFigure(QRectF(100, 100, 50, 50));
    const QRectF a = sameWidth->realizedBounds();
    TXFigureList one{sameWidth};
    // With equal widths and a shift of 2, the left edges, centres and right edges are all 2 points
    // apart. An adjustment of -2 would fit each of them, so only the position of the guide tells
    // which one was chosen.
    const QRectF moving(a.left() + 2, a.top() + 200, a.width(), 20);
    auto result = canvas::snapRectToFigures(moving, one, settings);
    ASSERT_TRUE(result.snappedX);
    EXPECT_DOUBLE_EQ(result.adjustment.x(), -2.0);
    ASSERT_EQ(result.guides.size(), 1u);
    EXPECT_NEAR(result.guides.front().line.x1(), a.left(), 1.0) << "the guide is the left edge, not the centre";

    // Two candidates offer a left edge; the nearer one wins although its hit is larger.
    auto farOne = looseFigure(QRectF(moving.left() - 1, 700, 40, 40));
    // The far figure's edge is 1 point off and this one's 2.5, but this one lies 5 points below
    // the moving rectangle and the other hundreds. The distance between the figures decides, so
    // the adjustment is about 2.5 and not -1.
    auto nearOne = looseFigure(QRectF(moving.left() + 2.5, moving.bottom() + 5, 40, 40));
    TXFigureList two{farOne, nearOne};
    result = canvas::snapRectToFigures(moving, two, settings);
    ASSERT_TRUE(result.snappedX);
    EXPECT_DOUBLE_EQ(result.adjustment.x(), nearOne->realizedBounds().left() - moving.left());
}

TEST(SnappingGuidesTest, CentreSnapsWhenNoEdgeIsNear)
{
    canvas::SnapSettings settings;
    auto wide = looseFigure(QRectF(100, 100, 200, 50));
    const QRectF w = wide->realizedBounds();
    TXFigureList candidates{wide};
    // The centre is 2 points to the right of the wide figure's centre, while the edges are about
    // 90 points from its edges, so nothing but the centres can meet.
    const QRectF moving(w.center().x() - 10 + 2, 400, 20, 20);
    auto result = canvas::snapRectToFigures(moving, candidates, settings);
    ASSERT_TRUE(result.snappedX);
    EXPECT_DOUBLE_EQ(result.adjustment.x(), -2.0);
    // The same rectangle with centres off finds nothing, which confirms where the snap above came
    // from.
    settings.centers = false;
    result = canvas::snapRectToFigures(moving, candidates, settings);
    EXPECT_FALSE(result.snappedX);
}

TEST(SnappingGuidesTest, GuidelinesOfTheIdeaSpace)
{
    canvas::SnapSettings settings;
    // On a space of 1000 by 800 this puts the side margin lines at 20 and 980; the centre lines
    // are at 500 and 400. A rectangle at 476, 376 has its centre at 501, 401 and so moves by -1 on
    // both axes. The top edge case ends at 1, not at 0.
    settings.margin = 20;
    const QSizeF size(1000, 800);
    struct Case {
        QRectF rect;
        QPointF adjustment;
    };
    for (const Case& c : {Case{QRectF(22, 300, 50, 50), QPointF(-2, 0)},      // left margin line
                          Case{QRectF(300, 18.5, 50, 50), QPointF(0, 1.5)},   // top margin line
                          Case{QRectF(300, 2, 50, 50), QPointF(0, -1)},       // top edge line
                          Case{QRectF(926, 300, 50, 50), QPointF(4 - 0, 0)},  // right margin: 980 - 976
                          Case{QRectF(476, 376, 50, 50), QPointF(-1, -1)},    // both centre lines
                          Case{QRectF(300, 300, 50, 50), QPointF(0, 0)}}) {
        SCOPED_TRACE(c.rect.x());
        const auto result = canvas::snapRectToGuidelines(c.rect, size, settings);
        // The right edge is at 926 + 50 = 976, beyond the reach of the line at 980, so this row
        // checks the flag and not the adjustment.
        if (c.rect.x() == 926) {
            EXPECT_FALSE(result.snappedX) << "4 points is out of reach";
            continue;
        }
        EXPECT_EQ(result.adjustment, c.adjustment);
        // Each snapped axis adds one guide: two for the centre row, none for the last row.
        EXPECT_EQ(result.guides.size(), size_t(result.snappedX) + size_t(result.snappedY));
    }
}

TEST(SnappingGuidesTest, ControlModeRecordsTheAutoLayoutMask)
{
    const canvas::SnapSettings settings;
    const QSizeF size(1000, 800);
    // The fourth argument passes in a layout mask and the result carries the updated one. The
    // horizontal centre, 501, snaps to 500, which sets the left and right bits together.
    auto centre = canvas::snapRectToGuidelines(QRectF(476, 300, 50, 50), size, settings, 0u);
    ASSERT_TRUE(centre.autoLayoutMask);
    EXPECT_EQ(*centre.autoLayoutMask & (canvas::kSnapAutoLayoutLeft | canvas::kSnapAutoLayoutRight),
              canvas::kSnapAutoLayoutLeft | canvas::kSnapAutoLayoutRight);
    ASSERT_FALSE(centre.guides.empty());
    EXPECT_EQ(centre.guides.front().color, QColor::fromRgbF(0.9f, 0.f, 0.f, 1.f));

    // No line is in reach on either axis here, and the left and top bits passed in come back as
    // right and bottom.
    auto open = canvas::snapRectToGuidelines(QRectF(300, 300, 50, 50), size, settings,
                                             canvas::kSnapAutoLayoutLeft | canvas::kSnapAutoLayoutTop);
    EXPECT_EQ(*open.autoLayoutMask, quint32(canvas::kSnapAutoLayoutRight | canvas::kSnapAutoLayoutBottom));
}

class SnappingMoverTest : public MoverFixture {
protected:
    void SetUp() override
    {
        MoverFixture::SetUp();
        // The first switch is for guidelines and the second for figures, so here only other
        // figures can pull.
        setSnapping(false, true);
        anchor = addTextFigure(QRectF(400, 100, 80, 40), QStringLiteral("Anchor"));
        moving = addTextFigure(QRectF(100, 300, 80, 40), QStringLiteral("Moving"));
        undo().removeAllActions();
    }

    std::shared_ptr<TXTextFigure> anchor;
    std::shared_ptr<TXTextFigure> moving;
};

TEST_F(SnappingMoverTest, DragSnapsToANearbyEdgeAndShowsTheGuideUntilRelease)
{
    // The figure is grabbed 20 points in from its top left corner, so without snapping its left
    // edge is the pointer's x minus 20: 418 gives 398.
    click(QPointF(120, 320));
    press(QPointF(120, 320));
    // The left edge comes 2 points short of the anchor's left edge, far below it.
    dragTo(QPointF(418, 500));
    EXPECT_EQ(moving->bounds().topLeft(), QPointF(400, 480));
    ASSERT_FALSE(mover().snapGuides().empty());
    EXPECT_DOUBLE_EQ(mover().snapGuides().front().line.x1(), mover().snapGuides().front().line.x2());
    // Further away the pull lets go.
    dragTo(QPointF(430, 500));
    EXPECT_EQ(moving->bounds().topLeft(), QPointF(410, 480));
    EXPECT_TRUE(mover().snapGuides().empty());
    // This gives a left edge of 401, pulled back to 400 from the other side. The exact 410 before
    // it shows that an earlier pull leaves no offset behind.
    dragTo(QPointF(421, 500));
    EXPECT_EQ(moving->bounds().topLeft(), QPointF(400, 480));
    release(QPointF(421, 500));
    EXPECT_TRUE(mover().snapGuides().empty());
    expectOneUndoStep(QStringLiteral("Move"));
}

TEST_F(SnappingMoverTest, CommandSuspendsSnapping)
{
    click(QPointF(120, 320));
    press(QPointF(120, 320));
    // With the modifier held, the left edge stays at 398, although the anchor's edge at 400 is
    // within reach. Qt reports the Command key on macOS as ControlModifier by default.
    dragTo(QPointF(418, 500), Qt::ControlModifier);
    EXPECT_EQ(moving->bounds().topLeft(), QPointF(398, 480));
    EXPECT_TRUE(mover().snapGuides().empty());
    release(QPointF(418, 500), Qt::ControlModifier);
}

TEST_F(SnappingMoverTest, GuidesOffStillSnapsButDrawsNothing)
{
    // The preference affects only the guides: the position is still pulled to 400.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, tavlocore::kTXPreferencesIdeaspaceShowSnapGuides);
    click(QPointF(120, 320));
    press(QPointF(120, 320));
    dragTo(QPointF(418, 500));
    EXPECT_EQ(moving->bounds().topLeft(), QPointF(400, 480));
    EXPECT_TRUE(mover().snapGuides().empty());
    release(QPointF(418, 500));
}

TEST_F(SnappingMoverTest, GuidelinesWinOverFigures)
{
    setSnapping(true, true);
    click(QPointF(120, 320));
    press(QPointF(120, 320));
    // Left edge 2 points from the anchor's, top 1 point off the top margin line.
    const double marginTop = 20 - (moving->realizedBounds().top() - moving->bounds().top());
    // The pointer goes from 320 by the same amount as the figure's top goes from 300 to marginTop
    // + 1, which would put the realized top at 21, one point below the margin line.
    dragTo(QPointF(418, 320 + (marginTop + 1) - 300));
    // Pulled onto the margin line, to the whole point the mover keeps.
    EXPECT_NEAR(moving->realizedBounds().top(), 20.0, 0.5);
    EXPECT_EQ(moving->bounds().left(), 398.0) << "no figure snapping in the same step";
    release(QPointF(418, 40));
}

TEST_F(SnappingMoverTest, DraggingOnlyLinesNeverSnaps)
{
    auto line = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(0, false));
    model.context->quietly([&] { line->setPoints({QPointF(100, 600), QPointF(200, 650)}); });
    view->addFigureAsOnlySelection(line);
    press(QPointF(150, 625));
    // The drag covers 302 points and brings the line's left end to 402, 2 points from the anchor's
    // left edge. A text figure would be pulled to 400 there.
    dragTo(QPointF(452, 625));
    release(QPointF(452, 625));
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(402, 600));
}

} // namespace
