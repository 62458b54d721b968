// Copies of the selected idea space: a personal idea-space template, a
// master idea space it then follows, or a figure stencil of its contents,
// each brought into its repository as a project package.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerLoadedDrawing.h"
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

#include <optional>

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
    // The idea space is first in the list; with no library to ask for children it is the whole
    // list.
    tavlocore::TXAssetList assets{ideaSpace};
    if (const std::shared_ptr<tavlocore::TXAssetLibrary> library = ideaSpace->library()) {
        for (const TXAssetPointer& child : library->childrenOfAssetRecursively(ideaSpace, false)) {
            if (!child->isTypeOfOrganizerContentItem())
                assets.append(child);
        }
    }
    return assets;
}

// An import can bring in the idea space's children as well, so the copy is picked out by type.
// Null if no idea space came in.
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
    // A null tag leaves the asset untagged, so callers pass an optional tag on as it is.
    if (tag)
        library.associateAssetWithTag(asset, tag);
}

void nameAndTag(tavlocore::TXAssetLibrary& library, const TXAssetPointer& asset, const QString& name,
                const std::shared_ptr<tavlocore::TXAssetTag>& tag)
{
    asset->setTitle(name);
    tagAsset(library, asset, tag);
}

// The library's "Journal" gallery tag, made on first use.
void tagAsJournal(tavlocore::TXAssetLibrary& library, const TXAssetPointer& asset)
{
    const QString name = QStringLiteral("Journal");
    // The search and the addition below use the same name, key and value; if they differed, each
    // save would add another tag.
    std::shared_ptr<tavlocore::TXAssetTag> tag =
        library.findTagWithNameAndValueForCustomKey(name, true, tavlocore::kTXAssetTagCollectionKey);
    if (!tag)
        tag = library.addTagWithNameWithCustomKeyValue(name, tavlocore::kTXAssetTagCollectionKey, true);
    tagAsset(library, asset, tag);
}

// The package stays with the copy because the callers need its figure map after the import, and a
// stencil's package can serve as the source of the next import.
struct ImportedCopy {
    std::shared_ptr<TXProjectPackage> package;
    TXAssetPointer ideaSpace; // null when nothing came in
};

// A copy of the package brought into the owner: at its top level without a
// root, under the root (which must exist) with one.
ImportedCopy importCopy(OrganizerController& controller, const std::shared_ptr<TXProject>& owner,
                        const std::shared_ptr<TXProjectPackage>& source, const std::optional<TXAssetPointer>& root)
{
    ImportedCopy copy;
    // Works on a new package built from the source's archive, so one source can be imported
    // several times and each copy has a figure map of its own.
    copy.package = source ? TXProjectPackage::packageForProjectFromData(owner, source->archive()) : nullptr;
    // An absent root and a root that is null both become a null parent here, which is why the
    // import condition looks at root again: absent means the top level, present but null means a
    // missing folder and no import.
    const TXAssetPointer parent = root.value_or(nullptr);
    bool imported = false;
    controller.performIgnoringNotifications([&] {
        imported = copy.package && (!root || parent)
                   && copy.package->importOrganizerItemsUnderParentAssetAtIndex(parent, -1);
    });
    if (imported)
        copy.ideaSpace = firstImportedIdeaSpace(*copy.package);
    return copy;
}

// Takes the untranslated text and localizes it here, so callers must not pass a string that is
// already translated.
void warn(const char* message)
{
    hvcore::HVRunWarningAlert(localizedString("An Error Occurred"), localizedString(message));
}

// Whether an existing personal template of exactly that title may go; it
// is removed then. False when the user keeps it.
bool replaceExistingPersonalTemplate(tavlocore::TXAssetLibrary& library, const QString& name)
{
    TXAssetPointer existing;
    // Compares titles exactly, so Plan and plan are different templates, and stops at the first
    // match.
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
    // The old template goes only after an explicit Replace; with any other answer the caller must
    // give up its save.
    if (alert.runModal() != platform::AlertSecondButtonReturn)
        return false;
    library.removeAsset(existing);
    return true;
}

} // namespace

// Packages the idea space once and imports that package into the personal templates, the project's
// masters, or both. After each import the copy is named and tagged and the source idea space is
// told the copy's uuid. A failed personal copy is reported and does not keep the master copy from
// being tried.
void OrganizerController::saveAsIdeaSpaceTemplate(QObject*)
{
    const TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const std::shared_ptr<TXProject> project = this->project();
    if (!asset || !asset->isTypeOfOrganizerIdeaSpace() || !manager || !project || !m_projectController)
        return;
    const std::shared_ptr<TXProject> personal = m_projectController->personalIdeaSpaceTemplatesProject();
    // May be null without the personal repository; the dialog still runs, as saving to the master
    // does not need it.
    const std::shared_ptr<tavlocore::TXAssetLibrary> personalLibrary = personal ? personal->assetLibrary() : nullptr;
    const std::optional<OrganizerSaveDialogAnswer> answer = runOrganizerSaveDialog(
        *this,
        {"Save As Idea Space Template",
         "Please enter a name for your new idea space template and specify how it should be saved.",
         "Select an optional master template gallery tag", "Select an optional personal template gallery tag"},
        asset->title(), project->assetLibrary().get(), personalLibrary.get());
    if (!answer)
        return;
    // Read once, before the imports, so both copies are tagged alike.
    const bool journal = isJournalActive();

    // The preview is refreshed before the idea space is packaged, so the package is made from its
    // current state.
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
            // The question about an existing title belongs to Personal alone; with Both the new
            // template is added beside a namesake.
            if (answer->choice == controls::SaveRepositoryChoice::Personal
                && !replaceExistingPersonalTemplate(*personalLibrary, answer->name))
                return;
            const ImportedCopy copy = importCopy(*this, personal, package, std::nullopt);
            const TXAssetPointer made = copy.ideaSpace;
            if (!made) {
                warn("Tavlo was unable to save the selected idea space as a personal idea space template.");
            } else {
                nameAndTag(*personalLibrary, made, answer->name, answer->personalTag);
                if (journal)
                    tagAsJournal(*personalLibrary, made);
                if (const LoadedDrawing source(manager, asset); source)
                    source->setTemplateAssetUUID(made->uuid());
                m_projectController->schedulePersonalRepositoryAutosaving(personal);
            }
        }
    }

    if (answer->savesMaster()) {
        // A missing masters folder makes importCopy give no idea space, so it ends in the same
        // warning as a failed import.
        const ImportedCopy copy = importCopy(*this, project, package, manager->masterIdeaspacesRootAsset());
        const TXAssetPointer master = copy.ideaSpace;
        if (!master) {
            warn("Tavlo was unable to save the selected idea space as a master idea space template.");
            return;
        }
        nameAndTag(*project->assetLibrary(), master, answer->name, answer->masterTag);
        if (journal)
            tagAsJournal(*project->assetLibrary(), master);
        if (const LoadedDrawing source(manager, asset); source) {
            source->setMasterTemplateAssetUUID(master->uuid());
            // The figure map must come from copy.package, the one that was imported; the package
            // it was copied from has not been through this import.
            source->convertFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(copy.package->figureUUIDMap(),
                                                                                     master->uuid());
        }
    }
}

// Does the master part of saveAsIdeaSpaceTemplate without a dialog: the copy is neither renamed
// nor tagged, and the original is linked to it in the same way.
void OrganizerController::convertToMasterIdeaSpaceTemplate(QObject*)
{
    const TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const std::shared_ptr<TXProject> project = this->project();
    if (!asset || !asset->isTypeOfOrganizerIdeaSpace() || !manager || !project)
        return;
    const std::shared_ptr<TXProjectPackage> package =
        TXProjectPackage::packageForProjectContainingAssets(project, assetsToCopy(asset));
    const ImportedCopy copy = importCopy(*this, project, package, manager->masterIdeaspacesRootAsset());
    const TXAssetPointer master = copy.ideaSpace;
    if (!master) {
        warn("Tavlo was unable to save the selected idea space as a master idea space template.");
        return;
    }
    if (const LoadedDrawing source(manager, asset); source) {
        source->setMasterTemplateAssetUUID(master->uuid());
        source->convertFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(copy.package->figureUUIDMap(),
                                                                                 master->uuid());
    }
}

// Makes the copies one after the other, the personal stencil first. Unlike a template, a stencil
// is cleared of its background, and the original idea space gets no master uuid; its figures alone
// are tied to the master stencil.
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
    // The source for the next import: the project's own package at first, and the personal copy's
    // package once that copy has succeeded. After a failed personal copy the master stencil still
    // comes from the first one.
    std::shared_ptr<TXProjectPackage> last =
        TXProjectPackage::packageForProjectContainingAssets(project, assetsToCopy(asset));
    if (!last)
        return;

    // A stencil has no background and a preview drawn without it.
    const auto finishStencil = [this](const std::shared_ptr<TXProject>& owner, const TXAssetPointer& stencil) {
        // The stencil belongs to the owner, so its drawing is loaded through the owner's manager;
        // for a personal stencil that is not the manager of the open project.
        if (const LoadedDrawing drawing(owner->organizerItemManager(), stencil); drawing) {
            // The model keeps no "no fill" for an idea space; a clear one draws none.
            drawing->setFillColor(QColor(Qt::transparent));
            // Follows the clear fill, or the preview would show the old background.
            m_projectController->updatePreviewImageOfDrawing(owner, *drawing.drawing());
        }
    };

    if (answer->savesPersonal()) {
        if (!personalLibrary) {
            warn("Tavlo was unable to add the figures in the selected idea space as a stencil.");
        } else {
            // Must be matched by endBulkChanges below. The failure branch warns and runs on, so
            // that both outcomes reach it; a return in between would leave the bulk change open.
            personalLibrary->beginBulkChanges();
            // No name check: a stencil of a taken name stands beside the other.
            const ImportedCopy copy = importCopy(*this, personal, last, std::nullopt);
            const TXAssetPointer stencil = copy.ideaSpace;
            if (!stencil) {
                warn("Tavlo was unable to add the figures in the selected idea space as a stencil.");
            } else {
                nameAndTag(*personalLibrary, stencil, answer->name, answer->personalTag);
                finishStencil(personal, stencil);
                last = copy.package;
            }
            personalLibrary->endBulkChanges();
            // Autosaving is asked for after the bulk change has ended, and only if a stencil was
            // added.
            if (stencil)
                m_projectController->schedulePersonalRepositoryAutosaving(personal);
        }
    }

    if (answer->savesMaster()) {
        const ImportedCopy copy = importCopy(*this, project, last, manager->masterStencilsRootAsset());
        const TXAssetPointer stencil = copy.ideaSpace;
        if (!stencil) {
            warn("Tavlo was unable to add the figures in the selected idea space as a master stencil.");
            return;
        }
        nameAndTag(*project->assetLibrary(), stencil, answer->name, answer->masterTag);
        finishStencil(project, stencil);
        // Reached after a successful master import alone; saving just a personal stencil leaves
        // the original's figures as they are.
        if (const LoadedDrawing source(manager, asset); source)
            source->convertFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(copy.package->figureUUIDMap(),
                                                                                     stencil->uuid());
    }
}

} // namespace organizer
