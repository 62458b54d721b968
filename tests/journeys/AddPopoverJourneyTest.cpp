// A user adds to the organizer from the toolbar's Add: a plain click opens
// the popover, the arrows and Return pick a rich text document, Escape
// closes, and Shift still adds an idea space at once.
#include "JourneyFixture.h"

#include "controls/Popover.h"
#include "organizer/OrganizerController.h"
#include "platform/ToolbarItem.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Follows the toolbar's Add button through its three uses: picking a row, leaving with Escape and
// adding directly with Shift. Success is measured by counting the assets of a type before and
// after, so the test needn't know what a fresh project contains. The steps share one window and
// one running count, so their order matters.
class AddPopoverJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // No untitled project is wanted at launch, so the window opened by the test is the one it
        // works on.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    bool popoverShown(project::ProjectController* controller)
    {
        return controller->addOrganizerItemPopover()->isShown();
    }

    // Validates the controls first, so that the enabled state the test reads is current. Returns
    // null when the toolbar has no such item.
    QWidget* addButton(project::ProjectController* controller)
    {
        controller->validateControlsNow();
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(project::kToolbarAddItem);
        return item ? controller->toolbar()->widgetForAction(item) : nullptr;
    }

    // Counts by exact type over the whole library, whatever is selected or shown in the organizer.
    int countOfType(project::ProjectController* controller, const QString& type)
    {
        int count = 0;
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            count += asset->type() == type ? 1 : 0;
        return count;
    }

    QTemporaryDir folder;
};

TEST_F(AddPopoverJourneyTest, AddOpensThePopoverWhoseReturnAddsTheRowsItem)
{
    const QString location = folder.filePath(QStringLiteral("Notes.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    controller->window()->resize(1400, 900);
    settle();
    QWidget* add = addButton(controller);
    ASSERT_TRUE(add);
    ASSERT_TRUE(add->isVisible() && add->isEnabled());

    // A click opens the list under the button, nothing added yet.
    const int documentsBefore = countOfType(controller, tavlocore::kTXAssetTypeOrganizerDocument);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    ASSERT_TRUE(popoverShown(controller));
    project::AddOrganizerItemPopoverController* popover = controller->addOrganizerItemPopoverController();
    EXPECT_EQ(popover->title(), QStringLiteral("Add Organizer Item"));
    QListWidget* list = popover->selectorTableView();
    ASSERT_TRUE(list && list->isVisible());
    // Both positions are global, with y growing downwards: for a button at y 50 that is 30 high,
    // the popover may start at 80 or lower.
    const QRect below = controller->addOrganizerItemPopover()->window()->geometry();
    EXPECT_GE(below.top(), add->mapToGlobal(QPoint(0, add->height())).y()) << "under the toolbar button";

    // Down to "Rich Text Document": the arrows only move.
    for (int step = 0; step < 10 && !(list->currentItem() && list->currentItem()->text() == "Rich Text Document");
         ++step) {
        // At most ten steps are taken, so a list without the row fails in the assertions below
        // instead of looping on.
        QTest::keyClick(list, Qt::Key_Down);
        settle();
    }
    ASSERT_TRUE(list->currentItem());
    ASSERT_EQ(list->currentItem()->text(), QStringLiteral("Rich Text Document"));
    EXPECT_TRUE(popoverShown(controller));
    // Moving through the rows must not create anything. If the project starts with no documents,
    // the count is still 0 here and becomes 1 only after Return.
    EXPECT_EQ(countOfType(controller, tavlocore::kTXAssetTypeOrganizerDocument), documentsBefore);

    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_FALSE(popoverShown(controller));
    EXPECT_EQ(countOfType(controller, tavlocore::kTXAssetTypeOrganizerDocument), documentsBefore + 1);
    const tavlocore::TXAssetList selected = controller->organizer()->selectedOrganizerAssets();
    // The size is asserted before first() is called, which needs a list that isn't empty.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->type(), tavlocore::kTXAssetTypeOrganizerDocument) << "the new document is selected";

    // Escape closes without adding.
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    ASSERT_TRUE(popoverShown(controller));
    // The popover controller fetched at the first opening is used again for the second.
    QTest::keyClick(popover->selectorTableView(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(popoverShown(controller));

    // With Shift the button adds an idea space with the current style at once.
    const int ideaSpacesBefore = countOfType(controller, tavlocore::kTXAssetTypeOrganizerIdeaSpace);
    QTest::mouseClick(add, Qt::LeftButton, Qt::ShiftModifier);
    settle();
    EXPECT_FALSE(popoverShown(controller));
    EXPECT_EQ(countOfType(controller, tavlocore::kTXAssetTypeOrganizerIdeaSpace), ideaSpacesBefore + 1);
    // Still one more than at the start, which covers two steps at once: neither the Escape above
    // nor the Shift click added a document.
    EXPECT_EQ(countOfType(controller, tavlocore::kTXAssetTypeOrganizerDocument), documentsBefore + 1);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
