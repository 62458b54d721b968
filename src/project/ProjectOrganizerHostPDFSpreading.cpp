// The pictures of the idea spaces a PDF spread made, through the window's
// preview worker.
#include "project/ProjectController.h"

#include "project/ProjectControllerHosts.h"

#include <QPointer>

#include <memory>

namespace project {

namespace {

// One idea space at a time, so the worker's queue never holds the whole spread.
void generateNext(QPointer<ProjectController> controller, std::shared_ptr<tavlocore::TXAssetList> queue,
                  bool thumbnailsOnly)
{
    if (!controller || queue->isEmpty())
        return;
    const tavlocore::TXAssetPointer asset = queue->takeFirst();
    controller->generatePreviewForAssetThumbnailsOnly(asset, thumbnailsOnly, [controller, queue, thumbnailsOnly] {
        generateNext(controller, queue, thumbnailsOnly);
    });
}

} // namespace

void ProjectOrganizerHost::generatePreviewsForAssets(const tavlocore::TXAssetList& assets, bool thumbnailsOnly)
{
    generateNext(QPointer<ProjectController>(m_controller), std::make_shared<tavlocore::TXAssetList>(assets),
                 thumbnailsOnly);
}

} // namespace project
