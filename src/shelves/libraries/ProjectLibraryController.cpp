/*
 * Supplies the localized title of the project library module and leaves everything else to its
 * base class.
 */
#include "shelves/libraries/ProjectLibraryController.h"

#include "platform/Localization.h"

namespace shelves {

ProjectLibraryController::ProjectLibraryController(LibraryShelfController* libraryShelfController)
    : LibraryModuleController(libraryShelfController)
{
}

QString ProjectLibraryController::title() const
{
    return platform::localizedString("Project");
}

} // namespace shelves
