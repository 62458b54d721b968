#pragma once

#include "shelves/libraries/LibraryModuleController.h"

namespace shelves {

// The library of stencils: an empty page for now.
class StencilLibraryController : public LibraryModuleController {
    Q_OBJECT
public:
    explicit StencilLibraryController(LibraryShelfController* libraryShelfController);
    QString title() const override;
};

} // namespace shelves
