/*
 * Exercises the "Rows" tab of the composition popover. Most tests build a tabloid, write starting
 * styles straight into its layout, open the popover on some of its items, work a control and then
 * read the layout and the undo name back. Starting styles go in before the popover opens, so that
 * its controls first show the state under test. The copy and paste tests also meet through the
 * controller's static row styling pasteboard. The separator preview suite at the end needs neither
 * tabloid nor popover, because it calls static functions of the controller.
 */
#include "inspector/CompositionPopoverFixture.h"

#include "platform/PropertyList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <cmath>
#include <functional>
#include <numeric>
#include <ostream>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureCompositionPopoverController;
using tavlocore::TXCompositionLayout;
namespace style = tavlocore::compositionrowstyle;

class FigureCompositionRowStylingTest : public CompositionPopoverFixture {
protected:
    // One tabloid of `rows` rows; the selection is the items of `selected`.
    FigureCompositionPopoverController* rowsPopover(const Tabloid& tabloid, const std::vector<int>& selected)
    {
        // Items are picked by row index, so the tabloid must yield one item per row, in row order.
        const TXFigureList items = itemsOf(tabloid);
        TXFigureList selection;
        for (int row : selected)
            selection.push_back(items.at(std::size_t(row)));
        return popoverFor(selection, "Rows");
    }

    // Writes to the layout directly instead of through the popover, so a test can start from any
    // mix of row styles. The layout is dereferenced unchecked, so the tabloid must already have
    // one.
    void styleRows(const Tabloid& tabloid, const std::function<void(TXCompositionLayout&)>& change)
    {
        quietly([&] { change(*layoutOf(tabloid)); });
    }
};

} // namespace

// Rows 1 and 3 start red and blue, so there is no single colour to show. The well then turns fully
// transparent but stays enabled, and a picked colour replaces both.
TEST_F(FigureCompositionRowStylingTest, DifferingRowColorsShowClearAndAPickedColorSetsEveryRow)
{
    const Tabloid tabloid = addTabloid(4);
    styleRows(tabloid, [](TXCompositionLayout& layout) {
        layout.setRowColorOfRowIndex(QColor(Qt::red), 1);
        layout.setRowColorOfRowIndex(QColor(Qt::blue), 3);
    });
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, {1, 3});
    ASSERT_TRUE(popover);
    ASSERT_EQ(popover->selectedTabLabel(), platform::localizedString("Rows"));
    EXPECT_TRUE(popover->rowColorWell()->isEnabled());
    EXPECT_EQ(popover->rowColorWell()->color().alpha(), 0) << "the clear colour";

    pickColor(popover->rowColorWell(), QColor(Qt::green));
    settle();
    EXPECT_EQ(layoutOf(tabloid)->rowColorOfRowIndex(1), QColor(Qt::green));
    EXPECT_EQ(layoutOf(tabloid)->rowColorOfRowIndex(3), QColor(Qt::green));
    // Row 2 was never coloured, so its colour must still be invalid. It lies between the selected
    // rows, which shows that the change goes to the chosen rows and not to the range from 1 to 3.
    EXPECT_FALSE(layoutOf(tabloid)->rowColorOfRowIndex(2).isValid()) << "an unselected row keeps its own";
    EXPECT_EQ(undoName(), platform::localizedString("Set Row Color"));
}

namespace {

// The length of thicknesses sets the number of rows, and expected needs the same length. The
// starting values must differ, because rows that agree would put a number in the field, which the
// test expects to be empty.
struct ThicknessCase {
    std::vector<int> thicknesses;
    bool up;
    std::vector<int> expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, for
// example as "{ 2, 4 } up".
void PrintTo(const ThicknessCase& step, std::ostream* out)
{
    *out << ::testing::PrintToString(step.thicknesses) << (step.up ? " up" : " down");
}

// The base fixture already brings in ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second copy of that base.
class FigureCompositionRowThicknessTest : public FigureCompositionRowStylingTest,
                                          public ::testing::WithParamInterface<ThicknessCase> {};

} // namespace

// With differing rows the stepper holds a change, not a thickness. One click adds or takes one
// from each row's own value, so 2 and 4 become 3 and 5 instead of one shared number.
TEST_P(FigureCompositionRowThicknessTest, DifferingThicknessesStepEveryRowFromItsOwn)
{
    const ThicknessCase& step = GetParam();
    const Tabloid tabloid = addTabloid(int(step.thicknesses.size()));
    styleRows(tabloid, [&](TXCompositionLayout& layout) {
        for (std::size_t row = 0; row < step.thicknesses.size(); ++row)
            layout.setRowTopBorderThicknessOfRowIndex(step.thicknesses[row], int(row));
    });
    // Selects every row, from 0 up to the last, so that expected can be compared with the whole
    // tabloid.
    std::vector<int> all(step.thicknesses.size());
    std::iota(all.begin(), all.end(), 0);
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, all);
    ASSERT_TRUE(popover);
    QSpinBox* stepper = popover->rowTopBorderThicknessStepper();
    EXPECT_TRUE(popover->rowTopBorderThicknessField()->text().isEmpty());
    // A change has to be able to go below zero for a step down, so the minimum is negative here.
    // Agreeing rows give a minimum of 0 instead.
    EXPECT_LT(stepper->minimum(), 0) << "relative";

    clickStepper(stepper, step.up);
    settle();
    std::vector<int> thicknesses;
    for (std::size_t row = 0; row < step.thicknesses.size(); ++row)
        thicknesses.push_back(layoutOf(tabloid)->rowTopBorderThicknessOfRowIndex(int(row)));
    EXPECT_EQ(thicknesses, step.expected);
    // The stepper returns to 0 after the change is applied, so the next click again means one step
    // from the rows' new values.
    EXPECT_EQ(stepper->value(), 0);
    EXPECT_EQ(undoName(), platform::localizedString("Set Row Top Border Thickness"));
}

// In the first case both rows move and stay 2 apart. In the second, row 0 is held at 0 while row 1
// goes from 3 to 2, so a row at the limit doesn't keep the others from stepping.
INSTANTIATE_TEST_SUITE_P(Thicknesses, FigureCompositionRowThicknessTest,
                         ::testing::Values(ThicknessCase{{2, 4}, true, {3, 5}},
                                           // A step down stops at no border.
                                           ThicknessCase{{0, 3}, false, {0, 2}}));

// The fresh rows both have no border, which counts as agreement: the field reads "0" and isn't
// left empty as it is for differing rows.
TEST_F(FigureCompositionRowStylingTest, AgreeingThicknessesShowTheirValueWithAStepperFromZero)
{
    const Tabloid tabloid = addTabloid(2);
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, {0, 1});
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->rowBottomBorderThicknessField()->text(), QStringLiteral("0"));
    EXPECT_EQ(popover->rowBottomBorderThicknessStepper()->value(), 0);
    // Here the stepper holds the thickness itself, so it can't go below 0.
    EXPECT_EQ(popover->rowBottomBorderThicknessStepper()->minimum(), 0);

    // A typed number is absolute, so both selected rows get exactly 3.
    typeIntoField(popover->rowLeftBorderThicknessField(), QStringLiteral("3"));
    settle();
    EXPECT_EQ(layoutOf(tabloid)->rowLeftBorderThicknessOfRowIndex(0), 3);
    EXPECT_EQ(layoutOf(tabloid)->rowLeftBorderThicknessOfRowIndex(1), 3);
    EXPECT_EQ(undoName(), platform::localizedString("Set Row Left Border Thickness"));
}

// Covers two states that are easily mixed up: choosing None empties the separator of each selected
// row, but rows without a separator don't make the pop-up show None afterwards.
TEST_F(FigureCompositionRowStylingTest, ChoosingNoneRemovesTheSeparatorsAndSelectsNothing)
{
    const Tabloid tabloid = addTabloid(3);
    styleRows(tabloid, [](TXCompositionLayout& layout) {
        layout.setRowSeparatorOfRowIndex(QStringLiteral("1,3"), 0);
        layout.setRowSeparatorOfRowIndex(QStringLiteral("1,3"), 1);
    });
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, {0, 1});
    ASSERT_TRUE(popover);
    QComboBox* popUp = popover->rowSeparatorPopUp();
    EXPECT_EQ(popUp->currentData().toString(), QStringLiteral("1,3"));
    // Index 0 is the None entry, which carries no pattern as its data.
    choosePopUpItem(popUp, 0);
    EXPECT_TRUE(layoutOf(tabloid)->rowSeparatorOfRowIndex(0).isEmpty());
    EXPECT_TRUE(layoutOf(tabloid)->rowSeparatorOfRowIndex(1).isEmpty());
    EXPECT_EQ(undoName(), platform::localizedString("Set Row Separator"));
    reinspect();
    // The rows' empty separator selects no entry at all, so the current index is -1 and not 0.
    EXPECT_EQ(popUp->currentIndex(), -1) << "not even None";

    // Looks the entry up by its pattern, so this step doesn't depend on where the pattern stands
    // in the list.
    choosePopUpItem(popUp, popUp->findData(QStringLiteral("1,5:2w:36l")));
    EXPECT_EQ(layoutOf(tabloid)->rowSeparatorOfRowIndex(1), QStringLiteral("1,5:2w:36l"));
    QTest::mouseClick(popover->rowSeparatorWideCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(layoutOf(tabloid)->rowSeparatorWideOfRowIndex(0));
    EXPECT_EQ(undoName(), platform::localizedString("Set Row Separator Wide"));
}

// Unlike the row colour well, which turns clear for differing rows, the column separator well
// keeps the colour it had.
TEST_F(FigureCompositionRowStylingTest, DifferingSeparatorColorsLeaveTheWellsColour)
{
    const Tabloid tabloid = addTabloid(3);
    styleRows(tabloid, [](TXCompositionLayout& layout) {
        for (int row = 0; row < 3; ++row)
            layout.setColumnSeparatorColorOfRowIndex(QColor(Qt::darkCyan), row);
        // Overwrites the colour set by the loop, so rows 0 and 1 agree on dark cyan while rows 1
        // and 2 differ.
        layout.setColumnSeparatorColorOfRowIndex(QColor(Qt::magenta), 2);
    });
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, {0, 1});
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->columnSeparatorColorWell()->color(), QColor(Qt::darkCyan));
    // The open popover is given the new selection and isn't opened again, because the colour to be
    // kept is the one it showed for rows 0 and 1.
    inspect({itemsOf(tabloid)[1], itemsOf(tabloid)[2]});
    settle();
    EXPECT_EQ(popover->columnSeparatorColorWell()->color(), QColor(Qt::darkCyan)) << "kept from before";
}

// Copying takes its style from exactly one row, while clearing is open to it as well. The check on
// pasting holds only while the static pasteboard has no row styling, so the test must start with
// it empty.
TEST_F(FigureCompositionRowStylingTest, CopyingNeedsOneRowAndPastingACopy)
{
    const Tabloid tabloid = addTabloid(3);
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, {0});
    ASSERT_TRUE(popover);
    EXPECT_TRUE(rowAction(popover, "copyRowStyling:")->isEnabled());
    EXPECT_FALSE(rowAction(popover, "pasteRowStyling:")->isEnabled()) << "nothing copied yet";
    EXPECT_TRUE(rowAction(popover, "clearRowStyling:")->isEnabled());

    inspect({itemsOf(tabloid)[0], itemsOf(tabloid)[2]});
    settle();
    EXPECT_FALSE(rowAction(popover, "copyRowStyling:")->isEnabled()) << "two rows";
}

// The copied style replaces what the target rows had: row 4 starts red and row 5 without any
// styling, and both must end up equal to row 2.
TEST_F(FigureCompositionRowStylingTest, ARowsStylingCopiedGoesOntoThePastedRows)
{
    const Tabloid tabloid = addTabloid(6);
    styleRows(tabloid, [](TXCompositionLayout& layout) {
        layout.setRowColorOfRowIndex(QColor(Qt::yellow), 2);
        // The value comes first and the row second: a thickness of 3 for row 2. Both are integers,
        // so swapping them would still compile.
        layout.setRowBottomBorderThicknessOfRowIndex(3, 2);
        layout.setColumnSeparatorOfRowIndex(QStringLiteral("3,5"), 2);
        layout.setColumnSeparatorTallOfRowIndex(true, 2);
        layout.setRowColorOfRowIndex(QColor(Qt::red), 4);
    });
    // The layout's own record of row 2 serves as the expected result, so the test compares the
    // whole style and not just single values.
    const QVariantMap copied = layoutOf(tabloid)->styleOfRowIndex(2);
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, {2});
    ASSERT_TRUE(popover);
    const QString before = undoName();
    ASSERT_TRUE(chooseItem(rowAction(popover, "copyRowStyling:")));
    EXPECT_EQ(undoName(), before) << "copying changes nothing";
    const std::optional<QByteArray> data = FigureCompositionPopoverController::rowStylingPasteboard().dataForType(
        inspector::kCompositionRowStyleInfoType);
    ASSERT_TRUE(data);
    // These eight bytes open a binary property list, so the copy is stored in that form and not as
    // XML.
    EXPECT_TRUE(data->startsWith("bplist00"));

    // Pasting acts on the rows selected at that moment, so the selection moves from the source row
    // to the targets between the two actions.
    inspect({itemsOf(tabloid)[4], itemsOf(tabloid)[5]});
    settle();
    ASSERT_TRUE(chooseItem(rowAction(popover, "pasteRowStyling:")));
    EXPECT_EQ(layoutOf(tabloid)->styleOfRowIndex(4), copied);
    EXPECT_EQ(layoutOf(tabloid)->styleOfRowIndex(5), copied);
    // Row 3 lies between the source and the targets and must stay unstyled.
    EXPECT_TRUE(layoutOf(tabloid)->styleOfRowIndex(3).isEmpty());
    EXPECT_EQ(undoName(), platform::localizedString("Set Row Style"));
}

// One key that isn't part of a row style makes the whole record unfit. The row colour beside it is
// not applied either, so row 0 stays unstyled and row 1 stays red.
TEST_F(FigureCompositionRowStylingTest, ARecordOfAnotherShapePastesNothing)
{
    const Tabloid tabloid = addTabloid(2);
    styleRows(tabloid, [](TXCompositionLayout& layout) { layout.setRowColorOfRowIndex(QColor(Qt::red), 1); });
    const QVariantMap foreign{{style::kRowColor, QStringLiteral("#FF00FF00")},
                              {QStringLiteral("action"), QStringLiteral("open")}};
    platform::NamedPasteboard& pasteboard = FigureCompositionPopoverController::rowStylingPasteboard();
    // The record goes in under the same type and in the same binary format as a real copy, which
    // leaves its content as the only reason to refuse it.
    pasteboard.declareTypes({inspector::kCompositionRowStyleInfoType});
    pasteboard.setDataForType(platform::dataFromPropertyList(foreign, platform::PropertyListFormat::Binary),
                              inspector::kCompositionRowStyleInfoType);
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, {0, 1});
    ASSERT_TRUE(popover);
    const QString before = undoName();
    // The result is not asserted, since the test is about the outcome: no row changed and no new
    // undo name.
    chooseItem(rowAction(popover, "pasteRowStyling:"));
    EXPECT_TRUE(layoutOf(tabloid)->styleOfRowIndex(0).isEmpty());
    EXPECT_EQ(layoutOf(tabloid)->rowColorOfRowIndex(1), QColor(Qt::red));
    EXPECT_EQ(undoName(), before);
}

// Row 1 lies between the two cleared rows and keeps its gray, so clearing follows the selection
// row by row.
TEST_F(FigureCompositionRowStylingTest, ClearingTakesTheStylingOfEverySelectedRow)
{
    const Tabloid tabloid = addTabloid(3);
    styleRows(tabloid, [](TXCompositionLayout& layout) {
        for (int row = 0; row < 3; ++row)
            layout.setRowColorOfRowIndex(QColor(Qt::gray), row);
    });
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, {0, 2});
    ASSERT_TRUE(popover);
    ASSERT_TRUE(chooseItem(rowAction(popover, "clearRowStyling:")));
    EXPECT_TRUE(layoutOf(tabloid)->styleOfRowIndex(0).isEmpty());
    EXPECT_TRUE(layoutOf(tabloid)->styleOfRowIndex(2).isEmpty());
    EXPECT_EQ(layoutOf(tabloid)->rowColorOfRowIndex(1), QColor(Qt::gray));
    EXPECT_EQ(undoName(), platform::localizedString("Clear Row Style"));
}

TEST_F(FigureCompositionRowStylingTest, WithoutSelectedItemsEveryRowControlIsOff)
{
    const Tabloid tabloid = addTabloid(2);
    // Selects the tabloid itself and none of its items, so the tab is open with no row to act on.
    FigureCompositionPopoverController* popover = popoverFor({tabloid}, "Rows");
    ASSERT_TRUE(popover);
    EXPECT_FALSE(popover->rowColorWell()->isEnabled());
    EXPECT_EQ(popover->rowColorWell()->color().alpha(), 0);
    EXPECT_FALSE(popover->rowTopBorderThicknessField()->isEnabled());
    EXPECT_TRUE(popover->rowTopBorderThicknessField()->text().isEmpty());
    EXPECT_FALSE(popover->rowSeparatorPopUp()->isEnabled());
    EXPECT_FALSE(popover->columnSeparatorTallCheckbox()->isEnabled());
    EXPECT_FALSE(rowAction(popover, "copyRowStyling:")->isEnabled());
    const QString before = undoName();
    // The action is called directly because its control can't be used without rows. Even then it
    // must not register an undo step.
    popover->clearRowStyling(nullptr);
    EXPECT_EQ(undoName(), before) << "no row, no step";
}

TEST_F(FigureCompositionRowStylingTest, BothSeparatorPopUpsOfferNoneAndTheSevenPatterns)
{
    const Tabloid tabloid = addTabloid(1);
    FigureCompositionPopoverController* popover = rowsPopover(tabloid, {0});
    ASSERT_TRUE(popover);
    const QStringList patterns{QStringLiteral("0"),   QStringLiteral("0:2w"), QStringLiteral("0:3w"),
                               QStringLiteral("1,3"), QStringLiteral("3,5"),  QStringLiteral("5"),
                               QStringLiteral("1,5:2w:36l")};
    for (QComboBox* popUp : {popover->rowSeparatorPopUp(), popover->columnSeparatorPopUp()}) {
        // None and the seven patterns make 8. This is an ASSERT because the loop below reads up to
        // index 7.
        ASSERT_EQ(popUp->count(), 8);
        EXPECT_EQ(popUp->itemText(0), platform::localizedString("None"));
        // None has an invalid QVariant as data, which keeps it apart from "0", a real pattern in
        // the next entry.
        EXPECT_FALSE(popUp->itemData(0).isValid());
        // None takes the first place, so pattern i is found at entry i + 1.
        for (int index = 0; index < patterns.size(); ++index) {
            EXPECT_EQ(popUp->itemData(index + 1).toString(), patterns.at(index));
            EXPECT_FALSE(popUp->itemIcon(index + 1).isNull());
        }
    }
}

namespace {

// What a pattern should be drawn as. The dashes are in units of the pen width, as QPen counts
// them: "1,5:2w:36l" has a width of 2, so 1 and 5 become 0.5 and 2.5. An empty list means a solid
// line.
struct PreviewCase {
    const char* pattern;
    double width;
    double length;
    QList<qreal> dashes;
};

void PrintTo(const PreviewCase& preview, std::ostream* out)
{
    *out << preview.pattern;
}

class FigureCompositionSeparatorPreviewTest : public ::testing::TestWithParam<PreviewCase> {};

} // namespace

// Checks the geometry and pen first, then scans the rendered image to see that the painted pixels
// end where that geometry says.
TEST_P(FigureCompositionSeparatorPreviewTest, APatternPreviewsItsWidthLengthAndDashes)
{
    const PreviewCase& preview = GetParam();
    const auto drawn =
        FigureCompositionPopoverController::separatorPreview(QLatin1String(preview.pattern), QSizeF(300, 10));
    EXPECT_EQ(drawn.pen.widthF(), preview.width);
    EXPECT_DOUBLE_EQ(drawn.line.length(), preview.length);
    EXPECT_EQ(drawn.line.dy(), 0.0) << "across the middle";
    EXPECT_NEAR(drawn.line.p1().x(), 1.0, 0.5) << "from the left edge, a point in";
    EXPECT_NEAR(drawn.line.p1().y(), 5.0, 0.5);
    EXPECT_EQ(drawn.pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(drawn.pen.dashPattern(), preview.dashes);

    // The image: nothing painted beyond the line's round ends.
    const QImage image =
        FigureCompositionPopoverController::separatorPreviewImage(QLatin1String(preview.pattern), QColor(Qt::black));
    // The image has the same size as the one passed to separatorPreview above, so its pixel
    // columns can be compared with the line's x values.
    ASSERT_EQ(image.size(), QSize(300, 10));
    // Stays at -1 if nothing is painted, which then fails the lower bound below.
    int right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0)
                right = std::max(right, x);
    EXPECT_LE(right, int(std::ceil(drawn.line.p2().x() + preview.width / 2)) + 1);
    // The last dash may stop short by a period.
    EXPECT_GE(right, int(std::min(drawn.line.p2().x(), 299.0)) - 8);
}

INSTANTIATE_TEST_SUITE_P(Patterns, FigureCompositionSeparatorPreviewTest,
                         ::testing::Values(PreviewCase{"1,5:2w:36l", 2, 36, {0.5, 2.5}},
                                           PreviewCase{"0:3w", 3, 300, {}}, PreviewCase{"1,3", 1, 300, {1, 3}}));

} // namespace tavlo::journeys
