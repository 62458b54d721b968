/*
 * Hands the shelf controller to the module base class and looks up the localized title on each
 * call.
 */
#include "shelves/status/StatusShelfController.h"

#include "platform/Localization.h"

namespace shelves {

StatusShelfController::StatusShelfController(project::ShelfController* shelfController)
    : project::ShelfModuleController(shelfController)
{
}

QString StatusShelfController::title() const
{
    return platform::localizedString("Status");
}

} // namespace shelves
