#include "inspector/viewers/ViewerInspectorClasses.h"

// --- web view module ---
#include "inspector/viewers/FigureWebViewInspectorController.h"
// --- end of web view module ---
// --- pdf view module ---
#include "inspector/viewers/FigurePDFViewInspectorController.h"
// --- end of pdf view module ---

namespace inspector {

void registerViewerInspectorClasses()
{
    // --- web view module ---
    registerFigureWebViewInspectorClasses();
    // --- end of web view module ---
    // --- pdf view module ---
    registerFigurePDFViewInspectorClasses();
    // --- end of pdf view module ---
}

} // namespace inspector
