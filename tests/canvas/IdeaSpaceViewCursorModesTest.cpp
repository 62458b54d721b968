/*
 * Drives the view's space bar cursor modes and its quick zoom with synthetic key and mouse events
 * while a manual clock controls the delays. An armed key becomes the hand after a delay or at a
 * modifier change, modifiers swap the hand for a zoom cursor, and the key's release restores the
 * earlier cursor. The quick zoom tests start from a scrolled view at scale 1.5 and check where the
 * view goes and what it comes back to. The clock has to be installed before anything is scheduled,
 * and pending calls have to be cancelled before the view goes away.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "controls/HVZoomScrollView.h"
#include "hvcore/Cursors.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTextEdit>

#include <cmath>
#include <limits>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

std::shared_ptr<TXBaseShape> addShape(DrawingFixture& fixture, const QRectF& bounds)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(bounds);
    return fixture.add(shape);
}

// Cursors made from pixmaps all report the same shape, Qt::BitmapCursor, so the two zoom cursors
// can only be told apart by their images.
QImage imageOf(const QCursor& cursor)
{
    return cursor.pixmap().toImage();
}

// The canvas with a tool whose cursor is a cross, on the manual clock.
class IdeaSpaceViewCursorModesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed first, so that the delays requested below run on this clock and move only
        // through advance().
        platform::Clock::setCurrent(&clock);
        TXPreferences::registerDefaults();
        // Much larger than the 600 × 400 window, which leaves room to scroll in both directions.
        fixture.drawing->setSize(QSizeF(2000, 1500));
        view = shown.view;
        view->setHost(&host);
        view->setDrawing(fixture.drawing);
        view->setActiveTool(tool);
        // The cross differs from the hand, the zoom cursors and the default arrow, so a test can
        // tell that exactly this cursor came back.
        view->setCursor(Qt::CrossCursor);
        shown.settle();
    }

    void TearDown() override
    {
        // The scheduled call holds a bare pointer to the view, so it is dropped while the view
        // still exists. The clock is uninstalled next, before the member it points to is
        // destroyed.
        platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(view);
        platform::Clock::setCurrent(nullptr);
    }

    // What the canvas's key-down does with the space bar while figures are selected.
    void armLikeTheSpaceBarPress()
    {
        view->setCursorMode(canvas::kCursorModeArmed);
        const double delay = defaults().doubleForKey(kTXPreferencesIdeaspaceSpacebarQuickLookSensitivity);
        // Target and selector identify the request, which lets it be cancelled later without
        // keeping a handle to it.
        platform::RunLoop::main().performAfterDelay(view, canvas::kActivateCursorScrollModeSelector, delay,
                                                    [target = view] { target->activateCursorScrollMode(); });
    }

    // Delivers the event synchronously, so the view's state can be checked as soon as this
    // returns. The result tells whether the key was taken.
    bool send(QEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers modifiers = {},
              bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QCoreApplication::sendEvent(view, &event);
        return event.isAccepted();
    }
    bool releaseSpaceBar(bool autoRepeat = false)
    {
        return send(QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "), {}, autoRepeat);
    }
    // Modifier keys as the system reports them: the modifiers held before the press or release.
    void pressModifier(int key, Qt::KeyboardModifiers before) { send(QEvent::KeyPress, key, QString(), before); }
    void releaseModifier(int key, Qt::KeyboardModifiers before) { send(QEvent::KeyRelease, key, QString(), before); }

    // The clock counts whole milliseconds. Rounding keeps a product that lands just below a whole
    // number from losing a millisecond, which would leave a delay unfinished.
    void advance(double seconds) { clock.advance(qint64(std::lround(seconds * 1000))); }

    // Reads the tool's own log. The count runs over the whole test, so callers compare it with a
    // running total.
    int toolFlagCalls() const { return int(tool->ownLog.count(QStringLiteral("tool flags"))); }

    // The clock, the fixture and the host come before the view's window and are therefore
    // destroyed after it.
    platform::ManualClock clock;
    DrawingFixture fixture;
    IdeaSpaceViewFakeHost host;
    ScrolledView<IdeaSpaceView> shown{QSize(600, 400)};
    IdeaSpaceView* view = nullptr;
    std::shared_ptr<RecordingTool> tool = std::make_shared<RecordingTool>();
};

TEST_F(IdeaSpaceViewCursorModesTest, TheHeldSpaceBarShowsTheHandOnlyAfterTheDelay)
{
    const auto shape = addShape(fixture, QRectF(100, 100, 80, 60));
    view->addFigureAsOnlySelection(shape);
    const double delay = defaults().doubleForKey(kTXPreferencesIdeaspaceSpacebarQuickLookSensitivity);
    ASSERT_GT(delay, 0.0);

    armLikeTheSpaceBarPress();
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeArmed);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor) << "armed shows nothing yet";
    // Stops 10 ms short of the delay, where the key must still be armed. The next step covers
    // exactly the remainder, so the two checks pin the switch to the delay itself.
    advance(delay - 0.01);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeArmed);
    advance(0.01);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeHand);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);

    // The held key repeats: its releases are not the end.
    EXPECT_TRUE(releaseSpaceBar(true));
    // An auto-repeating key sends release events while it is still held down. Ending the mode on
    // one of them would make the hand flicker away.
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeHand);
    EXPECT_TRUE(releaseSpaceBar());
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor) << "the tool's cursor comes back";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{shape}) << "a held key previews or collapses nothing";
}

TEST_F(IdeaSpaceViewCursorModesTest, AnEarlyReleaseEndsTheArmedKeyAndCancelsTheHand)
{
    armLikeTheSpaceBarPress();
    // Has to stay below the stored delay, so that the release meets an armed key and not a hand.
    advance(0.1);
    EXPECT_TRUE(releaseSpaceBar());
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);
    advance(5.0);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone) << "the pending activation went with the release";
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
}

TEST_F(IdeaSpaceViewCursorModesTest, ModifiersSwitchBetweenHandAndZoomCursorsWhileTheKeyIsHeld)
{
    struct Step {
        const char* what;
        bool press;
        int key;
        // The modifiers held before the event, without its own effect. The resulting state is this
        // set with the key added or removed: Ctrl released with Alt and Ctrl held before leaves
        // Alt, hence zoom out.
        Qt::KeyboardModifiers before;
        quint32 mode;
    };
    // The steps form a chain in which each one starts from the mode the last one left, so their
    // order matters. Ctrl wins over Alt while both are down, and Shift changes nothing about the
    // hand.
    const Step steps[] = {
        {"Ctrl down", true, Qt::Key_Control, {}, canvas::kCursorModeZoomIn},
        {"Ctrl up", false, Qt::Key_Control, Qt::ControlModifier, canvas::kCursorModeHand},
        {"Alt down", true, Qt::Key_Alt, {}, canvas::kCursorModeZoomOut},
        {"Ctrl down over Alt", true, Qt::Key_Control, Qt::AltModifier, canvas::kCursorModeZoomIn},
        {"Ctrl up, Alt still down", false, Qt::Key_Control, Qt::AltModifier | Qt::ControlModifier,
         canvas::kCursorModeZoomOut},
        {"Alt up", false, Qt::Key_Alt, Qt::AltModifier, canvas::kCursorModeHand},
        {"Shift down", true, Qt::Key_Shift, {}, canvas::kCursorModeHand},
    };
    const QImage zoomIn = imageOf(hvcore::zoomInCursor());
    const QImage zoomOut = imageOf(hvcore::zoomOutCursor());
    // If the two images were equal, the comparisons in the loop could not detect a wrong zoom
    // cursor.
    ASSERT_NE(zoomIn, zoomOut);

    // An armed key shows the hand at the first modifier change.
    armLikeTheSpaceBarPress();
    pressModifier(Qt::Key_Shift, {});
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeHand);
    releaseModifier(Qt::Key_Shift, Qt::ShiftModifier);
    // One call for the Shift press and one for its release above.
    int flags = 2;
    EXPECT_EQ(toolFlagCalls(), flags) << "the tool hears of every change";

    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.press)
            pressModifier(step.key, step.before);
        else
            releaseModifier(step.key, step.before);
        EXPECT_EQ(view->cursorMode(), step.mode);
        // Counts up by exactly one for each step, so a missed call and a doubled one both fail.
        EXPECT_EQ(toolFlagCalls(), ++flags);
        if (step.mode == canvas::kCursorModeHand)
            EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
        else
            EXPECT_EQ(imageOf(view->cursor()), step.mode == canvas::kCursorModeZoomIn ? zoomIn : zoomOut);
    }

    EXPECT_TRUE(releaseSpaceBar());
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor) << "the cursor from before the hand, not a zoom cursor";

    // Without a held key a modifier only reaches the tool.
    pressModifier(Qt::Key_Control, {});
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);
    EXPECT_EQ(toolFlagCalls(), flags + 1);
}

TEST_F(IdeaSpaceViewCursorModesTest, NothingSelectedShowsTheHandAtOnceAndItsReleaseRestoresTheDefault)
{
    // Removes the cross set in SetUp(), so the view has no cursor of its own when the hand
    // appears.
    view->unsetCursor();
    view->activateCursorScrollMode();
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeHand);
    // Activating twice must not save the hand as the cursor to restore. If it did, the last check
    // would find a cursor set on the view.
    view->activateCursorScrollMode();
    view->setCursorMode(canvas::kCursorModeZoomIn);
    view->activateCursorScrollMode();
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeZoomIn) << "a zoom mode stays";
    EXPECT_TRUE(releaseSpaceBar());
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);
    EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor)) << "the default cursor, as before";
}

TEST_F(IdeaSpaceViewCursorModesTest, OtherKeysEndOnlyTheQuickZoomAndTypedTextKeepsEverything)
{
    // Hand and quick zoom are both active here, so the release of another key can show that it
    // ends one and not the other.
    view->activateCursorScrollMode();
    view->startQuickZoomOut();
    ASSERT_TRUE(view->quickZoomEnabled());
    EXPECT_TRUE(send(QEvent::KeyRelease, Qt::Key_A, QStringLiteral("a")));
    EXPECT_FALSE(view->quickZoomEnabled());
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeHand) << "the held space bar still scrolls";

    // While text is typed the canvas leaves every release alone.
    auto* editor = new QTextEdit(view);
    editor->show();
    editor->setFocus();
    view->startQuickZoomOut();
    // The releases still go straight to the view, so the view itself has to notice that the focus
    // is in the editor.
    ASSERT_EQ(view->window()->focusWidget(), editor);
    EXPECT_TRUE(releaseSpaceBar());
    EXPECT_TRUE(view->quickZoomEnabled());
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeHand);
    delete editor;
}

// Starts at scale 1.5 with (300, 200) scrolled to the origin, showing roughly 400 × 267 points of
// the drawing. Both the fitted scale and the zoom-in scale differ from this, so going there and
// coming back can both be seen.
class IdeaSpaceViewQuickZoomTest : public IdeaSpaceViewCursorModesTest {
protected:
    void SetUp() override
    {
        IdeaSpaceViewCursorModesTest::SetUp();
        shown.scrollView->setScaleFactor(1.5);
        view->scrollPointToOrigin(QPointF(300, 200));
        shown.settle();
    }

    // The pointer moves over the canvas to a point of the drawing.
    void movePointerTo(const QPointF& viewPoint)
    {
        // The conversion uses the scale and scroll position of the moment, so a move meant for the
        // zoomed view has to be made after the zoom starts.
        TXEvent moved = TXEvent::mouseEvent(TXEventType::MouseMoved, view->convertPointToWindow(viewPoint));
        view->mouseMoved(moved);
    }
};

TEST_F(IdeaSpaceViewQuickZoomTest, ZoomOutWithoutAMoveBringsBackTheViewExactly)
{
    // This move comes before the zoom and must not count as a move during it. Otherwise the view
    // would come back centred on the pointer.
    movePointerTo(QPointF(400, 300));
    const QRectF before = view->visibleRect();
    const double scale = view->scaleFactor();

    view->startQuickZoomOut();
    EXPECT_TRUE(view->quickZoomEnabled());
    EXPECT_TRUE(shown.scrollView->isZoomToFit());
    // Fitting 2000 × 1500 into about 600 × 400 gives a scale near 0.27, far below 1.5.
    EXPECT_LT(view->scaleFactor(), scale);
    // A second start finds the view already fitted. Saving the scale again would lose the 1.5 to
    // return to.
    view->startQuickZoomOut();
    EXPECT_DOUBLE_EQ(view->quickZoomOriginalScaleFactor(), scale) << "a second press keeps the first view";

    EXPECT_TRUE(send(QEvent::KeyRelease, Qt::Key_X, QStringLiteral("x")));
    EXPECT_FALSE(view->quickZoomEnabled());
    EXPECT_DOUBLE_EQ(view->scaleFactor(), scale);
    EXPECT_EQ(view->visibleRect(), before);
}

TEST_F(IdeaSpaceViewQuickZoomTest, ZoomOutThenAMoveComesBackCentredOnThePointer)
{
    const double scale = view->scaleFactor();
    view->startQuickZoomOut();
    // Far enough from the edges to be centred: at scale 1.5 about 200 points are visible to each
    // side and 133 above and below, which still fits into the drawing.
    const QPointF place(1500, 1100);
    movePointerTo(place);
    view->stopQuickZoom();
    EXPECT_DOUBLE_EQ(view->scaleFactor(), scale);
    const QRectF visible = view->visibleRect();
    EXPECT_NEAR(visible.center().x(), place.x(), 1.0);
    EXPECT_NEAR(visible.center().y(), place.y(), 1.0);
}

TEST_F(IdeaSpaceViewQuickZoomTest, ZoomInCentresThePointerAndComesBackExactly)
{
    const QRectF before = view->visibleRect();
    movePointerTo(QPointF(420, 300));
    // With no move on record, the stop is expected to restore the old view and not to centre on
    // the pointer.
    view->setQuickZoomMouseDidMove(false);
    view->startQuickZoomIn();
    ASSERT_TRUE(view->quickZoomEnabled());
    // The factor is the new scale itself and not a multiple of the current one: 1.5 becomes 2.0,
    // not 3.0.
    EXPECT_DOUBLE_EQ(view->scaleFactor(), 2.0);
    EXPECT_NEAR(view->visibleRect().center().x(), 420, 1.0);
    EXPECT_NEAR(view->visibleRect().center().y(), 300, 1.0);
    view->stopQuickZoom();
    EXPECT_DOUBLE_EQ(view->scaleFactor(), 1.5);
    EXPECT_EQ(view->visibleRect(), before);

    // Near the top-left corner the view stops at the drawing's edge.
    view->scrollPointToOrigin(QPointF(0, 0));
    movePointerTo(QPointF(10, 8));
    view->startQuickZoomIn();
    // At scale 2.0 about 300 × 200 points are visible, so centring on (10, 8) would put the corner
    // near (-140, -92). It is held at the origin instead.
    EXPECT_EQ(view->visibleRect().topLeft(), QPointF(0, 0));
    view->stopQuickZoom();
}

TEST_F(IdeaSpaceViewQuickZoomTest, ZoomInWithThePointerOutsideDoesNothing)
{
    // A drag records the pointer wherever it goes, here beyond the window's edge.
    view->mouseDragged(TXEvent::mouseEvent(TXEventType::LeftMouseDragged, QPointF(700, 500)));
    const QRectF before = view->visibleRect();
    view->startQuickZoomIn();
    EXPECT_FALSE(view->quickZoomEnabled());
    EXPECT_DOUBLE_EQ(view->scaleFactor(), 1.5);
    EXPECT_EQ(view->visibleRect(), before);
}

TEST_F(IdeaSpaceViewQuickZoomTest, AFactorOutOfReasonFallsBackOrStaysWithinTheLimits)
{
    // The limits are read from the scroll view, so the expectations follow its settings.
    const double minimum = shown.scrollView->minMagnification();
    const double maximum = shown.scrollView->maxMagnification();
    struct Case {
        const char* what;
        QVariant stored;
        double scale;
    };
    // Values that cannot be a scale fall back to 2.0: nothing stored, zero, negative, not a
    // number, text. A positive finite number is kept but held within the limits, so 0.001 becomes
    // the minimum and not the fallback. Not-a-number needs its own case because every ordering
    // comparison with it is false, so a test for "zero or less" lets it through.
    const Case cases[] = {
        {"unset", QVariant(), 2.0},
        {"zero, the fit sentinel", 0.0, 2.0},
        {"negative", -3.0, 2.0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 2.0},
        {"the width sentinel", 0.001, minimum},
        {"beyond the largest", 100.0, maximum},
        {"a plain factor", 3.0, 3.0},
        {"text", QStringLiteral("large"), 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        defaults().setObjectForKey(c.stored, canvas::kQuickZoomInFactorKey);
        // Zooming in needs a pointer inside the visible area, and its centre qualifies wherever
        // the last pass left the view.
        movePointerTo(view->visibleRect().center());
        view->startQuickZoomIn();
        EXPECT_DOUBLE_EQ(view->scaleFactor(), c.scale);
        view->stopQuickZoom();
        // Also makes sure that the next case starts from the same scale.
        EXPECT_DOUBLE_EQ(view->scaleFactor(), 1.5);
    }
}

} // namespace
