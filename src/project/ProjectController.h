#pragma once

#include "platform/WindowController.h"

#include <QString>

namespace tavlocore {
class TXBaseJumpTarget;
}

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

    // Navigation. The window's content area shows targets; until it exists
    // nothing is shown and these answer false.
    virtual bool gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    virtual bool gotoJumpTargetInPrimaryView(const tavlocore::TXBaseJumpTarget& target, bool primary);
    virtual bool gotoJumpTargetInActiveView(const tavlocore::TXBaseJumpTarget& target, bool active);
    virtual bool openJumpTarget(const tavlocore::TXBaseJumpTarget& target);

    // The window's organizer and search shelf; none yet.
    virtual QObject* organizerController() const { return nullptr; }
    virtual void searchForText(const QString& text);

    // Menu fillers reached through the responder chain with the submenu as
    // sender: they rebuild it from scratch.
    Q_INVOKABLE void fillFileShareMenu(QObject* sender);
    Q_INVOKABLE void fillInsertBundledStencilsMenu(QObject* sender);
    Q_INVOKABLE void fillInsertPersonalStencilsMenu(QObject* sender);
    Q_INVOKABLE void fillInsertMastersStencilsMenu(QObject* sender);

    // Preview commands of the window's project.
    Q_INVOKABLE void generateMissingIdeaSpacePreviews(QObject* sender);
    Q_INVOKABLE void regenerateAllIdeaSpacePreviews(QObject* sender);
    Q_INVOKABLE void deleteAllIdeaSpacePreviews(QObject* sender);

    // Remember full screen for the next opening.
    void windowDidEnterFullScreen();
    void windowDidExitFullScreen();
};

} // namespace project
