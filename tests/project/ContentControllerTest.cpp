/*
 * Drives a content controller through fake windows and checks which item each of its two panes
 * shows, which pane is active and how often a drawing is in use. Jump targets go in through the
 * controller or its window, and the results are read from the panes, the project's session
 * attributes and what the fake window records. The windows of a test share one project, so what
 * one stores on closing is what the next restores. The splitter arithmetic and the divider's focus
 * strips are checked directly, without a project.
 */
#include "ContentTestSupport.h"

#include "controls/SubContentPlaceholderView.h"
#include "platform/MenuItem.h"
#include "project/ContentSplitView.h"
#include "project/IdeaSpaceContentController.h"

#include <QCoreApplication>
#include <QMouseEvent>

using namespace contenttest;

namespace {

class ContentControllerFixture : public ProjectFixture {
protected:
    void TearDown() override
    {
        // The windows work on the base fixture's project, so they are closed and destroyed before
        // the base class tears down.
        for (auto& window : windows)
            window->close();
        windows.clear();
        ProjectFixture::TearDown();
    }
    // The vector holds pointers, so the returned reference stays good when more windows are added.
    // It ends with windows.clear().
    FakeWindow& openWindow()
    {
        windows.push_back(std::make_unique<FakeWindow>(project));
        windows.back()->open();
        return *windows.back();
    }

    std::vector<std::unique_ptr<FakeWindow>> windows;
};

} // namespace

// One pane is sent an idea space, a second one, a folder twice and an unknown item. Comparing
// controller pointers tells reuse from replacement, and the use counts tell whether the drawing
// that was left has been closed.
TEST_F(ContentControllerFixture, PaneControllersAreReusedForTheSameKindAndReplacedOtherwise)
{
    const auto x = addIdeaSpace(QStringLiteral("X"));
    const auto y = addIdeaSpace(QStringLiteral("Y"));
    const auto folder = addFolder(QStringLiteral("F"));
    FakeWindow& window = openWindow();
    project::ContentController& content = *window.content;

    content.gotoJumpTargetInPrimaryView(targetFor(x), true);
    auto* first = content.primarySubContentController();
    ASSERT_TRUE(qobject_cast<project::IdeaSpaceContentController*>(first));
    EXPECT_EQ(content.primarySubContentAsset(), x);
    EXPECT_EQ(first->contentController(), &content);

    // Another idea space reuses the controller.
    content.gotoJumpTargetInPrimaryView(targetFor(y), true);
    EXPECT_EQ(content.primarySubContentController(), first);
    EXPECT_EQ(content.primarySubContentAsset(), y);
    // Reusing the controller must still let go of the old drawing: X falls to 0 as Y rises to 1.
    EXPECT_EQ(project->organizerItemManager()->useCountOfDrawingWithAsset(x), 0);
    EXPECT_EQ(project->organizerItemManager()->useCountOfDrawingWithAsset(y), 1);

    // A folder needs another kind: replaced, and the idea space is closed.
    content.gotoJumpTargetInPrimaryView(targetFor(folder), true);
    // The folder's pane is a test controller that records each target it receives, so its count
    // rises from 1 to 2 when the same folder is sent again.
    auto* folderPane = dynamic_cast<RecordingPaneController*>(content.primarySubContentController());
    ASSERT_TRUE(folderPane);
    EXPECT_EQ(project->organizerItemManager()->useCountOfDrawingWithAsset(y), 0);
    EXPECT_EQ(folderPane->targets.size(), 1);
    EXPECT_TRUE(folderPane->view()->isVisible());

    // The same item again keeps the controller; it still gets the target.
    content.setPrimarySubContentIsActive(false);
    content.gotoJumpTargetInPrimaryView(targetFor(folder), true);
    EXPECT_EQ(content.primarySubContentController(), folderPane);
    EXPECT_TRUE(content.primarySubContentIsActive());
    EXPECT_EQ(folderPane->targets.size(), 2);

    // An unknown item empties the pane.
    content.gotoJumpTargetInPrimaryView(
        TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(QStringLiteral("99999999-2222-3333-4444-555555555555")),
        true);
    EXPECT_EQ(content.primarySubContentController(), nullptr);
    EXPECT_TRUE(content.primaryContentPlaceholderView()->isVisible());
    EXPECT_EQ(content.primaryContentPlaceholderView()->displayMessage(),
              QStringLiteral("Select an Organizer Item to Display"));
    // Deletions put off with deleteLater wait for an event loop, which this test does not run.
    // They are carried out here, while the window and the project still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A first window sets up both panes and closes, then a second one on the same project has to come
// back the same way. The attributes are checked in between, so a failure shows whether storing or
// restoring went wrong.
TEST_F(ContentControllerFixture, SessionAttributesRestorePanesAndOrientation)
{
    const auto x = addIdeaSpace(QStringLiteral("X"));
    const auto y = addIdeaSpace(QStringLiteral("Y"));
    {
        // The block keeps these references from outliving the window, which windows.clear()
        // destroys at its end.
        FakeWindow& window = openWindow();
        project::ContentController& content = *window.content;
        window.gotoJumpTargetInPrimaryView(targetFor(x), true);
        // false sends the target to the secondary pane, which appears by itself if it was hidden.
        window.gotoJumpTargetInPrimaryView(targetFor(y), false);
        ASSERT_TRUE(content.isSecondaryViewVisible());
        content.toggleSecondaryViewOrientation(nullptr);
        ASSERT_FALSE(content.isSecondaryViewSideBySide());
        // 400 and 180 make 580, while the overall extent stored below is 600. Splitter sizes do
        // not count the handle, so they add up to less than the whole.
        content.contentSplitView()->setSizes({400, 180});
        // Closing the window is what writes the attributes, so it has to come before they are read
        // from the project.
        window.close();
        windows.clear();
    }
    EXPECT_EQ(project->sessionAttributeForKey(project::kContentSecondaryViewVisibleKey), QVariant(true));
    EXPECT_EQ(project->sessionAttributeForKey(project::kContentSecondaryViewVerticalKey), QVariant(false));
    EXPECT_EQ(project->sessionAttributeForKey(project::kContentPrimaryAssetUUIDKey), QVariant(x->uuid()));
    EXPECT_EQ(project->sessionAttributeForKey(project::kContentSecondaryAssetUUIDKey), QVariant(y->uuid()));
    EXPECT_EQ(project->sessionAttributeForKey(project::kContentSplitterPositionKey).toInt(), 400);
    EXPECT_EQ(project->sessionAttributeForKey(project::kContentOverallKey).toInt(), 600);

    // The orientation default followed the change; a new window starts the
    // other way so the session attribute has something to restore.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(
        true, tavlocore::kTXPreferencesGeneralSecondaryViewIsVertical);
    FakeWindow& reopened = openWindow();
    project::ContentController& content = *reopened.content;
    EXPECT_FALSE(content.isSecondaryViewSideBySide());
    EXPECT_TRUE(content.isSecondaryViewVisible());
    EXPECT_EQ(content.primarySubContentAsset(), x);
    EXPECT_EQ(content.secondarySubContentAsset(), y);
    // The secondary jump comes last, so that pane ends up active.
    EXPECT_FALSE(content.primarySubContentIsActive());
    // Restoring also tells the window to select the primary item, so that the organizer agrees
    // with the pane.
    EXPECT_TRUE(reopened.calls.contains(QStringLiteral("select ") + x->uuid()));
    EXPECT_TRUE(reopened.splitterButtonState);
    EXPECT_EQ(content.contentSplitView()->sizes().value(0), 400);
}

TEST_F(ContentControllerFixture, OnOpenChoosesTheFirstItem)
{
    // Five separate items, one for each place an item can come from, so the item that ends up in a
    // pane tells which rule chose it.
    const auto first = addIdeaSpace(QStringLiteral("First"));
    const auto last = addIdeaSpace(QStringLiteral("Last"));
    const auto selected = addIdeaSpace(QStringLiteral("Selected"));
    const auto home = addIdeaSpace(QStringLiteral("Home"));
    const auto secondary = addIdeaSpace(QStringLiteral("Secondary"));
    // As the rows show, onOpen 0 takes the last viewed item, 1 the first idea space, 2 the home
    // item and 3 asks for the journal. If 0 has nothing stored, the organizer's selection is used;
    // if 2 has no home item, the last viewed one is.
    const struct {
        const char* name;
        int onOpen;
        bool storeLastViewed;
        bool homeSet;
        bool restoreSecondary;
        TXAssetPointer primary;
        bool secondaryShown;
        bool asksJournal;
    } cases[] = {
        {"nothing stored: the organizer's selection", 0, false, false, false, selected, false, false},
        {"last viewed, secondary kept", 0, true, false, false, last, true, false},
        {"first idea space, secondary dropped", 1, true, false, false, first, false, false},
        {"first idea space, secondary restored", 1, true, false, true, first, true, false},
        {"home", 2, true, true, false, home, false, false},
        {"home missing: last viewed", 2, true, false, false, last, false, false},
        {"journal, then last viewed", 3, true, false, false, last, false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Closing the previous pass's window stored its items, so the keys are emptied for each
        // case. A case that stores nothing must not find them.
        for (const QString& key : {project::kContentPrimaryAssetUUIDKey, project::kContentSecondaryAssetUUIDKey,
                                   project::kContentSecondaryViewVisibleKey})
            project->setSessionAttributeForKey(QVariant(), key);
        if (test.storeLastViewed) {
            project->setSessionAttributeForKey(last->uuid(), project::kContentPrimaryAssetUUIDKey);
            project->setSessionAttributeForKey(secondary->uuid(), project::kContentSecondaryAssetUUIDKey);
            project->setSessionAttributeForKey(true, project::kContentSecondaryViewVisibleKey);
        }
        project->setHomeAssetUUID(test.homeSet ? home->uuid() : QString());
        project->setOnOpen(test.onOpen);
        // The setting counts only when onOpen is not 0: the second case has it off and still gets
        // its secondary pane back.
        platform::UserDefaults::standardUserDefaults().setBoolForKey(
            test.restoreSecondary, QStringLiteral("If OnOpen Not LastOpened Restore Secondary"));

        // openWindow() is not used here because the organizer's selection has to be set after the
        // window is made and before it opens.
        windows.push_back(std::make_unique<FakeWindow>(project));
        FakeWindow& window = *windows.back();
        window.organizerSelection = selected;
        window.open();
        EXPECT_EQ(window.content->primarySubContentAsset(), test.primary);
        EXPECT_EQ(window.content->isSecondaryViewVisible(), test.secondaryShown);
        EXPECT_EQ(window.content->secondarySubContentAsset(), test.secondaryShown ? secondary : nullptr);
        // The fake window records its calls as text, and this entry stands for the request to show
        // the journal. Only the case with onOpen 3 expects it.
        EXPECT_EQ(window.calls.contains(QStringLiteral("journal 1 0")), test.asksJournal);
        // Closing stores what was shown; the next case sets its own values.
        window.content->projectClosing();
        window.navigation.projectClosing();
        windows.clear();
    }
}

// Only the secondary item and its visible flag are stored. The item moves to the primary pane, and
// the secondary pane still shows but stays empty.
TEST_F(ContentControllerFixture, SecondaryItemWithoutPrimaryOpensInThePrimaryPane)
{
    const auto y = addIdeaSpace(QStringLiteral("Y"));
    project->setSessionAttributeForKey(y->uuid(), project::kContentSecondaryAssetUUIDKey);
    project->setSessionAttributeForKey(true, project::kContentSecondaryViewVisibleKey);
    FakeWindow& window = openWindow();
    EXPECT_EQ(window.content->primarySubContentAsset(), y);
    EXPECT_TRUE(window.content->isSecondaryViewVisible());
    EXPECT_EQ(window.content->secondarySubContentController(), nullptr);
}

TEST(ContentControllerSplitter, StoredPositionIsScaledToTheNewExtent)
{
    // The position keeps its share of the extent: 400 of 1000 is 40 percent, and 40 percent of
    // 1200 is 480.
    EXPECT_EQ(project::ContentController::scaledSplitterPosition(400, 1000, 1200.0), 480);
    // A change of less than one point does not move the divider: in exact terms 400 would become
    // 400.28, and the result is still 400.
    EXPECT_EQ(project::ContentController::scaledSplitterPosition(400, 1000, 1000.7), 400);
    // With a stored extent of 0 there is no ratio to work out, so the position comes back
    // unscaled.
    EXPECT_EQ(project::ContentController::scaledSplitterPosition(400, 0, 1200.0), 400);
    EXPECT_EQ(project::ContentController::scaledSplitterPosition(0, 1000, 1200.0), 0);
}

TEST_F(ContentControllerFixture, ShowingAndHidingTheSecondaryPane)
{
    const auto x = addIdeaSpace(QStringLiteral("X"));
    FakeWindow& window = openWindow();
    project::ContentController& content = *window.content;
    ASSERT_FALSE(content.isSecondaryViewVisible());
    window.gotoJumpTargetInPrimaryView(targetFor(x), true);

    // Showing opens the primary idea space in the secondary pane too.
    content.showSecondaryView(nullptr);
    EXPECT_TRUE(content.isSecondaryViewVisible());
    EXPECT_EQ(content.secondarySubContentAsset(), x);
    EXPECT_FALSE(content.primarySubContentIsActive());
    // Each pane holds the drawing in use on its own account, so one idea space shown in both
    // counts 2. Hiding the secondary pane below brings it back to 1.
    EXPECT_EQ(project->organizerItemManager()->useCountOfDrawingWithAsset(x), 2);

    content.switchActiveView(nullptr);
    EXPECT_TRUE(content.primarySubContentIsActive());
    content.switchActiveView(nullptr);
    EXPECT_FALSE(content.primarySubContentIsActive());

    // A double click on the divider hides it, emptying the pane first.
    content.contentSplitView()->dividerDoubleClicked();
    EXPECT_FALSE(content.isSecondaryViewVisible());
    EXPECT_EQ(content.secondarySubContentController(), nullptr);
    EXPECT_TRUE(content.primarySubContentIsActive());
    EXPECT_EQ(project->organizerItemManager()->useCountOfDrawingWithAsset(x), 1);
    // The window's splitter button is kept in step with the pane, also when the divider and not
    // the button hid it.
    EXPECT_FALSE(window.splitterButtonState);

    // Switching needs both panes.
    content.switchActiveView(nullptr);
    EXPECT_TRUE(content.primarySubContentIsActive());
}

TEST_F(ContentControllerFixture, ClickInAPaneMakesItActive)
{
    const auto x = addIdeaSpace(QStringLiteral("X"));
    FakeWindow& window = openWindow();
    project::ContentController& content = *window.content;
    window.gotoJumpTargetInPrimaryView(targetFor(x), true);
    content.showSecondaryView(nullptr);
    // Showing the secondary pane made it active, so the first click, in the primary pane, has
    // something to change.
    ASSERT_FALSE(content.primarySubContentIsActive());
    // The events are run first so that the panes have their final places before a point inside
    // them is worked out.
    QCoreApplication::processEvents();

    // The press is posted as the application's mouse-down notification and not sent to the widget,
    // so the controller must find the pane from the point, given in window coordinates. The event
    // is a local variable, valid only during the call.
    auto click = [&](QWidget* inside) {
        const QPointF point = inside->mapTo(content.view()->window(), inside->rect().center());
        QMouseEvent event(QEvent::MouseButtonPress, point, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        platform::NotificationCenter::defaultCenter().postNotificationName(
            project::kContentApplicationLeftMouseDownNotification, &event);
    };
    click(content.primarySubContentView());
    EXPECT_TRUE(content.primarySubContentIsActive());
    // A click in the pane that is already active must not make the window validate again, so the
    // count has to stay the same.
    const int refreshes = window.validations;
    click(content.primarySubContentView());
    EXPECT_EQ(window.validations, refreshes);
    click(content.secondarySubContentView());
    EXPECT_FALSE(content.primarySubContentIsActive());
}

// The panes follow removals from the library without a new jump. Losing its item empties and hides
// the secondary pane, while the primary one is only emptied.
TEST_F(ContentControllerFixture, RemovedItemsEmptyTheirPanes)
{
    const auto x = addIdeaSpace(QStringLiteral("X"));
    const auto y = addIdeaSpace(QStringLiteral("Y"));
    FakeWindow& window = openWindow();
    project::ContentController& content = *window.content;
    window.gotoJumpTargetInPrimaryView(targetFor(x), true);
    window.gotoJumpTargetInPrimaryView(targetFor(y), false);
    ASSERT_TRUE(content.isSecondaryViewVisible());

    ASSERT_TRUE(project->assetLibrary()->removeAsset(y));
    EXPECT_EQ(content.secondarySubContentController(), nullptr);
    EXPECT_FALSE(content.isSecondaryViewVisible());
    ASSERT_TRUE(project->assetLibrary()->removeAsset(x));
    EXPECT_EQ(content.primarySubContentController(), nullptr);
}

TEST_F(ContentControllerFixture, AnItemInTheTrashIsNotStoredAsLastViewed)
{
    const auto x = addIdeaSpace(QStringLiteral("X"));
    const auto trashed = addIdeaSpace(QStringLiteral("Trashed"));
    // X is stored beforehand as the value that has to survive: saving with a trashed item on
    // display leaves the old entry in place and does not clear it.
    project->setSessionAttributeForKey(x->uuid(), project::kContentPrimaryAssetUUIDKey);
    FakeWindow& window = openWindow();
    ASSERT_TRUE(project->organizerItemManager()->insertChildOrganizerAssetOfParentAssetAtIndex(
        trashed, project->organizerItemManager()->trashAsset(), -1));
    window.gotoJumpTargetInPrimaryView(targetFor(trashed), true);
    window.content->prepareForProjectSave();
    EXPECT_EQ(project->sessionAttributeForKey(project::kContentPrimaryAssetUUIDKey), QVariant(x->uuid()));
}

TEST_F(ContentControllerFixture, MenuItemsFollowTheSecondaryPane)
{
    const auto x = addIdeaSpace(QStringLiteral("X"));
    FakeWindow& window = openWindow();
    project::ContentController& content = *window.content;
    // The "?" titles stand for text that validation has to replace. "Switch" is a real title, as
    // validation leaves that one alone.
    platform::MenuItem toggle(QStringLiteral("?"), QStringLiteral("toggleSecondaryView:"), QString());
    platform::MenuItem orientation(QStringLiteral("?"), QStringLiteral("toggleSecondaryViewOrientation:"), QString());
    platform::MenuItem switching(QStringLiteral("Switch"), QStringLiteral("switchActiveView:"), QString());
    platform::MenuItem other(QStringLiteral("Other"), QStringLiteral("copy:"), QString());

    EXPECT_TRUE(content.validateMenuItem(&toggle));
    EXPECT_EQ(toggle.title(), QStringLiteral("Show Secondary View"));
    EXPECT_FALSE(content.validateMenuItem(&orientation));
    EXPECT_FALSE(content.validateMenuItem(&switching));
    // An action that has nothing to do with the panes is answered with true, so this controller
    // does not disable it.
    EXPECT_TRUE(content.validateMenuItem(&other));

    window.gotoJumpTargetInPrimaryView(targetFor(x), true);
    // The same idea space may be in both panes at once; here it simply makes the secondary pane
    // visible, which enables the other two items.
    window.gotoJumpTargetInPrimaryView(targetFor(x), false);
    ASSERT_TRUE(content.isSecondaryViewVisible());
    EXPECT_TRUE(content.validateMenuItem(&toggle));
    EXPECT_EQ(toggle.title(), QStringLiteral("Hide Secondary View"));
    EXPECT_TRUE(content.validateMenuItem(&orientation));
    // The title names the change the item would make, so it is the opposite of the present
    // arrangement. Either start is accepted, as the test does not set the orientation.
    EXPECT_EQ(orientation.title(), content.isSecondaryViewSideBySide() ? QStringLiteral("Set Secondary View Below")
                                                                       : QStringLiteral("Set Secondary View On Side"));
    EXPECT_TRUE(content.validateMenuItem(&switching));
    EXPECT_EQ(switching.title(), QStringLiteral("Switch"));
}

TEST(ContentControllerFocusStrips, StripsLieBesideTheFocusedPane)
{
    // The divider spans 100 to 120 across and 0 to 300 down. With upright panes' edges and the
    // first pane focused, the 2-wide focus strip starts at 100 and the 1-wide opposite strip at
    // 119, ending exactly at 120. With the second focused they change sides, and 120 - 2 gives
    // 118.
    const QRectF divider(100, 0, 20, 300);
    const struct {
        bool vertical;
        bool firstFocused;
        QRectF focus;
        QRectF opposite;
    } cases[] = {
        {true, true, QRectF(100, 0, 2, 300), QRectF(119, 0, 1, 300)},
        {true, false, QRectF(118, 0, 2, 300), QRectF(100, 0, 1, 300)},
        {false, true, QRectF(100, 0, 20, 2), QRectF(100, 299, 20, 1)},
        {false, false, QRectF(100, 298, 20, 2), QRectF(100, 0, 20, 1)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.vertical << test.firstFocused);
        const auto [focus, opposite] =
            project::ContentSplitView::stripRects(divider, test.vertical, test.firstFocused, 2.0, 1.0);
        EXPECT_EQ(focus, test.focus);
        EXPECT_EQ(opposite, test.opposite);
    }
}

TEST(ContentControllerFocusStrips, ThinDividersAreNotDrawn)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    project::ContentSplitView split;
    // The splitter takes ownership of both widgets and deletes them with itself.
    split.addWidget(new QWidget);
    split.addWidget(new QWidget);
    EXPECT_TRUE(split.stripsForDividerRect(QRectF(0, 0, 20, 100)).draw);
    // The width setting and the rectangle change together, so both describe the same divider: at 4
    // no strips are drawn, at 5 they are. The settings are read on each call, so the one splitter
    // serves all the cases.
    defaults.setFloatForKey(4.0f, QStringLiteral("Split Gutter Width"));
    EXPECT_FALSE(split.stripsForDividerRect(QRectF(0, 0, 4, 100)).draw);
    defaults.setFloatForKey(5.0f, QStringLiteral("Split Gutter Width"));
    EXPECT_TRUE(split.stripsForDividerRect(QRectF(0, 0, 5, 100)).draw);
    // The width is still 5, which was drawn a moment ago, so only the focus setting can turn the
    // strips off.
    defaults.setBoolForKey(false, QStringLiteral("Split Gutter Draw Focus"));
    EXPECT_FALSE(split.stripsForDividerRect(QRectF(0, 0, 5, 100)).draw);
}

// An idea space is opened a second time when the secondary pane is shown, but a folder is not: the
// pane appears with its own placeholder, whose text differs from that of the primary pane.
TEST_F(ContentControllerFixture, ShowingTheSecondaryPaneBesideAFolderLeavesItEmpty)
{
    const auto folder = addFolder(QStringLiteral("F"));
    FakeWindow& window = openWindow();
    project::ContentController& content = *window.content;
    window.gotoJumpTargetInPrimaryView(targetFor(folder), true);
    content.showSecondaryView(nullptr);
    EXPECT_TRUE(content.isSecondaryViewVisible());
    EXPECT_EQ(content.secondarySubContentController(), nullptr);
    EXPECT_TRUE(content.secondaryContentPlaceholderView()->isVisible());
    EXPECT_EQ(content.secondaryContentPlaceholderView()->displayMessage(),
              QStringLiteral("Option-Click an Organizer Item to Display"));
}
