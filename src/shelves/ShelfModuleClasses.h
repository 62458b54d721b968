#pragma once

namespace shelves {

// Makes the search, library and status modules the shelf asks for by
// class name. Once is enough; again does no harm.
void registerShelfModuleClasses();

} // namespace shelves
