#include "inspector/helpers/FigureHelperModuleClasses.h"

#include "project/FigureHelpers.h"
// --- stack and mind map helpers ---
#include "inspector/helpers/FigureMindmapHelperModuleController.h"
#include "inspector/helpers/FigureStackHelperModuleController.h"
// --- end of stack and mind map helpers ---
// --- kanban helper ---
#include "inspector/helpers/FigureKanbanHelperModuleController.h"
// --- end of kanban helper ---
// --- synced copy helper ---
#include "inspector/helpers/FigureSyncedCopyHelperModuleController.h"
// --- end of synced copy helper ---

namespace inspector {

void registerFigureHelperModuleClasses()
{
    using project::registerFigureHelperModuleClass;
    // --- stack and mind map helpers ---
    registerFigureHelperModuleClass(FigureStackHelperModuleController::moduleClass());
    registerFigureHelperModuleClass(FigureMindmapHelperModuleController::moduleClass());
    // --- end of stack and mind map helpers ---
    // --- kanban helper ---
    registerFigureHelperModuleClass(FigureKanbanHelperModuleController::moduleClass());
    // --- end of kanban helper ---
    // --- synced copy helper ---
    registerFigureHelperModuleClass(FigureSyncedCopyHelperModuleController::moduleClass());
    // --- end of synced copy helper ---
}

} // namespace inspector
