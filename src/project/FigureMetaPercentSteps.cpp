/*
 * Turns what a percent control sends into new values on figures, and shows the result back in the
 * controls. The sender becomes a PercentRequest, which is worked out separately against each
 * figure's current percent, and the last value taken goes back to the field and stepper. The
 * pop-up mixes two kinds of item, told apart by the sign of their tag: percents are zero or more,
 * step choices are negative. For that reason takePercentStepFrom has to see a sender before
 * percentRequestFrom does, which would take a step tag as a percent.
 */
#include "project/FigureMetaPercentSteps.h"

#include "canvas/tools/FlagClick.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextField.h"
#include "controls/text/NumberFormatter.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>

namespace project {

namespace {

// The pop-up's heading over its step items, never chosen.
constexpr int kHeadingTag = 999;

// The number a field holds; none when it is empty, 0 for what is no number,
// as a field's integer value is.
std::optional<int> integerOfField(const controls::HVTextField* field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    std::optional<double> number;
    if (const auto numbers = std::dynamic_pointer_cast<controls::NumberFormatter>(field->formatter()))
        number = numbers->numberFromString(text);
    // Text that doesn't parse, or a formatter of another kind, gives 0 and not none, so it still
    // counts as an entry. Fractions are cut towards zero: 12.9 gives 12.
    return number && std::isfinite(*number) ? int(std::trunc(*number)) : 0;
}

} // namespace

int percentCompleteShiftStep()
{
    // The key's spelling is the one stored settings have.
    const qint64 step = platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(
        QStringLiteral("Perecent Complete Shift Step"), 5);
    // Clamped while still 64 bits wide, so a huge stored number can't wrap when narrowed to int; a
    // stored 0 becomes 1.
    return int(std::clamp<qint64>(step, 1, 100));
}

int shiftSteppedPercent(int current, int target, int shiftStep, int minimum, int maximum)
{
    shiftStep = std::max(1, shiftStep);
    int stepped;
    // With a step of 5, going up takes 12 to 15 and 15 to 20. Going down rounds up first and then
    // takes one step off, so 12 gives 10 and 15 also gives 10: a multiple always moves a full
    // step.
    if (target > current)
        stepped = current + shiftStep - (current % shiftStep);
    else
        stepped = int(std::ceil(float(current) / float(shiftStep)) * float(shiftStep)) - shiftStep;
    // std::clamp needs its lower bound to be no greater than its upper one, so a maximum below the
    // minimum is raised to it.
    return std::clamp(stepped, minimum, std::max(minimum, maximum));
}

void rebuildPercentCompletePopUp(QComboBox* popUp, int step, const PercentItemValidator& validator)
{
    auto* model = popUp ? qobject_cast<QStandardItemModel*>(popUp->model()) : nullptr;
    if (!model)
        return;
    // Clearing and refilling changes the current index, which would otherwise reach listeners as a
    // user's choice.
    const QSignalBlocker quiet(popUp);
    popUp->clear();
    const auto addItem = [&](const QString& title, int tag) {
        popUp->addItem(title, tag);
        QStandardItem* item = model->item(model->rowCount() - 1);
        const bool enabled = validator ? validator(title, tag) : true;
        // The validator is asked about the heading too, but its answer can't enable it.
        item->setEnabled(enabled && tag != kHeadingTag);
        return item;
    };
    for (const int value : canvas::percentCompleteValues(step))
        addItem(platform::localizedString("%1%").arg(value), value);
    popUp->insertSeparator(popUp->count());
    addItem(platform::localizedString("Percent Complete Steps"), kHeadingTag);
    for (const PercentStepChoice& choice : kPercentCompleteStepChoices) {
        QStandardItem* item = addItem(platform::localizedString(choice.title), -choice.step);
        item->setData(choice.step == step ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}

void showPercentComplete(controls::HVTextField* field, QSpinBox* stepper, QComboBox* popUp,
                         std::optional<int> percent, const PercentItemValidator& validator)
{
    // At least 1, so the list of values ends.
    const int step = canvas::percentCompleteStep();
    rebuildPercentCompletePopUp(popUp, step, validator);
    if (field) {
        const QSignalBlocker quiet(field);
        if (percent)
            field->setObjectValue(double(*percent));
        else
            field->setStringValue(QString());
    }
    if (popUp) {
        const QSignalBlocker quiet(popUp);
        // Comes after the rebuild, which loses the earlier choice. A percent with no item of its
        // own, such as 37 among steps of 5, gives -1 from findData and leaves nothing chosen.
        popUp->setCurrentIndex(percent ? popUp->findData(*percent) : -1);
    }
    if (stepper) {
        stepper->setSingleStep(step);
        const QSignalBlocker quiet(stepper);
        stepper->setValue(percent.value_or(0));
    }
}

bool takePercentStepFrom(QObject* sender, const QComboBox* popUp)
{
    const auto* chosen = qobject_cast<const QComboBox*>(sender);
    if (!chosen || chosen != popUp)
        return false;
    const QVariant tag = chosen->currentData();
    // Zero is a percent value, so only tags below it are steps.
    if (!tag.isValid() || tag.toInt() >= 0)
        return false;
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(-tag.toInt(),
                                                                   QString(canvas::kPercentCompleteStepsKey));
    return true;
}

int PercentRequest::valueFor(int current) const
{
    // Without this, a figure already at the target would take the downward branch when shift
    // stepping: 20 with a step of 5 would drop to 15.
    if (target == current)
        return current;
    return shiftStepping ? shiftSteppedPercent(current, target, shiftStep, minimum, maximum) : target;
}

std::optional<PercentRequest> percentRequestFrom(QObject* sender, const QSpinBox* stepper)
{
    PercentRequest request;
    if (const auto* popUp = qobject_cast<const QComboBox*>(sender)) {
        const QVariant chosen = popUp->currentData();
        if (popUp->currentIndex() < 0 || !chosen.isValid() || chosen.toInt() == kHeadingTag)
            return std::nullopt;
        request.target = chosen.toInt();
    } else if (const auto* field = qobject_cast<const controls::HVTextField*>(sender)) {
        const std::optional<int> entered = integerOfField(field);
        if (!entered)
            return std::nullopt;
        request.target = *entered;
    } else if (const auto* clicked = qobject_cast<const QSpinBox*>(sender)) {
        request.target = clicked->value();
        // Shift counts only on the given stepper; another spin box sends its plain value.
        if (clicked == stepper && (controls::currentEventModifiers() & Qt::ShiftModifier)) {
            request.shiftStepping = true;
            request.shiftStep = percentCompleteShiftStep();
            request.minimum = clicked->minimum();
            request.maximum = clicked->maximum();
        }
    } else {
        return std::nullopt;
    }
    return request;
}

int setPercentComplete(const tavlocore::TXFigureList& figures, const PercentRequest& request)
{
    int lastValue = request.target;
    for (const auto& figure : figures) {
        const int current = figure->percentComplete();
        // Each figure steps from its own percent: with a target of 45 and a shift step of 5, 12
        // becomes 15 and 40 becomes 45. Figures whose value stays the same aren't set.
        lastValue = request.valueFor(current);
        if (lastValue != current)
            figure->setPercentComplete(lastValue);
    }
    return lastValue;
}

void showTakenPercent(QObject* sender, controls::HVTextField* field, QSpinBox* stepper, int value)
{
    if (field && !qobject_cast<controls::HVTextField*>(sender)) {
        const QSignalBlocker quiet(field);
        field->setObjectValue(double(value));
    }
    // The stepper is corrected even when it was the sender, since a shift step can land on a value
    // other than the one it shows.
    if (stepper) {
        const QSignalBlocker quiet(stepper);
        stepper->setValue(value);
    }
}

} // namespace project
