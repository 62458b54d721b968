// Adding master idea spaces: blank, in the selected master's style, from a
// template of any project, or through the template gallery.
#include "project/MastersController.h"

#include "controls/lists/HVTableView.h"
#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "project/ProjectController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

namespace project {

using tavlocore::TXAssetList;
using tavlocore::TXAssetPointer;

void MastersController::addIdeaSpace(QObject*)
{
    addIdeaSpaceAndSelect(true);
}

// Adds a blank master and returns its drawing, so that addIdeaSpaceWithCurrentStyle can go on to
// style it. The result is null when the manager, library or project is absent, when the project is
// read-only, or when the manager creates no drawing; no alert is shown here.
std::shared_ptr<tavlocore::TXBaseDrawing> MastersController::addIdeaSpaceAndSelect(bool select)
{
    // Comes before selectedRow() is read, so the row is counted in the list that this call brings
    // up.
    showMasterIdeaSpaces();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const auto library = assetLibrary();
    const auto current = project();
    if (!manager || !library || !current || current->isReadOnly())
        return nullptr;
    const int selected = m_mastersTableView ? m_mastersTableView->selectedRow() : -1;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    {
        platform::UndoStep step(current->undoManager(), "New Master Idea Space");
        // With row 2 selected the index is 3, just below it. With no selection -1 is passed on as
        // it is, because -1 + 1 would mean index 0.
        drawing = manager->createDrawingWithTitleParentAtIndex(platform::localizedString("Untitled"),
                                                               manager->masterIdeaspacesRootAsset(),
                                                               selected < 0 ? -1 : selected + 1);
    }
    reloadResults();
    if (drawing && select)
        selectAsset(library->assetWithUUID(drawing->assetUUID()));
    return drawing;
}

// Tries three ways in turn. If the selection has no drawing, a blank master is added; if it has a
// master template, the new master is made from that template; otherwise a blank master is added
// and given the selected drawing's style.
void MastersController::addIdeaSpaceWithCurrentStyle(QObject* sender)
{
    showMasterIdeaSpaces();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const TXAssetPointer selected = selectedAsset();
    const auto drawing = manager && selected ? manager->weakDrawingWithAsset(selected) : nullptr;
    if (!drawing) {
        addIdeaSpace(sender);
        return;
    }
    // If this fails, its alert has already been shown, and the style copy below is still tried.
    if (const TXAssetPointer master = masterTemplateOfAsset(selected))
        if (addIdeaSpaceWithIdeaSpaceTemplateAsset(master))
            return;
    const QVariantMap style = drawing->currentStyle();
    // The new master is the one the style goes to, whichever pane shows it.
    if (const auto added = addIdeaSpaceAndSelect(true))
        added->setAttributesWithStyle(style);
}

// Copies by packing the template and its descendants from the template's project, reopening the
// archive against the current project and importing it, which lets the template come from another
// project. A null template returns false silently; later failures reach the alert at the end.
bool MastersController::addIdeaSpaceWithIdeaSpaceTemplateAsset(tavlocore::TXAssetPointer templateAsset)
{
    if (!templateAsset)
        return false;
    showMasterIdeaSpaces();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const auto library = assetLibrary();
    const auto current = project();
    bool added = false;
    if (manager && library && current && !current->isReadOnly()) {
        const auto templateLibrary = templateAsset->library();
        const auto templateProject = templateLibrary ? templateLibrary->project() : nullptr;
        std::shared_ptr<tavlocore::TXProjectPackage> package;
        if (templateProject) {
            TXAssetList packed{templateAsset};
            packed.append(templateLibrary->childrenOfAssetRecursively(templateAsset, true));
            const auto source = tavlocore::TXProjectPackage::packageForProjectContainingAssets(templateProject, packed);
            package = source ? tavlocore::TXProjectPackage::packageForProjectFromData(current, source->archive())
                             : nullptr;
        }
        // True just for a master in this project's own library. The copy is then linked to it,
        // while a template from elsewhere gives a copy without that link.
        const bool ownMaster = templateLibrary == library && manager->isMasterIdeaspace(templateAsset);
        if (package && ownMaster)
            package->setOriginatingMasterAssetUUID(templateAsset->uuid());
        TXAssetPointer copy;
        {
            // The import and the link set below share one undo step, so a single undo takes back
            // both.
            platform::UndoStep step(current->undoManager(), "New Master Idea Space");
            // The copy has a UUID of its own, so it is found after the import by looking up the
            // template's UUID in the package's map.
            if (package && package->importOrganizerItemsUnderParentAssetAtIndex(manager->masterIdeaspacesRootAsset(), -1))
                copy = library->assetWithUUID(package->assetUUIDMap().value(templateAsset->uuid()));
            if (copy && ownMaster) {
                // The new master follows the master it was made from.
                if (const auto drawing = manager->loadDrawingWithAsset(copy)) {
                    drawing->setMasterTemplateAssetUUID(templateAsset->uuid());
                    manager->closeDrawing(drawing);
                }
            }
        }
        reloadResults();
        if (copy) {
            selectAsset(copy);
            added = true;
        }
    }
    if (!added)
        hvcore::HVRunWarningAlert(
            platform::localizedString("Unable to add new master idea space."),
            platform::localizedString(
                "Tavlo was unable to add a new master idea space based on the selected template."),
            platform::localizedString("OK"));
    return added;
}

void MastersController::addIdeaSpaceViaGallery(QObject* sender)
{
    showMasterIdeaSpaces();
    if (m_projectController)
        m_projectController->addIdeaSpaceViaGallery(sender);
}

} // namespace project
