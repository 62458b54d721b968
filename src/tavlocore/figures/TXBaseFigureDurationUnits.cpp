/*
 * Turns a duration unit constant into its localized plural name, with one fixed case for each of
 * the four units.
 */
#include "tavlocore/figures/TXBaseFigure.h"

#include "platform/Localization.h"
#include "tavlocore/meta/TXFigureMeta.h"

namespace tavlocore {

QString TXBaseFigure::durationUnitStringForDurationUnit(int units)
{
    // The names the duration units pop-up shows.
    switch (units) {
    case kTXDurationUnitDay:
        return platform::localizedString("Days");
    case kTXDurationUnitWeek:
        return platform::localizedString("Weeks");
    case kTXDurationUnitMonth:
        return platform::localizedString("Months");
    case kTXDurationUnitYear:
        return platform::localizedString("Years");
    // Any other number gives a null QString, so callers must cope with an empty name.
    default:
        return {};
    }
}

} // namespace tavlocore
