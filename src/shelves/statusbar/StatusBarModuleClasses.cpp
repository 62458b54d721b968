#include "shelves/statusbar/StatusBarModuleClasses.h"

#include "project/StatusBarModuleController.h"
// --- meta module ---
// --- end of meta module ---
// --- word count module ---
// --- end of word count module ---

namespace shelves {

void registerStatusBarModuleClasses()
{
    using project::StatusBarController;
    using project::StatusBarModuleController;
    // --- meta module ---
    // --- end of meta module ---
    // --- word count module ---
    // --- end of word count module ---
}

} // namespace shelves
