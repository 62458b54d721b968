#include "project/ProjectController.h"

#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"

#include <QMenu>
#include <QWidget>

namespace project {

ProjectController::ProjectController(QObject* parent) : platform::WindowController(parent)
{
    setWindow(new QWidget);
}

ProjectDocument* ProjectController::projectDocument() const
{
    return qobject_cast<ProjectDocument*>(document());
}

void ProjectController::prepareForQuit()
{
    if (ProjectDocument* document = projectDocument()) {
        document->setPreparingToQuit(true);
        document->setPreviewUpdateCancellationRequested(true);
    }
}

void ProjectController::resumeAfterCancelledQuit() {}

void ProjectController::prepareForProjectSave() {}

void ProjectController::publishAutomaticPDFMirrorForQuit() {}

bool ProjectController::gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    return gotoJumpTargetInPrimaryView(target, true);
}

bool ProjectController::gotoJumpTargetInPrimaryView(const tavlocore::TXBaseJumpTarget&, bool)
{
    return false;
}

bool ProjectController::gotoJumpTargetInActiveView(const tavlocore::TXBaseJumpTarget&, bool)
{
    return false;
}

bool ProjectController::openJumpTarget(const tavlocore::TXBaseJumpTarget&)
{
    return false;
}

void ProjectController::searchForText(const QString&) {}

namespace {

void clearSubmenu(QObject* sender)
{
    if (auto* menu = qobject_cast<QMenu*>(sender))
        menu->clear();
}

} // namespace

void ProjectController::fillFileShareMenu(QObject* sender)
{
    clearSubmenu(sender);
}

void ProjectController::fillInsertBundledStencilsMenu(QObject* sender)
{
    clearSubmenu(sender);
}

void ProjectController::fillInsertPersonalStencilsMenu(QObject* sender)
{
    clearSubmenu(sender);
}

void ProjectController::fillInsertMastersStencilsMenu(QObject* sender)
{
    clearSubmenu(sender);
}

void ProjectController::generateMissingIdeaSpacePreviews(QObject*) {}

void ProjectController::regenerateAllIdeaSpacePreviews(QObject*) {}

void ProjectController::deleteAllIdeaSpacePreviews(QObject*) {}

void ProjectController::windowDidEnterFullScreen()
{
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, QStringLiteral("Full Screen"));
}

void ProjectController::windowDidExitFullScreen()
{
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Full Screen"));
}

} // namespace project
