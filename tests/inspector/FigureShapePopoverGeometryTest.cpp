// The Geometry tab of the Figure popover on a real project window: shown
// positions and sizes, typed and stepped changes, rotation, stacking order,
// flips and layout, the canvas's align command, and the alerts' "Required"
// name fields.
#include "FigurePopoverFixture.h"

#include "controls/SpringsStrutsView.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/HVSlider.h"
#include "platform/Alert.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXFigureStyle.h"
#include "tavlocore/figures/TXGroupFigure.h"

#include <QLineEdit>
#include <QStyleOptionButton>
#include <QSpinBox>

#include <cmath>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;

// Every test drives the popover through its own controls and then checks the figure's values, the
// control's new state or the name of the undo step. Several tests assert their premise first, such
// as differing heights, so that a changed default fails there and not in a misleading later check.
class FigureShapePopoverGeometryTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    // The popover on its Geometry tab, showing the figures.
    FigureShapePopoverController* geometryOf(const TXFigureList& figures)
    {
        // The figures are inspected before the popover is fetched, so it already has its subject
        // when the tab is shown. A null popover is passed on as null, which is why callers assert
        // the result before using it.
        inspect(figures);
        FigureShapePopoverController* shown = popover();
        if (shown)
            showTab(shown, "Geometry");
        return shown;
    }

    // A popover of the bar's module made afresh, so that it reads the
    // defaults as they are now.
    std::unique_ptr<FigureShapePopoverController> freshPopover()
    {
        // The module is set before the view is built and refreshed, since the fields are filled
        // from the module's figures. The caller owns the result, so a popover made inside a loop
        // is gone before the next pass makes another.
        auto made = std::make_unique<FigureShapePopoverController>();
        made->setInspectorModuleController(module());
        made->view();
        made->refresh();
        return made;
    }

    // A check box takes clicks on its box and label only.
    static void clickButton(QAbstractButton* button)
    {
        // The centre suits a push button. A check box stretched by its layout can have its centre
        // in the blank space beyond the label, where a click does nothing, so the point is moved
        // onto the indicator as the current style places it.
        QPoint point = button->rect().center();
        if (auto* box = qobject_cast<QCheckBox*>(button)) {
            QStyleOptionButton option;
            option.initFrom(box);
            point = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        QTest::mouseClick(button, Qt::LeftButton, {}, point);
    }

    // The user drags the slider's knob to the value.
    static void dragSliderTo(controls::HVSlider* slider, double value)
    {
        // A fatal assertion in a helper leaves only the helper, so after a null slider the calling
        // test still runs on to its next check.
        ASSERT_TRUE(slider);
        // The slider has two scales: minValue to maxValue in the user's units, and Qt's integer
        // positions up to maximum(). On a stacking slider from 0 to 4 the value 1 is a share of
        // 0.25, so the knob goes to a quarter of maximum(). The two ends must differ, or this
        // divides by zero.
        const double share = (value - slider->minValue()) / (slider->maxValue() - slider->minValue());
        // Holding the slider down around the change gives the press, move and release order of a
        // real drag, so handlers that wait for the release run as well.
        slider->setSliderDown(true);
        slider->setValue(int(std::lround(share * slider->maximum())));
        slider->setSliderDown(false);
    }
};

TEST_F(FigureShapePopoverGeometryTest, DifferingXShowsAnEmptyFieldTypingMovesEachAndAStepMovesEachByOne)
{
    // The two shapes share their size and differ in position, so the position controls have no
    // common value to show while the size fields do.
    const auto left = addShape(QRectF(10, 50, 40, 40));
    const auto right = addShape(QRectF(30, 150, 40, 40));
    FigureShapePopoverController* shown = geometryOf({left, right});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->xField()->text(), QString());
    // With no common x the stepper holds 0 and works as a pair of plus and minus buttons. Its
    // minimum lies one step below 0, because a stepper that stopped at 0 could not be clicked
    // down.
    EXPECT_EQ(shown->xStepper()->value(), 0);
    EXPECT_EQ(shown->xStepper()->minimum(), -shown->xStepper()->singleStep()) << "step mode";
    // The x values 10 and 30 set bit 4, while the equal 40 by 40 sizes leave bits 1 and 2 clear.
    // The flags thus tell differing values apart from common ones for each property.
    EXPECT_TRUE(shown->geometryFlags() & 4);
    EXPECT_FALSE(shown->geometryFlags() & (1 | 2)) << "the sizes are alike";
    EXPECT_EQ(shown->widthField()->text(), QStringLiteral("40"));

    // A typed number is absolute: 10 and 30 both become 50, and the distance between the figures
    // is lost. The stepper below is relative and keeps it.
    typeIntoField(shown->xField(), QStringLiteral("50"));
    EXPECT_EQ(left->bounds().x(), 50);
    EXPECT_EQ(right->bounds().x(), 50);
    EXPECT_EQ(left->bounds().y(), 50) << "only x changes";
    EXPECT_EQ(undoName(), platform::localizedString("Set X Position"));
    view->undoManager()->undo();
    EXPECT_EQ(left->bounds().x(), 10) << "one step for both";
    EXPECT_EQ(right->bounds().x(), 30);

    // The undo has brought back the differing values 10 and 30, so the figures are inspected again
    // to have the popover read them before the stepper is used.
    inspect({left, right});
    // One click adds 1 to each figure's own x, giving 11 and 31. The stepper must then return to
    // 0, as the next click down is again read as a change of one from 0.
    clickStepper(shown->xStepper(), true);
    EXPECT_EQ(left->bounds().x(), 11);
    EXPECT_EQ(right->bounds().x(), 31);
    EXPECT_EQ(shown->xStepper()->value(), 0) << "the stepper goes back to 0";
    EXPECT_EQ(shown->xField()->text(), QString()) << "the values still differ";
    clickStepper(shown->xStepper(), false);
    EXPECT_EQ(left->bounds().x(), 10);
    EXPECT_EQ(right->bounds().x(), 30);
}

TEST_F(FigureShapePopoverGeometryTest, AStepOnOneFigureSetsTheStepperValueAndTheFieldFollows)
{
    const auto shape = addShape(QRectF(20, 30, 40, 40));
    FigureShapePopoverController* shown = geometryOf({shape});
    ASSERT_TRUE(shown);
    // With a single figure the stepper holds the real coordinate instead of 0, so a click up goes
    // from 30 to 31 and the new value is written as it is.
    EXPECT_EQ(shown->yStepper()->value(), 30);
    clickStepper(shown->yStepper(), true);
    EXPECT_EQ(shape->bounds().y(), 31);
    EXPECT_EQ(shown->yField()->text(), QStringLiteral("31"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Y Position"));
}

TEST_F(FigureShapePopoverGeometryTest, TheShownPositionIsTheTurnedFiguresCornerRoundedHalfToEven)
{
    struct Case {
        QRectF bounds;
        double angle;
        bool boundsOrigin;
        const char* x;
        const char* y;
    };
    // The 50 by 20 figure has its centre at (125, 110). Turned by 90 degrees it covers 20 by 50,
    // so its corner is at 125 - 10 = 115 and 110 - 25 = 85. With the bounds origin chosen, the
    // unturned corner (100, 100) is shown. The last two rows pair an even and an odd whole part:
    // 10.5 gives 10 but 11.5 gives 12, which rounding half up would not do.
    const Case cases[] = {
        {QRectF(100, 100, 50, 20), 90, false, "115", "85"},
        {QRectF(100, 100, 50, 20), 90, true, "100", "100"},
        {QRectF(10.5, 11.5, 50, 20), 0, false, "10", "12"},
        {QRectF(12.5, 13.5, 50.5, 20.5), 0, false, "12", "14"},
    };
    for (const Case& c : cases) {
        // The default is written in every pass, so the true of the second case does not carry over
        // into the third. It has to be set before the popover is made, because the fresh popover
        // picks it up then.
        defaults().setBoolForKey(c.boundsOrigin, QLatin1String(inspector::kFigureShowBoundsOriginDefault));
        const auto shape = addShape(c.bounds);
        quietly([&] { shape->setRotationAngleInDegrees(c.angle); });
        inspect({shape});
        const auto made = freshPopover();
        EXPECT_EQ(made->xField()->text(), QLatin1String(c.x)) << c.bounds.x() << " turned " << c.angle;
        EXPECT_EQ(made->yField()->text(), QLatin1String(c.y)) << c.bounds.y() << " turned " << c.angle;
    }
    // Sizes follow the same rounding as positions: 50.5 goes down to the even 50 and 21.5 goes up
    // to the even 22.
    const auto shape = addShape(QRectF(0, 0, 50.5, 21.5));
    inspect({shape});
    const auto made = freshPopover();
    EXPECT_EQ(made->widthField()->text(), QStringLiteral("50"));
    EXPECT_EQ(made->heightField()->text(), QStringLiteral("22"));
}

TEST_F(FigureShapePopoverGeometryTest, TheTabShowsTheNegatedAngleAndTheSliderTurnsIt)
{
    struct Shown {
        double angle;
        const char* field;
        double slider;
    };
    const auto shape = addShape(QRectF(100, 100, 50, 20));
    FigureShapePopoverController* shown = geometryOf({shape});
    ASSERT_TRUE(shown);
    // The field shows the angle with its sign turned, and the slider stands at 90 plus the angle,
    // so -30 gives 60 and 30 gives 120. For -30.7 the field cuts the fraction off and shows 30,
    // where rounding would give 31, and the slider holds 59 out of 59.3. The list ends at slider
    // value 0, so the first drag below, to 60, is a real change.
    for (const Shown& c : {Shown{-30, "30", 60}, Shown{30, "-30", 120}, Shown{-30.7, "30", 59}, Shown{0, "0", 90},
                           Shown{-90, "90", 0}}) {
        quietly([&] { shape->setRotationAngleInDegrees(c.angle); });
        inspect({shape});
        EXPECT_EQ(shown->rotationAngleField()->text(), QLatin1String(c.field)) << c.angle;
        EXPECT_EQ(shown->rotationAngleSlider()->doubleValue(), c.slider) << c.angle;
    }

    struct Dragged {
        double slider;
        double angle;
        const char* field;
    };
    // This is the way back: slider value minus 90 is the figure's angle, so 60 gives -30 and the
    // field reads 30. Each value differs from the one before, because a Qt slider set to the value
    // it already has reports no change.
    for (const Dragged& c : {Dragged{60, -30, "30"}, Dragged{0, -90, "90"}, Dragged{90, 0, "0"}}) {
        dragSliderTo(shown->rotationAngleSlider(), c.slider);
        EXPECT_DOUBLE_EQ(shape->rotationAngleInDegrees(), c.angle) << "slider " << c.slider;
        EXPECT_EQ(shown->rotationAngleField()->text(), QLatin1String(c.field)) << "slider " << c.slider;
        EXPECT_EQ(undoName(), platform::localizedString("Set Rotation Angle"));
    }

    // Typed angles have the field's sign, so 45 is stored as -45.
    typeIntoField(shown->rotationAngleField(), QStringLiteral("45"));
    EXPECT_DOUBLE_EQ(shape->rotationAngleInDegrees(), -45);
    // The button starts from -45, so the zero below is its own work, and it names its undo step
    // differently from a typed or dragged angle.
    QTest::mouseClick(shown->rotationAngleZeroButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(shape->rotationAngleInDegrees(), 0);
    EXPECT_EQ(undoName(), platform::localizedString("Zero Rotation Angle"));
}

TEST_F(FigureShapePopoverGeometryTest, DifferingAnglesEmptyTheFieldAndEitherStepTurnsAllBackToZero)
{
    const auto first = addShape(QRectF(10, 10, 40, 40));
    const auto second = addShape(QRectF(100, 10, 40, 40));
    // Neither angle is 0 and their signs differ, so a step that merely added or took away 1 would
    // leave 19 and -41 and fail the checks below.
    quietly([&] {
        first->setRotationAngleInDegrees(20);
        second->setRotationAngleInDegrees(-40);
    });
    FigureShapePopoverController* shown = geometryOf({first, second});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rotationAngleField()->text(), QString());
    // For a single figure the slider value 0 would mean an angle of -90. Here it only stands for
    // the lack of a common angle, so the empty field has to be read along with it.
    EXPECT_EQ(shown->rotationAngleSlider()->doubleValue(), 0);
    // Differing positions are stepped each from its own value, but differing angles are all set to
    // 0. The stepper also goes back to 0 afterwards.
    clickStepper(shown->rotationAngleStepper(), false);
    EXPECT_EQ(first->rotationAngleInDegrees(), 0);
    EXPECT_EQ(second->rotationAngleInDegrees(), 0);
    EXPECT_EQ(shown->rotationAngleStepper()->value(), 0);
}

TEST_F(FigureShapePopoverGeometryTest, AProportionalFigureKeepsItsShapeAndDifferingWidthsStepInProportion)
{
    const auto shape = addShape(QRectF(10, 10, 200, 100));
    quietly([&] { shape->setSizedProportionally(true); });
    FigureShapePopoverController* shown = geometryOf({shape});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->enableSizeConstraintCheckbox()->checkState(), Qt::Checked);
    // The figure is twice as wide as high, so a typed width of 300 brings the height along from
    // 100 to 150.
    typeIntoField(shown->widthField(), QStringLiteral("300"));
    EXPECT_EQ(shape->bounds().size(), QSizeF(300, 150));
    EXPECT_EQ(undoName(), platform::localizedString("Set Width"));

    // The widths are now 300 and 100, which sets bit 1 and puts the width stepper into step mode.
    // Only the first figure is proportional, so one click shows both behaviours side by side.
    const auto narrow = addShape(QRectF(10, 300, 100, 40));
    inspect({shape, narrow});
    ASSERT_TRUE(shown->geometryFlags() & 1);
    clickStepper(shown->widthStepper(), true);
    EXPECT_EQ(shape->bounds().size(), QSizeF(301, 150.5)) << "half an increment in height";
    EXPECT_EQ(narrow->bounds().size(), QSizeF(101, 40)) << "not proportional: the height stays";
    EXPECT_EQ(shown->widthStepper()->value(), 0);

    // The typed height goes to both figures. The proportional one, 301 by 150.5, keeps its ratio
    // of 2 and becomes 120 wide, while the other keeps its width of 101.
    typeIntoField(shown->heightField(), QStringLiteral("60"));
    EXPECT_EQ(shape->bounds().size(), QSizeF(120, 60)) << "the height action mirrors the width";
    EXPECT_EQ(narrow->bounds().size(), QSizeF(101, 60));
    EXPECT_EQ(undoName(), platform::localizedString("Set Height"));
}

TEST_F(FigureShapePopoverGeometryTest, CompleteBoundsWithTheOtherFieldEmptyKeepEachFiguresOwnHeight)
{
    // The default is set before the popover is asked for, so its fields work on complete bounds
    // from the start.
    defaults().setBoolForKey(true, QLatin1String(inspector::kFigureShowCompleteBoundsDefault));
    const auto low = addShape(QRectF(10, 10, 100, 40));
    const auto high = addShape(QRectF(10, 200, 120, 80));
    // The complete heights are read before the edit and compared after it, so the test does not
    // depend on how far they differ from the plain 40 and 80.
    const double lowHeight = low->completeBounds().height();
    const double highHeight = high->completeBounds().height();
    FigureShapePopoverController* shown = geometryOf({low, high});
    ASSERT_TRUE(shown);
    // This is the premise of the test. The width change meets an empty height field, and an empty
    // field must mean that each figure keeps its own height. Taking it as 0, or as one figure's
    // height for both, would fail below.
    ASSERT_EQ(shown->heightField()->text(), QString()) << "the heights differ";
    typeIntoField(shown->widthField(), QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(low->completeBounds().width(), 300);
    EXPECT_DOUBLE_EQ(high->completeBounds().width(), 300);
    EXPECT_DOUBLE_EQ(low->completeBounds().height(), lowHeight);
    EXPECT_DOUBLE_EQ(high->completeBounds().height(), highHeight);
    EXPECT_EQ(shown->widthField()->text(), QStringLiteral("300"));
}

TEST_F(FigureShapePopoverGeometryTest, TextThatIsNoNumberOrNothingChangesNothing)
{
    const auto shape = addShape(QRectF(20, 30, 40, 50));
    FigureShapePopoverController* shown = geometryOf({shape});
    ASSERT_TRUE(shown);
    // A real step first puts a known entry on the undo stack: x goes from 20 to 21. The undo at
    // the end relies on it being still on top.
    clickStepper(shown->xStepper(), true);
    ASSERT_EQ(shape->bounds(), QRectF(21, 30, 40, 50));
    // Each of the five fields gets all four texts. The text "nan" is among them because Qt's own
    // conversion to double accepts it, so testing only whether the conversion succeeded would let
    // it through to the bounds.
    for (controls::HVTextField* field : {shown->xField(), shown->yField(), shown->widthField(), shown->heightField(),
                                         shown->rotationAngleField()})
        for (const QString& typed : {QStringLiteral("abc"), QString(), QStringLiteral("  "), QStringLiteral("nan")}) {
            typeIntoField(field, typed);
            EXPECT_EQ(shape->bounds(), QRectF(21, 30, 40, 50)) << field->objectName().toStdString() << " '"
                                                              << typed.toStdString() << "'";
            EXPECT_EQ(shape->rotationAngleInDegrees(), 0);
        }
    // One undo must bring x back from 21 to 20. Had a rejected text recorded even an empty step,
    // this undo would have taken that one and x would still be 21.
    view->undoManager()->undo();
    EXPECT_EQ(shape->bounds(), QRectF(20, 30, 40, 50)) << "no undo step came on top of the step's";
}

TEST_F(FigureShapePopoverGeometryTest, ARefreshLeavesAFieldBeingTypedInAlone)
{
    const auto shape = addShape(QRectF(20, 30, 40, 50));
    FigureShapePopoverController* shown = geometryOf({shape});
    ASSERT_TRUE(shown);
    // The text is selected and overwritten without Return, so the edit is still open when the
    // refresh comes.
    shown->xField()->setFocus();
    QTest::keyClick(shown->xField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(shown->xField(), QStringLiteral("77"));
    // The figure moves to (25, 35) behind the popover's back. The y field, which nobody edits,
    // takes up 35, while the x field must not replace the open 77 with 25.
    quietly([&] { shape->moveByDeltaXDeltaY(5, 5); });
    inspect({shape});
    EXPECT_EQ(shown->xField()->text(), QStringLiteral("77")) << "what the user types stays";
    EXPECT_EQ(shown->yField()->text(), QStringLiteral("35"));
    // Return ends the edit and writes 77 over the 25 that the move had left. After that the field
    // follows the figure again, as the next inspect shows.
    QTest::keyClick(shown->xField(), Qt::Key_Return);
    EXPECT_EQ(shape->bounds().x(), 77);
    inspect({shape});
    EXPECT_EQ(shown->xField()->text(), QStringLiteral("77"));
}

TEST_F(FigureShapePopoverGeometryTest, AGroupMovesAsOneAndItsMembersKeepTheirPlacesInIt)
{
    auto near = tavlocore::TXBaseShape::create();
    auto far = tavlocore::TXBaseShape::create();
    auto group = tavlocore::TXGroupFigure::create();
    // The members get their style and bounds before they join the group, and the group is complete
    // before it enters the layer.
    quietly([&] {
        near->setupWithDefaultStyle();
        near->setBounds(QRectF(100, 100, 40, 40));
        far->setupWithDefaultStyle();
        far->setBounds(QRectF(200, 100, 40, 40));
        group->addMember(near);
        group->addMember(far);
        view->activeLayer()->addFigure(group);
    });
    FigureShapePopoverController* shown = geometryOf({group});
    ASSERT_TRUE(shown);
    // One figure was inspected but three objects are in the list. A typed x must therefore go to
    // the group alone: setting it on the members too would put both at the same x and close the
    // gap of 100.
    ASSERT_EQ(shown->filteredObjects().size(), 3) << "the group and its members are inspected";
    EXPECT_EQ(shown->xField()->text(), QString::number(int(std::nearbyint(group->bounds().x()))));
    const double groupX = group->bounds().x();
    // The whole part plus 50 is typed, so the text is always an integer that the field can hold.
    // The group must then stand at exactly that number, even if it began at a fraction.
    typeIntoField(shown->xField(), QString::number(int(groupX) + 50));
    EXPECT_DOUBLE_EQ(group->bounds().x(), int(groupX) + 50);
    EXPECT_DOUBLE_EQ(far->bounds().x() - near->bounds().x(), 100) << "the members keep their places";
    // The first member stood at 100, so its offset in the group was 100 - groupX, and it must be
    // the same after the move.
    EXPECT_DOUBLE_EQ(near->bounds().x() - group->bounds().x(), 100 - groupX);
}

TEST_F(FigureShapePopoverGeometryTest, NaturalSizeKeepsTheFigureInsideTheIdeaSpaceUnlessAltOrShiftIsHeld)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        double x;
    };
    // Each pass adds its own shape far to the left. A plain click brings it in to x = 0, and with
    // Shift or Alt it stays at -500.
    for (const Case& c : {Case{Qt::NoModifier, 0}, Case{Qt::ShiftModifier, -500}, Case{Qt::AltModifier, -500}}) {
        const auto shape = addShape(QRectF(-500, 10, 40, 40));
        ASSERT_EQ(shape->bounds().x(), -500);
        FigureShapePopoverController* shown = geometryOf({shape});
        ASSERT_TRUE(shown);
        QTest::mouseClick(shown->naturalSizeButton(), Qt::LeftButton, c.modifiers);
        EXPECT_EQ(shape->bounds().x(), c.x) << int(c.modifiers);
        // The undo name is checked only in the pass that moves the figure. The others check the
        // position alone.
        if (c.x != -500)
            EXPECT_EQ(undoName(), platform::localizedString("Set to Natural Size"));
    }
}

TEST_F(FigureShapePopoverGeometryTest, WithoutNegativeOriginsTheSteppersStopAtZeroButATypedValueIsApplied)
{
    defaults().setBoolForKey(false, QLatin1String(inspector::kFiguresNegativeOriginAllowedDefault));
    const auto shape = addShape(QRectF(0, 5, 40, 40));
    inspect({shape});
    // The setting decides the steppers' minimum, so a popover made after the change is needed to
    // see it.
    const auto made = freshPopover();
    EXPECT_EQ(made->xStepper()->minimum(), 0);
    EXPECT_EQ(made->yStepper()->minimum(), 0);
    // The fresh popover was built but is not on screen, and Qt gives keyboard focus only to
    // visible widgets, so it is shown before anything is typed.
    made->view()->show();
    // The limit of 0 belongs to the steppers. The field passes -20 on without raising it to 0.
    typeIntoField(made->xField(), QStringLiteral("-20"));
    EXPECT_EQ(shape->bounds().x(), -20);
}

TEST_F(FigureShapePopoverGeometryTest, WhatTheFiguresAllowDecidesWhichControlsStayOn)
{
    auto member = tavlocore::TXBaseShape::create();
    auto group = tavlocore::TXGroupFigure::create();
    quietly([&] {
        member->setupWithDefaultStyle();
        member->setBounds(QRectF(300, 300, 40, 40));
        group->addMember(member);
        view->activeLayer()->addFigure(group);
    });
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    FigureShapePopoverController* shown = geometryOf({shape, group});
    ASSERT_TRUE(shown);
    // The test needs one figure that the user may turn and one that may not. If both gave the same
    // answer, the rotation controls would prove nothing about mixed selections.
    ASSERT_NE(shape->canBeUserRotated(), group->canBeUserRotated());
    EXPECT_TRUE(shown->geometryFlags() & 64);
    // The element type is written out because the controls are of different classes, from which a
    // plain braced list could not deduce a common one.
    for (QWidget* control : std::initializer_list<QWidget*>{shown->rotationAngleSlider(), shown->rotationAngleField(),
                                                            shown->rotationAngleStepper(),
                                                            shown->rotationAngleZeroButton()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString() << ": not every figure turns";
    // Each control follows its own permission, so the group that switches rotation off leaves size
    // and position on.
    EXPECT_TRUE(shown->widthField()->isEnabled());
    EXPECT_TRUE(shown->xField()->isEnabled());

    // The group's member is now inspected by itself. Its position controls go off but its width
    // can still be changed.
    inspect({member});
    EXPECT_FALSE(shown->xField()->isEnabled()) << "a figure inside a group stays where the group puts it";
    EXPECT_FALSE(shown->yStepper()->isEnabled());
    EXPECT_TRUE(shown->widthField()->isEnabled());
}

TEST_F(FigureShapePopoverGeometryTest, TheStackingSliderShowsThePlaceAndMovesTheSelectionOneStepAtATime)
{
    TXFigureList five;
    // The shapes are 60 wide and 30 apart, so neighbours overlap. Each new one goes in front of
    // the others, which puts the last at index 4.
    for (int index = 0; index < 5; ++index)
        five.push_back(addShape(QRectF(20 + 30 * index, 20, 60, 60)));
    const auto front = five.back();
    // The figure is selected on the canvas as well as inspected, as the stacking commands are
    // checked against the canvas's own layer and undo manager.
    view->addFiguresAsOnlySelection({front});
    settle();
    FigureShapePopoverController* shown = geometryOf({front});
    ASSERT_TRUE(shown);
    controls::HVSlider* slider = shown->backFrontSlider();
    // The slider's value is the figure's index in the layer: five figures give 0 to 4 with one
    // tick for each place, and 4 is the front.
    EXPECT_EQ(slider->minValue(), 0);
    EXPECT_EQ(slider->maxValue(), 4);
    EXPECT_EQ(slider->numberOfTickMarks(), 5);
    EXPECT_EQ(slider->doubleValue(), 4);
    EXPECT_FALSE(shown->goFrontButton()->isEnabled());
    EXPECT_TRUE(shown->goBackButton()->isEnabled());

    // Going from 4 to 1 takes the figure past three others, but it is recorded once, so a single
    // undo has to bring it back to 4.
    dragSliderTo(slider, 1);
    EXPECT_EQ(view->activeLayer()->indexOfFigure(front), 1);
    EXPECT_EQ(undoName(), platform::localizedString("Send Backward"));
    view->undoManager()->undo();
    EXPECT_EQ(view->activeLayer()->indexOfFigure(front), 4) << "three steps back, one undo step";

    // With Alt the button goes all the way, from 4 to 0, and names its step "Send to Back". The
    // plain click on the forward button further down moves by one place only, from 0 to 1.
    QTest::mouseClick(shown->goBackButton(), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(view->activeLayer()->indexOfFigure(front), 0);
    EXPECT_EQ(undoName(), platform::localizedString("Send to Back"));
    // No new inspect comes between the click and these checks, so the command itself has to bring
    // the buttons and the slider up to date.
    EXPECT_FALSE(shown->goBackButton()->isEnabled()) << "at the back";
    EXPECT_EQ(slider->doubleValue(), 0);
    ASSERT_TRUE(shown->goFrontButton()->isEnabled()) << "the way forward opens at once";
    QTest::mouseClick(shown->goFrontButton(), Qt::LeftButton);
    EXPECT_EQ(view->activeLayer()->indexOfFigure(front), 1);
    EXPECT_EQ(undoName(), platform::localizedString("Bring Forward"));

    inspect({front});
    dragSliderTo(slider, 4);
    EXPECT_EQ(view->activeLayer()->indexOfFigure(front), 4);
    EXPECT_EQ(undoName(), platform::localizedString("Bring Forward"));
}

TEST_F(FigureShapePopoverGeometryTest, TheSwitchesActOnEveryFigureThatAllowsThemAsOneNamedStep)
{
    const auto first = addShape(QRectF(10, 10, 40, 40));
    const auto second = addShape(QRectF(100, 10, 40, 40));
    FigureShapePopoverController* shown = geometryOf({first, second});
    ASSERT_TRUE(shown);
    struct Switch {
        QAbstractButton* button;
        const char* undoName;
        // The reader is a std::function so that three different lambdas fit in one table.
        std::function<bool(const tavlocore::TXBaseFigure&)> isOn;
    };
    const Switch switches[] = {
        {shown->flipHorizontallyButton(), "Flip Horizontally",
         [](const tavlocore::TXBaseFigure& f) { return f.isFlippedHorizontally(); }},
        {shown->flipVerticallyButton(), "Flip Vertically",
         [](const tavlocore::TXBaseFigure& f) { return f.isFlippedVertically(); }},
        {shown->enableSizeConstraintCheckbox(), "Set Size Constrained",
         [](const tavlocore::TXBaseFigure& f) { return f.isSizedProportionally(); }},
    };
    for (const Switch& s : switches) {
        ASSERT_TRUE(s.button->isEnabled()) << s.undoName;
        clickButton(s.button);
        EXPECT_TRUE(s.isOn(*first)) << s.undoName;
        EXPECT_TRUE(s.isOn(*second)) << s.undoName;
        EXPECT_EQ(undoName(), platform::localizedString(s.undoName));
        // A single undo has to clear the switch on both figures, which shows that the click was
        // recorded as one step and not one for each figure.
        view->undoManager()->undo();
        EXPECT_FALSE(s.isOn(*first)) << s.undoName << " undone";
        EXPECT_FALSE(s.isOn(*second)) << s.undoName << " undone";
        // The undo changed the figures, so they are inspected again and the next switch starts
        // from controls that match them.
        inspect({first, second});
    }
}

TEST_F(FigureShapePopoverGeometryTest, DifferingLayoutMasksShowNoneAndAClickGivesEachTheOneBit)
{
    const auto first = addShape(QRectF(10, 10, 40, 40));
    const auto second = addShape(QRectF(100, 10, 40, 40));
    // The second mask is 12 and the first keeps its default, so the view has no common mask to
    // show and starts from 0.
    quietly([&] { second->setAutoLayoutMask(4 | 8); });
    FigureShapePopoverController* shown = geometryOf({first, second});
    ASSERT_TRUE(shown);
    controls::SpringsStrutsView* springs = shown->autoLayoutView();
    ASSERT_TRUE(first->canHaveAutoLayoutMask()) << "a figure directly in a layer";
    ASSERT_TRUE(springs->isEnabled());
    EXPECT_EQ(springs->autoLayoutMask(), 0);
    const QSizeF size = springs->size();
    // The point to click is taken from the view's own geometry for its current size, so the test
    // still hits the strut if the view is laid out differently.
    const QPointF rightStrut = springs->elementLine(controls::SpringsStrutsRightStrut, size).center();
    // The click sets bit 4 in the shown mask of 0, and the result is written whole to both
    // figures. The second goes from 12 to 4 and loses its bit 8, where toggling the bit in each
    // figure's own mask would have left it with 8.
    QTest::mouseClick(springs, Qt::LeftButton, {}, rightStrut.toPoint());
    EXPECT_EQ(first->autoLayoutMask(), 4u);
    EXPECT_EQ(second->autoLayoutMask(), 4u);
    EXPECT_EQ(undoName(), platform::localizedString("Set Layout"));
    QTest::mouseClick(shown->autoLayoutResetButton(), Qt::LeftButton);
    EXPECT_EQ(first->autoLayoutMask(), tavlocore::kTXBaseFigureDefaultAutoLayoutMask);
    EXPECT_EQ(second->autoLayoutMask(), tavlocore::kTXBaseFigureDefaultAutoLayoutMask);
    EXPECT_EQ(undoName(), platform::localizedString("Reset Layout"));
}

TEST_F(FigureShapePopoverGeometryTest, TheAlignButtonsAskTheCanvasToAlignItsSelection)
{
    const auto first = addShape(QRectF(10, 10, 40, 40));
    const auto second = addShape(QRectF(100, 100, 40, 40));
    // The button acts on the canvas's selection and not on the inspected list, so the same two
    // figures have to be selected there too.
    view->addFiguresAsOnlySelection({first, second});
    settle();
    FigureShapePopoverController* shown = geometryOf({first, second});
    ASSERT_TRUE(shown);
    QTest::mouseClick(shown->alignTopEdgesButton(), Qt::LeftButton);
    // Only the equality of the tops is checked, so it does not matter which of the two figures
    // moves.
    EXPECT_DOUBLE_EQ(first->realizedBounds().top(), second->realizedBounds().top());
    EXPECT_EQ(undoName(), platform::localizedString("Align"));
}

TEST_F(FigureShapePopoverGeometryTest, WithNothingInspectedEveryControlIsOff)
{
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    FigureShapePopoverController* shown = geometryOf({shape});
    ASSERT_TRUE(shown);
    // The field is on to begin with, so finding it off later is a change made by the refresh.
    EXPECT_TRUE(shown->xField()->isEnabled());
    // The module's list is emptied directly and the tab refreshed by hand. The figure itself stays
    // in the project, so it is the empty list that switches the controls off.
    module()->setFilteredObjects({});
    shown->refreshGeometry();
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->xField(), shown->widthStepper(), shown->rotationAngleSlider(), shown->autoLayoutView(),
             shown->backFrontSlider(), shown->goBackButton(), shown->alignLeftEdgesButton(),
             shown->distributeVerticallyButton(), shown->autoSpaceBelowCheckbox(), shown->flipVerticallyButton()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(FigureShapePopoverGeometryTest, ARequiredNameFieldEnablesItsAlertsFirstButtonOnlyWhileItHoldsText)
{
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    FigureShapePopoverController* shown = geometryOf({shape});
    ASSERT_TRUE(shown);
    platform::Alert alert;
    // The button added first is the one whose state the checks read, so Save has to come before
    // Cancel.
    alert.addButtonWithTitle(QStringLiteral("Save"));
    alert.addButtonWithTitle(QStringLiteral("Cancel"));
    auto* accessory = new QWidget;
    auto* name = new QLineEdit(accessory);
    // The popover is given the field itself, and only the object name marks it as required. The
    // second field lacks that word and serves as the counterexample.
    name->setObjectName(QStringLiteral("styleNameRequired"));
    auto* other = new QLineEdit(accessory);
    other->setObjectName(QStringLiteral("styleComment"));
    alert.setAccessoryView(accessory);
    // The order goes from text to blanks to nothing and back to text, so the button is seen
    // switching off and on again. Two spaces count as empty.
    for (const auto& [text, enabled] : {std::pair{QStringLiteral("Bold"), true}, std::pair{QStringLiteral("  "), false},
                                        std::pair{QString(), false}, std::pair{QStringLiteral("x"), true}}) {
        name->setText(text);
        // The change is reported by hand after setText, as the field sits in the alert's view and
        // not in the popover.
        shown->controlTextDidChange(name);
        EXPECT_EQ(alert.isFirstButtonEnabled(), enabled) << "'" << text.toStdString() << "'";
    }
    // The required field still holds "x" from the last pass, so the button must stay on although
    // the field just reported is empty.
    other->setText(QString());
    shown->controlTextDidChange(other);
    EXPECT_TRUE(alert.isFirstButtonEnabled()) << "only a required field counts";
}

} // namespace
} // namespace tavlo::journeys
