// The Geometry tab of the Figure popover: where the figures stand, their
// size and turn, springs and struts, stacking order, flips, autospace, and
// the canvas's align and distribute commands.
#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "project/InfoFieldCombiner.h"
#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "controls/text/CurrentEvent.h"
#include "hvcore/Geometry.h"
#include "hvcore/TextHelpers.h"
#include "platform/ActionDispatch.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXFigureStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <optional>

namespace inspector {

using tavlocore::TXBaseFigure;
using tavlocore::TXFigureList;

namespace {

constexpr int kPositionLimit = 1000000;
constexpr int kSizeLimit = 1000000;
constexpr int kFullTurn = 360;

// One bit for each value in which the listed figures differ. refreshGeometry collects them in
// m_flags, and the take methods read them later to tell an absolute value from a step. Width and X
// differing, for example, gives 1 | 4 = 5.
enum GeometryFlag : quint64 {
    kWidthDiffers = 1,
    kHeightDiffers = 2,
    kXDiffers = 4,
    kYDiffers = 8,
    kAngleDiffers = 16,
    kProportionalDiffers = 32,
    kRotatableDiffers = 64,
    kResizableDiffers = 128,
    kProportionallyResizableDiffers = 256,
    kOnlyProportionallyResizableDiffers = 512,
    kFlippableDiffers = 1024,
    kCanHaveLayoutMaskDiffers = 2048,
    kLayoutMaskDiffers = 4096,
    kAutoSpaceBelowDiffers = 8192,
};

void setEnabledAll(std::initializer_list<QWidget*> widgets, bool enabled)
{
    // Null entries are skipped, so a list may name controls that do not exist at the moment.
    for (QWidget* widget : widgets)
        if (widget)
            widget->setEnabled(enabled);
}

void setStepperRange(QSpinBox* stepper, int minimum, int maximum)
{
    // Narrowing the range can change a spin box's value and emit its signal. Blocked, this cannot
    // be mistaken for a click that would move or resize figures.
    const QSignalBlocker quiet(stepper);
    stepper->setRange(minimum, maximum);
}

// Typed or stepped, the value as a whole number; none when there is nothing to take.
std::optional<double> wholeNumberOf(QObject* sender, controls::HVTextField* field, QSpinBox* stepper)
{
    // The sender decides which control is read, since a field and its stepper share one action.
    // Cutting goes towards zero: 12.9 gives 12 and -12.9 gives -12.
    if (sender == field) {
        const std::optional<double> typed = figurepopover::finiteNumberOfField(field);
        if (!typed)
            return std::nullopt;
        return std::trunc(*typed);
    }
    if (sender == stepper)
        return stepper->value();
    return std::nullopt;
}

QPushButton* makeButton(QWidget* parent, const char* objectName, const char* title,
                        FigureShapePopoverController* popover, const char* action)
{
    auto* button = new QPushButton(platform::localizedString(title), parent);
    button->setObjectName(QLatin1String(objectName));
    // The action is given by name, so the string must match the one the popover knows for that
    // method.
    figurepopover::connectAction(button, popover, action);
    return button;
}

// One running value over the changed figures: the common one, or none once two differ.
class CommonValue {
public:
    void fold(double value)
    {
        // The first value is kept and later ones are compared with it exactly, before any cutting.
        // Thus 10 and 10 give 10, while 10.2 and 10.7 count as different although both would be
        // cut to 10. Once set, m_differs stays set.
        if (!m_any) {
            m_value = value;
            m_any = true;
        } else if (m_value != value) {
            m_differs = true;
        }
    }
    std::optional<double> value() const
    {
        // Nothing folded, as when every figure was skipped, gives the same empty answer as a
        // difference, and the field is then cleared.
        if (!m_any || m_differs)
            return std::nullopt;
        return std::trunc(m_value);
    }

private:
    double m_value = 0;
    bool m_any = false;
    bool m_differs = false;
};

// The selection's place in the active layer, counted as the layer counts its steps.
struct StackingPosition {
    // Needed beside the layer because the stacking commands run on this view's undo manager.
    canvas::IdeaSpaceView* view = nullptr;
    // Null means that there is no place to speak of. Callers test this before they use the other
    // members, and it also implies that `view` is set when it is not null.
    std::shared_ptr<tavlocore::TXBaseLayer> layer;
    TXFigureList selection;
    int count = 0;
    // How many single steps the selection can still go towards the back; 0 switches the back
    // button off.
    int backward = 0;
    int forward = 0;
    // Place counted from the back, on the same scale as the slider's values.
    int current = 0;
};

StackingPosition stackingPositionOf(InspectorModuleController* module)
{
    StackingPosition position;
    position.view = module ? module->activeIdeaSpaceView() : nullptr;
    position.layer = position.view ? position.view->activeInnerLayer() : nullptr;
    // The counts stay 0 and the selection empty here, though `view` may already be set.
    if (!position.layer)
        return position;
    position.selection = position.view->selectedUnlockedFiguresBackToFront();
    position.count = int(position.layer->figures().size());
    // Used as a number of steps, not as a yes or no, despite the name of the call.
    position.backward = position.layer->canSendFiguresBackwardAsGroup(position.selection, true);
    position.forward = position.layer->canBringFiguresForwardAsGroup(position.selection, true);
    // The steps left towards the front are counted down from the last place. With 5 figures and 2
    // steps left the place is 5 - 1 - 2 = 2; with none left it is 4, the front. A step count that
    // is not below the number of figures gives the count itself.
    position.current = position.forward < position.count ? position.count - 1 - position.forward : position.count;
    return position;
}

// The canvas does the work on its own selection and names its step.
void sendToActiveCanvas(InspectorModuleController* module, const char* action, QObject* sender)
{
    // Without an active canvas the command is dropped. The button that was pressed is passed on as
    // the sender.
    if (canvas::IdeaSpaceView* view = module ? module->activeIdeaSpaceView() : nullptr)
        platform::sendAction(QLatin1String(action), view, sender);
}

} // namespace

QWidget* FigureShapePopoverController::makeGeometryTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("geometryTab"));
    auto* layout = new QVBoxLayout(tab);

    auto* grid = new QGridLayout;
    // Fills the two members passed by reference and takes up three grid columns: label, field and
    // stepper. That is why the second group of a row starts at column 3. Field and stepper get the
    // same action, and the take method tells them apart by its sender.
    const auto addNumberRow = [&](int row, int column, const char* label, QPointer<controls::HVTextField>& field,
                                  QPointer<figurepopover::ButtonOnlyStepper>& stepper, const char* fieldName,
                                  const char* stepperName, const char* action) {
        grid->addWidget(new QLabel(platform::localizedString(label), tab), row, column);
        field = figurepopover::makeNumberField(tab, fieldName, 0);
        field->setMaximumWidth(70);
        figurepopover::connectAction(field.data(), this, action);
        grid->addWidget(field, row, column + 1);
        stepper = new figurepopover::ButtonOnlyStepper(tab, stepperName);
        figurepopover::connectAction(stepper.data(), this, action);
        grid->addWidget(stepper, row, column + 2);
    };
    addNumberRow(0, 0, "X:", m_xField, m_xStepper, "xField", "xStepper", "takeXFrom:");
    addNumberRow(0, 3, "Y:", m_yField, m_yStepper, "yField", "yStepper", "takeYFrom:");
    addNumberRow(1, 0, "Width:", m_widthField, m_widthStepper, "widthField", "widthStepper", "takeWidthFrom:");
    addNumberRow(1, 3, "Height:", m_heightField, m_heightStepper, "heightField", "heightStepper",
                 "takeHeightFrom:");
    // The ranges must be set apart from creating the steppers, as positions may be negative and
    // sizes may not. refreshGeometry sets them again whenever it shows a common value.
    setStepperRange(m_xStepper, -kPositionLimit, kPositionLimit);
    setStepperRange(m_yStepper, -kPositionLimit, kPositionLimit);
    setStepperRange(m_widthStepper, 0, kSizeLimit);
    setStepperRange(m_heightStepper, 0, kSizeLimit);
    layout->addLayout(grid);

    auto* sizeRow = new QHBoxLayout;
    m_enableSizeConstraintCheckbox = new QCheckBox(platform::localizedString("Keep Proportions"), tab);
    m_enableSizeConstraintCheckbox->setObjectName(QStringLiteral("enableSizeConstraintCheckbox"));
    figurepopover::connectAction(m_enableSizeConstraintCheckbox.data(), this, "takeSizeConstraintEnabledFrom:");
    sizeRow->addWidget(m_enableSizeConstraintCheckbox);
    m_naturalSizeButton = makeButton(tab, "naturalSizeButton", "Natural Size", this, "naturalSize:");
    sizeRow->addWidget(m_naturalSizeButton);
    layout->addLayout(sizeRow);

    auto* rotationRow = new QHBoxLayout;
    rotationRow->addWidget(new QLabel(platform::localizedString("Rotation:"), tab));
    m_rotationAngleSlider = new controls::HVSlider(tab);
    m_rotationAngleSlider->setObjectName(QStringLiteral("rotationAngleSlider"));
    m_rotationAngleSlider->setMinValue(0);
    // The slider's scale is shifted by a quarter turn against the figures' angle and runs the
    // other way from the field's sign; refreshGeometry and takeRotationAngleFrom convert in
    // opposite directions and must be changed together.
    m_rotationAngleSlider->setMaxValue(kFullTurn);
    figurepopover::connectAction(m_rotationAngleSlider.data(), this, "takeRotationAngleFrom:");
    rotationRow->addWidget(m_rotationAngleSlider, 1);
    m_rotationAngleField = figurepopover::makeNumberField(tab, "rotationAngleField", 0);
    m_rotationAngleField->setMaximumWidth(50);
    figurepopover::connectAction(m_rotationAngleField.data(), this, "takeRotationAngleFrom:");
    rotationRow->addWidget(m_rotationAngleField);
    m_rotationAngleStepper = new figurepopover::ButtonOnlyStepper(tab, "rotationAngleStepper");
    // Both signs are needed, because the number shown is the figure's angle negated and may fall
    // on either side of 0.
    setStepperRange(m_rotationAngleStepper, -kFullTurn, kFullTurn);
    figurepopover::connectAction(m_rotationAngleStepper.data(), this, "takeRotationAngleFrom:");
    rotationRow->addWidget(m_rotationAngleStepper);
    m_rotationAngleZeroButton = makeButton(tab, "rotationAngleZeroButton", "Zero", this, "zeroRotationAngle:");
    rotationRow->addWidget(m_rotationAngleZeroButton);
    layout->addLayout(rotationRow);

    auto* layoutRow = new QHBoxLayout;
    layoutRow->addWidget(new QLabel(platform::localizedString("Layout:"), tab));
    m_autoLayoutView = new controls::SpringsStrutsView(tab);
    m_autoLayoutView->setObjectName(QStringLiteral("autoLayoutView"));
    figurepopover::connectAction(m_autoLayoutView.data(), this, "takeAutoLayoutMaskFrom:");
    layoutRow->addWidget(m_autoLayoutView);
    m_autoLayoutResetButton = makeButton(tab, "autoLayoutResetButton", "Reset", this, "resetAutoLayoutMask:");
    layoutRow->addWidget(m_autoLayoutResetButton);
    m_autoSpaceBelowCheckbox = new QCheckBox(platform::localizedString("Autospace Below"), tab);
    m_autoSpaceBelowCheckbox->setObjectName(QStringLiteral("autoSpaceBelowCheckbox"));
    figurepopover::connectAction(m_autoSpaceBelowCheckbox.data(), this, "autospaceBelow:");
    layoutRow->addWidget(m_autoSpaceBelowCheckbox);
    layout->addLayout(layoutRow);

    auto* orderRow = new QHBoxLayout;
    m_goBackButton = makeButton(tab, "goBackButton", "Back", this, "goBack:");
    orderRow->addWidget(m_goBackButton);
    m_backFrontSlider = new controls::HVSlider(tab);
    m_backFrontSlider->setObjectName(QStringLiteral("backFrontSlider"));
    // Each tick stands for one place in the layer, so a value between two ticks would have no
    // meaning.
    m_backFrontSlider->setAllowsTickMarkValuesOnly(true);
    figurepopover::connectAction(m_backFrontSlider.data(), this, "takeBackFrontFrom:");
    orderRow->addWidget(m_backFrontSlider, 1);
    m_goFrontButton = makeButton(tab, "goFrontButton", "Front", this, "goFront:");
    orderRow->addWidget(m_goFrontButton);
    layout->addLayout(orderRow);

    auto* flipRow = new QHBoxLayout;
    m_flipHorizontallyButton =
        makeButton(tab, "flipHorizontallyButton", "Flip Horizontally", this, "flipHorizontally:");
    // Being checkable, the button has already changed its state when the action runs, and
    // flipHorizontally reads the wanted flip from it.
    m_flipHorizontallyButton->setCheckable(true);
    flipRow->addWidget(m_flipHorizontallyButton);
    m_flipVerticallyButton = makeButton(tab, "flipVerticallyButton", "Flip Vertically", this, "flipVertically:");
    m_flipVerticallyButton->setCheckable(true);
    flipRow->addWidget(m_flipVerticallyButton);
    layout->addLayout(flipRow);

    auto* alignRow = new QHBoxLayout;
    m_alignLeftEdgesButton = makeButton(tab, "alignLeftEdgesButton", "Left", this, "alignLeftEdges:");
    // Label and action use different words here: "Center" sends alignVerticalCenters: and "Middle"
    // sends alignHorizontalCenters:.
    m_alignVerticalCentersButton =
        makeButton(tab, "alignVerticalCentersButton", "Center", this, "alignVerticalCenters:");
    m_alignRightEdgesButton = makeButton(tab, "alignRightEdgesButton", "Right", this, "alignRightEdges:");
    m_alignTopEdgesButton = makeButton(tab, "alignTopEdgesButton", "Top", this, "alignTopEdges:");
    m_alignHorizontalCentersButton =
        makeButton(tab, "alignHorizontalCentersButton", "Middle", this, "alignHorizontalCenters:");
    m_alignBottomEdgesButton = makeButton(tab, "alignBottomEdgesButton", "Bottom", this, "alignBottomEdges:");
    for (QPushButton* button : {m_alignLeftEdgesButton.data(), m_alignVerticalCentersButton.data(),
                                m_alignRightEdgesButton.data(), m_alignTopEdgesButton.data(),
                                m_alignHorizontalCentersButton.data(), m_alignBottomEdgesButton.data()})
        alignRow->addWidget(button);
    layout->addLayout(alignRow);
    auto* distributeRow = new QHBoxLayout;
    m_distributeHorizontallyButton = makeButton(tab, "distributeHorizontallyButton", "Distribute Horizontally",
                                                this, "distributeHorizontally:");
    m_distributeVerticallyButton =
        makeButton(tab, "distributeVerticallyButton", "Distribute Vertically", this, "distributeVertically:");
    distributeRow->addWidget(m_distributeHorizontallyButton);
    distributeRow->addWidget(m_distributeVerticallyButton);
    layout->addLayout(distributeRow);
    layout->addStretch(1);

    // Typing and the arrow keys both tell the centre; a refresh then leaves the field alone.
    for (controls::HVTextField* field :
         {m_xField.data(), m_yField.data(), m_widthField.data(), m_heightField.data(), m_rotationAngleField.data()}) {
        // The observer is tied to this one field, so typing elsewhere does not mark it. The mark
        // it sets is what later lets takeTypedOrStepped accept the text.
        platform::NotificationCenter::defaultCenter().addObserver(
            this, QLatin1String(controls::kControlTextDidChangeNotification), field,
            [this, field](const platform::Notification&) { controlTextDidChange(field); });
        // Leaving the field takes what was typed, as Return does.
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            // Qt emits editingFinished both for Return and for loss of focus, so one entry can
            // arrive here more than once. The first successful take clears the field's dirty flag,
            // and the repeats then do nothing. The last branch can only be the rotation field, as
            // the loop covers just these five.
            if (field == m_xField)
                takeXFrom(field);
            else if (field == m_yField)
                takeYFrom(field);
            else if (field == m_widthField)
                takeWidthFrom(field);
            else if (field == m_heightField)
                takeHeightFrom(field);
            else
                takeRotationAngleFrom(field);
        });
    }
    return tab;
}

void FigureShapePopoverController::setupGeometryTab()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Both settings are read here and kept, so a later change of the defaults shows only after
    // this has run again. They decide what the numbers in the fields mean, for showing as well as
    // for taking.
    m_useCompleteBounds = defaults.boolForKeyWithDefault(QLatin1String(kFigureShowCompleteBoundsDefault), false);
    m_useBoundsOrigin = defaults.boolForKeyWithDefault(QLatin1String(kFigureShowBoundsOriginDefault), false);
}

QRectF FigureShapePopoverController::shownRectOfFigure(const TXBaseFigure& figure) const
{
    // takeSize chooses its resize call by the same flag. If the two went apart, a typed width
    // would be applied to one rectangle and read back from another.
    return m_useCompleteBounds ? figure.completeBounds() : figure.bounds();
}

QPointF FigureShapePopoverController::shownPositionOfFigure(const TXBaseFigure& figure) const
{
    // With the bounds origin the turn is ignored and the corner of the unturned rectangle is
    // given. Otherwise the turn counts, around the centre of the plain bounds even when the shown
    // rectangle is the complete one.
    const QRectF shown = shownRectOfFigure(figure);
    if (m_useBoundsOrigin)
        return shown.topLeft();
    return hvcore::minimumXYAfterRotation(hvcore::radiansFromDegrees(figure.rotationAngleInDegrees()),
                                          hvcore::centerOfRect(figure.bounds()), shown);
}

// A figure inside another listed figure moves, grows and turns with it:
// changing it too would move it twice or pull it out of its container's layout.
TXFigureList FigureShapePopoverController::geometryFigures() const
{
    // Position, size, natural size and rotation work on this list. Proportions, flips, layout and
    // autospace take the full list instead, since those belong to each figure by itself.
    return tavlocore::outermostFigures(figurepopover::figuresOf(filteredObjects()));
}

void FigureShapePopoverController::refreshGeometry()
{
    // Cleared before the early return, so an empty selection leaves no old differences behind for
    // the take methods to act on.
    m_flags = 0;
    const TXFigureList all = figurepopover::figuresOf(filteredObjects());
    // The slider and buttons for the stacking order are left out on purpose: refreshStackingOrder
    // switches them by the state of the layer, not by these figures.
    const std::initializer_list<QWidget*> controls = {
        m_widthStepper, m_widthField, m_heightStepper, m_heightField, m_enableSizeConstraintCheckbox,
        m_naturalSizeButton, m_xStepper, m_xField, m_yStepper, m_yField, m_rotationAngleSlider,
        m_rotationAngleField, m_rotationAngleStepper, m_rotationAngleZeroButton, m_flipHorizontallyButton,
        m_flipVerticallyButton, m_alignLeftEdgesButton, m_alignVerticalCentersButton, m_alignRightEdgesButton,
        m_alignTopEdgesButton, m_alignHorizontalCentersButton, m_alignBottomEdgesButton,
        m_distributeHorizontallyButton, m_distributeVerticallyButton, m_autoLayoutView, m_autoLayoutResetButton,
        m_autoSpaceBelowCheckbox};
    if (all.empty()) {
        setEnabledAll(controls, false);
        setEnabledAll({m_backFrontSlider, m_goBackButton, m_goFrontButton}, false);
        return;
    }
    // Everything is switched on first, and the sections below only take away. A control switched
    // off before this line would come back on.
    setEnabledAll(controls, true);

    // Position, size and turn: the figures that stand on their own.
    const TXFigureList figures = tavlocore::outermostFigures(all);
    // Relies on a list with figures in it still having at least one after the contained ones are
    // dropped.
    const TXBaseFigure& first = *figures.front();
    project::InfoFieldCombiner<double> width, height, x, y, angle;
    project::InfoFieldCombiner<bool> proportional, rotatable, resizable, proportionallyResizable, onlyProportionallyResizable;
    // Once all four are mixed, further figures cannot make them agree again, so their rectangles
    // need not be worked out any more.
    const auto placeIsMixed = [&] { return width.isMixed() && height.isMixed() && x.isMixed() && y.isMixed(); };
    for (const auto& figure : figures) {
        if (!placeIsMixed()) {
            const QRectF rect = shownRectOfFigure(*figure);
            const QPointF position = shownPositionOfFigure(*figure);
            width.offer(rect.width());
            height.offer(rect.height());
            x.offer(position.x());
            y.offer(position.y());
        }
        angle.offerMade([&] { return figure->rotationAngleInDegrees(); });
        proportional.offerMade([&] { return figure->isSizedProportionally(); });
        rotatable.offerMade([&] { return figure->canBeUserRotated(); });
        resizable.offerMade([&] { return figure->canBeUserResized(); });
        proportionallyResizable.offerMade([&] { return figure->canBeProportionallyResized(); });
        onlyProportionallyResizable.offerMade([&] { return figure->canOnlyBeProportionallyResized(); });
        // Stops at the first figure after which every answer is settled. A combiner added above
        // has to be named here too, or the loop could end before it has seen a difference.
        if (placeIsMixed() && angle.isMixed() && proportional.isMixed() && rotatable.isMixed() && resizable.isMixed()
            && proportionallyResizable.isMixed() && onlyProportionallyResizable.isMixed())
            break;
    }
    const std::pair<const project::InfoFieldCombiner<double>*, quint64> placeFlags[] = {
        {&width, kWidthDiffers}, {&height, kHeightDiffers}, {&x, kXDiffers}, {&y, kYDiffers}, {&angle, kAngleDiffers}};
    for (const auto& [combiner, flag] : placeFlags)
        if (combiner->isMixed())
            m_flags |= flag;
    const std::pair<const project::InfoFieldCombiner<bool>*, quint64> abilityFlags[] = {
        {&proportional, kProportionalDiffers},
        {&rotatable, kRotatableDiffers},
        {&resizable, kResizableDiffers},
        {&proportionallyResizable, kProportionallyResizableDiffers},
        {&onlyProportionallyResizable, kOnlyProportionallyResizableDiffers}};
    for (const auto& [combiner, flag] : abilityFlags)
        if (combiner->isMixed())
            m_flags |= flag;
    // The first figure's values stand for all where no flag is set, because the others were then
    // found equal to it.
    const QRectF firstRect = shownRectOfFigure(first);
    const QPointF firstPosition = shownPositionOfFigure(first);
    const double firstAngle = first.rotationAngleInDegrees();
    const bool firstProportional = first.isSizedProportionally();
    // The containing figure is not itself in the list, otherwise this figure would have been
    // dropped as an inner one.
    const bool firstIsContained = first.containingFigure() != nullptr;
    // Where the figures differ, the tab offers what every one of them allows,
    // except that a size control stays on when only some can be resized.
    const bool canRotate = rotatable.shown(false);
    // The argument is the answer for a mixed selection. If one of two figures can be resized, this
    // gives true and the size controls stay on; takeSize then passes over the other one. Rotation
    // above gives false in the same case.
    const bool canResize = resizable.shown(true);
    const bool canResizeProportionally = proportionallyResizable.shown(false);
    // Mixed counts as true here, which switches the proportions checkbox off as soon as one figure
    // leaves no choice.
    const bool resizesOnlyProportionally = onlyProportionallyResizable.shown(true);

    // Flips, layout and autospace are each figure's own, contained ones too.
    const TXBaseFigure& firstOfAll = *all.front();
    project::InfoFieldCombiner<bool> flippable, canHaveLayoutMask, autoSpaceBelow;
    project::InfoFieldCombiner<quint32> layoutMask;
    bool canAutoSpace = true;
    for (const auto& figure : all) {
        flippable.offerMade([&] { return figure->canBeFlipped(); });
        canHaveLayoutMask.offerMade([&] { return figure->canHaveAutoLayoutMask(); });
        // Masks are compared only while every figure so far can have one.
        if (!canHaveLayoutMask.isMixed())
            layoutMask.offerMade([&] { return figure->autoLayoutMask(); });
        autoSpaceBelow.offerMade([&] { return figure->isAutoSpaceBelow(); });
        // Turns false at the first figure that cannot autospace and stays so.
        canAutoSpace = canAutoSpace && figure->canAutoSpace();
        // The masks are missing from this test because they stop mattering once the figures differ
        // in whether they can have one: the layout view is then switched off anyway.
        if (flippable.isMixed() && canHaveLayoutMask.isMixed() && autoSpaceBelow.isMixed() && !canAutoSpace)
            break;
    }
    if (flippable.isMixed())
        m_flags |= kFlippableDiffers;
    if (canHaveLayoutMask.isMixed())
        m_flags |= kCanHaveLayoutMaskDiffers;
    // Masks are offered for figures that cannot have one as well. Asking the first figure keeps
    // differences among such masks out of the flags.
    if (layoutMask.isMixed() && firstOfAll.canHaveAutoLayoutMask())
        m_flags |= kLayoutMaskDiffers;
    if (autoSpaceBelow.isMixed())
        m_flags |= kAutoSpaceBelowDiffers;
    // A mixed selection keeps the flip buttons on, and the flip methods skip the figures that
    // cannot be flipped.
    const bool canFlip = flippable.shown(true);
    const bool hasLayoutMask = canHaveLayoutMask.shown(false);
    const quint32 firstMask = firstOfAll.autoLayoutMask();
    const bool firstAutoSpaceBelow = firstOfAll.isAutoSpaceBelow();

    // Negative positions are allowed unless the default says otherwise. This limits the stepper's
    // range, not the number shown in the field.
    const bool negativeOriginAllowed = platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        QLatin1String(kFiguresNegativeOriginAllowedDefault), true);
    const auto showPosition = [&](controls::HVTextField* field, QSpinBox* stepper, bool dirty, quint64 flag,
                                  double value) {
        // The field holds typing that has not been taken yet. Both it and its stepper are left as
        // they are, or a refresh in the middle of typing would wipe the entry.
        if (dirty)
            return;
        // There is no common number to show, so the field goes empty and the stepper changes to
        // giving steps. takePosition looks at the same flag and adds the stepper's value to each
        // figure's own position.
        if (m_flags & flag) {
            figurepopover::setFieldNumber(field, std::nullopt);
            figurepopover::setStepMode(stepper);
            return;
        }
        // Rounds to the nearest whole number, with halves going to the even one in the usual
        // rounding mode: 10.5 shows as 10 and 11.5 as 12. The range is set before the value
        // because a spin box holds its value within the range in force.
        const double shown = std::nearbyint(value);
        figurepopover::setFieldNumber(field, shown);
        setStepperRange(stepper, negativeOriginAllowed ? -kPositionLimit : 0, kPositionLimit);
        figurepopover::setStepperValue(stepper, shown);
    };
    showPosition(m_xField, m_xStepper, m_xFieldIsDirty, kXDiffers, firstPosition.x());
    showPosition(m_yField, m_yStepper, m_yFieldIsDirty, kYDiffers, firstPosition.y());
    const auto showSize = [&](controls::HVTextField* field, QSpinBox* stepper, bool dirty, quint64 flag,
                              double value) {
        if (dirty)
            return;
        // Same scheme as for positions, with takeSize as the reader of the flag. Sizes have a
        // fixed lower end of 0, whatever the default about negative origins says.
        if (m_flags & flag) {
            figurepopover::setFieldNumber(field, std::nullopt);
            figurepopover::setStepMode(stepper);
            return;
        }
        const double shown = std::nearbyint(value);
        figurepopover::setFieldNumber(field, shown);
        setStepperRange(stepper, 0, kSizeLimit);
        figurepopover::setStepperValue(stepper, shown);
    };
    showSize(m_widthField, m_widthStepper, m_widthFieldIsDirty, kWidthDiffers, firstRect.width());
    showSize(m_heightField, m_heightStepper, m_heightFieldIsDirty, kHeightDiffers, firstRect.height());
    // A contained figure still shows its position but cannot be moved from here, since that could
    // pull it out of its container's layout.
    if (firstIsContained)
        setEnabledAll({m_xField, m_xStepper, m_yField, m_yStepper}, false);
    if (!canResize)
        setEnabledAll({m_widthField, m_widthStepper, m_heightField, m_heightStepper, m_naturalSizeButton}, false);

    figurepopover::setCheckState(m_enableSizeConstraintCheckbox, m_flags & kProportionalDiffers, firstProportional);
    // The box is of use only where there is a choice: the figures can be resized in proportion and
    // also in another way.
    m_enableSizeConstraintCheckbox->setEnabled(canResizeProportionally && !resizesOnlyProportionally);

    // Guards the slider and stepper together with the field, so the three do not show different
    // angles while one is being typed.
    if (!m_rotationAngleFieldIsDirty) {
        if (m_flags & kAngleDiffers) {
            figurepopover::setFieldNumber(m_rotationAngleField, std::nullopt);
            m_rotationAngleSlider->setDoubleValue(0);
            // Reset mode: a click either way turns every figure back to 0.
            setStepperRange(m_rotationAngleStepper, -m_rotationAngleStepper->singleStep(),
                            m_rotationAngleStepper->singleStep());
            figurepopover::setStepperValue(m_rotationAngleStepper, 0);
        } else {
            // The field shows the figure's angle with its sign turned: a stored -45 reads 45.
            // takeRotationAngleFrom turns it back.
            const double shown = std::trunc(-firstAngle);
            figurepopover::setFieldNumber(m_rotationAngleField, shown);
            // The range has to be widened again, as an earlier refresh may have left it at one
            // step either way.
            setStepperRange(m_rotationAngleStepper, -kFullTurn, kFullTurn);
            figurepopover::setStepperValue(m_rotationAngleStepper, shown);
            // Shifts the angle by a quarter turn and brings it back by one full turn where needed.
            // A stored 0 gives 450, then 90; a stored -45 gives 405, then 45; a stored -300 gives
            // 150 at once.
            float slider = float(firstAngle) + 360.0f + 90.0f;
            if (slider >= 360.0f)
                slider -= 360.0f;
            m_rotationAngleSlider->setDoubleValue(std::trunc(slider));
        }
    }
    if (!canRotate)
        setEnabledAll({m_rotationAngleSlider, m_rotationAngleField, m_rotationAngleStepper, m_rotationAngleZeroButton},
                      false);

    if (hasLayoutMask) {
        // Differing masks show as 0, not as the first figure's. What can be toggled is still asked
        // of the first figure.
        m_autoLayoutView->setAutoLayoutMask(qint32((m_flags & kLayoutMaskDiffers) ? 0 : firstMask));
        m_autoLayoutView->setToggleableLayoutMask(qint32(firstOfAll.toggleableLayoutMask()));
    } else {
        setEnabledAll({m_autoLayoutView, m_autoLayoutResetButton}, false);
    }

    // When some figure cannot autospace, the box is just switched off and keeps the check mark it
    // had.
    if (canAutoSpace)
        figurepopover::setCheckState(m_autoSpaceBelowCheckbox, m_flags & kAutoSpaceBelowDiffers, firstAutoSpaceBelow);
    else
        m_autoSpaceBelowCheckbox->setEnabled(false);

    refreshStackingOrder();

    {
        // Setting the check marks must not run the flip actions, which would write the first
        // figure's flips to all the others. The block ends with these braces.
        const QSignalBlocker quietHorizontal(m_flipHorizontallyButton);
        const QSignalBlocker quietVertical(m_flipVerticallyButton);
        // The buttons have no mixed state, so the first figure speaks for all of them.
        m_flipHorizontallyButton->setChecked(firstOfAll.isFlippedHorizontally());
        m_flipVerticallyButton->setChecked(firstOfAll.isFlippedVertically());
    }
    if (!canFlip)
        setEnabledAll({m_flipHorizontallyButton, m_flipVerticallyButton}, false);
}

void FigureShapePopoverController::refreshStackingOrder()
{
    const StackingPosition position = stackingPositionOf(inspectorModuleController());
    // An empty layer has to leave here too, since the slider's largest value would otherwise
    // become -1.
    if (!position.layer || position.count == 0) {
        setEnabledAll({m_backFrontSlider, m_goBackButton, m_goFrontButton}, false);
        return;
    }
    m_goBackButton->setEnabled(position.backward != 0);
    m_goFrontButton->setEnabled(position.forward != 0);
    m_backFrontSlider->setMinValue(0);
    // Five figures give the values 0 to 4 and five ticks, one for each place from back to front.
    // The range comes before the value, so the value is set against the new ends.
    m_backFrontSlider->setMaxValue(position.count - 1);
    m_backFrontSlider->setNumberOfTickMarks(position.count);
    m_backFrontSlider->setAllowsTickMarkValuesOnly(true);
    m_backFrontSlider->setDoubleValue(position.current);
    m_backFrontSlider->setEnabled(true);
}

void FigureShapePopoverController::controlTextDidChange(QObject* field)
{
    // A second use, apart from the geometry fields: an alert's first button is on only while a
    // field whose object name ends in "Required" holds text. The cast gives null for a null field,
    // so this may stand before the null test.
    if (auto* line = qobject_cast<QLineEdit*>(field); line && line->objectName().endsWith(QLatin1String("Required")))
        platform::setFirstButtonEnabledOfAlertHoldingWidget(line, hvcore::containsText(line->text()));
    if (!field)
        return;
    // Each field has its own mark, so typing a width does not keep a refresh from updating X. The
    // mark is lifted in takeTypedOrStepped.
    if (field == m_xField)
        m_xFieldIsDirty = true;
    else if (field == m_yField)
        m_yFieldIsDirty = true;
    else if (field == m_widthField)
        m_widthFieldIsDirty = true;
    else if (field == m_heightField)
        m_heightFieldIsDirty = true;
    else if (field == m_rotationAngleField)
        m_rotationAngleFieldIsDirty = true;
}

bool FigureShapePopoverController::takeTypedOrStepped(QObject* sender, controls::HVTextField* field,
                                                      bool& fieldIsDirty) const
{
    if (sender == field) {
        // Leaving a field without having typed in it changes nothing. This matters because fields
        // show rounded numbers: taking a shown 10 from a figure at 10.3 would move it. An emptied
        // field is refused as well, and its mark stays.
        if (!hvcore::containsText(field->text()) || !fieldIsDirty)
            return false;
        // Not a number: nothing changes, and the text stays for the user to mend.
        if (!figurepopover::finiteNumberOfField(field))
            return false;
    }
    // Reached for a stepper or slider too, so a click there drops an unfinished entry and lets the
    // next refresh fill the field. The flag is passed by reference, which is how a const method
    // can clear it.
    fieldIsDirty = false;
    return true;
}

void FigureShapePopoverController::takePosition(QObject* sender, bool vertical)
{
    const TXFigureList figures = geometryFigures();
    controls::HVTextField* field = vertical ? m_yField : m_xField;
    QSpinBox* stepper = vertical ? static_cast<QSpinBox*>(m_yStepper) : static_cast<QSpinBox*>(m_xStepper);
    // Also keeps a call with another or no sender from reading the wrong control.
    if (figures.empty() || (sender != field && sender != stepper))
        return;
    if (!takeTypedOrStepped(sender, field, vertical ? m_yFieldIsDirty : m_xFieldIsDirty))
        return;
    const std::optional<double> value = wholeNumberOf(sender, field, stepper);
    if (!value)
        return;
    // Steps apply only when the positions differ and the stepper was used. A typed number is
    // absolute even then, and brings all the figures to the same position.
    const bool stepMode = (m_flags & (vertical ? kYDiffers : kXDiffers)) && sender == stepper;
    CommonValue common;
    canvas::asOneStep(undoManager(), vertical ? "Set Y Position" : "Set X Position", [&] {
        for (const auto& figure : figures) {
            const QPointF shown = shownPositionOfFigure(*figure);
            // Moving by a difference works whichever position is shown, that of the turned, plain
            // or complete rectangle. Typing 100 for a figure shown at 130 moves it by -30. In step
            // mode a value of 1 takes figures at 130 and 50 to 131 and 51.
            const double delta = stepMode ? *value : *value - (vertical ? shown.y() : shown.x());
            figure->moveByDeltaXDeltaY(vertical ? 0 : delta, vertical ? delta : 0);
            figure->setOverrideMasterOrigin();
            // Read back after the move, so the field shows where the figures really ended up
            // rather than what was asked for.
            const QPointF moved = shownPositionOfFigure(*figure);
            common.fold(vertical ? moved.y() : moved.x());
        }
    });
    // Back to 0, so that the next click gives one step again and does not add to the last one.
    if (stepMode)
        figurepopover::setStepperValue(stepper, 0);
    // The field's own text is left alone when it was the sender. After a step on differing figures
    // there is usually no common value, and the field stays empty.
    if (sender != field)
        figurepopover::setFieldNumber(field, common.value());
}

void FigureShapePopoverController::takeSize(QObject* sender, bool height)
{
    const TXFigureList figures = geometryFigures();
    controls::HVTextField* field = height ? m_heightField : m_widthField;
    controls::HVTextField* otherField = height ? m_widthField : m_heightField;
    QSpinBox* stepper = height ? static_cast<QSpinBox*>(m_heightStepper) : static_cast<QSpinBox*>(m_widthStepper);
    if (figures.empty() || (sender != field && sender != stepper))
        return;
    if (!takeTypedOrStepped(sender, field, height ? m_heightFieldIsDirty : m_widthFieldIsDirty))
        return;
    const std::optional<double> value = wholeNumberOf(sender, field, stepper);
    if (!value)
        return;
    const double v = *value;
    // As for positions, a typed size is absolute even when the sizes differ; only the stepper then
    // works by steps.
    const bool stepMode = (m_flags & (height ? kHeightDiffers : kWidthDiffers)) && sender == stepper;
    // Empty when the figures differ in the other dimension: each keeps its own.
    std::optional<double> other = figurepopover::finiteNumberOfField(otherField);
    // Used further down only in the branch for complete bounds, and there only for figures that
    // are not sized in proportion.
    if (other)
        other = std::trunc(*other);
    CommonValue common;
    canvas::asOneStep(undoManager(), height ? "Set Height" : "Set Width", [&] {
        for (const auto& figure : figures) {
            // Needed because the size controls stay on when just some of the figures can be
            // resized. Skipped figures are not folded into the common value either.
            if (!figure->canBeUserResized())
                continue;
            const QRectF bounds = figure->bounds();
            const double along = height ? bounds.height() : bounds.width();
            const double across = height ? bounds.width() : bounds.height();
            const bool proportional = figure->isSizedProportionally();
            // "Along" is the dimension being set and "across" the other one. For a figure 200 wide
            // and 100 high, setting the width gives 100 / 200 = 0.5, so a new width of 300 asks
            // for a height of 150. A figure without extent along gives 0 instead of a division by
            // zero.
            const double ratio = along != 0 ? across / along : 0;
            // Start and stop enclose every change of size, so no branch in between may leave the
            // loop early.
            figure->startUserResize();
            if (stepMode) {
                // The ratio applies to the step just as to a full size: with 0.5, widening by 10
                // adds 5 to the height, which keeps the proportions.
                const double acrossDelta = proportional ? ratio * v : 0;
                figure->resizeByDeltaWidthDeltaHeight(height ? acrossDelta : v, height ? v : acrossDelta);
            } else if (m_useCompleteBounds) {
                // Must match shownRectOfFigure, as the number typed was a complete size. For a
                // figure not sized in proportion, the other field's number is used if there is
                // one, otherwise the figure's own complete size in that direction.
                const QRectF complete = figure->completeBounds();
                const double acrossValue =
                    proportional ? -1 : other ? *other : (height ? complete.width() : complete.height());
                figure->resizeCompleteBoundsToWidthHeight(height ? acrossValue : v, height ? v : acrossValue);
            } else {
                // Without proportions the other dimension is passed on unchanged, taken from the
                // bounds before the resize.
                const double acrossValue = proportional ? ratio * v : across;
                figure->resizeToWidthHeight(height ? acrossValue : v, height ? v : acrossValue);
            }
            figure->stopUserResize();
            // Read after the resize has been closed, because a figure may end up with another size
            // than the one asked for.
            const QRectF shown = shownRectOfFigure(*figure);
            common.fold(height ? shown.height() : shown.width());
        }
    });
    if (stepMode)
        figurepopover::setStepperValue(stepper, 0);
    if (sender != field)
        figurepopover::setFieldNumber(field, common.value());
}

void FigureShapePopoverController::takeXFrom(QObject* sender)
{
    // Both axes share one method, so a change to how values are taken or undone belongs there.
    takePosition(sender, false);
}

void FigureShapePopoverController::takeYFrom(QObject* sender)
{
    takePosition(sender, true);
}

void FigureShapePopoverController::takeWidthFrom(QObject* sender)
{
    takeSize(sender, false);
}

void FigureShapePopoverController::takeHeightFrom(QObject* sender)
{
    takeSize(sender, true);
}

void FigureShapePopoverController::takeSizeConstraintEnabledFrom(QObject*)
{
    // Takes contained figures as well, unlike the resizing itself, because this is a property of
    // each figure and changes no place or size by itself here.
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty() || !m_enableSizeConstraintCheckbox)
        return;
    // A partly checked box, as shown for a mixed selection, counts as on.
    const bool on = m_enableSizeConstraintCheckbox->checkState() != Qt::Unchecked;
    canvas::asOneStep(undoManager(), "Set Size Constrained", [&] {
        for (const auto& figure : figures)
            figure->setSizedProportionally(on);
    });
}

void FigureShapePopoverController::naturalSize(QObject*)
{
    const TXFigureList figures = geometryFigures();
    if (figures.empty())
        return;
    // Without a key held, the natural size is constrained to the drawing. Shift lifts the
    // constraint. Alt lifts it too and first lets asset figures load their full resolution, before
    // the natural bounds are applied.
    const Qt::KeyboardModifiers modifiers = controls::currentEventModifiers();
    const bool option = modifiers.testFlag(Qt::AltModifier);
    const bool constrain = !option && !modifiers.testFlag(Qt::ShiftModifier);
    canvas::asOneStep(undoManager(), "Set to Natural Size", [&] {
        for (const auto& figure : figures) {
            if (!figure->canBeUserResized())
                continue;
            figure->startUserResize();
            if (option)
                if (auto* asset = dynamic_cast<tavlocore::TXAssetFigure*>(figure.get()))
                    asset->setCanLoadFullResolution(true);
            figure->setBoundsToNaturalBoundsConstrainToDrawing(constrain);
            figure->stopUserResize();
        }
    });
}

void FigureShapePopoverController::takeRotationAngleFrom(QObject* sender)
{
    const TXFigureList figures = geometryFigures();
    const bool fromSlider = sender == m_rotationAngleSlider;
    // Three controls share this action, and any other sender is turned away before a flag is
    // touched.
    if (figures.empty() || (sender != m_rotationAngleField && sender != m_rotationAngleStepper && !fromSlider))
        return;
    if (!takeTypedOrStepped(sender, m_rotationAngleField, m_rotationAngleFieldIsDirty))
        return;
    // With differing angles the stepper's direction does not matter: `angle` stays 0 and either
    // click turns all figures that can be rotated back to 0.
    const bool resetMode = (m_flags & kAngleDiffers) && sender == m_rotationAngleStepper;
    double angle = 0;
    if (fromSlider) {
        // The reverse of the conversion in refreshGeometry. A slider at 90 gives 360 % 360 = 0,
        // and one at 45 gives 405 % 360 = 45, stored as -45. Both ends, 0 and 360, give -90. With
        // values from 0 to 360 the difference stays positive, so the remainder does too.
        const int v = int(std::trunc(m_rotationAngleSlider->doubleValue()));
        angle = -((450 - v) % kFullTurn);
    } else if (!resetMode) {
        const std::optional<double> value = wholeNumberOf(sender, m_rotationAngleField, m_rotationAngleStepper);
        if (!value)
            return;
        // The sign is turned because the field and stepper show the negated angle: typing 45
        // stores -45.
        angle = -*value;
    }
    canvas::asOneStep(undoManager(), "Set Rotation Angle", [&] {
        for (const auto& figure : figures)
            if (figure->canBeUserRotated())
                figure->setRotationAngleInDegrees(double(float(angle)));
    });
    // The stepper sits in the middle of its one-step range again, so it can be clicked either way
    // next time.
    if (resetMode)
        figurepopover::setStepperValue(m_rotationAngleStepper, 0);
    // Negating an angle of 0 gives a negative zero, which compares equal to 0 and is replaced by a
    // plain one before it reaches the field.
    if (sender != m_rotationAngleField)
        figurepopover::setFieldNumber(m_rotationAngleField, -angle == 0 ? 0 : -angle);
}

void FigureShapePopoverController::zeroRotationAngle(QObject*)
{
    const TXFigureList figures = geometryFigures();
    if (figures.empty())
        return;
    // Figures that cannot be rotated are passed over, and contained ones are not in the list, as
    // they turn with their container.
    canvas::asOneStep(undoManager(), "Zero Rotation Angle", [&] {
        for (const auto& figure : figures)
            if (figure->canBeUserRotated())
                figure->setRotationAngleInDegrees(0);
    });
}

void FigureShapePopoverController::takeAutoLayoutMaskFrom(QObject*)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty() || !m_autoLayoutView)
        return;
    const quint32 mask = quint32(m_autoLayoutView->autoLayoutMask());
    bool refused = false;
    canvas::asOneStep(undoManager(), "Set Layout", [&] {
        for (const auto& figure : figures) {
            figure->setAutoLayoutMask(mask);
            // A figure may keep a different mask from the one it was given, so it is read back at
            // once. The setter stands on its own line and runs for each figure, even after one has
            // refused.
            refused = refused || figure->autoLayoutMask() != mask;
        }
    });
    // The view shows what the figures really keep.
    if (refused)
        refresh();
}

void FigureShapePopoverController::resetAutoLayoutMask(QObject*)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty())
        return;
    canvas::asOneStep(undoManager(), "Reset Layout", [&] {
        // Writes one fixed default to every listed figure, contained ones included, whatever their
        // masks were.
        for (const auto& figure : figures)
            figure->setAutoLayoutMask(tavlocore::kTXBaseFigureDefaultAutoLayoutMask);
    });
}

void FigureShapePopoverController::takeBackFrontFrom(QObject*)
{
    // Worked out anew for each action, because the layer or the selection may have changed since
    // the slider was last set.
    const StackingPosition position = stackingPositionOf(inspectorModuleController());
    if (!position.layer || !m_backFrontSlider)
        return;
    const int target = int(std::lround(m_backFrontSlider->doubleValue()));
    const bool backward = position.current > target;
    // There is nothing behind the selection to pass, so the slider jumps back. Going forward needs
    // no such test: with no steps left the selection is at the count minus 1, which is the
    // slider's largest value.
    if (backward && position.backward == 0) {
        m_backFrontSlider->setDoubleValue(position.current);
        return;
    }
    // The step is recorded with the canvas view's undo manager, not with the popover's own as for
    // the other geometry changes.
    canvas::asOneStep(position.view->undoManager(), backward ? "Send Backward" : "Bring Forward", [&] {
        // Goes one place at a time within a single undo step. From place 3 to 1 this is two steps
        // backward, undone together.
        for (int step = std::abs(position.current - target); step > 0; --step) {
            if (backward)
                position.layer->sendFiguresBackwardAsGroup(position.selection, true);
            else
                position.layer->bringFiguresForwardAsGroup(position.selection, true);
        }
    });
    // The buttons follow the new place at once, so that the way back is open.
    refreshStackingOrder();
}

namespace {

// One step back or forward of the selection in its layer, or with Alt all
// the way, as one named undo step.
void moveInStackingOrder(const StackingPosition& position, bool forward)
{
    // The key state is that of the event being handled, so this has to be called straight from the
    // action. The caller must have checked that the position has a layer, as neither it nor the
    // view is tested here.
    const bool all = controls::currentEventModifiers().testFlag(Qt::AltModifier);
    const char* name = forward ? (all ? "Bring to Front" : "Bring Forward") : (all ? "Send to Back" : "Send Backward");
    canvas::asOneStep(position.view->undoManager(), name, [&] {
        if (forward && all)
            position.layer->bringFiguresToFrontAsGroup(position.selection, true);
        else if (forward)
            position.layer->bringFiguresForwardAsGroup(position.selection, true);
        else if (all)
            position.layer->sendFiguresToBackAsGroup(position.selection, true);
        else
            position.layer->sendFiguresBackwardAsGroup(position.selection, true);
    });
}

} // namespace

void FigureShapePopoverController::goBack(QObject*)
{
    const StackingPosition position = stackingPositionOf(inspectorModuleController());
    if (!position.layer)
        return;
    // The move makes `position` out of date, so the line after it counts the steps afresh instead
    // of using these numbers again.
    moveInStackingOrder(position, false);
    refreshStackingOrder();
}

void FigureShapePopoverController::goFront(QObject*)
{
    const StackingPosition position = stackingPositionOf(inspectorModuleController());
    if (!position.layer)
        return;
    moveInStackingOrder(position, true);
    refreshStackingOrder();
}

void FigureShapePopoverController::flipHorizontally(QObject*)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty() || !m_flipHorizontallyButton)
        return;
    // All figures get the button's new state instead of each being turned over. A selection with
    // one flipped and one unflipped figure therefore ends up alike.
    const bool on = m_flipHorizontallyButton->isChecked();
    canvas::asOneStep(undoManager(), "Flip Horizontally", [&] {
        for (const auto& figure : figures)
            if (figure->canBeFlipped())
                figure->setFlippedHorizontally(on);
    });
}

void FigureShapePopoverController::flipVertically(QObject*)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty() || !m_flipVerticallyButton)
        return;
    // As with the horizontal flip, this is the state after the click, and it is read once before
    // the undo step begins.
    const bool on = m_flipVerticallyButton->isChecked();
    canvas::asOneStep(undoManager(), "Flip Vertically", [&] {
        for (const auto& figure : figures)
            if (figure->canBeFlipped())
                figure->setFlippedVertically(on);
    });
}

void FigureShapePopoverController::autospaceBelow(QObject*)
{
    const TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty() || !m_autoSpaceBelowCheckbox)
        return;
    // As for the proportions box, a partly checked state is taken as on.
    const bool on = m_autoSpaceBelowCheckbox->checkState() != Qt::Unchecked;
    canvas::asOneStep(undoManager(), "Autospace Below", [&] {
        // The test for each figure keeps the setting away from those that cannot autospace, even
        // though the box is switched off for such a selection.
        for (const auto& figure : figures)
            if (figure->canAutoSpace())
                figure->setAutoSpaceBelow(on);
    });
}

void FigureShapePopoverController::alignLeftEdges(QObject* sender)
{
    // The canvas aligns its own selection, so the popover's filtered objects and undo manager play
    // no part in the align and distribute commands.
    sendToActiveCanvas(inspectorModuleController(), "alignLeftEdges:", sender);
}

void FigureShapePopoverController::alignVerticalCenters(QObject* sender)
{
    sendToActiveCanvas(inspectorModuleController(), "alignVerticalCenters:", sender);
}

void FigureShapePopoverController::alignRightEdges(QObject* sender)
{
    sendToActiveCanvas(inspectorModuleController(), "alignRightEdges:", sender);
}

void FigureShapePopoverController::alignTopEdges(QObject* sender)
{
    sendToActiveCanvas(inspectorModuleController(), "alignTopEdges:", sender);
}

void FigureShapePopoverController::alignHorizontalCenters(QObject* sender)
{
    sendToActiveCanvas(inspectorModuleController(), "alignHorizontalCenters:", sender);
}

void FigureShapePopoverController::alignBottomEdges(QObject* sender)
{
    sendToActiveCanvas(inspectorModuleController(), "alignBottomEdges:", sender);
}

void FigureShapePopoverController::distributeHorizontally(QObject* sender)
{
    // Shares the path of the align commands: without an active canvas view nothing happens.
    sendToActiveCanvas(inspectorModuleController(), "distributeHorizontally:", sender);
}

void FigureShapePopoverController::distributeVertically(QObject* sender)
{
    sendToActiveCanvas(inspectorModuleController(), "distributeVertically:", sender);
}

} // namespace inspector
