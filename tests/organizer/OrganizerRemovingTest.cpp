// Moving items and sections to the Trash or the Archive with the questions
// asked first, and indenting and outdenting, each one undo step that leaves
// the outline as it was when the model refuses a move.
#include "OrganizerTestSupport.h"

#include "hvcore/TextHelpers.h"
#include "support/AlertResponder.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <QTest>

using namespace organizertest;

namespace {

// One responder serves the whole test process, so queued answers and recorded alerts would pass
// from one test to the next unless they are reset.
tavlo::test::AlertResponder& responder()
{
    return tavlo::test::AlertResponder::shared();
}

// Starts each test with Notes as the current section, holding Projects (with Apple Orchard and
// Beta inside), Apple Pie, Apple Tart and Banana Bread. Tests name assets; the helpers turn them
// into outline nodes and call the controller, and the results are read back from the model, the
// responder and the undo manager.
class OrganizerRemovingTest : public OrganizerFixture {
protected:
    // The responder is in place before the organizer opens, so that a question asked from then on
    // is answered by a queued answer. The assertion matters because the helpers act on rows of the
    // current section; a fatal failure here keeps the test body from running.
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        responder().install();
        responder().reset();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }
    // Drops answers that were queued but not used, so that the next test cannot receive them.
    void TearDown() override
    {
        responder().reset();
        OrganizerFixture::TearDown();
    }

    // Reads the order from the model, not from the outline, so a comparison shows what was really
    // moved even when the rows have not been reloaded.
    QStringList titlesUnder(const TXAssetPointer& parent) const
    {
        return titles(fixture.manager->organizerAssetsUnderParentAsset(parent));
    }
    platform::UndoManager* undo() const { return fixture.project->undoManager(); }
    // Adds a figure so that the drawing no longer counts as empty, which is what makes a move to
    // the Trash ask first. A failed assertion ends this helper but not the calling test.
    void fill(const TXAssetPointer& ideaSpace)
    {
        const auto drawing = fixture.manager->weakDrawingWithAsset(ideaSpace);
        ASSERT_TRUE(drawing);
        drawing->layersFrontToBack().front()->addFigure(tavlocore::TXTextFigure::create());
        ASSERT_FALSE(drawing->isEmpty());
    }
    // Looks the nodes up at the moment of the call, so a test can keep its assets across an undo
    // and a reload without holding on to a node.
    QList<organizer::HVTreeNode*> nodes(std::initializer_list<TXAssetPointer> assets) const
    {
        QList<organizer::HVTreeNode*> list;
        for (const TXAssetPointer& asset : assets)
            list.append(controller->organizerNodeForAsset(asset));
        return list;
    }
    // With options 0 the items are meant for the Trash, with 2 for the Archive; the undo names
    // checked below show which one was taken.
    void removeItems(std::initializer_list<TXAssetPointer> assets, int options)
    {
        controller->handleRemoveItemsInOutlineViewOptions(nodes(assets), items(), options);
    }
    // The indent and outdent methods take the outline's own item type, so the nodes are wrapped
    // here in the order given.
    QList<controls::OutlineItem> outlineItems(std::initializer_list<TXAssetPointer> assets) const
    {
        QList<controls::OutlineItem> list;
        for (organizer::HVTreeNode* node : nodes(assets))
            list.append(node);
        return list;
    }
    // Makes a folder and then turns it into an alias by changing its type and target. It goes into
    // Plans, which keeps the titles expected under Notes unchanged.
    TXAssetPointer makeAliasTo(const TXAssetPointer& target)
    {
        const TXAssetPointer alias =
            fixture.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Alias"), fixture.plans, -1);
        alias->setType(tavlocore::kTXAssetTypeOrganizerAlias);
        alias->setAliasTargetAssetUUID(target->uuid());
        // Forgets the steps that built the alias, so that the undo stack starts with the action
        // under test.
        undo()->removeAllActions();
        return alias;
    }
};

// Apple Tart has Apple Pie above it in the same section, so the selection goes there. Apple
// Orchard is the first child, so the row above it is its parent, Projects.
TEST_F(OrganizerRemovingTest, EmptyItemsGoToTheTrashWithoutAQuestionAndTheRowAboveIsSelected)
{
    const struct {
        const char* name;
        TXAssetPointer removed;
        TXAssetPointer selectedAfter; // null: nothing chosen
    } cases[] = {
        {"second of the section", fixture.tart, fixture.pie},
        {"first child of a folder", fixture.orchard, fixture.folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TXAssetPointer parent = fixture.manager->parentOfOrganizerAsset(c.removed);
        // Kept as an ordered list, so the undo has to restore the item's place and not just its
        // presence.
        const QStringList before = titlesUnder(parent);
        removeItems({c.removed}, 0);
        EXPECT_TRUE(responder().alerts().isEmpty());
        EXPECT_TRUE(fixture.manager->isAssetInTrash(c.removed));
        EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), c.selectedAfter);
        EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Move to Trash"));
        undo()->undo();
        EXPECT_EQ(titlesUnder(parent), before) << "one step takes it back";
        // Brings the outline up to date with the undone model, because the next round looks up a
        // node and a selection in the same controller.
        controller->delayedReloadOrganizerList();
    }
    // Two rounds give two activations, so the undo and the reload between them must not add to the
    // count.
    EXPECT_EQ(host.selectionToolActivations, 2);
}

TEST_F(OrganizerRemovingTest, ArchivingTakesTheChildrenAlongWithoutAQuestion)
{
    // The child gets content, but only its folder is passed to the call: the orchard has to reach
    // the Archive through its parent.
    fill(fixture.orchard);
    removeItems({fixture.folder}, 2);
    EXPECT_TRUE(fixture.manager->isAssetInArchive(fixture.folder));
    EXPECT_TRUE(fixture.manager->isAssetInArchive(fixture.orchard)) << "children move with it";
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Move to Archive"));
}

TEST_F(OrganizerRemovingTest, AnItemWithContentAsksFirstWithTheDestinationsAsButtons)
{
    fill(fixture.pie);
    // The order of the rounds matters: Cancel leaves Apple Pie where it is for the second round,
    // and the second round leaves it in the Archive, where the last part of the test needs it.
    const struct {
        const char* name;
        int answer;
        bool inTrash;
        bool inArchive;
    } cases[] = {
        {"cancel", platform::AlertFirstButtonReturn, false, false},
        {"archive instead", platform::AlertThirdButtonReturn, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responder().reset();
        // The answer is queued before the call because the question is asked and answered inside
        // it.
        responder().queueAlertAnswer(c.answer);
        // The request is for the Trash in both rounds; the third button is what diverts the item
        // to the Archive.
        removeItems({fixture.pie}, 0);
        ASSERT_EQ(responder().alerts().size(), 1);
        const platform::AlertRequest& asked = responder().alerts().front().request;
        EXPECT_EQ(asked.style, platform::AlertStyle::Critical);
        EXPECT_EQ(asked.messageText, QStringLiteral("Delete Idea Space \"Apple Pie\"?"));
        EXPECT_EQ(asked.buttonTitles(),
                  (QStringList{QStringLiteral("Cancel"), QStringLiteral("%1 Delete to Trash").arg(hvcore::warningEmoji()),
                               QStringLiteral("%1 Move to Archive").arg(hvcore::folderEmoji())}));
        // The shortcuts stand in the same order as the buttons: Escape cancels, Ctrl+D deletes and
        // Ctrl+M archives.
        EXPECT_EQ(asked.effectiveKeyEquivalents(),
                  (QList<QKeySequence>{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_D),
                                       QKeySequence(Qt::CTRL | Qt::Key_M)}));
        EXPECT_TRUE(asked.buttons.at(1).destructive);
        // Compares just the closing paragraph, the part that offers the Archive and that has to be
        // absent further down.
        EXPECT_TRUE(asked.informativeText.endsWith(
            QStringLiteral("\r\rAlternatively you can move the selected items to the Archive section instead.")));
        EXPECT_EQ(fixture.manager->isAssetInTrash(fixture.pie), c.inTrash);
        EXPECT_EQ(fixture.manager->isAssetInArchive(fixture.pie), c.inArchive);
    }

    // From the Archive it can go to the Trash; the Archive is no longer offered.
    controller->showArchive(nullptr);
    // Removes the alert of the previous round, so that the count of one below belongs to this
    // call.
    responder().reset();
    responder().queueAlertAnswer(platform::AlertSecondButtonReturn);
    removeItems({fixture.pie}, 0);
    ASSERT_EQ(responder().alerts().size(), 1);
    const platform::AlertRequest& asked = responder().alerts().front().request;
    // With the Archive button gone the second button still means the Trash, so the queued answer
    // keeps its meaning.
    EXPECT_EQ(asked.buttonTitles().size(), 2);
    EXPECT_FALSE(asked.informativeText.contains(QStringLiteral("Alternatively")));
    EXPECT_TRUE(fixture.manager->isAssetInTrash(fixture.pie));
}

// The folder is removed while the alias points to a child inside it, so the search for aliases has
// to cover what the folder contains. Confirming the deletion leads to a second question, and only
// its third button lets the move happen.
TEST_F(OrganizerRemovingTest, AnAliasToADeletedItemIsNamedAfterTheConfirmation)
{
    fill(fixture.orchard);
    const TXAssetPointer alias = makeAliasTo(fixture.orchard);
    // The round that continues comes last, because it is the one that takes the folder out of the
    // section.
    const struct {
        const char* name;
        int aliasAnswer;
        bool moved;
        bool jumped;
    } cases[] = {
        {"cancel", platform::AlertFirstButtonReturn, false, false},
        {"jump to the alias", platform::AlertSecondButtonReturn, false, true},
        {"continue", platform::AlertThirdButtonReturn, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responder().reset();
        // A jump left from the round before would otherwise count as this round's jump.
        host.jumps.clear();
        responder().queueAlertAnswer(platform::AlertSecondButtonReturn);
        responder().queueAlertAnswer(c.aliasAnswer);
        removeItems({fixture.folder}, 0);
        ASSERT_EQ(responder().alerts().size(), 2);
        const platform::AlertRequest& asked = responder().alerts().at(1).request;
        EXPECT_EQ(asked.messageText, QStringLiteral("Organizer Alias Exists"));
        // The text names the alias's target, Apple Orchard, and not the folder that was selected.
        EXPECT_TRUE(asked.informativeText.contains(QStringLiteral("\"Apple Orchard\"")));
        EXPECT_EQ(asked.buttonTitles(), (QStringList{"Cancel", "Jump to Alias", "Continue Deletion"}));
        EXPECT_EQ(fixture.manager->isAssetInTrash(fixture.folder), c.moved);
        // The check for an empty list comes first, since back() on an empty container is
        // undefined.
        EXPECT_EQ(!host.jumps.empty() && host.jumps.back().itemUUID == alias->uuid(), c.jumped);
    }
}

// Takes one folder from Notes to the Archive and on to the Trash, and repeats the move at both
// stops. A repeated move brings one alert, and the folder stays where it is.
TEST_F(OrganizerRemovingTest, ArchivingAsksAboutNoAliasAndRefusesWhatIsArchivedOrTrashedAlready)
{
    fill(fixture.orchard);
    makeAliasTo(fixture.orchard);
    removeItems({fixture.folder}, 2);
    EXPECT_TRUE(responder().alerts().isEmpty());
    EXPECT_TRUE(fixture.manager->isAssetInArchive(fixture.folder));

    // Shows the section that now holds the folder before its node is looked up again.
    controller->showArchive(nullptr);
    responder().queueAlertAnswer(platform::AlertFirstButtonReturn);
    removeItems({fixture.folder}, 2);
    ASSERT_EQ(responder().alerts().size(), 1);
    EXPECT_EQ(responder().alerts().front().request.messageText, QStringLiteral("Items Already Archived"));

    responder().reset();
    // Two answers are needed here: the second button confirms the Trash, and the third continues
    // past the alias that still points into the folder.
    responder().queueAlertAnswer(platform::AlertSecondButtonReturn);
    responder().queueAlertAnswer(platform::AlertThirdButtonReturn);
    removeItems({fixture.folder}, 0);
    controller->showTrash(nullptr);
    // Drops the two alerts of the move just made, so that the refusal is the one alert counted.
    responder().reset();
    responder().queueAlertAnswer(platform::AlertFirstButtonReturn);
    removeItems({fixture.folder}, 0);
    ASSERT_EQ(responder().alerts().size(), 1);
    EXPECT_EQ(responder().alerts().front().request.messageText, QStringLiteral("Items In Trash"));
    EXPECT_TRUE(fixture.manager->isAssetInTrash(fixture.folder));
}

// Removing Plans and Notes together is refused with a single alert, while Notes alone may go once
// the question is confirmed, since Plans remains.
TEST_F(OrganizerRemovingTest, SectionsAskBeforeTheTrashAndTheLastOnesStay)
{
    controller->showSections(nullptr);
    responder().queueAlertAnswer(platform::AlertFirstButtonReturn);
    const auto both = QList<organizer::HVTreeNode*>{controller->sectionNodeForAsset(fixture.plans),
                                                    controller->sectionNodeForAsset(fixture.notes)};
    controller->handleRemoveItemsInOutlineViewOptions(both, sections(), 0);
    ASSERT_EQ(responder().alerts().size(), 1);
    EXPECT_EQ(responder().alerts().front().request.messageText, QStringLiteral("Unable To Delete Sections"));

    responder().reset();
    responder().queueAlertAnswer(platform::AlertSecondButtonReturn);
    controller->handleRemoveItemsInOutlineViewOptions({controller->sectionNodeForAsset(fixture.notes)}, sections(), 0);
    ASSERT_EQ(responder().alerts().size(), 1);
    const platform::AlertRequest& asked = responder().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Section \"Notes\"?"));
    EXPECT_EQ(asked.buttonTitles().at(1), QStringLiteral("%1 Delete Section to Trash").arg(hvcore::warningEmoji()));
    EXPECT_TRUE(fixture.manager->isAssetInTrash(fixture.notes));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Move to Trash"));
}

TEST_F(OrganizerRemovingTest, IndentAndOutdentMoveAsTheRowsSayAndBeepForWhatCannotMove)
{
    // The new parent follows from the rows. Apple Tart and Banana Bread go under Apple Pie, the
    // row above the first of them, and keep their order; Apple Pie goes to the end of Projects;
    // Apple Orchard, moved out, lands right after Projects. The first row has nothing above it to
    // go under, and a top-level item has no level left to leave.
    const struct {
        const char* name;
        bool indent;
        // The array behind this list lives as long as the local table, so a case must not be
        // copied out of this function.
        std::initializer_list<TXAssetPointer> moved;
        TXAssetPointer parent;
        QStringList order;
        const char* undoName; // null: nothing moved
    } cases[] = {
        {"indent two under the idea space above", true, {fixture.tart, fixture.banana}, fixture.pie,
         {"Apple Tart", "Banana Bread"}, "Indent"},
        {"indent after existing children", true, {fixture.pie}, fixture.folder,
         {"Apple Orchard", "Beta", "Apple Pie"}, "Indent"},
        {"indent the first row", true, {fixture.folder}, fixture.notes,
         {"Projects", "Apple Pie", "Apple Tart", "Banana Bread"}, nullptr},
        {"outdent a child", false, {fixture.orchard}, fixture.notes,
         {"Projects", "Apple Orchard", "Apple Pie", "Apple Tart", "Banana Bread"}, "Outdent"},
        {"outdent a top-level item", false, {fixture.pie}, fixture.notes,
         {"Projects", "Apple Pie", "Apple Tart", "Banana Bread"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With an empty stack, canUndo tells whether this very case recorded a step.
        undo()->removeAllActions();
        const QList<controls::OutlineItem> rows = outlineItems(c.moved);
        c.indent ? controller->outlineViewIndentItems(items(), rows)
                 : controller->outlineViewUnindentItems(items(), rows);
        EXPECT_EQ(titlesUnder(c.parent), c.order);
        EXPECT_EQ(undo()->canUndo(), c.undoName != nullptr);
        if (!c.undoName)
            continue;
        EXPECT_EQ(undo()->undoActionName(), QString::fromLatin1(c.undoName));
        // A single undo must bring back both rows of the first case, so moving several items may
        // not record a step for each.
        undo()->undo();
        EXPECT_EQ(titlesUnder(fixture.notes), (QStringList{"Projects", "Apple Pie", "Apple Tart", "Banana Bread"}));
        EXPECT_EQ(titlesUnder(fixture.folder), (QStringList{"Apple Orchard", "Beta"}));
        controller->delayedReloadOrganizerList();
    }
}

TEST_F(OrganizerRemovingTest, AnIndentTheModelRefusesPartWayLeavesEverythingWhereItWas)
{
    // An alias cannot hold items: the second of the two moves is refused.
    const TXAssetPointer alias =
        fixture.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Link"), fixture.notes, 2);
    // Index 2 put Link between Apple Pie and Apple Tart, so the alias is the row right above the
    // two that are about to be indented.
    alias->setType(tavlocore::kTXAssetTypeOrganizerAlias);
    alias->setAliasTargetAssetUUID(fixture.orchard->uuid());
    // The setup recorded steps of its own; without this the canUndo check at the end could not
    // tell them from a step left by the refused indent.
    undo()->removeAllActions();
    // Gives Link its row in the outline before the indent reads the rows.
    controller->delayedReloadOrganizerList();
    const QStringList before = titlesUnder(fixture.notes);
    ASSERT_EQ(before, (QStringList{"Projects", "Apple Pie", "Link", "Apple Tart", "Banana Bread"}));
    controller->outlineViewIndentItems(items(), outlineItems({fixture.tart, fixture.banana}));
    EXPECT_EQ(titlesUnder(fixture.notes), before);
    EXPECT_FALSE(undo()->canUndo()) << "no step is left for what did not happen";
    // The model was checked above; this checks that the outline still shows the row as well.
    EXPECT_GE(rowOf(fixture.banana), 0);
}

TEST_F(OrganizerRemovingTest, TheOutlineKeysIndentAndRemove)
{
    // Key events go to the outline as if typed there, so it takes the focus first.
    items()->setFocus();
    selectItem(fixture.tart);
    QTest::keyClick(items(), Qt::Key_Tab);
    EXPECT_EQ(titlesUnder(fixture.pie), QStringList{"Apple Tart"});
    // Selects the item again before the next key, so the key does not depend on what the move did
    // to the selection.
    selectItem(fixture.tart);
    // Qt reports Shift+Tab as Backtab with the Shift modifier, so a plain Tab with Shift would not
    // stand for the real key.
    QTest::keyClick(items(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(titlesUnder(fixture.notes), (QStringList{"Projects", "Apple Pie", "Apple Tart", "Banana Bread"}));
    selectItem(fixture.banana);
    // Banana Bread is empty, so the key deletes it without a question.
    QTest::keyClick(items(), Qt::Key_Delete);
    EXPECT_TRUE(fixture.manager->isAssetInTrash(fixture.banana));
    EXPECT_TRUE(responder().alerts().isEmpty());
}

// These moves work in a writable document: Apple Pie is empty and would go without a question,
// Apple Tart has a row above it, and Apple Orchard has a folder to leave. The read-only flag is
// therefore the one thing that stops them.
TEST_F(OrganizerRemovingTest, ReadOnlyDocumentsAreLeftAlone)
{
    host.readOnly = true;
    removeItems({fixture.pie}, 0);
    controller->outlineViewIndentItems(items(), outlineItems({fixture.tart}));
    controller->outlineViewUnindentItems(items(), outlineItems({fixture.orchard}));
    EXPECT_EQ(titlesUnder(fixture.notes), (QStringList{"Projects", "Apple Pie", "Apple Tart", "Banana Bread"}));
    EXPECT_EQ(titlesUnder(fixture.folder), (QStringList{"Apple Orchard", "Beta"}));
    // The refusal has to come before the selection tool is activated, as a removal otherwise does.
    EXPECT_EQ(host.selectionToolActivations, 0);
}

} // namespace
