// The paragraph rows of the Figure popover's Text tab on a real project
// window: what the line height, spacing, sizing and placeholder controls
// show for the selected texts, and what the user's changes there write,
// each one named undo step.
#include "FigurePopoverFixture.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QFontMetricsF>
#include <QStandardItemModel>

#include <cmath>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextFigure;

// The values are the item data of the line height pop-up, which the tests use both to find an item
// and to read the current one. They have to match the popover's numbers, so an entry may not be
// moved or inserted on its own.
enum LineHeightType { kAutomatic = 0, kMultiple, kAtLeast, kExactly, kSpacing, kGrid };

// The tests write a paragraph style into a figure, let the Text tab show it, change it through a
// control and read the style back from the figure's text.
class FigureShapePopoverParagraphTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    // The callback starts from a default paragraph style and sets only what the test is about.
    // Without one the text keeps the defaults, which show as automatic line height and no spacing.
    std::shared_ptr<TXTextFigure> text(const std::function<void(TXParagraphStyle&)>& adjust = {},
                                       double height = 40)
    {
        // Texts are 150 wide and placed 160 apart, at x = 100, 260, 420 and so on, so they never
        // overlap within a test.
        return addText(QRectF(100 + 160 * m_made++, 100, 150, height), QStringLiteral("Some text"),
                       [&](TXTextAttributes& attributes) {
                           TXParagraphStyle style;
                           if (adjust)
                               adjust(style);
                           attributes.setParagraphStyle(style);
                       });
    }

    static TXParagraphStyle paragraphOf(const TXTextFigure& figure)
    {
        // Reading the first character is enough, because text() gives the whole string one
        // paragraph style and the controls are used on whole figures.
        return figure.activeText().attributesAtIndex(0).paragraphStyle();
    }

    // The default line height of the figures' 12-point default font, as
    // this desktop's font gives it.
    static double defaultLineHeight()
    {
        QFont font;
        font.setFamily(tavlocore::kTXDefaultFontFamily);
        font.setPointSizeF(12);
        return QFontMetricsF(font).lineSpacing();
    }

    // The item is found by its data and not by its row, so separators or a new order in the pop-up
    // do not matter.
    void chooseType(FigureShapePopoverController* shown, int type)
    {
        choosePopUpItem(shown->lineHeightPopUp(), shown->lineHeightPopUp()->findData(type));
    }

    // GoogleTest builds a new fixture object for each test, so the count starts at 0 every time.
    int m_made = 0;
};

// With a default line height of 15 (a 12-point font on most desktops) the
// minimum is 18: multiple 1.2, spacing 3, exactly 18.
TEST_F(FigureShapePopoverParagraphTest, ChoosingATypeKeepsTheVisibleLineHeightOfAnAtLeastValue)
{
    const double d = defaultLineHeight();
    ASSERT_GT(d, 0);
    // Rounding up first makes the value a whole number, so the field's text can be compared
    // exactly. With a default of 14.6 it is 15 + 3 = 18, the multiple is 18 / 14.6 and the spacing
    // is 3.4 rounded to 3.
    const double atLeast = std::ceil(d) + 3;
    struct Case {
        int type;
        TXParagraphStyle expected;
    };
    // Each expected style sets only its own type's values and leaves the rest at their defaults.
    // Comparing all four values therefore also proves that the old minimum was cleared, except for
    // the exact type, which keeps it and adds an equal maximum.
    TXParagraphStyle multiple;
    multiple.lineHeightMultiple = atLeast / d;
    TXParagraphStyle spacing;
    spacing.lineSpacing = std::round(atLeast - d);
    TXParagraphStyle exactly;
    exactly.minimumLineHeight = exactly.maximumLineHeight = atLeast;
    const Case cases[] = {{kMultiple, multiple}, {kSpacing, spacing}, {kExactly, exactly}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.type);
        // Every case needs its own figure with the minimum set, since choosing a type rewrites the
        // style.
        auto figure = text([&](TXParagraphStyle& style) { style.minimumLineHeight = atLeast; });
        FigureShapePopoverController* shown = textTabFor({figure});
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->lineHeightPopUp()->currentData().toInt(), kAtLeast);
        EXPECT_EQ(shown->lineHeightField()->text(), QStringLiteral("%1 pt").arg(atLeast));
        chooseType(shown, each.type);
        const TXParagraphStyle written = paragraphOf(*figure);
        // The multiple comes from a division and is compared with a tolerance. The other values
        // are whole numbers and have to match exactly.
        EXPECT_NEAR(written.lineHeightMultiple, each.expected.lineHeightMultiple, 1e-9);
        EXPECT_EQ(written.lineSpacing, each.expected.lineSpacing);
        EXPECT_EQ(written.minimumLineHeight, each.expected.minimumLineHeight);
        EXPECT_EQ(written.maximumLineHeight, each.expected.maximumLineHeight);
        EXPECT_EQ(undoName(), platform::localizedString("Set Line Height"));
        EXPECT_EQ(shown->lineHeightPopUp()->currentData().toInt(), each.type);
        // One undo has to restore the minimum and clear the multiple together, so the whole change
        // of type is a single step.
        view->undoManager()->undo();
        EXPECT_EQ(paragraphOf(*figure).minimumLineHeight, atLeast);
        EXPECT_EQ(paragraphOf(*figure).lineHeightMultiple, 0);
    }
}

TEST_F(FigureShapePopoverParagraphTest, ALoneMaximumShowsAsExactlyAndMixedLineHeightsShowNoType)
{
    // Only the maximum is set here, while choosing the exact type writes minimum and maximum
    // alike. Both forms have to show as the same type.
    auto lone = text([](TXParagraphStyle& style) { style.maximumLineHeight = 30; });
    FigureShapePopoverController* shown = textTabFor({lone});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->lineHeightPopUp()->currentData().toInt(), kExactly);
    EXPECT_EQ(shown->lineHeightField()->text(), QStringLiteral("30 pt"));
    EXPECT_TRUE(shown->lineHeightField()->isEnabled());

    // One text is automatic and the other has a minimum of 18, so there is no common type. The
    // pop-up then has no current item, and the field and stepper are off because a number would
    // have no type to belong to.
    auto plain = text();
    auto atLeast = text([](TXParagraphStyle& style) { style.minimumLineHeight = 18; });
    shown = textTabFor({plain, atLeast});
    EXPECT_EQ(shown->lineHeightPopUp()->currentIndex(), -1);
    EXPECT_TRUE(shown->lineHeightField()->text().isEmpty());
    EXPECT_FALSE(shown->lineHeightField()->isEnabled());
    EXPECT_FALSE(shown->lineHeightStepper()->isEnabled());
}

TEST_F(FigureShapePopoverParagraphTest, TypingAMultipleSetsItAloneAndTheGridTypeFollowsTheGrid)
{
    // The style has a multiple and a minimum at once, and the multiple decides the type shown.
    auto figure = text([](TXParagraphStyle& style) {
        style.lineHeightMultiple = 1.5;
        style.minimumLineHeight = 10;
    });
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->lineHeightPopUp()->currentData().toInt(), kMultiple);
    EXPECT_DOUBLE_EQ(shown->lineHeightStepper()->singleStep(), 0.1);
    // Typing a value changes only the value of the shown type, so the minimum of 10 survives.
    // Choosing a type in the pop-up, by contrast, replaces the other line height values.
    typeIntoField(shown->lineHeightField(), QStringLiteral("2"));
    EXPECT_EQ(paragraphOf(*figure).lineHeightMultiple, 2);
    EXPECT_EQ(paragraphOf(*figure).minimumLineHeight, 10);
    EXPECT_EQ(undoName(), platform::localizedString("Set Line Height"));

    // The grid item is there only while the idea space's grid is.
    tavlocore::TXGridConstrainer* grid = figure->drawing()->gridConstrainer();
    ASSERT_TRUE(grid);
    // Whether a single pop-up item is on is stored in its model, so the model is needed to read
    // it.
    auto* items = qobject_cast<QStandardItemModel*>(shown->lineHeightPopUp()->model());
    ASSERT_TRUE(items);
    const int gridIndex = shown->lineHeightPopUp()->findData(kGrid);
    // Drawing and snapping are switched off in both directions, as any one left on could keep the
    // grid item available. Turning the horizontal lines back on alone is then enough to enable it.
    quietly([&] {
        grid->setHorizontalDrawn(false);
        grid->setVerticalDrawn(false);
        grid->setHorizontalSnapEnabled(false);
        grid->setVerticalSnapEnabled(false);
    });
    // The grid was changed outside the popover, so the paragraph rows are refreshed by hand before
    // the item is read.
    shown->refreshTextParagraph();
    EXPECT_FALSE(items->item(gridIndex)->isEnabled());
    quietly([&] { grid->setHorizontalDrawn(true); });
    shown->refreshTextParagraph();
    EXPECT_TRUE(items->item(gridIndex)->isEnabled());
    chooseType(shown, kGrid);
    // The grid type writes the grid's minor size as both minimum and maximum, the same form as an
    // exact height. The pop-up still has to say grid, and the field is off because the value comes
    // from the grid.
    EXPECT_EQ(paragraphOf(*figure).minimumLineHeight, grid->minorSize());
    EXPECT_EQ(paragraphOf(*figure).maximumLineHeight, grid->minorSize());
    EXPECT_EQ(shown->lineHeightPopUp()->currentData().toInt(), kGrid);
    EXPECT_FALSE(shown->lineHeightField()->isEnabled());
}

TEST_F(FigureShapePopoverParagraphTest, MixedSpacingBeforeStepsEachTextByOneAndNeverBelowZero)
{
    auto six = text([](TXParagraphStyle& style) { style.paragraphSpacingBefore = 6; });
    auto twelve = text([](TXParagraphStyle& style) { style.paragraphSpacingBefore = 12; });
    FigureShapePopoverController* shown = textTabFor({six, twelve});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->paragraphSpacingBeforeField()->text().isEmpty());
    EXPECT_EQ(shown->paragraphSpacingBeforeStepper()->value(), 0);

    // The differing values 6 and 12 are each raised by one from where they stand, and the stepper
    // returns to 0 ready for the next click. The field stays empty before the step because there
    // is no common value.
    clickStepper(shown->paragraphSpacingBeforeStepper(), true);
    EXPECT_EQ(paragraphOf(*six).paragraphSpacingBefore, 7);
    EXPECT_EQ(paragraphOf(*twelve).paragraphSpacingBefore, 13);
    EXPECT_EQ(shown->paragraphSpacingBeforeStepper()->value(), 0);
    EXPECT_EQ(undoName(), platform::localizedString("Set Paragraph Spacing Before"));
    view->undoManager()->undo();
    EXPECT_EQ(paragraphOf(*six).paragraphSpacingBefore, 6);
    EXPECT_EQ(paragraphOf(*twelve).paragraphSpacingBefore, 12);

    // After the undo the texts are selected again, so the step down starts from 6 and 12 and gives
    // 5 and 11.
    shown = textTabFor({six, twelve});
    clickStepper(shown->paragraphSpacingBeforeStepper(), false);
    EXPECT_EQ(paragraphOf(*six).paragraphSpacingBefore, 5);
    EXPECT_EQ(paragraphOf(*twelve).paragraphSpacingBefore, 11);

    auto none = text();
    shown = textTabFor({none});
    EXPECT_EQ(shown->paragraphSpacingBeforeField()->text(), QStringLiteral("0 pt"));
    // A step down from 0 has to stay at 0. The step up that follows gives 1, which shows that no
    // hidden -1 was kept in the stepper.
    clickStepper(shown->paragraphSpacingBeforeStepper(), false);
    EXPECT_EQ(paragraphOf(*none).paragraphSpacingBefore, 0);
    clickStepper(shown->paragraphSpacingBeforeStepper(), true);
    EXPECT_EQ(paragraphOf(*none).paragraphSpacingBefore, 1);
    EXPECT_EQ(shown->paragraphSpacingBeforeField()->text(), QStringLiteral("1 pt"));
}

TEST_F(FigureShapePopoverParagraphTest, ATypedSpacingAfterIsRoundedAndLeavesTheSpaceBefore)
{
    auto figure = text([](TXParagraphStyle& style) { style.paragraphSpacingBefore = 4; });
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);
    // The typed 7.6 is stored as 8, so spacing is kept in whole points. The space before starts at
    // 4, not at its default, so that overwriting it would show.
    typeIntoField(shown->paragraphSpacingAfterField(), QStringLiteral("7.6"));
    EXPECT_EQ(paragraphOf(*figure).paragraphSpacingAfter, 8);
    EXPECT_EQ(paragraphOf(*figure).paragraphSpacingBefore, 4);
    EXPECT_EQ(undoName(), platform::localizedString("Set Paragraph Spacing After"));
}

TEST_F(FigureShapePopoverParagraphTest, MinimumHeightWritesTheFiguresHeightAndOffWritesZero)
{
    auto figure = text({}, 80);
    // Free-form sizing is turned on before the bounds are set, and the height is then 80, the
    // number the segment is expected to write.
    quietly([&] {
        figure->setFreeFormSizing(true);
        figure->setBounds(QRectF(100, 100, 150, 80));
    });
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->minHeightSegment()->isEnabled());
    ASSERT_FALSE(shown->minHeightSegment()->isSelectedForSegment(0));
    // Switching the segment on takes the minimum from the figure's current height, 80. A second
    // click switches it off and writes 0, which stands for no minimum.
    clickSegment(shown->minHeightSegment(), 0);
    EXPECT_EQ(figure->minHeight(), 80);
    EXPECT_EQ(undoName(), platform::localizedString("Set Min Height"));
    shown = textTabFor({figure});
    EXPECT_TRUE(shown->minHeightSegment()->isSelectedForSegment(0));
    clickSegment(shown->minHeightSegment(), 0);
    EXPECT_EQ(figure->minHeight(), 0);
}

TEST_F(FigureShapePopoverParagraphTest, ThePlaceholderGoesToEverySelectedFigureAsOneStep)
{
    auto first = text();
    auto second = text();
    // Both texts start without a placeholder, so the empty strings after the undo are their
    // original state, and a single undo must reach both.
    FigureShapePopoverController* shown = textTabFor({first, second});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->placeholderTextField()->isEnabled());
    typeIntoField(shown->placeholderTextField(), QStringLiteral("Write here"));
    EXPECT_EQ(first->placeholderText(), QStringLiteral("Write here"));
    EXPECT_EQ(second->placeholderText(), QStringLiteral("Write here"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Placeholder Text"));
    view->undoManager()->undo();
    EXPECT_TRUE(first->placeholderText().isEmpty());
    EXPECT_TRUE(second->placeholderText().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
