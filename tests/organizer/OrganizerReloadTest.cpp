/*
 * Checks when the organizer rebuilds its item list, what survives a rebuild, and how columns and
 * row sizes follow the project and the user defaults. Most changes are made on the project's
 * assets behind the controller's back; notifications queue the work, and turn() lets it run.
 * organizerReloadCount() is read before and after, so tests compare differences and do not depend
 * on rebuilds during opening. Column and preview tests call the controller directly and need no
 * turn.
 */
#include "OrganizerTestSupport.h"

#include "platform/UserDefaults.h"

using namespace organizertest;

namespace {

class OrganizerReloadTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        // Later tests rely on notes being the section shown: additions there touch the visible
        // list, additions to plans do not. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }
};

TEST_F(OrganizerReloadTest, NotificationsOfOneTurnRebuildTheListOnce)
{
    const int before = controller->organizerReloadCount();
    const TXAssetPointer one = fixture.addIdeaSpace(QStringLiteral("One"), fixture.notes);
    const TXAssetPointer two = fixture.addIdeaSpace(QStringLiteral("Two"), fixture.notes);
    const TXAssetPointer three = fixture.addIdeaSpace(QStringLiteral("Three"), fixture.folder);
    // Nothing is rebuilt while the changes come in.
    EXPECT_EQ(controller->organizerReloadCount(), before);
    EXPECT_EQ(rowOf(one), -1);

    turn();
    // Three additions in one turn raise the count by one, not by three.
    EXPECT_EQ(controller->organizerReloadCount(), before + 1);
    EXPECT_GE(rowOf(one), 0);
    EXPECT_GE(rowOf(two), 0);
    // This item sits inside the folder and has a row only while that is expanded, so its node is
    // checked instead.
    EXPECT_TRUE(controller->organizerNodeForAsset(three));
    // A second turn shows that no further rebuild was left in the queue.
    turn();
    EXPECT_EQ(controller->organizerReloadCount(), before + 1);
}

TEST_F(OrganizerReloadTest, SelectionAndExpansionSurviveARebuild)
{
    items()->expandItem(controller->organizerNodeForAsset(fixture.folder));
    selectItem(fixture.beta);
    fixture.addIdeaSpace(QStringLiteral("Late"), fixture.notes);
    turn();
    // The folder's node is looked up again, so the check does not depend on nodes outliving the
    // rebuild.
    EXPECT_TRUE(items()->isItemExpanded(controller->organizerNodeForAsset(fixture.folder)));
    EXPECT_EQ(controller->selectedOrganizerAssets(), tavlocore::TXAssetList{fixture.beta});
}

TEST_F(OrganizerReloadTest, ChangesTheOrganizerMakesItselfAreNotReloadedForIt)
{
    const int before = controller->organizerReloadCount();
    controller->performIgnoringNotifications([&] { fixture.addIdeaSpace(QStringLiteral("Quiet"), fixture.notes); });
    turn();
    EXPECT_EQ(controller->organizerReloadCount(), before);
    // The flag must be down again once the callback returns, or later changes would be missed as
    // well.
    EXPECT_FALSE(controller->ignoreNotifications());
}

TEST_F(OrganizerReloadTest, ItemsAddedToAnotherSectionDoNotRebuildButRemovedOnesDo)
{
    const int before = controller->organizerReloadCount();
    const TXAssetPointer elsewhere = fixture.addIdeaSpace(QStringLiteral("Elsewhere"), fixture.plans);
    turn();
    EXPECT_EQ(controller->organizerReloadCount(), before);
    ASSERT_TRUE(fixture.manager->removeChildOrganizerAssetFromParentAsset(elsewhere, fixture.plans));
    turn();
    // The removal counts although plans is not the section shown.
    EXPECT_EQ(controller->organizerReloadCount(), before + 1);
}

TEST_F(OrganizerReloadTest, ARenamedItemReloadsItsRowOnly)
{
    const int before = controller->organizerReloadCount();
    fixture.pie->setTitle(QStringLiteral("Cherry Pie"));
    turn();
    EXPECT_EQ(controller->organizerReloadCount(), before);
    // The new title is readable through the node even though the count stayed the same.
    EXPECT_EQ(controller->titleForOrganizerNode(controller->organizerNodeForAsset(fixture.pie)),
              QStringLiteral("Cherry Pie"));
}

TEST_F(OrganizerReloadTest, ClosingCancelsAPendingRebuild)
{
    fixture.addIdeaSpace(QStringLiteral("Pending"), fixture.notes);
    // Read while the rebuild is still pending, since no turn has run after the addition.
    const int before = controller->organizerReloadCount();
    controller->projectClosing();
    turn();
    EXPECT_EQ(controller->organizerReloadCount(), before);
}

TEST_F(OrganizerReloadTest, ColumnsFollowFlagsAndDefaults)
{
    EXPECT_FALSE(controller->isOrganizerFlagsColumnVisible());
    fixture.pie->setUnsignedAttributeForKey(3, tavlocore::kTXAssetAttributeIdeaspaceImageIndex);
    // Takes effect within the call, so the column is checked without a turn.
    controller->delayedReloadOrganizerList();
    EXPECT_TRUE(controller->isOrganizerFlagsColumnVisible());
    controller->hideOrganizerFlagsColumn();
    EXPECT_FALSE(controller->isOrganizerFlagsColumnVisible());
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Organizer Show Flags Column")), QVariant(false));
    controller->showOrganizerFlagsColumn();
    EXPECT_TRUE(controller->isOrganizerFlagsColumnVisible());
    // Hiding stores false, whereas showing leaves no stored value behind.
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Organizer Show Flags Column")).isValid());

    EXPECT_FALSE(controller->isOrganizerCountColumnVisible());
    controller->toggleOrganizerCountColumn(nullptr);
    EXPECT_TRUE(controller->isOrganizerCountColumnVisible());
    controller->toggleOrganizerCountColumn(nullptr);
    EXPECT_FALSE(controller->isOrganizerCountColumnVisible());
}

TEST_F(OrganizerReloadTest, PreviewSizesSetRowHeightAndIndentation)
{
    struct Case {
        int hint;
        int height;
        int indentation;
    };
    // The hint is not a height in itself: 50 gives rows of 66, but the smaller 20 gives 98, the
    // same as 75.
    const Case cases[] = {{0, 22, 10}, {5, 34, 10}, {10, 50, 12}, {50, 66, 14}, {75, 98, 16}, {20, 98, 16}};
    for (const Case& c : cases) {
        fixture.project->setOrganizerPreviewSizeHintForSectionUUID(c.hint, fixture.notes->uuid());
        controller->refreshPreviewImages();
        EXPECT_EQ(items()->rowHeight(), c.height) << c.hint;
        EXPECT_EQ(items()->indentationPerLevel(), c.indentation) << c.hint;
    }
}

} // namespace

namespace {

TEST_F(OrganizerReloadTest, HeaderRowsKeepTheSectionsHeightWithPreviews)
{
    fixture.project->setOrganizerPreviewSizeHintForSectionUUID(50, fixture.notes->uuid());
    controller->refreshPreviewImages();
    // Row 0 is a header. It keeps the height of the sections list while item rows grow to 66.
    EXPECT_EQ(items()->rectOfRow(0).height(), sections()->rowHeight());
    EXPECT_EQ(items()->rectOfRow(rowOf(fixture.pie)).height(), 66);
    fixture.project->setOrganizerPreviewSizeHintForSectionUUID(0, fixture.notes->uuid());
    controller->refreshPreviewImages();
    EXPECT_EQ(items()->rectOfRow(rowOf(fixture.pie)).height(), 22);
}

} // namespace
