/*
 * Checks when a selection in the organizer becomes an opened item or section: at once, after a
 * delay, or not at all. The tests select by key, mouse or controller call, then advance a clock by
 * hand and read the result. Openings arrive in host.jumps, where primary tells the pane, and the
 * announced items arrive in posted. Both lists keep growing, so a test clears them before the step
 * it measures.
 */
#include "OrganizerTestSupport.h"

#include <QTest>

using namespace organizertest;

namespace {

class OrganizerSelectionTest : public OrganizerFixture {
protected:
    // The observer is added after Notes has been selected, so that what the setup announces does
    // not appear in posted.
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
        fixture.project->notificationCenter()->addObserver(
            this, organizer::kSelectedOrganizerItemChangedNotification, nullptr,
            [this](const platform::Notification& notification) {
                // A notification without an asset is recorded as a null entry, which is how an
                // emptied pane shows up.
                posted.append(notification.objectAs<tavlocore::TXAsset>());
            });
    }

    // Takes the observer away while the project still exists; its callback writes into this object
    // and must not outlive it.
    void TearDown() override
    {
        fixture.project->notificationCenter()->removeObserver(this);
        OrganizerFixture::TearDown();
    }

    // Plain pointers that own nothing, compared by identity with the fixture's assets.
    QList<const tavlocore::TXAsset*> posted;
};

// The keys come at 0 and 100 ms and the loop ends at 200 ms, so 149 ms more make 249 ms since the
// last key but 349 ms since the first. Nothing has opened by then, which shows that the second key
// restarted the wait. One more millisecond completes the 250.
TEST_F(OrganizerSelectionTest, ArrowKeysOpenOnlyTheLastRowAfterAQuarterSecond)
{
    host.jumps.clear();
    selectItem(fixture.pie);
    ASSERT_EQ(host.jumps.size(), 1u);
    host.jumps.clear();
    posted.clear();

    items()->setFocus();
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(items(), Qt::Key_Down);
        clock.advance(100);
    }
    // The selection follows the keys immediately; only the opening waits.
    EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), fixture.banana);
    EXPECT_TRUE(host.jumps.empty());
    clock.advance(149);
    EXPECT_TRUE(host.jumps.empty());
    clock.advance(1);
    ASSERT_EQ(host.jumps.size(), 1u);
    EXPECT_EQ(host.jumps.front().itemUUID, fixture.banana->uuid());
    EXPECT_TRUE(host.jumps.front().primary);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.front(), fixture.banana.get());
    // Another second brings no second jump, so the wait fires once.
    clock.advance(1000);
    EXPECT_EQ(host.jumps.size(), 1u);
}

// The jump is expected without any advance of the clock, unlike one that follows an arrow key.
TEST_F(OrganizerSelectionTest, ASelectionMadeOtherwiseOpensAtOnceAndOnce)
{
    host.jumps.clear();
    selectItem(fixture.tart);
    ASSERT_EQ(host.jumps.size(), 1u);
    EXPECT_EQ(host.jumps.front().itemUUID, fixture.tart->uuid());
    ASSERT_EQ(posted.size(), 1);
    // The item already shown there opens nothing and posts nothing.
    controller->openSelectedOrganizerAssetInPrimaryView(true);
    EXPECT_EQ(host.jumps.size(), 1u);
    EXPECT_EQ(posted.size(), 1);
    // The secondary pane is a pane of its own.
    controller->openSelectedOrganizerAssetInSecondaryView();
    // Apple Tart is already open in the primary pane, yet it opens here too, because what is shown
    // is compared pane by pane.
    ASSERT_EQ(host.jumps.size(), 2u);
    EXPECT_FALSE(host.jumps.back().primary);
}

TEST_F(OrganizerSelectionTest, OpeningWithoutASelectionEmptiesThePane)
{
    items()->deselectAll(nullptr);
    // Deselecting may have opened or posted something itself, so both lists start empty for the
    // explicit call.
    host.jumps.clear();
    posted.clear();
    controller->openSelectedOrganizerAssetInPrimaryView(true);
    ASSERT_EQ(host.jumps.size(), 1u);
    EXPECT_TRUE(host.jumps.front().itemUUID.isEmpty());
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.front(), nullptr);
}

TEST_F(OrganizerSelectionTest, SelectingAnItemOfAnotherSectionSwitchesSectionsFirst)
{
    // value(0) gives a null pointer when the section is empty, and the assertion below then stops
    // the test.
    const TXAssetPointer plan = fixture.manager->organizerAssetsUnderParentAsset(fixture.plans).value(0);
    ASSERT_TRUE(plan);
    host.jumps.clear();
    EXPECT_TRUE(controller->selectOrganizerAssetWithUUID(plan->uuid()));
    EXPECT_EQ(controller->currentSectionAsset(), fixture.plans);
    EXPECT_EQ(controller->selectedOrganizerAssets(), tavlocore::TXAssetList{plan});
    // Selected, not opened.
    EXPECT_TRUE(host.jumps.empty());
    // Selecting the selected item again still returns true: the result says whether the item was
    // found, not whether anything changed.
    EXPECT_TRUE(controller->selectOrganizerAssetWithUUID(plan->uuid()));
    EXPECT_FALSE(controller->selectOrganizerAssetWithUUID(QStringLiteral("NO-SUCH-ITEM")));
}

// The order runs from a parent to its first child and on down the outline: Projects is followed by
// Apple Orchard. Both ends give null instead of wrapping round.
TEST_F(OrganizerSelectionTest, NavigationFollowsDocumentOrderUnderTheSection)
{
    organizer::HVTreeNode* folder = controller->organizerNodeForAsset(fixture.folder);
    organizer::HVTreeNode* orchard = controller->organizerNodeForAsset(fixture.orchard);
    organizer::HVTreeNode* banana = controller->organizerNodeForAsset(fixture.banana);
    // Children count whether or not their parent is expanded.
    EXPECT_EQ(controller->organizerNodeAfterOrganizerNode(folder), orchard);
    EXPECT_EQ(controller->organizerNodeBeforeOrganizerNode(orchard), folder);
    EXPECT_EQ(controller->organizerNodeBeforeOrganizerNode(folder), nullptr);
    EXPECT_EQ(controller->organizerNodeAfterOrganizerNode(banana), nullptr);

    // Previous and next are judged from the item shown in the primary pane. Projects is the first,
    // so there is only a next one; with an empty pane there is none.
    host.primary = fixture.folder;
    EXPECT_FALSE(controller->canGoPrevious());
    EXPECT_TRUE(controller->canGoNext());
    host.primary = nullptr;
    EXPECT_FALSE(controller->canGoNext());

    // Sections: the Archive follows the user's sections.
    organizer::HVTreeNode* archive = controller->archiveItem();
    ASSERT_TRUE(archive);
    EXPECT_TRUE(controller->canGoPreviousSection());
    // The last node of the Trash list closes the list of sections, so nothing follows it.
    EXPECT_FALSE(controller->sectionNodeAfterSectionNode(controller->trashItemWithChildren().last()));
    EXPECT_TRUE(controller->sectionNodeBeforeSectionNode(archive));
}

TEST_F(OrganizerSelectionTest, ExpandingANestedNodeExpandsItsAncestorsFirst)
{
    organizer::HVTreeNode* folder = controller->organizerNodeForAsset(fixture.folder);
    items()->collapseItem(folder);
    organizer::HVTreeNode* beta = controller->organizerNodeForAsset(fixture.beta);
    // A row of -1 means that the item is hidden inside a collapsed parent.
    ASSERT_EQ(items()->rowForItem(beta), -1);
    controller->expandOrganizerTreeNode(beta->parent());
    EXPECT_TRUE(items()->isItemExpanded(folder));
    EXPECT_GE(items()->rowForItem(beta), 0);
}

// The selection in the list moves first and the current section follows 250 ms later.
TEST_F(OrganizerSelectionTest, ArrowKeysInTheSectionsOpenTheLastSectionLater)
{
    ASSERT_TRUE(controller->selectSectionWithUUID(fixture.plans->uuid()));
    ASSERT_EQ(controller->currentSectionAsset(), fixture.plans);
    sections()->setFocus();
    QTest::keyClick(sections(), Qt::Key_Down);
    EXPECT_EQ(controller->currentSectionAsset(), fixture.plans);
    clock.advance(250);
    // Compares with whatever section is selected, so the test does not depend on which one comes
    // after Plans.
    EXPECT_EQ(controller->currentSectionAsset(), controller->selectedSectionAssets().value(0));
    // Without this check a key that moved nothing would pass the line above.
    EXPECT_NE(controller->currentSectionAsset(), fixture.plans);
}

} // namespace

namespace {

class OrganizerClickTest : public OrganizerSelectionTest {
protected:
    // Computed at each use, in the viewport's coordinates, because the mouse events are sent to
    // the viewport.
    QPoint pointOfRow(const TXAssetPointer& asset) const { return items()->rectOfRow(rowOf(asset)).center(); }
};

TEST_F(OrganizerClickTest, ClicksOpenInThePaneTheirKindAsksFor)
{
    const double interval = QApplication::doubleClickInterval();
    // A positive delay means that nothing may open before that time has passed, -1 that nothing
    // opens at all. With 0 the single jump is checked once the double-click interval is over, so a
    // second, late opening would be noticed too.
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool alreadyShown;
        qint64 delay; // -1: never
        bool primary;
    };
    const Case cases[] = {
        {"click", Qt::LeftButton, {}, false, 0, true},
        {"right click", Qt::RightButton, {}, false, 0, true},
        {"option click", Qt::LeftButton, Qt::AltModifier, false, qint64(interval), false},
        {"click on the shown item", Qt::LeftButton, {}, true, -1, true},
    };
    for (const Case& c : cases) {
        // A plain click first, so that no earlier modifier lingers.
        QTest::mouseClick(items()->viewport(), Qt::LeftButton, {}, pointOfRow(fixture.banana));
        // Lets an opening still pending from the plain click run out before the jumps are cleared.
        clock.advance(qint64(interval) + 1);
        // The test sets what the panes show by hand; with Apple Tart already in the primary pane,
        // clicking it has nothing to open.
        host.primary = c.alreadyShown ? fixture.tart : fixture.banana;
        host.secondary = nullptr;
        host.jumps.clear();
        QTest::mouseClick(items()->viewport(), c.button, c.modifiers, pointOfRow(fixture.tart));
        EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), fixture.tart) << c.name;
        if (c.delay > 0) {
            EXPECT_TRUE(host.jumps.empty()) << c.name;
            clock.advance(c.delay);
        } else {
            clock.advance(qint64(interval) + 1);
        }
        if (c.delay < 0) {
            EXPECT_TRUE(host.jumps.empty()) << c.name;
            // There is no jump to look at in this case, so the checks on the first one are
            // skipped.
            continue;
        }
        ASSERT_EQ(host.jumps.size(), 1u) << c.name;
        EXPECT_EQ(host.jumps.front().itemUUID, fixture.tart->uuid()) << c.name;
        EXPECT_EQ(host.jumps.front().primary, c.primary) << c.name;
    }
}

TEST_F(OrganizerSelectionTest, ASectionChangeIsPostedOnceAndNotForTheCurrentSection)
{
    QList<const tavlocore::TXAsset*> sectionsPosted;
    int marker = 0;
    // The address of a local serves as the observer's identity, so it can be removed without
    // touching the one the fixture registered under its own address.
    fixture.project->notificationCenter()->addObserver(
        &marker, organizer::kSelectedSectionChangedNotification, nullptr,
        [&](const platform::Notification& notification) { sectionsPosted.append(notification.objectAs<tavlocore::TXAsset>()); });
    // Choosing the current section again must neither post nor rebuild the outline, so the reload
    // count is compared as well.
    const int reloads = controller->organizerReloadCount();
    controller->selectSectionWithUUID(fixture.notes->uuid());
    controller->openSelectedSection();
    EXPECT_TRUE(sectionsPosted.isEmpty());
    EXPECT_EQ(controller->organizerReloadCount(), reloads);

    controller->selectSectionWithUUID(fixture.plans->uuid());
    ASSERT_EQ(sectionsPosted.size(), 1);
    EXPECT_EQ(sectionsPosted.front(), fixture.plans.get());
    EXPECT_EQ(controller->rootOrganizer()->asset(), fixture.plans);
    fixture.project->notificationCenter()->removeObserver(&marker);
}

} // namespace

namespace {

// The first click holds Alt, which alone would open the item in the secondary pane after the
// double-click interval. The double click arrives before the clock has moved, so that opening has
// to be dropped in favour of renaming.
TEST_F(OrganizerClickTest, ADoubleClickCancelsThePendingOpenAndRenamesTheRow)
{
    host.primary = fixture.tart;
    host.jumps.clear();
    const QPoint point = pointOfRow(fixture.tart);
    QTest::mousePress(items()->viewport(), Qt::LeftButton, Qt::AltModifier, point);
    QTest::mouseRelease(items()->viewport(), Qt::LeftButton, Qt::AltModifier, point);
    QTest::mouseDClick(items()->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(items()->viewport(), Qt::LeftButton, {}, point);
    // Goes past the moment at which the Alt click would have opened the item.
    clock.advance(QApplication::doubleClickInterval() + 1);
    EXPECT_TRUE(host.jumps.empty());
    // The flag is set while a row is being renamed and cleared by cancel, so it also shows below
    // that a read-only project never starts a rename.
    EXPECT_TRUE(controller->ignoreNotifications());
    EXPECT_EQ(items()->editedRow(), rowOf(fixture.tart));
    // Read-only projects are not renamed.
    controller->cancel(nullptr);
    EXPECT_FALSE(controller->ignoreNotifications());
    host.readOnly = true;
    controller->renameSelectedOrganizerItem(nullptr);
    EXPECT_FALSE(controller->ignoreNotifications());
}

} // namespace
