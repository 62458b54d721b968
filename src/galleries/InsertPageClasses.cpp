#include "galleries/InsertPageClasses.h"

#include "galleries/BasicShapesController.h"
#include "galleries/InsertDateTimeController.h"
#include "galleries/InstantDocumentController.h"
#include "galleries/YouTubeController.h"
#include "galleries/InsertVariableController.h"
#include "project/EmbeddedGalleryControllerClasses.h"
// --- insert popover include ---
#include "galleries/InsertFigurePopoverController.h"
// --- end of insert popover include ---

namespace galleries {

void registerInsertPageClasses()
{
    // --- basic shapes page ---
    project::registerEmbeddedGalleryControllerClass(
        QStringLiteral("BasicShapesController"),
        [](project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent) -> project::EmbeddedGalleryController* {
            return BasicShapesController::embeddedGalleryControllerWithDelegate(delegate, parent);
        });
    // --- end of basic shapes page ---
    // --- instant document and video link pages ---
    project::registerEmbeddedGalleryControllerClass(
        QStringLiteral("InstantDocumentController"),
        [](project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent) -> project::EmbeddedGalleryController* {
            return new InstantDocumentController(delegate, parent);
        });
    project::registerEmbeddedGalleryControllerClass(
        QStringLiteral("YouTubeController"),
        [](project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent) -> project::EmbeddedGalleryController* {
            return new YouTubeController(delegate, parent);
        });
    // --- end of instant document and video link pages ---
    // --- variable page ---
    project::registerEmbeddedGalleryControllerClass(
        QStringLiteral("InsertVariableController"),
        [](project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent) -> project::EmbeddedGalleryController* {
            return new InsertVariableController(delegate, parent);
        });
    // --- end of variable page ---
    // --- date and time page ---
    project::registerEmbeddedGalleryControllerClass(
        QStringLiteral("InsertDateTimeController"),
        [](project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent) -> project::EmbeddedGalleryController* {
            return new InsertDateTimeController(delegate, parent);
        });
    // --- end of date and time page ---
    // --- insert popover ---
    registerInsertFigurePopoverControllerClass();
    // --- end of insert popover ---
}

} // namespace galleries
