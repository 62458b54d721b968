/*
 * Builds grid tables on a canvas, opens the table popover on them and checks what its controls
 * show and what they change. A selection may hold tables, cells or other figures; a cell stands
 * for its table and narrows height and width changes to its own row or column. Where the selected
 * values differ, the field is empty and its stepper becomes relative: it rests at 0, and a click
 * moves each table or row from its own value. Results are read back from the table layouts, so a
 * control that merely looks right isn't enough. Preparation runs through quietly(), so that undo
 * names and serials tell about the popover's own action.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/collections/FigureTableInspectorController.h"
#include "inspector/collections/FigureTablePopoverController.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <QTabWidget>

#include <functional>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureTablePopoverController;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXTableLayout;

using Table = std::shared_ptr<TXCollectionFigure>;

// Use it only on tables with a TXTableLayout, such as those from addTable(). For another layout
// the cast gives null, which must not be dereferenced.
TXTableLayout& layoutOf(const Table& table)
{
    return *dynamic_cast<TXTableLayout*>(table->layout());
}

class FigureTablePopoverTest : public CollectionPopoverFixture {
protected:
    // A table of `rows` body rows of three cells.
    Table addTable(int rows, const QRectF& frame)
    {
        auto table = add(TXCollectionFigure::create(QString(), TXTableLayout::collectionLayout()), frame);
        // The count covers body rows only, and header rows come on top. The three columns are the
        // same for every table made here, so the column field shows "3" even when row counts
        // differ.
        quietly([&] { layoutOf(table).setNumberOfBodyRowsBodyColumns(rows, 3); });
        return table;
    }
    // The left table ends at x 240 and the right one starts at 500, so the two stay apart.
    Table addLeftTable(int rows) { return addTable(rows, QRectF(40, 40, 200, 100)); }
    Table addRightTable(int rows) { return addTable(rows, QRectF(500, 40, 200, 100)); }

    // Rows and columns count from 0, so the last row of a table of five is 4.
    static std::shared_ptr<tavlocore::TXBaseFigure> cell(const Table& table, int row, int column)
    {
        return layoutOf(table).figureAtRowColumn(row, column);
    }

    // The selection on the canvas and in the bar, the popover opened on it.
    FigureTablePopoverController* popoverFor(const TXFigureList& selection)
    {
        // Several tests call this more than once on the same view, so editing left open by an
        // earlier round is ended before the selection changes.
        if (view->isFigureEditing())
            view->stopEditingFigure();
        view->addFiguresAsOnlySelection(selection);
        inspect(selection);
        auto* module = collectionModule("FigureTableInspectorController");
        FigureTablePopoverController* shown = openPopover<FigureTablePopoverController>(module);
        // Makes the controls read the present selection, also when a test calls this again for
        // other tables or cells. A null result is passed on for the caller's ASSERT_TRUE.
        if (shown)
            shown->refresh();
        return shown;
    }

    // The pairs hold the row first and the height second, while the layout's setter takes the
    // height first. Rows not listed keep the height they had.
    void setHeights(const Table& table, const std::vector<std::pair<int, double>>& heights)
    {
        quietly([&] {
            for (const auto& [row, height] : heights)
                layoutOf(table).setHeightOfRowResizeCollection(height, row, true);
        });
    }

    static QString fieldText(const controls::HVTextField* field) { return field->text(); }
    platform::UndoManager* undoManager() const { return view->undoManager(); }
};

} // namespace

TEST_F(FigureTablePopoverTest, ThePagesAreChosenByTheirSegments)
{
    const Table table = addLeftTable(3);
    FigureTablePopoverController* popover = popoverFor({table});
    ASSERT_TRUE(popover);
    controls::SegmentedControl* segments = popover->mainTabSegments();
    // The loop below asks for three labels by index, so a wrong count has to stop the test here.
    ASSERT_EQ(segments->segmentCount(), 3);
    ASSERT_EQ(popover->mainTabView()->count(), 3);
    const QStringList labels{"Size", "Headers", "Styles"};
    for (int segment = 0; segment < 3; ++segment) {
        // A segment picks its page by position, so the two sets of labels must agree in order as
        // well as in wording.
        EXPECT_EQ(segments->labelForSegment(segment), labels[segment]);
        EXPECT_EQ(popover->mainTabView()->tabText(segment), labels[segment]);
    }
    EXPECT_EQ(popover->selectedTabLabel(), "Size");
    segments->setSelectedSegment(2);
    // The segment was set in code and not by a click, so the test calls the action itself.
    popover->takeMainTabSwitchFrom(segments);
    EXPECT_EQ(popover->selectedTabLabel(), "Styles");
    // A label alone doesn't prove which page is on show. A control known to belong to the page
    // does: the style button on page 2, the row header box on page 1.
    EXPECT_TRUE(popover->mainTabView()->currentWidget()->isAncestorOf(popover->storeStyleAsBodyCellsButton()));
    EXPECT_TRUE(popover->mainTabView()->widget(1)->isAncestorOf(popover->rowHeaderCheckbox()));
}

TEST_F(FigureTablePopoverTest, AgreeingAndDifferingBodyRowsShowAsTheyAre)
{
    const Table three = addLeftTable(3);
    const Table five = addRightTable(5);
    // Placed below the other two, with the same row count as the first, for the agreeing case.
    const Table alsoThree = addTable(3, QRectF(40, 400, 200, 100));
    struct Case {
        const char* name;
        TXFigureList tables;
        QString field;
        int stepperValue;
        int stepperMinimum;
    };
    // Agreeing tables show their count, and the stepper stops at 1, so the body keeps a row.
    // Tables of 3 and 5 give an empty field and a stepper at 0 whose minimum of -1 leaves room for
    // one step down.
    const Case cases[] = {
        {"3 and 3", {three, alsoThree}, QStringLiteral("3"), 3, 1},
        {"3 and 5", {three, five}, QString(), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureTablePopoverController* popover = popoverFor(c.tables);
        ASSERT_TRUE(popover);
        EXPECT_EQ(fieldText(popover->bodyRowsField()), c.field);
        EXPECT_EQ(popover->bodyRowsStepper()->value(), c.stepperValue);
        EXPECT_EQ(popover->bodyRowsStepper()->minimum(), c.stepperMinimum);
        // Holds in both cases: columns are compared apart from rows, so differing rows don't blank
        // the column field.
        EXPECT_EQ(fieldText(popover->bodyColumnsField()), QStringLiteral("3"));
    }
}

TEST_F(FigureTablePopoverTest, ARelativeBodyStepMovesEachTableFromItsOwnCountInOneStep)
{
    const Table three = addLeftTable(3);
    const Table five = addRightTable(5);
    FigureTablePopoverController* popover = popoverFor({three, five});
    ASSERT_TRUE(popover);
    // One click up adds 1 to each table's own count: 3 becomes 4 and 5 becomes 6. Setting a shared
    // number would have lost the difference.
    clickStepper(popover->bodyRowsStepper());
    settle();
    EXPECT_EQ(layoutOf(three).numberOfBodyRows(), 4);
    EXPECT_EQ(layoutOf(five).numberOfBodyRows(), 6);
    EXPECT_EQ(undoName(), QStringLiteral("Set Body Rows"));
    // The stepper goes back to 0, so the next click is again a step of one and not of two.
    EXPECT_EQ(popover->bodyRowsStepper()->value(), 0);
    EXPECT_TRUE(inspector::figurepopover::isInStepMode(popover->bodyRowsStepper()));
    EXPECT_TRUE(fieldText(popover->bodyRowsField()).isEmpty()) << "still mixed after the refresh";
    // One undo takes both back.
    undoManager()->undo();
    EXPECT_EQ(layoutOf(three).numberOfBodyRows(), 3);
    EXPECT_EQ(layoutOf(five).numberOfBodyRows(), 5);
}

TEST_F(FigureTablePopoverTest, ARelativeStepDownLeavesATableOfOneBodyRowAsItIs)
{
    const Table three = addLeftTable(3);
    const Table one = addRightTable(1);
    FigureTablePopoverController* popover = popoverFor({three, one});
    ASSERT_TRUE(popover);
    // The second argument false clicks downwards; without it the click goes up.
    clickStepper(popover->bodyRowsStepper(), false);
    settle();
    EXPECT_EQ(layoutOf(three).numberOfBodyRows(), 2);
    // A step down would take this table from 1 to 0, so it keeps its row, while the table of 3
    // still goes to 2.
    EXPECT_EQ(layoutOf(one).numberOfBodyRows(), 1);
    EXPECT_EQ(popover->bodyRowsStepper()->value(), 0);
}

TEST_F(FigureTablePopoverTest, ATypedCountSetsEveryTableAndNeverEmptiesTheBody)
{
    const Table three = addLeftTable(3);
    const Table five = addRightTable(5);
    struct Case {
        const char* typed;
        int expected;
    };
    // Typed counts below 1 are raised to 1, so both "0" and "-3" leave one body row in each table.
    for (const Case& c : {Case{"4", 4}, Case{"0", 1}, Case{"-3", 1}}) {
        SCOPED_TRACE(c.typed);
        FigureTablePopoverController* popover = popoverFor({three, five});
        ASSERT_TRUE(popover);
        typeIntoField(popover->bodyRowsField(), QLatin1String(c.typed));
        settle();
        EXPECT_EQ(layoutOf(three).numberOfBodyRows(), c.expected);
        EXPECT_EQ(layoutOf(five).numberOfBodyRows(), c.expected);
        // Puts the counts back to 3 and 5, so the next typed value again meets two tables that
        // differ. Without it the second round would start with both at 4.
        quietly([&] {
            layoutOf(three).setNumberOfBodyRowsResizeCollection(3, true);
            layoutOf(five).setNumberOfBodyRowsResizeCollection(5, true);
        });
    }
}

TEST_F(FigureTablePopoverTest, SelectedCellsLimitATypedHeightToTheirRows)
{
    const Table table = addLeftTable(5);
    const Table other = addRightTable(3);
    // Equal heights let the field show one number, 20, before the typing.
    setHeights(table, {{0, 20}, {1, 20}, {2, 20}, {3, 20}, {4, 20}});
    // The cells lie in different columns on purpose: for a height only their rows, 2 and 4,
    // matter.
    FigureTablePopoverController* popover = popoverFor({cell(table, 2, 0), cell(table, 4, 1)});
    ASSERT_TRUE(popover);
    EXPECT_EQ(fieldText(popover->rowHeightField()), QStringLiteral("20"));
    typeIntoField(popover->rowHeightField(), QStringLiteral("33"));
    settle();
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        // Rows 0, 1 and 3 have no selected cell and must stay at 20.
        EXPECT_EQ(layoutOf(table).heightOfRow(row), row == 2 || row == 4 ? 33 : 20);
    }
    EXPECT_EQ(undoName(), QStringLiteral("Set Row Height"));

    // No cells selected: every row of every table.
    popover = popoverFor({table, other});
    ASSERT_TRUE(popover);
    typeIntoField(popover->rowHeightField(), QStringLiteral("25"));
    settle();
    // This goes over the full row count of both tables. The rows at 20 and 33 and the rows of the
    // second table, whose height was not set, all end at 25.
    for (const Table& each : {table, other})
        for (int row = 0; row < layoutOf(each).numberOfRows(); ++row)
            EXPECT_EQ(layoutOf(each).heightOfRow(row), 25);
}

TEST_F(FigureTablePopoverTest, ARelativeHeightStepNeverTakesARowToNothing)
{
    const Table table = addLeftTable(2);
    // Two different heights leave the field empty and make the stepper relative, which the test
    // needs.
    setHeights(table, {{0, 8}, {1, 30}});
    FigureTablePopoverController* popover = popoverFor({table});
    ASSERT_TRUE(popover);
    QSpinBox* stepper = popover->rowHeightStepper();
    ASSERT_TRUE(fieldText(popover->rowHeightField()).isEmpty());
    // Steps of ten.
    stepper->setSingleStep(10);
    // The stepper's minimum follows its step size, so the controls are refreshed after the change:
    // a step of 10 gives a minimum of -10.
    popover->refresh();
    ASSERT_EQ(stepper->minimum(), -10);
    clickStepper(stepper, false);
    settle();
    // 8 - 10 would be -2, so this row is left alone, while the other goes from 30 to 20. One row
    // that can't move doesn't block the rest.
    EXPECT_EQ(layoutOf(table).heightOfRow(0), 8);
    EXPECT_EQ(layoutOf(table).heightOfRow(1), 20);
    EXPECT_EQ(stepper->value(), 0);
    EXPECT_EQ(undoName(), QStringLiteral("Set Row Height"));
}

TEST_F(FigureTablePopoverTest, RowsThatFitTheirContentStepFromTheirLaidOutHeight)
{
    const Table table = addLeftTable(2);
    // A negative height marks a row that fits its content, so there is no stored number to step
    // from.
    ASSERT_LT(layoutOf(table).heightOfRow(0), 0) << "a new table's rows fit their content";
    // Taken before the click, since the step replaces the fitted height with a fixed one.
    const double laidOut = layoutOf(table).gridGeometry(*table).rowHeights.at(0);
    FigureTablePopoverController* popover = popoverFor({cell(table, 0, 0)});
    ASSERT_TRUE(popover);
    // A single cell is selected, so nothing differs; the stepper is relative here because the row
    // has no fixed height.
    ASSERT_TRUE(inspector::figurepopover::isInStepMode(popover->rowHeightStepper()));
    clickStepper(popover->rowHeightStepper());
    settle();
    // The expected value is worked out in float, the laid-out height first and then the 1. A sum
    // in double could differ in its last digits and fail the comparison.
    EXPECT_DOUBLE_EQ(layoutOf(table).heightOfRow(0), float(laidOut) + 1.0f);
    EXPECT_LT(layoutOf(table).heightOfRow(1), 0) << "the other row still fits";
}

TEST_F(FigureTablePopoverTest, TypingTheHeightTheRowsHaveNamesNothing)
{
    const Table table = addLeftTable(3);
    setHeights(table, {{0, 24}, {1, 24}, {2, 24}});
    FigureTablePopoverController* popover = popoverFor({table});
    ASSERT_TRUE(popover);
    ASSERT_EQ(fieldText(popover->rowHeightField()), QStringLiteral("24"));
    // The serial is compared as well as the name, because a new step with the same name would go
    // unnoticed by the name alone.
    const quint64 serial = undoManager()->stepSerial();
    const QString before = undoName();
    typeIntoField(popover->rowHeightField(), QStringLiteral("24"));
    settle();
    EXPECT_EQ(undoManager()->stepSerial(), serial);
    EXPECT_EQ(undoName(), before);
}

TEST_F(FigureTablePopoverTest, ColumnsOfDifferentWidthsShowARelativeStepper)
{
    const Table table = addLeftTable(2);
    quietly([&] {
        // The width comes first and the column second. Column 2 keeps the width it had.
        layoutOf(table).setWidthOfColumnResizeCollection(40, 0, true);
        layoutOf(table).setWidthOfColumnResizeCollection(60, 1, true);
    });
    FigureTablePopoverController* popover = popoverFor({table});
    ASSERT_TRUE(popover);
    EXPECT_TRUE(fieldText(popover->columnWidthField()).isEmpty());
    // Relative mode again, with a step of 1 and so a minimum of -1.
    EXPECT_EQ(popover->columnWidthStepper()->minimum(), -1);
    // Both cells in the 60-point column: that width.
    popover = popoverFor({cell(table, 0, 1), cell(table, 1, 1)});
    ASSERT_TRUE(popover);
    // The two cells lie in different rows but both in column 1, so a single width counts, and
    // field and stepper show it as it is.
    EXPECT_EQ(fieldText(popover->columnWidthField()), QStringLiteral("60"));
    EXPECT_EQ(popover->columnWidthStepper()->value(), 60);
}

TEST_F(FigureTablePopoverTest, OneCellTurnsDistributionOffAndStylesOnAsFarAsTheRegionsExist)
{
    const Table table = addLeftTable(3);
    // Gives the table a row header and no other region, which decides the style buttons in the
    // cases below.
    quietly([&] { layoutOf(table).setNumberOfRowHeaders(1); });
    struct Case {
        const char* name;
        TXFigureList selection;
        // `distribute` is expected of both distribute buttons; the other flags belong to the
        // buttons that store a cell's style.
        bool distribute, body, rowHeader, rowFooter, columnHeader, columnFooter;
    };
    // One cell has no second row or column to share space with, so distribution is off, and it is
    // a single source for a style. Its style can go to the body and the row header, the regions
    // this table has. With two cells or a whole table it is the other way round.
    const Case cases[] = {
        {"the table", {table}, true, false, false, false, false, false},
        {"one cell", {cell(table, 1, 1)}, false, true, true, false, false, false},
        {"two cells", {cell(table, 1, 1), cell(table, 2, 1)}, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureTablePopoverController* popover = popoverFor(c.selection);
        ASSERT_TRUE(popover);
        EXPECT_EQ(popover->rowDistributeButton()->isEnabled(), c.distribute);
        EXPECT_EQ(popover->columnDistributeButton()->isEnabled(), c.distribute);
        EXPECT_EQ(popover->storeStyleAsBodyCellsButton()->isEnabled(), c.body);
        EXPECT_EQ(popover->storeStyleAsRowHeaderCellsButton()->isEnabled(), c.rowHeader);
        EXPECT_EQ(popover->storeStyleAsRowFooterCellsButton()->isEnabled(), c.rowFooter);
        EXPECT_EQ(popover->storeStyleAsColumnHeaderCellsButton()->isEnabled(), c.columnHeader);
        EXPECT_EQ(popover->storeStyleAsColumnFooterCellsButton()->isEnabled(), c.columnFooter);
        // Row counts and header boxes describe the table, so they read the same whether the table
        // or some of its cells are selected.
        EXPECT_TRUE(popover->bodyRowsField()->isEnabled());
        EXPECT_EQ(popover->rowHeaderCheckbox()->checkState(), Qt::Checked);
        EXPECT_EQ(popover->rowFooterCheckbox()->checkState(), Qt::Unchecked);
    }
}

TEST_F(FigureTablePopoverTest, HeaderCountsShowMixedAndATickSetsOneOnEveryTable)
{
    const Table headed = addLeftTable(3);
    const Table plain = addRightTable(3);
    // One table with a header and one without make the check box partial.
    quietly([&] { layoutOf(headed).setNumberOfRowHeaders(1); });
    FigureTablePopoverController* popover = popoverFor({headed, plain});
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->rowHeaderCheckbox()->checkState(), Qt::PartiallyChecked);
    // The box sits on the second page, which has to be in front before a mouse click can reach it.
    popover->selectMainTabSegment(1);
    QCheckBox* box = popover->rowHeaderCheckbox();
    // The click goes near the left edge at half height, where the box itself is drawn, and not to
    // the middle of a widget that may be wider than its label.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    settle();
    // A mixed box turns on: the table with a header keeps its one row, and the other gains one.
    EXPECT_EQ(layoutOf(headed).numberOfRowHeaders(), 1);
    EXPECT_EQ(layoutOf(plain).numberOfRowHeaders(), 1);
    EXPECT_EQ(undoName(), QStringLiteral("Toggle Row Header"));
}

TEST_F(FigureTablePopoverTest, ACellsStyleBecomesTheBodyStyleOfEveryInspectedTable)
{
    const Table first = addLeftTable(2);
    const Table second = addRightTable(2);
    const auto source = cell(first, 0, 0);
    quietly([&] { source->setFillColor(QColor(Qt::red)); });
    // Read before the action, so that the comparison below uses the style the cell had when it was
    // picked.
    const QVariantMap style = source->currentStyleFilteredForCollection();
    // With an empty style the later comparisons could pass without anything being stored.
    ASSERT_FALSE(style.isEmpty());
    // The cell with the second table as a whole.
    FigureTablePopoverController* popover = popoverFor({source, second});
    ASSERT_TRUE(popover);
    // The cell counts as its table, so a cell of the first and the whole second table make two
    // collections.
    ASSERT_EQ(collectionModule("FigureTableInspectorController")->filteredCollections()->size(), 2u);
    popover->storeStyleAsBodyCells(popover->storeStyleAsBodyCellsButton());
    EXPECT_EQ(layoutOf(first).styleForCellType(tavlocore::kTXTableCellBody), style);
    // The second table gets the style too, though the cell belongs to the first.
    EXPECT_EQ(layoutOf(second).styleForCellType(tavlocore::kTXTableCellBody), style);
    EXPECT_EQ(undoName(), QStringLiteral("Set Body Style"));
}

TEST_F(FigureTablePopoverTest, WithoutTablesTheControlsAreOffAndTheActionsDoNothing)
{
    const Table table = addLeftTable(3);
    // Opened on a table first, as the test needs a live popover whose selection then changes to a
    // plain shape.
    FigureTablePopoverController* popover = popoverFor({table});
    ASSERT_TRUE(popover);
    const auto shape = addShape(QRectF(400, 400, 40, 40));
    view->addFiguresAsOnlySelection({shape});
    inspect({shape});
    popover->refresh();
    // A sample that takes in fields, steppers, check boxes and the colour well.
    for (QWidget* control : std::initializer_list<QWidget*>{
             popover->bodyRowsField(), popover->bodyRowsStepper(), popover->rowHeightField(),
             popover->columnWidthStepper(), popover->rowHeaderCheckbox(), popover->autoRowHeightsCheckbox(),
             popover->alternatingRowColorEnabledCheckbox(), popover->alternatingRowColorColorWell()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // With no table the field reads "0", unlike the empty field of a mixed selection.
    EXPECT_EQ(fieldText(popover->bodyRowsField()), QStringLiteral("0"));
    EXPECT_EQ(popover->alternatingRowColorColorWell()->color().alpha(), 0) << "no colour shows";
    const quint64 serial = undoManager()->stepSerial();
    // The actions are called directly, past the disabled controls, and this one without a sender.
    // They must find no table to work on and add no undo step.
    popover->rowFit(nullptr);
    popover->toggleRowHeader(popover->rowHeaderCheckbox());
    popover->takeBodyRowsFrom(popover->bodyRowsStepper());
    EXPECT_EQ(undoManager()->stepSerial(), serial);
    // The table the popover was first opened on is no longer selected and must keep its rows.
    EXPECT_EQ(layoutOf(table).numberOfBodyRows(), 3);
}

TEST_F(FigureTablePopoverTest, DifferentAlternatingColoursShowLightGreyAndAPickSetsBoth)
{
    const Table first = addLeftTable(2);
    const Table second = addRightTable(2);
    quietly([&] {
        layoutOf(first).setAlternatingRowColor(QColor(Qt::red));
        layoutOf(second).setAlternatingRowColor(QColor(Qt::blue));
        // Set on the first table only, which makes the check box below partial.
        layoutOf(first).setAlternatingRowColorEnabled(true);
    });
    FigureTablePopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    // Red and blue share no colour, so the well shows light grey, which belongs to neither table.
    EXPECT_EQ(popover->alternatingRowColorColorWell()->color(), QColor(Qt::lightGray));
    EXPECT_EQ(popover->alternatingRowColorEnabledCheckbox()->checkState(), Qt::PartiallyChecked);
    popover->alternatingRowColorColorWell()->setColor(QColor(Qt::green));
    popover->takeAlternatingRowColor(popover->alternatingRowColorColorWell());
    EXPECT_EQ(layoutOf(first).alternatingRowColor(), QColor(Qt::green));
    // The second table takes the colour although its alternating rows are not turned on.
    EXPECT_EQ(layoutOf(second).alternatingRowColor(), QColor(Qt::green));
    EXPECT_EQ(undoName(), QStringLiteral("Set Alternating Row Color"));
    // Both tables are green now, so after a refresh the well shows the real colour and no longer
    // the grey.
    popover->refresh();
    EXPECT_EQ(popover->alternatingRowColorColorWell()->color(), QColor(Qt::green));
}

TEST_F(FigureTablePopoverTest, TheButtonsAndBoxesNameTheirSteps)
{
    const Table table = addLeftTable(3);
    // Rows 0 and 1 start out different, so that equal heights after the first case prove that the
    // rows were distributed.
    setHeights(table, {{0, 10}, {1, 30}});
    struct Case {
        const char* name;
        // `act` works the popover and `done` looks at the table; `name` is also the undo name
        // expected afterwards.
        std::function<void(FigureTablePopoverController*)> act;
        std::function<bool()> done;
    };
    // The cases share one table and run in this order: distribution leaves rows 0 and 1 equal, and
    // the fit after it turns the heights negative. The lambdas hold the table by reference, so
    // they read its state at the time of the call.
    const Case cases[] = {
        {"Set Row Height", [](FigureTablePopoverController* p) { p->rowDistribute(p->rowDistributeButton()); },
         [&] { return layoutOf(table).heightOfRow(0) == layoutOf(table).heightOfRow(1); }},
        {"Set Row Height", [](FigureTablePopoverController* p) { p->rowFit(p->rowFitButton()); },
         [&] { return layoutOf(table).heightOfRows(std::nullopt) < 0 && layoutOf(table).heightOfRow(0) < 0; }},
        {"Set Auto Row Heights",
         [](FigureTablePopoverController* p) {
             // The box is set before the action is called, which leaves it in the state a click
             // would have given it. The two boxes further down are handled the same way.
             p->autoRowHeightsCheckbox()->setChecked(true);
             p->takeAutoRowHeightsFrom(p->autoRowHeightsCheckbox());
         },
         [&] { return layoutOf(table).autoRowHeights(); }},
        {"Set Alternating Row Color Enabled",
         [](FigureTablePopoverController* p) {
             p->alternatingRowColorEnabledCheckbox()->setChecked(true);
             p->toggleAlternatingRowColorEnabled(p->alternatingRowColorEnabledCheckbox());
         },
         [&] { return layoutOf(table).alternatingRowColorEnabled(); }},
        {"Toggle Column Footer",
         [](FigureTablePopoverController* p) {
             p->columnFooterCheckbox()->setChecked(true);
             p->toggleColumnFooter(p->columnFooterCheckbox());
         },
         [&] { return layoutOf(table).numberOfColumnFooters() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureTablePopoverController* popover = popoverFor({table});
        ASSERT_TRUE(popover);
        c.act(popover);
        // Checked before the undo name, so a step that has the right name but changed nothing
        // still fails.
        EXPECT_TRUE(c.done());
        EXPECT_EQ(undoName(), QLatin1String(c.name));
    }
}

} // namespace tavlo::journeys
