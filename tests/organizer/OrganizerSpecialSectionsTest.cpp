/*
 * Drives an organizer controller through showing, hiding and toggling the Archive, Trash,
 * Recovered and Journal sections, and checks which section is current afterwards. Each test starts
 * with the notes section selected, so that is the place a hide is expected to return to. Tests
 * change the model through the fixture's manager or library, call turn(), and only then read the
 * controller or the section list again. Node lookups go from asset to tree node through
 * sectionNodeForAsset.
 */
#include "OrganizerTestSupport.h"

#include "controls/ImageView.h"
#include "controls/lists/TableCellView.h"

using namespace organizertest;

namespace {

class OrganizerSpecialSectionsTest : public OrganizerFixture {
protected:
    // The base SetUp and open() must come first, because the selection goes through the
    // controller. A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely
    // on notes being current.
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }
};

TEST_F(OrganizerSpecialSectionsTest, ShowingAndHidingReturnsToTheSectionShownBefore)
{
    // One row per section, holding pointers to members so that the same steps run for both. The
    // asset getter belongs to the manager, the other three to the controller.
    struct Case {
        const char* name;
        void (organizer::OrganizerController::*show)(QObject*);
        void (organizer::OrganizerController::*hide)(QObject*);
        bool (organizer::OrganizerController::*visible)();
        tavlocore::TXAssetPointer (tavlocore::TXOrganizerItemManager::*asset)() const;
    };
    using C = organizer::OrganizerController;
    using M = tavlocore::TXOrganizerItemManager;
    const Case cases[] = {
        {"Archive", &C::showArchive, &C::hideArchive, &C::isArchiveVisible, &M::archiveAsset},
        {"Trash", &C::showTrash, &C::hideTrash, &C::isTrashVisible, &M::trashAsset},
    };
    // Both passes share one controller, so the Trash pass starts from the state the Archive pass
    // left: notes must be current again by then. The checks are EXPECTs labelled with the name, so
    // a failure in one pass doesn't stop the other.
    for (const Case& c : cases) {
        (controller.get()->*c.show)(nullptr);
        EXPECT_TRUE((controller.get()->*c.visible)()) << c.name;
        EXPECT_EQ(controller->currentSectionAsset(), (fixture.manager->*c.asset)()) << c.name;
        // Showing again changes nothing that hiding needs.
        (controller.get()->*c.show)(nullptr);
        (controller.get()->*c.hide)(nullptr);
        EXPECT_FALSE((controller.get()->*c.visible)()) << c.name;
        EXPECT_EQ(controller->currentSectionAsset(), fixture.notes) << c.name;
    }
    // A project without a Recovered section stays where it is.
    if (!fixture.manager->recoveredAsset()) {
        controller->showRecovered(nullptr);
        EXPECT_FALSE(controller->isRecoveredVisible());
        EXPECT_EQ(controller->currentSectionAsset(), fixture.notes);
    }
}

TEST_F(OrganizerSpecialSectionsTest, HidingAfterTheRememberedSectionWentSelectsTheDefaultSection)
{
    // Showing the Archive while notes is current makes notes the section to return to. It is then
    // taken out of its parent and out of the library, leaving the hide with nothing to go back to.
    controller->showArchive(nullptr);
    ASSERT_TRUE(fixture.manager->removeChildSectionAssetFromParentAsset(fixture.notes, fixture.manager->rootAsset()));
    ASSERT_TRUE(fixture.library->removeAsset(fixture.notes));
    turn();
    controller->hideArchive(nullptr);
    EXPECT_EQ(controller->currentSectionAsset(), fixture.manager->defaultParentAsset());
}

TEST_F(OrganizerSpecialSectionsTest, ToggleArchiveHidesItWhileASectionInsideIsSelected)
{
    const TXAssetPointer kept = fixture.manager->createSectionWithTitleParentAtIndex(
        QStringLiteral("Old Things"), fixture.manager->archiveAsset(), -1);
    ASSERT_TRUE(kept);
    turn();
    ASSERT_TRUE(controller->sectionNodeForAsset(kept));
    sections()->expandItem(controller->archiveItem());
    controller->selectSectionWithUUID(kept->uuid());
    // Visible and selected differ here: with a child of the Archive selected, the Archive counts
    // as visible but not as selected. The toggle must go by visibility, or it would show the
    // Archive instead of hiding it.
    EXPECT_TRUE(controller->isArchiveVisible());
    EXPECT_FALSE(controller->isArchiveSelected());
    controller->toggleArchive(nullptr);
    EXPECT_FALSE(controller->isArchiveVisible());
}

TEST_F(OrganizerSpecialSectionsTest, ASectionInsideTheTrashCountsAsTheTrash)
{
    const TXAssetPointer binned = fixture.manager->createSectionWithTitleParentAtIndex(
        QStringLiteral("Binned"), fixture.manager->trashAsset(), -1);
    ASSERT_TRUE(binned);
    turn();
    sections()->expandItem(controller->trashItem());
    controller->selectSectionWithUUID(binned->uuid());
    EXPECT_TRUE(controller->isTrashOrChildSelected());
    EXPECT_FALSE(controller->isTrashSelected());
    EXPECT_TRUE(controller->isItemInTrash({controller->sectionNodeForAsset(binned)}));
    EXPECT_FALSE(controller->isItemInTrash({controller->sectionNodeForAsset(fixture.notes)}));
    // An empty list gives false, although no item in it lies outside the Trash.
    EXPECT_FALSE(controller->isItemInTrash({}));
    // A section in the Trash keeps its title.
    EXPECT_TRUE(controller->trashItemWithChildren().contains(controller->sectionNodeForAsset(binned)));
}

TEST_F(OrganizerSpecialSectionsTest, TheSectionRootItemsNeverHoldTheArchiveOrTheTrash)
{
    const QList<organizer::HVTreeNode*> special = controller->specialSectionRootItems();
    // An ASSERT, because the at(0) and at(1) calls below need both entries. The order is fixed
    // too: Archive, then Trash.
    ASSERT_EQ(special.size(), 2);
    EXPECT_EQ(special.at(0), controller->archiveItem());
    EXPECT_EQ(special.at(1), controller->trashItem());
    const QList<organizer::HVTreeNode*> roots = controller->sectionRootItems();
    EXPECT_FALSE(roots.contains(special.at(0)));
    EXPECT_FALSE(roots.contains(special.at(1)));
    EXPECT_TRUE(roots.contains(controller->sectionNodeForAsset(fixture.plans)));
    EXPECT_TRUE(roots.contains(controller->sectionNodeForAsset(fixture.notes)));
    // The Archive and the Trash are the last two children of the root section.
    organizer::HVTreeNode* root = controller->rootSection();
    EXPECT_EQ(root->childAtIndex(root->numberOfChildren() - 1), controller->trashItem());
    EXPECT_EQ(root->childAtIndex(root->numberOfChildren() - 2), controller->archiveItem());
    // Notes is still selected from SetUp, and it is an ordinary section.
    EXPECT_FALSE(controller->isSpecialSectionSelected());
}

TEST_F(OrganizerSpecialSectionsTest, ShowingTheJournalMakesItOnceAndHidingReturns)
{
    ASSERT_FALSE(fixture.manager->journalAsset());
    EXPECT_FALSE(controller->isJournalVisible());
    controller->showJournal(nullptr);
    ASSERT_TRUE(fixture.manager->journalAsset());
    EXPECT_TRUE(controller->isJournalActive());
    EXPECT_TRUE(controller->isJournalSelected());
    EXPECT_TRUE(controller->isJournalInItems(controller->selectedSectionNodes()));
    EXPECT_TRUE(controller->isSpecialSectionSelected());
    // Kept so that the second showing can be compared with it: the same pointer means the Journal
    // was reused and not made again.
    const TXAssetPointer journal = fixture.manager->journalAsset();
    // The Journal is showing, so this toggle hides it; the next one shows it again.
    controller->toggleJournal(nullptr);
    EXPECT_FALSE(controller->isJournalActive());
    EXPECT_EQ(controller->currentSectionAsset(), fixture.notes);
    controller->toggleJournal(nullptr);
    EXPECT_EQ(fixture.manager->journalAsset(), journal);
    EXPECT_FALSE(controller->isJournalInItems({}));
}

TEST_F(OrganizerSpecialSectionsTest, TheTrashRowTurnsRedWhenItHoldsSomething)
{
    organizer::HVTreeNode* trash = controller->trashItem();
    ASSERT_TRUE(trash);
    const int row = sections()->rowForItem(trash);
    ASSERT_GE(row, 0);
    // Looks up the item, row and cell afresh on each call, so the second reading doesn't depend on
    // a cell from before the change. Without a cell or image view it returns a null image.
    auto iconOf = [&] {
        auto* cell = qobject_cast<controls::TableCellView*>(
            sections()->viewAtColumnRowMakeIfNecessary(0, sections()->rowForItem(controller->trashItem()), true));
        return cell && cell->imageView() ? cell->imageView()->image() : QImage();
    };
    // True once one pixel that isn't fully transparent has red above 150 and green below 60; blue
    // isn't looked at. For example, (200, 40, 40) counts, while a light grey (200, 200, 200) fails
    // on green. A null image has no rows to scan and gives false, so the last check also needs a
    // real icon.
    auto hasRed = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.alpha() > 0 && colour.red() > 150 && colour.green() < 60)
                    return true;
            }
        return false;
    };
    EXPECT_FALSE(hasRed(iconOf()));
    ASSERT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(fixture.banana,
                                                                              fixture.manager->trashAsset(), -1));
    turn();
    EXPECT_TRUE(hasRed(iconOf()));
}

} // namespace
