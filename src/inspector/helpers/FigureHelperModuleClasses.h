#pragma once

namespace inspector {

// Adds the stack, mind map, kanban and synced copy helpers to the classes
// every window's figure helper manager makes. Once is enough; again does
// no harm.
void registerFigureHelperModuleClasses();

} // namespace inspector
