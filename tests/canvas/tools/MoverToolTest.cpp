/*
 * Checks what the select tool does when figures are dragged: moving, copying, connecting and
 * sliding labels along lines. Tests send press, drag and release with modifiers, then compare
 * exact positions, the number of figures and the undo history. Most gestures start at (120, 120),
 * which is inside the first figure and 20 points from its origin on both axes. Expected origins
 * therefore follow from the pointer's delta, so a drag to (150, 170) moves the figure from (100,
 * 100) to (130, 150).
 */
#include "MoverTestSupport.h"

#include "../IdeaSpaceViewFakeHost.h"

#include "canvas/tools/ConnectingLine.h"

#include "tavlocore/figures/TXLineFigure.h"

using namespace tavlocore;

namespace {

class MoverToolTest : public MoverFixture {
protected:
    void SetUp() override
    {
        MoverFixture::SetUp();
        first = addTextFigure(QRectF(100, 100, 80, 40), QStringLiteral("First"));
        second = addTextFigure(QRectF(400, 300, 80, 40), QStringLiteral("Second"));
        // Cleared so that the undo checks see only what the test itself does.
        undo().removeAllActions();
    }

    // Its centre is (140, 120) and that of the second figure (440, 320); the line tests expect
    // these points as endpoints.
    std::shared_ptr<TXTextFigure> first;
    std::shared_ptr<TXTextFigure> second;
};

TEST_F(MoverToolTest, DragMovesByTheExactWholeDeltaLiveAndAsOneStep)
{
    struct Case {
        QPointF to;
        QPointF origin;
    };
    // Without grid snapping the delta is rounded down to whole points.
    for (const Case& c : {Case{QPointF(150, 170), QPointF(130, 150)}, Case{QPointF(160.6, 129.4), QPointF(140, 109)},
                          Case{QPointF(90, 80), QPointF(70, 60)}}) {
        SCOPED_TRACE(c.to.x());
        first->setBounds(QRectF(100, 100, 80, 40));
        undo().removeAllActions();
        press(QPointF(120, 120));
        dragTo(QPointF(130, 120));
        EXPECT_EQ(first->bounds().topLeft(), QPointF(110, 100)) << "the figure follows while dragging";
        EXPECT_TRUE(mover().isReallyMoving());
        EXPECT_TRUE(view->isFastRendering());
        dragTo(c.to);
        release(c.to);
        EXPECT_EQ(first->bounds().topLeft(), c.origin);
        EXPECT_FALSE(view->isFastRendering());
        // Both drag steps and the release belong to one step, so a single undo returns to the
        // start.
        expectOneUndoStep(QStringLiteral("Move"));
        undo().undo();
        EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 100));
    }
}

TEST_F(MoverToolTest, DragStartsOnlyBeyondFourPointsOnOneAxis)
{
    press(QPointF(120, 120));
    // Four points on both axes is still no drag, although the diagonal distance is about 5.7: each
    // axis is measured by itself and must exceed four.
    dragTo(QPointF(124, 124));
    release(QPointF(124, 124));
    EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 100));
    EXPECT_FALSE(undo().canUndo());

    press(QPointF(120, 120));
    dragTo(QPointF(124.1, 120));
    release(QPointF(124.1, 120));
    // The tolerance isn't taken off the movement: a delta of 4.1 is rounded down and moves the
    // figure by 4.
    EXPECT_EQ(first->bounds().topLeft(), QPointF(104, 100));
    EXPECT_TRUE(undo().canUndo());
}

TEST_F(MoverToolTest, ShiftLocksTheAxisChosenAtTheFirstShiftStep)
{
    struct Case {
        QPointF firstStep;
        QPointF end;
        QPointF origin;
    };
    // A tie locks x (vertical movement).
    for (const Case& c : {Case{QPointF(130, 130), QPointF(170, 150), QPointF(100, 130)},
                          Case{QPointF(140, 125), QPointF(150, 190), QPointF(130, 100)},
                          Case{QPointF(122, 140), QPointF(190, 160), QPointF(100, 140)}}) {
        first->setBounds(QRectF(100, 100, 80, 40));
        // The select tool reads Shift at the press as extending; the mover reads it while dragging.
        press(QPointF(120, 120));
        dragTo(c.firstStep, Qt::ShiftModifier);
        dragTo(c.end, Qt::ShiftModifier);
        release(c.end, Qt::ShiftModifier);
        EXPECT_EQ(first->bounds().topLeft(), c.origin) << c.end.x();
    }
}

TEST_F(MoverToolTest, LockedAndPositionLockedFiguresNeverMove)
{
    for (quint32 restriction : {quint32(kTXRestrictionLocked), quint32(kTXRestrictionPositionLocked)}) {
        SCOPED_TRACE(restriction);
        first->setRestrictions(restriction);
        click(QPointF(420, 320));
        // Shift adds the restricted figure to the selection, so the drag of the second figure has
        // both to deal with.
        click(QPointF(120, 120), Qt::ShiftModifier);
        drag(QPointF(420, 320), QPointF(470, 360));
        EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 100));
        EXPECT_EQ(second->bounds().topLeft(), QPointF(450, 340));
        // The next round clicks at (420, 320), which the moved figure, now starting at (450, 340),
        // no longer covers.
        second->setBounds(QRectF(400, 300, 80, 40));
        first->setRestrictions(0);
    }
}

TEST_F(MoverToolTest, OptionDragMovesACopyAndLeavesTheOriginal)
{
    click(QPointF(120, 120));
    drag(QPointF(120, 120), QPointF(170, 200), Qt::AltModifier);

    ASSERT_EQ(figureCount(), 3);
    EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 100));
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    // The copy replaces the original as the selection, and the copy is what moved: by (50, 80) to
    // (150, 180).
    const auto copy = view->selectedFigures().front();
    EXPECT_NE(copy, first);
    EXPECT_NE(copy->uuid(), first->uuid());
    EXPECT_EQ(copy->bounds(), QRectF(150, 180, 80, 40));
    EXPECT_TRUE(mover().dragShouldCopy());
    // Making the copy and moving it are one step, so one undo removes the copy altogether.
    expectOneUndoStep(QStringLiteral("Move"));
    undo().undo();
    EXPECT_EQ(figureCount(), 2);
    EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 100));
}

TEST_F(MoverToolTest, OptionWithCommandCopiesButDoesNotCountAsCopyDrag)
{
    click(QPointF(120, 120));
    press(QPointF(120, 120));
    // Qt reports the Command key as ControlModifier on macOS. The point is over empty canvas, so
    // Command finds no figure to connect to.
    dragTo(QPointF(250, 220), Qt::AltModifier | Qt::ControlModifier);
    EXPECT_FALSE(mover().dragShouldCopy());
    release(QPointF(250, 220), Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(figureCount(), 3);
    EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 100));
}

TEST_F(MoverToolTest, EscapeEndsTheDragWhereItIsAsOneMoveStep)
{
    click(QPointF(120, 120));
    press(QPointF(120, 120));
    dragTo(QPointF(150, 130));
    TXEvent escape;
    escape.type = TXEventType::KeyDown;
    escape.key = Qt::Key_Escape;
    EXPECT_TRUE(tool->keyDownEvent(escape));
    EXPECT_TRUE(mover().abortDrag());
    // The undo group is closed by Escape itself and doesn't wait for the release.
    EXPECT_EQ(undo().groupingLevel(), 0);
    // The button is still down, but the ended drag ignores this step: the figure stays at the (30,
    // 10) reached before Escape.
    dragTo(QPointF(250, 230));
    release(QPointF(250, 230));
    EXPECT_EQ(first->bounds().topLeft(), QPointF(130, 110));
    expectOneUndoStep(QStringLiteral("Move"));
}

TEST_F(MoverToolTest, NegativeOriginCanBeForbidden)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    const QRectF realized = first->realizedBounds().toAlignedRect();
    defaults.setBoolForKey(false, QStringLiteral("Figures Negative Origin Allowed"));
    click(QPointF(120, 120));
    drag(QPointF(120, 120), QPointF(10, 10));
    // The pointer's delta of (-110, -110) would take the figure past the origin. The limit applies
    // to the realized bounds, which may be larger than the set bounds: if they began at (98, 98),
    // the figure's own origin would stop at (2, 2).
    EXPECT_EQ(first->realizedBounds().toAlignedRect().topLeft(), QPointF(0, 0));
    EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 100) - realized.topLeft());

    defaults.setBoolForKey(true, QStringLiteral("Figures Negative Origin Allowed"));
    first->setBounds(QRectF(100, 100, 80, 40));
    drag(QPointF(120, 120), QPointF(10, 10));
    // With the preference on, the same delta is applied in full.
    EXPECT_EQ(first->bounds().topLeft(), QPointF(-10, -10));
}

TEST_F(MoverToolTest, AttachedLinesFollowTheirMovedEnds)
{
    auto line = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false));
    model.context->quietly([&] { canvas::attachLineToCentres(line, first, second); });
    undo().removeAllActions();
    click(QPointF(120, 120));
    drag(QPointF(120, 120), QPointF(170, 150));
    EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, first->uuid());
    // The line was not selected. It follows because its first point is attached to the moved
    // figure, while its other end stays at the second figure.
    EXPECT_EQ(line->rotatedPointAtIndex(0), first->bounds().center());
    EXPECT_EQ(line->rotatedPointAtIndex(line->lastEndpointIndex()), second->bounds().center());
    undo().undo();
    // The line's end goes back with the figure in the same undo.
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(140, 120));
}

TEST_F(MoverToolTest, SelectedLineMovesOnlyItsFreePoints)
{
    auto bothEnds = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(0, false));
    auto oneEnd = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(0, false));
    auto third = addTextFigure(QRectF(700, 600, 80, 40), QStringLiteral("Third"));
    model.context->quietly([&] {
        canvas::attachLineToCentres(bothEnds, first, second);
        // The second point is the centre of the third figure, so attaching it there doesn't shift
        // the line.
        oneEnd->setPoints({QPointF(300, 600), QPointF(740, 620)});
        oneEnd->setSnapInfoAtPointIndexToCenterOfFigure(1, third);
    });
    undo().removeAllActions();
    // The third figure is left out of the selection, so the line attached to it has one end that
    // must not move.
    view->addFiguresAsOnlySelection({first, second, bothEnds, oneEnd});
    press(QPointF(120, 120));
    dragTo(QPointF(150, 140));
    release(QPointF(150, 140));
    // Both figures move by (30, 20) and the line's ends go with them, once each: (140, 120)
    // becomes (170, 140), not (200, 160).
    EXPECT_EQ(bothEnds->rotatedPointAtIndex(0), QPointF(170, 140));
    EXPECT_EQ(bothEnds->rotatedPointAtIndex(1), QPointF(470, 340));
    EXPECT_EQ(oneEnd->rotatedPointAtIndex(0), QPointF(330, 620)) << "the free end moves by the delta";
    EXPECT_EQ(oneEnd->rotatedPointAtIndex(1), third->bounds().center()) << "the attached end stays";
}

TEST_F(MoverToolTest, CommandDragOntoAFigureConnectsThemAndPutsTheFigureBack)
{
    click(QPointF(120, 120));
    press(QPointF(120, 120));
    dragTo(QPointF(300, 200), Qt::ControlModifier);
    dragTo(QPointF(420, 320), Qt::ControlModifier);
    EXPECT_TRUE(mover().makingConnectedFigure());
    // The delta of (300, 200) puts the dragged figure exactly over the second one, yet the drop
    // target is the figure beneath and not the dragged one.
    EXPECT_EQ(mover().dropFigure(), second);
    release(QPointF(420, 320), Qt::ControlModifier);

    EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 100));
    ASSERT_EQ(figureCount(), 3);
    const auto line = std::dynamic_pointer_cast<TXLineFigure>(model.layer->figures().back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, first->uuid());
    EXPECT_EQ(line->snapInfoAtPointIndex(line->lastEndpointIndex()).figureUUID, second->uuid());
    // The line starts at the centre of the figure's old place, since the figure has already been
    // put back when the line is joined.
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(140, 120));
    EXPECT_EQ(line->rotatedPointAtIndex(line->lastEndpointIndex()), QPointF(440, 320));
    EXPECT_FALSE(line->headDecoration().isEmpty());
    EXPECT_TRUE(line->tailDecoration().isEmpty());
    // Putting the figure back and adding the line leave one step under the connection's name, with
    // no separate move.
    expectOneUndoStep(QStringLiteral("Connect Figures"));
    undo().undo();
    EXPECT_EQ(figureCount(), 2);
}

TEST_F(MoverToolTest, CommandReleaseOverEmptyCanvasLeavesTheFigureMoved)
{
    click(QPointF(120, 120));
    press(QPointF(120, 120));
    // Passing over the second figure makes it a possible target, which the next step over empty
    // canvas has to drop again.
    dragTo(QPointF(420, 320), Qt::ControlModifier);
    dragTo(QPointF(620, 520), Qt::ControlModifier);
    release(QPointF(620, 520), Qt::ControlModifier);
    EXPECT_EQ(first->bounds().topLeft(), QPointF(600, 500));
    EXPECT_EQ(figureCount(), 2);
    expectOneUndoStep(QStringLiteral("Move"));
}

TEST_F(MoverToolTest, ConnectionLineStyleFollowsTheReleaseModifiers)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        bool head;
        bool tail;
        bool dashed;
    };
    for (const Case& c : {Case{{}, true, false, false}, Case{Qt::ShiftModifier, true, true, false},
                          Case{Qt::AltModifier, false, false, false},
                          Case{Qt::AltModifier | Qt::ShiftModifier, false, false, true}}) {
        // Far apart in time, so that no press counts as the second of a click-click.
        clock += 10;
        view->clearSelection();
        click(QPointF(120, 120));
        press(QPointF(120, 120));
        dragTo(QPointF(420, 320), Qt::ControlModifier);
        // The drag itself used Command alone; Shift and Option are added just at the release, so
        // the line's style must be read there. Shift puts arrowheads on both ends, Option removes
        // them, and both together give a dashed line without arrowheads.
        release(QPointF(420, 320), Qt::ControlModifier | c.modifiers);
        const auto line = std::dynamic_pointer_cast<TXLineFigure>(model.layer->figures().back());
        ASSERT_TRUE(line);
        EXPECT_EQ(!line->headDecoration().isEmpty(), c.head);
        EXPECT_EQ(!line->tailDecoration().isEmpty(), c.tail);
        EXPECT_EQ(!line->dashedPattern().isEmpty(), c.dashed);
        // Each case begins with the two figures alone, so the last figure in the layer is the line
        // just made.
        model.context->quietly([&] { model.layer->removeFigure(line); });
    }
}

TEST_F(MoverToolTest, StatusBarShowsThePositionWhileMovingAndIsClearedAtTheEnd)
{
    IdeaSpaceViewFakeHost host;
    view->setHost(&host);
    click(QPointF(120, 120));
    press(QPointF(120, 120));
    dragTo(QPointF(150, 170));
    ASSERT_FALSE(host.statusMessages.isEmpty());
    const QRectF realized = first->realizedBounds().toAlignedRect();
    // The text gives the corner of the realized bounds rounded outwards to whole points, not the
    // pointer's position.
    EXPECT_EQ(host.statusMessages.last(),
              QStringLiteral("x: %1, y: %2").arg(realized.x()).arg(realized.y()));
    release(QPointF(150, 170));
    EXPECT_TRUE(host.statusMessages.last().isEmpty());
    // The host is a local variable, and the view outlives it until TearDown.
    view->setHost(nullptr);
}

TEST_F(MoverToolTest, OptionClickBringsTheSelectionToTheFront)
{
    click(QPointF(120, 120));
    clock += 10;
    click(QPointF(120, 120), Qt::AltModifier);
    // The last figure in the layer is the front one. The first figure was added before the second,
    // so it began behind it.
    EXPECT_EQ(model.layer->figures().back(), first);
    EXPECT_EQ(figureCount(), 2) << "a click copies nothing";
}

TEST_F(MoverToolTest, LabelOnALineSlidesAlongTheLine)
{
    auto line = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(0, false));
    auto label = addTextFigure(QRectF(0, 0, 40, 20), QStringLiteral("Label"));
    model.context->quietly([&] {
        line->setPoints({QPointF(100, 600), QPointF(500, 600)});
        label->stickToFigureAtRelativePosition(line, QPointF(0.25, 0.5));
        // The bounds given at creation are only a start; this moves the label to its place on the
        // line, which is why the centre is read afterwards.
        label->redeterminePositionOnStuckFigure();
    });
    undo().removeAllActions();
    const QPointF centre = label->bounds().center();
    EXPECT_NEAR(centre.y(), 600, 1.0);
    view->addFigureAsOnlySelection(label);
    press(centre);
    // The pointer goes 50 points below the line. The label may follow it only in x, so its centre
    // must stay at the line's height of 600.
    dragTo(QPointF(400, 650));
    release(QPointF(400, 650));
    EXPECT_NEAR(label->bounds().center().y(), 600, 1.0) << "stays on the line";
    EXPECT_GT(label->bounds().center().x(), centre.x() + 100) << "moved along it towards the pointer";
}

} // namespace
