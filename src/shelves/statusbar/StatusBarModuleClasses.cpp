#include "shelves/statusbar/StatusBarModuleClasses.h"

#include "project/StatusBarModuleController.h"
// --- meta module ---
#include "shelves/statusbar/MetaStatusBarModuleController.h"
// --- end of meta module ---
// --- word count module ---
#include "shelves/statusbar/WordCountStatusBarModuleController.h"
// --- end of word count module ---

namespace shelves {

void registerStatusBarModuleClasses()
{
    using project::StatusBarController;
    using project::StatusBarModuleController;
    // --- meta module ---
    StatusBarModuleController::registerStatusBarModuleClass(
        QStringLiteral("MetaStatusBarModuleController"),
        [](StatusBarController* bar) -> StatusBarModuleController* { return new MetaStatusBarModuleController(bar); });
    // --- end of meta module ---
    // --- word count module ---
    StatusBarModuleController::registerStatusBarModuleClass(
        QStringLiteral("WordCountStatusBarModuleController"),
        [](StatusBarController* bar) { return new WordCountStatusBarModuleController(bar); });
    // --- end of word count module ---
}

} // namespace shelves
