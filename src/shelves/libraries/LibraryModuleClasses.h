#pragma once

namespace shelves {

// Makes the project, local, stencil and Sleuth modules the library shelf
// asks for by class name. Once is enough; again does no harm.
void registerLibraryModuleClasses();

} // namespace shelves
