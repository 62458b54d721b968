#include "galleries/projectgallery/ProjectGalleryController.h"

#include "galleries/GalleryWindows.h"
#include "galleries/projectgallery/ProjectGalleryContentView.h"
#include "platform/Localization.h"

namespace galleries {

namespace {

const QString kProjectGalleryName = QStringLiteral("ProjectGallery");

} // namespace

ProjectGalleryController::~ProjectGalleryController() = default;

QList<ProjectGalleryController*> ProjectGalleryController::existingControllers()
{
    return {};
}

QWidget* ProjectGalleryController::window() const
{
    return nullptr;
}

QWidget* ProjectGalleryController::newProjectViaProjectGallery()
{
    return showGalleryWindow(kProjectGalleryName, platform::localizedString("New Project"));
}

QWidget* ProjectGalleryController::newProjectViaProjectGalleryWithSwitchOption()
{
    return newProjectViaProjectGallery();
}

QWidget* ProjectGalleryController::openProjectViaProjectGallery()
{
    return showGalleryWindow(kProjectGalleryName, platform::localizedString("Open Project"));
}

QWidget* ProjectGalleryController::openProjectViaProjectGalleryWithSwitchOption()
{
    return openProjectViaProjectGallery();
}

} // namespace galleries
