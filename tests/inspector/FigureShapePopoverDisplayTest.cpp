// The Options and Extras tabs of the Figure popover on a real project
// window: what the shadow, opacity and display controls show for the
// selected figures, and what the user's choices there do to them, each as
// one named undo step.
#include "FigurePopoverFixture.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QCheckBox>
#include <QImage>
#include <QSlider>
#include <QStackedWidget>
#include <QStyleOptionButton>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;
using tavlocore::TXAssetFigure;
using tavlocore::TXBaseShape;
using tavlocore::TXFigureList;

// Drives the Options and Extras tabs with the mouse and keyboard where it can. shape(),
// iconFigure() and imageFigure() make the figures without undo steps, tabFor() inspects them and
// brings up a tab, and the tests act on the controls and read the figures. Calling tabFor() again
// for the same figures refreshes the controls from them, which shows that a value was stored and
// not just left in a field.
class FigureShapePopoverDisplayTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    // Steps 120 to the right for 80 wide figures, giving x 100, 220, 340 and a gap of 40 between
    // neighbours.
    QRectF nextFrame() { return QRectF(100 + 120 * m_made++, 100, 80, 60); }

    // The adjustment runs after the default style is set, so its values win, and inside quietly(),
    // so the undo stack holds only what the test does later.
    std::shared_ptr<TXBaseShape> shape(const std::function<void(TXBaseShape&)>& adjust = {})
    {
        auto figure = addShape(nextFrame());
        if (adjust)
            quietly([&] { adjust(*figure); });
        return figure;
    }

    // An asset figure without an asset of its own: shown as an icon.
    std::shared_ptr<TXAssetFigure> iconFigure(const QSizeF& iconSize)
    {
        auto figure = add(TXAssetFigure::create(), nextFrame());
        quietly([&] { figure->setIconSize(iconSize); });
        return figure;
    }

    // A PNG of the test's folder, taken into the project.
    std::shared_ptr<tavlocore::TXAsset> pictureAsset()
    {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The number follows nextFrame(): it is 0 before the first figure and 1 after it.
        const QString path = folder.filePath(QStringLiteral("picture%1.png").arg(m_made));
        // A failed write is reported as null, which imageFigure() passes on, so tests assert on
        // the result before using it.
        if (!image.save(path, "PNG"))
            return nullptr;
        return view->drawing()->project()->assetLibrary()->addAssetFromPathFileTransferOperation(path, 0);
    }

    // An image figure showing a picture as its preview.
    std::shared_ptr<TXAssetFigure> imageFigure()
    {
        const auto asset = pictureAsset();
        if (!asset)
            return nullptr;
        auto figure = tavlocore::TXImageFigure::create();
        // Set before add(), so the figure already has its picture when it reaches the layer.
        quietly([&] { figure->setAssetUUID(asset->uuid()); });
        return add(figure, nextFrame());
    }

    // The figures inspected and the popover shown on the tab.
    FigureShapePopoverController* tabFor(const TXFigureList& figures, const char* tab)
    {
        // The inspection comes before popover(), which needs the Figure module to be in the bar.
        // The tab is clicked only when another one is selected. Null means that the popover could
        // not be opened.
        inspect(figures);
        FigureShapePopoverController* shown = popover();
        if (shown && shown->selectedTabLabel() != QLatin1String(tab))
            showTab(shown, tab);
        settle();
        return shown;
    }

    // The user's drag of the slider's knob ending at the value.
    static void dragSlider(QSlider* slider, int value)
    {
        ASSERT_TRUE(slider && slider->isEnabled());
        // With the knob held down, QSlider reports the change as a drag through sliderMoved, and
        // letting go emits sliderReleased. A plain setValue() would send neither.
        slider->setSliderDown(true);
        slider->setSliderPosition(value);
        slider->setSliderDown(false);
    }

    static void clickCheckbox(QCheckBox* box)
    {
        // Qt ignores clicks on a disabled widget without a word, so this makes a control that is
        // unexpectedly off fail here and not in a later check.
        ASSERT_TRUE(box && box->isVisible() && box->isEnabled());
        QStyleOptionButton option;
        option.initFrom(box);
        // Aims at the part that the style treats as clickable, since the centre of a wide checkbox
        // can lie beyond its label.
        const QRect area = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, area.center());
    }

    // Hides the fixture's undo(), which goes through the Edit menu, and asks the undo manager
    // directly.
    void undo() { view->undoManager()->undo(); }

    int m_made = 0;
};

TEST_F(FigureShapePopoverDisplayTest, MixedOpacitiesShowFullAndTheSliderSetsEveryFigureInPerCent)
{
    const auto half = shape([](TXBaseShape& figure) { figure.setOpacity(0.5); });
    const auto whole = shape([](TXBaseShape& figure) { figure.setOpacity(1.0); });
    FigureShapePopoverController* shown = tabFor({half, whole}, "Options");
    ASSERT_TRUE(shown);
    // The first figure is at 0.5, so following it would show 50; 100 is therefore the answer for
    // mixed values and not a copy of either order.
    EXPECT_EQ(shown->opacitySlider()->value(), 100);
    EXPECT_EQ(shown->opacityField()->text(), QStringLiteral("100%"));

    // The slider counts in per cent: 40 becomes 0.4 on both figures.
    dragSlider(shown->opacitySlider(), 40);
    EXPECT_DOUBLE_EQ(half->opacity(), 0.4);
    EXPECT_DOUBLE_EQ(whole->opacity(), 0.4);
    EXPECT_EQ(shown->opacityField()->text(), QStringLiteral("40%"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Figure Opacity"));

    undo();
    EXPECT_DOUBLE_EQ(half->opacity(), 0.5) << "one step for both";
    EXPECT_DOUBLE_EQ(whole->opacity(), 1.0);
}

TEST_F(FigureShapePopoverDisplayTest, TypedOpacityIsInPerCentAndTextThatIsNoNumberChangesNothing)
{
    const auto first = shape();
    const auto second = shape();
    struct Case {
        const char* typed;
        double opacity; // afterwards, on both
        const char* shows;
    };
    // The rows build on each other, because the same two figures are used throughout. The second
    // row leaves 0.6, and each row after it must keep that value. 150 and -5 are valid numbers
    // that fall outside 0 to 100. A null text means that what the field shows is not checked.
    const Case cases[] = {
        {"25", 0.25, "25%"}, {"60%", 0.6, "60%"}, {"abc", 0.6, nullptr},
        {"nan", 0.6, nullptr}, {"inf", 0.6, nullptr}, {"150", 0.6, nullptr}, {"-5", 0.6, nullptr},
    };
    for (const Case& c : cases) {
        FigureShapePopoverController* shown = tabFor({first, second}, "Options");
        ASSERT_TRUE(shown) << c.typed;
        typeIntoField(shown->opacityField(), QLatin1String(c.typed));
        EXPECT_DOUBLE_EQ(first->opacity(), c.opacity) << c.typed;
        EXPECT_DOUBLE_EQ(second->opacity(), c.opacity) << c.typed;
        if (c.shows)
            EXPECT_EQ(shown->opacityField()->text(), QLatin1String(c.shows)) << c.typed;
    }
}

TEST_F(FigureShapePopoverDisplayTest, MixedIconSizesShowDashesAndTheSliderSetsAQuarterOfTheSide)
{
    const auto large = iconFigure(QSizeF(64, 64));
    const auto small = iconFigure(QSizeF(32, 32));
    FigureShapePopoverController* shown = tabFor({large, small}, "Extras");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->iconSizeField()->text(), QStringLiteral("---"));
    // 64 / 4 = 16. The field shows dashes for the differing sizes, while the slider still needs a
    // position and takes it from the first figure.
    EXPECT_EQ(shown->iconSizeSlider()->value(), 16) << "a quarter of the first figure's width";
    EXPECT_TRUE(shown->displayTabView()->isVisible());
    EXPECT_EQ(shown->displayTabView()->currentIndex(), 0) << "the icon options";

    // The other way round, 20 * 4 = 80, and both sides of the icon get it.
    dragSlider(shown->iconSizeSlider(), 20);
    EXPECT_EQ(large->iconSize(), QSizeF(80, 80));
    EXPECT_EQ(small->iconSize(), QSizeF(80, 80));
    EXPECT_EQ(shown->iconSizeField()->text(), QStringLiteral("80x80"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Icon Size"));

    // Inspected afresh, the sizes now agree, so the field is filled from the figures and has no
    // dashes.
    shown = tabFor({large, small}, "Extras");
    EXPECT_EQ(shown->iconSizeField()->text(), QStringLiteral("80x80"));
    EXPECT_EQ(shown->iconSizeSlider()->value(), 20);

    // One undo has to restore two different sizes, 64 and 32.
    undo();
    EXPECT_EQ(large->iconSize(), QSizeF(64, 64));
    EXPECT_EQ(small->iconSize(), QSizeF(32, 32));
}

TEST_F(FigureShapePopoverDisplayTest, AShadowEffectWritesItsPresetAndFixedOffsetsAreNotEditable)
{
    // The effect number is also the index of its segment. Effects 1 and 2 fix their offsets at 0
    // and 6, so the offset controls must be off for them, while blur stays editable for all four.
    struct Case {
        int effect;
        double blur, x, y;
        bool offsetsEditable;
    };
    // Effect 0 comes last, after the others have been applied, so that clicking it is a real
    // change with a preset of its own to write.
    const Case cases[] = {{1, 8, 0, 6, false}, {2, 5, 0, 6, false}, {3, 16, 12, 12, true}, {0, 10, 4, 4, true}};
    // Blur 2 and x offset -3 match no preset in the table, so finding them again after the undos
    // proves that they were restored.
    const auto first = shape([](TXBaseShape& figure) {
        figure.setShadowed(true);
        figure.setShadowBlur(2);
        figure.setShadowXOffset(-3);
    });
    const auto second = shape([](TXBaseShape& figure) { figure.setShadowed(true); });
    for (const Case& c : cases) {
        FigureShapePopoverController* shown = tabFor({first, second}, "Options");
        ASSERT_TRUE(shown) << c.effect;
        clickSegment(shown->shadowEffectSegments(), c.effect);
        for (const auto& figure : {first, second}) {
            EXPECT_EQ(figure->shadowEffect(), c.effect);
            EXPECT_EQ(figure->shadowBlur(), c.blur) << c.effect;
            EXPECT_EQ(figure->shadowXOffset(), c.x) << c.effect;
            EXPECT_EQ(figure->shadowYOffset(), c.y) << c.effect;
        }
        EXPECT_EQ(undoName(), platform::localizedString("Set Shadow Effect"));

        // Reads the figures back into the controls, so the fields below show the stored preset.
        shown = tabFor({first, second}, "Options");
        EXPECT_EQ(shown->shadowEffectSegments()->selectedSegment(), c.effect);
        EXPECT_EQ(shown->shadowBlurField()->text(), QString::number(c.blur)) << c.effect;
        EXPECT_TRUE(shown->shadowBlurField()->isEnabled());
        EXPECT_TRUE(shown->shadowBlurStepper()->isEnabled());
        EXPECT_EQ(shown->shadowXOffsetField()->isEnabled(), c.offsetsEditable) << c.effect;
        EXPECT_EQ(shown->shadowXOffsetStepper()->isEnabled(), c.offsetsEditable) << c.effect;
        EXPECT_EQ(shown->shadowYOffsetField()->isEnabled(), c.offsetsEditable) << c.effect;
        EXPECT_EQ(shown->shadowYOffsetStepper()->isEnabled(), c.offsetsEditable) << c.effect;
    }

    // One undo for each of the four clicks. Each takes back the effect together with its blur and
    // offsets, so the last one ends at the values set up above.
    undo();
    undo();
    undo();
    undo();
    EXPECT_EQ(first->shadowEffect(), 0);
    EXPECT_EQ(first->shadowBlur(), 2) << "each effect's preset goes with it";
    EXPECT_EQ(first->shadowXOffset(), -3);
}

TEST_F(FigureShapePopoverDisplayTest, AMixedShadowFollowsTheFirstFigureAndAClickShadowsBoth)
{
    // The unshadowed figure is put first on purpose: the checkbox shows the mixture, but the
    // dependent controls go by the first figure and are therefore off.
    const auto plain = shape([](TXBaseShape& figure) { figure.setShadowed(false); });
    const auto shadowed = shape([](TXBaseShape& figure) { figure.setShadowed(true); });
    FigureShapePopoverController* shown = tabFor({plain, shadowed}, "Options");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->shadowEnabledCheckbox()->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(shown->shadowEnabledCheckbox()->isEnabled());
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->useAsTextShadowCheckbox(), shown->shadowColorWell(), shown->shadowBlurField(),
             shown->shadowBlurStepper(), shown->shadowXOffsetField(), shown->shadowYOffsetStepper(),
             shown->shadowEffectSegments()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    // From the mixed state a click means on for both figures. A checkbox with three states would
    // normally pass through the partial one again, and the two clicks that follow check that it
    // does not.
    clickCheckbox(shown->shadowEnabledCheckbox());
    EXPECT_TRUE(plain->isShadowed());
    EXPECT_TRUE(shadowed->isShadowed());
    EXPECT_EQ(undoName(), platform::localizedString("Set Shadowed"));
    clickCheckbox(shown->shadowEnabledCheckbox());
    EXPECT_FALSE(plain->isShadowed()) << "the next click turns it off, not back to mixed";
    EXPECT_FALSE(shadowed->isShadowed());
    clickCheckbox(shown->shadowEnabledCheckbox());
    EXPECT_TRUE(plain->isShadowed());
    EXPECT_EQ(shown->shadowEnabledCheckbox()->checkState(), Qt::Checked) << "on, not mixed";

    // Three clicks, three undos. The last one must bring back the mixture, with one figure
    // shadowed and the other not.
    undo();
    undo();
    undo();
    EXPECT_FALSE(plain->isShadowed());
    EXPECT_TRUE(shadowed->isShadowed());
}

TEST_F(FigureShapePopoverDisplayTest, ShadowColourTextShadowBlurAndOffsetsReachEveryFigure)
{
    const auto first = shape([](TXBaseShape& figure) { figure.setShadowed(true); });
    const auto second = shape([](TXBaseShape& figure) { figure.setShadowed(true); });
    FigureShapePopoverController* shown = tabFor({first, second}, "Options");
    ASSERT_TRUE(shown);

    // The five edits from here to the y offset each leave one step; the undo loop at the end
    // counts on that number.
    pickColor(shown->shadowColorWell(), QColor(Qt::red));
    EXPECT_EQ(first->shadowColor(), QColor(Qt::red));
    EXPECT_EQ(second->shadowColor(), QColor(Qt::red));
    EXPECT_EQ(undoName(), platform::localizedString("Set Shadow Color"));

    clickCheckbox(shown->useAsTextShadowCheckbox());
    EXPECT_TRUE(first->shouldAutoUseAsTextShadow());
    EXPECT_TRUE(second->shouldAutoUseAsTextShadow());
    EXPECT_EQ(undoName(), platform::localizedString("Set Use As Text Shadow For Unfilled Text"));

    typeIntoField(shown->shadowBlurField(), QStringLiteral("7"));
    EXPECT_EQ(first->shadowBlur(), 7);
    EXPECT_EQ(second->shadowBlur(), 7);
    EXPECT_EQ(undoName(), platform::localizedString("Set Shadow Blur"));

    shown = tabFor({first, second}, "Options");
    // The size of a step is not assumed. The test reads the new offset from the first figure and
    // expects the second figure and the field to match it.
    clickStepper(shown->shadowXOffsetStepper(), true);
    const double x = first->shadowXOffset();
    EXPECT_EQ(second->shadowXOffset(), x);
    EXPECT_EQ(shown->shadowXOffsetField()->text(), QString::number(x)) << "the field follows the stepper";
    EXPECT_EQ(undoName(), platform::localizedString("Set Shadow X Offset"));

    typeIntoField(shown->shadowYOffsetField(), QStringLiteral("-5"));
    EXPECT_EQ(first->shadowYOffset(), -5);
    EXPECT_EQ(undoName(), platform::localizedString("Set Shadow Y Offset"));

    const double blur = first->shadowBlur();
    // Blur is 7 by now. Blank text, words and nan are refused, and so are 1000 and -1, which are
    // numbers but out of range.
    for (const char* typed : {"", "   ", "abc", "nan", "1000", "-1"}) {
        typeIntoField(shown->shadowBlurField(), QLatin1String(typed));
        EXPECT_EQ(first->shadowBlur(), blur) << "\"" << typed << "\" changes nothing";
        EXPECT_EQ(second->shadowBlur(), blur) << typed;
    }

    // Five undos reach back past the colour only if the refused entries above left no steps of
    // their own.
    for (int step = 0; step < 5; ++step)
        undo();
    // The starting colour and blur come from the default style, so the test asks only that the
    // edited values are gone.
    EXPECT_NE(first->shadowColor(), QColor(Qt::red));
    EXPECT_FALSE(first->shouldAutoUseAsTextShadow());
    EXPECT_NE(first->shadowBlur(), 7);
}

TEST_F(FigureShapePopoverDisplayTest, WithoutAssetFiguresTheDisplayControlsAreOffAndAutoInflateShowsOn)
{
    const auto figure = shape();
    FigureShapePopoverController* shown = tabFor({figure}, "Extras");
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->showAsSegments()->isEnabled());
    // -1 is no segment at all: a plain shape has none of the three display forms.
    EXPECT_EQ(shown->showAsSegments()->selectedSegment(), -1);
    EXPECT_FALSE(shown->displayTabView()->isVisible());
    EXPECT_FALSE(shown->iconSizeSlider()->isEnabled());
    EXPECT_TRUE(shown->iconSizeField()->text().isEmpty());
    EXPECT_FALSE(shown->previewCaptionCheckbox()->isEnabled());
    EXPECT_FALSE(shown->captionWithinShapeBorderCheckbox()->isEnabled());
    EXPECT_FALSE(shown->previewShapePopUpButton()->isEnabled());
    EXPECT_FALSE(shown->placeholderCheckbox()->isEnabled());
    EXPECT_FALSE(shown->autoInflateBoundsCheckbox()->isEnabled());
    // On although disabled. This is how the box looks when no inspected figure has the setting,
    // and not a value read from the shape.
    EXPECT_EQ(shown->autoInflateBoundsCheckbox()->checkState(), Qt::Checked);
}

TEST_F(FigureShapePopoverDisplayTest, ATextFigureWithAnAttachmentShowsTheIconOptions)
{
    const auto text = addText(nextFrame(), QStringLiteral("Attached"));
    const auto asset = pictureAsset();
    ASSERT_TRUE(asset);
    // The attachment is the figure's secondary asset; the text stays its main content. That is why
    // segment 2, the text form, is selected while the icon page is the one shown.
    quietly([&] { text->setSecondaryAssetUUID(asset->uuid()); });
    ASSERT_TRUE(text->isDisplayingAsTextFigureWithAttachment());
    FigureShapePopoverController* shown = tabFor({text}, "Extras");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->showAsSegments()->selectedSegment(), 2);
    EXPECT_TRUE(shown->showAsSegments()->isEnabledForSegment(0)) << "its attachment can show as an icon";
    EXPECT_TRUE(shown->displayTabView()->isVisible());
    EXPECT_EQ(shown->displayTabView()->currentIndex(), 0);
    EXPECT_TRUE(shown->iconSizeSlider()->isEnabled());
    EXPECT_EQ(shown->iconSizeField()->text(), QStringLiteral("64x64"));
    // Captions belong to previews, so the caption box stays off even though the icon controls are
    // on.
    EXPECT_FALSE(shown->previewCaptionCheckbox()->isEnabled());
}

TEST_F(FigureShapePopoverDisplayTest, ATextFigureInAShapeOtherThanTheRectangleCanGrowToAvoidClipping)
{
    const auto boxed = addText(nextFrame(), QStringLiteral("Boxed"));
    const auto round = addText(nextFrame(), QStringLiteral("Round"));
    // The shape alone makes the difference: both figures are text figures made in the same way,
    // and only the one in a circle can toggle the setting.
    quietly([&] { round->setShapeShifterName(QStringLiteral("Circle")); });
    ASSERT_FALSE(boxed->canToggleAutoInflateBoundsToAvoidClipping());
    ASSERT_TRUE(round->canToggleAutoInflateBoundsToAvoidClipping());

    FigureShapePopoverController* shown = tabFor({boxed}, "Extras");
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->autoInflateBoundsCheckbox()->isEnabled());

    shown = tabFor({round}, "Extras");
    ASSERT_TRUE(shown->autoInflateBoundsCheckbox()->isEnabled());
    // Enabled, the box shows the figure's own value, which is off to begin with.
    EXPECT_EQ(shown->autoInflateBoundsCheckbox()->checkState(), Qt::Unchecked);
    clickCheckbox(shown->autoInflateBoundsCheckbox());
    EXPECT_TRUE(round->autoInflateToAvoidClipping());
    EXPECT_EQ(undoName(), platform::localizedString("Set Auto Inflate Bounds"));
    undo();
    EXPECT_FALSE(round->autoInflateToAvoidClipping());
}

TEST_F(FigureShapePopoverDisplayTest, WithNothingInspectedTheControlsAreOffAndTheirActionsDoNothing)
{
    const auto figure = shape([](TXBaseShape& made) { made.setOpacity(0.3); });
    // Built directly and given no inspector, so it has nothing to inspect while the project window
    // still holds a figure.
    FigureShapePopoverController alone;
    // isVisible() is false for every child of a hidden window, so without this the check on the
    // tab view would pass whatever refresh() did.
    alone.view()->show();
    alone.refresh();
    EXPECT_FALSE(alone.shadowEnabledCheckbox()->isEnabled());
    EXPECT_FALSE(alone.shadowBlurField()->isEnabled());
    EXPECT_FALSE(alone.opacitySlider()->isEnabled());
    EXPECT_FALSE(alone.showAsSegments()->isEnabled());
    EXPECT_FALSE(alone.displayTabView()->isVisible());
    EXPECT_TRUE(alone.iconSizeField()->text().isEmpty());

    const QString before = undoName();
    // Moves the slider to 10 first, so an action that wrote to the figure would change its 0.3 to
    // 0.1. The actions are called directly because disabled controls take no input.
    alone.opacitySlider()->setValue(10);
    alone.takeOpacityFrom(alone.opacitySlider());
    alone.takeShadowEffectFrom(alone.shadowEffectSegments());
    alone.takeShowAsFrom(alone.showAsSegments());
    alone.takeIconSizeFrom(alone.iconSizeSlider());
    EXPECT_DOUBLE_EQ(figure->opacity(), 0.3);
    EXPECT_EQ(undoName(), before);
}

TEST_F(FigureShapePopoverDisplayTest, APreviewShowsItsOptionsAndTheShapeAndShowAsChoicesReachTheFigure)
{
    const auto picture = imageFigure();
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->isDisplayingAsPreview());
    FigureShapePopoverController* shown = tabFor({picture}, "Extras");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->showAsSegments()->isEnabled());
    // Segment 0 is the icon, 1 the preview and 2 the text figure. The pages of the tab view are
    // numbered separately: 0 for the icon options and 1 for the preview options.
    EXPECT_EQ(shown->showAsSegments()->selectedSegment(), 1);
    EXPECT_TRUE(shown->showAsSegments()->isEnabledForSegment(0));
    EXPECT_TRUE(shown->showAsSegments()->isEnabledForSegment(1));
    EXPECT_FALSE(shown->showAsSegments()->isEnabledForSegment(2)) << "a picture has no text figure form";
    EXPECT_TRUE(shown->displayTabView()->isVisible());
    EXPECT_EQ(shown->displayTabView()->currentIndex(), 1) << "the preview options";
    EXPECT_TRUE(shown->previewCaptionCheckbox()->isEnabled());
    EXPECT_TRUE(shown->previewShapePopUpButton()->isEnabled());
    EXPECT_TRUE(shown->placeholderCheckbox()->isEnabled());
    ASSERT_GT(shown->previewShapePopUpButton()->count(), 2) << "\"None\", a separator and the shapes";
    EXPECT_EQ(shown->previewShapePopUpButton()->currentIndex(), 0);

    // Found by the item's data, the shape's name, and not by the label on show. Index 0 is
    // \"None\" and 1 the separator, so a real shape lies above 1.
    const int circle = shown->previewShapePopUpButton()->findData(QStringLiteral("Circle"));
    ASSERT_GT(circle, 1);
    choosePopUpItem(shown->previewShapePopUpButton(), circle);
    EXPECT_EQ(picture->previewShapeShifterName(), QStringLiteral("Circle"));
    EXPECT_EQ(undoName(), platform::localizedString("Set Preview Shape"));
    // Inspected again, so the selected item now comes from the shape stored in the figure.
    shown = tabFor({picture}, "Extras");
    EXPECT_EQ(shown->previewShapePopUpButton()->currentIndex(), circle);

    choosePopUpItem(shown->previewShapePopUpButton(), 0);
    EXPECT_TRUE(picture->previewShapeShifterName().isEmpty()) << "\"None\" removes the shape";

    clickCheckbox(shown->placeholderCheckbox());
    EXPECT_TRUE(picture->isPlaceholder());
    EXPECT_EQ(undoName(), platform::localizedString("Set Placeholder"));

    clickCheckbox(shown->previewCaptionCheckbox());
    EXPECT_TRUE(picture->isDisplayingAsPreviewWithCaptions());
    EXPECT_EQ(undoName(), platform::localizedString("Set Preview Caption"));
    // The box for captions inside the border depends on the caption being on, so the figure is
    // inspected again before it is used.
    shown = tabFor({picture}, "Extras");
    ASSERT_TRUE(shown->captionWithinShapeBorderCheckbox()->isEnabled()) << "with the caption on";
    clickCheckbox(shown->captionWithinShapeBorderCheckbox());
    EXPECT_TRUE(picture->isCaptionWithinShapeBorder());
    EXPECT_EQ(undoName(), platform::localizedString("Set Caption Within Shape"));

    clickSegment(shown->showAsSegments(), 0);
    EXPECT_EQ(picture->displayingAs(), tavlocore::kTXDisplayingAsIcon);
    EXPECT_EQ(undoName(), platform::localizedString("Set Preview Drawn"));
    // Fetched without inspecting again: the popover must have switched to the icon page by itself
    // after the click.
    shown = module()->shapePopoverController();
    EXPECT_TRUE(shown->displayTabView()->isVisible());
    EXPECT_EQ(shown->displayTabView()->currentIndex(), 0) << "the icon options";
    EXPECT_TRUE(shown->iconSizeSlider()->isEnabled());

    // The undos run newest first: the icon form, the caption inside the border, the caption, then
    // the placeholder. The two shape choices made before them stay on the stack.
    undo();
    EXPECT_TRUE(picture->isDisplayingAsPreview());
    undo();
    EXPECT_FALSE(picture->isCaptionWithinShapeBorder());
    undo();
    EXPECT_FALSE(picture->isDisplayingAsPreviewWithCaptions());
    undo();
    EXPECT_FALSE(picture->isPlaceholder());
}

} // namespace
} // namespace tavlo::journeys
