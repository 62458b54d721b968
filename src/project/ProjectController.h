#pragma once

#include "platform/WindowController.h"

namespace project {

class ProjectDocument;

// The window controller of a project window. This holds what the document
// controller calls while the application quits; the window's contents
// belong to the window itself.
class ProjectController : public platform::WindowController {
    Q_OBJECT
public:
    explicit ProjectController(QObject* parent = nullptr);

    ProjectDocument* projectDocument() const;

    // Sets the document's preparing-to-quit and cancellation flags.
    virtual void prepareForQuit();
    virtual void resumeAfterCancelledQuit();
    virtual void prepareForProjectSave();
    virtual void publishAutomaticPDFMirrorForQuit();
};

} // namespace project
