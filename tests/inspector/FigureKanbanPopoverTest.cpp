/*
 * Drives the kanban popover of the inspector on a real board and checks both directions: what its
 * controls show for the selected boards, columns or cards, and what a control does to the board
 * layouts. A test builds its figures, calls popoverFor to select them and open the popover, works
 * a control, and then reads the layout, the selection and the name of the undo step. Set-up goes
 * through quietly and forgetUndo clears what is left, so that an undo name read afterwards belongs
 * to the action under test. Tag sets come in three kinds, project, extracted and global, and only
 * the global ones outlive a project, which is why the fixture records and removes them.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "hvcore/ColorStrings.h"
#include "inspector/collections/FigureKanbanPopoverController.h"
#include "platform/Localization.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureKanbanPopoverController;
using tavlocore::TXAssetTag;
using tavlocore::TXAssetTagSet;
using tavlocore::TXAssetTagSetManager;
using tavlocore::TXAssetTagSetPointer;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXKanbanLayout;

// Stands for a separator row both in the lists entriesOf builds and in the expected lists, so the
// two can be compared directly.
const QString kSeparator = QStringLiteral("—");

// Adds kanban helpers to the collection popover fixture. The only state it holds of its own is the
// list of global tag sets to remove again; the project, view and controller come from the base
// class.
class FigureKanbanPopoverTest : public CollectionPopoverFixture {
protected:
    // Google Test runs this after a failed ASSERT too, so the sets go away even when a test stops
    // early. Only sets recorded by addGlobalSet are removed; one inserted by another route would
    // show up in the grouping pop-up of later tests in the same process.
    void TearDown() override
    {
        // The global sets are the application's, shared by the process.
        for (const TXAssetTagSetPointer& set : globalSetsAdded)
            globalSets().deleteTagSet(set);
        CollectionPopoverFixture::TearDown();
    }

    static TXAssetTagSetManager& globalSets() { return TXAssetTagSetManager::sharedTagSetManager(); }
    std::shared_ptr<tavlocore::TXProject> project() const { return controller->project(); }

    // Makes a set of two tags named after it, so "Status" holds "StatusOne" and "StatusTwo" in
    // that order. The order matters: the columns of a board grouped by the set are expected to
    // follow it. The set belongs to no manager or project until a caller adds it.
    static TXAssetTagSetPointer makeSet(const QString& name, bool exclusive)
    {
        const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(name);
        for (const char* tag : {"One", "Two"})
            set->addTag(TXAssetTag::assetTagWithNameImage(name + QLatin1String(tag)));
        set->setOnlyOneTagCanBeSet(exclusive);
        return set;
    }
    TXAssetTagSetPointer addProjectSet(const QString& name, bool exclusive)
    {
        const TXAssetTagSetPointer set = makeSet(name, exclusive);
        project()->addProjectTagSet(set);
        return set;
    }
    // Gets an extracted set by asking the project for the inline tag "#name/Design" and taking the
    // set of that tag, whose name is the part before the slash. Returns null when there is no tag
    // or the tag has no set, so callers have to check before using it.
    TXAssetTagSetPointer addExtractedSet(const QString& name, bool exclusive)
    {
        const auto tag = project()->tagForInlineTagName(QStringLiteral("#%1/Design").arg(name));
        if (!tag || !tag->tagSet())
            return nullptr;
        tag->tagSet()->setOnlyOneTagCanBeSet(exclusive);
        return tag->tagSet();
    }
    // Appends the set behind the application's existing global sets, with the current count as its
    // index, and records it for TearDown.
    TXAssetTagSetPointer addGlobalSet(const QString& name, bool exclusive)
    {
        const TXAssetTagSetPointer set = makeSet(name, exclusive);
        globalSets().insertTagSetAtIndex(set, int(globalSets().allTagSets().size()));
        globalSetsAdded.push_back(set);
        return set;
    }

    // The cast is unchecked, so the figure must really have a kanban layout, as those from
    // addKanban do.
    static TXKanbanLayout* layoutOf(const std::shared_ptr<TXCollectionFigure>& board)
    {
        return static_cast<TXKanbanLayout*>(board->layout());
    }
    // Gives the columns as they are at the time of the call. Changing the grouping can replace
    // them, so a test that regroups has to ask again.
    static std::vector<std::shared_ptr<TXCollectionFigure>> columnsOf(const std::shared_ptr<TXCollectionFigure>& board)
    {
        return layoutOf(board)->boardStacks();
    }

    // A card of a priority column with that column's priority, so that
    // the board keeps it there.
    std::shared_ptr<tavlocore::TXTextFigure> addCard(const std::shared_ptr<TXCollectionFigure>& column,
                                                     const QString& text)
    {
        const auto card = addItem(*column, text, nullptr);
        // The group key of a priority column is the priority itself. A column without the
        // attribute gives 0, because an invalid QVariant converts to 0.
        const int priority = column->attributes().value(tavlocore::kTXKanbanGroupKeyAttribute).toInt();
        quietly([&] { card->setPriority(priority); });
        return card;
    }

    // Puts the selection on the canvas and into the inspector, then opens the popover from the
    // kanban module. Both are needed, since the actions work on a real selection while the bar
    // shows what it is told to inspect. The figures may be boards, columns, column titles or
    // cards. Callers assert the result before using it.
    FigureKanbanPopoverController* popoverFor(const TXFigureList& figures)
    {
        view->addFiguresAsOnlySelection(figures);
        inspect(figures);
        settle();
        auto* shown = openPopover<FigureKanbanPopoverController>(kanbanModule());
        settle();
        return shown;
    }

    // The pop-up as a user reads it: separators as a dash, headers (rows
    // that cannot be chosen) in brackets.
    static QStringList entriesOf(const QComboBox* popUp)
    {
        QStringList entries;
        // Flags are read from the model's items, so with any other kind of model a header would be
        // listed like a plain entry.
        const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model());
        for (int index = 0; index < popUp->count(); ++index) {
            // QComboBox::insertSeparator marks its row with this accessible description. The test
            // comes before the one on flags, so that a separator is not mistaken for a header.
            if (popUp->itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"))
                entries << kSeparator;
            else if (model && model->item(index)->flags() == Qt::NoItemFlags)
                entries << QLatin1Char('[') + popUp->itemText(index) + QLatin1Char(']');
            else
                entries << popUp->itemText(index);
        }
        return entries;
    }

    // The nine rows that come before any tag-set section: eight groupings and one separator.
    // Titles and order have to match the pop-up exactly, as the lists are compared whole.
    static QStringList fixedGroupingEntries()
    {
        return {QStringLiteral("Priority"),   QStringLiteral("Rating"),     kSeparator,
                QStringLiteral("Action Date"), QStringLiteral("Start Date"), QStringLiteral("Due Date"),
                QStringLiteral("Done Date"),   QStringLiteral("Added Date"), QStringLiteral("Modified Date")};
    }

    // The user picks an entry of a pop-up.
    void choose(QComboBox* popUp, int index)
    {
        // Setting the index from code does not emit activated, which QComboBox reserves for the
        // user's choice, so the signal is sent by hand afterwards. The index is set first so that
        // a handler reading the current entry finds the new one.
        popUp->setCurrentIndex(index);
        emit popUp->activated(index);
        settle();
    }

    // Sets the palette colour on the layout directly, past the popover and without an undo step.
    // An empty string leaves the board without a palette colour.
    void colourQuietly(const std::shared_ptr<TXCollectionFigure>& board, const QString& color)
    {
        quietly([&] { layoutOf(board)->setPaletteColor(hvcore::colorForString(color)); });
    }
    // Compares colours as text, so that a failure prints a readable value; a board without a
    // palette colour gives an empty string.
    static QString colourOf(const std::shared_ptr<TXCollectionFigure>& board)
    {
        return hvcore::stringForColor(layoutOf(board)->paletteColor());
    }

    // Once the stack is empty, undoName gives an empty string until something new is recorded.
    // Tests use that to prove that an action made no undo step.
    void forgetUndo() { view->undoManager()->removeAllActions(); }

    // Sets that addGlobalSet put into the shared manager; TearDown takes exactly these out again.
    std::vector<TXAssetTagSetPointer> globalSetsAdded;
};

// Only sets in which one tag at most can be set are offered, because a card has to fall into one
// column. Sections come in the order project, extracted, global, and a kind with nothing to offer
// has neither separator nor header.
TEST_F(FigureKanbanPopoverTest, TheGroupingPopUpOffersExclusiveTagSetsUnderTheHeaderOfTheirKind)
{
    struct Case {
        bool projectExclusive;
        bool extractedExclusive;
        bool globalExclusive;
        QStringList sections;
    };
    // A section is three rows here: separator, bracketed header and the one set of that kind. With
    // all three kinds exclusive the pop-up therefore has 9 + 3 * 3 = 18 rows, and with none it has
    // the 9 fixed ones.
    const QStringList project{kSeparator, QStringLiteral("[Project Tag Sets]"), QStringLiteral("Status")};
    const QStringList extracted{kSeparator, QStringLiteral("[Extracted Tag Sets]"), QStringLiteral("Phase")};
    const QStringList global{kSeparator, QStringLiteral("[Global Tag Sets]"), QStringLiteral("Shared")};
    const Case cases[] = {
        {true, true, false, project + extracted},
        {true, true, true, project + extracted + global},
        {false, true, true, extracted + global},
        {false, false, false, {}},
    };
    // All three sets start out non-exclusive and stay the same objects throughout; the loop only
    // switches their flag, so an entry that appears or vanishes is due to the flag alone.
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), false);
    const TXAssetTagSetPointer phase = addExtractedSet(QStringLiteral("Phase"), false);
    // Guards the uses of phase in the loop, since addExtractedSet can return null, and makes sure
    // that the set really counts as extracted and not as a project set.
    ASSERT_TRUE(phase && phase->isExtractedTagSet());
    const TXAssetTagSetPointer shared = addGlobalSet(QStringLiteral("Shared"), false);
    const auto board = addKanban();
    for (const Case& c : cases) {
        status->setOnlyOneTagCanBeSet(c.projectExclusive);
        phase->setOnlyOneTagCanBeSet(c.extractedExclusive);
        shared->setOnlyOneTagCanBeSet(c.globalExclusive);
        FigureKanbanPopoverController* shown = popoverFor({board});
        ASSERT_TRUE(shown);
        // The board is the same in each round and only the flags of the sets have changed, so the
        // popover is told to rebuild its entries.
        shown->refresh();
        EXPECT_EQ(entriesOf(shown->groupingPopUp()), fixedGroupingEntries() + c.sections)
            << c.sections.join(u',').toStdString();
        // Each set's entry carries the tag-set code and the set's identifier.
        for (const TXAssetTagSetPointer& set : {status, phase, shared}) {
            // The lookup needs both the code 10, which tag-set entries have in common, and the
            // identifier, which tells the sets apart. A negative index means that there is no such
            // entry.
            const int index = FigureKanbanPopoverController::popUpButtonItemWithTagRepresentedObject(
                shown->groupingPopUp(), 10, set->uuid());
            EXPECT_EQ(index >= 0, set->onlyOneTagCanBeSet()) << set->name().toStdString();
            if (index >= 0)
                EXPECT_EQ(shown->groupingPopUp()->itemText(index), set->name());
        }
    }
}

// The codes are compared as numbers because the layouts store them as such. The two pop-ups number
// independently: due date is 3 as a grouping but 4 as a sorting, so a code from one must not be
// used with the other.
TEST_F(FigureKanbanPopoverTest, TheFixedEntriesCarryTheirGroupingCodesAndTheSortingEntriesTheirs)
{
    const auto board = addKanban();
    FigureKanbanPopoverController* shown = popoverFor({board});
    ASSERT_TRUE(shown);
    QList<int> grouping;
    for (int index = 0; index < shown->groupingPopUp()->count(); ++index)
        if (shown->groupingPopUp()->itemData(index).isValid())
            grouping << shown->groupingPopUp()->itemData(index).toInt();
    EXPECT_EQ(grouping, (QList<int>{8, 7, 11, 2, 3, 4, 5, 6}));
    QList<int> sorting;
    // No row is skipped here, so one without data reads as 0; those are the zeros at index 2 and
    // 9. The other codes come in pairs of n and n + 100, the two directions of one sorting, as in
    // 1 and 101 for the title.
    for (int index = 0; index < shown->sortingPopUp()->count(); ++index)
        sorting << shown->sortingPopUp()->itemData(index).toInt();
    EXPECT_EQ(sorting, (QList<int>{1, 101, 0, 6, 106, 5, 105, 4, 104, 0, 7, 107, 9, 109, 8, 108}));
    EXPECT_EQ(shown->sortingPopUp()->itemText(0), QStringLiteral("By Title (A→Z)"));
    EXPECT_EQ(shown->sortingPopUp()->itemText(15), QStringLiteral("By Priority (5→0)"));
    EXPECT_EQ(shown->sortingPopUp()->currentData().toInt(), 4) << "a new board sorts by due date";
}

// Goes the whole way from the pop-up entry to the columns: the choice sets code and parameter on
// the layout, the layout rebuilds its columns, the cards move, and a single undo brings the old
// grouping back.
TEST_F(FigureKanbanPopoverTest, GroupingABoardByAProjectTagSetGivesAColumnPerTagAndKeepsTheSelection)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), true);
    const QString one = status->tags().at(0)->uuid();
    const QString two = status->tags().at(1)->uuid();
    const auto board = addKanban();
    const auto firstColumn = columnsOf(board).front();
    const auto tagged = addItem(*firstColumn, QStringLiteral("Tagged"), nullptr);
    const auto plain = addItem(*firstColumn, QStringLiteral("Plain"), nullptr);
    // The second tag is used on purpose: if the cards simply stayed in the first column, the check
    // on the card's new column would fail.
    quietly([&] { tagged->setTagUUIDs({two}); });

    FigureKanbanPopoverController* shown = popoverFor({board});
    ASSERT_TRUE(shown);
    forgetUndo();
    // The row is looked up rather than counted, and kept, because the same row must be the current
    // one after the refresh further down.
    const int entry = FigureKanbanPopoverController::popUpButtonItemWithTagRepresentedObject(
        shown->groupingPopUp(), 10, status->uuid());
    ASSERT_GE(entry, 0);
    choose(shown->groupingPopUp(), entry);

    EXPECT_EQ(layoutOf(board)->grouping(), 10);
    EXPECT_EQ(layoutOf(board)->groupingParameter(), status->uuid());
    QStringList keys;
    for (const auto& column : columnsOf(board))
        keys << column->attributes().value(tavlocore::kTXKanbanGroupKeyAttribute).toString();
    // One column per tag in the order of the set, then one with an empty key for cards that carry
    // none of its tags. Two tags therefore make three columns.
    EXPECT_EQ(keys, (QStringList{one, two, QString()}));
    // Asks the card for its column after the regrouping instead of using firstColumn, which was
    // taken from the old set of columns.
    const auto keyOfColumnOf = [](const std::shared_ptr<TXBaseFigure>& card) {
        return card->containingCollection()->attributes().value(tavlocore::kTXKanbanGroupKeyAttribute).toString();
    };
    EXPECT_EQ(keyOfColumnOf(tagged), two);
    EXPECT_EQ(keyOfColumnOf(plain), QString());
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{board}));
    EXPECT_EQ(undoName(), QStringLiteral("Kanban Grouping"));

    // The refresh reads the grouping back from the board, so this proves that the entry is found
    // again by code and identifier and was not merely left selected by choose.
    shown->refresh();
    EXPECT_EQ(shown->groupingPopUp()->currentIndex(), entry) << "the board's set is shown";
    // Priority is the grouping a new board starts with, so one undo has to undo code and columns
    // together.
    view->undoManager()->undo();
    settle();
    EXPECT_EQ(layoutOf(board)->grouping(), tavlocore::kTXKanbanGroupingPriority);
}

// Two boards agree only if both the code and the set agree. Two tag-set groupings share the code
// 10, so comparing codes alone would wrongly show one of them.
TEST_F(FigureKanbanPopoverTest, TheGroupingPopUpShowsTheBoardsCommonGroupingAndNothingWhenTheyDiffer)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), true);
    const TXAssetTagSetPointer stage = addProjectSet(QStringLiteral("Stage"), true);
    // Not exclusive, so the pop-up has no entry for it although a board can still be grouped by
    // it.
    const TXAssetTagSetPointer loose = addProjectSet(QStringLiteral("Loose"), false);
    // A grouping as the layout stores it: the code and, for code 10, the set. The set is null for
    // the fixed groupings and then becomes an empty parameter.
    struct Grouping {
        int code;
        TXAssetTagSetPointer set;
    };
    struct Case {
        Grouping first;
        Grouping second;
        // The shown entry's title; empty for none.
        QString shown;
    };
    const Case cases[] = {
        {{8, nullptr}, {8, nullptr}, QStringLiteral("Priority")},
        {{7, nullptr}, {7, nullptr}, QStringLiteral("Rating")},
        {{3, nullptr}, {3, nullptr}, QStringLiteral("Due Date")},
        {{8, nullptr}, {7, nullptr}, QString()},
        {{10, status}, {10, status}, QStringLiteral("Status")},
        {{10, status}, {10, stage}, QString()},
        {{10, status}, {8, nullptr}, QString()},
        // A set no longer offered shows "Priority"; the boards keep it.
        {{10, loose}, {10, loose}, QStringLiteral("Priority")},
    };
    const auto first = addKanban(QRectF(40, 40, 400, 200));
    const auto second = addKanban(QRectF(40, 300, 400, 200));
    for (const Case& c : cases) {
        // Writes the groupings straight to the layouts, which allows states the pop-up would not
        // offer, such as the non-exclusive set.
        quietly([&] {
            layoutOf(first)->setGroupingParameter(c.first.code, c.first.set ? c.first.set->uuid() : QString());
            layoutOf(second)->setGroupingParameter(c.second.code, c.second.set ? c.second.set->uuid() : QString());
        });
        FigureKanbanPopoverController* shown = popoverFor({first, second});
        ASSERT_TRUE(shown);
        shown->refresh();
        const QComboBox* popUp = shown->groupingPopUp();
        // No current entry is turned into an empty title, so that it can be compared with the
        // empty string of the cases.
        EXPECT_EQ(popUp->currentIndex() < 0 ? QString() : popUp->currentText(), c.shown)
            << c.first.code << " " << c.second.code;
        // Showing a board must not change it. This matters most in the last case, where the pop-up
        // falls back to "Priority" while the board has to keep code 10.
        EXPECT_EQ(layoutOf(first)->grouping(), c.first.code);
    }
}

// The entry carries a valid code but an identifier that leads to no set. The action has to give up
// before it writes anything, so neither code nor parameter may change.
TEST_F(FigureKanbanPopoverTest, AGroupingEntryForASetTheProjectLacksLeavesTheBoardAlone)
{
    const auto board = addKanban();
    FigureKanbanPopoverController* shown = popoverFor({board});
    ASSERT_TRUE(shown);
    // An entry for a set the project does not hold.
    shown->groupingPopUp()->addItem(QStringLiteral("Elsewhere"), 10);
    // addItem appends, so the new row is the last one. It stores 10 as the ordinary item data; the
    // identifier goes under a role of its own and is set separately.
    const int entry = shown->groupingPopUp()->count() - 1;
    shown->groupingPopUp()->setItemData(entry, QStringLiteral("no-such-set"),
                                        FigureKanbanPopoverController::kRepresentedObjectRole);
    choose(shown->groupingPopUp(), entry);
    EXPECT_EQ(layoutOf(board)->grouping(), tavlocore::kTXKanbanGroupingPriority);
    EXPECT_EQ(layoutOf(board)->groupingParameter(), QString());
}

// An action reaches both selected boards as one named undo step and leaves the selection as it
// was. The flags start out differently, counts mixed and titles alike, to cover both ways a check
// box can begin.
TEST_F(FigureKanbanPopoverTest, SortingAndTheFlagsGoToEveryBoardAndNameTheirUndo)
{
    const auto first = addKanban(QRectF(40, 40, 400, 200));
    const auto second = addKanban(QRectF(40, 300, 400, 200));
    // Makes the counts differ between the boards before the popover reads them.
    quietly([&] { layoutOf(second)->setCountsVisible(false); });
    FigureKanbanPopoverController* shown = popoverFor({first, second});
    ASSERT_TRUE(shown);
    // A mixed state reads as plainly off, not as partially checked. The click below therefore
    // always goes from off to on and gives both boards visible counts, including the one that had
    // them already.
    EXPECT_EQ(shown->countsVisibilityCheckbox()->checkState(), Qt::Unchecked) << "mixed counts read off";
    EXPECT_FALSE(shown->countsVisibilityCheckbox()->isTristate());
    EXPECT_EQ(shown->titleVisibilityCheckbox()->checkState(), Qt::Checked);

    forgetUndo();
    // findData searches the item data for the code, so the test does not depend on the row's
    // position.
    choose(shown->sortingPopUp(), shown->sortingPopUp()->findData(101));
    EXPECT_EQ(layoutOf(first)->sorting(), 101);
    EXPECT_EQ(layoutOf(second)->sorting(), 101);
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{first, second}));
    EXPECT_EQ(undoName(), QStringLiteral("Kanban Sorting"));

    shown->countsVisibilityCheckbox()->click();
    settle();
    EXPECT_TRUE(layoutOf(first)->isCountsVisible());
    EXPECT_TRUE(layoutOf(second)->isCountsVisible());
    EXPECT_EQ(undoName(), QStringLiteral("Counts Visibility"));

    // Both titles were visible, so the box starts checked and one click hides them on both boards.
    shown->titleVisibilityCheckbox()->click();
    settle();
    EXPECT_FALSE(layoutOf(first)->isTitleVisible());
    EXPECT_FALSE(layoutOf(second)->isTitleVisible());
    EXPECT_EQ(undoName(), QStringLiteral("Title Visibilty"));
}

// Turning the box on fills only boards that have no colour; turning it off clears all selected
// boards, chosen colours included. A step that changes nothing must not leave an undo entry.
TEST_F(FigureKanbanPopoverTest, SpreadColorsGivesBoardsWithoutAColourTheSpreadColourAndOffTakesAllAway)
{
    const auto bare = addKanban(QRectF(40, 40, 400, 200));
    const auto coloured = addKanban(QRectF(40, 300, 400, 200));
    colourQuietly(coloured, QStringLiteral("#ff0000"));
    FigureKanbanPopoverController* shown = popoverFor({bare, coloured});
    ASSERT_TRUE(shown);
    QCheckBox* spread = shown->spreadColorsCheckbox();
    forgetUndo();

    struct Step {
        Qt::CheckState state;
        QString bare;
        QString coloured;
        // Empty: nothing changed, no undo step.
        QString undo;
    };
    // The steps build on each other. The first gives the bare board a colour and leaves red alone;
    // the second and third find nothing left to fill; the fourth clears both boards; the fifth
    // finds nothing left to clear.
    const Step steps[] = {
        {Qt::Checked, QStringLiteral("#d9eae7"), QStringLiteral("#ff0000"), QStringLiteral("Kanban Spread Colors")},
        {Qt::Checked, QStringLiteral("#d9eae7"), QStringLiteral("#ff0000"), QString()},
        {Qt::PartiallyChecked, QStringLiteral("#d9eae7"), QStringLiteral("#ff0000"), QString()},
        {Qt::Unchecked, QString(), QString(), QStringLiteral("Kanban Spread Colors")},
        {Qt::Unchecked, QString(), QString(), QString()},
    };
    for (const Step& step : steps) {
        // Cleared before each step, as the name left by the previous one would otherwise hide that
        // this step recorded nothing.
        forgetUndo();
        // Only the partial step needs three states; the steps after it switch the box back to two.
        spread->setTristate(step.state == Qt::PartiallyChecked);
        spread->setCheckState(step.state);
        // setCheckState does not emit clicked, so the click is reported by hand. Its argument is
        // true for the partial state as well as for the checked one, so only the box itself tells
        // them apart.
        emit spread->clicked(step.state != Qt::Unchecked);
        settle();
        EXPECT_EQ(colourOf(bare), step.bare) << step.state;
        EXPECT_EQ(colourOf(coloured), step.coloured) << step.state;
        EXPECT_EQ(undoName(), step.undo) << step.state;
    }
}

// The box tells how many of the boards have a colour, none, some or all, whatever the colours are.
// The well works only when all have one, and shows it only when they agree; red and green together
// leave it enabled but clear.
TEST_F(FigureKanbanPopoverTest, TheColourControlsShowWhetherTheBoardsHaveAPaletteColour)
{
    struct Case {
        QString first;
        QString second;
        Qt::CheckState spread;
        bool wellEnabled;
        QString well;
    };
    // The text of the transparent colour, which the well shows when it has no single colour to
    // offer.
    const QString clear = hvcore::stringForColor(QColor(Qt::transparent));
    const Case cases[] = {
        {QStringLiteral("#ff0000"), QString(), Qt::PartiallyChecked, false, clear},
        {QString(), QString(), Qt::Unchecked, false, clear},
        {QStringLiteral("#ff0000"), QStringLiteral("#ff0000"), Qt::Checked, true, QStringLiteral("#ff0000")},
        {QStringLiteral("#ff0000"), QStringLiteral("#00ff00"), Qt::Checked, true, clear},
    };
    const auto first = addKanban(QRectF(40, 40, 400, 200));
    const auto second = addKanban(QRectF(40, 300, 400, 200));
    for (const Case& c : cases) {
        colourQuietly(first, c.first);
        colourQuietly(second, c.second);
        FigureKanbanPopoverController* shown = popoverFor({first, second});
        ASSERT_TRUE(shown);
        shown->refresh();
        const QString label = c.first + QLatin1Char('/') + c.second;
        EXPECT_EQ(shown->spreadColorsCheckbox()->checkState(), c.spread) << label.toStdString();
        // The third state is allowed only while it is shown, so that in the other cases a click
        // can only switch between on and off.
        EXPECT_EQ(shown->spreadColorsCheckbox()->isTristate(), c.spread == Qt::PartiallyChecked);
        EXPECT_EQ(shown->paletteColorWell()->isEnabled(), c.wellEnabled) << label.toStdString();
        EXPECT_EQ(hvcore::stringForColor(shown->paletteColorWell()->color()), c.well) << label.toStdString();
    }
}

// The clear colour is not stored as a colour but takes the palette colour away, which disables
// nothing in this test because the same well is used for all steps. Picking what the boards
// already have records no undo step.
TEST_F(FigureKanbanPopoverTest, TheWellSetsThePaletteColourAndTheClearColourRemovesIt)
{
    const auto first = addKanban(QRectF(40, 40, 400, 200));
    const auto second = addKanban(QRectF(40, 300, 400, 200));
    // Both boards need a colour before the popover opens, because the well is disabled otherwise.
    colourQuietly(first, QStringLiteral("#336699"));
    colourQuietly(second, QStringLiteral("#336699"));
    FigureKanbanPopoverController* shown = popoverFor({first, second});
    ASSERT_TRUE(shown);
    controls::HVColorWell* well = shown->paletteColorWell();
    ASSERT_TRUE(well->isEnabled());

    struct Step {
        QColor picked;
        QString stored;
        QString undo;
    };
    // Each step starts from what the last one stored, so the second and fourth repeat a pick and
    // must leave both the boards and the undo stack alone.
    const Step steps[] = {
        {QColor(QStringLiteral("#112233")), QStringLiteral("#112233"), QStringLiteral("Kanban Stack Color")},
        {QColor(QStringLiteral("#112233")), QStringLiteral("#112233"), QString()},
        {QColor(Qt::transparent), QString(), QStringLiteral("Kanban Stack Color")},
        {QColor(Qt::transparent), QString(), QString()},
    };
    for (const Step& step : steps) {
        forgetUndo();
        well->setColor(step.picked);
        well->sendAction();
        settle();
        // HexArgb keeps the alpha in the message; without it the transparent pick would read like
        // opaque black.
        EXPECT_EQ(colourOf(first), step.stored) << step.picked.name(QColor::HexArgb).toStdString();
        EXPECT_EQ(colourOf(second), step.stored);
        EXPECT_EQ(undoName(), step.undo) << step.picked.name(QColor::HexArgb).toStdString();
    }
}

// Applying a card's style needs exactly one card, the default style exactly one column, and the
// custom style at least one column. A column's title counts as neither card nor column, so adding
// it to a card changes nothing.
TEST_F(FigureKanbanPopoverTest, TheStyleButtonsFollowTheSelectedColumnsAndCards)
{
    const auto board = addKanban();
    const auto columns = columnsOf(board);
    ASSERT_GE(columns.size(), 2u);
    const auto cardA = addCard(columns[0], QStringLiteral("A"));
    const auto cardB = addCard(columns[0], QStringLiteral("B"));
    // The title is the root figure of the column, a figure of its own that can be selected without
    // selecting the column.
    const std::shared_ptr<TXBaseFigure> title = columns[0]->rootFigure();
    ASSERT_TRUE(title);

    struct Case {
        const char* name;
        TXFigureList selected;
        bool apply;
        bool asDefault;
        bool asCustom;
    };
    const Case cases[] = {
        {"one column", {columns[0]}, false, true, true},
        {"two columns", {columns[0], columns[1]}, false, false, true},
        {"a column's title", {title}, false, false, false},
        {"one card", {cardA}, true, false, false},
        {"two cards", {cardA, cardB}, false, false, false},
        {"a title and a card", {title, cardA}, true, false, false},
    };
    for (const Case& c : cases) {
        FigureKanbanPopoverController* shown = popoverFor(c.selected);
        ASSERT_TRUE(shown) << c.name;
        shown->refresh();
        EXPECT_EQ(shown->applyItemStyleToSiblingsButton()->isEnabled(), c.apply) << c.name;
        EXPECT_EQ(shown->setAsDefaultStackStyleButton()->isEnabled(), c.asDefault) << c.name;
        EXPECT_EQ(shown->setAsCustomStackStyleButton()->isEnabled(), c.asCustom) << c.name;
        // Both reset buttons depend on custom styles being there. None is ever set in this test,
        // so they stay off for all selections.
        EXPECT_FALSE(shown->resetCustomStackStylesButton()->isEnabled()) << c.name;
        EXPECT_FALSE(shown->resetAllCustomStackStylesButton()->isEnabled()) << c.name;
    }
}

// Walks through the life of custom styles on one board: set on two columns, restored on one, then
// on the rest. The stages depend on each other, so their order must stay.
TEST_F(FigureKanbanPopoverTest, ColumnsKeepTheirOwnStyleUntilRestored)
{
    const auto board = addKanban();
    const auto columns = columnsOf(board);
    ASSERT_GE(columns.size(), 2u);
    FigureKanbanPopoverController* shown = popoverFor({columns[0], columns[1]});
    ASSERT_TRUE(shown);
    forgetUndo();
    QTest::mouseClick(shown->setAsCustomStackStyleButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(layoutOf(board)->hasCustomStackStyleForStack(columns[0]));
    EXPECT_TRUE(layoutOf(board)->hasCustomStackStyleForStack(columns[1]));
    EXPECT_EQ(undoName(), QStringLiteral("Set Custom Stack Style"));

    // Narrows the selection to one column, so that the next reset can be seen to leave the other
    // column's style alone.
    shown = popoverFor({columns[0]});
    ASSERT_TRUE(shown);
    shown->refresh();
    EXPECT_TRUE(shown->resetCustomStackStylesButton()->isEnabled());
    EXPECT_TRUE(shown->resetAllCustomStackStylesButton()->isEnabled());
    QTest::mouseClick(shown->resetCustomStackStylesButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(layoutOf(board)->hasCustomStackStyleForStack(columns[0]));
    EXPECT_TRUE(layoutOf(board)->hasCustomStackStyleForStack(columns[1]));
    EXPECT_EQ(undoName(), QStringLiteral("Restore To Default Stack Style"));

    // The first button looks at the selected column, which has no style of its own any more; the
    // second looks at the whole board, where the other column still has one. That is why only the
    // second stays enabled.
    shown->refresh();
    EXPECT_FALSE(shown->resetCustomStackStylesButton()->isEnabled());
    ASSERT_TRUE(shown->resetAllCustomStackStylesButton()->isEnabled());
    QTest::mouseClick(shown->resetAllCustomStackStylesButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(layoutOf(board)->hasPerStackStyles());
    EXPECT_EQ(undoName(), QStringLiteral("Restore All To Default Stack Style"));

    // Needs exactly one selected column, which still holds from the selection made above.
    QTest::mouseClick(shown->setAsDefaultStackStyleButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(undoName(), QStringLiteral("Set Default Stack Style"));
}

// With cards of two columns selected, only the first card's style is applied, and only to the
// cards beside it. The second column has the same make-up and serves as the control group.
TEST_F(FigureKanbanPopoverTest, ApplyingACardsStyleReachesOnlyTheFirstCardsColumn)
{
    const auto board = addKanban();
    const auto columns = columnsOf(board);
    ASSERT_GE(columns.size(), 2u);
    const auto first = addCard(columns[0], QStringLiteral("First"));
    const auto sibling = addCard(columns[0], QStringLiteral("Sibling"));
    const auto other = addCard(columns[1], QStringLiteral("Other"));
    const auto otherSibling = addCard(columns[1], QStringLiteral("Other sibling"));
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // Gives the two selected cards colours that differ from each other, so the result shows whose
    // style was taken.
    quietly([&] {
        first->setPenColor(red);
        other->setPenColor(blue);
    });
    // Checks the starting point, since a card that had moved to another column would make the
    // results below meaningless.
    ASSERT_EQ(first->penColor(), red);
    ASSERT_EQ(first->containingCollection(), columns[0]);
    ASSERT_EQ(other->containingCollection(), columns[1]);
    const QColor untouched = otherSibling->penColor();

    // The title comes first and is no card; the action passes the first card.
    FigureKanbanPopoverController* shown = popoverFor({columns[0]->rootFigure(), first, other});
    ASSERT_TRUE(shown);
    // Two selected cards disable the button and a click would do nothing, so the action is called
    // directly to see which card it picks.
    EXPECT_FALSE(shown->applyItemStyleToSiblingsButton()->isEnabled());
    forgetUndo();
    shown->applyItemStyleToSiblings(shown->applyItemStyleToSiblingsButton());
    settle();
    EXPECT_EQ(sibling->penColor(), red);
    EXPECT_EQ(otherSibling->penColor(), untouched);
    EXPECT_EQ(undoName(), QStringLiteral("Apply Item Style to Siblings"));
}

// An empty selection has to leave a popover that is already open in a defined state: all controls
// off, the pop-ups on the values of a new board, and actions that find no board and record
// nothing.
TEST_F(FigureKanbanPopoverTest, WithoutABoardTheControlsAreOffAndTheActionsDoNothing)
{
    const auto board = addKanban();
    FigureKanbanPopoverController* shown = popoverFor({board});
    ASSERT_TRUE(shown);
    // The selection is emptied on the canvas and in the inspector, just as popoverFor sets both.
    view->addFiguresAsOnlySelection({});
    inspect({});
    // The bar leaves a hidden module as it was; its own refresh empties it.
    inspector::collectionInspectorModuleOf(shown)->refresh();
    settle();
    shown->refresh();
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->titleVisibilityCheckbox(), shown->countsVisibilityCheckbox(), shown->groupingPopUp(),
             shown->sortingPopUp(), shown->paletteColorWell(), shown->spreadColorsCheckbox(),
             shown->applyItemStyleToSiblingsButton(), shown->setAsDefaultStackStyleButton(),
             shown->setAsCustomStackStyleButton(), shown->resetCustomStackStylesButton(),
             shown->resetAllCustomStackStylesButton()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // No tag set was added in this test, so only the fixed rows are expected, with "Priority" and
    // due date, code 4, as the current entries.
    EXPECT_EQ(entriesOf(shown->groupingPopUp()), fixedGroupingEntries());
    EXPECT_EQ(shown->groupingPopUp()->currentText(), QStringLiteral("Priority"));
    EXPECT_EQ(shown->sortingPopUp()->currentData().toInt(), 4);

    forgetUndo();
    // Called directly because disabled controls cannot be clicked. Two of the calls pass no
    // sender, so those actions must not rely on one.
    shown->takeTitleVisibilityFrom(shown->titleVisibilityCheckbox());
    shown->applyItemStyleToSiblings(nullptr);
    shown->setAsDefaultStackStyle(nullptr);
    settle();
    EXPECT_EQ(undoName(), QString());
}

// A query can fill a board only while it holds no cards. The popover's own check and the three
// controls of the query row have to agree on that, and the field explains itself when it is off.
TEST_F(FigureKanbanPopoverTest, TheQueryRowTakesQueriesOnlyForBoardsWithoutCards)
{
    struct Case {
        bool withCard;
        bool eligible;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        // Each case gets a board of its own. The second lies 260 lower, from 300 down, and so
        // clear of the first, which ends at 240.
        const auto board = addKanban(QRectF(40, 40 + (c.withCard ? 260 : 0), 400, 200));
        if (c.withCard)
            addCard(columnsOf(board).front(), QStringLiteral("Card"));
        FigureKanbanPopoverController* shown = popoverFor({board});
        ASSERT_TRUE(shown);
        shown->refresh();
        EXPECT_EQ(shown->isKanbanCollectionQueryEligible(board), c.eligible) << c.withCard;
        inspector::CollectionQueryBlock* query = shown->queryBlock();
        EXPECT_EQ(query->queryField()->isEnabled(), c.eligible) << c.withCard;
        EXPECT_EQ(query->queryRefreshButton()->isEnabled(), c.eligible) << c.withCard;
        EXPECT_EQ(query->typingMenuButton()->isEnabled(), c.eligible) << c.withCard;
        // Compares two truths, so it checks both ways: the hint must be there for a board with
        // cards and must be absent for one without.
        EXPECT_EQ(query->queryField()->placeholderText() ==
                      platform::localizedString("Queries can only be specified for empty collections"),
                  !c.eligible)
            << c.withCard;
    }
}

// Checks the layout by geometry alone: controls lie inside the view, are at least as wide as they
// need to be, and do not touch one another's area.
TEST_F(FigureKanbanPopoverTest, TheControlsFitTheViewWithoutOverlapping)
{
    const auto board = addKanban();
    FigureKanbanPopoverController* shown = popoverFor({board});
    ASSERT_TRUE(shown);
    QWidget* view = shown->view();
    // The geometry is read only after the view has taken its size and pending layout events have
    // run; before that the frames may be out of date.
    view->adjustSize();
    QCoreApplication::processEvents();
    std::vector<QWidget*> controls;
    for (QWidget* child : view->findChildren<QWidget*>()) {
        // Only direct children are compared, as their frames share the view's coordinates; a
        // nested widget's frame is relative to its own parent. Hidden ones are left out because
        // they may keep any geometry.
        if (child->isVisibleTo(view) && child->parentWidget() == view)
            controls.push_back(child);
    }
    // Keeps the loop from passing on an empty or nearly empty list.
    ASSERT_GE(controls.size(), 17u);
    for (QWidget* control : controls) {
        const QRect frame = control->geometry();
        EXPECT_TRUE(view->rect().contains(frame)) << control->objectName().toStdString();
        EXPECT_GE(frame.width(), control->minimumSizeHint().width()) << control->objectName().toStdString();
        for (QWidget* other : controls)
            if (other != control)
                EXPECT_FALSE(frame.intersects(other->geometry()))
                    << control->objectName().toStdString() << " " << other->objectName().toStdString();
    }
}

} // namespace

} // namespace tavlo::journeys
