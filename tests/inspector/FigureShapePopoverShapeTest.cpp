// The Shape tab of the Figure popover on a real project window: what its
// outline and fill controls show for the selected figures, and what the
// user's choices there do to them, each as one named undo step.
#include "FigurePopoverFixture.h"

#include "controls/colour/GradientEditorView.h"
#include "controls/HVRadialCenterView.h"
#include "hvcore/DerivedColors.h"
#include "platform/Localization.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXShapeShifter.h"

#include <QCheckBox>
#include <QSlider>
#include <QStackedWidget>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;
using tavlocore::TXBaseShape;
using tavlocore::TXFigureList;

// Each test starts with an open project window, makes its figures with shape() and brings them
// before the popover with shapeTabFor(). After a choice it checks three things in turn: the
// figures' own values, the name of the undo step, and what the controls show. reinspect() is for
// the cases where the controls must be filled afresh from the figures.
class FigureShapePopoverShapeTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the override, so the base SetUp has to be called here, and before
        // the window is launched.
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    // Figures stand in a row: 80 wide and 120 apart, the first spans x 100 to 180 and the second
    // 220 to 300, so they never overlap. The adjustment is made before the figure is returned, so
    // the popover finds the adjusted values when it first inspects it.
    std::shared_ptr<TXBaseShape> shape(const std::function<void(TXBaseShape&)>& adjust = {})
    {
        auto figure = addShape(QRectF(100 + 120 * m_made++, 100, 80, 60));
        // An empty std::function must not be called, it would throw; without an adjustment the
        // figure keeps the values it was made with.
        if (adjust)
            quietly([&] { adjust(*figure); });
        return figure;
    }

    // The figures inspected and the popover shown on its Shape tab.
    FigureShapePopoverController* shapeTabFor(const TXFigureList& figures)
    {
        inspect(figures);
        FigureShapePopoverController* shown = popover();
        // The tab is switched only if another one is selected. A null popover is handed on as it
        // is, which is why the tests assert the result before they use it.
        if (shown && shown->selectedTabLabel() != QLatin1String("Shape"))
            showTab(shown, "Shape");
        return shown;
    }

    // Fills the controls again from the figures, so that a check after it reads what the figures
    // hold and not what a control kept from the user's input. The controller is asked for anew
    // once events have settled, so callers go on with the returned pointer and not with their old
    // one.
    FigureShapePopoverController* reinspect(const TXFigureList& figures)
    {
        inspect(figures);
        settle();
        return module()->shapePopoverController();
    }

    static QString pageShown(const FigureShapePopoverController& shown)
    {
        // The pages are told apart by object name: "solid", "gradient" and "radial" are the ones
        // these tests expect.
        return shown.fillTabView()->currentWidget()->objectName();
    }

    // Counts the figures made so far and so gives the next one its place. GoogleTest builds a new
    // fixture object for each test, so it starts at 0 every time.
    int m_made = 0;
};

// A colour or a dash pattern chosen for a figure with pen width 0 also sets its width to 1. A
// second figure with a thin outline is selected along with it, to show that a width above 0 is
// left alone.
TEST_F(FigureShapePopoverShapeTest, AnOutlineOfNoWidthGetsOneWithAPenColourOrADashPattern)
{
    struct Case {
        const char* what;
        const char* undo;
        bool byDashes;
    };
    const Case cases[] = {{"a pen colour", "Set Pen Color", false}, {"a dash pattern", "Set Dashes", true}};
    for (const Case& c : cases) {
        const auto bare = shape([](TXBaseShape& figure) { figure.setPenWidth(0); });
        const auto thin = shape([](TXBaseShape& figure) { figure.setPenWidth(0.5); });
        FigureShapePopoverController* shown = shapeTabFor({bare, thin});
        ASSERT_TRUE(shown) << c.what;
        // Taken after the figures are made and inspected, so it names the step that must be on top
        // again once the user's choice is undone.
        const QString before = undoName();
        if (c.byDashes)
            choosePopUpItem(shown->penDashesPopUpButton(), 4);
        else
            pickColor(shown->penColorWell(), Qt::red);
        // Only a width of exactly 0 is replaced; 0.5 is not raised to 1.
        EXPECT_EQ(bare->penWidth(), 1.0) << c.what;
        EXPECT_EQ(thin->penWidth(), 0.5) << c.what;
        EXPECT_EQ(undoName(), platform::localizedString(c.undo)) << c.what;
        // The choice changes the width as well as the colour or pattern. If the width were a step
        // of its own, a single undo would not lead back to both the old width and the old undo
        // name.
        view->undoManager()->undo();
        EXPECT_EQ(bare->penWidth(), 0.0) << c.what << ": one step takes both changes back";
        EXPECT_EQ(undoName(), before) << c.what;
    }
}

TEST_F(FigureShapePopoverShapeTest, ADashItemSetsItsPatternAndIsDrawnWithIt)
{
    const auto figure = shape();
    FigureShapePopoverController* shown = shapeTabFor({figure});
    ASSERT_TRUE(shown);
    QComboBox* dashes = shown->penDashesPopUpButton();
    QStringList patterns;
    // The pattern is the item's data, since the items have no text to go by.
    for (int index = 0; index < dashes->count(); ++index)
        patterns << dashes->itemData(index).toString();
    // Joined with a bar because the patterns themselves contain commas. The order counts too:
    // other checks here choose items by index, such as 4 for "6,2".
    EXPECT_EQ(patterns.join(u'|'), QLatin1String("0|1|2|4|6,2|8,2|5,3,2,3|5,3,2,3,2,3|5,3,2,3,2,3,2,3"));
    EXPECT_TRUE(dashes->itemText(1).isEmpty()) << "the items are pictures only";

    // Along the line of "4": four points drawn, four left out; "0" is whole.
    const auto coveredColumns = [&](int index) {
        // Drawn at a pixel ratio of 1, so that the picture is 20 columns wide on a high-resolution
        // screen as well.
        const QImage picture = dashes->itemIcon(index).pixmap(QSize(20, 10), 1.0).toImage();
        int covered = 0;
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (qAlpha(picture.pixel(x, y)) > 128) {
                    ++covered;
                    break;
                }
        return covered;
    };
    // The whole line covers all 20 columns. Pattern "4" repeats every 8: starting with a dash it
    // covers 4 + 4 + 4 = 12 of them, starting with a gap only 4 + 4 = 8, so the bounds allow for
    // either start.
    EXPECT_EQ(coveredColumns(0), 20);
    EXPECT_GE(coveredColumns(3), 8);
    EXPECT_LE(coveredColumns(3), 12);

    choosePopUpItem(dashes, 4);
    EXPECT_EQ(figure->dashedPattern(), QLatin1String("6,2"));
    // Without a new inspection the index would be 4 merely because the item has just been chosen.
    shown = reinspect({figure});
    EXPECT_EQ(shown->penDashesPopUpButton()->currentIndex(), 4) << "the figure's pattern is the item shown";
}

// The two figures differ in every value except the fill style. That one is the same on purpose:
// differing styles would make the fill well transparent, whereas here it must show white for
// differing colours of one style.
TEST_F(FigureShapePopoverShapeTest, DifferingValuesShowTheNeutralOnes)
{
    const auto two = shape([](TXBaseShape& figure) {
        figure.setPenWidth(2);
        figure.setPenColor(Qt::red);
        figure.setFillStyle(1);
        figure.setFillColor(Qt::yellow);
        figure.setCornerRadius(4);
    });
    const auto three = shape([](TXBaseShape& figure) {
        figure.setPenWidth(3);
        figure.setPenColor(Qt::blue);
        figure.setFillStyle(1);
        figure.setFillColor(Qt::cyan);
        figure.setCornerRadius(8);
    });
    FigureShapePopoverController* shown = shapeTabFor({two, three});
    ASSERT_TRUE(shown);
    // Slider and stepper must stand somewhere and take 1, though the widths are 2 and 3. The empty
    // field is what tells the user that there is no common width.
    EXPECT_TRUE(shown->penWidthField()->text().isEmpty()) << "no figure has the width the slider stands at";
    EXPECT_EQ(shown->penWidthSlider()->value(), 1);
    EXPECT_EQ(shown->penWidthStepper()->value(), 1);
    EXPECT_TRUE(shown->penWidthSlider()->isEnabled());
    EXPECT_EQ(shown->penColorWell()->color(), QColor(Qt::black));
    EXPECT_EQ(shown->fillColorWell()->color(), QColor(Qt::white));
    // Differing radii, 4 and 8, are shown as 0 in the field too, unlike the pen width, whose field
    // stays empty.
    EXPECT_EQ(shown->cornersSlider()->value(), 0);
    EXPECT_EQ(shown->cornersField()->text(), QLatin1String("0"));

    // With a single figure there is nothing to differ, so the neutral values must give way to the
    // figure's own.
    shown = reinspect({three});
    EXPECT_EQ(shown->penWidthField()->text(), QLatin1String("3"));
    EXPECT_EQ(shown->penWidthSlider()->value(), 3);
    EXPECT_EQ(shown->penColorWell()->color(), QColor(Qt::blue));
    EXPECT_EQ(shown->cornersField()->text(), QLatin1String("8"));
}

// Field, stepper and slider stand for one width. The test types into the first, clicks the second,
// and reads the others after each without a new inspection.
TEST_F(FigureShapePopoverShapeTest, AWidthFromAnyOfItsControlsGoesToAllAndMovesTheOthers)
{
    const auto first = shape([](TXBaseShape& figure) { figure.setPenWidth(2); });
    const auto second = shape([](TXBaseShape& figure) { figure.setPenWidth(3); });
    FigureShapePopoverController* shown = shapeTabFor({first, second});
    ASSERT_TRUE(shown);

    // The figures take the fraction, but the slider knows whole numbers only and shows 2.5 as 2.
    typeIntoField(shown->penWidthField(), QStringLiteral("2.5"));
    EXPECT_EQ(first->penWidth(), 2.5);
    EXPECT_EQ(second->penWidth(), 2.5);
    EXPECT_EQ(undoName(), platform::localizedString("Set Pen Width"));
    EXPECT_EQ(shown->penWidthSlider()->value(), 2);

    // One click leads from 2.5 to 3.0 and not to 3.5, so the step does not simply add 1 to the
    // figure's width.
    clickStepper(shown->penWidthStepper());
    EXPECT_EQ(first->penWidth(), 3.0);
    EXPECT_EQ(shown->penWidthField()->text(), QLatin1String("3"));
    EXPECT_EQ(shown->penWidthSlider()->value(), 3);

    // Typing and stepping are two steps. Undoing both must give each figure its own former width,
    // 2 and 3, and not one common value.
    view->undoManager()->undo();
    view->undoManager()->undo();
    EXPECT_EQ(first->penWidth(), 2.0);
    EXPECT_EQ(second->penWidth(), 3.0);

    const QString before = undoName();
    // Input that is no usable width must neither change a figure nor leave an undo step. "inf" is
    // the tricky one: a conversion to double can accept it as a number, so a test for failed
    // conversion alone would let it through.
    for (const char* typed : {"", "abc", "inf"}) {
        // Each round starts from a freshly filled field, so that no text from the round before is
        // left in it.
        shown = reinspect({first, second});
        typeIntoField(shown->penWidthField(), QLatin1String(typed));
        EXPECT_EQ(first->penWidth(), 2.0) << "typed: " << typed;
        EXPECT_EQ(undoName(), before) << "typed: " << typed;
    }
}

TEST_F(FigureShapePopoverShapeTest, ARadiusGoesOnlyToTheFiguresWhoseShapeTakesOne)
{
    const auto rectangle = shape([](TXBaseShape& figure) { figure.setCornerRadius(6); });
    const auto circle = shape([](TXBaseShape& figure) { figure.setShapeShifterName(QStringLiteral("Circle")); });
    // The rest of the test means something only if one shape takes a radius and the other does
    // not, so this is made sure of first.
    ASSERT_TRUE(rectangle->canCornerRadiusBeChanged());
    ASSERT_FALSE(circle->canCornerRadiusBeChanged());
    // The circle comes first in the list. The 6 shown below therefore cannot come from simply
    // reading the first figure, and the circle's radius of 0 must not make the values count as
    // differing.
    FigureShapePopoverController* shown = shapeTabFor({circle, rectangle});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->cornersField()->text(), QLatin1String("6"));
    EXPECT_EQ(shown->cornersSlider()->value(), 6);
    EXPECT_TRUE(shown->cornersStepper()->isEnabled());

    // The fraction is cut off and not rounded, so 12.7 gives 12 and not 13. A pen width, in
    // contrast, keeps its fraction.
    typeIntoField(shown->cornersField(), QStringLiteral("12.7"));
    EXPECT_EQ(rectangle->cornerRadius(), 12.0) << "whole numbers";
    EXPECT_EQ(circle->cornerRadius(), 0.0);
    EXPECT_EQ(undoName(), platform::localizedString("Set Corner Radius"));
    EXPECT_EQ(shown->cornersSlider()->value(), 12);

    // With no figure that takes a radius the controls are off and the field is empty; "0" would
    // look like a real radius.
    shown = reinspect({circle});
    EXPECT_FALSE(shown->cornersSlider()->isEnabled());
    EXPECT_FALSE(shown->cornersField()->isEnabled());
    EXPECT_FALSE(shown->cornersStepper()->isEnabled());
    EXPECT_TRUE(shown->cornersField()->text().isEmpty());
}

TEST_F(FigureShapePopoverShapeTest, TheMarginAndTheShapeGoToAllTheirFigures)
{
    const auto first = shape();
    const auto second = shape();
    FigureShapePopoverController* shown = shapeTabFor({first, second});
    ASSERT_TRUE(shown);
    // One click on the stepper must reach both figures and also bring the field up to date.
    clickStepper(shown->marginStepper());
    EXPECT_EQ(first->externalMargin(), 1.0);
    EXPECT_EQ(second->externalMargin(), 1.0);
    EXPECT_EQ(undoName(), platform::localizedString("Set Margin"));
    EXPECT_EQ(shown->marginField()->text(), QLatin1String("1"));

    QComboBox* shapes = shown->shapePopUpButton();
    // Looked up by the shape's name in the item data, because the item text is the displayed name.
    // findData gives -1 for a missing item, hence the check before the index is used.
    const int cloud = shapes->findData(QStringLiteral("Cloud"));
    ASSERT_GE(cloud, 0);
    choosePopUpItem(shapes, cloud);
    EXPECT_EQ(first->shapeShifterName(), QLatin1String("Cloud"));
    EXPECT_EQ(second->shapeShifterName(), QLatin1String("Cloud"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Shape"));
    // A single undo brings both figures back to the rectangle, so the change to two figures is one
    // step.
    view->undoManager()->undo();
    EXPECT_EQ(first->shapeShifterName(), QLatin1String("Rectangle"));
    EXPECT_EQ(second->shapeShifterName(), QLatin1String("Rectangle"));
}

// Three counts of one angle are compared: the field shows the stored angle with its sign turned,
// and the slider shows the stored angle plus 90, brought into the range from 0.
TEST_F(FigureShapePopoverShapeTest, TheGradientAngleIsShownAndTypedClockwise)
{
    struct Case {
        double stored;
        const char* field;
        int slider;
    };
    // Traced for 45: the field shows -45 and the slider 45 + 90 = 135. For -180 the field shows
    // 180, and the slider's -180 + 90 = -90 becomes 270 by adding a full turn.
    const Case cases[] = {{0, "0", 90}, {-90, "90", 0}, {45, "-45", 135}, {-180, "180", 270}};
    for (const Case& c : cases) {
        const auto figure = shape([&](TXBaseShape& made) {
            made.setFillStyle(2);
            made.setGradientAngleInDegrees(c.stored);
        });
        FigureShapePopoverController* shown = shapeTabFor({figure});
        ASSERT_TRUE(shown);
        EXPECT_EQ(pageShown(*shown), QLatin1String("gradient")) << c.stored;
        EXPECT_EQ(shown->gradientAngleField()->text(), QLatin1String(c.field)) << c.stored;
        EXPECT_EQ(shown->gradientAngleSlider()->value(), c.slider) << c.stored;
    }

    const auto figure = shape([](TXBaseShape& made) { made.setFillStyle(2); });
    FigureShapePopoverController* shown = shapeTabFor({figure});
    QSlider* slider = shown->gradientAngleSlider();
    // A new figure's gradient has the angle 0, which is 90 on the slider, so the key press below
    // really moves it.
    ASSERT_EQ(slider->value(), 90);
    slider->setFocus();
    // Home takes a slider to its minimum. Position 0 is stored as 0 - 90 = -90 and shown in the
    // field as 90.
    QTest::keyClick(slider, Qt::Key_Home);
    ASSERT_EQ(slider->value(), 0);
    EXPECT_EQ(figure->gradientAngleInDegrees(), -90.0);
    EXPECT_EQ(undoName(), platform::localizedString("Set Fill Gradient Angle"));
    EXPECT_EQ(shown->gradientAngleField()->text(), QLatin1String("90"));

    // 30 typed is stored as -30, which puts the slider at -30 + 90 = 60 once the figure is
    // inspected again.
    typeIntoField(shown->gradientAngleField(), QStringLiteral("30"));
    EXPECT_EQ(figure->gradientAngleInDegrees(), -30.0);
    shown = reinspect({figure});
    EXPECT_EQ(shown->gradientAngleSlider()->value(), 60);
}

// Both figures get the new style, but only the one with an empty gradient is given stops. Stops
// the user has already set must survive a change from one gradient style to another.
TEST_F(FigureShapePopoverShapeTest, AGradientStyleGivesAGradientOnlyToFiguresWithout)
{
    const QGradientStops kept = {{0.0, Qt::green}, {1.0, Qt::blue}};
    const auto plain = shape([](TXBaseShape& figure) {
        figure.setFillStyle(1);
        figure.setFillColor(Qt::red);
    });
    const auto graded = shape([&](TXBaseShape& figure) {
        figure.setFillStyle(2);
        figure.setFillGradient(kept);
    });
    FigureShapePopoverController* shown = shapeTabFor({plain, graded});
    ASSERT_TRUE(shown);
    QComboBox* styles = shown->fillStylePopUp();
    // Found by the style number in the item data, so the test does not depend on the order of the
    // menu.
    choosePopUpItem(styles, styles->findData(3));
    EXPECT_EQ(plain->fillStyle(), 3);
    EXPECT_EQ(graded->fillStyle(), 3);
    // The new gradient starts at the figure's own fill colour, red, and ends at the same colour
    // emboldened by 1.8.
    const QGradientStops made = {{0.0, QColor(Qt::red)},
                                 {1.0, hvcore::emboldenedColorByPercentage(Qt::red, 1.8)}};
    EXPECT_EQ(plain->fillGradient(), made);
    EXPECT_EQ(graded->fillGradient(), kept);
    EXPECT_EQ(undoName(), platform::localizedString("Set Fill Style"));

    // Inspected alone, the figure has no other to differ from, so the page for style 3 and the
    // stops in its editor are its own.
    shown = reinspect({plain});
    EXPECT_EQ(pageShown(*shown), QLatin1String("radial"));
    EXPECT_EQ(shown->radialGradientEditorView()->gradient(), made);

    view->undoManager()->undo();
    EXPECT_EQ(plain->fillStyle(), 1);
    EXPECT_TRUE(plain->fillGradient().isEmpty()) << "one step takes the style and the new gradient back";
    EXPECT_EQ(graded->fillStyle(), 2);
}

// Every figure here is yellow, so whatever else the well shows comes from the fill style alone.
// The three percentages describe the gradient that the well itself draws for some styles.
TEST_F(FigureShapePopoverShapeTest, TheFillWellAndPageFollowTheCommonFillStyle)
{
    struct Case {
        std::vector<int> styles;
        const char* page;
        QColor shown;
        float start, middle, end;
    };
    // Style 0 shows transparent in spite of the yellow fill colour. Styles 5 and 7 each have their
    // own percentages, but selected together they have no common style and show the same as style
    // 0.
    const Case cases[] = {
        {{0}, "solid", Qt::transparent, 0, 0, 0},      {{1}, "solid", Qt::yellow, 0, 0, 0},
        {{5}, "solid", Qt::yellow, 0.9f, 0, 1.2f},     {{6}, "solid", Qt::yellow, 0, 0, 0},
        {{7, 7}, "solid", Qt::yellow, 0.8f, 1.2f, 0.8f}, {{5, 7}, "solid", Qt::transparent, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TXFigureList figures;
        for (int style : c.styles)
            figures.push_back(shape([&](TXBaseShape& figure) {
                figure.setFillStyle(style);
                figure.setFillColor(Qt::yellow);
            }));
        FigureShapePopoverController* shown = shapeTabFor(figures);
        ASSERT_TRUE(shown);
        // One style, or two equal ones, is the common style; {5, 7} gives 0. The second entry is
        // read only if there is more than one, so a case needs one or two styles.
        const int common = c.styles.size() == 1 || c.styles[0] == c.styles[1] ? c.styles[0] : 0;
        EXPECT_EQ(shown->fillStylePopUp()->currentData().toInt(), common) << common;
        EXPECT_EQ(pageShown(*shown), QLatin1String(c.page)) << common;
        controls::HVColorWell* fill = shown->fillColorWell();
        EXPECT_EQ(fill->color(), c.shown) << common;
        // Checked for the plain styles too: the 0.9 and 1.2 of style 5 must not linger in the well
        // when style 6 is shown next.
        EXPECT_FLOAT_EQ(fill->startGradientEmboldenPercentage(), c.start) << common;
        EXPECT_FLOAT_EQ(fill->middleGradientEmboldenPercentage(), c.middle) << common;
        EXPECT_FLOAT_EQ(fill->endGradientEmboldenPercentage(), c.end) << common;
    }
}

// Picking a fill colour can change three things in a figure: the colour, the style if there was no
// fill, and the smart fill, which is switched off. All of them belong to one undo step.
TEST_F(FigureShapePopoverShapeTest, AFillColourTurnsOnAFillAndOffTheSmartFillAsOneStep)
{
    const auto smart = shape([](TXBaseShape& figure) {
        figure.setFillStyle(0);
        figure.setUseSmartFillColor(true);
    });
    const auto gradient = shape([](TXBaseShape& figure) { figure.setFillStyle(5); });
    FigureShapePopoverController* shown = shapeTabFor({smart, gradient});
    ASSERT_TRUE(shown);
    const QString before = undoName();
    pickColor(shown->fillColorWell(), Qt::magenta);
    // Style 0 would not show the chosen colour, so it becomes 1. Style 5 already shows its fill
    // colour and is kept.
    EXPECT_EQ(smart->fillStyle(), 1);
    EXPECT_FALSE(smart->useSmartFillColor());
    EXPECT_EQ(gradient->fillStyle(), 5);
    EXPECT_EQ(smart->fillColor(), QColor(Qt::magenta));
    EXPECT_EQ(gradient->fillColor(), QColor(Qt::magenta));
    EXPECT_EQ(undoName(), platform::localizedString("Set Fill Color"));
    // One undo must restore the style and the smart fill together; the unchanged undo name shows
    // that no second step is left over.
    view->undoManager()->undo();
    EXPECT_EQ(smart->fillStyle(), 0);
    EXPECT_TRUE(smart->useSmartFillColor());
    EXPECT_EQ(undoName(), before);
}

// Covers both smart colour boxes: the one for fills with two shapes that differ, then the one for
// text, which is off for shapes and needs a text figure.
TEST_F(FigureShapePopoverShapeTest, DifferingSmartColoursShowMixedAndAClickSetsThemAlike)
{
    const auto on = shape([](TXBaseShape& figure) { figure.setUseSmartFillColor(true); });
    const auto off = shape();
    FigureShapePopoverController* shown = shapeTabFor({on, off});
    ASSERT_TRUE(shown);
    QCheckBox* box = shown->smartFillColorEnabledCheckbox();
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    // The click goes near the left edge, where the box itself is drawn; a check box stretched
    // wider than its label may not react in its middle.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    // Only that the two now agree is tested, not whether the click on a mixed box turns them on or
    // off.
    EXPECT_EQ(on->useSmartFillColor(), off->useSmartFillColor());
    EXPECT_EQ(undoName(), platform::localizedString("Set Smart Fill Color Enabled"));
    shown = reinspect({on, off});
    EXPECT_NE(shown->smartFillColorEnabledCheckbox()->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(shown->smartTextColorEnabledCheckbox()->isEnabled()) << "shapes carry no text";

    const auto text = addText(QRectF(100, 300, 120, 40), QStringLiteral("Smart"));
    shown = shapeTabFor({text});
    QCheckBox* textBox = shown->smartTextColorEnabledCheckbox();
    ASSERT_TRUE(textBox->isEnabled());
    EXPECT_EQ(textBox->checkState(), Qt::Unchecked);
    QTest::mouseClick(textBox, Qt::LeftButton, {}, QPoint(8, textBox->height() / 2));
    EXPECT_TRUE(text->useSmartTextColor());
    EXPECT_EQ(undoName(), platform::localizedString("Set Smart Text Color Enabled"));
}

// A single figure with a radial gradient goes through both controls of the radial page: a click
// places the centre, then a drag moves a colour stop.
TEST_F(FigureShapePopoverShapeTest, TheGradientsAndTheCentreGoToTheFillableFigures)
{
    const auto radial = shape([](TXBaseShape& figure) {
        figure.setFillStyle(3);
        figure.setFillGradient({{0.0, Qt::white}, {1.0, Qt::black}});
        figure.setUseSmartFillColor(true);
    });
    FigureShapePopoverController* shown = shapeTabFor({radial});
    ASSERT_TRUE(shown);
    // The click lies near a corner, so both coordinates must be well below zero: the relative
    // point is counted from the middle, negative towards the left and the top. The exact value
    // depends on the control's size and is left open.
    controls::HVRadialCenterView* centre = shown->radialRelativeCenterPoint();
    // A click in the top left corner of the control.
    QTest::mouseClick(centre, Qt::LeftButton, {}, QPoint(1, 1));
    const QPointF placed = radial->gradientRelativeCenterPosition();
    EXPECT_LT(placed.x(), -0.5);
    EXPECT_LT(placed.y(), -0.5);
    EXPECT_EQ(placed, centre->relativePoint());
    EXPECT_EQ(undoName(), platform::localizedString("Set Gradient Relative Center Point"));

    // The black knob dragged to the middle: the editor's cell sends each step.
    controls::GradientEditorView* editor = shown->radialGradientEditorView();
    // The drag needs the stop at location 1.0, which is the last of the two.
    ASSERT_EQ(editor->gradient().size(), 2);
    // The cell converts locations to points, so the test needs no knowledge of the editor's
    // margins.
    const QPoint knob = editor->cell()->viewPointFromGradientLocation(1.0).toPoint();
    const QPoint middle = editor->cell()->viewPointFromGradientLocation(0.5).toPoint();
    QTest::mousePress(editor, Qt::LeftButton, {}, knob);
    // Built by hand so that it counts as part of a drag: a move has no button of its own, but the
    // left one must be reported as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(middle), QPointF(editor->mapToGlobal(middle)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &move);
    QTest::mouseRelease(editor, Qt::LeftButton, {}, middle);
    const QGradientStops dragged = radial->fillGradient();
    ASSERT_EQ(dragged.size(), 2);
    // Points are rounded to whole pixels, so the stop lands close to 0.5 and seldom exactly on it.
    EXPECT_NEAR(dragged.last().first, 0.5, 0.05);
    EXPECT_EQ(dragged.last().second, QColor(Qt::black));
    EXPECT_EQ(dragged, editor->gradient());
    // A gradient edited by hand switches the smart fill off, just as a picked fill colour does.
    EXPECT_FALSE(radial->useSmartFillColor());
    EXPECT_EQ(undoName(), platform::localizedString("Set Fill Gradient Color"));
}

// A line has a pen but no fill, so the fill controls must go off while those for the outline stay
// usable.
TEST_F(FigureShapePopoverShapeTest, WithoutAFillableFigureTheFillIsOffAndHidden)
{
    const auto line = add(tavlocore::TXLineFigure::create(), QRectF(100, 300, 200, 2));
    FigureShapePopoverController* shown = shapeTabFor({line});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->fillStylePopUp()->currentData().toInt(), 0);
    EXPECT_FALSE(shown->fillStylePopUp()->isEnabled());
    // isHidden() asks whether the view itself was hidden, so the answer does not depend on its
    // parents being on screen. The page behind it is still set, to the solid one.
    EXPECT_TRUE(shown->fillTabView()->isHidden());
    EXPECT_EQ(pageShown(*shown), QLatin1String("solid"));
    EXPECT_FALSE(shown->smartFillColorEnabledCheckbox()->isEnabled());
    EXPECT_FALSE(shown->shapePopUpButton()->isEnabled()) << "a line has no outline shape";
    EXPECT_TRUE(shown->penColorWell()->isEnabled());
    EXPECT_TRUE(shown->penDashesPopUpButton()->isEnabled());

    // The same controls must come back for a shape; being off must not outlast the selection that
    // caused it.
    shown = reinspect({shape()});
    EXPECT_TRUE(shown->fillStylePopUp()->isEnabled());
    EXPECT_FALSE(shown->fillTabView()->isHidden());
    EXPECT_TRUE(shown->shapePopUpButton()->isEnabled());
}

// The default names the shapes offered in the two shape menus. Controllers are made directly here,
// with no figures inspected, because only the filling of the menus is tested.
TEST_F(FigureShapePopoverShapeTest, TheShapesDefaultOnlyPicksShapesOfTheTable)
{
    struct Case {
        const char* what;
        QVariant value;
        QStringList names;   // empty: the built-in list
    };
    // A string is split at its commas and a list is taken as it is. Unknown names are dropped, and
    // "TXOvalShifter" is accepted as another name for "Oval". A value of another type, such as 7,
    // counts as if nothing were set.
    const Case cases[] = {
        {"a string", QStringLiteral("Circle,NoSuchShape,Cloud"), {QStringLiteral("Circle"), QStringLiteral("Cloud")}},
        {"a list", QVariant(QStringList{QStringLiteral("Cloud"), QStringLiteral("TXOvalShifter")}),
         {QStringLiteral("Cloud"), QStringLiteral("Oval")}},
        {"neither", QVariant(7), {}},
        {"unset", QVariant(), {}},
    };
    for (const Case& c : cases) {
        // Without a value the key is removed, which also clears the 7 of the case before. As this
        // case comes last, the default is left unset at the end.
        if (c.value.isValid())
            defaults().setObjectForKey(c.value, QLatin1String(inspector::kShapesDefault));
        else
            defaults().removeObjectForKey(QLatin1String(inspector::kShapesDefault));
        const QStringList expected = c.names.isEmpty() ? tavlocore::TXShapeShifter::builtInShapeNames() : c.names;
        ASSERT_EQ(tavlocore::TXShapeShifter::builtInShapeNames().size(), 36);
        // Made anew for each case, after the default is set, so that its menus are filled from
        // this case's value. view() is called for its effect alone, before any of the buttons is
        // read.
        FigureShapePopoverController made;
        made.view();
        QStringList shapes;
        for (int index = 0; index < made.shapePopUpButton()->count(); ++index)
            shapes << made.shapePopUpButton()->itemData(index).toString();
        EXPECT_EQ(shapes, expected) << c.what;
        // The data holds the name a figure stores, the text the name shown to the user.
        EXPECT_EQ(made.shapePopUpButton()->itemText(0),
                  tavlocore::TXShapeShifter::shapeShifterWithName(expected.first())->displayableName())
            << c.what;
        EXPECT_EQ(made.shapePopUpButton()->itemIcon(0).actualSize(QSize(16, 16)), QSize(16, 16)) << c.what;

        QComboBox* preview = made.previewShapePopUpButton();
        ASSERT_TRUE(preview) << c.what;
        // Two entries come before the shapes, "None" and a separator, so the case with Circle and
        // Cloud has 2 + 2 = 4.
        ASSERT_EQ(preview->count(), expected.size() + 2) << c.what;
        EXPECT_EQ(preview->itemText(0), platform::localizedString("None")) << c.what;
        // "None" carries no data at all, which sets it apart from every shape name.
        EXPECT_FALSE(preview->itemData(0).isValid()) << c.what;
        // QComboBox marks its separators with this description, so the second entry is known to be
        // a real separator and not an item without text.
        EXPECT_EQ(preview->itemData(1, Qt::AccessibleDescriptionRole).toString(), QLatin1String("separator"))
            << c.what;
        QStringList previews;
        // Starts after those two entries; from there on the list must match the other menu's in
        // content and order.
        for (int index = 2; index < preview->count(); ++index)
            previews << preview->itemData(index).toString();
        EXPECT_EQ(previews, expected) << c.what;
    }
}

} // namespace
} // namespace tavlo::journeys
