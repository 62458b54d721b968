// New idea spaces and journal entries: blank, like the one worked on, with
// the default style or template, or copied from a template of any project.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"

#include "hvcore/Alerts.h"
#include "hvcore/DateHelpers.h"
#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/meta/TXVariableReplacement.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QDateTime>

namespace organizer {

namespace {

const QString kJournalAdoptTemplateTitleKey = QStringLiteral("Journal Adopt Template Title");
const QString kAddIdeaSpaceViaGalleryAction = QStringLiteral("addIdeaSpaceViaGallery:");

using DrawingPointer = std::shared_ptr<tavlocore::TXBaseDrawing>;

bool renamesNewIdeaSpaces()
{
    return defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesOrganizerRenameNewIdeaSpace, false);
}

} // namespace

void OrganizerController::addIdeaSpace(QObject*)
{
    addIdeaSpaceAndSelect(true);
}

void OrganizerController::addIdeaSpaceViaGallery(QObject* sender)
{
    // The window may hand the action back to the organizer; it goes out once.
    if (m_sendingToWindow || !m_projectController)
        return;
    m_sendingToWindow = true;
    m_projectController->sendActionToWindow(kAddIdeaSpaceViaGalleryAction, sender);
    m_sendingToWindow = false;
}

void OrganizerController::addIdeaSpaceWithCurrentStyle(QObject*)
{
    addIdeaSpaceWithCurrentStyleAndSelect(true);
}

void OrganizerController::addIdeaSpaceWithDefaultStyle(QObject*)
{
    // A null result covers no default for the section, a default that cannot be found and a failed
    // creation alike; a plain idea space is tried next.
    if (!addIdeaSpaceWithDefaultStyleAndSelect(true))
        addIdeaSpaceAndSelect(true);
}

bool OrganizerController::addIdeaSpaceWithIdeaSpaceTemplateAsset(const tavlocore::TXAssetPointer& templateAsset)
{
    return addIdeaSpaceWithIdeaSpaceTemplateAssetSelect(templateAsset, true) != nullptr;
}

// Creates the item at the organizer's insertion point, turns it into a journal entry when the
// journal is active, then rebuilds the outline and optionally selects, opens and renames it. The
// other ways of adding fall back on this one. Returns null without a message when the project is
// read only or has no library, and with an alert when the creation itself fails.
DrawingPointer OrganizerController::addIdeaSpaceAndSelect(bool select)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const auto library = assetLibrary();
    // isProjectReadOnly is also true without an item manager, so manager can be used unchecked
    // past this point.
    if (isProjectReadOnly() || !library)
        return nullptr;
    const bool journal = isJournalActive();
    const InsertionPoint place = organizerInsertionPoint(true);
    // Journal entries get their title from refreshJournalAssetTitle below, so none is made up
    // here.
    const QString title = journal ? QString() : titleForNewIdeaSpace();

    // The step stays open until the function returns, so the journal changes below belong to it as
    // well as the creation.
    platform::UndoStep step(project()->undoManager(), journal ? "New Journal Entry" : "New Idea Space");
    DrawingPointer drawing;
    performIgnoringNotifications(
        [&] { drawing = manager->createDrawingWithTitleParentAtIndex(title, place.parent, place.index); });
    const tavlocore::TXAssetPointer item = drawing ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
    if (!item) {
        hvcore::HVRunWarningAlert(platform::localizedString("Organizer Error"),
                                  platform::localizedString(
                                      "Unable to create a new idea space, perhaps the project is read only?"));
        return nullptr;
    }
    if (journal) {
        performIgnoringNotifications([&] {
            // The time of day is dropped and the subtype set first, so the title refresh and the
            // hierarchy update both see the entry in its final state.
            item->setAddedDate(hvcore::dateWithNoTime(item->addedDate()));
            item->setSubType(tavlocore::kTXAssetSubTypeOrganizerIdeaSpaceJournal);
            item->refreshJournalAssetTitle();
            manager->updateHierarchyForJournalAsset(item);
        });
    }

    // The old value is restored at the end rather than false, so a caller that was already
    // ignoring selects keeps doing so. Opening is requested explicitly below instead of being left
    // to the selection change.
    const bool ignored = m_organizerIgnoresSelects;
    m_organizerIgnoresSelects = true;
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
    if (select) {
        m_organizerOutlineView->setFocus(Qt::OtherFocusReason);
        // Selecting comes first because both opening and title editing act on the selected row.
        selectAndRevealOrganizerItemWithUUID(item->uuid());
        openSelectedOrganizerAssetInPrimaryView();
        if (renamesNewIdeaSpaces())
            editTitleOfSelectedRowInOutlineView(m_organizerOutlineView);
    }
    m_organizerIgnoresSelects = ignored;
    return drawing;
}

// Looks for something to copy in a fixed order: the model's master template in this project's
// library, then its ordinary template through the project controller. If neither is found, or
// adding from it yields no drawing, a plain idea space is added and given the model's current
// style.
DrawingPointer OrganizerController::addIdeaSpaceWithTemplateOrStyleOfDrawing(const DrawingPointer& model, bool select)
{
    const auto library = assetLibrary();
    tavlocore::TXAssetPointer templateAsset =
        library && !model->masterTemplateAssetUUID().isEmpty() ? library->assetWithUUID(model->masterTemplateAssetUUID())
                                                               : nullptr;
    if (!templateAsset && m_projectController && !model->templateAssetUUID().isEmpty())
        templateAsset = m_projectController->findIdeaSpaceTemplateAssetWithUUID(model->templateAssetUUID());
    DrawingPointer drawing = templateAsset ? addIdeaSpaceWithIdeaSpaceTemplateAssetSelect(templateAsset, select)
                                           : nullptr;
    if (drawing)
        return drawing;
    const QVariantMap style = model->currentStyle();
    drawing = addIdeaSpaceAndSelect(select);
    if (drawing)
        drawing->setAttributesWithStyle(style);
    return drawing;
}

DrawingPointer OrganizerController::addIdeaSpaceWithCurrentStyleAndSelect(bool select)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    tavlocore::TXAssetPointer model;
    // The model is the asset of whichever content side is active. If that is not an idea space,
    // the organizer's selected asset takes its place.
    if (m_projectController)
        model = m_projectController->primarySubContentIsActive() ? m_projectController->primaryAsset()
                                                                 : m_projectController->secondaryAsset();
    if (!model || !model->isTypeOfOrganizerIdeaSpace())
        model = currentlySelectedOrganizerAsset();
    const DrawingPointer modelDrawing = manager && model ? manager->weakDrawingWithAsset(model) : nullptr;
    // With no drawing for the model there is no template or style to take over, so a plain item is
    // added.
    if (!modelDrawing)
        return addIdeaSpaceAndSelect(select);
    // Opened here because the style is applied after addIdeaSpaceAndSelect has returned, when the
    // step that method opened has already ended.
    platform::UndoStep step(project() ? project()->undoManager() : nullptr,
                            isJournalActive() ? "New Journal Entry" : "New Idea Space");
    return addIdeaSpaceWithTemplateOrStyleOfDrawing(modelDrawing, select);
}

// Uses the default stored for the journal or for the root section, which may name either a
// template or a style; isTemplate tells which. Returns null without a message when there is no
// default or it cannot be found, so the caller can choose a fallback.
DrawingPointer OrganizerController::addIdeaSpaceWithDefaultStyleAndSelect(bool select)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (isProjectReadOnly())
        return nullptr;
    const tavlocore::TXAssetPointer section = isJournalActive() ? manager->journalAsset() : manager->rootAsset();
    bool isTemplate = false;
    const QString uuid = manager->defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(section, &isTemplate);
    if (uuid.isEmpty())
        return nullptr;
    if (isTemplate) {
        const auto library = assetLibrary();
        // The project's own library is asked first; the controller's search is for templates it
        // does not hold.
        tavlocore::TXAssetPointer templateAsset = library ? library->assetWithUUID(uuid) : nullptr;
        if (!templateAsset)
            templateAsset = m_projectController->findIdeaSpaceTemplateAssetWithUUID(uuid);
        return templateAsset ? addIdeaSpaceWithIdeaSpaceTemplateAssetSelect(templateAsset, select) : nullptr;
    }
    const std::optional<QVariantMap> style = tavlocore::TXStyleManager::styleManager()
                                                 .styleWithUUIDInGroupIncludeMastersInProject(
                                                     uuid, tavlocore::kTXStyleGroupIdeaSpace, project().get());
    // Checked before the undo step opens, so an unknown style leaves no empty step behind.
    if (!style)
        return nullptr;
    platform::UndoStep step(project()->undoManager(), isJournalActive() ? "New Journal Entry" : "New Idea Space");
    const DrawingPointer drawing = addIdeaSpaceAndSelect(select);
    if (drawing)
        drawing->setAttributesWithStyleStyleUUID(*style, uuid);
    return drawing;
}

// Copies the template by packing it with its descendants and importing the archive into this
// project, which lets the template come from another project. The import, variable replacement and
// journal changes run as one step; the outline is reloaded whether or not it succeeds. A null
// template, a read-only project or no library returns null silently, while later failures show an
// alert.
DrawingPointer OrganizerController::addIdeaSpaceWithIdeaSpaceTemplateAssetSelect(
    const tavlocore::TXAssetPointer& templateAsset, bool select)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const auto library = assetLibrary();
    if (!templateAsset || isProjectReadOnly() || !library)
        return nullptr;
    const auto templateLibrary = templateAsset->library();
    // A template without a library or project leaves package null, which ends in the alert further
    // down.
    const auto templateProject = templateLibrary ? templateLibrary->project() : nullptr;
    const bool journal = isJournalActive();
    const bool master = manager->isMasterIdeaspace(templateAsset);

    std::shared_ptr<tavlocore::TXProjectPackage> package;
    if (templateProject) {
        tavlocore::TXAssetList packed{templateAsset};
        packed.append(templateLibrary->childrenOfAssetRecursively(templateAsset, true));
        // Two packages are involved: one bound to the template's project produces the archive, and
        // one bound to this project reads it for the import.
        const auto source = tavlocore::TXProjectPackage::packageForProjectContainingAssets(templateProject, packed);
        package = source ? tavlocore::TXProjectPackage::packageForProjectFromData(project(), source->archive()) : nullptr;
    }
    if (package && master)
        package->setOriginatingMasterAssetUUID(templateAsset->uuid());
    const InsertionPoint place = organizerInsertionPoint(true);

    tavlocore::TXAssetPointer item;
    DrawingPointer drawing;
    organizerDataSourceWillChange();
    // With no package the && skips the step altogether, so nothing is changed and added stays
    // false.
    const bool added = package && performMovesAsOneStep(journal ? "New Journal Entry" : "New Idea Space", [&] {
        bool imported = false;
        performIgnoringNotifications(
            [&] { imported = package->importOrganizerItemsUnderParentAssetAtIndex(place.parent, place.index); });
        // The map leads from the template's UUID to that of its copy in this project.
        item = imported ? library->assetWithUUID(package->assetUUIDMap().value(templateAsset->uuid())) : nullptr;
        if (!item)
            return false;
        item->setAddedDate(QDateTime::currentDateTime());
        drawing = manager->loadDrawingWithAsset(item);
        if (drawing) {
            // addIdeaSpaceWithTemplateOrStyleOfDrawing reads these two UUIDs back, looking for a
            // master in the project's library and for an ordinary template through the controller.
            if (master)
                drawing->setMasterTemplateAssetUUID(templateAsset->uuid());
            else
                drawing->setTemplateAssetUUID(templateAsset->uuid());
        }
        // Journal entries are left out because their title is refreshed below. For the others the
        // drawing's own variables are replaced first, then the project's custom ones, each set
        // with its own prefix and suffix.
        if (!journal && item->title().contains(tavlocore::kInlineVariableFormatPrefix)) {
            QString title = item->title();
            if (drawing)
                tavlocore::replaceVariablesWithDictionaryWithPrefixSuffixOptions(
                    title, drawing->variablesDictionary(), tavlocore::kInlineVariableFormatPrefix,
                    tavlocore::kInlineVariableFormatSuffix, tavlocore::kTXVariableReplacementInlineStyles);
            if (tavlocore::TXCustomVariableManager* variables = project()->customVariableManager())
                tavlocore::replaceVariablesWithDictionaryWithPrefixSuffixOptions(
                    title, variables->customVariablesDictionaryWithScope(0), tavlocore::TXCustomVariable::syntaxPrefix(),
                    tavlocore::TXCustomVariable::syntaxSuffix(), 0);
            item->setTitle(title);
        }
        if (journal) {
            performIgnoringNotifications([&] {
                item->setAddedDate(hvcore::dateWithNoTime(item->addedDate()));
                item->setSubType(tavlocore::kTXAssetSubTypeOrganizerIdeaSpaceJournal);
                // The custom title is set before the refresh, so refreshJournalAssetTitle can take
                // it into account.
                item->setJournalCustomTitle(defaults().boolForKeyWithDefault(kJournalAdoptTemplateTitleKey, false)
                                                ? templateAsset->title()
                                                : QString());
                item->refreshJournalAssetTitle();
                manager->updateHierarchyForJournalAsset(item);
            });
        }
        return true;
    });
    // The step can fail after the drawing was loaded. It is closed here because the early return
    // below never reaches the other close.
    if (drawing && !added) {
        manager->closeDrawing(drawing);
        drawing = nullptr;
    }
    // Also runs after a failure, since organizerDataSourceWillChange was already called and needs
    // its counterpart.
    reloadOrganizerList();
    organizerDataSourceChanged();
    if (!added) {
        hvcore::HVRunWarningAlert(
            platform::localizedString("Unable to add new idea space."),
            platform::localizedString("Tavlo was unable to add a new idea space based on the selected template."),
            platform::localizedString("OK"));
        return nullptr;
    }
    // Balances loadDrawingWithAsset above; the shared pointer still keeps the object alive for the
    // caller.
    if (drawing)
        manager->closeDrawing(drawing);
    if (select) {
        selectAndRevealOrganizerItemWithUUID(item->uuid());
        if (renamesNewIdeaSpaces())
            editTitleOfSelectedRowInOutlineView(m_organizerOutlineView);
    }
    return drawing ? drawing : manager->weakDrawingWithAsset(item);
}

} // namespace organizer
