/*
 * Makes window controllers only for a document without any, since a second call would add to them,
 * then shows the active controller after the others.
 */
#include "project/ProjectWindowFront.h"

#include "project/ProjectController.h"
#include "project/ProjectDocument.h"

namespace project {

ProjectController* bringProjectWindowToFront(ProjectDocument* document)
{
    if (!document)
        return nullptr;
    if (document->windowControllers().isEmpty())
        document->makeWindowControllers();
    document->showWindows();
    ProjectController* controller = document->projectController();
    if (controller)
        controller->showWindow(nullptr);
    return controller;
}

} // namespace project
