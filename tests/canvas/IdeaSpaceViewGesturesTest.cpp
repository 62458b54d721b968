// The wheel with modifiers and the trackpad gestures on a real canvas.
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/EventSender.h"
#include "platform/ActionDispatch.h"
#include "platform/Clock.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

// Settings written here take effect at the next gesture: the tests change them between two events
// without building a new view.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The window's zoom steps with what the canvas sent along.
class ZoomStepHost : public IdeaSpaceViewFakeHost {
public:
    // Holds plain copies of the event's values, so a step can still be checked after the sender
    // object is gone.
    struct Step {
        QString direction;
        bool magnify = false;
        double magnification = 0.0;
    };

    void zoomIn(QObject* sender) override { record(QStringLiteral("in"), sender); }
    void zoomOut(QObject* sender) override { record(QStringLiteral("out"), sender); }

    // Grows with each zoom request until a test clears it, which the table tests do before every
    // row.
    std::vector<Step> steps;

private:
    void record(const QString& direction, QObject* sender)
    {
        // The cast gives null for a null or foreign sender. The assertion then returns from this
        // function before a step is stored, so a caller expecting a direction fails as well.
        const auto* event = qobject_cast<const controls::EventSender*>(sender);
        ASSERT_TRUE(event) << "the canvas sends its event along";
        steps.push_back({direction, event->isMagnify(), event->magnification()});
    }
};

class IdeaSpaceViewGesturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the view is built, so whatever asks for the current clock from then on
        // gets the one the tests advance by hand.
        platform::Clock::setCurrent(&clock);
        show(QSize(400, 300));
    }

    void TearDown() override
    {
        // The view is destroyed while the manual clock is still current, so its teardown does not
        // run against another clock.
        shown.reset();
        platform::Clock::setCurrent(nullptr);
    }

    // Tests call this again to get a window of another size. The assignment destroys the earlier
    // window, so pointers into the old view are dead afterwards, while the drawing with its
    // figures and the host carry over.
    void show(QSize size)
    {
        shown = std::make_unique<ScrolledView<IdeaSpaceView>>(size);
        view = shown->view;
        view->setHost(&host);
        view->setDrawing(fixture.drawing);
        shown->settle();
    }

    // A wheel event at a view point, delivered as Qt delivers it.
    bool wheel(QPointF viewPoint, QPoint angleDelta, Qt::KeyboardModifiers modifiers, bool inverted = false,
               double seconds = 10.0)
    {
        const QPointF at = view->convertPointToWidget(viewPoint);
        // The empty point is the pixel delta: a step is described by its angle delta alone, as a
        // notched wheel reports it.
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, inverted);
        // Qt counts event time in milliseconds, so 5.2 seconds becomes 5200. The Alt tests depend
        // on it, because restacking compares the times of two steps.
        event.setTimestamp(ulong(seconds * 1000));
        QApplication::sendEvent(view, &event);
        return event.isAccepted();
    }

    void gesture(Qt::NativeGestureType type, QPointF viewPoint, double value, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF at = view->convertPointToWidget(viewPoint);
        // The 2 is the finger count and the last point an empty delta. What the value means
        // depends on the type: a magnification for a pinch, an angle for a swipe, and 1 or 0 for a
        // smart zoom.
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  view->mapToGlobal(at), value, QPointF());
        event.setModifiers(modifiers);
        QApplication::sendEvent(view, &event);
    }

    std::shared_ptr<TXBaseShape> shape(const QRectF& bounds)
    {
        auto made = TXBaseShape::create();
        made->setBounds(bounds);
        made->setFillStyle(1);
        return fixture.add(made);
    }

    // The tests join this list without a separator, so a gesture that wrongly stepped twice reads
    // "inin" and fails a row that expects "in".
    QStringList directions() const
    {
        QStringList result;
        for (const auto& step : host.steps)
            result.append(step.direction);
        return result;
    }

    // The clock, the drawing and the host are declared before the window and so outlive it, as
    // members are destroyed in reverse order.
    platform::ManualClock clock;
    DrawingFixture fixture;
    ZoomStepHost host;
    std::unique_ptr<ScrolledView<IdeaSpaceView>> shown;
    // Borrowed from the current window; show() sets it anew each time.
    IdeaSpaceView* view = nullptr;
};

// The limit itself counts and the sign only picks the direction: 0.003 steps in and -0.003 steps
// out, while 0.002 does nothing. With a sensitivity of 0.01, 0.005 is too little and 0.02 is
// enough.
TEST_F(IdeaSpaceViewGesturesTest, APinchStepsOnlyFromTheLeastMagnificationOn)
{
    const struct {
        double magnification;
        double sensitivity; // user default; 0 and below mean 0.003
        const char* expected;
    } cases[] = {
        {0.002, 0, ""}, {0.003, 0, "in"}, {-0.003, 0, "out"}, {-0.04, 0, "out"},
        {0.002, -1, ""}, {0.005, 0.01, ""}, {0.02, 0.01, "in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.magnification << " at " << c.sensitivity);
        defaults().setDoubleForKey(c.sensitivity, QStringLiteral("Idea Space Magnify Gesture Minimum Sensitivity"));
        host.steps.clear();
        gesture(Qt::ZoomNativeGesture, {300, 300}, c.magnification);
        EXPECT_EQ(directions().join(QString()), QString::fromLatin1(c.expected));
        if (!host.steps.empty()) {
            EXPECT_TRUE(host.steps[0].magnify);
            EXPECT_DOUBLE_EQ(host.steps[0].magnification, c.magnification);
        }
    }
    // The last row left the sensitivity at 0.01 and 0.5 is far above it, so only this switch can
    // explain that no step arrives.
    defaults().setBoolForKey(true, QStringLiteral("Idea Space Ignore Magnify Gesture"));
    host.steps.clear();
    gesture(Qt::ZoomNativeGesture, {300, 300}, 0.5);
    EXPECT_TRUE(host.steps.empty()) << "pinches switched off";
}

// The setting is in seconds, the clock in milliseconds. Pinches come at 0 and 400. At 800 just 400
// have passed since the second one, less than the 500 allowed; at 1000 it is 600 and fast
// rendering has ended.
TEST_F(IdeaSpaceViewGesturesTest, APinchRendersFastUntilItsDelayHasPassed)
{
    defaults().setDoubleForKey(0.5, QStringLiteral("Fast Render When Pinching Delay"));
    gesture(Qt::ZoomNativeGesture, {300, 300}, 0.05);
    EXPECT_TRUE(view->isFastRendering());
    clock.advance(400);
    gesture(Qt::ZoomNativeGesture, {300, 300}, 0.05);
    clock.advance(400);
    EXPECT_TRUE(view->isFastRendering()) << "each step starts the delay again";
    clock.advance(200);
    EXPECT_FALSE(view->isFastRendering());

    // This turns off the fast rendering, not the pinch: the third gesture still reaches the host
    // as a step.
    defaults().setBoolForKey(false, QStringLiteral("Fast Render When Pinching"));
    gesture(Qt::ZoomNativeGesture, {300, 300}, 0.05);
    EXPECT_FALSE(view->isFastRendering());
    EXPECT_EQ(host.steps.size(), 3u);
}

// Without the platform's pinch, Ctrl with the wheel is one: a notch a tenth.
TEST_F(IdeaSpaceViewGesturesTest, CtrlWithTheWheelCountsAsAPinch)
{
    // The magnification is the delta divided by 120, times 0.1, with the sign turned round for an
    // inverted device: -240 inverted gives 0.2. A delta of 2 gives about 0.0017, below the least
    // magnification of 0.003, so it makes no step.
    const struct {
        QPoint delta;
        bool inverted;
        const char* expected;
        double magnification;
    } cases[] = {
        {{0, 120}, false, "in", 0.1},   {{0, -120}, false, "out", -0.1}, {{0, 120}, true, "out", -0.1},
        {{0, -240}, true, "in", 0.2},   {{0, 60}, false, "in", 0.05},    {{0, 2}, false, "", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.y() << (c.inverted ? " inverted" : ""));
        host.steps.clear();
        // Holds for the row without a step too: a movement too small to zoom must not scroll the
        // canvas instead.
        EXPECT_TRUE(wheel({300, 300}, c.delta, Qt::ControlModifier, c.inverted)) << "the canvas takes it";
        EXPECT_EQ(directions().join(QString()), QString::fromLatin1(c.expected));
        if (!host.steps.empty()) {
            EXPECT_TRUE(host.steps[0].magnify);
            EXPECT_NEAR(host.steps[0].magnification, c.magnification, 1e-12);
        }
    }
}

TEST_F(IdeaSpaceViewGesturesTest, CtrlAltWithTheWheelStepsInTheDevicesDirection)
{
    const Qt::KeyboardModifiers zoom = Qt::ControlModifier | Qt::AltModifier;
    const struct {
        QPoint delta;
        bool inverted;
        const char* expected;
    } cases[] = {
        {{0, 120}, false, "in"}, {{0, -120}, false, "out"}, {{0, 120}, true, "out"}, {{0, -120}, true, "in"},
        // X11 turns the wheel sideways while Alt is held.
        {{120, 0}, false, "in"}, {{0, 0}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x() << "," << c.delta.y() << (c.inverted ? " inverted" : ""));
        host.steps.clear();
        // Cleared for each row, or an "activate pane" left by an earlier row would satisfy the
        // check below.
        host.calls.clear();
        EXPECT_TRUE(wheel({300, 300}, c.delta, zoom, c.inverted));
        EXPECT_EQ(directions().join(QString()), QString::fromLatin1(c.expected));
        if (!host.steps.empty()) {
            EXPECT_FALSE(host.steps[0].magnify) << "a wheel step, not a pinch";
            EXPECT_TRUE(host.calls.contains(QStringLiteral("activate pane")));
            EXPECT_TRUE(view->isFastRendering());
        }
    }
    // The clock stood still during the rows, so this lands exactly one second after the last step,
    // and the end of the delay counts as passed.
    clock.advance(1000);
    EXPECT_FALSE(view->isFastRendering()) << "a second after the last step";
}

// Covers the two cases the canvas does not claim, no modifier and Shift alone: the event comes
// back unaccepted and the host is asked for no zoom.
TEST_F(IdeaSpaceViewGesturesTest, PlainScrollingGoesOnToTheScrollView)
{
    EXPECT_FALSE(wheel({300, 300}, {0, -120}, {}));
    EXPECT_FALSE(wheel({300, 300}, {0, -120}, Qt::ShiftModifier));
    EXPECT_TRUE(host.steps.empty());
}

// Alt with the wheel walks through the pile under the pointer: down sends
// its front figure to the back, up brings its back figure to the front.
TEST_F(IdeaSpaceViewGesturesTest, AltWithTheWheelRestacksThePileUnderThePointer)
{
    // The point (160, 160) lies inside the first three shapes, which form the pile; the fourth is
    // far off and shows what happens to figures outside it.
    const auto back = shape({100, 100, 100, 100});
    const auto middle = shape({150, 150, 100, 100});
    const auto front = shape({120, 120, 60, 60});
    const auto apart = shape({600, 400, 50, 50});
    // The list runs from back to front, and a newly added figure goes to its end.
    const auto order = [this] { return fixture.layer->figures(); };
    view->addFigureAsOnlySelection(middle);

    EXPECT_TRUE(wheel({160, 160}, {0, -120}, Qt::AltModifier, false, 5.0));
    EXPECT_EQ(order(), (TXFigureList{front, back, middle, apart}));
    EXPECT_TRUE(view->isNothingSelected()) << "a selected figure in the pile is let go";
    EXPECT_TRUE(host.calls.contains(QStringLiteral("activate pane")));

    // Within "Stack Scroll Speed" (0.1 s) of the last step nothing moves.
    EXPECT_TRUE(wheel({160, 160}, {0, 120}, Qt::AltModifier, false, 5.05));
    EXPECT_EQ(order(), (TXFigureList{front, back, middle, apart}));

    // 0.2 seconds after the step at 5.0, so this one counts.
    EXPECT_TRUE(wheel({160, 160}, {0, 120}, Qt::AltModifier, false, 5.2));
    // The figure moves to the front of the whole layer, past the one that is not in the pile, and
    // not merely to the top of the pile.
    EXPECT_EQ(order(), (TXFigureList{back, middle, apart, front}));
    // Sideways, as X11 gives it with Alt.
    EXPECT_TRUE(wheel({160, 160}, {-120, 0}, Qt::AltModifier, false, 5.4));
    EXPECT_EQ(order(), (TXFigureList{front, back, middle, apart}));

    // Off the pile nothing moves, and the step still counts.
    EXPECT_TRUE(wheel({800, 100}, {0, -120}, Qt::AltModifier, false, 6.0));
    EXPECT_EQ(order(), (TXFigureList{front, back, middle, apart}));
    EXPECT_DOUBLE_EQ(view->lastStackScrollTimestamp(), 6.0);
    EXPECT_TRUE(host.steps.empty()) << "restacking zooms nothing";
}

TEST_F(IdeaSpaceViewGesturesTest, AStackScrollSpeedThatIsNoPositiveNumberMeansATenthOfASecond)
{
    const auto low = shape({100, 100, 100, 100});
    const auto high = shape({150, 150, 100, 100});
    for (const double speed : {0.0, -2.0}) {
        SCOPED_TRACE(speed);
        defaults().setDoubleForKey(speed, QStringLiteral("Stack Scroll Speed"));
        // Set again for each speed, so the second round also measures from 20.0 and not from the
        // 20.15 the first one left behind.
        view->setLastStackScrollTimestamp(20.0);
        EXPECT_TRUE(wheel({160, 160}, {0, -120}, Qt::AltModifier, false, 20.05));
        EXPECT_DOUBLE_EQ(view->lastStackScrollTimestamp(), 20.0) << "dropped within 0.1 s";
        // A dropped step leaves the timestamp alone, so this one is measured from 20.0 and is 0.15
        // seconds later.
        EXPECT_TRUE(wheel({160, 160}, {0, -120}, Qt::AltModifier, false, 20.15));
        EXPECT_DOUBLE_EQ(view->lastStackScrollTimestamp(), 20.15);
    }
    defaults().setDoubleForKey(1.0, QStringLiteral("Stack Scroll Speed"));
    // 0.85 seconds after the last step: beyond the tenth used as a fallback, but within the one
    // second set here.
    EXPECT_TRUE(wheel({160, 160}, {0, -120}, Qt::AltModifier, false, 21.0));
    EXPECT_DOUBLE_EQ(view->lastStackScrollTimestamp(), 20.15) << "a set speed counts";
    (void)low;
    (void)high;
}

// Over empty canvas the target is the 100 by 100 square around the
// pointer, grown by 20 on each side: 140 by 140, at most 2.0.
TEST_F(IdeaSpaceViewGesturesTest, SmartMagnifyZoomsToTheSpotUnderThePointerAndBack)
{
    // The smaller of the two ratios wins. For 400 by 300 they are about 2.86 and 2.14, both cut to
    // 2.0. For 200 by 150 they are about 1.43 and 1.07, so the height decides.
    const struct {
        QSize window;
        double factor;
    } cases[] = {{QSize(400, 300), 2.0}, {QSize(200, 150), 150.0 / 140.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width());
        show(c.window);
        const double before = shown->scrollView->scaleFactor();
        // Kept so the second gesture can be held to restoring the scroll position as well as the
        // scale.
        const QRectF visible = view->visibleRect();
        host.calls.clear();

        gesture(Qt::SmartZoomNativeGesture, {500, 400}, 1);
        EXPECT_NEAR(shown->scrollView->scaleFactor(), c.factor, 1e-9);
        EXPECT_TRUE(view->smartZoomEnabled());
        EXPECT_TRUE(host.calls.contains(QStringLiteral("validate")));
        const QRectF zoomed = view->visibleRect();
        EXPECT_NEAR(zoomed.center().x(), 500, 1.0);
        EXPECT_NEAR(zoomed.center().y(), 400, 1.0);

        gesture(Qt::SmartZoomNativeGesture, {500, 400}, 0);
        EXPECT_FALSE(view->smartZoomEnabled());
        EXPECT_DOUBLE_EQ(shown->scrollView->scaleFactor(), before);
        EXPECT_EQ(view->visibleRect(), visible) << "the view is back where it was";
    }
}

TEST_F(IdeaSpaceViewGesturesTest, SmartMagnifyTakesTheSelectionThenTheFigureUnderThePointer)
{
    show(QSize(400, 300));
    // Lies well away from the pointer at (150, 150), which is over the other shape, so the two
    // possible targets cannot be confused.
    const auto chosen = shape({600, 500, 60, 60});
    const auto hovered = shape({100, 100, 200, 100});
    view->addFigureAsOnlySelection(chosen);
    const double margin = 2 * 20;

    // The figure under the pointer unless the selection is asked for first.
    gesture(Qt::SmartZoomNativeGesture, {150, 150}, 1);
    const QRectF hoveredTarget = hovered->realizedBounds();
    // With bounds of exactly 200 by 100 the ratios would be 400 / 240, about 1.67, and 300 / 140,
    // about 2.14, so the width would decide.
    EXPECT_NEAR(shown->scrollView->scaleFactor(),
                std::min({400 / (hoveredTarget.width() + margin), 300 / (hoveredTarget.height() + margin), 2.0}), 1e-9);
    // Goes back first, so the next zoom starts from the unzoomed view.
    gesture(Qt::SmartZoomNativeGesture, {150, 150}, 0);

    defaults().setBoolForKey(true, QStringLiteral("Idea Space Smart Magnify Zoom To Selection"));
    defaults().setDoubleForKey(-3, QStringLiteral("Idea Space Smart Magnify Zoom Max Factor"));
    // The chosen shape with its margin is roughly 100 by 100, which would allow a factor near 3,
    // so the result shows the limit of 2.0 at work.
    gesture(Qt::SmartZoomNativeGesture, {150, 150}, 1);
    EXPECT_NEAR(shown->scrollView->scaleFactor(), 2.0, 1e-9) << "a bad largest factor counts as 2.0";
    EXPECT_NEAR(view->visibleRect().center().x(), chosen->realizedBounds().center().x(), 1.0);
    EXPECT_NEAR(view->visibleRect().center().y(), chosen->realizedBounds().center().y(), 1.0);
}

// With its margin the shape is about 6040 wide, which would need a factor near 0.07 in a 400 wide
// window. The canvas asks the host to fit the drawing instead, yet still notes that it is zoomed,
// so the second gesture has something to undo.
TEST_F(IdeaSpaceViewGesturesTest, ASmartZoomTooWideForTheViewZoomsToFitAndStillGoesBack)
{
    show(QSize(400, 300));
    const auto wide = shape({0, 0, 6000, 100});
    const double before = shown->scrollView->scaleFactor();
    gesture(Qt::SmartZoomNativeGesture, {50, 50}, 1);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("zoom to fit")));
    EXPECT_TRUE(view->smartZoomEnabled());
    gesture(Qt::SmartZoomNativeGesture, {50, 50}, 0);
    EXPECT_FALSE(view->smartZoomEnabled());
    EXPECT_DOUBLE_EQ(shown->scrollView->scaleFactor(), before);
    (void)wide;
}

TEST_F(IdeaSpaceViewGesturesTest, SmartMagnifySwitchedOffDoesNothing)
{
    defaults().setBoolForKey(true, QStringLiteral("Idea Space Ignore Smart Magnify"));
    const double before = shown->scrollView->scaleFactor();
    // The same spot and value zoom in when the switch is off.
    gesture(Qt::SmartZoomNativeGesture, {500, 400}, 1);
    EXPECT_FALSE(view->smartZoomEnabled());
    EXPECT_DOUBLE_EQ(shown->scrollView->scaleFactor(), before);
}

TEST_F(IdeaSpaceViewGesturesTest, SwipesSendTheCommandsOfTheSwipeHandler)
{
    // The swipe goes to the window's controller; it is watched as it is
    // sent, nothing here answering in the project window's place.
    QObject controller;
    platform::setWindowController(shown->window.get(), &controller);
    QStringList sent;
    platform::setActionObserver([&](const QString& action, QObject*, QObject*) { sent << action; });
    // Qt's angle: 180 is the system's delta x of 1, 0 is -1, 90 delta y 1, 270 -1.
    const struct {
        // Handler 0 sends horizontal swipes to the organizer, and to the history with Alt; 1 swaps
        // the two. Handler 2 ignores Alt and sends horizontal swipes to the history, vertical ones
        // to the organizer. Handler 3 sends nothing.
        int handler;
        // Need not be exact: in the row with 170 the swipe counts as 180.
        double angle;
        bool option;
        const char* expected;
    } cases[] = {
        {0, 180, false, "selectPreviousOrganizerItem:"}, {0, 180, true, "goBackwardInHistory:"},
        {0, 0, false, "selectNextOrganizerItem:"},       {0, 0, true, "goForwardInHistory:"},
        {0, 90, false, ""},                              {0, 270, true, ""},
        {1, 180, false, "goBackwardInHistory:"},         {1, 180, true, "selectPreviousOrganizerItem:"},
        {1, 0, false, "goForwardInHistory:"},            {1, 0, true, "selectNextOrganizerItem:"},
        {2, 180, true, "goBackwardInHistory:"},          {2, 0, false, "goForwardInHistory:"},
        {2, 90, true, "selectPreviousOrganizerItem:"},   {2, 270, false, "selectNextOrganizerItem:"},
        {2, 170, false, "goBackwardInHistory:"},         {3, 180, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handler << " at " << c.angle << (c.option ? " with Alt" : ""));
        defaults().setIntegerForKey(c.handler, QStringLiteral("Idea Space Swipe Handler"));
        sent.clear();
        gesture(Qt::SwipeNativeGesture, {300, 300}, c.angle, c.option ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_EQ(sent.join(QString()), QString::fromLatin1(c.expected));
    }
    defaults().setBoolForKey(true, QStringLiteral("Idea Space Ignore Swipe Gesture"));
    sent.clear();
    gesture(Qt::SwipeNativeGesture, {300, 300}, 180);
    EXPECT_TRUE(sent.isEmpty());
    // The observer refers to a local list and the window to a local controller, so both are
    // unregistered before those go out of scope.
    platform::setActionObserver(nullptr);
    platform::setWindowController(shown->window.get(), nullptr);
}

} // namespace
