/*
 * Lets the organizer reach the active idea space view and the document's pasteboard reading
 * through the project controller.
 */
#include "project/ProjectControllerHosts.h"

#include "project/ProjectController.h"
#include "project/ProjectDocument.h"

#include <QWidget>

namespace project {

QObject* ProjectOrganizerHost::activeIdeaSpaceView() const
{
    return m_controller->activeIdeaSpaceView();
}

tavlocore::TXAssetList ProjectOrganizerHost::makeAssetsFromPasteboard(const QMimeData* pasteboard, int operation)
{
    ProjectDocument* document = m_controller->projectDocument();
    // Without a document or pasteboard the result is an empty list, not an error.
    return document && pasteboard ? document->readAssetsFromPasteboardFileTransferOperation(pasteboard, operation)
                                  : tavlocore::TXAssetList();
}

} // namespace project
