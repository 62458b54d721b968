#pragma once

class QWidget;

namespace galleries {

// The gallery in which the user picks the idea-space template of a new project.
class GalleryWindowController {
public:
    static QWidget* newDocumentFromIdeaSpaceGallery();
};

} // namespace galleries
