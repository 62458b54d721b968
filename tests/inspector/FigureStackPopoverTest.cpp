/*
 * Drives the inspector popover for stack figures through its real controls and checks three
 * things: what the controls show for a selection, what a click or a typed value writes into each
 * stack, and which undo name results. A test first makes stacks and gives them their starting
 * values inside quietly, then opens the popover on a selection, then works one control and
 * compares the model with the expected numbers. The controls are read again only after reinspect,
 * since that hands the changed model back to the inspector. Value-parameterized tests carry their
 * cases in small structs, each with a PrintTo that makes a failing case readable.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureStackPopoverController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <ostream>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureStackPopoverController;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXStackLayout;

using Stack = std::shared_ptr<TXCollectionFigure>;

// Base of all the tests here. The order is fixed: addStacks, starting values, popoverFor, then an
// action on a control followed by settle. A test that goes on to read or use controls that depend
// on the new model state calls reinspect in between.
class FigureStackPopoverTest : public CollectionPopoverFixture {
protected:
    // Null for a figure whose layout is of another type. The helpers use the result directly, so
    // hand them only stacks made by addStacks.
    static TXStackLayout* layoutOf(const Stack& stack)
    {
        return dynamic_cast<TXStackLayout*>(stack->layout());
    }

    // Two stacks side by side, each with two items.
    std::vector<Stack> addStacks(int count, int items = 2)
    {
        std::vector<Stack> stacks;
        // Frames are 160 wide and start 220 apart, which leaves 60 between neighbours: the first
        // spans x from 40 to 200 and the second starts at 260. With a count of 0 the list is
        // empty, and with 0 items the stacks are.
        for (int index = 0; index < count; ++index)
            stacks.push_back(addStack(items, QRectF(40 + 220 * index, 40, 160, 120)));
        return stacks;
    }

    // Turns the typed pointers into the list type the inspector takes. Both lists point to the
    // same figures, so a test can still read the result of a click through its own stacks.
    static TXFigureList figuresOf(const std::vector<Stack>& stacks)
    {
        return TXFigureList(stacks.begin(), stacks.end());
    }

    // The selection inspected and the Stack popover open on it.
    FigureStackPopoverController* popoverFor(const TXFigureList& selection)
    {
        // Kept for reinspect, which has no selection of its own to pass. Without this line it
        // would inspect an empty list and the popover would lose its stacks.
        shown = selection;
        inspect(selection);
        settle();
        return openPopover<FigureStackPopoverController>(stackModule());
    }

    // As the framework does after a change of the model.
    void reinspect()
    {
        inspect(shown);
        settle();
    }

    // Gives the gaps in the order of the stacks, as whole numbers, so that a test can compare them
    // with a plain list such as {11, 21}.
    std::vector<int> gapsOf(const std::vector<Stack>& stacks) const
    {
        std::vector<int> gaps;
        for (const Stack& stack : stacks)
            gaps.push_back(int(layoutOf(stack)->gap()));
        return gaps;
    }

    // Pairs stacks and gaps by position, so gaps needs at least one entry for each stack. The
    // tests call it before the popover opens, or follow it with reinspect, as the popover's fields
    // would otherwise be read before they are filled from the new gaps.
    void setGaps(const std::vector<Stack>& stacks, const std::vector<int>& gaps)
    {
        quietly([&] {
            for (std::size_t index = 0; index < stacks.size(); ++index)
                layoutOf(stacks[index])->setGap(gaps[index]);
        });
    }

    // The entry of the pop-up with that tag; the first empty one for 0.
    static int indexOfTag(const QComboBox* popUp, int tag)
    {
        // findData gives -1 when no entry carries the tag, and that is also the index of a pop-up
        // that selects nothing.
        return popUp->findData(tag);
    }

    // The selection last given to popoverFor. A direct call of inspect does not change it.
    TXFigureList shown;
};

// One click on the gap stepper for stacks whose gaps differ. The size of gaps also sets how many
// stacks are made, and expected lists the gaps in the same order.
struct StepCase {
    std::vector<int> gaps;
    bool up;
    std::vector<int> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StepCase& step, std::ostream* out)
{
    *out << ::testing::PrintToString(step.gaps) << (step.up ? " up" : " down");
}

class FigureStackPopoverStepTest : public FigureStackPopoverTest, public ::testing::WithParamInterface<StepCase> {};

// With differing gaps there is no single number to show, so the field is empty and the stepper
// works as a relative control resting at 0. A click up from {10, 20} adds one to each gap and
// gives {11, 21}; the stepper then returns to 0, and the next click is again a difference and not
// a gap.
TEST_P(FigureStackPopoverStepTest, DifferingGapsStepEveryStackByOneIncrement)
{
    const StepCase& step = GetParam();
    const auto stacks = addStacks(int(step.gaps.size()));
    setGaps(stacks, step.gaps);
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    QSpinBox* stepper = popover->verticalGapStepper();
    EXPECT_TRUE(popover->verticalGapField()->text().isEmpty());
    EXPECT_EQ(stepper->value(), 0);
    // The range has to reach one step below the resting value of 0, or the down arrow would have
    // nowhere to go.
    EXPECT_EQ(stepper->minimum(), -stepper->singleStep()) << "relative: the minimum is below 0";
    // The expected gaps are written for steps of one, so the test stops here if the increment is
    // another.
    ASSERT_EQ(stepper->singleStep(), 1);

    clickStepper(stepper, step.up);
    settle();
    EXPECT_EQ(gapsOf(stacks), step.expected);
    EXPECT_EQ(stepper->value(), 0) << "back at 0 for the next click";
    EXPECT_EQ(undoName(), platform::localizedString("Set Vertical Gap"));

    // Gaps of {11, 21} still differ, so a fresh inspection has to leave the field empty and the
    // stepper relative.
    reinspect();
    EXPECT_TRUE(popover->verticalGapField()->text().isEmpty());
    EXPECT_LT(stepper->minimum(), 0);
}

INSTANTIATE_TEST_SUITE_P(Gaps, FigureStackPopoverStepTest,
                         ::testing::Values(StepCase{{10, 20}, true, {11, 21}}, StepCase{{10, 20}, false, {9, 19}},
                                           // Stepped to 0 the first keeps its gap.
                                           StepCase{{1, 5}, false, {1, 4}}));

// Text typed into the empty field of two stacks with gaps 10 and 20, the gaps that follow, and the
// undo name left on top.
struct TypedGapCase {
    const char* typed;
    std::vector<int> expected;
    // After a first step named "Title Visibilty".
    const char* undoName;
};

void PrintTo(const TypedGapCase& typed, std::ostream* out)
{
    *out << '"' << typed.typed << '"';
}

class FigureStackPopoverTypedGapTest : public FigureStackPopoverTest,
                                       public ::testing::WithParamInterface<TypedGapCase> {};

// Typing sets an absolute gap, unlike the stepper: "15" turns {10, 20} into {15, 15}. A typed "0"
// changes no gap yet still leaves the gap action's name, while empty text leaves both gaps and
// undo name as they were.
TEST_P(FigureStackPopoverTypedGapTest, ATypedGapGoesToEveryStackAboveZero)
{
    const TypedGapCase& typed = GetParam();
    const auto stacks = addStacks(2);
    setGaps(stacks, {10, 20});
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    // Puts a known action on the undo stack first. The empty-text case can then show that nothing
    // was registered, because this name is still the current one.
    QTest::mouseClick(popover->titleVisibilityCheckbox(), Qt::LeftButton);
    settle();
    ASSERT_EQ(undoName(), platform::localizedString("Title Visibilty"));
    reinspect();
    ASSERT_TRUE(popover->verticalGapField()->text().isEmpty());

    typeIntoField(popover->verticalGapField(), QLatin1String(typed.typed));
    settle();
    EXPECT_EQ(gapsOf(stacks), typed.expected);
    EXPECT_EQ(undoName(), platform::localizedString(typed.undoName));
}

INSTANTIATE_TEST_SUITE_P(Typed, FigureStackPopoverTypedGapTest,
                         ::testing::Values(TypedGapCase{"15", {15, 15}, "Set Vertical Gap"},
                                           // No gap is set, but the action is still named.
                                           TypedGapCase{"0", {10, 20}, "Set Vertical Gap"},
                                           TypedGapCase{"", {10, 20}, "Title Visibilty"}));

// A single stack has one gap to show, so the stepper holds the gap itself and not a difference.
// Its minimum is then 1: up from 12 gives 13, and down from 1 stays at 1.
TEST_F(FigureStackPopoverTest, OneStacksGapIsShownAndStepsNoLowerThanOne)
{
    const auto stacks = addStacks(1);
    setGaps(stacks, {12});
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    QSpinBox* stepper = popover->verticalGapStepper();
    EXPECT_EQ(popover->verticalGapField()->text(), QStringLiteral("12"));
    EXPECT_EQ(stepper->value(), 12);
    EXPECT_EQ(stepper->minimum(), 1);

    clickStepper(stepper, true);
    settle();
    EXPECT_EQ(gapsOf(stacks), std::vector<int>{13});
    EXPECT_EQ(popover->verticalGapField()->text(), QStringLiteral("13")) << "the field follows the stepper";

    // Takes the gap to the lower bound directly in the model. The stepper has to be refilled by
    // reinspect before the down arrow is tried at that bound.
    setGaps(stacks, {1});
    reinspect();
    ASSERT_EQ(stepper->value(), 1);
    clickStepper(stepper, false);
    settle();
    EXPECT_EQ(gapsOf(stacks), std::vector<int>{1});
    EXPECT_EQ(stepper->value(), 1);
}

// One sorting list per stack, and what the two pop-ups show for them. The first technique in a
// list belongs to the primary pop-up and the second to the secondary.
struct ShownSortingCase {
    std::vector<QList<int>> sortings;
    int primaryTag;
    bool secondaryEnabled;
    // -1: the secondary selects nothing.
    int secondaryTag;
};

void PrintTo(const ShownSortingCase& shownSorting, std::ostream* out)
{
    // Each list is copied into a std::vector and printed one after the other, so a case with two
    // stacks prints two lists in a row.
    for (const QList<int>& sorting : shownSorting.sortings)
        *out << ::testing::PrintToString(std::vector<int>(sorting.begin(), sorting.end()));
}

class FigureStackPopoverShownSortingTest : public FigureStackPopoverTest,
                                           public ::testing::WithParamInterface<ShownSortingCase> {};

// Equal lists of {104, 1} show 104 and 1. Lists of {1} and {} differ, so the primary falls back to
// tag 0 and the secondary is disabled with nothing selected, just as for one stack without
// techniques. Equal lists of {1} enable the secondary, since there is a primary to refine, but
// select nothing in it.
TEST_P(FigureStackPopoverShownSortingTest, TheFirstStacksSortingShowsUnlessAnotherDiffers)
{
    const ShownSortingCase& shownSorting = GetParam();
    const auto stacks = addStacks(int(shownSorting.sortings.size()));
    quietly([&] {
        for (std::size_t index = 0; index < stacks.size(); ++index)
            stacks[index]->setSortingTechniquesForChildrenOfFigure(shownSorting.sortings[index], nullptr);
    });
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    QComboBox* primary = popover->stackPrimarySortingPopUp();
    QComboBox* secondary = popover->stackSecondarySortingPopUp();
    EXPECT_TRUE(primary->isEnabled());
    EXPECT_EQ(primary->currentIndex(), indexOfTag(primary, shownSorting.primaryTag));
    EXPECT_EQ(secondary->isEnabled(), shownSorting.secondaryEnabled);
    if (shownSorting.secondaryTag < 0)
        EXPECT_EQ(secondary->currentIndex(), -1);
    else
        EXPECT_EQ(secondary->currentText(), secondary->itemText(indexOfTag(secondary, shownSorting.secondaryTag)));
}

INSTANTIATE_TEST_SUITE_P(
    Sortings, FigureStackPopoverShownSortingTest,
    ::testing::Values(ShownSortingCase{{{1}, {}}, 0, false, -1}, ShownSortingCase{{{104, 1}, {104, 1}}, 104, true, 1},
                      ShownSortingCase{{{1}, {1}}, 1, true, -1}, ShownSortingCase{{{}}, 0, false, -1}));

// Ties the tags to the words the user reads: 104 has to show as the due date entry and 1 as the
// title entry. The other sorting tests compare tags and would not notice swapped titles.
TEST_F(FigureStackPopoverTest, TheShownSortingNamesItsEntries)
{
    const auto stacks = addStacks(2);
    quietly([&] {
        for (const Stack& stack : stacks)
            stack->setSortingTechniquesForChildrenOfFigure({104, 1}, nullptr);
    });
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->stackPrimarySortingPopUp()->currentText(), QStringLiteral("By Due Date (new→old)"));
    EXPECT_EQ(popover->stackSecondarySortingPopUp()->currentText(), QStringLiteral("By Title (A→Z)"));
}

// Walks both stacks through {104}, {104, 1}, back to {104}, and then to an empty list. Each step
// starts from the state the one before left, so the steps can't be reordered.
TEST_F(FigureStackPopoverTest, ChosenSortingGoesToEveryStack)
{
    const auto stacks = addStacks(2);
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    QComboBox* primary = popover->stackPrimarySortingPopUp();
    QComboBox* secondary = popover->stackSecondarySortingPopUp();
    // Reads the lists from the stacks at each call, so every comparison sees the state after the
    // latest choice.
    const auto sortings = [&] {
        std::vector<QList<int>> lists;
        for (const Stack& stack : stacks)
            lists.push_back(stack->sortingTechniquesForChildrenOfFigure(nullptr));
        return lists;
    };

    choosePopUpItem(primary, indexOfTag(primary, 104));
    EXPECT_EQ(sortings(), (std::vector<QList<int>>{{104}, {104}}));
    EXPECT_EQ(undoName(), platform::localizedString("Sorting"));
    reinspect();
    // The secondary was disabled while there was no primary technique. It has to be enabled by
    // now, or the next choice would not be one a user could make.
    ASSERT_TRUE(secondary->isEnabled());
    choosePopUpItem(secondary, indexOfTag(secondary, 1));
    EXPECT_EQ(sortings(), (std::vector<QList<int>>{{104, 1}, {104, 1}}));

    // The empty entry a separator left stands for no second technique.
    reinspect();
    const int empty = secondary->findText(QString());
    ASSERT_GE(empty, 0);
    choosePopUpItem(secondary, empty);
    EXPECT_EQ(sortings(), (std::vector<QList<int>>{{104}, {104}}));

    reinspect();
    choosePopUpItem(primary, indexOfTag(primary, 0));
    EXPECT_EQ(sortings(), (std::vector<QList<int>>{{}, {}})) << "manual order keeps no list";
    EXPECT_EQ(undoName(), platform::localizedString("Sorting"));
    reinspect();
    EXPECT_EQ(primary->currentText(), platform::localizedString("Manually"));
    EXPECT_FALSE(secondary->isEnabled());
    EXPECT_EQ(secondary->currentIndex(), -1);
}

// Sorting and a query exclude each other here: once the field holds text, both sorting pop-ups are
// disabled. The stack is made with 0 items because the query field has to be enabled at the start.
TEST_F(FigureStackPopoverTest, TextInTheQueryFieldDisablesSorting)
{
    const auto stacks = addStacks(1, 0);
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    controls::HVTextField* query = popover->queryBlock()->queryField();
    ASSERT_TRUE(query->isEnabled()) << "an empty stack takes a query";
    EXPECT_TRUE(popover->stackPrimarySortingPopUp()->isEnabled());

    query->setText(QStringLiteral("#todo"));
    popover->refresh();
    EXPECT_FALSE(popover->stackPrimarySortingPopUp()->isEnabled());
    EXPECT_FALSE(popover->stackSecondarySortingPopUp()->isEnabled());
}

// A selection within one stack of three items, and whether its style can be copied to the rest.
struct StyleButtonCase {
    const char* name;
    // Indexes of the first stack's items; -1 is its title, -2 the stack.
    std::vector<int> selected;
    bool enabled;
};

void PrintTo(const StyleButtonCase& styleCase, std::ostream* out)
{
    *out << styleCase.name;
}

class FigureStackPopoverStyleButtonTest : public FigureStackPopoverTest,
                                          public ::testing::WithParamInterface<StyleButtonCase> {};

// Copying needs exactly one source item that has siblings to receive the style. Two items, the
// title and the stack itself each leave the button disabled.
TEST_P(FigureStackPopoverStyleButtonTest, OnlyOneItemBesideTheTitleCopiesItsStyle)
{
    const StyleButtonCase& styleCase = GetParam();
    const Stack stack = addStacks(1, 3).front();
    const TXFigureList items = stack->childrenOfFigure(nullptr);
    TXFigureList selection;
    // Negative numbers pick the figures that are not in the list of items, so they have to be
    // sorted out before items.at is reached. For example {-1} selects only the root figure, which
    // is the title.
    for (int index : styleCase.selected)
        selection.push_back(index == -2 ? std::static_pointer_cast<TXBaseFigure>(stack)
                            : index == -1 ? stack->rootFigure()
                                          : items.at(index));
    FigureStackPopoverController* popover = popoverFor(selection);
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->styleCopyToAllButton()->isEnabled(), styleCase.enabled) << styleCase.name;
}

INSTANTIATE_TEST_SUITE_P(Selections, FigureStackPopoverStyleButtonTest,
                         ::testing::Values(StyleButtonCase{"one item", {1}, true},
                                           StyleButtonCase{"two items", {0, 1}, false},
                                           StyleButtonCase{"the title", {-1}, false},
                                           StyleButtonCase{"the stack", {-2}, false}));

// The middle of three items is red and acts as the source, so a sibling on either side has to
// change. The title keeps its own fill, although it belongs to the same stack.
TEST_F(FigureStackPopoverTest, CopyingTheStyleGivesItToTheItemsSiblings)
{
    const Stack stack = addStacks(1, 3).front();
    const TXFigureList items = stack->childrenOfFigure(nullptr);
    quietly([&] { items.at(1)->setFillColor(Qt::red); });
    FigureStackPopoverController* popover = popoverFor({items.at(1)});
    ASSERT_TRUE(popover);
    ASSERT_TRUE(popover->styleCopyToAllButton()->isEnabled());
    QTest::mouseClick(popover->styleCopyToAllButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(items.at(0)->fillColor(), QColor(Qt::red));
    EXPECT_EQ(items.at(2)->fillColor(), QColor(Qt::red));
    EXPECT_NE(stack->rootFigure()->fillColor(), QColor(Qt::red)) << "the title is no sibling";
    EXPECT_EQ(undoName(), platform::localizedString("Style Change"));
}

// Starting values of one checkbox's flag, one per stack. title picks the flag: true for title
// visibility, false for auto size. shown is the checkbox state expected before the click.
struct FlagCase {
    const char* name;
    bool title;
    std::vector<bool> values;
    bool shown;
    // Key for platform::localizedString. The result is compared with the undo name as exact text,
    // so the spelling has to stay the same as the action's.
    const char* undoName;
};

void PrintTo(const FlagCase& flag, std::ostream* out)
{
    *out << flag.name;
}

class FigureStackPopoverFlagTest : public FigureStackPopoverTest, public ::testing::WithParamInterface<FlagCase> {};

// Stacks that disagree show as unchecked and not as partly checked. The click then sets the
// opposite of what was shown: {true, false} shows off and becomes {true, true}, while {true, true}
// shows on and becomes {false, false}.
TEST_P(FigureStackPopoverFlagTest, DisagreeingStacksShowOffAndAClickSetsEveryStack)
{
    const FlagCase& flag = GetParam();
    const auto stacks = addStacks(int(flag.values.size()));
    const auto valueOf = [&](const Stack& stack) {
        return flag.title ? layoutOf(stack)->isTitleVisible() : layoutOf(stack)->isAutoSize();
    };
    quietly([&] {
        for (std::size_t index = 0; index < stacks.size(); ++index) {
            if (flag.title)
                layoutOf(stacks[index])->setTitleVisible(flag.values[index]);
            else
                layoutOf(stacks[index])->setAutoSize(flag.values[index]);
        }
    });
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    QCheckBox* box = flag.title ? popover->titleVisibilityCheckbox() : popover->autoSizeCheckbox();
    ASSERT_TRUE(box->isEnabled()) << flag.name;
    EXPECT_EQ(box->checkState(), flag.shown ? Qt::Checked : Qt::Unchecked) << flag.name;

    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    for (const Stack& stack : stacks)
        EXPECT_EQ(valueOf(stack), !flag.shown) << flag.name;
    EXPECT_EQ(undoName(), platform::localizedString(flag.undoName)) << flag.name;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FigureStackPopoverFlagTest,
    ::testing::Values(FlagCase{"titles differ", true, {true, false}, false, "Title Visibilty"},
                      FlagCase{"titles shown", true, {true, true}, true, "Title Visibilty"},
                      FlagCase{"auto sizes differ", false, {false, true}, false, "Auto Size"},
                      FlagCase{"auto sizes off", false, {false, false}, false, "Auto Size"}));

TEST_F(FigureStackPopoverTest, TheControlsNeitherOverlapNorGetCutOff)
{
    const auto stacks = addStacks(1);
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    QWidget* view = popover->view();
    std::vector<QWidget*> controls;
    // Direct children only, because their geometry is in the view's coordinates and can be
    // compared with its rect and with each other. Hidden children are left out, as they take no
    // room on screen.
    for (QWidget* child : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            controls.push_back(child);
    // Keeps the loops below from passing on a view with few or no visible controls.
    ASSERT_GE(controls.size(), 11u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QRect frame = controls[i]->geometry();
        const std::string name = controls[i]->objectName().toStdString();
        EXPECT_TRUE(view->rect().contains(frame)) << name;
        // The stepper is arrows only, with no text to fit.
        if (!qobject_cast<QAbstractSpinBox*>(controls[i]))
            EXPECT_GE(frame.width(), controls[i]->minimumSizeHint().width()) << name;
        // Starting at i + 1 compares each pair once and no control with itself; 11 controls make
        // 55 pairs. Frames that merely touch share no pixel and pass.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(frame.intersects(controls[j]->geometry()))
                << name << " and " << controls[j]->objectName().toStdString();
    }
}

// Covers both ways to the model: the controls are disabled, and the actions behind them do nothing
// when they are called without a stack.
TEST_F(FigureStackPopoverTest, WithoutStacksNothingCanBeChanged)
{
    const auto stacks = addStacks(1);
    FigureStackPopoverController* popover = popoverFor(figuresOf(stacks));
    ASSERT_TRUE(popover);
    // Clears the selection without going through popoverFor. The member shown still holds the
    // stack, so reinspect would bring it back here.
    inspect({});
    settle();
    popover->refresh();
    EXPECT_FALSE(popover->titleVisibilityCheckbox()->isEnabled());
    EXPECT_FALSE(popover->autoSizeCheckbox()->isEnabled());
    EXPECT_FALSE(popover->verticalGapField()->isEnabled());
    EXPECT_FALSE(popover->verticalGapStepper()->isEnabled());
    EXPECT_FALSE(popover->stackPrimarySortingPopUp()->isEnabled());
    EXPECT_FALSE(popover->stackSecondarySortingPopUp()->isEnabled());
    EXPECT_FALSE(popover->styleCopyToAllButton()->isEnabled());

    const QString before = undoName();
    // Called directly, since a disabled control would not pass on a click. An unchanged undo name
    // shows that none of the four calls registered an action.
    popover->takeTitleVisibilityFrom(popover->titleVisibilityCheckbox());
    popover->takeVerticalGapFrom(popover->verticalGapStepper());
    popover->takeStackSortingFrom(popover->stackPrimarySortingPopUp());
    popover->copyFigureStyleToAll(popover->styleCopyToAllButton());
    EXPECT_EQ(undoName(), before);
}

} // namespace

} // namespace tavlo::journeys
