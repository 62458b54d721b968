/*
 * Checks that dragging a figure outside the visible area scrolls the canvas on a timer and carries
 * the figure along. Time comes from a manual clock, so nothing scrolls until a test advances it,
 * and each result can be compared exactly. Each test drags with dragFigureTo, advances the clock
 * by ticks, and compares the visible rectangle and the figure's bounds with those from before. The
 * cases cover scrolling up to the edge, staying inside, coming back inside, and ending the drag by
 * release or Escape.
 */
#include "MoverTestSupport.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

using namespace tavlocore;

namespace {

// One autoscroll interval, multiplied by 1000 and cut to a whole number for the manual clock.
constexpr qint64 kTick = qint64(canvas::SelectMoverTool::kAutoscrollInterval * 1000);

class MoverAutoscrollTest : public MoverFixture {
protected:
    void SetUp() override
    {
        // The clock is replaced before the base fixture builds the view and the tool, so whatever
        // they schedule already runs on manual time.
        platform::Clock::setCurrent(&manualClock);
        MoverFixture::SetUp();
        figure = addTextFigure(QRectF(300, 300, 80, 40));
        // Adding the figure must not count as a step, since the tests look at the latest undo
        // action.
        undo().removeAllActions();
        // Room to scroll every way.
        view->scrollPointToOrigin(QPointF(100, 100));
        settle();
    }

    void TearDown() override
    {
        // The base fixture is taken down while the manual clock is still current; the clock is a
        // member here and must be uninstalled before it is destroyed.
        MoverFixture::TearDown();
        platform::Clock::setCurrent(nullptr);
    }

    // Presses on the figure and drags past the tolerance, then to `point`.
    void dragFigureTo(const QPointF& point)
    {
        // Far enough from any earlier click not to make a double click.
        clock += 10;
        click(QPointF(320, 320));
        press(QPointF(320, 320));
        // Ten points on both axes is beyond the four-point drag tolerance, so the move is under
        // way before the step to the target. The pointer was pressed 20 points right of and below
        // the figure's origin.
        dragTo(QPointF(330, 330));
        dragTo(point);
    }

    platform::ManualClock manualClock;
    std::shared_ptr<TXTextFigure> figure;
};

} // namespace

TEST_F(MoverAutoscrollTest, ScrollsTowardThePointerAndTheFiguresFollowUntilTheEdge)
{
    struct Case {
        const char* name;
        QPointF direction;
    };
    const Case cases[] = {
        {"below", {0, 1}}, {"right", {1, 0}}, {"above", {0, -1}}, {"left", {-1, 0}}, {"below right", {1, 1}},
    };
    constexpr double kOutside = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended at an edge of the drawing, so the view goes back to where it can
        // scroll in every direction.
        view->scrollPointToOrigin(QPointF(100, 100));
        const QRectF visible = view->visibleRect();
        ASSERT_FALSE(visible.isEmpty());
        const QPointF centre = visible.center();
        // An axis without direction uses the centre. For "below" this gives the middle of the
        // bottom edge, for "below right" the bottom right corner.
        const QPointF edge(c.direction.x() > 0 ? visible.right() : c.direction.x() < 0 ? visible.left() : centre.x(),
                           c.direction.y() > 0 ? visible.bottom() : c.direction.y() < 0 ? visible.top() : centre.y());
        const QPointF pointer = edge + c.direction * kOutside;
        dragFigureTo(pointer);
        const QRectF before = figure->bounds();
        EXPECT_EQ(view->visibleRect(), visible) << "nothing scrolls before the first tick";

        manualClock.advance(kTick);
        const QPointF scrolled = view->visibleRect().topLeft() - visible.topLeft();
        // The first tick scrolls by exactly the distance of the pointer from the edge: 30 down for
        // "below", 30 on both axes for "below right".
        EXPECT_EQ(scrolled, c.direction * kOutside);
        EXPECT_EQ(figure->bounds().topLeft() - before.topLeft(), scrolled) << "the figure stays under the pointer";

        for (int tick = 0; tick < 100; ++tick)
            manualClock.advance(kTick);
        const QRectF atEdge = view->visibleRect();
        const QPointF total = atEdge.topLeft() - visible.topLeft();
        EXPECT_GT(std::abs(total.x()) + std::abs(total.y()), kOutside) << "scrolling goes on while held outside";
        // The pointer, carried along by the scrolling, never leaves the drawing.
        const QRectF drawing = model.drawing->bounds();
        // The pointer stays put on screen, so its canvas position shifts by the total scroll,
        // limited to the drawing. If the view ends exactly at the drawing's bottom, a pointer 30
        // below the edge would land 30 outside, so the figure moves 30 less than the view
        // scrolled.
        const QPointF carried(std::clamp(pointer.x() + total.x(), drawing.left(), drawing.right()),
                              std::clamp(pointer.y() + total.y(), drawing.top(), drawing.bottom()));
        EXPECT_EQ(figure->bounds().topLeft() - before.topLeft(), carried - pointer);
        manualClock.advance(kTick);
        EXPECT_EQ(view->visibleRect(), atEdge) << "nothing left to scroll at the edge";

        release(pointer);
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Move"));
        // A single undo takes back the drag and all the scrolled movement together, which also
        // puts the figure where the next case presses.
        undo().undo();
        EXPECT_EQ(figure->bounds(), QRectF(300, 300, 80, 40));
        undo().removeAllActions();
    }
}

TEST_F(MoverAutoscrollTest, InsideTheVisibleAreaNothingScrolls)
{
    const QRectF visible = view->visibleRect();
    dragFigureTo(visible.center());
    manualClock.advance(10 * kTick);
    EXPECT_EQ(view->visibleRect(), visible);
    release(visible.center());
}

TEST_F(MoverAutoscrollTest, ComingBackInsideStopsTheScrolling)
{
    const QRectF visible = view->visibleRect();
    dragFigureTo(QPointF(visible.center().x(), visible.bottom() + 20));
    // No tick has passed since the pointer went outside, so the scrolling is called off before its
    // first step.
    dragTo(visible.center());
    manualClock.advance(10 * kTick);
    EXPECT_EQ(view->visibleRect(), visible);
    release(visible.center());
}

TEST_F(MoverAutoscrollTest, ReleaseOrEscapeEndsTheScrolling)
{
    struct Case {
        const char* name;
        bool escape;
    };
    const Case cases[] = {{"release", false}, {"escape", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->scrollPointToOrigin(QPointF(100, 100));
        const QRectF visible = view->visibleRect();
        const QPointF outside(visible.center().x(), visible.bottom() + 20);
        dragFigureTo(outside);
        if (c.escape) {
            TXEvent escape;
            escape.type = TXEventType::KeyDown;
            escape.key = Qt::Key_Escape;
            // The mouse button is still down here; the key alone has to end the scrolling.
            EXPECT_TRUE(tool->keyDownEvent(escape));
        } else {
            release(outside);
        }
        // Taken after the drag has ended, so any later change could come only from a tick that
        // still fires.
        const QRectF bounds = figure->bounds();
        manualClock.advance(10 * kTick);
        EXPECT_EQ(view->visibleRect(), visible);
        EXPECT_EQ(figure->bounds(), bounds);
        // Finishes the gesture that Escape left with the button down, before the next case presses
        // again.
        if (c.escape)
            release(outside);
        undo().removeAllActions();
        // Both cases leave the figure where the drag ended, but dragFigureTo needs it under (320,
        // 320).
        model.context->quietly([&] { figure->setBounds(QRectF(300, 300, 80, 40)); });
    }
}
