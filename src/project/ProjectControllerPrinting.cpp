#include "project/ProjectController.h"

#include "project/ProjectDocument.h"
#include "project/SubContentController.h"

#include "organizer/OrganizerController.h"

#include "tavlocore/figures/TXBaseFigure.h"

namespace project {

tavlocore::TXAssetList ProjectController::printableOrganizerAssets() const
{
    tavlocore::TXAssetList assets;
    if (m_organizerController) {
        for (const tavlocore::TXAssetPointer& asset : m_organizerController->selectedOrganizerAssets()) {
            if (asset && !asset->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoPrint, true))
                assets.append(asset);
        }
    }
    // Nothing chosen in the organizer: the idea space shown.
    if (assets.isEmpty() && m_contentController) {
        const tavlocore::TXAssetPointer shown = m_contentController->activeSubContentAsset();
        if (shown && !shown->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoPrint, true))
            assets.append(shown);
    }
    return assets;
}

void ProjectController::printDocument(QObject* sender)
{
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    if (m_organizerController) {
        const tavlocore::TXAssetList documents = m_organizerController->selectedOrganizerDocumentAssets();
        if (!documents.isEmpty()) {
            document->printDocumentAssets(documents);
            return;
        }
    }
    printProject(sender);
}

void ProjectController::printProject(QObject*)
{
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    const tavlocore::TXAssetList scope = printableOrganizerAssets();
    activateSelectionTool(nullptr);
    document->printIdeaSpaceAssetsForWindowToFileName(scope, window(), QString());
}

void ProjectController::updatedPrintInfo(const platform::PrintInfo&)
{
    if (m_contentController) {
        for (SubContentController* pane :
             {m_contentController->primarySubContentController(), m_contentController->secondarySubContentController()}) {
            if (pane && pane->paneKind() == ContentPaneKind::IdeaSpace)
                if (QWidget* view = pane->actualContentView())
                    view->update();
        }
    }
    refreshInspectorWithInspectableController(static_cast<QObject*>(nullptr));
}

} // namespace project
