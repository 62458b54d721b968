/*
 * Supplies the localized title of the Sleuth module; the search phrase is handled inline in the
 * class declaration.
 */
#include "shelves/libraries/SleuthLibraryController.h"

#include "platform/Localization.h"

namespace shelves {

SleuthLibraryController::SleuthLibraryController(LibraryShelfController* libraryShelfController)
    : LibraryModuleController(libraryShelfController)
{
}

QString SleuthLibraryController::title() const
{
    return platform::localizedString("Sleuth");
}

} // namespace shelves
