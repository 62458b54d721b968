/*
 * Drives title edits through the organizer's own cells and checks the asset's title, the field's
 * text, the undo stack and the controller's ignoreNotifications flag. Beginning an edit sets that
 * flag, and commit, Return, Escape or a title taken without a row must clear it again, or the list
 * would stop following the model. Setting up selects the notes section and empties the undo stack,
 * so a test can count undo steps from zero.
 */
#include "OrganizerTestSupport.h"

#include "organizer/OrganizerCellViews.h"
#include "platform/UserDefaults.h"

#include <QTest>

using namespace organizertest;

namespace {

class OrganizerTitleEditingTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
        // Pending events run before the stack is cleared, so that a step they register or close
        // goes too and canUndo() starts out false.
        QCoreApplication::processEvents();
        fixture.project->undoManager()->removeAllActions();
    }

    // Has the list make the cell when there is none yet, then takes its secondary text field,
    // which holds the title in item rows. Gives null when there is no cell or the field has
    // another type, so callers assert before they use it.
    organizer::OrganizerTitleTextField* titleField(const TXAssetPointer& asset)
    {
        auto* cell = qobject_cast<organizer::OrganizerTableCellView*>(
            items()->viewAtColumnRowMakeIfNecessary(0, rowOf(asset), true));
        return cell ? qobject_cast<organizer::OrganizerTitleTextField*>(cell->secondaryTextField()) : nullptr;
    }
};

TEST_F(OrganizerTitleEditingTest, ATakenTitleIsStoredTrimmedAsOneUndoStep)
{
    organizer::OrganizerTitleTextField* field = titleField(fixture.pie);
    ASSERT_TRUE(field);
    field->beginTitleEditing();
    EXPECT_TRUE(controller->ignoreNotifications());
    // Spaces and tabs around the words go and the one between them stays: "  Cherry Pie \t " is
    // stored as "Cherry Pie".
    field->setText(QStringLiteral("  Cherry Pie \t "));
    field->commitTitleEditing();
    EXPECT_FALSE(controller->ignoreNotifications());
    EXPECT_EQ(fixture.pie->title(), QStringLiteral("Cherry Pie"));

    // The undo step closes with the event, so the events are run before the step is undone.
    QCoreApplication::processEvents();
    platform::UndoManager* undo = fixture.project->undoManager();
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_EQ(fixture.pie->title(), QStringLiteral("Apple Pie"));
    // The stack was empty before the edit, so anything left after one undo would mean the rename
    // took more than one step.
    EXPECT_FALSE(undo->canUndo());
}

TEST_F(OrganizerTitleEditingTest, ABlankTitleIsRefusedAndTheOldOneShown)
{
    organizer::OrganizerTitleTextField* field = titleField(fixture.tart);
    ASSERT_TRUE(field);
    field->beginTitleEditing();
    // Nothing but whitespace, so trimming leaves an empty title. The refusal has to put the old
    // title back into the field as well as leave the asset alone.
    field->setText(QStringLiteral(" \n "));
    field->commitTitleEditing();
    EXPECT_EQ(fixture.tart->title(), QStringLiteral("Apple Tart"));
    EXPECT_EQ(field->text(), QStringLiteral("Apple Tart"));
    EXPECT_FALSE(controller->ignoreNotifications());
    // A refused title must not leave a step behind that undoes nothing.
    EXPECT_FALSE(fixture.project->undoManager()->canUndo());
}

TEST_F(OrganizerTitleEditingTest, EscapeAbortsTheEditAndTurnsReactionsBackOn)
{
    const int row = rowOf(fixture.pie);
    items()->selectRowIndexesByExtendingSelection({row}, false);
    // The edit is started through the list and not on the field, which also moves the focus into
    // the field.
    items()->editColumnRowWithEventSelect(0, row, nullptr, true);
    organizer::OrganizerTitleTextField* field = titleField(fixture.pie);
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->hasFocus());
    ASSERT_TRUE(controller->ignoreNotifications());
    QTest::keyClicks(field, QStringLiteral("xyz"));
    QTest::keyClick(field, Qt::Key_Escape);

    EXPECT_FALSE(controller->ignoreNotifications());
    EXPECT_EQ(fixture.pie->title(), QStringLiteral("Apple Pie"));
    EXPECT_EQ(field->text(), QStringLiteral("Apple Pie"));
    EXPECT_TRUE(items()->hasFocus());
    // The model's changes reach the list again.
    const int before = controller->organizerReloadCount();
    // One change to the model should give exactly one reload. If the flag were still set, the
    // count would stay at its old value.
    fixture.addIdeaSpace(QStringLiteral("After"), fixture.notes);
    turn();
    EXPECT_EQ(controller->organizerReloadCount(), before + 1);
}

TEST_F(OrganizerTitleEditingTest, EscapeKeepsTheTypedTitleWhenTheDefaultSaysSo)
{
    // With this default on, Escape commits the edit where it would otherwise abort it.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, QStringLiteral("Organizer Accept Edits On Escape"));
    const int row = rowOf(fixture.pie);
    items()->selectRowIndexesByExtendingSelection({row}, false);
    items()->editColumnRowWithEventSelect(0, row, nullptr, true);
    organizer::OrganizerTitleTextField* field = titleField(fixture.pie);
    ASSERT_TRUE(field && field->hasFocus());
    field->setText(QStringLiteral("Plum Pie"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(fixture.pie->title(), QStringLiteral("Plum Pie"));
    EXPECT_FALSE(controller->ignoreNotifications());
}

TEST_F(OrganizerTitleEditingTest, ATitleTakenWithoutARowStillEndsTheSuppression)
{
    organizer::OrganizerTitleTextField* field = titleField(fixture.pie);
    ASSERT_TRUE(field);
    // Sets the flag without the field itself being in an edit, so that only the taking of the
    // title can clear it.
    controller->willBeginEditing(field);
    ASSERT_TRUE(controller->ignoreNotifications());
    controller->takeOrganizerTitleFrom(nullptr);
    EXPECT_FALSE(controller->ignoreNotifications());

    controller->willBeginEditing(field);
    // A field outside any cell belongs to no row. This is a different way to find no asset than
    // the null sender above, and it has to clear the flag too.
    organizer::OrganizerTitleTextField loose;
    loose.setText(QStringLiteral("Nowhere"));
    controller->takeOrganizerTitleFrom(&loose);
    EXPECT_FALSE(controller->ignoreNotifications());
}

TEST_F(OrganizerTitleEditingTest, RenamingAnAliasRenamesTheAliasOnly)
{
    const TXAssetPointer alias =
        fixture.library->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerAlias, QStringLiteral("Pie Link"));
    ASSERT_TRUE(alias);
    alias->setAliasTargetAssetUUID(fixture.pie->uuid());
    ASSERT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(alias, fixture.notes, -1));
    // The list needs a turn to show the new alias before its row can be looked up.
    turn();
    organizer::OrganizerTitleTextField* field = titleField(alias);
    ASSERT_TRUE(field);
    // The row shows the alias's own title and not that of its target, with italics to tell it from
    // an ordinary item.
    EXPECT_EQ(field->text(), QStringLiteral("Pie Link"));
    EXPECT_TRUE(field->font().italic());
    field->beginTitleEditing();
    field->setText(QStringLiteral("Pie Shortcut"));
    field->commitTitleEditing();
    EXPECT_EQ(alias->title(), QStringLiteral("Pie Shortcut"));
    EXPECT_EQ(fixture.pie->title(), QStringLiteral("Apple Pie"));
}

TEST_F(OrganizerTitleEditingTest, RenamingTheCurrentSectionUpdatesTheHeader)
{
    const int row = sections()->rowForItem(controller->sectionNodeForAsset(fixture.notes));
    auto* cell = qobject_cast<organizer::OrganizerTableCellView*>(sections()->viewAtColumnRowMakeIfNecessary(0, row, true));
    ASSERT_TRUE(cell);
    // Section rows keep the title in textField(), while item rows keep it in secondaryTextField().
    cell->textField()->setText(QStringLiteral(" Journal Notes "));
    controller->takeSectionTitleFrom(cell->textField());
    EXPECT_EQ(fixture.notes->title(), QStringLiteral("Journal Notes"));
    turn();
    // Row 0 of the item list is the header with the section's title. Its cell is fetched after the
    // turn, once the list has taken in the new title.
    auto* header = qobject_cast<organizer::OrganizerTableCellView*>(items()->viewAtColumnRowMakeIfNecessary(0, 0, true));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->textField()->text(), QStringLiteral("Journal Notes"));
}

} // namespace

namespace {

TEST_F(OrganizerTitleEditingTest, ReturnTakesTheTypedTitleOnce)
{
    const int row = rowOf(fixture.banana);
    items()->selectRowIndexesByExtendingSelection({row}, false);
    items()->editColumnRowWithEventSelect(0, row, nullptr, true);
    organizer::OrganizerTitleTextField* field = titleField(fixture.banana);
    ASSERT_TRUE(field && field->hasFocus());
    // The field is not cleared first. The exact title below therefore also shows that typing
    // replaces the old text; appended, it would read "Banana BreadRye Bread".
    QTest::keyClicks(field, QStringLiteral("Rye Bread"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(fixture.banana->title(), QStringLiteral("Rye Bread"));
    EXPECT_FALSE(field->isEditingTitle());
    EXPECT_FALSE(controller->ignoreNotifications());
    QCoreApplication::processEvents();
    platform::UndoManager* undo = fixture.project->undoManager();
    undo->undo();
    EXPECT_EQ(fixture.banana->title(), QStringLiteral("Banana Bread"));
    // Return may end the edit and also move the focus away. A title recorded for both would leave
    // a second step here.
    EXPECT_FALSE(undo->canUndo());
}

} // namespace
