#pragma once

#include "shelves/libraries/LibraryModuleController.h"

namespace shelves {

// The library of the project's own assets: an empty page for now.
class ProjectLibraryController : public LibraryModuleController {
    Q_OBJECT
public:
    explicit ProjectLibraryController(LibraryShelfController* libraryShelfController);
    QString title() const override;
};

} // namespace shelves
