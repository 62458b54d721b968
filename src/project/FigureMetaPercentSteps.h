#pragma once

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

} // namespace project
