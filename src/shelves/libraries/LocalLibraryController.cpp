/*
 * Supplies the localized title of the local library module and leaves the rest to its base class.
 */
#include "shelves/libraries/LocalLibraryController.h"

#include "platform/Localization.h"

namespace shelves {

LocalLibraryController::LocalLibraryController(LibraryShelfController* libraryShelfController)
    : LibraryModuleController(libraryShelfController)
{
}

QString LocalLibraryController::title() const
{
    return platform::localizedString("Local");
}

} // namespace shelves
