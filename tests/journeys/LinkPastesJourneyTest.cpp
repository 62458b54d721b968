// Copying a list, duplicating it and pasting a synced copy of it through the
// window's Edit menu, and undoing each.
#include "CanvasJourneyFixture.h"

namespace tavlo::journeys {
namespace {

using LinkPastesJourneyTest = CanvasJourney;

TEST_F(LinkPastesJourneyTest, DuplicateAndPasteAsSyncedListThenUndoEach)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto list = addList(view, {"Milk", "Bread", "Eggs"});
    const TXFigureList items = list->childrenOfFigure(nullptr);
    ASSERT_EQ(items.size(), 3u);
    // The first click on an item takes its collection.
    QTest::mouseClick(view, Qt::LeftButton, {}, at(view, items[1]->realizedBounds().center()));
    settle();
    ASSERT_EQ(view->selectedFigures(), TXFigureList{list});

    EXPECT_FALSE(menuItem(QStringLiteral("pasteAsSyncedList:"))->isEnabled()) << "nothing copied yet";
    ASSERT_TRUE(choose(QStringLiteral("copy:")));

    // Edit › Duplicate, by its key.
    QTest::keyClick(frontController()->window(), Qt::Key_D, Qt::ControlModifier);
    settle();
    ASSERT_EQ(figures(view).size(), 2u) << "Ctrl+D duplicated the list";
    const auto duplicate = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figures(view).back());
    ASSERT_TRUE(duplicate && duplicate != list);
    EXPECT_EQ(duplicate->childrenOfFigure(nullptr).size(), 3u);
    EXPECT_FALSE(duplicate->isSyncedCopyDynamicCollection());
    EXPECT_EQ(view->selectedFigures(), TXFigureList{duplicate});
    EXPECT_EQ(undoName(view), QStringLiteral("Duplicate"));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figures(view).size(), 1u) << "one undo takes the duplicate away";

    // Edit › Paste As › Synced List: a list that follows the copied one.
    ASSERT_TRUE(choose(QStringLiteral("pasteAsSyncedList:")));
    ASSERT_EQ(figures(view).size(), 2u);
    const auto synced = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figures(view).back());
    ASSERT_TRUE(synced && synced != list);
    EXPECT_TRUE(synced->isListCollection());
    EXPECT_TRUE(synced->isSyncedCopyDynamicCollection());
    EXPECT_EQ(synced->syncedCopySourceCollectionUUID(), list->uuid());
    EXPECT_EQ(synced->childrenOfFigure(nullptr).size(), 3u);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{synced});
    EXPECT_EQ(undoName(view), QStringLiteral("Paste as Synced List"));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figures(view).size(), 1u) << "one undo takes the synced copy away";
    EXPECT_EQ(figures(view).front(), list);
    EXPECT_EQ(list->childrenOfFigure(nullptr), items) << "the copied list is as it was";
}

} // namespace
} // namespace tavlo::journeys
