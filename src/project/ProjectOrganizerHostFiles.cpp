// What the organizer's file and mail commands ask of the window.
#include "canvas/transfer/SelectionStencilExport.h"
#include "project/NavigationController.h"
#include "project/ProjectController.h"
#include "project/ProjectControllerHosts.h"

namespace project {

// A failure of the desktop is told to the user.
bool ProjectOrganizerHost::openOutsideURL(const QUrl& url)
{
    NavigationController* navigation = m_controller->navigationController();
    return navigation && navigation->openOutsideURL(url);
}

void ProjectOrganizerHost::showLibrary()
{
    m_controller->showLibrary(nullptr);
}

void ProjectOrganizerHost::mailDocumentWithAssets(const tavlocore::TXAssetList& assets)
{
    m_controller->mailDocumentWithAssets(assets);
}

bool ProjectOrganizerHost::mailDocumentAsPDFWithAssets(const tavlocore::TXAssetList& assets)
{
    return m_controller->mailDocumentAsPDFWithAssets(assets);
}

QString ProjectOrganizerHost::makerFeedbackAddress() const
{
    return canvas::makerFeedbackAddress();
}

} // namespace project
