#pragma once

#include "inspector/InspectorModuleController.h"

namespace inspector {

// The media module at the bar's right end. Without media playback in this
// build it has nothing to show and stays hidden.
class MediaController : public InspectorModuleController {
    Q_OBJECT
public:
    MediaController();
    void refresh() override;
    // Stops a running playback; there is none.
    void stop(QObject* sender);

protected:
    QWidget* loadView() override;
};

} // namespace inspector
