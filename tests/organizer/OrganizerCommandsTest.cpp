/*
 * Runs the organizer's menu commands against a small project and checks their effect on the stored
 * items, the lists, the undo stack and the user defaults. A test selects rows, builds a menu item
 * whose tag or represented object carries the choice, and passes it straight to the controller.
 * Navigation shows up as jumps recorded by the fake host, and questions go to the shared alert
 * responder, whose answers have to be queued before the command runs. Changes to user defaults
 * outlast a test, so those that matter are removed around the checks.
 */
#include "OrganizerTestSupport.h"

#include "support/AlertResponder.h"

#include "organizer/OrganizerCellViews.h"
#include "platform/Alert.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QLineEdit>
#include <QTest>

using namespace organizertest;

namespace {

// An item that never had a label reads as 0, the same value the tag 0 sets, so "no label" has one
// meaning in the checks.
quint64 labelOf(const TXAssetPointer& asset)
{
    return asset->unsignedAttributeForKeyWithDefault(tavlocore::kTXAssetAttributeIdeaspaceImageIndex, 0);
}

// Reads the item's own attribute; for an alias this says nothing about its target.
bool pinned(const TXAssetPointer& asset)
{
    return asset->boolAttributeForKeyWithDefault(QStringLiteral("Pinned"), false);
}

// Every test starts with the Notes section shown, no recorded jumps and no alert answers waiting.
class OrganizerCommandsTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        tavlo::test::AlertResponder::shared().install();
        tavlo::test::AlertResponder::shared().reset();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
        // Opening and selecting the section may already have made the host jump; clearing last
        // leaves only the jumps of the test.
        host.jumps.clear();
    }

    void TearDown() override
    {
        // A queued answer that nobody asked for fails the test, which catches a command that has
        // stopped showing its alert. The check has to precede the reset.
        EXPECT_EQ(tavlo::test::AlertResponder::shared().pendingAlertAnswers(), 0);
        tavlo::test::AlertResponder::shared().reset();
        OrganizerFixture::TearDown();
    }

    // A menu item as the menus make them: the action and its tag.
    std::unique_ptr<platform::MenuItem> item(const char* action, int tag = 0, const QVariant& represented = {})
    {
        // The action string only labels the item. Nothing is dispatched through it, since the
        // tests call the controller's method themselves.
        auto made = std::make_unique<platform::MenuItem>(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        made->setTag(tag);
        made->setRepresentedObject(represented);
        return made;
    }

    void selectItems(std::initializer_list<TXAssetPointer> assets)
    {
        QList<int> rows;
        for (const TXAssetPointer& asset : assets) {
            // An item without a row, for example one inside a collapsed folder, gives -1 and ends
            // the helper before the selection is touched.
            const int row = rowOf(asset);
            ASSERT_GE(row, 0) << asset->title().toStdString();
            rows.append(row);
        }
        // All rows are passed in one call with `false`, so they replace the earlier selection
        // instead of adding to it.
        items()->selectRowIndexesByExtendingSelection(rows, false);
    }

    TXAssetPointer addAliasOf(const TXAssetPointer& target)
    {
        const TXAssetPointer alias =
            fixture.library->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerAlias, target->title() + " Link");
        // The target is set before the alias goes into the tree, so the list never meets an alias
        // without one.
        alias->setAliasTargetAssetUUID(target->uuid());
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(alias, fixture.notes, -1));
        turn();
        return alias;
    }

    // The latest jump counts, as jumps pile up within a test. An empty string means that none was
    // made.
    QString jumpedTo() const { return host.jumps.empty() ? QString() : host.jumps.back().itemUUID; }

    platform::UserDefaults& defaults() const { return platform::UserDefaults::standardUserDefaults(); }
};

// A label set on an alias row is written to the item the alias points to. Two items change here,
// the pie through its alias and the tart directly, and a single undo must take both labels off.
TEST_F(OrganizerCommandsTest, LabelsGoToTheAliasTargetsAsOneStep)
{
    const TXAssetPointer alias = addAliasOf(fixture.pie);
    selectItems({alias, fixture.tart});
    // The temporary menu item lives until the end of the full statement, so the raw pointer is
    // valid for the whole call.
    controller->setOrganizerItemColorLabel(item("setOrganizerItemColorLabel:", 3).get());
    EXPECT_EQ(labelOf(fixture.pie), 3u);
    EXPECT_EQ(labelOf(fixture.tart), 3u);
    EXPECT_EQ(labelOf(alias), 0u) << "the alias row itself keeps no label";

    platform::UndoManager* undo = fixture.project->undoManager();
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Set Label"));
    undo->undo();
    EXPECT_EQ(labelOf(fixture.pie), 0u);
    EXPECT_EQ(labelOf(fixture.tart), 0u);

    // Sections too; the tag 0 takes the label off.
    sections()->selectRowIndexesByExtendingSelection({sections()->rowForItem(controller->sectionNodeForAsset(fixture.notes))},
                                                     false);
    controller->setSectionColorLabel(item("setSectionColorLabel:", 2).get());
    EXPECT_EQ(labelOf(fixture.notes), 2u);
    controller->setSectionColorLabel(item("setSectionColorLabel:", 0).get());
    EXPECT_EQ(labelOf(fixture.notes), 0u);
}

// One pinned item in the selection decides for all. First the pie is pinned and the tart is not,
// so both end up unpinned; then neither is pinned, so the same command pins both. The alias counts
// by its target and is never pinned itself.
TEST_F(OrganizerCommandsTest, OnePinnedItemUnpinsAllAndPinningRevealsTheSmartFilters)
{
    const TXAssetPointer alias = addAliasOf(fixture.pie);
    // Starts with the filter hidden, since otherwise its appearance after pinning could not be
    // seen.
    controller->hideFilter(nullptr);
    ASSERT_FALSE(controller->isFilterVisible());

    fixture.pie->setBoolAttributeForKey(true, QStringLiteral("Pinned"));
    selectItems({alias, fixture.tart});
    controller->togglePinSelectedOrganizerItems(nullptr);
    EXPECT_FALSE(pinned(fixture.pie)) << "the alias's target was pinned, so all are unpinned";
    EXPECT_FALSE(pinned(fixture.tart));
    EXPECT_FALSE(controller->isFilterVisible()) << "unpinning shows nothing";

    controller->togglePinSelectedOrganizerItems(nullptr);
    EXPECT_TRUE(pinned(fixture.pie));
    EXPECT_TRUE(pinned(fixture.tart));
    EXPECT_FALSE(pinned(alias));
    EXPECT_TRUE(controller->isFilterVisible());
    EXPECT_EQ(fixture.project->undoManager()->undoActionName(), QStringLiteral("Pin"));
}

// The project turns read-only after the selection, so the commands have a valid item and it is
// only the host's answer that stops them.
TEST_F(OrganizerCommandsTest, AReadOnlyProjectKeepsItsLabelsAndPins)
{
    selectItems({fixture.tart});
    host.readOnly = true;
    controller->setOrganizerItemColorLabel(item("setOrganizerItemColorLabel:", 4).get());
    controller->togglePinSelectedOrganizerItems(nullptr);
    EXPECT_EQ(labelOf(fixture.tart), 0u);
    EXPECT_FALSE(pinned(fixture.tart));
}

// Numbers count from 1 and are brought into the range of the list: -3 and 0 become 1, Projects,
// and 99 becomes 4, Banana Bread. The folder's children are not counted, as 2 is Apple Pie.
TEST_F(OrganizerCommandsTest, ItemNumbersOutsideTheListGoToItsEnds)
{
    // The section's own items: Projects, Apple Pie, Apple Tart, Banana Bread.
    const struct {
        qint64 number;
        TXAssetPointer expected;
    } cases[] = {
        {-3, fixture.folder}, {0, fixture.folder}, {1, fixture.folder},
        {2, fixture.pie},     {4, fixture.banana}, {99, fixture.banana},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.number);
        controller->gotoOrganizerItemAtCountNumberValue(test.number);
        ASSERT_FALSE(host.jumps.empty());
        EXPECT_EQ(jumpedTo(), test.expected->uuid());
        EXPECT_TRUE(host.jumps.back().primary);
    }
}

TEST_F(OrganizerCommandsTest, GoToItemNumberAsksAndGoesOnlyWithANumberTyped)
{
    tavlo::test::AlertResponder& responder = tavlo::test::AlertResponder::shared();
    // Filled in by the callback below, so an optional still empty afterwards means that the
    // callback never ran.
    std::optional<bool> enabledWhenEmpty;
    // The callback gets the alert's accessory while the alert waits for its answer, and so stands
    // in for the user's typing. It first empties the field to see the button's state and then
    // types 3, the number the command reads once the first button is answered.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [&](QWidget* accessory) {
        auto* field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), QStringLiteral("1"));
        EXPECT_EQ(field->objectName(), QStringLiteral("Required"));
        field->clear();
        enabledWhenEmpty = platform::firstButtonEnabledOfAlertHoldingWidget(field);
        field->setText(QStringLiteral("3"));
    });
    controller->gotoOrganizerItemAtCountNumber(nullptr);
    ASSERT_EQ(responder.alerts().size(), 1);
    EXPECT_EQ(responder.alerts().front().request.messageText, QStringLiteral("Go To Organizer Item Number"));
    EXPECT_EQ(responder.alerts().front().request.buttonTitles(), (QStringList{"Go", "Cancel"}));
    ASSERT_TRUE(enabledWhenEmpty.has_value());
    EXPECT_FALSE(*enabledWhenEmpty) << "Go needs a number";
    // 3 was typed over the suggested 1, and the third item is Apple Tart.
    EXPECT_EQ(jumpedTo(), fixture.tart->uuid());

    // Cleared so that an empty list after Cancel really means no jump.
    host.jumps.clear();
    responder.queueAlertAnswer(platform::AlertSecondButtonReturn);
    controller->gotoOrganizerItemAtCountNumber(nullptr);
    EXPECT_TRUE(host.jumps.empty()) << "Cancel goes nowhere";
}

// The first call runs while no home item is set and falls back to the manager's first item; once
// the banana's UUID is stored, the same command goes there.
TEST_F(OrganizerCommandsTest, HomeIsTheHomeItemElseTheFirstItem)
{
    controller->gotoHome(nullptr);
    ASSERT_TRUE(fixture.manager->firstOrganizerAsset());
    EXPECT_EQ(jumpedTo(), fixture.manager->firstOrganizerAsset()->uuid());
    fixture.project->setHomeAssetUUID(fixture.banana->uuid());
    controller->gotoHome(nullptr);
    EXPECT_EQ(jumpedTo(), fixture.banana->uuid());
}

// The second button stores the size for the current section only, the first for all sections. So
// 50 reaches Notes while Plans stays at 0, its unset value; afterwards 10 reaches both and
// replaces the 50 of Notes.
TEST_F(OrganizerCommandsTest, PreviewSizeAsksWhetherForThisSectionOrAll)
{
    tavlo::test::AlertResponder& responder = tavlo::test::AlertResponder::shared();
    const QString notes = fixture.notes->uuid();
    const QString plans = fixture.plans->uuid();

    responder.queueAlertAnswer(platform::AlertSecondButtonReturn);
    controller->takePreviewSizeFrom(item("takePreviewSizeFrom:", 50).get());
    ASSERT_EQ(responder.alerts().size(), 1);
    EXPECT_EQ(responder.alerts().front().request.messageText, QStringLiteral("Set Organizer Preview Size"));
    EXPECT_TRUE(responder.alerts().front().request.informativeText.contains(QStringLiteral("\"Notes\"")));
    EXPECT_EQ(fixture.project->organizerPreviewSizeHintForSectionUUID(notes), 50);
    EXPECT_EQ(fixture.project->organizerPreviewSizeHintForSectionUUID(plans), 0);
    EXPECT_EQ(controller->previewSizeHint(), 50);

    responder.queueAlertAnswer(platform::AlertFirstButtonReturn);
    controller->takePreviewSizeFrom(item("takePreviewSizeFrom:", 10).get());
    EXPECT_EQ(fixture.project->organizerPreviewSizeHintForSectionUUID(notes), 10);
    EXPECT_EQ(fixture.project->organizerPreviewSizeHintForSectionUUID(plans), 10);
}

// Sorting works on the siblings of the selected item, leaving other levels as they were. The
// selection has to stay with the item and not with its row number, since the rows change places.
TEST_F(OrganizerCommandsTest, SortingTheSiblingsKeepsTheSelectionAndUndoesInOneStep)
{
    selectItems({fixture.tart});
    controller->takeSortByFrom(item("takeSortByFrom:", 5).get());
    EXPECT_EQ(titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.notes)),
              (QStringList{"Projects", "Banana Bread", "Apple Tart", "Apple Pie"}));
    EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), fixture.tart);
    EXPECT_EQ(controller->selectedOrganizerNodes().size(), 1);
    // The first check read the stored order; this one reads the rows, so a list that was not
    // refreshed would fail here.
    EXPECT_EQ(rowOf(fixture.pie), rowOf(fixture.tart) + 1) << "the list shows the new order";

    platform::UndoManager* undo = fixture.project->undoManager();
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Sort"));
    undo->undo();
    EXPECT_EQ(titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.notes)),
              (QStringList{"Projects", "Apple Pie", "Apple Tart", "Banana Bread"}));

    // Inside a folder only its children move.
    controller->expandOrganizerTreeNode(controller->organizerNodeForAsset(fixture.folder));
    turn();
    selectItems({fixture.beta});
    controller->takeSortByFrom(item("takeSortByFrom:", 5).get());
    EXPECT_EQ(titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.folder)),
              (QStringList{"Beta", "Apple Orchard"}));
    EXPECT_EQ(titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.notes)),
              (QStringList{"Projects", "Apple Pie", "Apple Tart", "Banana Bread"}));
}

TEST_F(OrganizerCommandsTest, SortingSectionsSelectsTheSameSectionAgain)
{
    // Collects the section titles in their stored order and leaves out the special sections, so
    // that only sections whose order the sort is meant to change are compared.
    const auto userSections = [this] {
        QStringList names;
        for (const TXAssetPointer& section : fixture.manager->sectionAssetsUnderSectionRecursively(nullptr, false)) {
            if (!section->isTypeOfOrganizerSpecialSection())
                names.append(section->title());
        }
        return names;
    };
    ASSERT_EQ(userSections(), (QStringList{"Plans", "Notes"}));
    sections()->selectRowIndexesByExtendingSelection({sections()->rowForItem(controller->sectionNodeForAsset(fixture.plans))},
                                                     false);
    turn();
    ASSERT_EQ(controller->currentSectionAsset(), fixture.plans);
    // Plans moves from first to second place, so a selection restored by row would now be on
    // Notes.
    controller->takeSectionSortByFrom(item("takeSectionSortByFrom:", 0).get());
    EXPECT_EQ(userSections(), (QStringList{"Notes", "Plans"}));
    EXPECT_EQ(controller->selectedSectionAssets(), (tavlocore::TXAssetList{fixture.plans}));
}

// The order is always stored in the project. It goes to the user defaults too unless the global
// setting is an explicit false; a missing key counts as global.
TEST_F(OrganizerCommandsTest, JournalOrderGoesToTheUserDefaultsOnlyWhenGlobal)
{
    const QString global = QStringLiteral("Journal Sort Set Global");
    const QString years = QStringLiteral("Journal Sort Years Descending");
    const QString months = QStringLiteral("Journal Sort Months Descending");
    // Without this a value from earlier could make the isValid() check below fail for no fault of
    // the command.
    defaults().removeObjectForKey(years);
    defaults().removeObjectForKey(months);

    defaults().setBoolForKey(false, global);
    controller->takeJournalSortYearsFrom(item("takeJournalSortYearsFrom:", 7).get());
    EXPECT_TRUE(fixture.project->organizerJournalJournalSortYearsDescending());
    EXPECT_FALSE(defaults().objectForKey(years).isValid());

    defaults().removeObjectForKey(global);
    controller->takeJournalSortMonthsFrom(item("takeJournalSortMonthsFrom:", 7).get());
    EXPECT_TRUE(fixture.project->organizerJournalJournalSortMonthsDescending());
    EXPECT_TRUE(defaults().boolForKey(months));
    // Tag 7 set the descending order and tag 6 takes it back, in both places, so the default is
    // overwritten and not merely set once.
    controller->takeJournalSortMonthsFrom(item("takeJournalSortMonthsFrom:", 6).get());
    EXPECT_FALSE(fixture.project->organizerJournalJournalSortMonthsDescending());
    EXPECT_FALSE(defaults().boolForKey(months));
    defaults().removeObjectForKey(years);
    defaults().removeObjectForKey(months);
}

// The format travels in the represented object, as the tag can hold only a number. With the plain
// journal list shown, just its format changes and the one for the filtered list must differ from
// it.
TEST_F(OrganizerCommandsTest, DateFormatGoesToTheFormatOfTheListShown)
{
    const QString entry = QStringLiteral("Journal Entry Date Format");
    defaults().removeObjectForKey(entry);
    controller->takeJournalDateFormatFrom(item("takeJournalDateFormatFrom:", 0, QStringLiteral("EEEE, MMM d")).get());
    EXPECT_EQ(defaults().stringForKey(entry), QStringLiteral("EEEE, MMM d"));
    EXPECT_EQ(controller->journalIdeaSpaceDateFormat(), QStringLiteral("EEEE, MMM d"));
    EXPECT_NE(controller->journalFilteredIdeaSpaceDateFormat(), QStringLiteral("EEEE, MMM d"));
    defaults().removeObjectForKey(entry);
}

// A row of -1 shows that an item is hidden by a collapsed ancestor. Collapsing everything hides
// the folder's children but not the pie, so the top group stays expanded.
TEST_F(OrganizerCommandsTest, ExpandAndCollapseActOnWholeSubtrees)
{
    organizer::HVTreeNode* projects = controller->organizerNodeForAsset(fixture.folder);
    ASSERT_TRUE(projects);
    items()->setFocus();
    selectItems({fixture.folder});
    controller->collapseAllOrganizerItems(nullptr);
    EXPECT_FALSE(items()->isItemExpanded(projects));
    EXPECT_EQ(rowOf(fixture.orchard), -1);
    EXPECT_GE(rowOf(fixture.pie), 0) << "the group row stays open";

    controller->expandSelectedOrganizerItems(nullptr);
    EXPECT_GE(rowOf(fixture.orchard), 0);
    controller->collapseSelectedOrganizerItems(nullptr);
    EXPECT_EQ(rowOf(fixture.orchard), -1);
    controller->expandAllOrganizerItems(nullptr);
    EXPECT_GE(rowOf(fixture.beta), 0);
}

TEST_F(OrganizerCommandsTest, RenameEditsTheSelectedTitleWithItsTextSelected)
{
    selectItems({fixture.tart});
    controller->renameSelectedOrganizerItem(nullptr);
    // The field under edit is found through the keyboard focus, so this also checks that the
    // rename command moves the focus there. Having the whole title selected lets typing replace
    // it.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field) << "no title field has the focus";
    EXPECT_EQ(field->text(), QStringLiteral("Apple Tart"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("Apple Tart"));
    EXPECT_EQ(items()->editedRow(), rowOf(fixture.tart));
    // Ends the edit in the items list before the section's rename looks for the focused field
    // again.
    controller->cancel(nullptr);

    const int row = sections()->rowForItem(controller->sectionNodeForAsset(fixture.notes));
    sections()->selectRowIndexesByExtendingSelection({row}, false);
    controller->renameSelectedSection(nullptr);
    field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QStringLiteral("Notes"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("Notes"));
}

// The tart is moved to the trash and given a row there first, so the refusal can't come from a
// missing selection. An edited row of -1 means that no edit began.
TEST_F(OrganizerCommandsTest, ItemsInTheTrashAreNotRenamed)
{
    ASSERT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(fixture.tart,
                                                                               fixture.manager->trashAsset(), -1));
    controller->showTrash(nullptr);
    turn();
    ASSERT_GE(rowOf(fixture.tart), 0);
    selectItems({fixture.tart});
    items()->setFocus();
    controller->renameSelectedOrganizerItem(nullptr);
    EXPECT_EQ(items()->editedRow(), -1);
}

TEST_F(OrganizerCommandsTest, ItemStepsOfTheMenusUseThePrimaryPane)
{
    controller->selectLastOrganizerItem(nullptr);
    EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), fixture.banana);
    ASSERT_FALSE(host.jumps.empty());
    EXPECT_TRUE(host.jumps.back().primary);
    // The pane's item is now the tart while the list still has the banana selected. Going back one
    // gives the pie, counted from the tart; counted from the banana it would give the tart.
    host.primary = fixture.tart;
    controller->selectPreviousOrganizerItem(nullptr);
    EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), fixture.pie);
    EXPECT_EQ(host.primary, fixture.pie);
}

} // namespace
