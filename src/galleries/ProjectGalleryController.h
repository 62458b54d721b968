#pragma once

class QWidget;

namespace galleries {

// The project gallery window, set up for a new or an opened project.
class ProjectGalleryController {
public:
    static QWidget* newProjectViaProjectGallery();
    static QWidget* openProjectViaProjectGallery();
};

} // namespace galleries
