/*
 * Gives a destination its default response when a paste could not bring in some assets: a warning
 * alert, which an implementing class may replace by overriding the method.
 */
#include "canvas/transfer/PasteDestination.h"

#include "hvcore/Alerts.h"

#include "platform/Localization.h"

namespace canvas {

void PasteDestination::pasteDidMissAssets()
{
    hvcore::HVRunWarningAlert(platform::localizedString("Error"),
                              platform::localizedString("Some assets on the Clipboard cannot be pasted to this "
                                                        "location. One or more of the assets may have been deleted "
                                                        "or are no longer available."));
}

} // namespace canvas
