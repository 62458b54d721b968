#pragma once

namespace shelves {

// Makes the status-bar modules the bar asks for by class name. Once is
// enough; again does no harm.
void registerStatusBarModuleClasses();

} // namespace shelves
