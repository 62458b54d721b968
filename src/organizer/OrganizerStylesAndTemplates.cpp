// The selected idea space's master and idea-space style: following,
// reapplying and leaving its master, and applying, reapplying, updating and
// saving its style.
#include "organizer/OrganizerController.h"

#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerLoadedDrawing.h"
#include "organizer/OrganizerSaveDialog.h"

#include "controls/saving/StyleNameClash.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QUuid>

namespace organizer {

using controls::SaveRepositoryChoice;
using platform::localizedFormat;
using platform::localizedString;

namespace {

// The master counterpart of controls::kPersonalStyleNameClash, shown when a name is already taken
// in the project's own repository; %@ gives way to the style's name.
const controls::StyleNameClashTexts kMasterClash{
    "Update Master Style",
    "Update the existing \"%@\" master style and refresh all idea spaces that adopt that style?",
    "Replace Master Style",
    "Replace the existing \"%@\" master style and refresh all idea spaces that adopt that style?"};

// Follows one step: an alias of an alias gives the inner alias. Null passes through as null.
tavlocore::TXAssetPointer aliasResolved(const tavlocore::TXAssetPointer& asset)
{
    if (asset && asset->isTypeOfOrganizerAlias())
        return asset->aliasTargetAsset();
    return asset;
}

// The master the loaded idea space follows; null without one.
tavlocore::TXAssetPointer masterOf(const LoadedDrawing& drawing, const tavlocore::TXAssetLibrary* library)
{
    return drawing && library ? library->assetWithUUID(drawing->masterTemplateAssetUUID()) : nullptr;
}

} // namespace

// Goes from the selected node to its asset, through an alias to the idea space, from its drawing
// to the master's asset, and opens that in the primary view. A gap anywhere in the chain means
// that nothing happens.
void OrganizerController::editMasterOfSelected(QObject*)
{
    const tavlocore::TXAssetPointer asset = aliasResolved(assetForNode(selectedOrganizerNode()));
    const LoadedDrawing drawing(organizerItemManager(), asset);
    const tavlocore::TXAssetPointer master = masterOf(drawing, assetLibrary().get());
    if (master && m_projectController)
        m_projectController->gotoJumpTargetInPrimaryView(
            tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(master->uuid()), true);
}

void OrganizerController::reapplyMasterToSelected(QObject*)
{
    const tavlocore::TXAssetPointer asset = aliasResolved(assetForNode(selectedOrganizerNode()));
    const LoadedDrawing drawing(organizerItemManager(), asset);
    const LoadedDrawing masterDrawing(organizerItemManager(), masterOf(drawing, assetLibrary().get()));
    // masterOf gives null for an empty drawing, so a loaded master also vouches for the drawing it
    // was found through.
    if (masterDrawing)
        drawing->reapplyChangesFromMaster(*masterDrawing.drawing());
}

// Works on the whole selection after a single question; an idea space whose drawing cannot be
// loaded is passed over.
void OrganizerController::disconnectSelectedFromMaster(QObject*)
{
    const tavlocore::TXAssetList ideaSpaces = selectedOrganizerIdeaSpacesAndAliases();
    if (ideaSpaces.isEmpty())
        return;
    const bool one = ideaSpaces.size() == 1;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString("Disconnect From Master"), localizedString("Cancel"),
        localizedFormat("%@ Disconnect", {hvcore::warningEmoji()}), QString(),
        one ? localizedString("Are you sure you want to disconnect the selected idea space from its master template? "
                              "Once disconnected it will no longer receive any changes made to its master.")
            : localizedString("Are you sure you want to disconnect the selected idea spaces from their master "
                              "templates? Once disconnected they will no longer receive any changes made to their "
                              "masters."));
    alert.setAlertStyle(platform::AlertStyle::Warning);
    // Escape is bound to Cancel, the first button, so leaving the dialog that way changes nothing.
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::CTRL | Qt::Key_D));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    // Anything but the second button counts as a refusal.
    if (alert.runModal() != platform::AlertSecondButtonReturn)
        return;
    for (const tavlocore::TXAssetPointer& ideaSpace : ideaSpaces) {
        const LoadedDrawing drawing(organizerItemManager(), ideaSpace);
        if (drawing)
            drawing->disconnectFromMaster();
    }
    // One reload after the loop covers the whole selection; the two data source calls must enclose
    // it.
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
}

// Only opens the gallery for the drawing; no style is changed here. Without a drawing for the
// asset nothing opens.
void OrganizerController::applyIdeaSpaceStyle(QObject*)
{
    const tavlocore::TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!asset || !manager || !m_projectController)
        return;
    if (const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = manager->weakDrawingWithAsset(asset))
        m_projectController->showStyleGalleryForStyleableItem(drawing);
}

// Writes the drawing's present look into the stored style it is based on, so the stored style
// changes and the look of the drawing does not. reapplyPriorStyle goes the opposite way.
void OrganizerController::updateMasterOrPersonalStyleForSelected(QObject*)
{
    const tavlocore::TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = asset && manager ? manager->weakDrawingWithAsset(asset)
                                                                               : nullptr;
    if (!drawing)
        return;
    const QVariantMap style = drawing->currentStyle();
    // An empty style must stop here, or it would overwrite the stored one.
    if (style.isEmpty())
        return;
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    const QString group = drawing->keyForStyleGroup();
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    // The style manager decides which style the drawing goes back to; an empty uuid means there is
    // none to update.
    const QString prior = styles.effectivePriorStyleUUIDForStyleableInGroupProject(*drawing, group, project.get());
    if (prior.isEmpty())
        return;
    styles.updateStyleWithUUIDInGroupWithStyleWithProject(prior, group, style, project.get());
    // The drawing now matches the stored style, so it carries that style's uuid again.
    drawing->setStyleUUID(prior);
    refreshInspector();
}

void OrganizerController::reapplyPriorStyle(QObject*)
{
    const tavlocore::TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!asset || !manager)
        return;
    if (const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = manager->weakDrawingWithAsset(asset)) {
        tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
        const QString group = drawing->keyForStyleGroup();
        const std::shared_ptr<tavlocore::TXProject> project = this->project();
        const QString prior = styles.effectivePriorStyleUUIDForStyleableInGroupProject(*drawing, group, project.get());
        // Two cases end without a style: no prior uuid, and a uuid the manager finds no style for.
        // Either leaves the drawing as it is.
        const std::optional<QVariantMap> style =
            prior.isEmpty() ? std::nullopt
                            : styles.styleWithUUIDInGroupIncludeMastersInProject(prior, group, project.get());
        if (style)
            drawing->setAttributesWithStyleStyleUUID(*style, prior);
    }
    refreshInspector();
}

// Takes the drawing's current style, asks for a name and a destination, settles name clashes in
// each chosen repository, and stores the style there. The drawing is changed last, so a refusal on
// the way leaves it with its old style.
void OrganizerController::saveAsIdeaSpaceStyle(QObject*)
{
    const tavlocore::TXAssetPointer asset = assetForNode(selectedOrganizerNode());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing =
        asset && manager && project ? manager->weakDrawingWithAsset(asset) : nullptr;
    if (!drawing)
        return;
    const QVariantMap style = drawing->currentStyle();
    if (style.isEmpty())
        return;
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    const QString group = drawing->keyForStyleGroup();
    const QString current = drawing->styleUUID();
    const QString earlier = drawing->stylePriorUUID();
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    const QString master = tavlocore::TXStyleManager::respositoryPathForProject(*project);

    // The earlier style counts only while the idea space carries none.
    const QString candidate = !current.isEmpty() ? current : earlier;
    const QString defaultName =
        candidate.isEmpty() ? QString()
                            : styles.nameOfStyleWithUUIDInGroupIncludeMastersInProject(candidate, group, project.get());
    // A candidate whose style has no name to be found is treated as unknown, so it plays no part
    // in the clash checks below.
    const QString known = defaultName.isEmpty() ? QString() : candidate;

    const std::optional<OrganizerSaveDialogAnswer> answer = runOrganizerSaveDialog(
        *this,
        {"Save As Idea Space Style",
         "Please enter a name for your new idea space style and specify how it should be saved."},
        defaultName, nullptr, nullptr, [&](controls::SaveRepositoryAccessory& accessory) {
            // The dialog's own preset stays unless the idea space carries no style, has an earlier
            // one, and that one still has a readable name.
            if (!current.isEmpty() || earlier.isEmpty() || !hvcore::containsText(defaultName))
                return;
            // The name must lead back to the earlier style itself in the master repository;
            // another style that merely shares the name does not count.
            if (styles.uuidOfStyleWithNameInRepositoryInGroup(defaultName, master, group) != earlier)
                return;
            // With an earlier master style named Blue, the preset is Both if the personal
            // repository has a Blue too, and Master if not.
            const bool alsoPersonal =
                !styles.uuidOfStyleWithNameInRepositoryInGroup(defaultName, personal, group).isEmpty();
            accessory.selectChoice(alsoPersonal ? SaveRepositoryChoice::Both : SaveRepositoryChoice::Master);
        });
    if (!answer)
        return;

    // Holds the uuid from the latest store. When both repositories are chosen the master's
    // replaces the personal one, so the idea space ends up following the master style.
    QString saved;
    if (answer->savesPersonal()) {
        QString uuid;
        // A false result ends the whole save. A uuid filled in here is reused for the store; an
        // empty one means a new one is made below.
        if (!controls::resolveStyleNameClash(styles, personal, group, known, answer->name,
                                             controls::kPersonalStyleNameClash, &uuid))
            return;
        if (uuid.isEmpty())
            uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        saved = styles.addPersonalStyleInGroupWithNameWithStyleWithUUID(group, answer->name, style, uuid);
    }
    if (answer->savesMaster()) {
        QString uuid;
        // A personal style saved before stays; the idea space keeps its style.
        if (!controls::resolveStyleNameClash(styles, master, group, known, answer->name, kMasterClash, &uuid))
            return;
        // A new master style takes its uuid from its name, where a new personal one gets a random
        // uuid.
        if (uuid.isEmpty())
            uuid = tavlocore::TXStyleManager::masterStyleUUIDWithName(answer->name);
        saved = styles.addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(*project, group, answer->name, style,
                                                                               uuid);
    }
    // Nothing stored (a repository that cannot be written): the idea space
    // keeps the style it had.
    if (saved.isEmpty())
        return;
    drawing->setStyleUUID(saved);
    drawing->styleWasSaved();
    refreshInspector();
}

void OrganizerController::takeSaveStyleRepositoryChoiceFrom(QObject*)
{
    // The radio buttons share this action, which makes them one group.
}

} // namespace organizer
