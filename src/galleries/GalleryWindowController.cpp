#include "galleries/GalleryWindowController.h"

#include "galleries/GalleryWindows.h"
#include "platform/Localization.h"

namespace galleries {

QWidget* GalleryWindowController::newDocumentFromIdeaSpaceGallery()
{
    return showGalleryWindow(QStringLiteral("IdeaSpaceGallery"),
                             platform::localizedString("New Project With Initial Idea Space"));
}

} // namespace galleries
