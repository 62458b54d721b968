// The Meta page's actions: each sets one property on every figure (or on
// the layouts of the selected collections) as one named undo step.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "project/FigureMetaPercentSteps.h"

#include "canvas/commands/NamedUndoStep.h"
#include "canvas/tools/FlagClick.h"
#include "controls/PictureTaker.h"
#include "platform/PanelPresenter.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXFlagLocation.h"

#include <QSignalBlocker>

#include <cmath>

namespace inspector {

namespace {

using tavlocore::TXBaseFigure;

// Turns clicks and edits on the page's controls into stored values. Apart from percent complete,
// which relies on helpers in project, an action that writes gets its targets first and leaves
// before any undo step if there are none. Plain figure check boxes share takeFigureFlagFrom, which
// is handed the setter to call. Number controls go through integerValueOf, so one action can serve
// a slider, a field, a stepper or a rating view. The collection item actions write to the
// collections' layouts, not to the figures. Once the step is done, some actions bring other
// controls into line, directly or through refreshMeta.
constexpr int kMinimumAdornmentSize = 10;

// A check box's state as a flag: only off is NO.
bool stateOf(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    // A sender that is no check box also gives true, and so does a mixed box. The collection item
    // actions don't use this helper because there a mixed box has to count as off.
    return !box || box->checkState() != Qt::Unchecked;
}

// Clicked, a box holds its value alone: its next click goes on or off.
void settleCheckbox(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    // A mixed box is left mixed, so a caller reading it afterwards still has to decide what mixed
    // means.
    if (!box || box->checkState() == Qt::PartiallyChecked)
        return;
    figurepopover::setCheckState(box, false, box->checkState() == Qt::Checked);
}

// The integer a control stands for; none for an empty field or none at all.
std::optional<int> integerValueOf(QObject* sender)
{
    // A slider rounds to the nearest integer while a field cuts the fraction off: 9.6 gives 10
    // from a slider but 9 from a field.
    if (auto* slider = qobject_cast<controls::HVSlider*>(sender))
        return int(std::lround(slider->doubleValue()));
    if (auto* field = qobject_cast<controls::HVTextField*>(sender)) {
        // Blank text gives no value, so the calling action changes nothing. That differs from text
        // that is no number, which goes on as 0 and is stored.
        if (field->text().trimmed().isEmpty())
            return std::nullopt;
        const std::optional<double> number = figurepopover::finiteNumberOfField(field);
        // What is no number counts as 0, as a field's integer value does.
        return number ? int(std::trunc(*number)) : 0;
    }
    if (auto* stepper = qobject_cast<QSpinBox*>(sender))
        return stepper->value();
    if (auto* rating = qobject_cast<controls::HVRatingView*>(sender))
        return rating->intValue();
    // A null sender ends here too, since qobject_cast gives null for null.
    return std::nullopt;
}

// Gives null for a figure that is no collection, so callers test the result and pass over that
// figure. The pointer is borrowed: use it only while the figure is held, as the loops below do
// through their list of collections.
tavlocore::TXCollectionLayout* layoutOf(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto collection = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figure);
    return collection ? collection->layout() : nullptr;
}

} // namespace

// The setter is a member function pointer, so a new figure flag needs just a one-line action with
// its undo name and a bool setter of TXBaseFigure.
void FigureMetaPopoverController::takeFigureFlagFrom(QObject* sender, const char* undoName,
                                                     void (TXBaseFigure::*setter)(bool))
{
    const auto edited = figures();
    // Runs before the empty check, so the box settles even when there is no figure to change. It
    // also has to come before stateOf, so that the value stored is the one the box ends up
    // showing.
    settleCheckbox(sender);
    if (edited.empty())
        return;
    // Read once for all figures, so a mixed selection ends up uniform. A box still mixed at this
    // point sets the flag on.
    const bool value = stateOf(sender);
    canvas::asOneStep(undoManager(), undoName, [&] {
        for (const auto& figure : edited)
            ((*figure).*setter)(value);
    });
}

void FigureMetaPopoverController::takeAdornmentSizeFrom(QObject* sender)
{
    const auto edited = figures();
    const std::optional<int> entered = integerValueOf(sender);
    if (edited.empty() || !entered)
        return;
    // Sizes below the minimum, negative ones included, are stored as 0 and not raised to the
    // minimum: 9 becomes 0, while 10 stays 10.
    const int size = *entered >= kMinimumAdornmentSize ? *entered : 0;
    canvas::asOneStep(undoManager(), "Set Adornment Size", [&] {
        for (const auto& figure : edited)
            figure->setFlagSize(size);
    });
    // The field shows the size as stored, not as entered: after typing 7 it reads 0. Signals are
    // blocked meanwhile so that writing the text can't set off this action again through the
    // field's own signals.
    if (m_adornmentSizeField) {
        const QSignalBlocker quiet(m_adornmentSizeField.data());
        m_adornmentSizeField->setStringValue(QString::number(size));
    }
}

void FigureMetaPopoverController::takeAdornmentPositionFrom(QObject* sender)
{
    const auto edited = figures();
    const std::optional<int> angle = integerValueOf(sender);
    if (edited.empty() || !angle)
        return;
    // The control speaks in angles but figures store a location code, so the angle is converted
    // once and every figure gets the same code.
    const int location = tavlocore::flagLocationForAngle(*angle);
    canvas::asOneStep(undoManager(), "Set Adornment Position", [&] {
        for (const auto& figure : edited)
            figure->setFlagLocation(location);
    });
}

void FigureMetaPopoverController::takeAdornmentShowWithinShapeFrom(QObject* sender)
{
    takeFigureFlagFrom(sender, "Set Adornment Show Within Shape", &TXBaseFigure::setShapeEnclosesAdornments);
}

void FigureMetaPopoverController::takeCheckboxAdornmentOnLeftFrom(QObject* sender)
{
    takeFigureFlagFrom(sender, "Set Checkbox On Left", &TXBaseFigure::setCheckboxFlagOnLeft);
}

void FigureMetaPopoverController::takeShowCheckboxesFrom(QObject* sender)
{
    takeFigureFlagFrom(sender, "Set Show Checkmarks", &TXBaseFigure::setCheckmarkVisible);
}

void FigureMetaPopoverController::takePercentCompleteToFromChildren(QObject* sender)
{
    takeFigureFlagFrom(sender, "Set Percent Complete To/From Children", &TXBaseFigure::setPercentCompleteToFromChildren);
}

void FigureMetaPopoverController::takePercentCompleteFromResources(QObject* sender)
{
    takeFigureFlagFrom(sender, "Set Percent Complete From Resources", &TXBaseFigure::setPercentCompleteFromResources);
}

void FigureMetaPopoverController::takePriorityFrom(QObject* sender)
{
    const auto edited = figures();
    const std::optional<int> priority = integerValueOf(sender);
    if (edited.empty() || !priority)
        return;
    canvas::asOneStep(undoManager(), "Set Priority", [&] {
        for (const auto& figure : edited)
            figure->setPriority(*priority);
    });
    // The field shows the priority's display string, which need not be the number itself, so it is
    // rewritten even when the field was the sender.
    if (m_priorityField)
        m_priorityField->setText(TXBaseFigure::priorityStringForPriority(*priority));
}

void FigureMetaPopoverController::takeRatingFrom(QObject* sender)
{
    const auto edited = figures();
    const std::optional<int> rating = integerValueOf(sender);
    if (edited.empty() || !rating)
        return;
    canvas::asOneStep(undoManager(), "Set Rating", [&] {
        for (const auto& figure : edited)
            figure->setRating(*rating);
    });
}

void FigureMetaPopoverController::takeDecorationImageFrom(QObject* sender)
{
    const auto edited = figures();
    // The sender has to be the image well itself, as the image is read from it. That is why the
    // picture chooser below passes the well and not itself.
    const auto* well = qobject_cast<controls::ImageView*>(sender);
    if (edited.empty() || !well)
        return;
    // An empty well is not turned away: its null image goes to the figures like any other.
    const QImage image = well->image();
    canvas::asOneStep(undoManager(), "Set Decoration Image", [&] {
        for (const auto& figure : edited)
            figure->setDecorationImage(image);
    });
}

void FigureMetaPopoverController::doubleClickDecorationImageView(QObject*)
{
    if (!m_decorationImageWell)
        return;
    // Our popovers close only when told, so the chooser leaves this one open.
    controls::PictureTaker* taker = controls::PictureTaker::sharedPictureTaker();
    // The chooser is a shared object, so its input image and options are set anew each time before
    // it opens.
    taker->setInputImage(m_decorationImageWell->image());
    taker->setValueForKey(true, QString::fromLatin1(controls::PictureTakerShowEffectsKey));
    // The chooser answers later, when this controller may be gone. The guarded pointer turns null
    // in that case and the answer is dropped.
    QPointer<FigureMetaPopoverController> self(this);
    taker->beginPictureTaker([self, taker](int code) {
        if (!self || !self->m_decorationImageWell || code != platform::ModalResponseOK)
            return;
        // The well must get the image first, because takeDecorationImageFrom reads it back from
        // there. That call is what stores it on the figures, as an undo step of its own. Any
        // answer but OK leaves both well and figures as they were.
        self->m_decorationImageWell->setImage(taker->outputImage());
        self->takeDecorationImageFrom(self->m_decorationImageWell);
    });
}

void FigureMetaPopoverController::takeForceCollectionItemsLocationFrom(QObject* sender)
{
    const auto collections = selectedCollectionsSupportingUserOverrideFlagLocation();
    // The box isn't settled here as in the other check box actions; the refresh at the end brings
    // the page up to date. A sender that is no check box turns the override off.
    const auto* box = qobject_cast<QCheckBox*>(sender);
    if (collections.empty())
        return;
    // Here a mixed box counts as off.
    const bool force = box && box->checkState() == Qt::Checked;
    canvas::asOneStep(undoManager(), "Set Collection Items Adornment Override", [&] {
        for (const auto& collection : collections)
            if (tavlocore::TXCollectionLayout* layout = layoutOf(collection))
                layout->setForceFlagLocationForContainedFigures(force);
    });
    refreshMeta();
}

void FigureMetaPopoverController::takeCollectionItemsAdornmentPositionFrom(QObject* sender)
{
    const auto collections = selectedCollectionsSupportingUserOverrideFlagLocation();
    const std::optional<int> angle = integerValueOf(sender);
    // Besides a target and a value, the page must currently let these controls apply to collection
    // items; otherwise the override stays as it was.
    if (collections.empty() || !angle || !shouldApplyAdornmentControlsToCollectionItems())
        return;
    const int location = tavlocore::flagLocationForAngle(*angle);
    canvas::asOneStep(undoManager(), "Set Collection Items Adornment Position", [&] {
        for (const auto& collection : collections)
            if (tavlocore::TXCollectionLayout* layout = layoutOf(collection))
                layout->setFlagLocationForContainedFiguresOverride(location);
    });
}

void FigureMetaPopoverController::takeCollectionItemsCheckboxAdornmentOnLeftFrom(QObject* sender)
{
    const auto collections = selectedCollectionsSupportingUserOverrideFlagLocation();
    settleCheckbox(sender);
    if (collections.empty() || !shouldApplyAdornmentControlsToCollectionItems())
        return;
    const auto* box = qobject_cast<QCheckBox*>(sender);
    // A mixed box stays mixed through settleCheckbox and is stored as off, the opposite of what
    // takeFigureFlagFrom does with one.
    const bool onLeft = box && box->checkState() == Qt::Checked;
    canvas::asOneStep(undoManager(), "Set Collection Items Checkbox On Left", [&] {
        for (const auto& collection : collections)
            if (tavlocore::TXCollectionLayout* layout = layoutOf(collection))
                layout->setCheckboxFlagOnLeftForContainedFiguresOverride(onLeft);
    });
}

void FigureMetaPopoverController::takePercentCompleteFrom(QObject* sender)
{
    // Steps are tried first because the same action also serves the pop-up. When the helper
    // reports a step as taken, the whole page is refreshed and the rest must not run, or a second
    // change would follow.
    if (project::takePercentStepFrom(sender, m_percentCompletePopUp)) {
        refreshMeta();
        return;
    }
    const auto edited = figures();
    if (edited.empty())
        return;
    // No request means the sender gave nothing to set, so no undo step is opened.
    const std::optional<project::PercentRequest> request =
        project::percentRequestFrom(sender, m_percentCompleteStepper);
    if (!request)
        return;
    // Starts as the requested target and is replaced by what setPercentComplete returns, so the
    // controls show the result, not the request. The lambda writes to this local by reference, so
    // it has to run before asOneStep returns.
    int lastValue = request->target;
    canvas::asOneStep(undoManager(), "Set Percent Complete",
                      [&] { lastValue = project::setPercentComplete(edited, *request); });
    project::showTakenPercent(sender, m_percentCompleteField, m_percentCompleteStepper, lastValue);
}

} // namespace inspector
