/*
 * Shows one gallery window, named by the constant below, for both starting and opening a project;
 * the two tasks differ just in the localized title handed to showGalleryWindow. Its widget goes
 * back to the caller as it came.
 */
#include "galleries/ProjectGalleryController.h"

#include "galleries/GalleryWindows.h"
#include "platform/Localization.h"

namespace galleries {

namespace {

const QString kProjectGalleryName = QStringLiteral("ProjectGallery");

} // namespace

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
