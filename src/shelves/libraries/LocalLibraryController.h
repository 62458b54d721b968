#pragma once

#include "shelves/libraries/LibraryModuleController.h"

namespace shelves {

// The library of files on this computer: an empty page for now.
class LocalLibraryController : public LibraryModuleController {
    Q_OBJECT
public:
    explicit LocalLibraryController(LibraryShelfController* libraryShelfController);
    QString title() const override;
};

} // namespace shelves
