// Items and sections taken out of the Trash again: back under the parent
// they left at the place they had, as one undo step, and only where
// something in the Trash is selected.
#include "OrganizerTestSupport.h"

#include "platform/MenuItem.h"
#include "support/AlertResponder.h"

#include <QMenu>

using namespace organizertest;

namespace {

class OrganizerTrashRestoreTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        // The responder is shared by all tests, so it is reset before and after each one and no
        // queued answer carries over into the next.
        tavlo::test::AlertResponder::shared().install();
        tavlo::test::AlertResponder::shared().reset();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }
    void TearDown() override
    {
        tavlo::test::AlertResponder::shared().reset();
        OrganizerFixture::TearDown();
    }

    // The titles come in their order under the parent, so comparing two of these lists checks the
    // place of an item as well as its parent.
    QStringList titlesUnder(const TXAssetPointer& parent) const
    {
        return titles(fixture.manager->organizerAssetsUnderParentAsset(parent));
    }
    platform::UndoManager* undo() const { return fixture.project->undoManager(); }
    // Changes made outside a command close their undo step with the event.
    void endOfEvent()
    {
        turn();
        QApplication::processEvents();
    }

    // Empty items go without a question.
    void trash(std::initializer_list<TXAssetPointer> assets)
    {
        QList<organizer::HVTreeNode*> nodes;
        for (const TXAssetPointer& asset : assets)
            nodes.append(controller->organizerNodeForAsset(asset));
        // All nodes go in one call, so that the items are removed together and not one after the
        // other.
        controller->handleRemoveItemsInOutlineViewOptions(nodes, items(), 0);
        // ASSERT needs a function returning void, and a failure leaves only this helper: the
        // calling test runs on.
        for (const TXAssetPointer& asset : assets)
            ASSERT_TRUE(fixture.manager->isAssetInTrash(asset));
    }

    // As the Trash's context menu does: the rows selected, then its item.
    void restoreFromTrashMenu(std::initializer_list<TXAssetPointer> assets)
    {
        controller->showTrash(nullptr);
        QList<int> rows;
        for (const TXAssetPointer& asset : assets)
            rows.append(rowOf(asset));
        // rowOf gives -1 for an asset without a row, which must not get into the selection below.
        ASSERT_FALSE(rows.contains(-1)) << "not shown in the Trash";
        items()->selectRowIndexesByExtendingSelection(rows, false);
        // The click falls on a row that is part of the selection, so the menu stands for all the
        // selected rows.
        QMenu* menu = controller->outlineViewContextMenuForClickedRow(items(), rows.first());
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->actions().size(), 1);
        auto* item = qobject_cast<platform::MenuItem*>(menu->actions().first());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->title(), QStringLiteral("Restore from Trash"));
        ASSERT_TRUE(controller->validateMenuItem(item));
        item->trigger();
    }

    bool restoreEnabled()
    {
        // Validation goes by the action's name, so a bare item that is in no menu is enough to
        // ask.
        platform::MenuItem item(QStringLiteral("Item"), QStringLiteral("restoreSelectedOrganizerItemsFromTrash:"),
                                QString());
        return controller->validateMenuItem(&item);
    }
};

TEST_F(OrganizerTrashRestoreTest, ItemsGoBackUnderTheirParentAtTheirPlace)
{
    // Two items with others between them are the harder case, as the index of one depends on the
    // other. If a and c are taken from a, b, c, only b is left, and c fits at index 2 only once a
    // is back at 0.
    const struct {
        const char* name;
        std::vector<TXAssetPointer> trashed;
        TXAssetPointer parent;
    } cases[] = {
        {"one between two others", {fixture.tart}, fixture.notes},
        {"two apart, together", {fixture.pie, fixture.banana}, fixture.notes},
        {"the first child of a folder", {fixture.orchard}, fixture.folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended in the Trash, so each one selects the section again before it
        // looks up nodes.
        controller->selectSectionWithUUID(fixture.notes->uuid());
        endOfEvent();
        const QStringList before = titlesUnder(c.parent);
        // The removal is written out here because trash() takes an initializer list and the cases
        // hold vectors.
        QList<organizer::HVTreeNode*> nodes;
        for (const TXAssetPointer& asset : c.trashed)
            nodes.append(controller->organizerNodeForAsset(asset));
        controller->handleRemoveItemsInOutlineViewOptions(nodes, items(), 0);
        // Closes the removal's undo step. Left open, it could join the restore, and the one undo
        // below would take back both and leave the items in their section.
        endOfEvent();
        controller->showTrash(nullptr);
        QList<int> rows;
        for (const TXAssetPointer& asset : c.trashed)
            rows.append(rowOf(asset));
        items()->selectRowIndexesByExtendingSelection(rows, false);
        controller->restoreSelectedOrganizerItemsFromTrash(nullptr);
        endOfEvent();

        EXPECT_EQ(titlesUnder(c.parent), before);
        // Each case starts with an empty Trash, so restoring everything it removed must leave it
        // empty again.
        EXPECT_TRUE(titlesUnder(fixture.manager->trashAsset()).isEmpty());
        EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Restore from Trash"));
        undo()->undo();
        for (const TXAssetPointer& asset : c.trashed)
            EXPECT_TRUE(fixture.manager->isAssetInTrash(asset)) << "one undo puts them all back in the Trash";
        // Besides checking redo, this puts the items back under their parent, so that the next
        // case finds the arrangement complete.
        undo()->redo();
        EXPECT_EQ(titlesUnder(c.parent), before);
        controller->hideTrash(nullptr);
    }
}

TEST_F(OrganizerTrashRestoreTest, TheContextMenuOfTheTrashRestoresTheClickedItems)
{
    const QStringList before = titlesUnder(fixture.notes);
    trash({fixture.tart});
    restoreFromTrashMenu({fixture.tart});
    EXPECT_EQ(titlesUnder(fixture.notes), before);
    EXPECT_TRUE(controller->isTrashVisible()) << "the Trash stays shown";
    EXPECT_EQ(rowOf(fixture.tart), -1) << "and no longer lists it";
}

TEST_F(OrganizerTrashRestoreTest, AParentThatIsGoneOrInTheTrashGivesTheDefaultSection)
{
    // The item goes into the Trash on its own, before its folder. Its old parent still exists when
    // it is restored, but is in the Trash itself and so cannot take it back.
    trash({fixture.orchard});
    // The folder still holds an item, so the question comes.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // The queued second button lets the removal go ahead; trash() itself checks that the folder
    // has arrived in the Trash.
    trash({fixture.folder});
    restoreFromTrashMenu({fixture.orchard});
    EXPECT_EQ(fixture.manager->parentOfOrganizerAsset(fixture.orchard), fixture.manager->defaultParentAsset());
    // With the old place gone the item is added after everything else in the default section.
    EXPECT_EQ(titlesUnder(fixture.manager->defaultParentAsset()).last(), QStringLiteral("Apple Orchard"));
    EXPECT_TRUE(fixture.manager->isAssetInTrash(fixture.folder));

    // Put into the Trash some other way, nothing known of its place.
    ASSERT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(fixture.banana,
                                                                               fixture.manager->trashAsset(), -1));
    turn();
    // Moved by the manager directly and not by the remove command, the item has no remembered
    // parent, and the default section takes it as well.
    restoreFromTrashMenu({fixture.banana});
    EXPECT_EQ(fixture.manager->parentOfOrganizerAsset(fixture.banana), fixture.manager->defaultParentAsset());
}

TEST_F(OrganizerTrashRestoreTest, ASectionGoesBackAmongTheSections)
{
    controller->showSections(nullptr);
    // Kept in order, so the comparison at the end shows that the section is back at its old place
    // among the others.
    const tavlocore::TXAssetList before = fixture.manager->sectionAssetsUnderSectionRecursively(nullptr, false);
    // Removing this section asks a question, so the answer is queued before the call.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    controller->handleRemoveItemsInOutlineViewOptions({controller->sectionNodeForAsset(fixture.plans)}, sections(),
                                                      0);
    ASSERT_TRUE(fixture.manager->isAssetInTrash(fixture.plans));
    turn();
    // A section in the Trash has a row only while the Trash item is expanded; without this the
    // lookup below finds none.
    sections()->expandItem(controller->trashItem());
    const int row = sections()->rowForItem(controller->sectionNodeForAsset(fixture.plans));
    ASSERT_GE(row, 0);
    sections()->selectRowIndexesByExtendingSelection({row}, false);
    // With -1 no row was clicked, and the menu goes by the selected rows alone.
    QMenu* menu = controller->outlineViewContextMenuForClickedRow(sections(), -1);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    auto* item = qobject_cast<platform::MenuItem*>(menu->actions().first());
    ASSERT_TRUE(item && controller->validateMenuItem(item));
    // Sections have an action of their own, although the menu item reads the same as the one for
    // items.
    EXPECT_EQ(item->action(), QStringLiteral("restoreSelectedSectionsFromTrash:"));
    item->trigger();
    EXPECT_FALSE(fixture.manager->isAssetInTrash(fixture.plans));
    EXPECT_EQ(fixture.manager->sectionAssetsUnderSectionRecursively(nullptr, false), before);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Restore from Trash"));
}

TEST_F(OrganizerTrashRestoreTest, RestoringIsEnabledOnlyForSelectedRowsInTheTrashOfAWritableProject)
{
    selectItem(fixture.tart);
    EXPECT_FALSE(restoreEnabled()) << "not in the Trash";
    trash({fixture.tart});
    controller->showTrash(nullptr);
    // An empty set that does not extend the selection clears it, so the Trash is shown with
    // nothing selected in it.
    items()->selectRowIndexesByExtendingSelection({}, false);
    EXPECT_FALSE(restoreEnabled()) << "nothing selected";
    EXPECT_EQ(controller->outlineViewContextMenuForClickedRow(sections(), -1), nullptr) << "the Trash itself";
    selectItem(fixture.tart);
    EXPECT_TRUE(restoreEnabled());
    host.readOnly = true;
    EXPECT_FALSE(restoreEnabled()) << "read-only";
    EXPECT_EQ(controller->outlineViewContextMenuForClickedRow(items(), rowOf(fixture.tart)), nullptr);
    // Called directly, past the validation, so the action has to refuse a read-only project by
    // itself.
    controller->restoreSelectedOrganizerItemsFromTrash(nullptr);
    EXPECT_TRUE(fixture.manager->isAssetInTrash(fixture.tart)) << "nothing moves in a read-only project";
}

} // namespace
