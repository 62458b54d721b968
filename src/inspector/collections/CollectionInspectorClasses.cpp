#include "inspector/FrameworkModules.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/collections/FigureKanbanPopoverController.h"
#include "inspector/collections/FigureMatrixPopoverController.h"
#include "inspector/collections/FigureMindmapInspectorController.h"
#include "inspector/collections/FigureMindmapPopoverController.h"
#include "inspector/collections/FigureStackPopoverController.h"
// --- list ---
#include "inspector/collections/FigureListInspectorController.h"
#include "inspector/collections/FigureListPopoverController.h"
// --- end of list ---
// --- table ---
#include "inspector/collections/FigureTableInspectorController.h"
#include "inspector/collections/FigureTablePopoverController.h"
// --- end of table ---
// --- album and pinboard ---
#include "inspector/collections/FigureAlbumPopoverController.h"
#include "inspector/collections/FigurePinboardPopoverController.h"
// --- end of album and pinboard ---
// --- index card ---
#include "inspector/collections/FigureIndexCardPopoverController.h"
// --- end of index card ---
// --- tabloid ---
#include "inspector/collections/FigureCompositionPopoverController.h"
// --- end of tabloid ---
// --- table of contents ---
#include "inspector/collections/FigureTableOfContentsInspectorController.h"
#include "inspector/collections/FigureTableOfContentsPopoverController.h"
// --- end of table of contents ---

namespace inspector {

void registerCollectionInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("FigureStackInspectorController"),
                                 [] { return new FigureStackInspectorController; });
    registerInspectorModuleClass(QStringLiteral("FigureKanbanInspectorController"),
                                 [] { return new FigureKanbanInspectorController; });
    registerInspectorModuleClass(QStringLiteral("FigureMatrixInspectorController"),
                                 [] { return new FigureMatrixInspectorController; });
    registerInspectorModuleClass(QStringLiteral("FigureMindmapInspectorController"),
                                 [] { return new FigureMindmapInspectorController; });
    registerInspectorPopoverControllerClass(QStringLiteral("FigureStackPopoverController"),
                                            [] { return new FigureStackPopoverController; });
    registerInspectorPopoverControllerClass(QStringLiteral("FigureKanbanPopoverController"),
                                            [] { return new FigureKanbanPopoverController; });
    registerInspectorPopoverControllerClass(QStringLiteral("FigureMatrixPopoverController"),
                                            [] { return new FigureMatrixPopoverController; });
    registerInspectorPopoverControllerClass(QStringLiteral("FigureMindmapPopoverController"),
                                            [] { return new FigureMindmapPopoverController; });
    registerInspectorModuleClass(QStringLiteral("FigureIndexCardInspectorController"),
                                 [] { return new FigureIndexCardInspectorController; });
    registerInspectorModuleClass(QStringLiteral("FigureAlbumInspectorController"),
                                 [] { return new FigureAlbumInspectorController; });
    registerInspectorModuleClass(QStringLiteral("FigurePinboardInspectorController"),
                                 [] { return new FigurePinboardInspectorController; });
    registerInspectorModuleClass(QStringLiteral("FigureCompositionInspectorController"),
                                 [] { return new FigureCompositionInspectorController; });
    // --- list ---
    registerInspectorModuleClass(QStringLiteral("FigureListInspectorController"),
                                 [] { return new FigureListInspectorController; });
    registerInspectorPopoverControllerClass(QStringLiteral("FigureListPopoverController"),
                                            [] { return new FigureListPopoverController; });
    // --- end of list ---
    // --- table ---
    registerInspectorModuleClass(QStringLiteral("FigureTableInspectorController"),
                                 [] { return new FigureTableInspectorController; });
    registerInspectorPopoverControllerClass(QStringLiteral("FigureTablePopoverController"),
                                            [] { return new FigureTablePopoverController; });
    // --- end of table ---
    // --- album and pinboard ---
    registerInspectorPopoverControllerClass(QStringLiteral("FigureAlbumPopoverController"),
                                            [] { return new FigureAlbumPopoverController; });
    registerInspectorPopoverControllerClass(QStringLiteral("FigurePinboardPopoverController"),
                                            [] { return new FigurePinboardPopoverController; });
    // --- end of album and pinboard ---
    // --- index card ---
    registerInspectorPopoverControllerClass(QStringLiteral("FigureIndexCardPopoverController"),
                                            [] { return new FigureIndexCardPopoverController; });
    // --- end of index card ---
    // --- tabloid ---
    registerInspectorPopoverControllerClass(QStringLiteral("FigureCompositionPopoverController"),
                                            [] { return new FigureCompositionPopoverController; });
    // --- end of tabloid ---
    // --- table of contents ---
    registerInspectorModuleClass(QStringLiteral("FigureTableOfContentsInspectorController"),
                                 [] { return new FigureTableOfContentsInspectorController; });
    registerInspectorPopoverControllerClass(QStringLiteral("FigureTableOfContentsPopoverController"),
                                            [] { return new FigureTableOfContentsPopoverController; });
    // --- end of table of contents ---
}

} // namespace inspector
