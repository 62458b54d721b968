#include "shelves/libraries/LibraryShelfController.h"

#include "platform/Localization.h"

namespace shelves {

LibraryShelfController::LibraryShelfController(project::ShelfController* shelfController)
    : project::LibraryShelfController(shelfController)
{
}

QString LibraryShelfController::title() const
{
    return platform::localizedString("Library");
}

void LibraryShelfController::selectLibraryModuleWithUniqueName(const QString& name)
{
    if (name == project::kProjectLibraryName || name == project::kSleuthLibraryName)
        m_selected = name;
}

} // namespace shelves
