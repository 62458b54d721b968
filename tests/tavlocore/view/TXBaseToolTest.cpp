/*
 * Feeds a drawing view direct calls, synthesized Qt events and hand-built tool events, then reads
 * back what the active tool was told. The recording tool logs its calls as strings, so comparing a
 * whole list checks order as well as presence. The key tests put the view inside a counting parent
 * widget to see which events travel on. The last test needs no view and queries event values
 * alone.
 */
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

using namespace tavlocore;

namespace {

TEST(TXBaseToolDispatch, SetActiveToolDeactivatesTheOldBeforeActivatingTheNew)
{
    // Declared before the tools and the view so that it outlives them, because the tools keep a
    // raw pointer to it. Sharing one log makes the order across both tools visible.
    QStringList log;
    auto first = std::make_shared<RecordingTool>(QStringLiteral("first"), &log);
    auto second = std::make_shared<RecordingTool>(QStringLiteral("second"), &log);
    TXBaseDrawingView view;
    view.setActiveTool(first);
    // Setting the tool that is already active must do nothing: the expected list holds a single
    // "first activate".
    view.setActiveTool(first);
    view.setActiveTool(second);
    EXPECT_EQ(log, (QStringList{"first activate", "first deactivate", "second activate"}));
    EXPECT_EQ(second->view(), &view);
    EXPECT_TRUE(second->isActive());
    EXPECT_FALSE(first->isActive());
}

TEST(TXBaseToolDispatch, QtMouseAndKeyEventsReachTheToolInOrder)
{
    DrawingFixture fixture;
    ScrolledView<TXBaseDrawingView> shown;
    shown.view->setDrawing(fixture.drawing);
    auto tool = std::make_shared<RecordingTool>();
    shown.view->setActiveTool(tool);
    TXBaseDrawingView* view = shown.view;

    QTest::mouseMove(view, QPoint(30, 30));
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(40, 40));
    // The changed button is NoButton and the held buttons are LeftButton, which is how Qt
    // describes a move during a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(60, 50), view->mapToGlobal(QPointF(60, 50)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drag);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(60, 50));
    QTest::keyClick(view, Qt::Key_A);
    QTest::keyPress(view, Qt::Key_Shift);

    QStringList calls = tool->ownLog;
    calls.removeAll(QStringLiteral("tool move")); // the platform may add pointer moves
    // Shift arrives as "flags" and not as "key", because a modifier press is a change of
    // modifiers.
    EXPECT_EQ(calls, (QStringList{"tool activate", "tool down", "tool drag", "tool up", "tool key a", "tool flags"}));
    // Drag and up carry the number of their mouse-down.
    ASSERT_GE(tool->eventNumbers.size(), 3);
    // Mouse calls add a number while key and flag calls add none, so the last three entries are
    // down, drag and up. Counting from the end skips moves made before the press.
    const qint64 down = tool->eventNumbers[tool->eventNumbers.size() - 3];
    EXPECT_NE(down, 0);
    EXPECT_EQ(tool->eventNumbers.back(), down);
}

TEST(TXBaseToolDispatch, AnUnconsumedKeyGoesOnToTheParent)
{
    struct Parent : QWidget {
        int keys = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
    } parent;
    // The parent owns the view and deletes it at the end of the test.
    auto* view = new TXBaseDrawingView(&parent);
    auto tool = std::make_shared<RecordingTool>();
    view->setActiveTool(tool);
    QTest::keyClick(view, Qt::Key_B);
    EXPECT_EQ(parent.keys, 1);
    tool->consumeKeys = true;
    QTest::keyClick(view, Qt::Key_C);
    EXPECT_EQ(parent.keys, 1);
    EXPECT_TRUE(view->lastKeyDownConsumed());
}

TEST(TXBaseToolDispatch, ReleasesGoOnToTheParentButRepeatsOfAHeldKeyStopAtTheView)
{
    struct Parent : QWidget {
        int releases = 0;
        void keyReleaseEvent(QKeyEvent*) override { ++releases; }
    } parent;
    auto* view = new TXBaseDrawingView(&parent);
    auto tool = std::make_shared<RecordingTool>();
    view->setActiveTool(tool);
    const auto release = [&](int key, const QString& text, Qt::KeyboardModifiers held, bool repeat) {
        // The event goes through normal Qt delivery, where a key event the view leaves unaccepted
        // climbs to the parent. The returned flag tells whether somebody accepted it.
        QKeyEvent event(QEvent::KeyRelease, key, held, text, repeat);
        QCoreApplication::sendEvent(view, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(release(Qt::Key_Space, QStringLiteral(" "), {}, true)) << "a repeat is no release";
    EXPECT_EQ(parent.releases, 0);
    release(Qt::Key_Space, QStringLiteral(" "), {}, false);
    EXPECT_EQ(parent.releases, 1) << "the base view keeps no release for itself";
    EXPECT_TRUE(release(Qt::Key_Shift, QString(), Qt::ShiftModifier, false));
    EXPECT_EQ(parent.releases, 1) << "a modifier's release is a change of modifiers";
    EXPECT_EQ(tool->ownLog.count(QStringLiteral("tool flags")), 1);
}

TEST(TXBaseToolDispatch, ToolReplacedDuringItsOwnCallStaysAlive)
{
    struct SwitchingTool : RecordingTool {
        std::shared_ptr<TXBaseTool> next;
        void mouseDownEventAtLocalPoint(const TXEvent& event, const QPointF& point) override
        {
            // The view drops its reference to this tool here, in the middle of the call. The next
            // line still uses the tool's members, so the view has to hold it until the call
            // returns.
            view()->setActiveTool(next);
            RecordingTool::mouseDownEventAtLocalPoint(event, point);
        }
    };
    TXBaseDrawingView view;
    auto switching = std::make_shared<SwitchingTool>();
    switching->next = std::make_shared<RecordingTool>();
    view.setActiveTool(switching);
    std::weak_ptr<TXBaseTool> weak = switching;
    // From here the view is the sole owner, so the weak pointer shows whether the tool is released
    // once the call is over.
    switching.reset();
    view.mouseDown(TXEvent::mouseEvent(TXEventType::LeftMouseDown, QPointF(5, 5)));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(view.activeTool()->isActive(), true);
}

TEST(TXBaseToolEvent, ModifierQueries)
{
    const TXEvent shiftOnly = TXEvent::mouseEvent(TXEventType::LeftMouseDown, {}, Qt::ShiftModifier);
    EXPECT_TRUE(shiftOnly.isOnlyShiftKeyDown());
    EXPECT_FALSE(shiftOnly.isOnlyOptionKeyDown());
    // ControlModifier answers as the command key, and the final 2 is the click count that makes a
    // double click.
    const TXEvent both =
        TXEvent::mouseEvent(TXEventType::LeftMouseDown, {}, Qt::ShiftModifier | Qt::ControlModifier, 2);
    EXPECT_FALSE(both.isOnlyShiftKeyDown());
    EXPECT_TRUE(both.isCommandKeyDown());
    EXPECT_TRUE(both.isDoubleClick());
    EXPECT_TRUE(TXEvent().isNull());
}

} // namespace
