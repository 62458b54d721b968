/*
 * Reduces a two-button warning to a yes or no, leaving the embedding itself to the caller.
 */
#include "hvcore/EmbedWithinProjectAlert.h"

#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/Localization.h"

namespace hvcore {

bool confirmEmbeddingWithinProject()
{
    using platform::localizedString;
    // Only the first button's code counts as consent, so any other answer leaves the assets
    // linked.
    return HVRunWarningAlert(
               localizedString("Are you sure you want to embed the selected asset(s) within the project?"),
               localizedString("The link to the file referenced by the asset will be severed. This cannot be undone."),
               localizedString("Embed"), localizedString("Cancel"))
        == platform::AlertFirstButtonReturn;
}

} // namespace hvcore
