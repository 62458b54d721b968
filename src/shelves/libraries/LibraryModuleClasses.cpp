/*
 * Ties four library names to factories for their module classes, so that the library shelf can
 * make modules by name without knowing the concrete types. It must run before the shelf asks for
 * one of these modules.
 */
#include "shelves/libraries/LibraryModuleClasses.h"

#include "project/ShelfController.h"
#include "shelves/libraries/LocalLibraryController.h"
#include "shelves/libraries/ProjectLibraryController.h"
#include "shelves/libraries/SleuthLibraryController.h"
#include "shelves/libraries/StencilLibraryController.h"

namespace shelves {

namespace {

// Registration creates no module; each call of the factory makes a new one. The class must derive
// from LibraryModuleController and have a constructor that takes the shelf.
template <typename Module>
LibraryModuleController::Factory factoryOf()
{
    return [](LibraryShelfController* shelf) -> LibraryModuleController* { return new Module(shelf); };
}

} // namespace

void registerLibraryModuleClasses()
{
    LibraryModuleController::registerLibraryModuleClass(project::kProjectLibraryName,
                                                        factoryOf<ProjectLibraryController>());
    LibraryModuleController::registerLibraryModuleClass(project::kLocalLibraryName,
                                                        factoryOf<LocalLibraryController>());
    LibraryModuleController::registerLibraryModuleClass(project::kStencilLibraryName,
                                                        factoryOf<StencilLibraryController>());
    LibraryModuleController::registerLibraryModuleClass(project::kSleuthLibraryName,
                                                        factoryOf<SleuthLibraryController>());
}

} // namespace shelves
