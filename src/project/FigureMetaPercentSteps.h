#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QObject;
class QSpinBox;

namespace controls {
class HVTextField;
}

namespace tavlocore {
using TXFigureList = std::vector<std::shared_ptr<class TXBaseFigure>>;
}

namespace project {

// The step Shift-clicks on the percent stepper move by: "Perecent Complete
// Shift Step", 5 when unset, at least 1 so that it always divides.
int percentCompleteShiftStep();

// From `current` towards `target` to the next multiple of `shiftStep`
// beyond it (the target only tells the direction), kept within the bounds.
int shiftSteppedPercent(int current, int target, int shiftStep, int minimum, int maximum);

// The steps the percent pop-up offers, as its items tagged with their
// negative: "5's", "10's", "20's" and "25's".
struct PercentStepChoice {
    const char* title;
    int step;
};
inline constexpr PercentStepChoice kPercentCompleteStepChoices[] = {{"5's", 5}, {"10's", 10}, {"20's", 20}, {"25's", 25}};

// Whether a pop-up item may be chosen, asked with its title and tag; the
// heading is never chosen whatever it answers.
using PercentItemValidator = std::function<bool(const QString& title, int tag)>;

// The percent pop-up's items: the values every `step`, then the heading
// over the step choices with `step`'s checked. Without a validator every
// item but the heading is enabled.
void rebuildPercentCompletePopUp(QComboBox* popUp, int step, const PercentItemValidator& validator = {});

// Shows the figures' percent in the field, stepper and pop-up, which is
// built again for the stored step; `percent` is none where they differ.
void showPercentComplete(controls::HVTextField* field, QSpinBox* stepper, QComboBox* popUp,
                         std::optional<int> percent, const PercentItemValidator& validator = {});

// When `sender` is `popUp` with a step item chosen, stores that step as
// "Percent Complete Steps" and answers true: the controls want rebuilding.
bool takePercentStepFrom(QObject* sender, const QComboBox* popUp);

// What the percent controls ask of each figure.
struct PercentRequest {
    int target = 0;
    // Shift on `stepper`: each figure moves to its next multiple of the
    // shift step towards the target, within the stepper's bounds.
    bool shiftStepping = false;
    int shiftStep = 1;
    int minimum = 0;
    int maximum = 100;

    int valueFor(int current) const;
};

// The request `sender` makes: a pop-up's chosen value, the field's or the
// stepper's number. None for an empty field, no choice or the heading.
std::optional<PercentRequest> percentRequestFrom(QObject* sender, const QSpinBox* stepper);

// Sets the request on `figures` and answers the percent the controls then
// show: the last figure's, or the target when there is none.
int setPercentComplete(const tavlocore::TXFigureList& figures, const PercentRequest& request);

// After a change: the field (unless it sent it) and the stepper show `value`,
// so the next click steps from what the figures now hold.
void showTakenPercent(QObject* sender, controls::HVTextField* field, QSpinBox* stepper, int value);

} // namespace project
