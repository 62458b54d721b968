/*
 * Sends made-up mouse events to a scrolled canvas view and checks where each one ends up: with the
 * active tool, with the host, or in the view's own scrolling, zooming and selection. The tool logs
 * its calls and also selects on a mouse down, while the fake host logs what the view asks of it.
 * Events carry a press number, which ties a drag or an up to its down. Cursor modes set before a
 * press decide whether the tool gets to see it.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

// A select tool in miniature: a click selects what lies under it.
class ClickSelectTool : public RecordingTool {
public:
    // Marks this as a select tool. Tests set the flag to false to see what the view does with
    // other tools.
    ClickSelectTool() { selectionTool = true; }
    void mouseDownEventAtLocalPoint(const TXEvent& event, const QPointF& point) override
    {
        // The base class logs the call first, so "tool down" appears in the log as with a plain
        // recording tool.
        RecordingTool::mouseDownEventAtLocalPoint(event, point);
        view()->addFigureAsOnlySelection(view()->findFigureUnderPointOptions(point, kTXFindFigureExactShape));
    }
};

// A list whose items cannot be clicked directly, which makes a click on an item count for the list
// as a whole.
class ClosedListLayout : public TXListLayout {
public:
    bool allowsDirectClickToContainedFigures() const override { return false; }
};

// Puts a view on a 2000 by 1500 drawing inside a scroller, with a fake host and a recording select
// tool. Layout is settled at the end of SetUp, because the tests read the visible rectangle
// straight away.
class IdeaSpaceViewMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.drawing->setSize(QSizeF(2000, 1500));
        shown.view->setHost(&host);
        view = shown.view;
        view->setDrawing(fixture.drawing);
        view->setActiveTool(tool);
        shown.settle();
    }

    // Takes a point in window coordinates, which scrolling the view does not change.
    TXEvent event(TXEventType type, QPointF windowPoint, qint64 number)
    {
        TXEvent made = TXEvent::mouseEvent(type, windowPoint);
        made.eventNumber = number;
        return made;
    }
    // Converts from view to window coordinates with the scroll position of the moment, so an event
    // must be built right where it is sent and not kept across a scroll.
    TXEvent at(TXEventType type, QPointF viewPoint, qint64 number)
    {
        return event(type, view->convertPointToWindow(viewPoint), number);
    }
    // Leaves out the activation entry, so that expected lists name only mouse calls.
    QStringList toolCalls() const
    {
        QStringList calls = tool->ownLog;
        calls.removeAll(QStringLiteral("tool activate"));
        return calls;
    }

    DrawingFixture fixture;
    IdeaSpaceViewFakeHost host;
    ScrolledView<IdeaSpaceView> shown;
    IdeaSpaceView* view = nullptr;
    std::shared_ptr<ClickSelectTool> tool = std::make_shared<ClickSelectTool>();
};

TEST_F(IdeaSpaceViewMouseTest, ClickReachesTheToolAndRecordsThePress)
{
    view->mouseDown(at(TXEventType::LeftMouseDown, {120, 80}, 5));
    EXPECT_TRUE(view->mouseIsBusy());
    EXPECT_EQ(view->mouseEventNumber(), 5);
    EXPECT_NEAR(view->mouseDownPointInView().x(), 120, 1e-6);
    // The press also records where the visible area began, here the top left corner before any
    // scrolling.
    EXPECT_EQ(view->mouseDownOrigin(), view->visibleRect().topLeft());
    view->mouseDragged(at(TXEventType::LeftMouseDragged, {130, 90}, 5));
    view->mouseUp(at(TXEventType::LeftMouseUp, {130, 90}, 5));
    EXPECT_FALSE(view->mouseIsBusy());
    EXPECT_EQ(toolCalls(), (QStringList{"tool down", "tool drag", "tool up"}));
    // Index 1 is the drag, the second call the tool received.
    EXPECT_EQ(tool->points[1], QPointF(130, 90));
}

TEST_F(IdeaSpaceViewMouseTest, DragsAndUpsOfAnotherPressAreDropped)
{
    struct Case {
        qint64 number;
        bool verify;
        bool reaches;
    };
    // The press is always number 5. With checking on, a drag and up numbered 7 are dropped, while
    // 5 and 0 get through; with checking off, 7 gets through as well.
    const Case cases[] = {{5, true, true}, {7, true, false}, {0, true, true}, {7, false, true}};
    for (const Case& c : cases) {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(c.verify,
                                                                     QStringLiteral("Verify MouseEventNumber"));
        tool->ownLog.clear();
        view->mouseDown(at(TXEventType::LeftMouseDown, {50, 50}, 5));
        view->mouseDragged(at(TXEventType::LeftMouseDragged, {60, 60}, c.number));
        view->mouseUp(at(TXEventType::LeftMouseUp, {60, 60}, c.number));
        const QStringList expected =
            c.reaches ? QStringList{"tool down", "tool drag", "tool up"} : QStringList{"tool down"};
        EXPECT_EQ(tool->ownLog, expected) << c.number << " verify " << c.verify;
        // A dropped up does not end the press, so the view stays busy. The next round's mouse down
        // must work from that state too.
        EXPECT_EQ(view->mouseIsBusy(), !c.reaches);
    }
}

// While armed, a press is used up by leaving the mode and the tool never sees it, though the
// matching up still arrives. The second press shows that normal handling is back.
TEST_F(IdeaSpaceViewMouseTest, ArmedSpaceBarClickOnlyDisarms)
{
    view->setCursorMode(canvas::kCursorModeArmed);
    view->mouseDown(at(TXEventType::LeftMouseDown, {50, 50}, 3));
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);
    view->mouseUp(at(TXEventType::LeftMouseUp, {50, 50}, 3));
    EXPECT_EQ(toolCalls(), (QStringList{"tool up"}));
    view->mouseDown(at(TXEventType::LeftMouseDown, {50, 50}, 4));
    EXPECT_EQ(toolCalls(), (QStringList{"tool up", "tool down"}));
}

// Starts scrolled to (400, 300) so there is room to move both ways. Window points are used because
// the document slides under the pointer: view points would be converted with a changed scroll
// position.
TEST_F(IdeaSpaceViewMouseTest, HandDragScrollsTheDocumentWithThePointer)
{
    view->scrollPointToOrigin(QPointF(400, 300));
    shown.settle();
    ASSERT_EQ(view->visibleRect().topLeft(), QPointF(400, 300));
    view->setCursorMode(canvas::kCursorModeHand);
    view->mouseDown(event(TXEventType::LeftMouseDown, {100, 100}, 9));
    // Window y grows downwards: moving 10 down shows 10 points further up.
    view->mouseDragged(event(TXEventType::LeftMouseDragged, {130, 110}, 9));
    // The document follows the pointer, so the origin moves the opposite way: 400 - 30 = 370 and
    // 300 - 10 = 290.
    EXPECT_EQ(view->visibleRect().topLeft(), QPointF(370, 290));
    view->mouseUp(event(TXEventType::LeftMouseUp, {130, 110}, 9));
    EXPECT_TRUE(toolCalls().isEmpty());
    // After the release the cursor is an open hand, as hand mode is still on.
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
}

// The press goes to the host as a zoom request and the view then scrolls the clicked point to the
// middle. The tolerance of one point leaves room for rounding in the scroll position.
TEST_F(IdeaSpaceViewMouseTest, ZoomModeClickZoomsAndCentresTheClickedPoint)
{
    view->scrollPointToOrigin(QPointF(0, 0));
    view->setCursorMode(canvas::kCursorModeZoomIn);
    view->mouseDown(at(TXEventType::LeftMouseDown, {600, 500}, 2));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("zoom in")));
    const QRectF visible = view->visibleRect();
    EXPECT_NEAR(visible.center().x(), 600, 1.0);
    EXPECT_NEAR(visible.center().y(), 500, 1.0);
    view->mouseUp(at(TXEventType::LeftMouseUp, {600, 500}, 2));
    EXPECT_EQ(toolCalls(), (QStringList{"tool up"})) << "the tool sees the up but not the down";
}

TEST_F(IdeaSpaceViewMouseTest, MovesOutsideTheVisibleAreaStopAtTheCanvas)
{
    const QRectF visible = view->visibleRect();
    view->mouseMoved(at(TXEventType::MouseMoved, visible.center(), 0));
    // This point lies 50 beyond the visible corner. The tool is not told of the move, but the host
    // is, as being outside.
    view->mouseMoved(at(TXEventType::MouseMoved, visible.bottomRight() + QPointF(50, 50), 0));
    EXPECT_EQ(toolCalls(), (QStringList{"tool move"}));
    EXPECT_EQ(host.helperInside, (QList<bool>{true, false}));
    EXPECT_TRUE(view->quickZoomMouseDidMove());
}

// Leaving the view sends one empty status message and tells the host that the pointer is no longer
// inside.
TEST_F(IdeaSpaceViewMouseTest, ExitClearsTheStatusMessage)
{
    view->mouseExited(at(TXEventType::MouseExited, {10, 10}, 0));
    EXPECT_EQ(host.statusMessages, (QStringList{QString()}));
    EXPECT_EQ(host.helperInside, (QList<bool>{false}));
}

TEST_F(IdeaSpaceViewMouseTest, RightClickSelectsLikeAClick)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(100, 100, 80, 80));
    shape->setFillStyle(1);
    fixture.add(shape);

    view->rightMouseDown(at(TXEventType::RightMouseDown, {140, 140}, 11));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{shape})) << "an unselected figure is clicked";
    // A second right click on the selected figure leaves the selection as it was.
    view->rightMouseDown(at(TXEventType::RightMouseDown, {140, 140}, 12));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{shape}));
    view->rightMouseDown(at(TXEventType::RightMouseDown, {500, 500}, 13));
    EXPECT_TRUE(view->isNothingSelected()) << "empty canvas clears the selection";

    tool->selectionTool = false;
    view->rightMouseDown(at(TXEventType::RightMouseDown, {140, 140}, 14));
    EXPECT_TRUE(view->isNothingSelected()) << "only the select tool selects on a right click";
}

// The click lands on an item, yet the item refuses direct clicks, so it counts as a click on the
// selected list. Nothing is passed to the tool, which would have replaced the selection.
TEST_F(IdeaSpaceViewMouseTest, RightClickOnAnItemOfASelectedClosedListKeepsTheList)
{
    auto list = TXCollectionFigure::create(QString(), std::make_shared<ClosedListLayout>());
    auto item = TXTextFigure::create();
    fixture.context->quietly([&] {
        fixture.layer->addFigure(list);
        item->setActiveText(TXAttributedString(QStringLiteral("Item")));
        list->addChildFigure(item, nullptr);
        list->moveToPoint(QPointF(300, 300));
    });
    view->addFigureAsOnlySelection(list);
    tool->ownLog.clear();
    // The item's bounds are read only now, after the list has been moved and laid out.
    view->rightMouseDown(at(TXEventType::RightMouseDown, item->bounds().center(), 15));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{list}));
    EXPECT_TRUE(tool->ownLog.isEmpty());
}

// A first mouse is the click that also activates the window; it acts on the canvas at once only if
// the tool is a select tool.
TEST_F(IdeaSpaceViewMouseTest, AcceptsFirstMouseOnlyWithTheSelectTool)
{
    EXPECT_TRUE(view->acceptsFirstMouse(TXEvent()));
    tool->selectionTool = false;
    EXPECT_FALSE(view->acceptsFirstMouse(TXEvent()));
}

} // namespace
