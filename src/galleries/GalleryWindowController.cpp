#include "galleries/GalleryWindowController.h"

#include "galleries/GalleryWindows.h"
#include "galleries/StyleGallerySheet.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"

namespace galleries {

QWidget* GalleryWindowController::newDocumentFromIdeaSpaceGallery()
{
    return showGalleryWindow(QStringLiteral("IdeaSpaceGallery"),
                             platform::localizedString("New Project With Initial Idea Space"));
}

QWidget* GalleryWindowController::showStyleGalleryForProjectControllerForStyleableItem(
    project::ProjectController* controller, const std::shared_ptr<tavlocore::TXStyleable>& item)
{
    if (!controller || !controller->window() || !item)
        return nullptr;
    auto* sheet = new StyleGallerySheet(controller, item);
    sheet->open();
    return sheet;
}

} // namespace galleries
