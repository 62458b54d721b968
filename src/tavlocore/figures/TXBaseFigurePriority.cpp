/*
 * Turns a priority number from 0 to 5 into its localized name, using one fixed case for each
 * number.
 */
#include "tavlocore/figures/TXBaseFigure.h"

#include "platform/Localization.h"

namespace tavlocore {

QString TXBaseFigure::priorityStringForPriority(int priority)
{
    // Higher numbers rank higher ("priority>=3" is medium or higher).
    switch (priority) {
    case 0:
        return platform::localizedString("None");
    case 1:
        return platform::localizedString("Lowest");
    case 2:
        return platform::localizedString("Low");
    case 3:
        return platform::localizedString("Medium");
    case 4:
        return platform::localizedString("High");
    case 5:
        return platform::localizedString("Highest");
    // Numbers outside 0 to 5 are not clamped here; they give a null QString.
    default:
        return {};
    }
}

} // namespace tavlocore
