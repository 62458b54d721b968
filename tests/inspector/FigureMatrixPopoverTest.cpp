/*
 * Drives the Matrix popover through its own fields, steppers, pop-ups and buttons, then reads the
 * layouts of the selected matrices to see what arrived there. A test usually builds its matrices,
 * opens the popover with popoverFor, acts on a control, lets the window settle and checks the
 * model, the name of the undo step and the state of the controls. The selection last opened is
 * remembered in the fixture, so a test can show it again after a command. Counts and gaps, the
 * Shift key and the style buttons run from tables of cases, where a new case needs only a new row.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureMatrixPopoverController.h"

#include "tavlocore/figures/TXBaseShape.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cmath>

namespace tavlo::journeys {

namespace {

using inspector::FigureMatrixPopoverController;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXMatrixLayout;

using Matrix = std::shared_ptr<TXCollectionFigure>;

// A matrix that notes the resize flag of every column it adds.
class ResizeFlagLayout : public TXMatrixLayout {
public:
    bool insertColumnAtIndexResizeCollection(int index, bool resizeCollection) override
    {
        // Noted before the base class runs, so the call is on record whatever the base returns;
        // the insertion itself is still the base's work.
        flags.push_back(resizeCollection);
        return TXMatrixLayout::insertColumnAtIndexResizeCollection(index, resizeCollection);
    }
    // One entry per inserted column, in call order, so its length also tells how many inserts
    // there were.
    std::vector<bool> flags;
};

// The four numbers that have both a field and a stepper. valueOf, setValues and controlsOf each
// switch over this list, so a new entry needs a branch in all three.
enum class Value { Columns, Rows, RowGap, ColumnGap };

// Helpers shared by the plain tests and the parameterized suites below, which derive from this
// class to add their case type.
class FigureMatrixPopoverTest : public CollectionPopoverFixture {
protected:
    // The pointer is borrowed from the matrix. The cast gives null for a figure with another kind
    // of layout and the callers use the result directly, so pass only collections built with a
    // matrix layout.
    static TXMatrixLayout* layoutOf(const Matrix& matrix) { return dynamic_cast<TXMatrixLayout*>(matrix->layout()); }

    // Matrices side by side, each of 2 × 2 empty cells.
    std::vector<Matrix> addMatrices(int count)
    {
        std::vector<Matrix> matrices;
        for (int index = 0; index < count; ++index) {
            // Each frame is 200 wide and starts 420 after the one before: the first covers x from
            // 40 to 240 and the second starts at 460, so they have room to grow without touching
            // at once.
            matrices.push_back(addMatrix(0, QRectF(40 + 420 * index, 260, 200, 160)));
            quietly([&] { matrices.back()->setupWithDefaultContent(); });
        }
        return matrices;
    }

    // Turns the typed list into the one that selections take. The shared pointers are copied, so
    // both lists hold the same figures in the same order.
    static TXFigureList figuresOf(const std::vector<Matrix>& matrices)
    {
        return TXFigureList(matrices.begin(), matrices.end());
    }

    // The selection on the canvas and in the bar, the Matrix popover open on it.
    FigureMatrixPopoverController* popoverFor(const TXFigureList& selection)
    {
        // Kept for reinspect, which shows this same selection again.
        shown = selection;
        // The canvas and the inspector are told separately, so both get the same list, and the
        // window settles before the popover opens on it.
        view->addFiguresAsOnlySelection(selection);
        inspect(selection);
        settle();
        return openPopover<FigureMatrixPopoverController>(matrixModule());
    }

    // Refreshes the controls after a command without changing what is selected. It repeats the
    // list from the last popoverFor, so it has to come after one.
    void reinspect()
    {
        inspect(shown);
        settle();
    }

    // Reads the layout and never the popover, so a control that shows the right number without
    // writing it still fails the test.
    static int valueOf(const Matrix& matrix, Value value)
    {
        const TXMatrixLayout* layout = layoutOf(matrix);
        switch (value) {
        case Value::Columns:
            return layout->numberOfColumns();
        case Value::Rows:
            return layout->numberOfRows();
        case Value::RowGap:
            // Rounds to the nearest whole number to match the integers in the cases. A gap of -1,
            // which stands for no gap, stays -1; a difference of less than half a unit does not
            // show.
            return int(std::lround(layout->rowVerticalGap()));
        case Value::ColumnGap:
            return int(std::lround(layout->columnHorizontalGap()));
        }
        // Not reached for the four listed values; it only gives the function a result on every
        // path.
        return 0;
    }

    // Prepares the starting state directly in the layouts, without the popover. The values are
    // matched to the matrices by position, so there must be at least as many values as matrices.
    void setValues(const std::vector<Matrix>& matrices, Value value, const std::vector<int>& values)
    {
        quietly([&] {
            for (std::size_t index = 0; index < matrices.size(); ++index) {
                TXMatrixLayout* layout = layoutOf(matrices[index]);
                switch (value) {
                case Value::Columns:
                    // Only the column count takes a resize flag here. It is true, the same flag
                    // that the Shift cases below expect when Shift is held.
                    layout->setNumberOfColumnsResizeCollection(values[index], true);
                    break;
                case Value::Rows:
                    layout->setNumberOfRows(values[index]);
                    break;
                case Value::RowGap:
                    layout->setRowVerticalGap(values[index]);
                    break;
                case Value::ColumnGap:
                    layout->setColumnHorizontalGap(values[index]);
                    break;
                }
            }
        });
    }

    // Keeps the order of the matrices, so one comparison checks them all against the before or
    // after list of a case.
    static std::vector<int> valuesOf(const std::vector<Matrix>& matrices, Value value)
    {
        std::vector<int> values;
        for (const Matrix& matrix : matrices)
            values.push_back(valueOf(matrix, value));
        return values;
    }

    // Lets one test body serve all four numbers by giving the field and stepper that belong
    // together.
    static std::pair<controls::HVTextField*, QSpinBox*> controlsOf(FigureMatrixPopoverController* popover,
                                                                     Value value)
    {
        switch (value) {
        case Value::Columns:
            return {popover->columnsField(), popover->columnsStepper()};
        case Value::Rows:
            return {popover->rowsField(), popover->rowsStepper()};
        case Value::RowGap:
            return {popover->rowVerticalGapField(), popover->rowVerticalGapStepper()};
        case Value::ColumnGap:
            return {popover->columnHorizontalGapField(), popover->columnHorizontalGapStepper()};
        }
        // A pair of null pointers, which none of the four listed values leads to.
        return {};
    }

    // A click on the stepper's arrow with the modifiers held.
    static void clickStepperHolding(QAbstractSpinBox* stepper, bool up, Qt::KeyboardModifiers modifiers)
    {
        // Where the arrows lie depends on the widget style, so the style is asked for the
        // rectangle instead of the test working it out from the widget's size.
        QStyleOptionSpinBox option;
        option.initFrom(stepper);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        // initFrom fills in only what all widgets share, such as state and rectangle, so the spin
        // box parts and the enabled steps are set by hand.
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect arrow = stepper->style()->subControlRect(
            QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, stepper);
        // The rectangle is in the stepper's own coordinates, which is what mouseClick expects.
        QTest::mouseClick(stepper, Qt::LeftButton, modifiers, arrow.center());
    }

    // Empty until the first popoverFor.
    TXFigureList shown;
};

// One command of a count or gap: a stepper click or text typed with Return.
struct ValueCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in its table.
    const char* name;
    Value value;
    // One starting value per matrix; the length of this list decides how many matrices the test
    // makes.
    std::vector<int> before;
    // "up", "down" or the text typed into the field.
    const char* act;
    // The expected values in the same order as before, and just as many.
    std::vector<int> after;
    // Empty when nothing is to change.
    const char* undoName;
    // The field's text after the command, and whether the stepper is relative then.
    const char* fieldAfter;
    // A relative stepper counts steps from 0 instead of showing a value, so it has to allow
    // numbers below 0.
    bool relativeAfter;
};

class FigureMatrixPopoverValueTest : public FigureMatrixPopoverTest,
                                     public ::testing::WithParamInterface<ValueCase> {};

// A step moves each matrix from its own value, while typed text gives all of them the same one.
// From {3, 4}, a click up gives {4, 5} and typing 5 gives {5, 5}; either way one undo brings back
// {3, 4}.
TEST_P(FigureMatrixPopoverValueTest, ChangesEveryMatrix)
{
    const ValueCase& c = GetParam();
    const auto matrices = addMatrices(int(c.before.size()));
    setValues(matrices, c.value, c.before);
    // Makes sure the layouts took the starting values, since the undo check at the end compares
    // with them again.
    ASSERT_EQ(valuesOf(matrices, c.value), c.before);
    FigureMatrixPopoverController* popover = popoverFor(figuresOf(matrices));
    ASSERT_TRUE(popover);
    const auto [field, stepper] = controlsOf(popover, c.value);
    ASSERT_TRUE(field->isEnabled() && stepper->isEnabled());
    // The after lists count on one click being worth exactly 1.
    ASSERT_EQ(stepper->singleStep(), 1);
    // Forgets whatever the setup left behind, so the undo checks below speak of this one command.
    view->undoManager()->removeAllActions();
    // Only the address is kept, for comparison: another address after the command shows that the
    // module took a new list.
    const auto* listBefore = matrixModule()->filteredCollections().get();

    // The words up and down stand for clicks, so a case cannot type them. Anything else goes into
    // the field, including the empty text of RowsCleared.
    const QString act = QLatin1String(c.act);
    if (act == QLatin1String("up") || act == QLatin1String("down"))
        clickStepper(stepper, act == QLatin1String("up"));
    else
        typeIntoField(field, act);
    // Taken before settle, so only a refresh that happens within the command itself counts.
    const bool refreshed = matrixModule()->filteredCollections().get() != listBefore;
    settle();

    EXPECT_EQ(valuesOf(matrices, c.value), c.after);
    EXPECT_EQ(undoName(), platform::localizedString(c.undoName));
    // The first character is 0 only when the name is empty, which marks the cases where nothing
    // may be written.
    EXPECT_EQ(view->undoManager()->canUndo(), *c.undoName != 0);
    EXPECT_EQ(field->text(), QLatin1String(c.fieldAfter));
    // The minimum tells the two modes apart: a stepper that shows a real count or gap does not go
    // below 0.
    EXPECT_EQ(stepper->minimum() < 0, c.relativeAfter);
    if (c.relativeAfter)
        EXPECT_EQ(stepper->value(), 0) << "back at 0 for the next click";
    // The counts change the cells, and the canvas refreshes its selection.
    const bool isCount = c.value == Value::Columns || c.value == Value::Rows;
    // Gap commands have to leave the list alone, and so does a count command that changes nothing,
    // such as RowsNoNumber.
    EXPECT_EQ(refreshed, isCount && *c.undoName != 0);

    // A single undo has to restore all matrices, because the command is one step for the whole
    // selection.
    if (*c.undoName != 0) {
        undo();
        settle();
        EXPECT_EQ(valuesOf(matrices, c.value), c.before);
    }
}

// When the matrices still differ after the command, the field is empty and the stepper relative;
// when they agree, both show the shared value. So {10, 10} stepped up shows 11, while {10, 20}
// becomes {11, 21} and shows nothing. A typed count refreshes the popover and leaves the stepper
// absolute, as in ColumnsTyped; a typed gap does not, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureMatrixPopoverValueTest,
    ::testing::Values(
        ValueCase{"ColumnsOneStepUp", Value::Columns, {3, 4}, "up", {4, 5}, "Set Columns", "", true},
        ValueCase{"ColumnsOneStepDown", Value::Columns, {3, 4}, "down", {2, 3}, "Set Columns", "", true},
        // One column stays one; the other matrix loses its column.
        ValueCase{"ColumnsDownFromOne", Value::Columns, {1, 4}, "down", {1, 3}, "Set Columns", "", true},
        ValueCase{"ColumnsTyped", Value::Columns, {3, 4}, "5", {5, 5}, "Set Columns", "5", false},
        ValueCase{"OneMatrixColumnsStepped", Value::Columns, {3}, "up", {4}, "Set Columns", "4", false},
        ValueCase{"RowsStepUp", Value::Rows, {2, 3}, "up", {3, 4}, "Set Rows", "", true},
        ValueCase{"RowsTyped", Value::Rows, {2, 3}, "1", {1, 1}, "Set Rows", "1", false},
        ValueCase{"RowsCleared", Value::Rows, {2, 2}, "", {2, 2}, "", "", false},
        ValueCase{"RowsNoNumber", Value::Rows, {2, 2}, "many", {2, 2}, "", "many", false},
        ValueCase{"SameRowGapStepped", Value::RowGap, {10, 10}, "up", {11, 11}, "Set Row Gap", "11", false},
        ValueCase{"RowGapsStepped", Value::RowGap, {10, 20}, "up", {11, 21}, "Set Row Gap", "", true},
        // Below 0 a gap stays at 0: -1 would take the gap away.
        ValueCase{"ColumnGapBelowZero", Value::ColumnGap, {0, 5}, "down", {0, 4}, "Set Column Gap", "", true},
        ValueCase{"NoColumnGapStepsUp", Value::ColumnGap, {-1, 5}, "up", {0, 6}, "Set Column Gap", "", true},
        // The stepper stays relative until the next refresh.
        ValueCase{"ColumnGapTyped", Value::ColumnGap, {-1, 5}, "0", {0, 0}, "Set Column Gap", "0", true}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// Shift held when the columns field or stepper sends lets the matrix grow.
struct ShiftCase {
    const char* name;
    // True sends the count with Return in the field, false with a click on the stepper's up arrow.
    bool fromField;
    // Whether Shift is held, and at the same time the flag that the layout is expected to get.
    bool shift;
};

class FigureMatrixPopoverShiftTest : public FigureMatrixPopoverTest,
                                     public ::testing::WithParamInterface<ShiftCase> {};

// Both ways lead from 2 columns to 3, so exactly one column is inserted and its flag can be
// compared with the Shift key.
TEST_P(FigureMatrixPopoverShiftTest, ColumnsTakeTheResizeFlagFromShift)
{
    const ShiftCase& c = GetParam();
    // The test keeps its own pointer of the derived type, so that it can read the notes after the
    // matrix has taken the layout.
    auto layout = std::make_shared<ResizeFlagLayout>();
    const Matrix matrix = addCollection(layout, QRectF(40, 260, 200, 160), 0);
    quietly([&] { matrix->setupWithDefaultContent(); });
    // Drops any flags noted while the default content was made, leaving only the insert that the
    // popover causes.
    layout->flags.clear();
    FigureMatrixPopoverController* popover = popoverFor({matrix});
    ASSERT_TRUE(popover);
    QWidget* window = popover->columnsField()->window();
    const Qt::KeyboardModifiers held = c.shift ? Qt::ShiftModifier : Qt::NoModifier;

    if (c.fromField) {
        controls::HVTextField* field = popover->columnsField();
        field->setFocus();
        // Selects the old text, so the 3 replaces the 2 instead of joining it to make a two-digit
        // number.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("3"));
        if (c.shift)
            QTest::keyPress(window, Qt::Key_Shift, Qt::ShiftModifier);
        // Confirms that the simulated key shows in the queried keyboard state. Without this, a
        // press that had no effect would turn a Shift case into a plain one.
        ASSERT_EQ(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier), c.shift);
        // The event carries the same modifiers as the queried state, so the two cannot disagree.
        QTest::keyClick(field, Qt::Key_Return, held);
    } else {
        if (c.shift)
            QTest::keyPress(window, Qt::Key_Shift, Qt::ShiftModifier);
        ASSERT_EQ(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier), c.shift);
        clickStepperHolding(popover->columnsStepper(), true, held);
    }
    // Lets go of the key, so that it is not still held when the next test starts.
    if (c.shift)
        QTest::keyRelease(window, Qt::Key_Shift, Qt::ShiftModifier);
    settle();

    EXPECT_EQ(layout->numberOfColumns(), 3);
    // Comparing the whole list also catches a second insert, not just a wrong flag.
    EXPECT_EQ(layout->flags, std::vector<bool>{c.shift});
    EXPECT_EQ(undoName(), platform::localizedString("Set Columns"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureMatrixPopoverShiftTest,
                         ::testing::Values(ShiftCase{"FieldWithShift", true, true},
                                           ShiftCase{"FieldWithoutShift", true, false},
                                           ShiftCase{"StepperWithShift", false, true},
                                           ShiftCase{"StepperWithoutShift", false, false}),
                         [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

// Only the second matrix shows its title. The box is then plainly off rather than half checked, so
// the first click means on for both instead of hiding the one title there is.
TEST_F(FigureMatrixPopoverTest, MixedTitlesShowOffAndAClickShowsEveryTitle)
{
    const auto matrices = addMatrices(2);
    quietly([&] { layoutOf(matrices[1])->setTitleVisible(true); });
    FigureMatrixPopoverController* popover = popoverFor(figuresOf(matrices));
    ASSERT_TRUE(popover);
    QCheckBox* box = popover->titleVisibilityCheckbox();
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(box->checkState(), Qt::Unchecked);

    QTest::mouseClick(box, Qt::LeftButton);

    settle();
    EXPECT_TRUE(layoutOf(matrices[0])->isTitleVisible());
    EXPECT_TRUE(layoutOf(matrices[1])->isTitleVisible());
    EXPECT_EQ(undoName(), platform::localizedString("Title Visibilty"));
    // The box is read again after a refresh, so its state comes from the matrices and not just
    // from the click.
    reinspect();
    EXPECT_EQ(box->checkState(), Qt::Checked);
}

// With a row gap of -1 there is no number to show, so that field is empty and its stepper relative
// even though only one matrix is selected. The other controls are judged on their own: the
// untouched column gap still shows 10 in both its field and its stepper.
TEST_F(FigureMatrixPopoverTest, AMatrixWithoutGapShowsAnEmptyFieldAndARelativeStepper)
{
    const auto matrices = addMatrices(1);
    setValues(matrices, Value::RowGap, {-1});
    FigureMatrixPopoverController* popover = popoverFor(figuresOf(matrices));
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->rowVerticalGapField()->text().isEmpty());
    EXPECT_LT(popover->rowVerticalGapStepper()->minimum(), 0);
    EXPECT_EQ(popover->rowVerticalGapStepper()->value(), 0);
    EXPECT_EQ(popover->columnHorizontalGapField()->text(), QStringLiteral("10"));
    EXPECT_EQ(popover->columnHorizontalGapStepper()->value(), 10);
    EXPECT_EQ(popover->columnsField()->text(), QStringLiteral("2"));
    // A stepper that shows a real column count stops at 1.
    EXPECT_EQ(popover->columnsStepper()->minimum(), 1);
    EXPECT_EQ(popover->rowsField()->text(), QStringLiteral("2"));
}

// With no item selected, alignment and text style have nothing to act on. Distribute stays enabled
// because it works on the matrix too.
TEST_F(FigureMatrixPopoverTest, MatricesAloneLeaveTheItemControlsDisabled)
{
    const auto matrices = addMatrices(1);
    FigureMatrixPopoverController* popover = popoverFor(figuresOf(matrices));
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->columnDistributeButton()->isEnabled());
    // Though disabled, both pop-ups show the start alignment rather than going blank.
    for (QComboBox* popUp : {popover->cellHorizontalAlignmentPopUp(), popover->cellVerticalAlignmentPopUp()}) {
        EXPECT_FALSE(popUp->isEnabled());
        EXPECT_EQ(popUp->currentData().toInt(), tavlocore::kTXMatrixAlignStart);
    }
    EXPECT_FALSE(popover->setDefaultTextStyleButton()->isEnabled());
    EXPECT_FALSE(popover->spreadTextStyleButton()->isEnabled());
}

// The selection holds items and no matrix, so the command has to find the layout of each item by
// itself. Using the first item's matrix for both would leave b unchanged.
TEST_F(FigureMatrixPopoverTest, ItemsOfTwoMatricesAreAlignedThroughTheirOwnMatrix)
{
    const Matrix first = addMatrix(2, QRectF(40, 260, 200, 160));
    const Matrix second = addMatrix(2, QRectF(460, 260, 200, 160));
    const auto a = first->childrenOfFigure(nullptr).front();
    const auto b = second->childrenOfFigure(nullptr).front();
    // Only b is centred and only horizontally, so the horizontal pop-up has no common value while
    // the vertical one still shows the start alignment.
    quietly([&] { layoutOf(second)->setHorizontalAlignmentOfFigure(tavlocore::kTXMatrixAlignCenter, b); });
    FigureMatrixPopoverController* popover = popoverFor({a, b});
    ASSERT_TRUE(popover);
    QComboBox* horizontal = popover->cellHorizontalAlignmentPopUp();
    ASSERT_TRUE(horizontal->isEnabled());
    EXPECT_EQ(horizontal->currentIndex(), -1) << "left in one, centred in the other";
    EXPECT_EQ(popover->cellVerticalAlignmentPopUp()->currentData().toInt(), tavlocore::kTXMatrixAlignStart);

    // Looks the entry up by its value, so the order of the entries in the pop-up does not matter.
    choosePopUpItem(horizontal, horizontal->findData(int(tavlocore::kTXMatrixAlignEnd)));
    EXPECT_EQ(layoutOf(first)->horizontalAlignmentOfFigure(a), tavlocore::kTXMatrixAlignEnd);
    EXPECT_EQ(layoutOf(second)->horizontalAlignmentOfFigure(b), tavlocore::kTXMatrixAlignEnd);
    EXPECT_EQ(undoName(), platform::localizedString("Set Horizontal Alignment"));
    // Each item stands at the right of its cell.
    const auto columnRight = [](const Matrix& matrix) {
        // The right edge of column 0, where both items are expected to stand.
        const tavlocore::TXGridGeometry grid = layoutOf(matrix)->gridGeometry(*matrix);
        return grid.columnLefts[0] + grid.columnWidths[0];
    };
    // Checks the frame on the canvas as well, since a stored alignment alone would not show that
    // the matrix was laid out again.
    EXPECT_DOUBLE_EQ(a->bounds().right(), columnRight(first));
    EXPECT_DOUBLE_EQ(b->bounds().right(), columnRight(second));
    reinspect();
    EXPECT_EQ(horizontal->currentData().toInt(), tavlocore::kTXMatrixAlignEnd);

    QComboBox* vertical = popover->cellVerticalAlignmentPopUp();
    choosePopUpItem(vertical, vertical->findData(int(tavlocore::kTXMatrixAlignCenter)));
    EXPECT_EQ(layoutOf(first)->verticalAlignmentOfFigure(a), tavlocore::kTXMatrixAlignCenter);
    EXPECT_EQ(layoutOf(second)->verticalAlignmentOfFigure(b), tavlocore::kTXMatrixAlignCenter);
    EXPECT_EQ(undoName(), platform::localizedString("Set Vertical Alignment"));
}

// One selection within a single matrix, and whether the text style buttons accept it.
struct StyleButtonsCase {
    const char* name;
    // The selected cells: "text" or "shape".
    std::vector<const char*> cells;
    // Holds for both the default style button and the spread button.
    bool enabled;
};

class FigureMatrixPopoverStyleButtonsTest : public FigureMatrixPopoverTest,
                                            public ::testing::WithParamInterface<StyleButtonsCase> {};

// The two style buttons need one text to take the style from, so a shape or two texts leave them
// disabled. Alignment works for any of these selections, so its pop-up is enabled in all three
// cases.
TEST_P(FigureMatrixPopoverStyleButtonsTest, NeedOneSelectedText)
{
    const StyleButtonsCase& c = GetParam();
    const Matrix matrix = addMatrix(0);
    TXFigureList selection;
    for (const char* kind : c.cells) {
        if (QLatin1String(kind) == QLatin1String("text")) {
            selection.push_back(addItem(*matrix, QStringLiteral("Cell"), nullptr));
        } else {
            auto shape = tavlocore::TXBaseShape::create();
            quietly([&] {
                // Style and size are set before the shape joins the matrix, so the layout receives
                // a figure that already measures 40 × 40.
                shape->setupWithDefaultStyle();
                shape->setBounds(QRectF(0, 0, 40, 40));
                matrix->addChildFigure(shape, nullptr);
            });
            selection.push_back(shape);
        }
    }
    FigureMatrixPopoverController* popover = popoverFor(selection);
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->setDefaultTextStyleButton()->isEnabled(), c.enabled);
    EXPECT_EQ(popover->spreadTextStyleButton()->isEnabled(), c.enabled);
    EXPECT_TRUE(popover->cellHorizontalAlignmentPopUp()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureMatrixPopoverStyleButtonsTest,
                         ::testing::Values(StyleButtonsCase{"OneText", {"text"}, true},
                                           StyleButtonsCase{"OneShape", {"shape"}, false},
                                           StyleButtonsCase{"TwoTexts", {"text", "text"}, false}),
                         [](const ::testing::TestParamInfo<StyleButtonsCase>& info) {
                             return std::string(info.param.name);
                         });

// Two commands use the same source text: the first stores its style in the layout as the
// placeholder style, the second writes it to the existing texts. Each is an undo step with a name
// of its own.
TEST_F(FigureMatrixPopoverTest, TheSelectedTextsStyleBecomesTheDefaultAndSpreadsToEveryText)
{
    const Matrix matrix = addMatrix(3);
    // Held from the start, so that a text other than the source can be checked again after the
    // undo.
    const TXFigureList cells = matrix->childrenOfFigure(nullptr);
    const auto source = cells.front();
    // Only the source gets this colour, so finding it on the other texts shows that the spread
    // reached them.
    quietly([&] { source->setFillColor(QColor(0x20, 0x80, 0x40)); });
    FigureMatrixPopoverController* popover = popoverFor({source});
    ASSERT_TRUE(popover);

    QTest::mouseClick(popover->setDefaultTextStyleButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(layoutOf(matrix)->placeholderStyle(), source->currentStyleFilteredForCollection());
    EXPECT_EQ(undoName(), platform::localizedString("Set Style"));

    QTest::mouseClick(popover->spreadTextStyleButton(), Qt::LeftButton);
    settle();
    // Asks the matrix for its children again, so the check covers the figures it holds now.
    for (const auto& cell : matrix->childrenOfFigure(nullptr))
        EXPECT_EQ(cell->fillColor(), QColor(0x20, 0x80, 0x40));
    EXPECT_EQ(undoName(), platform::localizedString("Change Styles"));
    // Takes back the spread alone, which must remove the colour from a text that was not the
    // source.
    undo();
    settle();
    EXPECT_NE(cells[1]->fillColor(), QColor(0x20, 0x80, 0x40));
}

// The columns all take the widest width among them. With items in columns 0 and 1 selected, widths
// of 300 and 90 become 300 and 300 and column 2 keeps its -1; with the matrix itself selected,
// column 2 gets 300 as well.
TEST_F(FigureMatrixPopoverTest, DistributeEvensTheColumnsOfTheSelectedItemsElseAll)
{
    const Matrix matrix = addMatrices(1).front();
    const auto wide = layoutOf(matrix)->figureAtRowColumn(0, 0);
    const auto narrow = layoutOf(matrix)->figureAtRowColumn(0, 1);
    quietly([&] {
        // The texts turn the two cells into real content; the assertion below checks that the wide
        // one no longer counts as a placeholder.
        wide->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Wide")));
        narrow->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Narrow")));
        wide->setBounds(QRectF(0, 0, 300, 20));
        narrow->setBounds(QRectF(0, 0, 90, 20));
        // The third column holds no selected item, so it shows which columns the command touches.
        layoutOf(matrix)->setNumberOfColumnsResizeCollection(3, true);
    });
    ASSERT_FALSE(TXMatrixLayout::isPlaceholder(*wide));
    // Adding a column must not have moved the narrow cell, or the expected widths would belong to
    // the wrong columns.
    ASSERT_EQ(layoutOf(matrix)->indexOfColumnWithFigure(narrow), 1);
    FigureMatrixPopoverController* popover = popoverFor({wide, narrow});
    ASSERT_TRUE(popover);
    QTest::mouseClick(popover->columnDistributeButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(layoutOf(matrix)->columnWidths(), (QList<double>{300, 300, -1}));
    EXPECT_EQ(undoName(), platform::localizedString("Set Column Width"));

    // Only the selection changes here; the test goes on with the controller it already has.
    popoverFor({matrix});
    QTest::mouseClick(popover->columnDistributeButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(layoutOf(matrix)->columnWidths(), (QList<double>{300, 300, 300}));
}

TEST_F(FigureMatrixPopoverTest, TheControlsNeitherOverlapNorGetCutOff)
{
    const Matrix matrix = addMatrix(1);
    FigureMatrixPopoverController* popover = popoverFor({matrix->childrenOfFigure(nullptr).front()});
    ASSERT_TRUE(popover);
    // Within this test the name view means the popover's widget and hides the canvas view of the
    // fixture.
    QWidget* view = popover->view();
    std::vector<QWidget*> controls;
    // Direct children only: the inner parts of a control lie within it and would be reported as
    // overlaps.
    for (QWidget* child : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            controls.push_back(child);
    // Without a minimum, a page with no visible controls would pass every check below.
    ASSERT_GE(controls.size(), 14u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // All the frames are in the coordinates of the popover's view, so they can be compared
        // with its rectangle and with one another.
        const QRect frame = controls[i]->geometry();
        EXPECT_TRUE(view->rect().contains(frame)) << controls[i]->objectName().toStdString();
        // The steppers are arrows only, with no text to fit.
        if (!qobject_cast<QAbstractSpinBox*>(controls[i]))
            EXPECT_GE(frame.width(), controls[i]->minimumSizeHint().width())
                << controls[i]->objectName().toStdString();
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(frame.intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " and " << controls[j]->objectName().toStdString();
    }
}

} // namespace
} // namespace tavlo::journeys
