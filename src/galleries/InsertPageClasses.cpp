#include "galleries/InsertPageClasses.h"

#include "galleries/BasicShapesController.h"
#include "project/EmbeddedGalleryControllerClasses.h"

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
    // --- end of instant document and video link pages ---
    // --- variable page ---
    // --- end of variable page ---
    // --- date and time page ---
    // --- end of date and time page ---
}

} // namespace galleries
