/*
 * Drives the selection tool through presses, drags and releases on a view, then checks the
 * selection, the figures' bounds, the active helper and the undo stack. The fixture puts two text
 * figures apart from each other, activates the tool and empties the undo stack, so a step found
 * later comes from the test itself. Whole clicks and drags are used where only the outcome counts;
 * press, dragTo and release are split where the state in mid-gesture matters. Cases that depend on
 * time advance a clock by hand instead of waiting.
 */
#include "ToolTestSupport.h"

#include "canvas/tools/SelectMoverTool.h"
#include "canvas/tools/SelectRubberbandTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/TextTool.h"

#include "platform/UserDefaults.h"

#include <QTest>

using namespace tavlocore;

namespace {

class SelectToolTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        first = addTextFigure(QRectF(100, 100, 80, 40), QStringLiteral("First"));
        second = addTextFigure(QRectF(300, 100, 80, 40), QStringLiteral("Second"));
        tool = std::make_shared<canvas::SelectTool>();
        view->setActiveTool(tool);
        // Setup must leave nothing to undo, because the tests read canUndo() as proof that a
        // gesture did or did not record a step.
        undo().removeAllActions();
    }

    std::shared_ptr<TXTextFigure> first;
    std::shared_ptr<TXTextFigure> second;
    std::shared_ptr<canvas::SelectTool> tool;
};

TEST_F(SelectToolTest, ClickSelectsTheFigureAndEmptyCanvasClearsTheSelection)
{
    click(QPointF(120, 120));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first});
    click(QPointF(320, 120));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{second});
    click(QPointF(600, 500));
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_EQ(tool->helperTool(), nullptr);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(SelectToolTest, WidgetMouseEventsReachTheTool)
{
    // QTest posts to the widget itself, so the canvas point has to be converted to whole widget
    // pixels first; the other tests skip that conversion by using click().
    QTest::mouseClick(view, Qt::LeftButton, {}, view->convertPointToWidget(QPointF(320, 120)).toPoint());
    EXPECT_EQ(view->selectedFigures(), TXFigureList{second});
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, view->convertPointToWidget(QPointF(120, 120)).toPoint());
    EXPECT_EQ(view->selectedFigures().size(), 2u);
}

TEST_F(SelectToolTest, ShiftClickTogglesAFigureInAndOutOfTheSelection)
{
    click(QPointF(120, 120));
    click(QPointF(320, 120), Qt::ShiftModifier);
    EXPECT_EQ(view->selectedFigures().size(), 2u);
    click(QPointF(120, 120), Qt::ShiftModifier);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{second});
    // Option turns the extending press back into a plain one.
    click(QPointF(120, 120), Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first});
}

TEST_F(SelectToolTest, ShiftClickOnEmptyCanvasKeepsTheSelection)
{
    click(QPointF(120, 120));
    click(QPointF(600, 500), Qt::ShiftModifier);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first});
}

TEST_F(SelectToolTest, DragMovesTheSelectionAsOneUndoStepNamedMove)
{
    click(QPointF(120, 120));
    click(QPointF(320, 120), Qt::ShiftModifier);
    // The press has no Shift but lands on a figure that is already selected, so it must not reduce
    // the selection to that figure. Both then move by (30, 40): the first goes from (100, 100) to
    // (130, 140).
    drag(QPointF(320, 120), QPointF(350, 160));

    EXPECT_EQ(first->bounds(), QRectF(130, 140, 80, 40));
    EXPECT_EQ(second->bounds(), QRectF(330, 140, 80, 40));
    EXPECT_EQ(view->selectedFigures().size(), 2u);
    expectOneUndoStep(QStringLiteral("Move"));

    undo().undo();
    EXPECT_EQ(first->bounds(), QRectF(100, 100, 80, 40));
    EXPECT_EQ(second->bounds(), QRectF(300, 100, 80, 40));
    EXPECT_TRUE(undo().groupsByEvent() == false) << "grouping by event restored to the context's setting";
}

TEST_F(SelectToolTest, MovementBeyondFourPointsIsAMove)
{
    struct Case {
        double distance;
        bool moves;
    };
    // The distance is applied to both axes, so the 4.0 case travels about 5.66 points in a
    // straight line and still must not count as a move.
    for (const Case& c : {Case{4.0, false}, Case{4.5, true}}) {
        SCOPED_TRACE(c.distance);
        // Both cases run on one fixture. The bounds go back before the undo stack is emptied, so a
        // step left by resetting them cannot be mistaken for a move.
        first->setBounds(QRectF(100, 100, 80, 40));
        undo().removeAllActions();
        view->clearSelection();
        drag(QPointF(120, 120), QPointF(120 + c.distance, 120 + c.distance));
        EXPECT_EQ(first->bounds().topLeft() != QPointF(100, 100), c.moves);
        EXPECT_EQ(undo().canUndo(), c.moves);
    }
}

TEST_F(SelectToolTest, LockedFigureIsNotMovedAndStartsTheRubberBand)
{
    for (quint32 restriction : {quint32(kTXRestrictionLocked), quint32(kTXRestrictionPositionLocked)}) {
        SCOPED_TRACE(restriction);
        // The restriction is set through quietly() because the stack is not emptied again before
        // the check that nothing can be undone.
        model.context->quietly([&] { first->setRestrictions(restriction); });
        view->clearSelection();
        press(QPointF(120, 120));
        // The helper is already chosen at the press, before the pointer has moved.
        EXPECT_EQ(tool->helperTool(), tool->rubberbandHelper());
        dragTo(QPointF(200, 200));
        release(QPointF(200, 200));
        EXPECT_EQ(first->bounds(), QRectF(100, 100, 80, 40));
        EXPECT_FALSE(undo().canUndo());
    }
}

TEST_F(SelectToolTest, DragOnEmptyCanvasMovesNothingAndClearsTheSelection)
{
    click(QPointF(120, 120));
    drag(QPointF(600, 500), QPointF(700, 600));
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_EQ(first->bounds(), QRectF(100, 100, 80, 40));
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(SelectToolTest, GlowShowsOnlyDuringARubberBandAndReturnsAfterTheRelease)
{
    press(QPointF(600, 500));
    dragTo(QPointF(650, 550));
    EXPECT_TRUE(view->glowVisible());
    release(QPointF(650, 550));

    // Moving a figure hides the glow and the accessories until the release, whereas the rubber
    // band above leaves the glow visible.
    press(QPointF(120, 120));
    dragTo(QPointF(150, 150));
    EXPECT_FALSE(view->glowVisible());
    EXPECT_FALSE(view->accessoriesVisible());
    release(QPointF(150, 150));
    EXPECT_TRUE(view->glowVisible());
    EXPECT_TRUE(view->accessoriesVisible());
}

TEST_F(SelectToolTest, DragOnAHandleResizesTheFigureAsOneUndoStep)
{
    click(QPointF(120, 120));
    const auto handle = view->findAccessoryAtLocationForFigure(kTXAccessoryLocationBottomRight, first);
    ASSERT_NE(handle, nullptr);
    const QPointF corner = handle->bounds().center();
    // The drag starts at the handle's centre, so its offset carries straight over to the corner:
    // the right edge ends 40 points further on while the top left corner stays put.
    drag(corner, corner + QPointF(40, 30));

    EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 100));
    EXPECT_NEAR(first->bounds().right(), corner.x() + 40, 0.01);
    // No undo group may stay open, and a single undo has to empty the stack and bring back the old
    // bounds, which shows that the resize was one step.
    EXPECT_EQ(undo().groupingLevel(), 0);
    ASSERT_TRUE(undo().canUndo());
    undo().undo();
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(first->bounds(), QRectF(100, 100, 80, 40));
}

TEST_F(SelectToolTest, DoubleClickOnATextFigureStartsEditingIt)
{
    click(QPointF(120, 120));
    // The 2 is the click count, which makes this the second half of a double click. Opening the
    // editor must not record a step by itself.
    click(QPointF(120, 120), {}, 2);
    EXPECT_EQ(view->figureBeingEdited(), first);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(SelectToolTest, SecondPressOnASelectedFigureEditsItWithinTheClickClickInterval)
{
    struct Case {
        double interval;
        bool edits;
    };
    // The limit is exclusive: 2.9 after the arming click still edits, exactly 3.0 does not.
    for (const Case& c : {Case{2.9, true}, Case{3.0, false}}) {
        SCOPED_TRACE(c.interval);
        view->stopEditingFigure();
        view->clearSelection();
        click(QPointF(120, 120)); // selects
        // Keeps the selecting click and the arming click further apart than the interval, so only
        // the pair that follows is measured.
        clock += 10;
        click(QPointF(120, 120)); // arms click-click
        clock += c.interval;
        // Lands 4 points away on each axis, so the second press need not hit the very same spot.
        click(QPointF(124, 124));
        EXPECT_EQ(view->figureBeingEdited() == first, c.edits);
        clock += 10;
    }
}

TEST_F(SelectToolTest, ClickClickIsOffWithAZeroInterval)
{
    // Zero switches click-click off. The gap of 1 used below would otherwise be well inside the
    // limit of the previous test.
    platform::UserDefaults::standardUserDefaults().setDoubleForKey(0, "Select Tool Click Click Interval");
    click(QPointF(120, 120));
    click(QPointF(120, 120));
    clock += 1;
    click(QPointF(120, 120));
    EXPECT_FALSE(view->isFigureEditing());
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first});
}

TEST_F(SelectToolTest, DoubleClickOnEmptyCanvasMakesATextFigureThatGoesAwayWhenLeftEmpty)
{
    click(QPointF(600, 500));
    click(QPointF(600, 500), {}, 2);
    ASSERT_EQ(figureCount(), 3);
    const auto created = model.layer->figures().back();
    EXPECT_EQ(view->figureBeingEdited(), created);

    // Ending the edit with no text typed takes back the figure together with its creation step, so
    // the count returns to the fixture's two and the stack is empty.
    view->stopEditingFigure();
    EXPECT_EQ(figureCount(), 2);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(SelectToolTest, ScribbleModeStartsTheRubberBandEvenOnAFigure)
{
    click(QPointF(320, 120));
    // The second figure was selected beforehand to give the press something to clear. The mode set
    // on the tool must also reach the rubber band helper.
    tool->setMode(2);
    press(QPointF(120, 120));
    EXPECT_EQ(tool->helperTool(), tool->rubberbandHelper());
    EXPECT_EQ(tool->rubberbandHelper()->mode(), 2);
    EXPECT_TRUE(view->isNothingSelected());
    release(QPointF(120, 120));
}

TEST_F(SelectToolTest, KeyDownWithoutHelperIsNotConsumed)
{
    EXPECT_FALSE(tool->keyDownEvent(TXEvent::keyEvent(TXEventType::KeyDown, Qt::Key_A, QStringLiteral("a"))));
}

TEST_F(SelectToolTest, SwitchingToolsDuringAMoveClosesTheUndoStep)
{
    click(QPointF(120, 120));
    press(QPointF(120, 120));
    dragTo(QPointF(150, 150));
    // Replacing the tool stands in for the release that never comes: the move ends where the last
    // drag left it and its undo group is closed. The old tool is still held by the fixture, so its
    // helper can be checked.
    view->setActiveTool(std::make_shared<canvas::SelectTool>());
    EXPECT_EQ(tool->helperTool(), nullptr);
    EXPECT_EQ(first->bounds().topLeft(), QPointF(130, 130));
    expectOneUndoStep(QStringLiteral("Move"));
}

TEST_F(SelectToolTest, HiddenActiveLayerIgnoresThePress)
{
    model.context->quietly([&] { model.layer->setHidden(true); });
    click(QPointF(120, 120));
    EXPECT_TRUE(view->isNothingSelected());
}

TEST_F(SelectToolTest, ReadOnlyDocumentSelectsButNeverMoves)
{
    model.context->readOnly = true;
    // The drag goes far beyond the move distance, so the unchanged bounds come from the read-only
    // state and not from too short a movement.
    drag(QPointF(120, 120), QPointF(200, 200));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first});
    EXPECT_EQ(first->bounds(), QRectF(100, 100, 80, 40));
}

TEST_F(SelectToolTest, HelpersShareTheToolsView)
{
    // The helpers can be reached before any press, and activating the tool in SetUp has already
    // given them its view.
    EXPECT_EQ(tool->textHelper()->view(), view);
    EXPECT_EQ(tool->rubberbandHelper()->view(), view);
    EXPECT_EQ(tool->figureMoverHelper()->view(), view);
    EXPECT_TRUE(tool->isSelectionTool());
    EXPECT_TRUE(view->isSelectToolActive());
}

} // namespace
