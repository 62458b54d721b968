/*
 * Connects shelf names to the controllers behind them: each name is registered with a factory that
 * builds the module for a given host shelf. The library's own modules are registered in the same
 * call.
 */
#include "shelves/ShelfModuleClasses.h"

#include "shelves/libraries/LibraryShelfController.h"
#include "shelves/search/SearchShelfController.h"
#include "shelves/status/StatusShelfController.h"
// --- library shelf ---
#include "shelves/libraries/LibraryModuleClasses.h"
// --- end of library shelf ---

namespace shelves {

namespace {

// The stated return type makes the lambda return the base pointer instead of Module*. A module is
// created only when the factory is called, and a new one each time.
template <typename Module>
project::ShelfModuleController::Factory factoryOf()
{
    return [](project::ShelfController* host) -> project::ShelfModuleController* { return new Module(host); };
}

} // namespace

void registerShelfModuleClasses()
{
    using project::ShelfModuleController;
    ShelfModuleController::registerShelfModuleClass(project::kSearchShelfName, factoryOf<SearchShelfController>());
    ShelfModuleController::registerShelfModuleClass(project::kLibraryShelfName, factoryOf<LibraryShelfController>());
    ShelfModuleController::registerShelfModuleClass(project::kStatusShelfName, factoryOf<StatusShelfController>());
    // --- library shelf ---
    registerLibraryModuleClasses();
    // --- end of library shelf ---
}

} // namespace shelves
