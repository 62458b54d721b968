/*
 * Exercises an organizer controller's own state: its notification suppression, its answers before
 * a project is bound, its default panes and images, and how its lists survive a rebuild. The tests
 * build on the shared fixture, which creates the controller but leaves binding to open(), so a
 * test that skips open() sees the unbound state. Changes arrive as the application would send
 * them, through asset calls, the system clipboard or posted notifications, and the tests then read
 * the controller back. Work that the controller postpones runs when the fixture's manual clock is
 * advanced.
 */
#include "OrganizerTestSupport.h"

#include "platform/Pasteboard.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"

#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <stdexcept>

using namespace organizertest;

namespace {

using OrganizerStateTest = OrganizerFixture;

TEST_F(OrganizerStateTest, IgnoringNotificationsEndsOnEveryWayOut)
{
    open();
    controller->performIgnoringNotifications([&] { EXPECT_TRUE(controller->ignoreNotifications()); });
    EXPECT_FALSE(controller->ignoreNotifications());

    // The exception has to reach the caller, and the flag must still be cleared on the way out; a
    // flag left set would keep the organizer ignoring later changes.
    EXPECT_THROW(controller->performIgnoringNotifications([] { throw std::runtime_error("failed change"); }),
                 std::runtime_error);
    EXPECT_FALSE(controller->ignoreNotifications());

    // Calls do not nest: the inner one ends the suppression.
    controller->performIgnoringNotifications([&] {
        controller->performIgnoringNotifications([] {});
        EXPECT_FALSE(controller->ignoreNotifications());
    });
    EXPECT_FALSE(controller->ignoreNotifications());
}

TEST_F(OrganizerStateTest, AnUnboundOrganizerAnswersEmpty)
{
    // open() is not called here, so the controller has no host. Queries must answer null or false,
    // and the reload, archive and search calls below must return without touching a project.
    EXPECT_FALSE(controller->project());
    EXPECT_FALSE(controller->rootSection());
    EXPECT_FALSE(controller->rootOrganizer());
    EXPECT_FALSE(controller->currentlySelectedOrganizerAsset());
    EXPECT_FALSE(controller->isJournalActive());
    EXPECT_FALSE(controller->canGoNextSection());
    controller->reloadOrganizerList();
    controller->reloadSectionList();
    controller->showArchive(nullptr);
    controller->performSearchNow();
    EXPECT_EQ(items()->numberOfRows(), 0);
    EXPECT_TRUE(controller->isSafeToEmptyAssetTrashBeforeClosing());
}

TEST_F(OrganizerStateTest, ANewOrganizerStartsWithTheStandardPanes)
{
    EXPECT_EQ(controller->organizerSplitViewController()->dividerStyle(), 2);
    EXPECT_EQ(controller->filterSplitViewItem()->minimumThickness(), 27);
    EXPECT_EQ(controller->organizerSplitViewItem()->minimumThickness(), 100);
    EXPECT_TRUE(controller->filterSplitViewItem()->canCollapse());
    EXPECT_EQ(controller->labelColorSwatches().size(), 7);
    // One image more than there are label swatches: 7 swatches go with 8 images, just as 3 go with
    // 4 after the label count changes further down.
    EXPECT_EQ(controller->coloredFolderImages().size(), 8);
    EXPECT_EQ(controller->coloredIdeaSpaceImages().size(), 8);
    EXPECT_EQ(controller->journalIdeaSpaceDateFormats().size(), 31);
    EXPECT_EQ(controller->journalIdeaSpaceDateFormats().first(), QStringLiteral("EEE, MMM d"));
    EXPECT_TRUE(controller->commandRegex().match(QStringLiteral("Kind:Folder")).hasMatch());
    EXPECT_TRUE(controller->organizerTitleAliasFont().italic());
}

TEST_F(OrganizerStateTest, PersistentObjectsFindTheNewNodesAfterARebuild)
{
    open();
    controller->selectSectionWithUUID(fixture.notes->uuid());
    organizer::HVTreeNode* before = controller->organizerNodeForAsset(fixture.pie);
    ASSERT_TRUE(before);
    // The persistent object is the asset's UUID rather than the node, which is why it can still be
    // resolved once the tree has been built anew.
    const QString uuid = controller->outlineViewPersistentObjectForItem(items(), before);
    EXPECT_EQ(uuid, fixture.pie->uuid());
    // Called directly, so the rebuild happens here without advancing the clock. From this point
    // `before` may point to a node that is gone; only `after` is read.
    controller->delayedReloadOrganizerList();
    organizer::HVTreeNode* after = controller->outlineViewItemForPersistentObject(items(), uuid);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->asset(), fixture.pie);
    EXPECT_EQ(controller->outlineViewItemForPersistentObject(items(), QStringLiteral("GONE")), nullptr);
    // An empty folder can still be opened.
    const TXAssetPointer empty =
        fixture.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Empty"), fixture.notes, -1);
    // Lets the list update that follows the new folder run before its node is looked up.
    turn();
    EXPECT_TRUE(controller->outlineViewIsItemExpandable(items(), controller->organizerNodeForAsset(empty)));
    EXPECT_FALSE(controller->outlineViewIsItemExpandable(items(), controller->organizerNodeForAsset(fixture.pie)));
}

} // namespace

namespace {

TEST_F(OrganizerStateTest, OrganizerItemsOnTheClipboardKeepTheAssetTrash)
{
    auto* data = new QMimeData;
    platform::addPasteboardMarker(*data, tavlocore::kFromSectionsPasteboardType);
    // The clipboard takes ownership of the data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_FALSE(controller->isSafeToEmptyAssetTrashBeforeClosing());
    // Setting text replaces the whole clipboard content, marker included, so emptying the trash is
    // allowed again.
    QGuiApplication::clipboard()->setText(QStringLiteral("just text"));
    EXPECT_TRUE(controller->isSafeToEmptyAssetTrashBeforeClosing());
}

TEST_F(OrganizerStateTest, ALabelColourChangeRebuildsTheIconsForTheLabelCount)
{
    open();
    // Stored before any post, so the count of 3 is already waiting while the first two posts leave
    // the 7 swatches alone.
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(3, tavlocore::kTXPreferencesLabelCount);
    auto post = [](int index, const QVariant& colour) {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            tavlocore::kTXPreferencesLabelUpdatedColorNotification, nullptr,
            {{QStringLiteral("Index"), index}, {QStringLiteral("Color"), colour}});
    };
    // Index 0 does not trigger a rebuild, nor does index 2 with an invalid colour; it takes index
    // 2 together with a real colour to bring the swatches from 7 to 3.
    post(0, QColor(Qt::red));
    EXPECT_EQ(controller->labelColorSwatches().size(), 7);
    post(2, QVariant());
    EXPECT_EQ(controller->labelColorSwatches().size(), 7);
    post(2, QColor(Qt::red));
    EXPECT_EQ(controller->labelColorSwatches().size(), 3);
    EXPECT_EQ(controller->coloredSectionImages().size(), 4);
    EXPECT_EQ(controller->coloredJournalImages().size(), 4);
    // The lists were rebuilt and keep their selection.
    EXPECT_EQ(controller->currentSectionAsset(), fixture.plans);
    EXPECT_EQ(controller->selectedOrganizerAssets().size(), 1);
}

} // namespace
