// Following jump targets from the canvas, and showing them on it: the pane
// or window a target goes to, the scroll and selection that show a figure,
// the text range entered, and the highlight that flashes over the figure.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "controls/IdeaSpaceOverlayView.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextView.h"
#include "platform/Clock.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QUuid>

using namespace tavlocore;

namespace {

const QString kRemoteKey = QStringLiteral("Remote Project Jumps Open New Window");
const QString kHighlightKey = QStringLiteral("Search Highlight Figure");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Each test starts with both defaults unset and with time standing still until advance() moves it.
// The host records where a target was sent, for the openJumpTarget tests; the gotoJumpTarget tests
// look at the view itself, its scroll, selection, editor and overlays.
class JumpTargetsTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        view()->setHost(&host);
        for (const QString& key : {kRemoteKey, kHighlightKey})
            defaults().removeObjectForKey(key);
    }
    void TearDown() override
    {
        // The view drops the host before the members are destroyed, since the host, declared last,
        // goes first.
        view()->setHost(nullptr);
        for (const QString& key : {kRemoteKey, kHighlightKey})
            defaults().removeObjectForKey(key);
        platform::Clock::setCurrent(nullptr);
    }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }

    // A target in a project other than the canvas's.
    static TXBaseJumpTarget targetInAnotherProject()
    {
        TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
            QUrl::fromLocalFile(QStringLiteral("/projects/Other.tavlo")), QUuid::createUuid().toString(QUuid::WithoutBraces),
            QString());
        target.setProjectUUID(QUuid::createUuid().toString(QUuid::WithoutBraces));
        return target;
    }

    // Searches from the window down, wherever the overlay is parented, and leaves out hidden ones,
    // so an overlay that is kept but not shown does not count.
    QList<controls::IdeaSpaceOverlayView*> shownOverlays() const
    {
        QList<controls::IdeaSpaceOverlayView*> shown;
        for (auto* overlay : fixture.shown.window->findChildren<controls::IdeaSpaceOverlayView*>())
            if (overlay->isVisible())
                shown.append(overlay);
        return shown;
    }

    // Moves the manual clock and then lets Qt handle the events waiting in its queue, so that
    // their effects are in place for the next check.
    void advance(qint64 milliseconds)
    {
        clock.advance(milliseconds);
        QApplication::processEvents();
    }

    // Declared first and so destroyed last: the clock outlives the canvas and the host.
    platform::ManualClock clock;
    transfertest::CanvasFixture fixture;
    IdeaSpaceViewFakeHost host;
};

// The pane is the canvas's own unless Alt is held, which swaps it: a secondary canvas with Alt
// gives the primary pane. A target naming this project by its UUID must take the same route as one
// without it, and neither may be sent on as a remote jump.
TEST_F(JumpTargetsTest, ATargetOfThisProjectGoesToThisCanvasPaneOrWithAltToTheOther)
{
    const auto shape = fixture.addShape(QRectF(20, 20, 60, 40));
    const TXBaseJumpTarget relative = TXBaseJumpTarget::jumpTargetWithFigure(*shape);
    TXBaseJumpTarget named = relative;
    named.setProjectUUID(fixture.space.project->uuid());
    const struct {
        const char* name;
        bool primaryCanvas;
        bool option;
        bool primaryPane;
    } cases[] = {
        {"primary canvas", true, false, true},
        {"primary canvas, Alt", true, true, false},
        {"secondary canvas", false, false, false},
        {"secondary canvas, Alt", false, true, true},
    };
    for (const auto& c : cases) {
        for (const TXBaseJumpTarget& target : {relative, named}) {
            SCOPED_TRACE(c.name);
            host.openedJumpTargets.clear();
            host.jumpPanes.clear();
            // The canvas counts as secondary when the host's primary view is not this one; null is
            // enough for that.
            host.primaryView = c.primaryCanvas ? view() : nullptr;
            // The modifiers are held until the end of this pass, so they cover the jump below and
            // do not leak into the next case.
            const controls::CurrentEventModifiersScope held(c.option ? Qt::AltModifier : Qt::NoModifier);
            view()->openJumpTarget(target);
            ASSERT_EQ(host.jumpPanes.size(), 1);
            EXPECT_EQ(host.jumpPanes.front(), c.primaryPane);
            EXPECT_EQ(host.openedJumpTargets.front(), target);
            EXPECT_TRUE(host.remoteJumpsReplacing.isEmpty());
        }
    }
}

// An unset setting acts as on, which means a new window. Alt turns the choice round in each state:
// with the setting off the jump replaces the current project, and off with Alt opens a window
// again. That is why unset and false are separate cases.
TEST_F(JumpTargetsTest, ATargetOfAnotherProjectOpensItsOwnWindowUnlessTheSettingOrAltSaysOtherwise)
{
    const struct {
        const char* name;
        std::optional<bool> newWindow;
        bool option;
        bool replacing;
    } cases[] = {
        {"setting unset", std::nullopt, false, false},
        {"setting unset, Alt", std::nullopt, true, true},
        {"setting on", true, false, false},
        {"setting on, Alt", true, true, true},
        {"setting off", false, false, true},
        {"setting off, Alt", false, true, false},
    };
    const TXBaseJumpTarget target = targetInAnotherProject();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.remoteJumpsReplacing.clear();
        if (c.newWindow)
            defaults().setBoolForKey(*c.newWindow, kRemoteKey);
        else
            defaults().removeObjectForKey(kRemoteKey);
        const controls::CurrentEventModifiersScope held(c.option ? Qt::AltModifier : Qt::NoModifier);
        view()->openJumpTarget(target);
        ASSERT_EQ(host.remoteJumpsReplacing.size(), 1);
        EXPECT_EQ(host.remoteJumpsReplacing.front(), c.replacing);
        EXPECT_TRUE(host.jumpPanes.isEmpty());
    }
}

// The sender may be an object that is no menu item, or a menu item that carries nothing; both are
// ignored. A target travels in the item as its property list and must come back equal.
TEST_F(JumpTargetsTest, OnlyAMenuItemWithAJumpTargetIsFollowed)
{
    const auto shape = fixture.addShape(QRectF(20, 20, 60, 40));
    const TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithFigure(*shape);
    QObject plain;
    view()->openJumpTargetFrom(&plain);
    platform::MenuItem empty(QStringLiteral("Nothing"), QStringLiteral("openJumpTargetFrom:"), QString());
    view()->openJumpTargetFrom(&empty);
    EXPECT_TRUE(host.openedJumpTargets.isEmpty());

    platform::MenuItem item(QStringLiteral("Shape"), QStringLiteral("openJumpTargetFrom:"), QString());
    item.setRepresentedObject(target.propertyList());
    view()->openJumpTargetFrom(&item);
    ASSERT_EQ(host.openedJumpTargets.size(), 1);
    EXPECT_EQ(host.openedJumpTargets.front(), target);
}

// The three jumps build on each other. The first must not scroll, the second starts from the
// untouched position, and the third from where the second left the view. Each one replaces the
// selection of the one before.
TEST_F(JumpTargetsTest, AFigureIsCentredUnlessItIsWhollyVisibleAndBecomesTheOnlySelection)
{
    const auto near = fixture.addShape(QRectF(20, 20, 60, 40));
    const auto far = fixture.addShape(QRectF(600, 400, 60, 40));
    const auto large = fixture.addShape(QRectF(100, 100, 880, 680));
    const QPointF start = view()->visibleRect().topLeft();

    ASSERT_TRUE(view()->gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*near)));
    EXPECT_EQ(view()->visibleRect().topLeft(), start) << "a visible figure causes no scroll";
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{near});

    ASSERT_TRUE(view()->gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*far)));
    const QRectF visible = view()->visibleRect();
    EXPECT_TRUE(visible.contains(far->realizedBounds()));
    EXPECT_NEAR(visible.center().x(), far->realizedBounds().center().x(), 1.0);
    EXPECT_NEAR(visible.center().y(), far->realizedBounds().center().y(), 1.0);
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{far});

    // Larger than the visible area: its origin at the area's origin.
    ASSERT_TRUE(view()->gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*large)));
    // Centring a figure too big for the view would push its top left corner out of sight, so the
    // corners are lined up instead.
    EXPECT_NEAR(view()->visibleRect().left(), large->realizedBounds().left(), 1.0);
    EXPECT_NEAR(view()->visibleRect().top(), large->realizedBounds().top(), 1.0);
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{large});
}

// The return value tells whether there was anything to show. A target with neither a findable
// figure nor a point returns false and leaves scroll and selection alone.
TEST_F(JumpTargetsTest, WithoutItsFigureATargetScrollsToItsPointOrShowsNothing)
{
    const auto shape = fixture.addShape(QRectF(20, 20, 60, 40));
    fixture.select({shape});
    const QRectF before = view()->visibleRect();

    TXBaseJumpTarget missing = TXBaseJumpTarget::jumpTargetWithFigureUUID(QUuid::createUuid().toString());
    EXPECT_FALSE(view()->gotoJumpTarget(missing));
    EXPECT_FALSE(view()->gotoJumpTarget(TXBaseJumpTarget()));
    EXPECT_EQ(view()->visibleRect(), before);
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{shape});

    // The same target, its figure still not found, now has a point to fall back on; that point
    // becomes the top left corner of the visible area, not its centre.
    missing.setPoint(QPointF(300, 200));
    EXPECT_TRUE(view()->gotoJumpTarget(missing));
    EXPECT_EQ(view()->visibleRect().topLeft(), QPointF(300, 200));
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{shape}) << "a point selects nothing";
}

// The link names an action and no place, so the jump reports success but selects nothing.
TEST_F(JumpTargetsTest, AnActionLinkCountsAsFollowedWithoutChangingTheCanvas)
{
    const auto shape = fixture.addShape(QRectF(20, 20, 60, 40));
    const auto action = TXBaseJumpTarget::jumpTargetFromHyperlink(QUrl(QStringLiteral("tavlo://?action=checkbox")));
    ASSERT_TRUE(action);
    EXPECT_TRUE(view()->gotoJumpTarget(*action));
    EXPECT_TRUE(view()->isNothingSelected());
    advance(1000);
    EXPECT_TRUE(shownOverlays().isEmpty());
}

// The page number is tried first, while no edit is open, so that the check for not editing means
// something. The range {6, 4} then covers "wide" in "Hello wide world".
TEST_F(JumpTargetsTest, ATextRangeOpensTheFigureForTypingWithTheRangeSelected)
{
    const auto text = fixture.addText(QStringLiteral("Hello wide world"), QRectF(40, 40, 200, 30));
    TXBaseJumpTarget pageOnly = TXBaseJumpTarget::jumpTargetWithFigure(*text);
    pageOnly.setNumber(2);
    ASSERT_TRUE(view()->gotoJumpTarget(pageOnly));
    EXPECT_FALSE(view()->isFigureEditing()) << "a page alone does not enter a text figure";
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{text});

    TXBaseJumpTarget ranged = TXBaseJumpTarget::jumpTargetWithFigure(*text);
    ranged.setRange(TXTextRange{6, 4});
    ASSERT_TRUE(view()->gotoJumpTarget(ranged));
    ASSERT_EQ(view()->figureBeingEdited(), text);
    EXPECT_EQ(view()->figureEditor()->selectedRange(), (TXTextRange{6, 4}));
}

// The child sits below a collapsed parent and is not on show until the parent is opened. The jump
// has to unfold the list before the child can be selected.
TEST_F(JumpTargetsTest, AnItemUnderACollapsedItemIsUnfoldedToBeShown)
{
    auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    auto parent = TXTextFigure::create();
    auto child = TXTextFigure::create();
    fixture.space.quietly([&] {
        fixture.space.layer->addFigure(list);
        list->moveToPoint(QPointF(100, 100));
        parent->setActiveText(TXAttributedString(QStringLiteral("Parent")));
        child->setActiveText(TXAttributedString(QStringLiteral("Child")));
        list->addChildFigure(parent, nullptr);
        list->addChildFigure(child, parent);
        list->setFigureCollapsed(parent, true);
    });
    ASSERT_TRUE(view()->gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*child)));
    EXPECT_FALSE(list->isFigureCollapsed(parent));
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{child});
}

// Walks the clock to both edges: nothing at 199 ms, shown at 200, still there at 699 and gone at
// 700.
TEST_F(JumpTargetsTest, TheHighlightShowsAfterAFifthOfASecondForHalfASecond)
{
    const auto far = fixture.addShape(QRectF(600, 400, 60, 40));
    ASSERT_TRUE(view()->gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*far)));
    advance(199);
    EXPECT_TRUE(shownOverlays().isEmpty());
    advance(1);
    const QList<controls::IdeaSpaceOverlayView*> overlays = shownOverlays();
    ASSERT_EQ(overlays.size(), 1);
    // Over the visible canvas, the figure's outline in its coordinates.
    const QRectF visible = view()->visibleRect();
    const controls::IdeaSpaceOverlayView* overlay = overlays.front();
    // Compared in global coordinates, because overlay and view need not have the same parent.
    EXPECT_EQ(overlay->mapToGlobal(QPoint(0, 0)), view()->mapToGlobal(view()->convertPointToWidget(visible.topLeft()).toPoint()));
    EXPECT_EQ(overlay->size(), view()->convertRectToWidget(visible).size().toSize());
    // The outline is relative to the overlay's corner. If the visible area began at (300, 200),
    // the figure at (600, 400) would be outlined at (300, 200).
    EXPECT_EQ(overlay->maskPath().boundingRect(), far->bounds().translated(-visible.topLeft()));
    advance(499);
    EXPECT_EQ(shownOverlays().size(), 1);
    advance(1);
    EXPECT_TRUE(shownOverlays().isEmpty());
}

TEST_F(JumpTargetsTest, TheHighlightFollowsTheZoomAndCanBeTurnedOff)
{
    const auto shape = fixture.addShape(QRectF(40, 40, 60, 40));
    fixture.shown.scrollView->setScaleFactor(2.0);
    ASSERT_TRUE(view()->gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*shape)));
    advance(200);
    ASSERT_EQ(shownOverlays().size(), 1);
    const QPointF origin = view()->visibleRect().topLeft();
    // Canvas units turn into widget units by subtracting the visible origin and then multiplying
    // by the scale, so the 60 by 40 shape has an outline of 120 by 80.
    const QRectF scaled = QRectF((shape->bounds().topLeft() - origin) * 2.0, shape->bounds().size() * 2.0);
    EXPECT_EQ(shownOverlays().front()->maskPath().boundingRect(), scaled);
    // Brings the time since the jump to 700 ms, which ends the first highlight before the second
    // jump.
    advance(500);

    defaults().setBoolForKey(false, kHighlightKey);
    ASSERT_TRUE(view()->gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*shape)));
    advance(1000);
    EXPECT_TRUE(shownOverlays().isEmpty());
    // The setting governs only the highlight; the figure is still selected.
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{shape});
}

} // namespace
