// Copies of the selected idea space: a personal idea-space template, a
// master idea space it then follows, or a figure stencil of its contents,
// each brought into its repository as a project package.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerSaveDialog.h"

#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

namespace organizer {

using platform::localizedFormat;
using platform::localizedString;
using tavlocore::TXAssetPointer;
using tavlocore::TXProject;
using tavlocore::TXProjectPackage;

namespace {

// The idea space followed by its children that are not content items.
tavlocore::TXAssetList assetsToCopy(const TXAssetPointer& ideaSpace)
{
    tavlocore::TXAssetList assets{ideaSpace};
    if (const std::shared_ptr<tavlocore::TXAssetLibrary> library = ideaSpace->library()) {
        for (const TXAssetPointer& child : library->childrenOfAssetRecursively(ideaSpace, false)) {
            if (!child->isTypeOfOrganizerContentItem())
                assets.append(child);
        }
    }
    return assets;
}

TXAssetPointer firstImportedIdeaSpace(const TXProjectPackage& package)
{
    for (const TXAssetPointer& asset : package.importedAssets()) {
        if (asset->isTypeOfOrganizerIdeaSpace())
            return asset;
    }
    return nullptr;
}

void tagAsset(tavlocore::TXAssetLibrary& library, const TXAssetPointer& asset,
              const std::shared_ptr<tavlocore::TXAssetTag>& tag)
{
    if (tag)
        library.associateAssetWithTag(asset, tag);
}

// The library's "Journal" gallery tag, made on first use.
void tagAsJournal(tavlocore::TXAssetLibrary& library, const TXAssetPointer& asset)
{
    const QString name = QStringLiteral("Journal");
    std::shared_ptr<tavlocore::TXAssetTag> tag =
        library.findTagWithNameAndValueForCustomKey(name, true, tavlocore::kTXAssetTagCollectionKey);
    if (!tag)
        tag = library.addTagWithNameWithCustomKeyValue(name, tavlocore::kTXAssetTagCollectionKey, true);
    tagAsset(library, asset, tag);
}

void warn(const char* message)
{
    hvcore::HVRunWarningAlert(localizedString("An Error Occurred"), localizedString(message));
}

// Whether an existing personal template of exactly that title may go; it
// is removed then. False when the user keeps it.
bool replaceExistingPersonalTemplate(tavlocore::TXAssetLibrary& library, const QString& name)
{
    TXAssetPointer existing;
    for (const TXAssetPointer& asset : library.assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace)) {
        if (asset->title() == name) {
            existing = asset;
            break;
        }
    }
    if (!existing)
        return true;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString("Replace Existing Template"), localizedString("Cancel"),
        localizedFormat("%@ Replace", {hvcore::warningEmoji()}), QString(),
        localizedFormat("A template named \"%@\" already exists in your Personal repository. Would you like to "
                        "replace it?",
                        {name}));
    alert.setAlertStyle(platform::AlertStyle::Warning);
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_R));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    if (alert.runModal() != platform::AlertSecondButtonReturn)
        return false;
    library.removeAsset(existing);
    return true;
}

} // namespace

void OrganizerController::saveAsIdeaSpaceTemplate(QObject*)
{
    const TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const std::shared_ptr<TXProject> project = this->project();
    if (!asset || !asset->isTypeOfOrganizerIdeaSpace() || !manager || !project || !m_projectController)
        return;
    const std::shared_ptr<TXProject> personal = m_projectController->personalIdeaSpaceTemplatesProject();
    const std::shared_ptr<tavlocore::TXAssetLibrary> personalLibrary = personal ? personal->assetLibrary() : nullptr;
    const std::optional<OrganizerSaveDialogAnswer> answer = runOrganizerSaveDialog(
        *this,
        {"Save As Idea Space Template",
         "Please enter a name for your new idea space template and specify how it should be saved.",
         "Select an optional master template gallery tag", "Select an optional personal template gallery tag"},
        asset->title(), project->assetLibrary().get(), personalLibrary.get());
    if (!answer)
        return;
    const bool journal = isJournalActive();

    if (const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = manager->weakDrawingWithAsset(asset))
        m_projectController->updatePreviewImageOfDrawing(project, *drawing);
    const std::shared_ptr<TXProjectPackage> package =
        TXProjectPackage::packageForProjectContainingAssets(project, assetsToCopy(asset));
    if (!package)
        return;

    if (answer->savesPersonal()) {
        // Without the personal repository open there is nowhere to save;
        // saying nothing would look like success.
        if (!personalLibrary) {
            warn("Tavlo was unable to save the selected idea space as a personal idea space template.");
        } else {
            if (answer->choice == controls::SaveRepositoryChoice::Personal
                && !replaceExistingPersonalTemplate(*personalLibrary, answer->name))
                return;
            const std::shared_ptr<TXProjectPackage> import =
                TXProjectPackage::packageForProjectFromData(personal, package->archive());
            bool imported = false;
            performIgnoringNotifications(
                [&] { imported = import && import->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1); });
            const TXAssetPointer made = imported ? firstImportedIdeaSpace(*import) : nullptr;
            if (!made) {
                warn("Tavlo was unable to save the selected idea space as a personal idea space template.");
            } else {
                made->setTitle(answer->name);
                tagAsset(*personalLibrary, made, answer->personalTag);
                if (journal)
                    tagAsJournal(*personalLibrary, made);
                if (const std::shared_ptr<tavlocore::TXBaseDrawing> source = manager->loadDrawingWithAsset(asset)) {
                    source->setTemplateAssetUUID(made->uuid());
                    manager->closeDrawing(source);
                }
                m_projectController->schedulePersonalRepositoryAutosaving(personal);
            }
        }
    }

    if (answer->savesMaster()) {
        const std::shared_ptr<TXProjectPackage> import =
            TXProjectPackage::packageForProjectFromData(project, package->archive());
        const TXAssetPointer root = manager->masterIdeaspacesRootAsset();
        bool imported = false;
        performIgnoringNotifications(
            [&] { imported = import && root && import->importOrganizerItemsUnderParentAssetAtIndex(root, -1); });
        const TXAssetPointer master = imported ? firstImportedIdeaSpace(*import) : nullptr;
        if (!master) {
            warn("Tavlo was unable to save the selected idea space as a master idea space template.");
            return;
        }
        master->setTitle(answer->name);
        tagAsset(*project->assetLibrary(), master, answer->masterTag);
        if (journal)
            tagAsJournal(*project->assetLibrary(), master);
        if (const std::shared_ptr<tavlocore::TXBaseDrawing> source = manager->loadDrawingWithAsset(asset)) {
            source->setMasterTemplateAssetUUID(master->uuid());
            source->convertFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(import->figureUUIDMap(),
                                                                                     master->uuid());
            manager->closeDrawing(source);
        }
    }
}

void OrganizerController::convertToMasterIdeaSpaceTemplate(QObject*)
{
    const TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const std::shared_ptr<TXProject> project = this->project();
    if (!asset || !asset->isTypeOfOrganizerIdeaSpace() || !manager || !project)
        return;
    const std::shared_ptr<TXProjectPackage> package =
        TXProjectPackage::packageForProjectContainingAssets(project, assetsToCopy(asset));
    const std::shared_ptr<TXProjectPackage> import =
        package ? TXProjectPackage::packageForProjectFromData(project, package->archive()) : nullptr;
    const TXAssetPointer root = manager->masterIdeaspacesRootAsset();
    bool imported = false;
    performIgnoringNotifications(
        [&] { imported = import && root && import->importOrganizerItemsUnderParentAssetAtIndex(root, -1); });
    const TXAssetPointer master = imported ? firstImportedIdeaSpace(*import) : nullptr;
    if (!master) {
        warn("Tavlo was unable to save the selected idea space as a master idea space template.");
        return;
    }
    if (const std::shared_ptr<tavlocore::TXBaseDrawing> source = manager->loadDrawingWithAsset(asset)) {
        source->setMasterTemplateAssetUUID(master->uuid());
        source->convertFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(import->figureUUIDMap(),
                                                                                 master->uuid());
        manager->closeDrawing(source);
    }
}

void OrganizerController::saveContentsAsStencils(QObject*)
{
    const TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const std::shared_ptr<TXProject> project = this->project();
    if (!asset || !asset->isTypeOfOrganizerIdeaSpace() || !manager || !project || !m_projectController)
        return;
    const std::shared_ptr<TXProject> personal = m_projectController->personalStencilsProject();
    const std::shared_ptr<tavlocore::TXAssetLibrary> personalLibrary = personal ? personal->assetLibrary() : nullptr;
    const std::optional<OrganizerSaveDialogAnswer> answer = runOrganizerSaveDialog(
        *this,
        {"Save Contents As Figure Stencils",
         "Please enter a name for your new figure stencil and specify how it should be saved.",
         "Select an optional master stencils gallery tag", "Select an optional personal stencils gallery tag"},
        asset->title(), project->assetLibrary().get(), personalLibrary.get());
    if (!answer)
        return;
    std::shared_ptr<TXProjectPackage> last =
        TXProjectPackage::packageForProjectContainingAssets(project, assetsToCopy(asset));
    if (!last)
        return;

    // A stencil has no background and a preview drawn without it.
    const auto finishStencil = [this](const std::shared_ptr<TXProject>& owner, const TXAssetPointer& stencil) {
        tavlocore::TXOrganizerItemManager* items = owner->organizerItemManager();
        if (const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = items->loadDrawingWithAsset(stencil)) {
            // The model keeps no "no fill" for an idea space; a clear one draws none.
            drawing->setFillColor(QColor(Qt::transparent));
            m_projectController->updatePreviewImageOfDrawing(owner, *drawing);
            items->closeDrawing(drawing);
        }
    };

    if (answer->savesPersonal()) {
        if (!personalLibrary) {
            warn("Tavlo was unable to add the figures in the selected idea space as a stencil.");
        } else {
            personalLibrary->beginBulkChanges();
            const std::shared_ptr<TXProjectPackage> import =
                TXProjectPackage::packageForProjectFromData(personal, last->archive());
            bool imported = false;
            // No name check: a stencil of a taken name stands beside the other.
            performIgnoringNotifications(
                [&] { imported = import && import->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1); });
            const TXAssetPointer stencil = imported ? firstImportedIdeaSpace(*import) : nullptr;
            if (!stencil) {
                warn("Tavlo was unable to add the figures in the selected idea space as a stencil.");
            } else {
                tagAsset(*personalLibrary, stencil, answer->personalTag);
                stencil->setTitle(answer->name);
                finishStencil(personal, stencil);
                last = import;
            }
            personalLibrary->endBulkChanges();
            if (stencil)
                m_projectController->schedulePersonalRepositoryAutosaving(personal);
        }
    }

    if (answer->savesMaster()) {
        const std::shared_ptr<TXProjectPackage> import =
            TXProjectPackage::packageForProjectFromData(project, last->archive());
        const TXAssetPointer root = manager->masterStencilsRootAsset();
        bool imported = false;
        performIgnoringNotifications(
            [&] { imported = import && root && import->importOrganizerItemsUnderParentAssetAtIndex(root, -1); });
        const TXAssetPointer stencil = imported ? firstImportedIdeaSpace(*import) : nullptr;
        if (!stencil) {
            warn("Tavlo was unable to add the figures in the selected idea space as a master stencil.");
            return;
        }
        stencil->setTitle(answer->name);
        tagAsset(*project->assetLibrary(), stencil, answer->masterTag);
        finishStencil(project, stencil);
        if (const std::shared_ptr<tavlocore::TXBaseDrawing> source = manager->loadDrawingWithAsset(asset)) {
            source->convertFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(import->figureUUIDMap(),
                                                                                     stencil->uuid());
            manager->closeDrawing(source);
        }
    }
}

} // namespace organizer
