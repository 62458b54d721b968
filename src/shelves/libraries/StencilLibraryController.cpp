/*
 * Supplies the stencil module's localized title, looked up as "Stencils", and leaves the rest to
 * its base class.
 */
#include "shelves/libraries/StencilLibraryController.h"

#include "platform/Localization.h"

namespace shelves {

StencilLibraryController::StencilLibraryController(LibraryShelfController* libraryShelfController)
    : LibraryModuleController(libraryShelfController)
{
}

QString StencilLibraryController::title() const
{
    return platform::localizedString("Stencils");
}

} // namespace shelves
