/*
 * Exercises the composition popover on tabloids, at two levels: gaps and titles belong to the
 * whole tabloid, while column widths and alignments need selected items. Each test sets layouts
 * inside quietly(), opens the popover on tabloids or on their items, works a control and reads the
 * layouts and the undo name back. Differing gaps leave their field empty, but differing column
 * widths show the word "mixed", because an empty width field already means an automatic column. A
 * width of 0 in the layout is that automatic state.
 */
#include "inspector/CompositionPopoverFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <ostream>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureCompositionPopoverController;
using tavlocore::TXCellPosition;
using tavlocore::TXCompositionLayout;

class FigureCompositionPopoverTest : public CompositionPopoverFixture {
protected:
    // Tabloids are 300 wide and start 360 apart, so the first ends at 340 and the next begins at
    // 400. They never overlap, whatever the count.
    std::vector<Tabloid> addTabloids(int count, int rows = 2)
    {
        std::vector<Tabloid> tabloids;
        for (int index = 0; index < count; ++index)
            tabloids.push_back(addTabloid(rows, QRectF(40 + 360 * index, 40, 300, 200)));
        return tabloids;
    }

    static TXFigureList figuresOf(const std::vector<Tabloid>& tabloids)
    {
        return TXFigureList(tabloids.begin(), tabloids.end());
    }

    // Reads the fixed width of the first column in each row and drops any fraction. A 0 means the
    // column is automatic, not that it has no width on the page; the laid-out width has its own
    // getter.
    std::vector<int> widthsOf(const Tabloid& tabloid, int rows) const
    {
        std::vector<int> widths;
        for (int row = 0; row < rows; ++row)
            widths.push_back(int(layoutOf(tabloid)->columnWidthOfRowColumn(TXCellPosition{row, 0})));
        return widths;
    }

    // The position in the list is the row, and the column is always the first. The tabloid needs
    // at least as many rows as there are widths; a 0 makes that row's column automatic.
    void setWidths(const Tabloid& tabloid, const std::vector<int>& widths)
    {
        quietly([&] {
            for (std::size_t row = 0; row < widths.size(); ++row)
                layoutOf(tabloid)->setColumnWidthOfRowColumn(widths[row], TXCellPosition{int(row), 0});
        });
    }
};

// The three tabloid-wide gaps share their rule.
enum class Gap { Row, Column, Figure };

// Member pointers let one test body serve all three gaps. A gap's getter, setter, field, stepper
// and undo name have to describe the same gap, or the test would set one and check another.
struct GapAccess {
    double (TXCompositionLayout::*get)() const;
    void (TXCompositionLayout::*set)(double);
    controls::HVTextField* (FigureCompositionPopoverController::*field)() const;
    QSpinBox* (FigureCompositionPopoverController::*stepper)() const;
    const char* undoName;
};

// The figure gap is the return after the switch, so every path returns a value. A new enumerator
// needs a case of its own, or it would silently be tested as the figure gap.
GapAccess accessOf(Gap gap)
{
    switch (gap) {
    case Gap::Row:
        return {&TXCompositionLayout::rowVerticalGap, &TXCompositionLayout::setRowVerticalGap,
                &FigureCompositionPopoverController::rowVerticalGapField,
                &FigureCompositionPopoverController::rowVerticalGapStepper, "Set Row Gap"};
    case Gap::Column:
        return {&TXCompositionLayout::columnHorizontalGap, &TXCompositionLayout::setColumnHorizontalGap,
                &FigureCompositionPopoverController::columnHorizontalGapField,
                &FigureCompositionPopoverController::columnHorizontalGapStepper, "Set Column Gap"};
    case Gap::Figure:
        break;
    }
    return {&TXCompositionLayout::columnVerticalFigureGap, &TXCompositionLayout::setColumnVerticalFigureGap,
            &FigureCompositionPopoverController::columnVerticalFigureGapField,
            &FigureCompositionPopoverController::columnVerticalFigureGapStepper, "Set Figure Gap"};
}

// The same name is used for a different struct in the album tests. Both are in unnamed namespaces,
// which keeps them apart when the tests are linked together.
struct GapStepCase {
    Gap gap;
    std::vector<int> gaps;
    bool up;
    std::vector<int> expected;
};

// Prints the gap as its enumerator number, then the starting gaps and the direction. The first row
// gap case reads "0 { 6, 10 } up".
void PrintTo(const GapStepCase& step, std::ostream* out)
{
    *out << int(step.gap) << ' ' << ::testing::PrintToString(step.gaps) << (step.up ? " up" : " down");
}

class FigureCompositionPopoverGapStepTest : public FigureCompositionPopoverTest,
                                            public ::testing::WithParamInterface<GapStepCase> {};

} // namespace

TEST_P(FigureCompositionPopoverGapStepTest, DifferingGapsStepEveryTabloidFromItsOwnGap)
{
    const GapStepCase& step = GetParam();
    const GapAccess access = accessOf(step.gap);
    const auto tabloids = addTabloids(int(step.gaps.size()));
    quietly([&] {
        for (std::size_t index = 0; index < tabloids.size(); ++index)
            (layoutOf(tabloids[index])->*access.set)(step.gaps[index]);
    });
    FigureCompositionPopoverController* popover = popoverFor(figuresOf(tabloids));
    ASSERT_TRUE(popover);
    // The parentheses are needed because a call binds tighter than ->*; the member has to be
    // picked first and then called.
    QSpinBox* stepper = (popover->*access.stepper)();
    EXPECT_TRUE((popover->*access.field)()->text().isEmpty());
    EXPECT_EQ(stepper->value(), 0);
    // One step below 0 is just enough room for a click down to register before the value goes back
    // to 0.
    EXPECT_EQ(stepper->minimum(), -stepper->singleStep()) << "relative";

    clickStepper(stepper, step.up);
    settle();
    std::vector<int> gaps;
    for (const Tabloid& tabloid : tabloids)
        gaps.push_back(int((layoutOf(tabloid)->*access.get)()));
    // Each gap moves from its own start: 6 and 10 become 7 and 11, so the tabloids are not
    // levelled to a common gap.
    EXPECT_EQ(gaps, step.expected);
    EXPECT_EQ(stepper->value(), 0) << "back at 0 for the next click";
    EXPECT_EQ(undoName(), platform::localizedString(access.undoName));
}

// In the last case the gap of 0 stays while the 3 beside it becomes 2, so one tabloid at the floor
// does not stop the step for the rest.
INSTANTIATE_TEST_SUITE_P(Gaps, FigureCompositionPopoverGapStepTest,
                         ::testing::Values(GapStepCase{Gap::Row, {6, 10}, true, {7, 11}},
                                           GapStepCase{Gap::Row, {6, 10}, false, {5, 9}},
                                           GapStepCase{Gap::Column, {3, 8}, true, {4, 9}},
                                           // A step down stops at no gap.
                                           GapStepCase{Gap::Figure, {0, 3}, false, {0, 2}}));

// When all tabloids agree the stepper holds the gap itself. It starts at 6, and a click up writes
// 7 to both and to the field.
TEST_F(FigureCompositionPopoverTest, AgreeingGapsShowTheirValueAndAnAbsoluteStepperFromOne)
{
    const auto tabloids = addTabloids(2);
    quietly([&] {
        for (const Tabloid& tabloid : tabloids)
            layoutOf(tabloid)->setRowVerticalGap(6);
    });
    FigureCompositionPopoverController* popover = popoverFor(figuresOf(tabloids));
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->rowVerticalGapField()->text(), QStringLiteral("6"));
    EXPECT_EQ(popover->rowVerticalGapStepper()->value(), 6);
    EXPECT_EQ(popover->rowVerticalGapStepper()->minimum(), 1);

    clickStepper(popover->rowVerticalGapStepper(), true);
    settle();
    for (const Tabloid& tabloid : tabloids)
        EXPECT_EQ(layoutOf(tabloid)->rowVerticalGap(), 7.0);
    EXPECT_EQ(popover->rowVerticalGapField()->text(), QStringLiteral("7")) << "the field follows the stepper";
}

// Typing is absolute even where stepping would be relative: the gaps 3 and 8 both become 4, and
// their difference is lost.
TEST_F(FigureCompositionPopoverTest, ATypedGapGoesToEveryTabloid)
{
    const auto tabloids = addTabloids(2);
    quietly([&] {
        layoutOf(tabloids[0])->setColumnHorizontalGap(3);
        layoutOf(tabloids[1])->setColumnHorizontalGap(8);
    });
    FigureCompositionPopoverController* popover = popoverFor(figuresOf(tabloids));
    ASSERT_TRUE(popover);
    typeIntoField(popover->columnHorizontalGapField(), QStringLiteral("4"));
    settle();
    EXPECT_EQ(layoutOf(tabloids[0])->columnHorizontalGap(), 4.0);
    EXPECT_EQ(layoutOf(tabloids[1])->columnHorizontalGap(), 4.0);
    EXPECT_EQ(undoName(), platform::localizedString("Set Column Gap"));
}

// The two titles start in opposite states, so showing both after one click proves that the box's
// new state was written to each tabloid and not flipped in each.
TEST_F(FigureCompositionPopoverTest, DisagreeingTitlesShowOffAndAClickShowsEveryTitle)
{
    const auto tabloids = addTabloids(2);
    quietly([&] {
        layoutOf(tabloids[0])->setTitleVisible(true);
        layoutOf(tabloids[1])->setTitleVisible(false);
    });
    FigureCompositionPopoverController* popover = popoverFor(figuresOf(tabloids));
    ASSERT_TRUE(popover);
    QCheckBox* box = popover->titleVisibilityCheckbox();
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    EXPECT_TRUE(layoutOf(tabloids[0])->isTitleVisible());
    EXPECT_TRUE(layoutOf(tabloids[1])->isTitleVisible());
    EXPECT_EQ(undoName(), platform::localizedString("Title Visibilty"));
}

namespace {

// One click up with a modifier held. The starting widths are the same in every case, so the
// expected ones show how large the step was.
struct WidthStepCase {
    const char* name;
    Qt::KeyboardModifiers held;
    std::vector<int> expected;
};

void PrintTo(const WidthStepCase& step, std::ostream* out)
{
    *out << step.name;
}

class FigureCompositionPopoverWidthStepTest : public FigureCompositionPopoverTest,
                                              public ::testing::WithParamInterface<WidthStepCase> {};

} // namespace

TEST_P(FigureCompositionPopoverWidthStepTest, AStepMovesEachColumnFromItsOwnWidth)
{
    const WidthStepCase& step = GetParam();
    const Tabloid tabloid = addTabloid(2);
    setWidths(tabloid, {120, 80});
    // The items are selected and not the tabloid, because the columns to edit are found from the
    // selected items. There is one item's column in each of the two rows.
    FigureCompositionPopoverController* popover = popoverFor(itemsOf(tabloid));
    ASSERT_TRUE(popover);
    // Both columns are fixed but differ, so the field shows a word. Empty text would wrongly say
    // that they are automatic.
    EXPECT_EQ(popover->columnWidthField()->text(), platform::localizedString("mixed"));
    EXPECT_EQ(popover->columnWidthStepper()->minimum(), -popover->columnWidthStepper()->singleStep());

    clickStepperHolding(popover->columnWidthStepper(), true, step.held);
    EXPECT_EQ(widthsOf(tabloid, 2), step.expected) << step.name;
    EXPECT_EQ(popover->columnWidthStepper()->value(), 0);
    EXPECT_EQ(undoName(), platform::localizedString("Set Column Width"));
}

// From 120 and 80 a plain click adds 1, Shift adds 10 and Alt adds 100. Every case keeps the
// difference of 40 between the columns.
INSTANTIATE_TEST_SUITE_P(Modifiers, FigureCompositionPopoverWidthStepTest,
                         ::testing::Values(WidthStepCase{"plain", Qt::NoModifier, {121, 81}},
                                           WidthStepCase{"Shift", Qt::ShiftModifier, {130, 90}},
                                           WidthStepCase{"Alt", Qt::AltModifier, {220, 180}}));

// An automatic column has no stored width to step from, so the step must start from the width it
// is laid out at. Starting from the stored 0 would shrink the column to 1.
TEST_F(FigureCompositionPopoverTest, AnAutomaticColumnStepsFromItsLaidOutWidthAndFixesAtIt)
{
    const Tabloid tabloid = addTabloid(1);
    const auto item = itemsOf(tabloid).front();
    quietly([&] { item->setBounds(QRectF(item->bounds().topLeft(), QSizeF(143.7, 20))); });
    // Confirms the premise first: the item's width of 143.7 decides the column's width. The
    // numbers below mean nothing if this fails.
    ASSERT_NEAR(layoutOf(tabloid)->actualColumnWidthOfRowColumn(TXCellPosition{0, 0}), 143.7, 1e-9);
    FigureCompositionPopoverController* popover = popoverFor({item});
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->columnWidthField()->text().isEmpty()) << "automatic";

    clickStepper(popover->columnWidthStepper(), true);
    settle();
    // One step up from 143.7 reads back as 144, and the field turns from empty to a number because
    // the column is now fixed.
    EXPECT_EQ(widthsOf(tabloid, 1), std::vector<int>{144});
    EXPECT_EQ(popover->columnWidthField()->text(), QStringLiteral("144"));

    QTest::mouseClick(popover->columnWidthAutoButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(widthsOf(tabloid, 1), std::vector<int>{0});
    // Fixing the column again gives 143 and not 144: the button takes the width now laid out from
    // the item, not the last fixed one. The reader drops the fraction of 143.7.
    QTest::mouseClick(popover->columnWidthCurrentButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(widthsOf(tabloid, 1), std::vector<int>{143});
    EXPECT_EQ(undoName(), platform::localizedString("Set Column Width"));
}

// The first row's column is automatic and the second is fixed at 80. A typed number replaces both
// states, so the automatic column becomes fixed at 200 as well.
TEST_F(FigureCompositionPopoverTest, ATypedWidthGoesToAutomaticAndFixedColumnsAlike)
{
    const Tabloid tabloid = addTabloid(2);
    setWidths(tabloid, {0, 80});
    FigureCompositionPopoverController* popover = popoverFor(itemsOf(tabloid));
    ASSERT_TRUE(popover);
    typeIntoField(popover->columnWidthField(), QStringLiteral("200"));
    settle();
    EXPECT_EQ(widthsOf(tabloid, 2), (std::vector<int>{200, 200}));
    EXPECT_EQ(undoName(), platform::localizedString("Set Column Width"));
}

TEST_F(FigureCompositionPopoverTest, FieldTextThatIsNoNumberLeavesTheWidthsAlone)
{
    const Tabloid tabloid = addTabloid(2);
    setWidths(tabloid, {120, 80});
    FigureCompositionPopoverController* popover = popoverFor(itemsOf(tabloid));
    ASSERT_TRUE(popover);
    const QString before = undoName();
    // The word "mixed" is what the popover itself puts in the field, so committing the field
    // unchanged hands that text to the handler. It must be ignored just like any other text that
    // is no number.
    for (const QString& text : {platform::localizedString("mixed"), QStringLiteral("wide")}) {
        popover->columnWidthField()->setText(text);
        popover->takeColumnWidthFrom(popover->columnWidthField());
        settle();
        EXPECT_EQ(widthsOf(tabloid, 2), (std::vector<int>{120, 80})) << text.toStdString();
    }
    // Unchanged widths alone would not show that a step with no effect had been recorded; the
    // unchanged name does.
    EXPECT_EQ(undoName(), before) << "no step is named";
}

TEST_F(FigureCompositionPopoverTest, DifferingAlignmentsSelectNothingAndAChoiceSetsEveryItem)
{
    const Tabloid tabloid = addTabloid(2);
    const TXFigureList items = itemsOf(tabloid);
    // Only the second item is set, so the first keeps the alignment it was made with and the two
    // differ.
    quietly([&] { layoutOf(tabloid)->setHorizontalAlignmentOfFigure(tavlocore::kTXCompositionAlignRight, items[1]); });
    FigureCompositionPopoverController* popover = popoverFor(items);
    ASSERT_TRUE(popover);
    QComboBox* popUp = popover->cellHorizontalAlignmentPopUp();
    EXPECT_TRUE(popUp->isEnabled());
    EXPECT_EQ(popUp->currentIndex(), -1);

    // Every item is set, including any that already had the chosen alignment, so the pop-up can
    // show a single choice when the items are inspected again.
    choosePopUpItem(popUp, popUp->findData(int(tavlocore::kTXCompositionAlignCenter)));
    for (const auto& item : items)
        EXPECT_EQ(layoutOf(tabloid)->horizontalAlignmentOfFigure(item), int(tavlocore::kTXCompositionAlignCenter));
    EXPECT_EQ(undoName(), platform::localizedString("Set Horizontal Alignment"));
    reinspect();
    EXPECT_EQ(popUp->currentData().toInt(), int(tavlocore::kTXCompositionAlignCenter));
}

TEST_F(FigureCompositionPopoverTest, ColumnsAndAlignmentOfTwoTabloidsAreTheFirstOnes)
{
    const auto tabloids = addTabloids(2, 1);
    setWidths(tabloids[0], {50});
    setWidths(tabloids[1], {70});
    const TXFigureList selection{itemsOf(tabloids[0]).front(), itemsOf(tabloids[1]).front()};
    FigureCompositionPopoverController* popover = popoverFor(selection);
    ASSERT_TRUE(popover);
    // The second tabloid's column is 70, yet the field shows 50 and not "mixed": columns outside
    // the first tabloid are not even compared.
    EXPECT_EQ(popover->columnWidthField()->text(), QStringLiteral("50")) << "the first tabloid's column only";
    typeIntoField(popover->columnWidthField(), QStringLiteral("90"));
    settle();
    EXPECT_EQ(widthsOf(tabloids[0], 1), std::vector<int>{90});
    // The typed 90 must stop at the first tabloid too, so an edit never reaches a column whose
    // width was not shown.
    EXPECT_EQ(widthsOf(tabloids[1], 1), std::vector<int>{70});
}

// Selecting the tabloid itself keeps the gap controls on, since they belong to the whole tabloid,
// but gives no item from which to find a column or a cell. The width field is off and still reads
// "mixed", so that word alone does not mean that widths were compared.
TEST_F(FigureCompositionPopoverTest, WithoutSelectedItemsTheColumnAndItemControlsAreOff)
{
    const Tabloid tabloid = addTabloid(2);
    FigureCompositionPopoverController* popover = popoverFor({tabloid});
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->rowVerticalGapField()->isEnabled());
    EXPECT_FALSE(popover->columnWidthField()->isEnabled());
    EXPECT_FALSE(popover->columnWidthStepper()->isEnabled());
    EXPECT_EQ(popover->columnWidthField()->text(), platform::localizedString("mixed"));
    EXPECT_FALSE(popover->cellHorizontalAlignmentPopUp()->isEnabled());
    EXPECT_FALSE(popover->rowColorWell()->isEnabled());
}

} // namespace tavlo::journeys
