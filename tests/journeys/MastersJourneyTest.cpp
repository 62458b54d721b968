// A user keeps masters: View › Show Masters puts the masters panel in the
// organizer's place, the toolbar's Add adds two blank masters, a drag puts
// the second before the first, the context menu renames one, and Done
// brings the organizer back.
#include "JourneyFixture.h"

#include "controls/Popover.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "organizer/OrganizerController.h"
#include "platform/ToolbarItem.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/ContentController.h"
#include "project/MastersController.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Runs the masters panel as one continuous sequence on a project package written to a temporary
// folder. Clicks go through the toolbar, its popover and the Done button, while the drag is handed
// straight to the table. Results are read from the masters controller, and the new order also from
// the project's organizer item manager. Each step builds on the one before: the renaming and the
// drag need the two masters added first.
class MastersJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Set before the test body calls launch(), so the preference already holds when the
        // application starts and the window used is the one opened from the package.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    // Controls are validated first, because the caller checks isEnabled() on the returned widget
    // straight away. The result is null when the toolbar has no such item.
    QWidget* addButton(project::ProjectController* controller)
    {
        controller->validateControlsNow();
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(project::kToolbarAddItem);
        return item ? controller->toolbar()->widgetForAction(item) : nullptr;
    }

    // Add › the row so titled, clicked.
    void addFromPopover(project::ProjectController* controller, const QString& title)
    {
        // A failed ASSERT in this helper leaves only the helper, not the test that called it; the
        // check that two titles exist is what stops the test after a failed add.
        QWidget* add = addButton(controller);
        ASSERT_TRUE(add && add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        project::AddOrganizerItemPopoverController* popover = controller->addOrganizerItemPopoverController();
        ASSERT_TRUE(popover && controller->addOrganizerItemPopover()->isShown());
        QListWidget* list = popover->selectorTableView();
        QListWidgetItem* row = nullptr;
        // Ends at the first row with the title; row stays null when none matches, and the
        // assertion then names the title.
        for (int i = 0; i < list->count() && !row; ++i)
            if (list->item(i)->text() == title)
                row = list->item(i);
        ASSERT_TRUE(row) << title.toStdString();
        // visualItemRect() is in viewport coordinates, so the click has to go to the viewport
        // rather than to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        settle();
    }

    static QStringList titles(project::MastersController* masters)
    {
        QStringList titles;
        for (const auto& asset : masters->resultingMasterAssets())
            titles << asset->title();
        return titles;
    }

    // A member, so the folder outlives the whole test body and is deleted with the fixture.
    QTemporaryDir folder;
};

TEST_F(MastersJourneyTest, ShowMastersAddTwoDragToReorderAndDone)
{
    const QString location = folder.filePath(QStringLiteral("Masters.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    controller->window()->resize(1400, 900);
    settle();

    // View › Show Masters: the panel takes the organizer's place.
    ASSERT_EQ(menuItem(QStringLiteral("toggleMasters:"))->title(), QStringLiteral("Show Masters"));
    ASSERT_TRUE(choose(QStringLiteral("toggleMasters:")));
    ASSERT_TRUE(controller->isMastersVisible());
    project::MastersController* masters = controller->mastersController();
    ASSERT_TRUE(masters->view()->isVisible());
    EXPECT_FALSE(controller->organizer()->view()->isVisible());
    EXPECT_EQ(menuItem(QStringLiteral("toggleMasters:"))->title(), QStringLiteral("Hide Masters"));

    // Add › Blank Idea Space, twice: each new master opens.
    addFromPopover(controller, QStringLiteral("Blank Idea Space"));
    addFromPopover(controller, QStringLiteral("Blank Idea Space"));
    ASSERT_EQ(titles(masters).size(), 2);
    // Both assets are kept now, because the later checks compare them after their positions have
    // changed.
    const auto first = masters->resultingMasterAssets().at(0);
    const auto second = masters->resultingMasterAssets().at(1);
    // The asset at index 1 is the one on show, so the latest addition was placed last and opened.
    EXPECT_EQ(controller->contentController()->primarySubContentAsset(), second);

    // Rename the second through its context menu and the keyboard.
    controls::HVTableView* table = masters->mastersTableView();
    // Rows count from zero: row 1 is the second master, and the context menu is asked for that
    // same row.
    table->selectRowIndexesByExtendingSelection({1}, false);
    QMenu* menu = masters->tableViewContextMenuForClickedRow(table, 1);
    ASSERT_TRUE(menu);
    QAction* rename = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Rename..."))
            rename = action;
    ASSERT_TRUE(rename);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Copy"));
    rename->trigger();
    settle();
    // The title editor is found through keyboard focus, which is why settle() has to run after the
    // trigger. Selecting all makes the typed text replace the old title instead of adding to it.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Second"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(second->title(), QStringLiteral("Second"));

    // Drag the second master into the gap above the first.
    const std::unique_ptr<QMimeData> data(table->mimeDataForDraggedRows({1}));
    ASSERT_TRUE(data);
    // The drop point lies 20 pixels in and 2 below the top of row 0, close enough to its upper
    // edge to mean the gap above it. Copy and move are both offered, and the table has to pick
    // move. The event only borrows the mime data, which the unique_ptr keeps alive.
    QDropEvent drop(QPointF(table->rectOfRow(0).topLeft() + QPoint(20, 2)), Qt::CopyAction | Qt::MoveAction,
                    data.get(), Qt::LeftButton, {});
    controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(drop);
    // No real drag is running, so the source is set by hand to tell the table that the rows are
    // its own.
    info.draggingSource = table;
    EXPECT_EQ(table->draggingUpdated(info), Qt::MoveAction);
    EXPECT_TRUE(table->performDragOperation(info));
    settle();
    // The order goes from {first, second} to {second, first}. It is checked in the panel and again
    // in the project's manager, so a change to the panel's display alone would not pass.
    EXPECT_EQ(masters->resultingMasterAssets(), (tavlocore::TXAssetList{second, first}));
    const auto* manager = controller->project()->organizerItemManager();
    EXPECT_EQ(manager->organizerAssetsUnderParentAsset(manager->masterIdeaspacesRootAsset()),
              (tavlocore::TXAssetList{second, first}));

    // Done: the organizer is back.
    QTest::mouseClick(masters->doneButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(controller->isMastersVisible());
    EXPECT_TRUE(controller->organizer()->view()->isVisible());
}

} // namespace
} // namespace tavlo::journeys
