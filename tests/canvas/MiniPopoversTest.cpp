// The canvas shows, re-shows and closes the window's two mini popovers as
// the selection changes, as the select tool clicks and on Escape.
#include "IdeaSpaceViewFakeHost.h"
#include "canvas/tools/ToolTestSupport.h"

#include "canvas/MiniPopoverControllers.h"
#include "canvas/tools/SelectTool.h"

#include "controls/Popover.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"

#include <QKeyEvent>

using namespace tavlocore;

namespace {

// A popover controller of the window as the canvas sees it: it shows its
// popover for a selection and records the selections it was shown for.
class RecordingTagsController : public canvas::FigureMiniMetaTagsViewControllerBase {
public:
    // Stands in for the window's own controller. The list in shownFor tells a test which
    // selections the popover was asked for, in order of asking.
    void showTagsForView(canvas::IdeaSpaceView* view) override
    {
        // A call with nothing selected is neither recorded nor shown, so the length of shownFor
        // counts only the calls that reached the popover.
        if (view->isNothingSelected())
            return;
        shownFor.push_back(view->selectedFigures());
        m_popover.showRelativeToRectOfViewPreferredEdge(QRectF(0, 0, 20, 20), view, Qt::BottomEdge);
    }
    controls::Popover* popover() const override { return &m_popover; }

    std::vector<TXFigureList> shownFor;

private:
    // Mutable because the const popover() hands out a pointer through which callers show and close
    // it.
    mutable controls::Popover m_popover;
};

class RecordingDatesController : public canvas::FigureMiniMetaDatesViewControllerBase {
public:
    // Keeps the same rule as the tags controller, with its own list, so a test can tell which of
    // the two was asked.
    void showDatesForView(canvas::IdeaSpaceView* view) override
    {
        if (view->isNothingSelected())
            return;
        shownFor.push_back(view->selectedFigures());
        m_popover.showRelativeToRectOfViewPreferredEdge(QRectF(0, 0, 20, 20), view, Qt::BottomEdge);
    }
    controls::Popover* popover() const override { return &m_popover; }

    std::vector<TXFigureList> shownFor;

private:
    mutable controls::Popover m_popover;
};

class MiniPopoversTest : public CanvasToolTest {
protected:
    // The figures stand well apart: the first covers x 100 to 180, the second x 400 to 480, both y
    // 100 to 160. So a click at (440, 130) meets only the second and a press at (700, 500) meets
    // neither.
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        host.tagsController = &tags;
        host.datesController = &dates;
        view->setHost(&host);
        view->setActiveTool(std::make_shared<canvas::SelectTool>());
        first = addTextFigure(QRectF(100, 100, 80, 60), QStringLiteral("First"));
        second = addTextFigure(QRectF(400, 100, 80, 60), QStringLiteral("Second"));
        settle();
    }

    void TearDown() override
    {
        // A close put off to a later turn may still be queued on the main run loop, which outlives
        // the test. It is cancelled while the view is still there, before the base tears down.
        platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(view);
        CanvasToolTest::TearDown();
    }

    // Both popovers open at once, as the canvas itself never leaves them.
    void openBoth()
    {
        // The popovers are then shown directly, not through the controllers or the view. That way
        // neither show closes the other, and shownFor gets no entry.
        view->addFigureAsOnlySelection(first);
        tags.popover()->showRelativeToRectOfViewPreferredEdge(QRectF(0, 0, 20, 20), view, Qt::BottomEdge);
        dates.popover()->showRelativeToRectOfViewPreferredEdge(QRectF(0, 0, 20, 20), view, Qt::RightEdge);
    }

    // The key as the application object reports it, whoever has the focus.
    void applicationSeesKey(Qt::Key key)
    {
        // The event lives on the stack and the notification carries its address, so the pointer is
        // good only until this function returns.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        platform::NotificationCenter::defaultCenter().postNotificationName(canvas::kApplicationKeyDownNotification,
                                                                          &press);
    }

    // Running for zero seconds is enough for the close that Escape puts off, without making the
    // test wait.
    static void nextTurn() { platform::RunLoop::main().runForSeconds(0.0); }

    bool tagsShown() const { return tags.popover()->isShown(); }
    bool datesShown() const { return dates.popover()->isShown(); }

    // The host is given plain pointers to the two controllers below, which the fixture owns. A
    // test may set one to null to act as a window without that popover.
    IdeaSpaceViewFakeHost host;
    RecordingTagsController tags;
    RecordingDatesController dates;
    std::shared_ptr<TXTextFigure> first;
    std::shared_ptr<TXTextFigure> second;
};

TEST_F(MiniPopoversTest, EscapeClosesBothOnTheNextTurnOfTheRunLoop)
{
    openBoth();
    applicationSeesKey(Qt::Key_Escape);
    // Still open here: the key only asks for the close, which comes with the next turn.
    EXPECT_TRUE(tagsShown());
    EXPECT_TRUE(datesShown());
    nextTurn();
    EXPECT_FALSE(tagsShown());
    EXPECT_FALSE(datesShown());

    // Other keys leave them open.
    openBoth();
    applicationSeesKey(Qt::Key_A);
    // Without this turn the checks below would pass even if the key had asked for a close, since
    // that close would still be waiting.
    nextTurn();
    EXPECT_TRUE(tagsShown());
    EXPECT_TRUE(datesShown());
}

TEST_F(MiniPopoversTest, AnImmediateCloseAnswersWhetherOneWasShown)
{
    // The answer tells whether something was closed: false before any popover is open, true with
    // both open, and false again afterwards, also from the delayed variant.
    EXPECT_FALSE(view->closeMiniPopovers());
    openBoth();
    EXPECT_TRUE(view->closeMiniPopovers());
    EXPECT_FALSE(tagsShown());
    EXPECT_FALSE(datesShown());
    EXPECT_FALSE(view->closeMiniPopoversAfterDelay(0)) << "nothing left to close";
}

TEST_F(MiniPopoversTest, APressOnEmptyCanvasClosesThemAtOnceAndLeavesNothingSelected)
{
    openBoth();
    press(QPointF(700, 500));
    EXPECT_FALSE(tagsShown()) << "closed by the press, before the release";
    EXPECT_FALSE(datesShown());
    release(QPointF(700, 500));
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_FALSE(tagsShown());
}

TEST_F(MiniPopoversTest, TheRefreshClosesThemWhenNothingIsSelected)
{
    openBoth();
    view->clearSelection();
    EXPECT_TRUE(view->refreshMiniPopovers());
    EXPECT_FALSE(tagsShown());
    EXPECT_FALSE(datesShown());
    // The first refresh closed both, so the second finds nothing to close and answers false.
    EXPECT_FALSE(view->refreshMiniPopovers());
}

TEST_F(MiniPopoversTest, AfterAClickOnAnotherFigureOnlyTheDatesPopoverStaysForTheNewSelection)
{
    openBoth();
    click(QPointF(440, 130));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{second});
    EXPECT_FALSE(tagsShown());
    EXPECT_TRUE(datesShown());
    // openBoth records nothing, so an entry here can only come from the canvas asking for the
    // dates popover after the click. The assertion also keeps back() from being called on an empty
    // vector.
    ASSERT_FALSE(dates.shownFor.empty());
    EXPECT_EQ(dates.shownFor.back(), TXFigureList{second});
}

TEST_F(MiniPopoversTest, ShowingOneClosesTheOtherAndNothingShowsWithoutASelection)
{
    view->addFigureAsOnlySelection(first);
    // The dates popover goes first so that the tags popover has an open one to replace.
    view->showFigureMiniMetaDatesPopover(nullptr);
    EXPECT_TRUE(datesShown());
    view->showFigureMiniMetaPopover(nullptr);
    EXPECT_TRUE(tagsShown());
    EXPECT_FALSE(datesShown());

    // The tags popover is still open from above. Asking for dates now closes it, and the dates
    // controller then shows nothing because the selection is empty.
    view->clearSelection();
    view->showFigureMiniMetaDatesPopover(nullptr);
    EXPECT_FALSE(tagsShown()) << "the show closes the open one first";
    EXPECT_FALSE(datesShown());
}

TEST_F(MiniPopoversTest, ShowingAnotherDrawingClosesThem)
{
    openBoth();
    DrawingFixture other;
    view->setDrawing(other.drawing);
    EXPECT_FALSE(tagsShown());
    EXPECT_FALSE(datesShown());
    // The other fixture ends with this test while the view lives on into TearDown, so the view
    // gets the fixture's own drawing back first.
    view->setDrawing(model.drawing);
}

TEST_F(MiniPopoversTest, ThePopoverItemsNeedASelectionAndAWindowWithPopovers)
{
    // The item names the command it stands for in its action, and validation is asked of the view
    // directly, so no menu is needed.
    platform::MenuItem datesItem(QStringLiteral("Show Dates Popover"), QStringLiteral("showFigureMiniMetaDatesPopover"),
                                 QString());
    platform::MenuItem tagsItem(QStringLiteral("Show Meta Popover"), QStringLiteral("showFigureMiniMetaPopover"),
                                QString());

    EXPECT_FALSE(view->validateMenuItem(&datesItem)) << "nothing selected";
    view->addFigureAsOnlySelection(first);
    EXPECT_TRUE(view->validateMenuItem(&datesItem));
    EXPECT_TRUE(view->validateMenuItem(&tagsItem));
    // Only the dates controller goes away. The tags item stays valid, which shows that each item
    // depends on its own popover.
    host.datesController = nullptr;
    EXPECT_FALSE(view->validateMenuItem(&datesItem)) << "a window without the popover";
    EXPECT_TRUE(view->validateMenuItem(&tagsItem));
}

} // namespace
