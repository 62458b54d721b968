/*
 * Tells the shared project center data manager that a project is about to open.
 */
#include "app/DocumentController.h"

#include "galleries/projectcenter/ProjectCenterDataManager.h"

namespace app {

void DocumentController::projectWillOpenAtURL(const QUrl& url)
{
    galleries::ProjectCenterDataManager::sharedDataManager().projectWillOpenAtURL(url);
}

} // namespace app
