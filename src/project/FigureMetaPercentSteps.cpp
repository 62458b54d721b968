#include "project/FigureMetaPercentSteps.h"

#include "platform/UserDefaults.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace project {

int percentCompleteShiftStep()
{
    // The key's spelling is the one stored settings have.
    const qint64 step = platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(
        QStringLiteral("Perecent Complete Shift Step"), 5);
    return int(std::clamp<qint64>(step, 1, 100));
}

int shiftSteppedPercent(int current, int target, int shiftStep, int minimum, int maximum)
{
    shiftStep = std::max(1, shiftStep);
    int stepped;
    if (target > current)
        stepped = current + shiftStep - (current % shiftStep);
    else
        stepped = int(std::ceil(float(current) / float(shiftStep)) * float(shiftStep)) - shiftStep;
    return std::clamp(stepped, minimum, std::max(minimum, maximum));
}

} // namespace project
