#include "galleries/ProjectGalleryController.h"

#include "galleries/GalleryWindows.h"
#include "platform/Localization.h"

namespace galleries {

QWidget* ProjectGalleryController::newProjectViaProjectGallery()
{
    return showGalleryWindow(QStringLiteral("ProjectGallery"), platform::localizedString("New Project"));
}

QWidget* ProjectGalleryController::openProjectViaProjectGallery()
{
    return showGalleryWindow(QStringLiteral("ProjectGallery"), platform::localizedString("Open Project"));
}

} // namespace galleries
