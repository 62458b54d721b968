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
    // Whether a recording runs; the recorders say so as they start and stop.
    virtual bool isRecording() const { return m_recording; }
    void setRecording(bool recording) { m_recording = recording; }

protected:
    QWidget* loadView() override;

private:
    bool m_recording = false;
};

} // namespace inspector
