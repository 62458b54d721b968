#pragma once

#include <memory>

class QWidget;

namespace project {
class ProjectController;
}

namespace tavlocore {
class TXStyleable;
}

namespace galleries {

// The galleries: the one in which the user picks the idea-space template of
// a new project, and the style gallery of a project window.
class GalleryWindowController {
public:
    static QWidget* newDocumentFromIdeaSpaceGallery();
    // A sheet on the window with the styles of the item's group (the idea
    // space's or a figure's); null without a window.
    static QWidget* showStyleGalleryForProjectControllerForStyleableItem(
        project::ProjectController* controller, const std::shared_ptr<tavlocore::TXStyleable>& item);
};

} // namespace galleries
