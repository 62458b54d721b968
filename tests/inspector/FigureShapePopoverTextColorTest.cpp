// The colour rows of the Figure popover's Text tab on a real project window:
// the text colour, the text gradient and its angle, the background and the
// text shadow, what they show for the selected texts and what the user's
// choices do, each as one named undo step.
#include "FigurePopoverFixture.h"

#include "controls/colour/GradientEditorView.h"
#include "hvcore/DerivedColors.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QCheckBox>
#include <QPalette>
#include <QSlider>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;
using tavlocore::TXFigureList;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextFigure;

// Each test starts with an open project window, makes text figures with text() and opens them on
// the Text tab. Calling textTabFor() again with the same figures fills the controls afresh, which
// several tests need before they read a control.
class FigureShapePopoverTextColorTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    // Takes two sets of changes: the first goes to addText() for the attributes of the characters,
    // such as their colour, the second is applied to the finished figure, for its gradient and
    // shadow. The 100 wide figures stand 120 apart and do not overlap.
    std::shared_ptr<TXTextFigure> text(const std::function<void(TXTextAttributes&)>& attributes = {},
                                       const std::function<void(TXTextFigure&)>& adjust = {})
    {
        auto figure = addText(QRectF(100 + 120 * m_made++, 100, 100, 40), QStringLiteral("Some text"), attributes);
        if (adjust)
            quietly([&] { adjust(*figure); });
        return figure;
    }

    // The figures inspected and the popover shown on its Text tab.
    static void click(QCheckBox* box)
    {
        // A failed ASSERT leaves only this helper and not the test that called it, so the test
        // still runs on to its own checks.
        ASSERT_TRUE(box);
        ASSERT_TRUE(box->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    }

    int m_made = 0;
};

// Shared by several tests. Its end colour is not what a new gradient would get, so a gradient that
// was kept can be told from one newly made.
const QGradientStops kRedGradient = {{0.0, QColor(Qt::red)}, {1.0, QColor(Qt::darkRed)}};

// One figure had a gradient before and the other never did. The same click must give the first its
// old stops back and make new ones for the second.
TEST_F(FigureShapePopoverTextColorTest, AGradientSwitchedOffAndOnComesBackAndANewOneStartsAtTheTextColour)
{
    const auto graded = text({}, [](TXTextFigure& figure) { figure.setTextGradient(kRedGradient); });
    const auto plain = text([](TXTextAttributes& attributes) { attributes.setForegroundColor(Qt::blue); });

    FigureShapePopoverController* shown = textTabFor({graded});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->textGradientEnabledCheckedbox()->checkState(), Qt::Checked);
    EXPECT_TRUE(shown->textGradientEditorView()->isEnabled());
    EXPECT_EQ(shown->textGradientEditorView()->gradient(), kRedGradient);
    click(shown->textGradientEnabledCheckedbox());
    // The gradient reads as empty while it is off, yet the same stops return below, so they have
    // to be remembered apart from this value.
    EXPECT_TRUE(graded->textGradient().isEmpty()) << "switched off, the text is plain";
    EXPECT_EQ(undoName(), platform::localizedString("Set Text Gradient"));

    // Neither figure has a gradient now, so the box is off, and the editor and the angle go off
    // with it.
    shown = textTabFor({graded, plain});
    EXPECT_EQ(shown->textGradientEnabledCheckedbox()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(shown->textGradientEditorView()->isEnabled());
    EXPECT_FALSE(shown->textGradientAngleSlider()->isEnabled());
    click(shown->textGradientEnabledCheckedbox());
    EXPECT_EQ(graded->textGradient(), kRedGradient);
    // The new gradient starts at the text colour, blue, and ends at the same blue emboldened by
    // 1.8, the factor also used for a new fill gradient.
    const QGradientStops made = {{0.0, QColor(Qt::blue)},
                                 {1.0, hvcore::emboldenedColorByPercentage(Qt::blue, 1.8)}};
    EXPECT_EQ(plain->textGradient(), made);
    EXPECT_EQ(undoName(), platform::localizedString("Set Text Gradient"));

    view->undoManager()->undo();
    EXPECT_TRUE(graded->textGradient().isEmpty()) << "one step for both figures";
    EXPECT_TRUE(plain->textGradient().isEmpty());
}

// Two different gradients show as off although both texts have one. Switching on must therefore
// not overwrite what is there.
TEST_F(FigureShapePopoverTextColorTest, DifferingGradientsShowOffAndSwitchingOnKeepsThem)
{
    const QGradientStops other = {{0.0, QColor(Qt::green)}, {1.0, QColor(Qt::darkGreen)}};
    const auto first = text({}, [](TXTextFigure& figure) { figure.setTextGradient(kRedGradient); });
    const auto second = text({}, [&](TXTextFigure& figure) { figure.setTextGradient(other); });
    FigureShapePopoverController* shown = textTabFor({first, second});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->textGradientEnabledCheckedbox()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(shown->textGradientAngleField()->isEnabled());
    click(shown->textGradientEnabledCheckedbox());
    EXPECT_EQ(first->textGradient(), kRedGradient);
    EXPECT_EQ(second->textGradient(), other);
}

TEST_F(FigureShapePopoverTextColorTest, TheAngleIsShownClockwiseAndTheSliderRunsFromTheTop)
{
    struct Case {
        double stored;
        const char* field;
        int slider;
    };
    // The field shows the stored angle with its sign turned, the slider the stored angle plus 90.
    // For -180 the sum is -90, which becomes 270 by adding a full turn.
    const Case cases[] = {{0, "0", 90}, {-180, "180", 270}, {45, "-45", 135}, {-90, "90", 0}};
    for (const Case& c : cases) {
        const auto figure = text({}, [&](TXTextFigure& made) {
            made.setTextGradient(kRedGradient);
            made.setTextGradientAngleInDegrees(c.stored);
        });
        FigureShapePopoverController* shown = textTabFor({figure});
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->textGradientAngleField()->text(), QLatin1String(c.field)) << c.stored;
        EXPECT_EQ(shown->textGradientAngleSlider()->value(), c.slider) << c.stored;
    }

    const auto figure = text({}, [](TXTextFigure& made) { made.setTextGradient(kRedGradient); });
    FigureShapePopoverController* shown = textTabFor({figure});
    typeIntoField(shown->textGradientAngleField(), QStringLiteral("180"));
    EXPECT_EQ(figure->textGradientAngleInDegrees(), -180.0);
    EXPECT_EQ(undoName(), platform::localizedString("Set Text Gradient Angle"));
    // It still has the value for the angle 0 that the figure started with; only the new inspection
    // below moves it to 270 for -180.
    EXPECT_EQ(shown->textGradientAngleSlider()->value(), 90) << "the slider waits for the next refresh";
    shown = textTabFor({figure});
    EXPECT_EQ(shown->textGradientAngleSlider()->value(), 270);

    QSlider* slider = shown->textGradientAngleSlider();
    slider->setFocus();
    // Home goes to the minimum, 0, stored as 0 - 90 = -90. In this direction the field follows at
    // once.
    QTest::keyClick(slider, Qt::Key_Home);
    ASSERT_EQ(slider->value(), 0);
    EXPECT_EQ(figure->textGradientAngleInDegrees(), -90.0);
    EXPECT_EQ(shown->textGradientAngleField()->text(), QLatin1String("90"));
}

TEST_F(FigureShapePopoverTextColorTest, DifferingColoursShowTheNeutralOnesAndAChosenColourGoesToAll)
{
    const auto red = text([](TXTextAttributes& attributes) {
        attributes.setForegroundColor(Qt::red);
        attributes.setBackgroundColor(Qt::yellow);
    });
    const auto blue = text([](TXTextAttributes& attributes) {
        attributes.setForegroundColor(Qt::blue);
        attributes.setBackgroundColor(Qt::cyan);
    });
    const auto bare = text();
    // The smart text colour is switched on for both, so that the check further down can show that
    // picking a colour turns it off.
    quietly([&] {
        red->setUseSmartTextColor(true);
        blue->setUseSmartTextColor(true);
    });

    FigureShapePopoverController* shown = textTabFor({bare});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->backgroundColorWell()->color().alpha(), 0) << "no background shows the clear colour";
    // A text without a colour of its own shows the palette's text colour, and so do texts whose
    // colours differ.
    EXPECT_EQ(shown->textColorWell()->color(), QApplication::palette().color(QPalette::Text));

    shown = textTabFor({red, blue});
    EXPECT_EQ(shown->textColorWell()->color(), QApplication::palette().color(QPalette::Text));
    // Differing backgrounds show white, a missing one the clear colour, so the two cases look
    // different in the well.
    EXPECT_EQ(shown->backgroundColorWell()->color(), QColor(Qt::white));

    pickColor(shown->textColorWell(), QColor(Qt::darkMagenta));
    EXPECT_EQ(undoName(), platform::localizedString("Set Text Color"));
    // The figures differed before, so both must be checked: the colour goes to each one and
    // replaces its smart colour.
    for (const auto& figure : {red, blue}) {
        EXPECT_EQ(figure->activeTextAttributes().foregroundColor(), QColor(Qt::darkMagenta));
        EXPECT_FALSE(figure->useSmartTextColor());
    }

    pickColor(shown->backgroundColorWell(), QColor(Qt::green));
    EXPECT_EQ(undoName(), platform::localizedString("Set Background Color"));
    EXPECT_EQ(red->activeTextAttributes().backgroundColor(), QColor(Qt::green));
    EXPECT_EQ(blue->activeTextAttributes().backgroundColor(), QColor(Qt::green));
}

// Unlike colours, differing shadow numbers have no neutral value: the controls show those of the
// first figure, cut to whole numbers.
TEST_F(FigureShapePopoverTextColorTest, DifferingShadowsShowTheFirstFiguresWholeNumbers)
{
    const auto soft = text({}, [](TXTextFigure& figure) {
        figure.setTextShadowed(true);
        figure.setTextShadowBlur(2.7);
        figure.setTextShadowXOffset(3.5);
    });
    const auto sharp = text({}, [](TXTextFigure& figure) {
        figure.setTextShadowed(true);
        figure.setTextShadowBlur(5);
        figure.setTextShadowXOffset(-1);
    });
    FigureShapePopoverController* shown = textTabFor({soft, sharp});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->textShadowEnabledCheckbox()->checkState(), Qt::Checked);
    // 2.7 is shown as 2 and 3.5 as 3, cut off and not rounded. The second figure's 5 and -1 do not
    // appear.
    EXPECT_EQ(shown->textShadowBlurField()->text(), QLatin1String("2"));
    EXPECT_EQ(shown->textShadowBlurStepper()->value(), 2);
    EXPECT_EQ(shown->textShadowXOffsetField()->text(), QLatin1String("3"));
    EXPECT_TRUE(shown->textShadowColorWell()->isEnabled());

    // A shadow on only one of the figures shows as off and not as mixed. The box itself stays
    // usable, so that a click can switch the shadow on for both.
    quietly([&] { sharp->setTextShadowed(false); });
    shown = textTabFor({soft, sharp});
    EXPECT_EQ(shown->textShadowEnabledCheckbox()->checkState(), Qt::Unchecked);
    EXPECT_TRUE(shown->textShadowEnabledCheckbox()->isEnabled());
    EXPECT_FALSE(shown->textShadowColorWell()->isEnabled());
    EXPECT_FALSE(shown->textShadowBlurStepper()->isEnabled());

    click(shown->textShadowEnabledCheckbox());
    EXPECT_TRUE(soft->isTextShadowed());
    EXPECT_TRUE(sharp->isTextShadowed());
    EXPECT_EQ(undoName(), platform::localizedString("Set Text Shadowed"));

    // A shape alone leaves the rows for colour, gradient and shadow without a figure to act on, so
    // all three must be off.
    shown = textTabFor({addShape(QRectF(400, 300, 80, 60))});
    EXPECT_FALSE(shown->textShadowEnabledCheckbox()->isEnabled()) << "a shape keeps no text shadow";
    EXPECT_FALSE(shown->textColorWell()->isEnabled());
    EXPECT_FALSE(shown->textGradientEnabledCheckedbox()->isEnabled());
}

TEST_F(FigureShapePopoverTextColorTest, ShadowNumbersGoToEveryFigureAndAnEmptyOffsetChangesNothing)
{
    const auto on = text({}, [](TXTextFigure& figure) { figure.setTextShadowed(true); });
    const auto other = text({}, [](TXTextFigure& figure) { figure.setTextShadowed(true); });
    FigureShapePopoverController* shown = textTabFor({on, other});
    ASSERT_TRUE(shown);

    // The blur keeps the typed fraction, although the field would show only its whole part after a
    // new inspection.
    typeIntoField(shown->textShadowBlurField(), QStringLiteral("4.5"));
    EXPECT_EQ(on->textShadowBlur(), 4.5);
    EXPECT_EQ(other->textShadowBlur(), 4.5);
    EXPECT_EQ(undoName(), platform::localizedString("Set Text Shadow Blur"));

    clickStepper(shown->textShadowYOffsetStepper());
    EXPECT_EQ(on->textShadowYOffset(), 2.0);
    EXPECT_EQ(other->textShadowYOffset(), 2.0);
    EXPECT_EQ(shown->textShadowYOffsetField()->text(), QLatin1String("2"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Text Shadow Y Offset"));

    const double xOffset = on->textShadowXOffset();
    typeIntoField(shown->textShadowXOffsetField(), QString());
    EXPECT_EQ(on->textShadowXOffset(), xOffset);
    // The name is still that of the step before, the Y offset, so the empty X offset has left no
    // step of its own.
    EXPECT_EQ(undoName(), platform::localizedString("Set Text Shadow Y Offset"));

    // The two kinds of field differ here: an empty offset is ignored, while an empty blur is taken
    // as 0 and does change the figure.
    typeIntoField(shown->textShadowBlurField(), QString());
    EXPECT_EQ(on->textShadowBlur(), 0.0) << "an empty blur field sends 0";
}

// While a text is being edited, a colour chosen in the popover goes to the selected characters in
// the editor and not to the whole figure.
TEST_F(FigureShapePopoverTextColorTest, ATextEditedInPlaceTakesTheColourOnItsSelectionAlone)
{
    const auto figure = text([](TXTextAttributes& attributes) { attributes.setForegroundColor(Qt::black); });
    view->addFiguresAsOnlySelection({figure});
    // The editor can be asked for only once editing has begun, so the start is asserted and events
    // are settled first.
    ASSERT_TRUE(view->startEditingFigureWithEvent(figure, tavlocore::TXEvent{}));
    settle();
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor);
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);
    // Covers the 4 characters of "Some". It is set after the popover is shown, so that it is the
    // selection in force when the colour is picked.
    editor->setSelectedRange({0, 4});

    pickColor(shown->textColorWell(), QColor(Qt::darkRed));
    // Index 0 lies inside the selection and takes the new colour; index 6, in the word "text",
    // lies outside and stays black.
    EXPECT_EQ(editor->attributedSubstringFromRange({0, 1}).attributesAtIndex(0).foregroundColor(),
              QColor(Qt::darkRed));
    EXPECT_EQ(editor->attributedSubstringFromRange({6, 1}).attributesAtIndex(0).foregroundColor(),
              QColor(Qt::black));
}

} // namespace
} // namespace tavlo::journeys
