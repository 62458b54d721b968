#pragma once

class QWidget;

namespace galleries {

// The project gallery window, set up for a new or an opened project; with
// the switch option the chosen project takes the place of the window's.
class ProjectGalleryController {
public:
    static QWidget* newProjectViaProjectGallery();
    static QWidget* newProjectViaProjectGalleryWithSwitchOption();
    static QWidget* openProjectViaProjectGallery();
    static QWidget* openProjectViaProjectGalleryWithSwitchOption();
};

} // namespace galleries
