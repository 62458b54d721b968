// The commands on the grid's items: defaults, copies, editing, renaming and
// deleting, and the notes on new mind maps and tables.
#include "project/GalleryController.h"

#include "controls/Popover.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QLineEdit>

namespace project {

using platform::localizedFormat;
using platform::localizedString;

namespace {

// The source list's keys carry these markers as text, and the commands look for them with
// contains() to choose between templates and styles. With neither marker in the key, copying and
// deleting do nothing.
const QString kTemplatesKey = QStringLiteral("<templates>");
const QString kStylesKey = QStringLiteral("<styles>");
// The brace is left open because the identifier follows directly; tagUUIDOfKey adds the length of
// this text to find where it starts.
const QString kTagKey = QStringLiteral("{tag=");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}


// Null for an item of another kind, which callers skip, so a mixed selection needs no sorting
// beforehand. An item that passes may still lack its asset, hence the second test at the places of
// use.
std::shared_ptr<GalleryTemplateOrStencilDataItem> templateItem(const GalleryDataItemPointer& item)
{
    return std::dynamic_pointer_cast<GalleryTemplateOrStencilDataItem>(item);
}

std::shared_ptr<GalleryStyleDataItem> styleItem(const GalleryDataItemPointer& item)
{
    return std::dynamic_pointer_cast<GalleryStyleDataItem>(item);
}

// The collection's tag identifier of a "[repository] <templates> {tag=uuid}>" key.
QString tagUUIDOfKey(const QString& key)
{
    const qsizetype start = key.indexOf(kTagKey);
    if (start < 0)
        return QString();
    // For "Mine <templates> {tag=ab12}>" start is 17 and the marker is 5 long, so from is 22; "}>"
    // is found at 26, and the 4 characters between them are "ab12".
    const qsizetype from = start + kTagKey.size();
    const qsizetype end = key.indexOf(QStringLiteral("}>"), from);
    // Without a closing "}>" the length becomes -1, which makes mid() return the rest of the key.
    return key.mid(from, end < 0 ? -1 : end - from);
}

// A package without a style is no style to copy or rename.
bool hasStyle(const GalleryStyleDataItem& item)
{
    return !tavlocore::TXStyleManager::styleFromStylePackage(item.stylePackage).isEmpty();
}

} // namespace

controls::Popover* GalleryController::popover() const
{
    const EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    return host ? host->popover() : nullptr;
}

ProjectController* GalleryController::hostProjectController() const
{
    // The host is asked on each call, and a gallery without one yields null. Commands that change
    // the open project must test for that; those on personal styles can go on without a project.
    const EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    return host ? host->projectController() : nullptr;
}

GalleryDataItemList GalleryController::consumeGalleryActionItems()
{
    // Each command calls this once and keeps the list in a local variable, because the call uses
    // up the pending action; a second call in the same command could not be relied on for the same
    // items.
    return galleryItemsAt(consumeGalleryActionIndexPaths());
}

int GalleryController::runModalKeepingPopoverOpen(const std::function<int()>& run)
{
    // The variable is never read; its lifetime is what matters. It has to outlive run(), so it
    // needs its name: an unnamed temporary would be gone before the dialog appeared.
    const controls::PopoverApplicationDefinedScope held(popover());
    return run();
}

void GalleryController::refreshAfterItemChange()
{
    // The order matters: the settings are saved while the old list still stands, the list is
    // rebuilt, and then they are applied to the new one. Restoring without saving first would
    // bring back an older state.
    saveSettings();
    reloadSourceList();
    restoreSettings();
}

void GalleryController::setDefaultIdeaSpace(QObject*)
{
    const bool isTemplate = selectedKeyInSourceList().contains(kTemplatesKey);
    const GalleryDataItemList items = consumeGalleryActionItems();
    ProjectController* controller = hostProjectController();
    const std::shared_ptr<tavlocore::TXProject> project = controller ? controller->project() : nullptr;
    tavlocore::TXOrganizerItemManager* organizer = project ? project->organizerItemManager() : nullptr;
    // A default is a single item, so none or several picked end the command silently. A non-null
    // organizer also proves that controller is set, which the lines below depend on.
    if (items.size() != 1 || !organizer)
        return;
    const bool journal = controller->isJournalActive();
    const QString kind = localizedString(isTemplate ? "template" : "style");
    // The button order fixes the meaning of the answer: first sets the default, second cancels,
    // third resets. The delete alerts further down put Cancel first, so return codes can't be
    // carried over from one to the other.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString("Set Default Idea Space"), localizedString("Set Default"), localizedString("Cancel"),
        localizedString("Reset Default"),
        localizedFormat(journal ? "Set the selected idea space %@ as the default Journal entry for this project."
                                : "Set the selected idea space %@ as the default idea space for this project.",
                        {kind}));
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setShowsHelp(true);
    alert.setHelpAnchor(localizedString("ideaspaces/#default-idea-space"));
    alert.setDelegate(platform::applicationDelegate());
    // A default of the masters belongs to this project alone.
    if (selectedRepositoryInSourceList() != mastersTitle()) {
        // The alert's suppression checkbox is borrowed here to ask for a wider effect; it silences
        // nothing. It starts unticked, so the default stays with this project unless the user asks
        // for more.
        alert.setShowsSuppressionButton(true);
        alert.setSuppressionButtonTitle(localizedString("Make this a global default setting for all projects."));
        alert.setSuppressionButtonState(false);
    }
    const int answer = alert.runModal();
    // Cancel and any other way of closing the alert stop here. Resetting goes on, since it changes
    // the default through the same call as setting it.
    if (answer != platform::AlertFirstButtonReturn && answer != platform::AlertThirdButtonReturn)
        return;
    // A reset is expressed as an empty identifier: "Set Default" passes the picked item's uuid,
    // "Reset Default" passes an empty string for the same section.
    const QString uuid = answer == platform::AlertFirstButtonReturn ? items.front()->uuid : QString();
    const tavlocore::TXAssetPointer section = journal ? organizer->journalAsset() : organizer->rootAsset();
    // For masters the checkbox was never shown, and testing that first makes the last argument
    // false whatever state the alert reports.
    organizer->setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(
        uuid, section, isTemplate, alert.showsSuppressionButton() && alert.suppressionButtonState());
    controller->refreshDueToDefaultIdeaSpace();
    reloadImageBrowser();
}

void GalleryController::copySelectionToPersonal(QObject*)
{
    // Despite the name of the shared method, false selects the personal collection as the
    // destination.
    copyActionItemsToMasters(false);
}

void GalleryController::copySelectionToMasters(QObject*)
{
    copyActionItemsToMasters(true);
}

void GalleryController::copyActionItemsToMasters(bool toMasters)
{
    const GalleryDataItemList items = consumeGalleryActionItems();
    const QString key = selectedKeyInSourceList();
    ProjectController* controller = hostProjectController();
    // Templates are organizer assets and travel as a package between two projects; styles are name
    // and content pairs handed to the style manager. Only the template branch therefore needs a
    // source project.
    if (key.contains(kTemplatesKey)) {
        tavlocore::TXAssetList assets;
        for (const GalleryDataItemPointer& item : items) {
            const auto target = templateItem(item);
            const auto library = target && target->asset ? target->asset->library() : nullptr;
            if (!library)
                continue;
            assets.append(target->asset);
            // The package is made from this list, so the descendants are added by hand to go along
            // with their template.
            assets.append(library->childrenOfAssetRecursively(target->asset, false));
        }
        if (assets.isEmpty())
            return;

        std::shared_ptr<tavlocore::TXProject> destination;
        tavlocore::TXAssetPointer parent;
        platform::Document* document = nullptr;
        // Masters go under the master asset of the host's project, and without that asset nothing
        // is copied. Personal templates go into a separate document, one for idea spaces and one
        // for stencils, with a null parent.
        if (toMasters) {
            destination = controller ? controller->project() : nullptr;
            parent = masterAsset();
            document = controller ? controller->projectDocument() : nullptr;
            if (!parent)
                return;
        } else {
            ProjectDocumentServices* services = ProjectDocumentServices::shared();
            ProjectDocument* personal = !services                ? nullptr
                                        : m_showingIdeaSpaces ? services->personalIdeaSpaceTemplatesDocument()
                                                               : services->personalStencilsDocument();
            destination = personal ? personal->project() : nullptr;
            document = personal;
        }
        // The first asset's library speaks for the whole list: its project is the source of the
        // package, and its collection tags are the ones filtered out.
        const auto sourceLibrary = assets.front()->library();
        const auto source = sourceLibrary ? sourceLibrary->project() : nullptr;
        if (!destination || !source)
            return;
        // Collections stay with the library they belong to.
        const auto package = tavlocore::TXProjectPackage::packageForProjectContainingAssets(source, assets);
        package->filterToExcludeTags(sourceLibrary->collectionTagUUIDs());
        // The filtered package is archived and read back as a package of the destination project.
        // The import is then called on that second package, so the items arrive in the destination
        // and the source project is left as it was.
        const auto copy = tavlocore::TXProjectPackage::packageForProjectFromData(destination, package->archive());
        if (!copy || !copy->importOrganizerItemsUnderParentAssetAtIndex(parent, -1))
            return;
        // The import goes through the project, so the document that holds it is told separately to
        // save. For personal templates that is a document other than the host's.
        if (document)
            document->scheduleAutosaving();
        refreshAfterItemChange();
        return;
    }
    if (key.contains(kStylesKey)) {
        std::shared_ptr<tavlocore::TXProject> project = controller ? controller->project() : nullptr;
        // A project is required for masters alone; personal styles are kept by group and need
        // none.
        if (toMasters && !project)
            return;
        tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
        for (const GalleryDataItemPointer& item : items) {
            const auto style = styleItem(item);
            if (!style || !hasStyle(*style))
                continue;
            const QString name = tavlocore::TXStyleManager::nameFromStylePackage(style->stylePackage);
            const QVariantMap content = tavlocore::TXStyleManager::styleFromStylePackage(style->stylePackage);
            if (toMasters)
                styles.addMasterStyleToProjectInGroupWithNameWithStyle(*project, m_keyForStyleGroup, name, content);
            else
                styles.addPersonalStyleInGroupWithNameWithStyle(m_keyForStyleGroup, name, content);
            // The refresh rebuilds the grid while the loop is still running. That is possible
            // because items is a local list of shared pointers, which keeps the remaining entries
            // alive.
            refreshAfterItemChange();
        }
    }
}

void GalleryController::editTemplate(QObject*)
{
    // Saved at the start because the command ends by closing the host's window.
    saveSettings();
    ProjectDocumentServices* services = ProjectDocumentServices::shared();
    for (const GalleryDataItemPointer& item : consumeGalleryActionItems()) {
        std::optional<tavlocore::TXBaseJumpTarget> target;
        std::shared_ptr<tavlocore::TXAssetLibrary> library;
        if (const auto templated = templateItem(item); templated && templated->asset) {
            target = tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*templated->asset);
            library = templated->asset->library();
        } else if (const auto figure = std::dynamic_pointer_cast<GalleryStencilDrillDownFigureDataItem>(item);
                   figure && figure->figure) {
            target = tavlocore::TXBaseJumpTarget::jumpTargetWithFigure(*figure->figure);
            // A figure from a drilled-down stencil is not asked for its library; the library is
            // taken from the asset that is drilled into. Without such an asset holder stays null
            // and the item is skipped.
            library = m_drillDownAsset ? m_drillDownAsset->library() : nullptr;
        }
        const std::shared_ptr<tavlocore::TXProject> holder = library ? library->project() : nullptr;
        if (!target || !holder || !services)
            continue;
        // A target without its project would be looked for in the active one.
        const tavlocore::TXBaseJumpTarget project = tavlocore::TXBaseJumpTarget::jumpTargetWithProject(*holder);
        target->setProjectURL(project.projectURL());
        target->setProjectUUID(project.projectUUID());
        // With no window to replace: the project that holds it opens in its own.
        services->openJumpTargetReplacingProjectController(*target, nullptr);
    }
    // This follows the loop unconditionally, so the window closes even if no item could be opened.
    if (EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate())
        host->closeWindow();
}

void GalleryController::renameStyle(QObject*)
{
    const GalleryDataItemList items = consumeGalleryActionItems();
    if (items.size() != 1)
        return;
    const QString repository = selectedRepositoryInSourceList();
    const auto style = styleItem(items.front());
    // The style has to be in a repository the user may change and must have content, since the
    // content is written back below together with the new name.
    if (!selectedKeyInSourceList().contains(kStylesKey) || !isEditableRepository(repository) || !style
        || !hasStyle(*style))
        return;
    // An editable repository other than the masters is treated as the personal one, here and in
    // deleteSelectedItems. A third editable repository would need its own case in both.
    const bool masters = repository == mastersTitle();
    std::shared_ptr<tavlocore::TXProject> project =
        hostProjectController() ? hostProjectController()->project() : nullptr;
    if (masters && !project)
        return;

    platform::Alert alert;
    alert.setMessageText(localizedString("Rename Style"));
    alert.setInformativeText(localizedFormat("Please enter the new name for the “%@” %@ style.",
                                             {style->title, localizedString(masters ? "master" : "personal")}));
    const int rename = alert.addButtonWithTitle(localizedString("Rename"));
    const int cancel = alert.addButtonWithTitle(localizedString("Cancel"));
    alert.setKeyEquivalentForButton(rename, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    auto* field = new QLineEdit(style->title);
    field->setObjectName(QStringLiteral("styleNameField"));
    field->setFixedSize(200, 24);
    alert.setAccessoryView(field);
    field->setFocus();
    // The codes returned by addButtonWithTitle are compared, not fixed constants, so the order in
    // which the buttons were added plays no part in the answer.
    if (runModalKeepingPopoverOpen([&] { return alert.runModal(); }) != rename)
        return;

    const QString name = field->text().trimmed();
    // Typing "  Bold " for a style titled "Bold" trims to the same name and changes nothing. The
    // comparison is case-sensitive, so "bold" counts as a new name.
    if (name.isEmpty() || name == style->title)
        return;
    const QVariantMap content = tavlocore::TXStyleManager::styleFromStylePackage(style->stylePackage);
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    // The same identifier: a default or an adopting figure keeps following it.
    if (masters)
        styles.addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(*project, m_keyForStyleGroup, name, content,
                                                                       style->uuid);
    else
        styles.addPersonalStyleInGroupWithNameWithStyleWithUUID(m_keyForStyleGroup, name, content, style->uuid);
    refreshAfterItemChange();
}

void GalleryController::deleteSelectedItems(QObject*)
{
    const GalleryDataItemList items = consumeGalleryActionItems();
    const QString repository = selectedRepositoryInSourceList();
    const QString key = selectedKeyInSourceList();
    // While a stencil is drilled into, the grid shows its figures and not whole templates, so
    // deleting is refused before any question is asked.
    if (m_drillDownAsset || !isEditableRepository(repository))
        return;
    const bool masters = repository == mastersTitle();

    if (key.contains(kTemplatesKey)) {
        const bool collection = key.contains(kTagKey);
        const std::shared_ptr<tavlocore::TXProject> project = ideaSpaceTemplateOrStencilProjectForRepository(repository);
        const std::shared_ptr<tavlocore::TXAssetLibrary> library = project ? project->assetLibrary() : nullptr;
        // The tag is looked up just for a collection's key and may come back null. The message
        // then shows an empty name, and the loop below removes no association.
        const auto tag = collection && library ? library->findTagWithUUID(tagUUIDOfKey(key)) : nullptr;
        const QString message =
            localizedString(m_showingIdeaSpaces ? "Delete Idea Space Templates" : "Delete Stencils");
        // A collection gets a third button because its items can leave the collection and still
        // exist. Elsewhere the third title is empty and the choice is delete or cancel.
        platform::Alert alert =
            collection
                ? platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
                      message, localizedString("Cancel"), localizedString("Delete"),
                      localizedString("Remove Tag Association"),
                      localizedFormat("Do you wish to permanently delete the selected items or do you want to simply "
                                      "remove the association with the '%@' tag?",
                                      {tag ? tag->name() : QString()}))
                : platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
                      message, localizedString("Cancel"), localizedString("Delete"), QString(),
                      localizedString(
                          "Are you sure you want to delete the selected items? You cannot undo this operation."));
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
        // Cancel is the first button and takes Escape; Delete is the second, is marked as
        // destructive and is given no key here.
        alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
        const int answer = runModalKeepingPopoverOpen([&] { return alert.runModal(); });
        const bool remove = answer == platform::AlertSecondButtonReturn;
        // The third answer counts only for a collection, matching the alert that offers that
        // button. Any answer that is neither remove nor untag leaves the items untouched.
        const bool untag = collection && answer == platform::AlertThirdButtonReturn;
        if (!remove && !untag)
            return;
        if (library) {
            for (const GalleryDataItemPointer& item : items) {
                const auto target = templateItem(item);
                if (!target || !target->asset)
                    continue;
                // The asset goes with the children nothing else uses.
                if (remove)
                    library->removeAssetAndOrphanedChildrenOfTypes(target->asset, {});
                else if (tag)
                    library->disassociateAssetWithTag(target->asset, tag);
            }
        }
        refreshAfterItemChange();
        return;
    }

    if (key.contains(kStylesKey)) {
        // The title is filled in for exactly one item. Several items, or one without a title, get
        // the question that names nothing.
        const QString title = items.size() == 1 ? items.front()->title : QString();
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            localizedString("Remove Style"), localizedString("Cancel"), localizedString("Remove"), QString(),
            title.isEmpty()
                ? localizedString("Are you sure you want to remove this style?\rYou cannot undo this operation.")
                : localizedFormat("Are you sure you want to remove \"%@\"?\rYou cannot undo this operation.",
                                  {title}));
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
        alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
        if (runModalKeepingPopoverOpen([&] { return alert.runModal(); }) != platform::AlertSecondButtonReturn)
            return;
        const std::shared_ptr<tavlocore::TXProject> project =
            hostProjectController() ? hostProjectController()->project() : nullptr;
        tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
        for (const GalleryDataItemPointer& item : items) {
            // Only style items are removed; others in the selection are ignored. The identifier is
            // looked up within m_keyForStyleGroup, so that key has to be the group the grid is
            // showing.
            if (!styleItem(item))
                continue;
            if (masters) {
                if (project)
                    styles.removeMasterStyleFromProjectInGroupWithUUID(*project, m_keyForStyleGroup, item->uuid);
            } else {
                styles.removePersonalStyleInGroupWithUUID(m_keyForStyleGroup, item->uuid);
            }
        }
        // One refresh after the loop covers all removals.
        refreshAfterItemChange();
    }
}

// The message and the informative text arrive untranslated and are localized here, so callers pass
// the plain English strings that serve as lookup keys.
void GalleryController::showContextMenuNote(const QString& suppressingKey, const char* message,
                                            const char* informativeText)
{
    // Once the key is true the method returns before an alert is built, so callers may ask for the
    // note each time without checking themselves.
    if (defaults().boolForKey(suppressingKey))
        return;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString(message), QString(), QString(), QString(), localizedString(informativeText));
    alert.setAlertStyle(platform::AlertStyle::Informational);
    alert.setShowsSuppressionButton(true);
    // The box starts ticked, so a user who simply closes the note sees it once: the key is set
    // below and the next call returns at once. Unticking it leaves the key alone, and the note
    // comes back next time.
    alert.setSuppressionButtonState(true);
    runModalKeepingPopoverOpen([&] { return alert.runModal(); });
    // The button pressed is of no interest; the state of the box after the dialog decides.
    if (alert.suppressionButtonState())
        defaults().setBoolForKey(true, suppressingKey);
}

void GalleryController::showMindMapContextMenuNote()
{
    showContextMenuNote(QStringLiteral("DisableMindMapContextMenuNote"), "Mind Map Context Menu",
                        "As a reminder, simply right-click on your new mind map to change common properties such as "
                        "arrangement, line style, and branch colors.");
}

void GalleryController::showTableContextMenuNote()
{
    // This key is separate from the mind map's, so silencing one note leaves the other active.
    showContextMenuNote(QStringLiteral("DisableTableContextMenuNote"), "Table Context Menu",
                        "As a reminder, simply right-click on your new table to change common properties such as "
                        "showing column or row headers and footers. You can also right-click on a cell within the "
                        "table to insert or remove rows or columns.");
}

void GalleryController::showContextMenuNoteForNewFigures(
    const std::vector<std::shared_ptr<tavlocore::TXBaseFigure>>& figures)
{
    // At most one note is shown per call, for the first figure that matches: a plain figure, a
    // table and a mind map, in that order, bring up the table note alone. The search ends there
    // even if that note has been silenced.
    for (const auto& figure : figures) {
        // The cast yields null for a figure that is no collection and for a null pointer, so both
        // are passed over.
        const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(figure.get());
        if (collection && collection->isMindmapCollection()) {
            showMindMapContextMenuNote();
            return;
        }
        if (collection && collection->isTableCollection()) {
            showTableContextMenuNote();
            return;
        }
    }
}

} // namespace project
