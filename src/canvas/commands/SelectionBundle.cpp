/*
 * Finds the one bundle that a list of figures shares, or that they span several.
 */
#include "canvas/commands/SelectionBundle.h"

namespace canvas {

SelectionBundle bundleOfFigures(const tavlocore::TXFigureList& figures, bool eligibleOnly)
{
    SelectionBundle bundle;
    for (const auto& figure : figures) {
        if (eligibleOnly && !figure->canBeInFigureBundle())
            continue;
        // Counted before the bundle is looked at: A, no bundle, B gives a count of 3 and a mix.
        ++bundle.count;
        const QString uuid = figure->figureBundleUUID();
        if (uuid.isEmpty())
            continue;
        if (bundle.uuid.isEmpty()) {
            bundle.uuid = uuid;
        } else if (bundle.uuid != uuid) {
            bundle.mixed = true;
            break;
        }
    }
    return bundle;
}

} // namespace canvas
