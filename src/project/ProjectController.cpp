#include "project/ProjectController.h"

#include "project/ProjectDocument.h"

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

} // namespace project
