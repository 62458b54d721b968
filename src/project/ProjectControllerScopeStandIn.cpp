// Least forms of the scope prompt and the sub-project extraction that the
// export commands call, until the output commands bring theirs.
#include "project/ProjectController.h"

#include "organizer/OrganizerController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

namespace project {

// Decides without asking, which is why the texts and button titles are unnamed. Hint 2 takes the
// organizer's selection; any other hint takes what lies under the current section.
tavlocore::TXAssetList ProjectController::promptForAssets(const QString&, const QString&, const QString&,
                                                          const QString&, const QString&, bool returnDrawingsOnly,
                                                          qint32 withoutRestriction, qint64 hint)
{
    tavlocore::TXOrganizerItemManager* items = m_project ? m_project->organizerItemManager() : nullptr;
    if (!items)
        return {};
    const auto restriction = quint32(withoutRestriction);
    if (hint == 2 && m_organizerController) {
        const tavlocore::TXAssetList selected = m_organizerController->selectedOrganizerAssets();
        if (returnDrawingsOnly)
            return items->publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(selected, restriction);
        // For items other than drawings the selection is filtered here, in its own order: null
        // entries are dropped, and so is each asset restricted by itself or through inheritance.
        tavlocore::TXAssetList kept;
        for (const tavlocore::TXAssetPointer& asset : selected)
            if (asset && !asset->isRestrictionEnabledIncludeInherited(restriction, true))
                kept.append(asset);
        return kept;
    }
    // Without an organizer controller even hint 2 ends up here, with a null section.
    const tavlocore::TXAssetPointer section =
        m_organizerController ? m_organizerController->currentlySelectedSectionAsset() : nullptr;
    return returnDrawingsOnly ? items->publicDrawingAssetsUnderParentAssetWithoutRestriction(section, restriction)
                              : items->publicOrganizerAssetsUnderParentAssetWithoutRestriction(section, restriction);
}

// Copies the assets into the project found at the path and reports true only when both the import
// and the save succeeded. Once that project is open, each way out closes it.
bool ProjectController::exportAssetsAsSubProjectToPath(const tavlocore::TXAssetList& assets, const QString& path)
{
    if (!m_project || assets.isEmpty() || path.isEmpty())
        return false;
    const auto copy = tavlocore::TXProject::projectAtPathWithPassword(path, QString());
    if (!copy)
        return false;
    const auto package = tavlocore::TXProjectPackage::packageForProjectContainingAssets(m_project, assets);
    if (!package) {
        copy->close();
        return false;
    }
    package->setProject(copy);
    const bool imported = package->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1);
    // The && keeps a failed import from being saved.
    const bool saved = imported && copy->saveOnSuccessClearEdits(true);
    copy->close();
    return saved;
}

} // namespace project
