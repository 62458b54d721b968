/*
 * Checks how far a nudge moves the selected figures and what else moves with them. A call gives
 * units for x and y and a mode, and together with the grid's snapping these decide between a step
 * of one point, a step of one grid size and a landing on a grid line. Single figures, groups,
 * stuck labels and attached lines each follow rules of their own. Tables of cases cover the
 * combinations, and several tests also require that a nudge leaves exactly one undo step. The
 * answer is no only when nothing in the selection may move, not when an edge or an attachment
 * holds it in place.
 */
#include "tools/ToolTestSupport.h"

#include "canvas/tools/ConnectingLine.h"

#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXBaseShape.h"

#include "platform/Localization.h"

#include <cmath>

using namespace tavlocore;

namespace {

// The grid's minor size: 96 / 4.
constexpr double kMinor = 24.0;

// Adds shapes, sets snapping for each axis and shortens the nudge call. Tests that never set
// snapping expect the steps of an unsnapped grid.
class IdeaSpaceViewNudgeTest : public CanvasToolTest {
protected:
    std::shared_ptr<TXBaseShape> addShape(const QRectF& bounds)
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(bounds);
        // A pen of 2 draws 1 point outside the bounds on every side. The edge test counts on this.
        shape->setPenWidth(2);
        return model.add(shape);
    }

    void setSnapping(bool horizontal, bool vertical)
    {
        model.context->quietly([&] {
            model.drawing->gridConstrainer()->setHorizontalSnapEnabled(horizontal);
            model.drawing->gridConstrainer()->setVerticalSnapEnabled(vertical);
        });
    }

    bool nudge(double x, double y, int mode) { return view->nudgeSelectedFiguresByXUnitsYUnitsMode(x, y, mode); }

    // The undo step bears the localized name, so the expected name is looked up in the same way.
    QString moveName() const { return platform::localizedString("Move"); }
};

// Covers an empty selection and a selection in which every figure is locked in some way.
TEST_F(IdeaSpaceViewNudgeTest, NothingMovableAnswersNoAndChangesNothing)
{
    const auto locked = addShape(QRectF(50, 50, 40, 40));
    const auto pinned = addShape(QRectF(150, 50, 40, 40));
    model.context->quietly([&] {
        locked->setRestriction(kTXRestrictionLocked);
        pinned->setRestriction(kTXRestrictionPositionLocked);
    });
    // Records a named step first. If a refused nudge opened an undo group or renamed the step, the
    // name or the grouping level checked at the end would differ.
    model.context->step([&] {
        pinned->setPenWidth(3);
        undo().setActionName(QStringLiteral("Earlier"));
    });

    EXPECT_FALSE(nudge(1, 0, 0)) << "nothing selected";
    view->addFiguresAsOnlySelection({locked, pinned});
    EXPECT_FALSE(nudge(1, 0, 0)) << "locked and position-locked figures stay";
    EXPECT_EQ(locked->bounds().topLeft(), QPointF(50, 50));
    EXPECT_EQ(pinned->bounds().topLeft(), QPointF(150, 50));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Earlier"));
    EXPECT_EQ(undo().groupingLevel(), 0);
}

TEST_F(IdeaSpaceViewNudgeTest, OneFigureMovesToWhereTheGridSendsItsOrigin)
{
    // With snapping off, mode 0 moves one point and mode 1 one grid size; with snapping on the two
    // change places. Mode 3 gives the same steps as mode 1. Modes 2 and 4 land on lines when
    // snapping is on: by (1, 1) in mode 2, 50 and 70 both go to 72, and by -1 in mode 4, 70 goes
    // back to 48. A distance of 0 still goes to the nearest line, so 50 becomes 48. Mode 17 acts
    // like mode 0.
    struct Case {
        bool snapping;
        double x, y;
        int mode;
        QPointF origin;
    };
    // From (50, 70): 50 and 70 lie between the grid's lines 48 and 72.
    const Case cases[] = {
        {false, 1, 0, 0, {51, 70}},
        {true, 1, 0, 0, {50 + kMinor, 70}},
        {false, 0, 1, 1, {50, 70 + kMinor}},
        {true, 0, 1, 1, {50, 71}},
        {true, 1, 1, 2, {72, 72}},
        {false, -1, 0, 3, {50 - kMinor, 70}},
        {true, -1, 0, 3, {49, 70}},
        {true, 0, -1, 4, {48, 48}},
        {true, 0, 0, 2, {48, 72}},
        {true, 1, 0, 17, {50 + kMinor, 70}},
    };
    for (const Case& c : cases) {
        // Every case gets a new shape, removed at the end of the round, so each starts from (50,
        // 70).
        const auto shape = addShape(QRectF(50, 70, 40, 30));
        setSnapping(c.snapping, c.snapping);
        view->addFigureAsOnlySelection(shape);
        // Empties the undo history, so that the step expected below can only come from this nudge.
        undo().removeAllActions();
        EXPECT_TRUE(nudge(c.x, c.y, c.mode));
        EXPECT_EQ(shape->bounds().topLeft(), c.origin) << "mode " << c.mode << " snapping " << c.snapping;
        EXPECT_EQ(shape->bounds().size(), QSizeF(40, 30));
        expectOneUndoStep(moveName());
        model.context->quietly([&] { model.layer->removeFigure(shape); });
    }
}

// A figure that belongs to a master would take its origin from there. The nudge therefore marks
// the origin as overridden, and a single undo takes back both the mark and the move.
TEST_F(IdeaSpaceViewNudgeTest, AnInstanceOfAMasterKeepsItsNudgedPlace)
{
    const auto shape = addShape(QRectF(50, 70, 40, 30));
    model.context->quietly(
        [&] { shape->setMasterAssetUUIDMasterFigureUUID(QStringLiteral("MASTER"), QStringLiteral("MASTER-FIGURE")); });
    view->addFigureAsOnlySelection(shape);
    ASSERT_TRUE(nudge(0, 1, 0));
    EXPECT_TRUE(shape->isOverridingMasterOrigin());
    undo().undo();
    EXPECT_FALSE(shape->isOverridingMasterOrigin());
    EXPECT_EQ(shape->bounds().topLeft(), QPointF(50, 70));
}

TEST_F(IdeaSpaceViewNudgeTest, ATextFigureOnLinedPaperIsNudgedFromItsFirstLine)
{
    // Lined paper means snapping on the vertical axis alone. The text line then goes to 96, so the
    // figure's top is 96 - 4 = 92, while x moves by a single point to 51. With both axes snapping
    // the figure's own corner lands on (72, 72) and the margin plays no part. With neither, both
    // axes move one point.
    struct Case {
        bool horizontal, vertical;
        QPointF origin;
    };
    // Mode 2 lands on the grid. Inset by its margin of 4, the text's first
    // line is at (54, 74): past line 72, so one line on is 96.
    const Case cases[] = {
        {false, true, {51, 92}},
        {true, true, {72, 72}},
        {false, false, {51, 71}},
    };
    for (const Case& c : cases) {
        const auto text = addTextFigure(QRectF(50, 70, 80, 30), QStringLiteral("Line"));
        // The expected 92 is worked out from this margin, so a different one stops the test here
        // with a clear reason.
        ASSERT_EQ(text->internalMargin(), 4.0);
        setSnapping(c.horizontal, c.vertical);
        view->addFigureAsOnlySelection(text);
        EXPECT_TRUE(nudge(1, 1, 2));
        EXPECT_EQ(text->bounds().topLeft(), c.origin) << c.horizontal << c.vertical;
        model.context->quietly([&] { model.layer->removeFigure(text); });
    }
}

TEST_F(IdeaSpaceViewNudgeTest, AGroupStepsByPointOrGridAsTheModeSays)
{
    struct Case {
        bool snapping;
        int mode;
        double step;
    };
    // Modes 0 and 1 swap with snapping as they do for one figure. Mode 3 without snapping and mode
    // 4 with it take a grid step, and mode 2 without snapping takes one point.
    const Case cases[] = {
        {false, 0, 1}, {false, 1, kMinor}, {true, 0, kMinor}, {true, 1, 1},
        {false, 3, kMinor}, {true, 4, kMinor}, {false, 2, 1},
    };
    for (const Case& c : cases) {
        const auto first = addShape(QRectF(100, 100, 40, 40));
        const auto second = addShape(QRectF(300, 200, 40, 40));
        setSnapping(c.snapping, c.snapping);
        view->addFiguresAsOnlySelection({first, second});
        undo().removeAllActions();
        // Both axes are tested at once with opposite signs, so x grows and y shrinks by the step.
        EXPECT_TRUE(nudge(1, -1, c.mode));
        EXPECT_EQ(first->bounds().topLeft(), QPointF(100 + c.step, 100 - c.step)) << "mode " << c.mode;
        EXPECT_EQ(second->bounds().topLeft(), QPointF(300 + c.step, 200 - c.step)) << "mode " << c.mode;
        expectOneUndoStep(moveName());
        model.context->quietly([&] {
            model.layer->removeFigure(first);
            model.layer->removeFigure(second);
        });
    }
}

TEST_F(IdeaSpaceViewNudgeTest, AGroupStopsAtTheTopAndLeftEdges)
{
    // The left value is where the drawn outline of the group starts, pen included. From 3, a move
    // of -10 is cut to -3, and from 0 nothing is left of it. A group already at -50 is neither
    // pushed further out nor pulled back to the edge, but can move to the right freely.
    struct Case {
        double left;
        double x;
        double moved;
    };
    // The pen of 2 reaches 1 point outside the bounds.
    const Case cases[] = {
        {3, -10, -3},
        {0, -10, 0},
        {3, 10, 10},
        {-50, -10, 0},
        {-50, 1, 1},
    };
    for (const Case& c : cases) {
        // One point is added so that the outline, not the bounds, starts at the wanted place. The
        // assertion below confirms it.
        const auto first = addShape(QRectF(c.left + 1, 300, 40, 40));
        const auto second = addShape(QRectF(c.left + 101, 400, 40, 40));
        view->addFiguresAsOnlySelection({first, second});
        ASSERT_EQ(TXBaseShape::realizedBoundsForShapes({first, second}).toAlignedRect().left(), c.left);
        EXPECT_TRUE(nudge(c.x, 0, 0)) << "the answer is yes even when the edge holds the group";
        EXPECT_EQ(first->bounds().left(), c.left + 1 + c.moved) << "from " << c.left << " by " << c.x;
        EXPECT_EQ(second->bounds().left(), c.left + 101 + c.moved);
        model.context->quietly([&] {
            model.layer->removeFigure(first);
            model.layer->removeFigure(second);
        });
    }

    // The outline starts at 5, so only 5 of the 10 points upward are used and the bounds end at 6
    // - 5 = 1.
    const auto top = addShape(QRectF(200, 6, 40, 40));
    const auto other = addShape(QRectF(300, 100, 40, 40));
    view->addFiguresAsOnlySelection({top, other});
    EXPECT_TRUE(nudge(0, -10, 0));
    EXPECT_EQ(top->bounds().top(), 1.0) << "the group's realized top stops at 0";
}

// A stuck figure's place is a fraction of its host's size, so nudging it changes that fraction and
// leaves the host where it is. If the host is selected too, only the host is moved and the label
// is carried along with its fraction unchanged.
TEST_F(IdeaSpaceViewNudgeTest, StuckFiguresMoveThroughTheirHost)
{
    const auto host = addShape(QRectF(100, 100, 200, 100));
    const auto label = addTextFigure(QRectF(0, 0, 20, 10), QStringLiteral("Label"));
    const auto other = addShape(QRectF(500, 500, 40, 40));
    model.context->quietly([&] { label->stickToFigureAtRelativePosition(host, QPointF(0.5, 0.5)); });
    // Reads the fraction anew at every call, since each nudge changes it.
    const auto spot = [&] { return label->stuckRelativePosition(); };

    view->addFiguresAsOnlySelection({host, label});
    ASSERT_TRUE(nudge(5, 0, 0));
    EXPECT_EQ(host->bounds().left(), 105.0);
    EXPECT_EQ(spot(), QPointF(0.5, 0.5)) << "selected with its host, it is not adjusted on its own";
    // The host now spans 105 to 305 across and 100 to 200 down, and half of each gives (205, 150).
    EXPECT_EQ(label->bounds().center(), QPointF(205, 150)) << "but moves with the host";

    struct Case {
        int mode;
        double x;
        QPointF spot;
    };
    // The step is a fraction of the host: 0.01 in modes 0, 2 and 3, 0.1 in mode 1 and 0.05 in mode
    // 4. In modes 2 and 3 only the direction counts: 3 units and 2 units both give 0.51.
    const Case cases[] = {
        {0, 1, {0.51, 0.5}},
        {1, -1, {0.4, 0.5}},
        {2, 3, {0.51, 0.5}},
        {3, 2, {0.51, 0.5}},
        {4, -1, {0.45, 0.5}},
    };
    for (const Case& c : cases) {
        // Puts the label back in the middle, so that the steps of earlier rounds do not add up.
        model.context->quietly([&] { label->stickToFigureAtRelativePosition(host, QPointF(0.5, 0.5)); });
        view->addFigureAsOnlySelection(label);
        undo().removeAllActions();
        ASSERT_TRUE(nudge(c.x, 0, c.mode));
        EXPECT_NEAR(spot().x(), c.spot.x(), 1e-9) << "mode " << c.mode;
        EXPECT_NEAR(spot().y(), c.spot.y(), 1e-9) << "mode " << c.mode;
        EXPECT_EQ(host->bounds().left(), 105.0) << "the host stays";
        expectOneUndoStep(moveName());
    }

    model.context->quietly([&] { label->stickToFigureAtRelativePosition(host, QPointF(0.5, 0.5)); });
    view->addFiguresAsOnlySelection({label, other});
    // One call, two measures: mode 1 moves the label by 0.1 of its host's height and the free
    // shape by one grid size.
    ASSERT_TRUE(nudge(0, 1, 1));
    EXPECT_NEAR(spot().y(), 0.6, 1e-9) << "with another figure, it is still adjusted through its host";
    EXPECT_EQ(other->bounds().top(), 500 + kMinor);
}

TEST_F(IdeaSpaceViewNudgeTest, AttachedLinesMoveOnlyTheirFreeEnds)
{
    // Snapping is on, so a grid step would be 24 points. This separates the rule for a line on its
    // own from the rule for a line in a group.
    setSnapping(true, true);
    const auto a = addShape(QRectF(100, 100, 40, 40));
    const auto b = addShape(QRectF(400, 100, 40, 40));
    const auto both = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false));
    const auto one = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false));
    model.context->quietly([&] {
        // The first line is attached at both ends. The other is tied to a shape at point 0 only,
        // and its point 1 at (300, 400) stays free.
        canvas::attachLineToCentres(both, a, b);
        one->setPoints({QPointF(0, 0), QPointF(300, 400)});
        one->setSnapInfoAtPointIndexToCenterOfFigure(0, a);
    });
    const auto bothPoints = both->points();
    // Read after the line has been attached, because the attached end is placed by the shape and
    // need not be at the (0, 0) set before.
    const QPointF tail = one->rotatedPointAtIndex(0);

    view->addFigureAsOnlySelection(both);
    // The answer is yes although no point moves, just as for a group held by the edge.
    EXPECT_TRUE(nudge(1, 0, 0));
    EXPECT_EQ(both->points(), bothPoints) << "a line attached at every end stays";

    view->addFigureAsOnlySelection(one);
    EXPECT_TRUE(nudge(1, -1, 0));
    EXPECT_EQ(one->rotatedPointAtIndex(0), tail);
    EXPECT_EQ(one->rotatedPointAtIndex(1), QPointF(301, 399)) << "alone, one unit is one point whatever the grid";

    const auto loose = addShape(QRectF(600, 600, 40, 40));
    view->addFiguresAsOnlySelection({one, loose});
    EXPECT_TRUE(nudge(0, 1, 0));
    // The group's step is one grid size, so the free end goes from 399 to 423 and the attached end
    // stays.
    EXPECT_EQ(one->rotatedPointAtIndex(1), QPointF(301, 399 + kMinor)) << "in a group it takes the group's step";
    EXPECT_EQ(one->rotatedPointAtIndex(0), tail);
}

// Ties three things to one leader: a follower by UUID, a line by its first end and a label stuck
// to the middle of the top edge. Only the leader is selected at first, and all of them must move
// within one undo step.
TEST_F(IdeaSpaceViewNudgeTest, WhatIsTiedToTheMovedFiguresComesAlong)
{
    const auto leader = addShape(QRectF(100, 100, 40, 40));
    const auto follower = addShape(QRectF(200, 100, 40, 40));
    const auto target = addShape(QRectF(400, 400, 40, 40));
    const auto line = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false));
    const auto label = addTextFigure(QRectF(0, 0, 20, 10), QStringLiteral("Label"));
    model.context->quietly([&] {
        follower->setLeadingFigureUUID(leader->uuid());
        canvas::attachLineToCentres(line, leader, target);
        label->stickToFigureAtRelativePosition(leader, QPointF(0.5, 0.0));
    });

    view->addFigureAsOnlySelection(leader);
    ASSERT_TRUE(nudge(1, 0, 0));
    EXPECT_EQ(leader->bounds().left(), 101.0);
    EXPECT_EQ(follower->bounds().left(), 201.0) << "the follower moves once, with its leader";
    EXPECT_EQ(line->rotatedPointAtIndex(0), leader->bounds().center()) << "the attached line follows";
    // The leader now starts at 101 and is 40 wide, so the middle of its top edge is at (121, 100).
    EXPECT_EQ(label->bounds().center(), QPointF(121, 100)) << "the stuck label follows";
    expectOneUndoStep(moveName());

    // The follower could be moved twice, once as a selected figure and once by its leader. It has
    // to end at 202, not 203.
    view->addFiguresAsOnlySelection({leader, follower});
    ASSERT_TRUE(nudge(1, 0, 0));
    EXPECT_EQ(leader->bounds().left(), 102.0);
    EXPECT_EQ(follower->bounds().left(), 202.0) << "listed and following, it still moves once";
}

TEST_F(IdeaSpaceViewNudgeTest, AReadOnlyCanvasMovesNothing)
{
    const auto shape = addShape(QRectF(50, 50, 40, 40));
    view->addFigureAsOnlySelection(shape);
    // Set only after the shape has been added and selected, so the refusal comes from the canvas
    // and not from an empty selection.
    model.context->readOnly = true;
    EXPECT_FALSE(nudge(1, 0, 0));
    EXPECT_EQ(shape->bounds().topLeft(), QPointF(50, 50));
}

} // namespace
