/*
 * Drives the brush tool through a canvas view with mouse and pen events and checks the strokes
 * that reach the drawing's scribble. SetUp makes the tool the active one, and from then on events
 * pass from the view to the tool and into the scribble's current stroke. A release, or a change of
 * tool, moves that stroke to the finished ones as a single undo step. Pressure is scaled and
 * limited on the way, so the tests state raw values and expect mapped ones.
 */
#include "ToolTestSupport.h"

#include "canvas/ToolActivation.h"
#include "canvas/tools/BrushTool.h"
#include "canvas/tools/SelectTool.h"

#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "hvcore/Folders.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QPointingDevice>
#include <QTabletEvent>

using namespace tavlocore;

namespace {

class BrushToolTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        // Runs first, because the model and the view used below belong to the base class.
        CanvasToolTest::SetUp();
        scribble = model.drawing->scribble();
        ASSERT_NE(scribble, nullptr);
        // Number 2 gives the tool a FeltTip brush, which the undo test checks by name; 9, used at
        // the end, gives none.
        tool = canvas::ToolActivation::makeBrushTool(2);
        view->setActiveTool(tool);
        // Starts from an empty undo stack, so that the steps counted in a test are its strokes and
        // nothing else.
        undo().removeAllActions();
    }

    // The same settings the tool reads, so a value set here takes effect in its code.
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // An ordinary event with only the pressure replaced; without this the event counts as a mouse
    // at full pressure.
    TXEvent pen(TXEventType type, const QPointF& point, double pressure, Qt::KeyboardModifiers modifiers = {})
    {
        TXEvent result = event(type, point, modifiers);
        result.pressure = pressure;
        return result;
    }

    // Needs at least one finished stroke. The one being drawn is in currentStroke() and does not
    // count.
    const TXScribbleStroke& lastStroke() const { return scribble->strokes().back(); }

    std::shared_ptr<TXBaseScribble> scribble;
    std::shared_ptr<canvas::BrushTool> tool;
};

// The raw pressure is multiplied by five and then kept between the minimum and 1. So 0.1 gives
// 0.5, 0.02 gives 0.1 and is raised to 0.2, and 0.5 gives 2.5 and is cut to 1.
TEST_F(BrushToolTest, PenPressureIsMappedThroughTheLimits)
{
    struct Case {
        double pressure;
        double minimum;
        double mapped;
    };
    const Case cases[] = {{1.0, 0.2, 1.0}, {0.1, 0.2, 0.5}, {0.02, 0.2, 0.2}, {0.5, 0.2, 1.0}, {0.05, 0.3, 0.3},
                          {1.5, 0.2, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        // tweakPressure takes only the event, so the lower limit has to be in the settings before
        // the call.
        defaults().setDoubleForKey(c.minimum, QStringLiteral("Scribble Pressure Min"));
        TXEvent sample;
        sample.pressure = c.pressure;
        EXPECT_NEAR(canvas::BrushTool::tweakPressure(sample), c.mapped, 1e-6);
    }
}

TEST_F(BrushToolTest, AStrokeIsOneUndoStepWithTheMappedPressures)
{
    view->mouseDown(pen(TXEventType::LeftMouseDown, QPointF(100, 100), 0.1));
    view->mouseDragged(pen(TXEventType::LeftMouseDragged, QPointF(140, 120), 0.1));
    EXPECT_TRUE(scribble->isStroking());
    // One point from the press and one from the drag.
    EXPECT_EQ(scribble->currentStroke().points.size(), 2);
    view->mouseUp(pen(TXEventType::LeftMouseUp, QPointF(140, 120), 0.0));
    drag(QPointF(300, 300), QPointF(400, 380));

    ASSERT_EQ(scribble->strokes().size(), 2u);
    EXPECT_EQ(scribble->strokes().front().pen.brushName, QStringLiteral("FeltTip"));
    // Index 1 is the drag: 0.1 times five.
    EXPECT_FLOAT_EQ(scribble->strokes().front().pressures.at(1), 0.5f);
    EXPECT_FLOAT_EQ(lastStroke().pressures.back(), 1.0f) << "a mouse presses fully";
    EXPECT_EQ(lastStroke().points.back(), QPointF(400, 380));
    // The undo group opened for the stroke must be closed by the release; one left open would
    // swallow later steps.
    EXPECT_EQ(undo().groupingLevel(), 0);
    undo().undo();
    EXPECT_EQ(scribble->strokes().size(), 1u);
    undo().undo();
    EXPECT_TRUE(scribble->isEmpty());
    EXPECT_FALSE(undo().canUndo()) << "one step per stroke";
}

// With Shift held, the first move that is long enough picks an axis, and the stroke keeps it until
// Shift is let go.
TEST_F(BrushToolTest, ShiftLocksTheStrokeToTheAxisItLeavesBy)
{
    struct Step {
        QPointF to;
        bool shift;
        // Counts the point of the press, so 1 means that nothing has been added yet.
        int pointsAfter;
        QPointF stored;
    };
    // The steps form one stroke and depend on each other. The third locks the height at 100, and
    // the fourth stays on that line although the pointer is by then 20 right and 30 down from the
    // start.
    const Step steps[] = {
        {QPointF(100.3, 100.2), true, 1, QPointF(100, 100)}, // under half a point: dropped
        {QPointF(102, 101), true, 1, QPointF(100, 100)},     // inside the 4-pt square: dropped
        {QPointF(110, 103), true, 2, QPointF(110, 100)},     // 10 right, 3 down: horizontal
        {QPointF(120, 130), true, 3, QPointF(120, 100)},
        {QPointF(125, 140), false, 4, QPointF(125, 140)}, // Shift up frees the stroke
    };
    // Shift is down from the press on, so even the first move falls under the lock's rules.
    view->mouseDown(event(TXEventType::LeftMouseDown, QPointF(100, 100), Qt::ShiftModifier));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.to.x());
        dragTo(step.to, step.shift ? Qt::ShiftModifier : Qt::KeyboardModifiers());
        EXPECT_EQ(scribble->currentStroke().points.size(), step.pointsAfter);
        EXPECT_EQ(scribble->currentStroke().points.back(), step.stored);
    }
    release(QPointF(125, 140));
    // The release clears both locks, so the next stroke chooses its axis afresh.
    EXPECT_FALSE(tool->scribbleIsConstrainedHorizontally());
    EXPECT_FALSE(tool->scribbleIsConstrainedVertically());

    // Ties lock vertically.
    view->mouseDown(event(TXEventType::LeftMouseDown, QPointF(500, 500), Qt::ShiftModifier));
    // 5 right and 5 down is a tie, so x stays at 500 while y follows the pointer.
    dragTo(QPointF(505, 505), Qt::ShiftModifier);
    EXPECT_TRUE(tool->scribbleIsConstrainedVertically());
    EXPECT_EQ(scribble->currentStroke().points.back(), QPointF(500, 505));
    release(QPointF(505, 505));
}

// On a wide brush a short move at lower pressure adds nothing to the stroke. Either rising
// pressure or a longer move is enough to draw.
TEST_F(BrushToolTest, OnAWideBrushSmallMovesWithFallingPressureAddNoSegment)
{
    tool->brush()->setSizeMax(30);
    tool->brush()->setSizePressureSensitive(false);
    // Mapped, the pressures are 0.9 here and 0.8 on the next move, so the pressure falls over a
    // distance of one point.
    view->mouseDown(pen(TXEventType::LeftMouseDown, QPointF(100, 100), 0.18));
    view->mouseDragged(pen(TXEventType::LeftMouseDragged, QPointF(101, 100), 0.16));
    EXPECT_EQ(scribble->currentStroke().points.size(), 1);
    // The skipped move still updates the start point and old pressure, so the next move is
    // measured from here and not from the press.
    EXPECT_EQ(tool->startPoint(), QPointF(101, 100)) << "the point is kept";
    EXPECT_FLOAT_EQ(tool->oldPressure(), 0.8f);
    // 0.2 maps to 1.0, above the 0.8 just kept, so this draws although it is again only one point
    // long.
    view->mouseDragged(pen(TXEventType::LeftMouseDragged, QPointF(102, 100), 0.2));
    EXPECT_EQ(scribble->currentStroke().points.size(), 2) << "rising pressure draws";
    // The pressure drops to 0.5, but the move is 8 points long.
    view->mouseDragged(pen(TXEventType::LeftMouseDragged, QPointF(110, 100), 0.1));
    EXPECT_EQ(scribble->currentStroke().points.size(), 3) << "a longer move draws";
    view->mouseUp(pen(TXEventType::LeftMouseUp, QPointF(110, 100), 0));
}

TEST_F(BrushToolTest, TheCursorShowsTheBrushSizeACrosshairOrTheEraserSquare)
{
    struct Case {
        const char* brush;
        double size;
        canvas::BrushTool::CursorShape shape;
        int side;
    };
    // The crosshair limit is 4, so a size of 3.2 falls below it and 4.5 does not. The eraser shows
    // its square even below the limit. Sides are rounded up: 3.2 gives 4 and 4.5 gives 5.
    const Case cases[] = {
        {"Ballpoint", 3.2, canvas::BrushTool::CursorShape::Crosshair, 4},
        {"Ballpoint", 4.5, canvas::BrushTool::CursorShape::Circle, 5},
        {"Eraser", 3.2, canvas::BrushTool::CursorShape::Square, 4},
    };
    defaults().setBoolForKey(true, kTXPreferencesScribbleUseCrosshairForSmallBrush);
    defaults().setDoubleForKey(4, kTXPreferencesScribbleUseCrosshairAtSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto brushTool = std::make_shared<canvas::BrushTool>();
        brushTool->setBrush(TXBaseBrush::loadWithInternalName(QString::fromLatin1(c.brush)));
        // Set before the tool is activated, because the view's cursor is read straight after that.
        brushTool->brush()->setSizeMax(c.size);
        view->setActiveTool(brushTool);
        int side = 0;
        EXPECT_EQ(brushTool->cursorShapeForPressure(1.0f, &side), c.shape);
        EXPECT_EQ(side, c.side);
        const QCursor cursor = view->cursor();
        if (c.shape == canvas::BrushTool::CursorShape::Crosshair) {
            EXPECT_EQ(cursor.shape(), Qt::CrossCursor);
        } else {
            EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
            // The picture is two wider than the shape, so a side of 5 needs 7.
            EXPECT_EQ(cursor.pixmap().width(), c.side + 2);
        }
    }
    defaults().setBoolForKey(false, kTXPreferencesScribbleUseCrosshairForSmallBrush);
    auto plain = std::make_shared<canvas::BrushTool>();
    view->setActiveTool(plain);
    EXPECT_EQ(plain->cursorShapeForPressure(1.0f), canvas::BrushTool::CursorShape::Circle);
}

// The pen reports which end is near when it comes into range, before it touches, and the brush
// changes tip at that moment.
TEST_F(BrushToolTest, ThePensEraserEndSwitchesTheBrushToItsEraserTip)
{
    const auto proximity = [&](QEvent::Type type, QPointingDevice::PointerType end) {
        QPointingDevice device(QStringLiteral("test pen"), 4711, QInputDevice::DeviceType::Stylus, end,
                               QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
        QTabletEvent sent(type, &device, QPointF(), QPointF(), 0, 0, 0, 0, 0, 0, {}, Qt::NoButton, {});
        // Qt sends proximity events to the application object and not to a widget, so the tool has
        // to listen there and not through the view.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &sent);
    };
    proximity(QEvent::TabletEnterProximity, QPointingDevice::PointerType::Eraser);
    EXPECT_TRUE(tool->brush()->isEraserTipBeingUsed());
    EXPECT_EQ(tool->cursorShapeForPressure(1.0f), canvas::BrushTool::CursorShape::Square);
    drag(QPointF(100, 100), QPointF(200, 100));
    EXPECT_TRUE(lastStroke().erases());

    // Taking the eraser end away is enough to go back to the normal tip; the pen end need not come
    // near first.
    proximity(QEvent::TabletLeaveProximity, QPointingDevice::PointerType::Eraser);
    EXPECT_FALSE(tool->brush()->isEraserTipBeingUsed());
    proximity(QEvent::TabletEnterProximity, QPointingDevice::PointerType::Pen);
    EXPECT_FALSE(tool->brush()->isEraserTipBeingUsed());
    drag(QPointF(100, 200), QPointF(200, 200));
    EXPECT_FALSE(lastStroke().erases());

    // An inactive tool no longer listens.
    view->setActiveTool(nullptr);
    proximity(QEvent::TabletEnterProximity, QPointingDevice::PointerType::Eraser);
    EXPECT_FALSE(tool->brush()->isEraserTipBeingUsed());
}

TEST_F(BrushToolTest, TabletEventsDrawWithThePensPressure)
{
    QPointingDevice device(QStringLiteral("test pen"), 4712, QInputDevice::DeviceType::Stylus,
                           QPointingDevice::PointerType::Pen,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    // Takes canvas coordinates and converts them, since a tablet event carries widget and screen
    // positions. Returns whether the view accepted the event.
    const auto send = [&](QEvent::Type type, const QPointF& point, double pressure) {
        const QPointF local = view->convertPointToWidget(point);
        const bool down = type != QEvent::TabletRelease;
        // As with Qt's mouse events, a move names no button as its cause but still lists the left
        // one as held, and a release lists none.
        QTabletEvent sent(type, &device, local, view->mapToGlobal(local), pressure, 0, 0, 0, 0, 0, {},
                          type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                          down ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons());
        QCoreApplication::sendEvent(view, &sent);
        return sent.isAccepted();
    };
    EXPECT_TRUE(send(QEvent::TabletPress, QPointF(100, 100), 0.1));
    send(QEvent::TabletMove, QPointF(150, 100), 0.02);
    send(QEvent::TabletMove, QPointF(200, 100), 0.1);
    send(QEvent::TabletRelease, QPointF(200, 100), 0.0);
    ASSERT_EQ(scribble->strokes().size(), 1u);
    const QVector<float> pressures = lastStroke().pressures;
    // The press and two moves make three points; the release at the last point adds none.
    ASSERT_EQ(pressures.size(), 3);
    // 0.02 times five is 0.1, which the lower limit raises to 0.2.
    EXPECT_FLOAT_EQ(pressures[1], 0.2f);
    EXPECT_FLOAT_EQ(pressures[2], 0.5f);

    // With another tool the pen acts as a mouse, which Qt makes of it.
    view->setActiveTool(canvas::ToolActivation::makeSelectionTool());
    EXPECT_FALSE(send(QEvent::TabletPress, QPointF(300, 300), 0.5));
}

TEST_F(BrushToolTest, ActivationShowsTheScribbleAndDeactivationSavesTheBrushes)
{
    const auto inspected = tool->inspectableObject();
    // std::get throws if the variant holds another type, so this has to stop the test first.
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<TXBaseScribble>>(inspected));
    EXPECT_EQ(std::get<std::shared_ptr<TXBaseScribble>>(inspected), scribble);
    EXPECT_TRUE(view->isScribbleModeActivated());
    EXPECT_TRUE(view->isFastRendering());
    // The scribble and the tool hold the same brush object, so a change made through the tool also
    // reaches the scribble.
    EXPECT_EQ(scribble->brush(), tool->brush());

    const QString saved = QDir(hvcore::applicationSupportFolder()).filePath(QStringLiteral("Brushes.plist"));
    // Removed first, so that finding the file later shows that deactivation wrote it.
    QFile::remove(saved);
    tool->brush()->setSizeMax(42);
    view->setActiveTool(nullptr);
    EXPECT_FALSE(view->isScribbleModeActivated());
    EXPECT_FALSE(view->isFastRendering());
    EXPECT_TRUE(QFileInfo::exists(saved));
}

TEST_F(BrushToolTest, TheStrokeShowsWhileItIsBeingDrawn)
{
    // Renders the view and reads one pixel. Lightness runs from 0 for black to 255 for white, so
    // the checks below leave room for soft edges.
    const auto lightnessAt = [&](const QPointF& point) {
        return view->grab().toImage().pixelColor(view->convertPointToWidget(point).toPoint()).lightness();
    };
    EXPECT_GT(lightnessAt(QPointF(200, 150)), 200);
    press(QPointF(100, 150));
    dragTo(QPointF(300, 150));
    // The stroke is not among the finished ones yet, so the dark pixel below can only come from
    // the current stroke.
    EXPECT_TRUE(scribble->isEmpty()) << "not done yet";
    EXPECT_LT(lightnessAt(QPointF(200, 150)), 100);
    release(QPointF(300, 150));
    EXPECT_LT(lightnessAt(QPointF(200, 150)), 100);
}

TEST_F(BrushToolTest, SwitchingToolsMidStrokeKeepsTheStroke)
{
    press(QPointF(100, 100));
    dragTo(QPointF(150, 150));
    // No release is sent; the change of tool has to finish the stroke and close its undo group by
    // itself.
    view->setActiveTool(canvas::ToolActivation::makeSelectionTool());
    EXPECT_FALSE(scribble->isStroking());
    EXPECT_EQ(scribble->strokes().size(), 1u);
    EXPECT_EQ(undo().groupingLevel(), 0);
}

// A tool may have no brush at all. A drag then leaves the scribble empty, and the cursor falls
// back to the crosshair.
TEST_F(BrushToolTest, AToolWithoutABrushDrawsNothing)
{
    auto bare = canvas::ToolActivation::makeBrushTool(9);
    ASSERT_EQ(bare->brush(), nullptr);
    view->setActiveTool(bare);
    drag(QPointF(100, 100), QPointF(200, 200));
    EXPECT_TRUE(scribble->isEmpty());
    EXPECT_EQ(bare->cursorShapeForPressure(1.0f), canvas::BrushTool::CursorShape::Crosshair);
}

} // namespace
