// The Options and Extras tabs of the Figure popover: the drop shadow and the
// opacity of the selected figures, and how figures that show an asset show
// it (icon, preview or text figure, with the icon size, the caption, the
// preview's shape, the placeholder switch and the growth to avoid clipping).
#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "project/InfoFieldCombiner.h"
#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "controls/text/NumberFormatter.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <optional>

namespace inspector {

using tavlocore::TXAssetFigure;
using tavlocore::TXBaseFigure;
using tavlocore::TXFigureList;

namespace {

using figurepopover::makeCheckbox;

// Limits for typed and stepped values: the blur runs from 0 to 100 and each offset from -100 to
// 100, both ends included. The presets go straight to the figures without passing these limits, so
// a new preset has to stay within them by itself.
constexpr int kMaximumShadowBlur = 100;
constexpr int kMaximumShadowOffset = 100;
// The icon size slider stands for a quarter of the icon's width.
constexpr double kIconSizePerSliderStep = 4.0;
// Page indexes of the stacked widget on the Extras tab. takeShowAsFrom uses the icon or preview
// mode itself as the page index, so these numbers have to stay equal to the segment order Icon,
// Preview.
enum DisplayPage : int { kIconPage = 0, kPreviewPage = 1 };

// The three numbers that an effect segment writes to a figure in one go.
struct ShadowPreset {
    double blur;
    double xOffset;
    double yOffset;
};

// The effect is the index of a segment: 0 Standard, 1 Below, 2 Sharp, 3 Far. Standard has no case
// of its own and comes from the default, as does any number outside 1 to 3, so the result is a
// usable preset for whatever effect comes in.
ShadowPreset shadowPresetOfEffect(int effect)
{
    switch (effect) {
    case 1:
        return {8, 0, 6};
    case 2:
        return {5, 0, 6};
    case 3:
        return {16, 12, 12};
    default:
        return {10, 4, 4};
    }
}

// The presets that fix the offsets leave nothing to type.
bool areShadowOffsetsEditable(int effect)
{
    // Effects 1 and 2 both place the shadow at 0, 6 and differ only in blur, 8 against 5. Standard
    // and Far leave their offsets open to typing.
    return effect != 1 && effect != 2;
}

// Rounds each side to a whole number for display only: 47.6 by 48 reads "48x48".
QString iconSizeText(const QSizeF& size)
{
    return QString::asprintf("%.0fx%.0f", size.width(), size.height());
}

QString opacityText(double percent)
{
    return QString::asprintf("%.0f%%", percent);
}

// Compares exactly, where QSizeF's own operator== is approximate. The icon size combiner uses it,
// so two sizes with any difference at all count as mixed.
bool sameSize(const QSizeF& a, const QSizeF& b)
{
    return a.width() == b.width() && a.height() == b.height();
}

// Both ends of the range can be reached. The parent owns the stepper, so the returned pointer must
// not be deleted by the caller.
figurepopover::ButtonOnlyStepper* makeStepper(QWidget* parent, const char* objectName, int minimum, int maximum)
{
    auto* stepper = new figurepopover::ButtonOnlyStepper(parent, objectName);
    stepper->setRange(minimum, maximum);
    stepper->setSingleStep(1);
    return stepper;
}

QSlider* makeSlider(QWidget* parent, const char* objectName, int minimum, int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(objectName));
    slider->setRange(minimum, maximum);
    return slider;
}

// Moves the slider without running its action; otherwise showing a value would write it back to
// the figures as a new undo step. QSlider clamps a value outside its range to the nearest end.
void setSliderValue(QSlider* slider, int value)
{
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

// The same silence for a text field: signals stay blocked until the function returns, so text set
// from here does not count as typed.
void setFieldText(controls::HVTextField* field, const QString& text)
{
    const QSignalBlocker quiet(field);
    field->setStringValue(text);
}

// The state a check box was clicked to; once clicked it is on or off, so the
// next clicks no longer pass through the mixed state.
bool takeCheckState(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    if (!box)
        return false;
    // A click on a tristate box goes from unchecked to partial before it reaches checked, so
    // partial has to count as on. The answer is read before the box is rewritten below. A sender
    // that is no check box has already returned off.
    const bool on = box->checkState() != Qt::Unchecked;
    if (box->isTristate())
        figurepopover::setCheckState(box, false, on);
    return on;
}

// A typed number within the field's range; the field refuses others.
std::optional<double> typedNumberOfField(const controls::HVTextField* field)
{
    // Limits count only when the field has a NumberFormatter, and each one is optional. Both are
    // inclusive: in the opacity field, with 0 to 100, a typed 100 passes and 101 gives nothing,
    // which makes the caller leave the figures alone.
    const std::optional<double> typed = figurepopover::finiteNumberOfField(field);
    if (!typed)
        return std::nullopt;
    if (auto numbers = std::dynamic_pointer_cast<controls::NumberFormatter>(field->formatter())) {
        if (numbers->minimum() && *typed < *numbers->minimum())
            return std::nullopt;
        if (numbers->maximum() && *typed > *numbers->maximum())
            return std::nullopt;
    }
    return typed;
}

// The number a shadow control sends; none for a field without a finite number.
std::optional<double> shadowNumberOfSender(QObject* sender)
{
    // Blank text gives no number, so emptying a field leaves the shadow unchanged instead of
    // setting it to zero. A field is held to its formatter's limits, while a stepper or slider has
    // already been kept within its own range by Qt.
    if (auto* field = qobject_cast<controls::HVTextField*>(sender)) {
        if (!hvcore::containsText(field->stringValue()))
            return std::nullopt;
        return typedNumberOfField(field);
    }
    if (auto* stepper = qobject_cast<QSpinBox*>(sender))
        return stepper->value();
    if (auto* slider = qobject_cast<QAbstractSlider*>(sender))
        return slider->value();
    return std::nullopt;
}

// Keeps the order of the selection and drops figures of other types, so an empty result means
// there is nothing for the Extras actions to change. The pointers do not own the figures: use them
// within the running action and do not store them.
std::vector<TXAssetFigure*> assetFiguresOf(const TXFigureList& figures)
{
    std::vector<TXAssetFigure*> assets;
    for (const auto& figure : figures)
        if (auto* asset = dynamic_cast<TXAssetFigure*>(figure.get()))
            assets.push_back(asset);
    return assets;
}

} // namespace

// Builds the controls without looking at the selection; refreshOptions fills them and sets what is
// enabled. The tab is returned without a parent, so the caller has to place it in a widget that
// will own it. The controls are children of the tab and die with it.
QWidget* FigureShapePopoverController::makeOptionsTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("optionsTab"));
    auto* layout = new QVBoxLayout(tab);
    const auto label = [tab](const char* text) { return new QLabel(platform::localizedString(text), tab); };

    auto* shadowRow = new QHBoxLayout;
    m_shadowEnabledCheckbox = makeCheckbox(tab, "shadowEnabledCheckbox", "Shadow");
    // Actions are named by string, so the compiler does not notice when a take...From method is
    // renamed or misspelled. The names here have to be changed together with the methods.
    figurepopover::connectAction(m_shadowEnabledCheckbox, this, "takeShadowEnabledFrom:");
    shadowRow->addWidget(m_shadowEnabledCheckbox);
    m_shadowColorWell = new controls::HVColorWell(tab);
    m_shadowColorWell->setObjectName(QStringLiteral("shadowColorWell"));
    m_shadowColorWell->setToolTip(platform::localizedString("Shadow Color"));
    m_shadowColorWell->setFixedSize(44, 22);
    figurepopover::connectAction(m_shadowColorWell, this, "takeShadowColorFrom:");
    shadowRow->addWidget(m_shadowColorWell);
    shadowRow->addStretch();
    layout->addLayout(shadowRow);

    m_useAsTextShadowCheckbox =
        makeCheckbox(tab, "useAsTextShadowCheckbox", "Use As Text Shadow For Unfilled Text");
    figurepopover::connectAction(m_useAsTextShadowCheckbox, this, "takeUseAsTextShadowFrom:");
    layout->addWidget(m_useAsTextShadowCheckbox);

    auto* grid = new QGridLayout;
    // Builds one row of title, field and stepper. Field and stepper get the same range and the
    // same action, so the take method tells them apart by its sender. The two pointers come in by
    // reference because the row fills the controller's members.
    const auto numberRow = [&](int row, const char* title, QPointer<controls::HVTextField>& field,
                               const char* fieldName, QPointer<figurepopover::ButtonOnlyStepper>& stepper,
                               const char* stepperName, int minimum, int maximum, const char* action) {
        grid->addWidget(label(title), row, 0);
        field = figurepopover::makeNumberField(tab, fieldName, 0, double(minimum), double(maximum));
        field->setFixedWidth(50);
        figurepopover::connectAction(field, this, action);
        grid->addWidget(field, row, 1);
        stepper = makeStepper(tab, stepperName, minimum, maximum);
        figurepopover::connectAction(stepper, this, action);
        grid->addWidget(stepper, row, 2);
    };
    numberRow(0, "Blur:", m_shadowBlurField, "shadowBlurField", m_shadowBlurStepper, "shadowBlurStepper", 0,
              kMaximumShadowBlur, "takeShadowBlurFrom:");
    numberRow(1, "X Offset:", m_shadowXOffsetField, "shadowXOffsetField", m_shadowXOffsetStepper,
              "shadowXOffsetStepper", -kMaximumShadowOffset, kMaximumShadowOffset, "takeShadowXOffsetFrom:");
    numberRow(2, "Y Offset:", m_shadowYOffsetField, "shadowYOffsetField", m_shadowYOffsetStepper,
              "shadowYOffsetStepper", -kMaximumShadowOffset, kMaximumShadowOffset, "takeShadowYOffsetFrom:");
    // The empty fourth column takes the spare width, which keeps title, field and stepper close
    // together on the left.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    m_shadowEffectSegments = new controls::SegmentedControl(tab);
    m_shadowEffectSegments->setObjectName(QStringLiteral("shadowEffectSegments"));
    m_shadowEffectSegments->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    m_shadowEffectSegments->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The position of a title is the effect number stored in the figure and looked up by
    // shadowPresetOfEffect. Reordering the titles would change the meaning of effects already
    // stored.
    const char* const effectTitles[] = {"Standard", "Below", "Sharp", "Far"};
    m_shadowEffectSegments->setSegmentCount(4);
    for (int effect = 0; effect < 4; ++effect)
        m_shadowEffectSegments->setLabelForSegment(platform::localizedString(effectTitles[effect]), effect);
    figurepopover::connectAction(m_shadowEffectSegments, this, "takeShadowEffectFrom:");
    layout->addWidget(m_shadowEffectSegments, 0, Qt::AlignLeft);

    auto* opacityRow = new QHBoxLayout;
    opacityRow->addWidget(label("Opacity:"));
    // Slider and field both work in per cent and share one action; the division down to the
    // figure's 0 to 1 range happens in takeOpacityFrom.
    m_opacitySlider = makeSlider(tab, "opacitySlider", 0, 100);
    figurepopover::connectAction(m_opacitySlider, this, "takeOpacityFrom:");
    opacityRow->addWidget(m_opacitySlider, 1);
    m_opacityField = new controls::HVTextField(tab);
    m_opacityField->setObjectName(QStringLiteral("opacityField"));
    // Per cent as typed: "40" and "40%" are both forty per cent.
    auto percent = std::make_shared<controls::NumberFormatter>();
    percent->setNumberStyle(controls::NumberFormatter::Style::Percent);
    // A multiplier of 1 keeps the parsed number in per cent, which is also the unit of the limits
    // below. A typed 40 arrives as 40 and becomes 0.4 only when it is written to the figures.
    percent->setMultiplier(1.0);
    percent->setMinimum(0.0);
    percent->setMaximum(100.0);
    m_opacityField->setFormatter(percent);
    m_opacityField->setFixedWidth(50);
    figurepopover::connectAction(m_opacityField, this, "takeOpacityFrom:");
    opacityRow->addWidget(m_opacityField);
    layout->addLayout(opacityRow);
    layout->addStretch();
    return tab;
}

// Like the Options tab, it comes back without a parent and shows nothing of the selection until
// refreshOptions runs. The options for icon and preview share one stacked widget, while the two
// check boxes at the bottom lie outside it and stay visible in each mode.
QWidget* FigureShapePopoverController::makeExtrasTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("extrasTab"));
    auto* layout = new QVBoxLayout(tab);

    auto* showAsRow = new QHBoxLayout;
    showAsRow->addWidget(new QLabel(platform::localizedString("Show As:"), tab));
    m_showAsSegments = new controls::SegmentedControl(tab);
    m_showAsSegments->setObjectName(QStringLiteral("showAsSegments"));
    m_showAsSegments->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    m_showAsSegments->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Segment positions double as display modes: takeShowAsFrom hands the selected index to
    // setDisplayingAs, and refreshOptions uses the mode constants as segment indexes. The order
    // here has to match those constants.
    const char* const showAsTitles[] = {"Icon", "Preview", "Text"};
    m_showAsSegments->setSegmentCount(3);
    for (int mode = 0; mode < 3; ++mode)
        m_showAsSegments->setLabelForSegment(platform::localizedString(showAsTitles[mode]), mode);
    figurepopover::connectAction(m_showAsSegments, this, "takeShowAsFrom:");
    showAsRow->addWidget(m_showAsSegments);
    showAsRow->addStretch();
    layout->addLayout(showAsRow);

    m_displayTabView = new QStackedWidget(tab);
    m_displayTabView->setObjectName(QStringLiteral("displayTabView"));

    auto* iconPage = new QWidget(m_displayTabView);
    iconPage->setObjectName(QStringLiteral("iconOptions"));
    auto* iconLayout = new QHBoxLayout(iconPage);
    iconLayout->addWidget(new QLabel(platform::localizedString("Icon Size:"), iconPage));
    // The limits are icon sides divided by 4, the same unit that takeIconSizeFrom multiplies back.
    // Slider value 12 therefore stands for a side of 48. The conversion to int drops any
    // remainder.
    m_iconSizeSlider = makeSlider(iconPage, "iconSizeSlider",
                                  int(tavlocore::kTXAssetFigureMinimumIconSide / kIconSizePerSliderStep),
                                  int(tavlocore::kTXAssetFigureMaximumIconSide / kIconSizePerSliderStep));
    figurepopover::connectAction(m_iconSizeSlider, this, "takeIconSizeFrom:");
    iconLayout->addWidget(m_iconSizeSlider, 1);
    m_iconSizeField = new controls::HVTextField(iconPage);
    m_iconSizeField->setObjectName(QStringLiteral("iconSizeField"));
    // It shows the size; the slider sets it.
    m_iconSizeField->setReadOnly(true);
    // Keeps the field out of the tab order and from taking focus on a click, since nothing can be
    // typed there.
    m_iconSizeField->setFocusPolicy(Qt::NoFocus);
    m_iconSizeField->setFixedWidth(70);
    iconLayout->addWidget(m_iconSizeField);
    // The pages go in by ascending index, so each one lands on the number that DisplayPage gives
    // it.
    m_displayTabView->insertWidget(kIconPage, iconPage);

    auto* previewPage = new QWidget(m_displayTabView);
    previewPage->setObjectName(QStringLiteral("previewOptions"));
    auto* previewLayout = new QVBoxLayout(previewPage);
    m_previewCaptionCheckbox = makeCheckbox(previewPage, "previewCaptionCheckbox", "Caption");
    figurepopover::connectAction(m_previewCaptionCheckbox, this, "takePreviewCaptionEnabledFrom:");
    previewLayout->addWidget(m_previewCaptionCheckbox);
    m_captionWithinShapeBorderCheckbox =
        makeCheckbox(previewPage, "captionWithinShapeBorderCheckbox", "Caption Within Shape");
    figurepopover::connectAction(m_captionWithinShapeBorderCheckbox, this,
                                 "takeCaptionWithinShapeBorderEnabledFrom:");
    previewLayout->addWidget(m_captionWithinShapeBorderCheckbox);
    auto* shapeRow = new QHBoxLayout;
    shapeRow->addWidget(new QLabel(platform::localizedString("Preview Shape:"), previewPage));
    // The Shape tab's set-up fills it with "None" and the shapes.
    m_previewShapePopUpButton = new QComboBox(previewPage);
    // Each shape item is expected to carry the shape's name as its data: refreshOptions finds the
    // item by that name and takePreviewShapeFrom reads it back. Item 0 has to be "None", since it
    // is also the fallback for a name that is not in the list.
    m_previewShapePopUpButton->setObjectName(QStringLiteral("previewShapePopUpButton"));
    figurepopover::connectAction(m_previewShapePopUpButton, this, "takePreviewShapeFrom:");
    shapeRow->addWidget(m_previewShapePopUpButton, 1);
    previewLayout->addLayout(shapeRow);
    m_displayTabView->insertWidget(kPreviewPage, previewPage);
    layout->addWidget(m_displayTabView);

    m_autoInflateBoundsCheckbox = makeCheckbox(tab, "autoInflateBoundsCheckbox", "Auto Inflate Bounds");
    figurepopover::connectAction(m_autoInflateBoundsCheckbox, this, "takeAutoInflateBoundsEnabledFrom:");
    layout->addWidget(m_autoInflateBoundsCheckbox);
    m_placeholderCheckbox = makeCheckbox(tab, "placeholderCheckbox", "Placeholder");
    figurepopover::connectAction(m_placeholderCheckbox, this, "takePlaceholderToggleFrom:");
    layout->addWidget(m_placeholderCheckbox);
    layout->addStretch();
    return tab;
}

// Goes through the selected figures once to gather each property, then writes the results to the
// controls of both tabs. Signals are blocked or the helpers used while values are set, so that
// showing a selection does not change it. Enabled states are set here too, some of them read back
// from controls set a few lines earlier, so the order of the second half matters.
void FigureShapePopoverController::refreshOptions()
{
    // Called for its effect alone, and first, because the controls are used below without null
    // checks.
    view();
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());

    // One combiner for each property. Its first() stays empty when no figure offered a value, and
    // isMixed() tells that the offered values differ.
    project::InfoFieldCombiner<bool> shadowed;
    project::InfoFieldCombiner<bool> useAsTextShadow;
    project::InfoFieldCombiner<QColor> shadowColor;
    project::InfoFieldCombiner<double> shadowBlur;
    project::InfoFieldCombiner<double> shadowXOffset;
    project::InfoFieldCombiner<double> shadowYOffset;
    project::InfoFieldCombiner<int> shadowEffect;
    project::InfoFieldCombiner<bool> placeholder;
    project::InfoFieldCombiner<bool> autoInflate;
    project::InfoFieldCombiner<bool> canToggleAutoInflate;
    project::InfoFieldCombiner<int> displayMode;
    project::InfoFieldCombiner<bool> captionShown;
    project::InfoFieldCombiner<bool> captionWithinBorder;
    project::InfoFieldCombiner<QString> previewShapeName;
    project::InfoFieldCombiner<QSizeF> iconSize(sameSize);
    project::InfoFieldCombiner<double> opacity;
    // Lets the loop stop early in a large selection once further values could not change any
    // combiner. A combiner added above belongs in this list as well, or the loop could end before
    // its values have been compared. Without asset figures the asset combiners receive nothing and
    // so do not become mixed, and the loop runs to the end.
    const auto allMixed = [&] {
        return shadowed.isMixed() && useAsTextShadow.isMixed() && shadowColor.isMixed() && shadowBlur.isMixed()
            && shadowXOffset.isMixed() && shadowYOffset.isMixed() && shadowEffect.isMixed() && placeholder.isMixed()
            && autoInflate.isMixed() && canToggleAutoInflate.isMixed() && displayMode.isMixed()
            && captionShown.isMixed() && captionWithinBorder.isMixed() && previewShapeName.isMixed()
            && iconSize.isMixed() && opacity.isMixed();
    };
    bool seenAsset = false;
    bool anyCanDisplayAsIcon = false;
    bool anyCanDisplayAsPreview = false;
    bool anyCanDisplayAsTextFigure = false;
    bool lastIsTextFigureWithAttachment = false;
    for (const auto& shared : figures) {
        const TXBaseFigure& figure = *shared;
        shadowed.offerMade([&] { return figure.isShadowed(); });
        useAsTextShadow.offerMade([&] { return figure.shouldAutoUseAsTextShadow(); });
        shadowColor.offerMade([&] { return figure.shadowColor(); });
        shadowBlur.offerMade([&] { return figure.shadowBlur(); });
        shadowXOffset.offerMade([&] { return figure.shadowXOffset(); });
        shadowYOffset.offerMade([&] { return figure.shadowYOffset(); });
        shadowEffect.offerMade([&] { return figure.shadowEffect(); });
        if (const auto* asset = dynamic_cast<const TXAssetFigure*>(&figure)) {
            seenAsset = true;
            // Only figures that can be placeholders offer a value, so an empty combiner later
            // means that the check box has nothing to act on and is disabled.
            if (asset->canBePlaceholder())
                placeholder.offerMade([&] { return asset->isPlaceholder(); });
            autoInflate.offerMade([&] { return asset->autoInflateToAvoidClipping(); });
            canToggleAutoInflate.offerMade([&] { return asset->canToggleAutoInflateBoundsToAvoidClipping(); });
            displayMode.offerMade([&] { return asset->displayingAs(); });
            // These three add up over the selection: one figure that can use a mode is enough to
            // open its segment.
            anyCanDisplayAsIcon = anyCanDisplayAsIcon || asset->canDisplayAsIcon();
            anyCanDisplayAsPreview = anyCanDisplayAsPreview || asset->canDisplayAsPreview();
            anyCanDisplayAsTextFigure = anyCanDisplayAsTextFigure || asset->canDisplayAsTextFigure();
            // Assigned anew for each asset figure, not accumulated, so after the loop it describes
            // the last asset figure visited.
            lastIsTextFigureWithAttachment = asset->isDisplayingAsTextFigureWithAttachment();
            // Caption and shape are gathered from figures shown as a preview only. An icon in the
            // same selection therefore cannot turn these three properties mixed.
            if (asset->isDisplayingAsPreview()) {
                captionShown.offerMade([&] { return asset->isDisplayingAsPreviewWithCaptions(); });
                captionWithinBorder.offerMade([&] { return asset->isCaptionWithinShapeBorder(); });
                previewShapeName.offerMade([&] { return asset->previewShapeShifterName(); });
            }
            // A text figure with an attachment has an icon size to show as well, so it is gathered
            // along with the real icons.
            if (asset->displayingAs() == tavlocore::kTXDisplayingAsIcon || lastIsTextFigureWithAttachment)
                iconSize.offerMade([&] { return asset->iconSize(); });
        }
        opacity.offerMade([&] { return figure.opacity(); });
        if (allMixed())
            break;
    }

    const bool seenAny = !figures.empty();
    const bool shadowOn = shadowed.first().value_or(false);
    const int firstEffect = shadowEffect.first().value_or(0);
    // -1 stands for no common mode, either because there is no asset figure or because the modes
    // differ. It selects no segment, matches neither page below and keeps the preview options
    // disabled.
    const int mode = seenAsset ? displayMode.shown(-1, -1) : -1;

    // Enabling follows the first figure's shadow, also when the figures differ.
    m_shadowEnabledCheckbox->setEnabled(seenAny);
    m_useAsTextShadowCheckbox->setEnabled(shadowOn);
    m_shadowColorWell->setEnabled(shadowOn);
    m_shadowBlurField->setEnabled(shadowOn);
    m_shadowBlurStepper->setEnabled(shadowOn);
    // The offsets need both a shadow and an effect that leaves them open. With the shadow on and
    // effect 1, the blur controls are enabled and the four offset controls are not; the other
    // three copy the state of this field.
    m_shadowXOffsetField->setEnabled(shadowOn && areShadowOffsetsEditable(firstEffect));
    const bool offsetsEnabled = m_shadowXOffsetField->isEnabled();
    m_shadowXOffsetStepper->setEnabled(offsetsEnabled);
    m_shadowYOffsetField->setEnabled(offsetsEnabled);
    m_shadowYOffsetStepper->setEnabled(offsetsEnabled);
    m_shadowEffectSegments->setEnabled(shadowOn);
    m_opacitySlider->setEnabled(seenAny);
    m_opacityField->setEnabled(seenAny);

    figurepopover::setCheckState(m_shadowEnabledCheckbox, shadowed.isMixed(), shadowOn);
    // With nothing selected the well keeps its last colour and is merely disabled.
    if (seenAny) {
        // Without the blocker, setting the colour could run takeShadowColorFrom and write the
        // shown colour to all the selected figures.
        const QSignalBlocker quiet(m_shadowColorWell);
        m_shadowColorWell->setColor(shadowColor.shown(QColor(Qt::black)));
    }
    figurepopover::setCheckState(m_useAsTextShadowCheckbox, useAsTextShadow.isMixed(),
                                 useAsTextShadow.first().value_or(false));
    // Shows the first figure's value even when the figures differ, cut towards zero so that the
    // field agrees with the whole-number stepper: 7.9 reads 7 and -3.7 reads -3. The figure itself
    // keeps its fraction. With no value both controls stay as they were.
    const auto showWhole = [](const project::InfoFieldCombiner<double>& gathered, controls::HVTextField* field,
                              QAbstractSpinBox* stepper) {
        if (!gathered.first())
            return;
        const double whole = std::trunc(*gathered.first());
        figurepopover::setFieldNumber(field, whole);
        figurepopover::setStepperValue(stepper, whole);
    };
    showWhole(shadowBlur, m_shadowBlurField, m_shadowBlurStepper);
    showWhole(shadowXOffset, m_shadowXOffsetField, m_shadowXOffsetStepper);
    showWhole(shadowYOffset, m_shadowYOffsetField, m_shadowYOffsetStepper);
    {
        const QSignalBlocker quiet(m_shadowEffectSegments);
        // Passes -1, not firstEffect, when no figure gave an effect, because firstEffect would
        // then be 0 and mark Standard.
        m_shadowEffectSegments->setSelectedSegment(shadowEffect.first() ? firstEffect : -1);
    }

    m_placeholderCheckbox->setEnabled(placeholder.hasValue());
    figurepopover::setCheckState(m_placeholderCheckbox, placeholder.isMixed(), placeholder.shown(false));

    m_autoInflateBoundsCheckbox->setEnabled(canToggleAutoInflate.shown(false));
    figurepopover::setCheckState(m_autoInflateBoundsCheckbox, autoInflate.isMixed(),
                                 autoInflate.shown(false, true));

    m_showAsSegments->setEnabled(seenAsset);
    // The icon segment also opens for a text figure with an attachment, even if no selected figure
    // reports that it can be displayed as an icon.
    m_showAsSegments->setEnabledForSegment(anyCanDisplayAsIcon || lastIsTextFigureWithAttachment,
                                           tavlocore::kTXDisplayingAsIcon);
    m_showAsSegments->setEnabledForSegment(anyCanDisplayAsPreview, tavlocore::kTXDisplayingAsPreview);
    m_showAsSegments->setEnabledForSegment(anyCanDisplayAsTextFigure, tavlocore::kTXDisplayingAsTextFigure);
    {
        const QSignalBlocker quiet(m_showAsSegments);
        m_showAsSegments->setSelectedSegment(mode);
    }

    // The attachment case brings up the icon page although the selected mode may be text, because
    // that is where the icon size is set.
    const bool showsIconOptions = mode == tavlocore::kTXDisplayingAsIcon || lastIsTextFigureWithAttachment;
    if (showsIconOptions) {
        m_displayTabView->setCurrentIndex(kIconPage);
        m_displayTabView->setVisible(true);
    } else if (mode == tavlocore::kTXDisplayingAsPreview) {
        m_displayTabView->setCurrentIndex(kPreviewPage);
        m_displayTabView->setVisible(true);
    } else {
        // Neither page applies to plain text, to mixed modes or to a selection without asset
        // figures, so the stack is hidden, with the icon page left as the current one.
        m_displayTabView->setCurrentIndex(kIconPage);
        m_displayTabView->setVisible(false);
    }

    // Needs one common mode: a selection of one icon and one preview has mode -1, which leaves the
    // caption and shape controls disabled.
    const bool previewOptionsEnabled = m_showAsSegments->isEnabled() && mode == tavlocore::kTXDisplayingAsPreview;
    m_previewCaptionCheckbox->setEnabled(previewOptionsEnabled);
    figurepopover::setCheckState(m_previewCaptionCheckbox, captionShown.isMixed(), captionShown.shown(false));
    // Reads the caption box, so it has to come after the two statements that set that box. A
    // partly checked box counts as showing captions.
    m_captionWithinShapeBorderCheckbox->setEnabled(m_previewCaptionCheckbox->isEnabled()
                                                   && m_previewCaptionCheckbox->checkState() != Qt::Unchecked);
    figurepopover::setCheckState(m_captionWithinShapeBorderCheckbox, captionWithinBorder.isMixed(),
                                 captionWithinBorder.shown(false));
    m_previewShapePopUpButton->setEnabled(previewOptionsEnabled);
    {
        const QString name = previewShapeName.shown(QString());
        // An empty name skips the search, and findData returns -1 for a name the list does not
        // hold. Both cases end at item 0 below.
        const int item = name.isEmpty() ? -1 : m_previewShapePopUpButton->findData(name);
        const QSignalBlocker quiet(m_previewShapePopUpButton);
        m_previewShapePopUpButton->setCurrentIndex(item >= 0 ? item : 0);
    }

    m_iconSizeSlider->setEnabled(showsIconOptions);
    // No figure offered an icon size: the text is cleared and the slider keeps its position.
    if (!iconSize.first()) {
        setFieldText(m_iconSizeField, QString());
    } else {
        const QSizeF size = *iconSize.first();
        // Only the width counts, and the cast cuts it to a whole step: a width of 50 gives 12.5
        // and so position 12, which by itself stands for 48. The signal is blocked, so the figure
        // keeps its 50 and the text still says so. For mixed sizes the slider shows the first
        // figure's width and the text shows dashes.
        setSliderValue(m_iconSizeSlider, int(size.width() / kIconSizePerSliderStep));
        if (iconSize.isMixed())
            setFieldText(m_iconSizeField, QStringLiteral("---"));
        else if (size.width() == 0 && size.height() == 0)
            setFieldText(m_iconSizeField, QString());
        else
            setFieldText(m_iconSizeField, iconSizeText(size));
    }

    if (seenAny) {
        const double percent = opacity.shown(1.0) * 100.0;
        // Rounds instead of cutting, because 0.29 * 100 comes out just below 29 in floating point
        // and a plain cast would put the slider at 28.
        setSliderValue(m_opacitySlider, int(std::lround(percent)));
        setFieldText(m_opacityField, opacityText(percent));
    }
}

// The pattern shared by the actions below: take the selected figures, stop if there are none, read
// the sender once, then change the figures inside one named undo step. The value is read before
// the step begins, so all the figures get the same one.
void FigureShapePopoverController::takeShadowEnabledFrom(QObject* sender)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    // Stops before takeCheckState, which may rewrite the box, so with no figures the box is left
    // as it was clicked.
    if (figures.empty())
        return;
    const bool on = takeCheckState(sender);
    canvas::asOneStep(undoManager(), "Set Shadowed", [&] {
        for (const auto& figure : figures)
            figure->setShadowed(on);
    });
}

void FigureShapePopoverController::takeUseAsTextShadowFrom(QObject* sender)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty())
        return;
    const bool on = takeCheckState(sender);
    canvas::asOneStep(undoManager(), "Set Use As Text Shadow For Unfilled Text", [&] {
        for (const auto& figure : figures)
            figure->setAutoUseAsTextShadow(on);
    });
}

void FigureShapePopoverController::takeShadowColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::ColorWell*>(sender);
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!well || figures.empty())
        return;
    // Copied out of the well once, so what happens to the well while the figures change cannot
    // give them different colours.
    const QColor color = well->color();
    canvas::asOneStep(undoManager(), "Set Shadow Color", [&] {
        for (const auto& figure : figures)
            figure->setShadowColor(color);
    });
}

// Serves both the field and the stepper. Text that is blank, not a number or out of range gives no
// value, and then neither the figures nor the undo stack are touched.
void FigureShapePopoverController::takeShadowBlurFrom(QObject* sender)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    const std::optional<double> blur = shadowNumberOfSender(sender);
    if (figures.empty() || !blur)
        return;
    canvas::asOneStep(undoManager(), "Set Shadow Blur", [&] {
        for (const auto& figure : figures)
            figure->setShadowBlur(*blur);
    });
    // Only a value from another control is copied into the field. When the field is the sender,
    // its text is left as typed.
    if (sender != m_shadowBlurField)
        figurepopover::setFieldNumber(m_shadowBlurField, *blur);
}

// Works as the blur does, but with a signed value: the field and stepper allow -100 to 100. The
// stored effect number is not changed by a typed offset.
void FigureShapePopoverController::takeShadowXOffsetFrom(QObject* sender)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    const std::optional<double> offset = shadowNumberOfSender(sender);
    if (figures.empty() || !offset)
        return;
    canvas::asOneStep(undoManager(), "Set Shadow X Offset", [&] {
        for (const auto& figure : figures)
            figure->setShadowXOffset(*offset);
    });
    if (sender != m_shadowXOffsetField)
        figurepopover::setFieldNumber(m_shadowXOffsetField, *offset);
}

void FigureShapePopoverController::takeShadowYOffsetFrom(QObject* sender)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    const std::optional<double> offset = shadowNumberOfSender(sender);
    if (figures.empty() || !offset)
        return;
    canvas::asOneStep(undoManager(), "Set Shadow Y Offset", [&] {
        for (const auto& figure : figures)
            figure->setShadowYOffset(*offset);
    });
    if (sender != m_shadowYOffsetField)
        figurepopover::setFieldNumber(m_shadowYOffsetField, *offset);
}

// Writes the preset's numbers along with the effect number, since refreshOptions shows the stored
// numbers and does not derive them from the effect. Choosing Far sets blur 16, offsets 12 and 12,
// and effect 3. No control is updated here; the method writes to the figures only.
void FigureShapePopoverController::takeShadowEffectFrom(QObject* sender)
{
    const auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!segments || figures.empty())
        return;
    const int effect = segments->selectedSegment();
    const ShadowPreset preset = shadowPresetOfEffect(effect);
    canvas::asOneStep(undoManager(), "Set Shadow Effect", [&] {
        for (const auto& figure : figures) {
            figure->setShadowBlur(preset.blur);
            figure->setShadowXOffset(preset.xOffset);
            figure->setShadowYOffset(preset.yOffset);
            figure->setShadowEffect(effect);
        }
    });
}

void FigureShapePopoverController::takeShowAsFrom(QObject* sender)
{
    const auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    const std::vector<TXAssetFigure*> assets = assetFiguresOf(figurepopover::figuresOf(filteredObjects()));
    if (!segments || assets.empty())
        return;
    const int mode = segments->selectedSegment();
    // A negative index means no segment is selected, as after refreshOptions has shown mixed
    // modes, and is not a mode to store.
    if (mode < 0)
        return;
    canvas::asOneStep(undoManager(), "Set Preview Drawn", [&] {
        for (TXAssetFigure* asset : assets)
            asset->setDisplayingAs(mode);
    });
    // Brings the page in line with the new mode straight away. Icon and preview modes serve as
    // page indexes, while the text mode has no page of its own and so hides the stack on the icon
    // page, as refreshOptions does for plain text.
    const bool asTextFigure = mode == tavlocore::kTXDisplayingAsTextFigure;
    m_displayTabView->setVisible(!asTextFigure);
    m_displayTabView->setCurrentIndex(asTextFigure ? kIconPage : mode);
    InspectorModuleController* module = inspectorModuleController();
    // Follows the undo step, so the canvas sees the figures in their new mode. Either the module
    // or its view may be missing, and then only this refresh is skipped.
    if (canvas::IdeaSpaceView* canvasView = module ? module->activeIdeaSpaceView() : nullptr)
        canvasView->refreshSelection();
}

void FigureShapePopoverController::takePreviewCaptionEnabledFrom(QObject* sender)
{
    const std::vector<TXAssetFigure*> assets = assetFiguresOf(figurepopover::figuresOf(filteredObjects()));
    if (assets.empty())
        return;
    const bool on = takeCheckState(sender);
    canvas::asOneStep(undoManager(), "Set Preview Caption", [&] {
        for (TXAssetFigure* asset : assets) {
            // Captions are switched by two separate calls, not by a setter with a flag. Both run
            // on all the selected asset figures, whatever mode they are displayed in.
            if (on)
                asset->enableCaption();
            else
                asset->clearCaption();
        }
    });
}

void FigureShapePopoverController::takeCaptionWithinShapeBorderEnabledFrom(QObject* sender)
{
    const std::vector<TXAssetFigure*> assets = assetFiguresOf(figurepopover::figuresOf(filteredObjects()));
    if (assets.empty())
        return;
    const bool on = takeCheckState(sender);
    canvas::asOneStep(undoManager(), "Set Caption Within Shape", [&] {
        // Not limited to figures shown as a preview, although refreshOptions gathers the state
        // from those alone. An icon in the selection gets the setting too.
        for (TXAssetFigure* asset : assets)
            asset->setCaptionWithinShapeBorder(on);
    });
}

void FigureShapePopoverController::takeAutoInflateBoundsEnabledFrom(QObject* sender)
{
    const std::vector<TXAssetFigure*> assets = assetFiguresOf(figurepopover::figuresOf(filteredObjects()));
    if (assets.empty())
        return;
    // A partly checked box gives on, so a single click brings a mixed selection to one common
    // value.
    const bool on = takeCheckState(sender);
    canvas::asOneStep(undoManager(), "Set Auto Inflate Bounds", [&] {
        for (TXAssetFigure* asset : assets)
            asset->setAutoInflateToAvoidClipping(on);
    });
}

void FigureShapePopoverController::takePlaceholderToggleFrom(QObject* sender)
{
    const std::vector<TXAssetFigure*> assets = assetFiguresOf(figurepopover::figuresOf(filteredObjects()));
    if (assets.empty())
        return;
    const bool on = takeCheckState(sender);
    canvas::asOneStep(undoManager(), "Set Placeholder", [&] {
        for (TXAssetFigure* asset : assets)
            asset->setPlaceholder(on);
    });
}

// Reads the name from the item's data, not from its visible text, which may be translated. An item
// without data gives an empty name, and refreshOptions shows an empty name as item 0.
void FigureShapePopoverController::takePreviewShapeFrom(QObject* sender)
{
    const auto* popUp = qobject_cast<QComboBox*>(sender);
    const std::vector<TXAssetFigure*> assets = assetFiguresOf(figurepopover::figuresOf(filteredObjects()));
    if (!popUp || assets.empty())
        return;
    // "None" carries no name.
    const QString name = popUp->currentData().toString();
    canvas::asOneStep(undoManager(), "Set Preview Shape", [&] {
        for (TXAssetFigure* asset : assets)
            asset->setPreviewShapeShifterName(name);
    });
}

void FigureShapePopoverController::takeIconSizeFrom(QObject* sender)
{
    const auto* slider = qobject_cast<QAbstractSlider*>(sender);
    const std::vector<TXAssetFigure*> assets = assetFiguresOf(figurepopover::figuresOf(filteredObjects()));
    if (!slider || assets.empty())
        return;
    // The reverse of the division in refreshOptions: position 12 gives 48 by 48. The icon always
    // becomes square and its side a multiple of 4, so a figure with other proportions loses them
    // on the first move of the slider.
    const double side = slider->value() * kIconSizePerSliderStep;
    const QSizeF size(side, side);
    canvas::asOneStep(undoManager(), "Set Icon Size", [&] {
        for (TXAssetFigure* asset : assets)
            asset->setIconSize(size);
    });
    // The size field is read-only and is not set by the slider, so its text has to be renewed
    // here.
    setFieldText(m_iconSizeField, iconSizeText(size));
}

void FigureShapePopoverController::takeOpacityFrom(QObject* sender)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty())
        return;
    std::optional<double> percent;
    // The sender decides how the number is read: typed text has to pass the field's limits, and
    // the slider is already held to 0 to 100. Any other sender gives no number, and nothing
    // changes.
    if (auto* field = qobject_cast<controls::HVTextField*>(sender))
        percent = typedNumberOfField(field);
    else if (auto* slider = qobject_cast<QAbstractSlider*>(sender))
        percent = slider->value();
    if (!percent)
        return;
    canvas::asOneStep(undoManager(), "Set Figure Opacity", [&] {
        // Turns per cent into the fraction the figure stores: 40 becomes 0.4.
        for (const auto& figure : figures)
            figure->setOpacity(*percent / 100.0);
    });
    // Also rewrites the field when it is the sender, so a typed "40" turns into "40%". Only the
    // text is rounded: 42.4 reads "42%" while the figures get 0.424.
    setFieldText(m_opacityField, opacityText(*percent));
}

} // namespace inspector
