// The context menus of the sections outline and the items outline. Each
// item only names a command; the commands validate themselves when the menu
// opens, so a command nothing answers yet stays disabled.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerDates.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/menus/PaletteMenu.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/Pasteboard.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QDateTime>
#include <QMenu>

namespace organizer {

namespace {

using platform::localizedString;

// Items with the organizer as target; `target` null goes along the
// responder chain.
platform::MenuItem* addItem(QMenu* menu, const QString& title, const char* action, QObject* target, int tag = 0)
{
    // The action arrives as a Latin-1 literal and is turned into a QString here, so callers can
    // write the command name, with its trailing colon, as plain text.
    platform::MenuItem* item =
        platform::addItemWithTitleActionTarget(menu, title, QString::fromLatin1(action), target);
    // The tag is set on every item made here, 0 when the caller gives none. It lets one action
    // serve several items, as in the sort, preview and journal submenus.
    item->setTag(tag);
    return item;
}

// The parent item gets an empty action and an empty key equivalent, since it does nothing but open
// the submenu. The submenu is a QObject child of the menu it hangs from, so it is deleted along
// with that menu and callers must not delete it.
QMenu* addSubmenu(QMenu* menu, const QString& title)
{
    platform::MenuItem* item = platform::addItemWithTitleActionKeyEquivalent(menu, title, QString(), QString());
    auto* submenu = new QMenu(menu);
    item->setSubmenu(submenu);
    return submenu;
}

// Pairs the number an item sends with the text it shows. The title is the untranslated key; it
// goes through localizedString when the menu is built, not here.
struct SortCode {
    int tag;
    const char* title;
};

// The rows stand in display order, which is not tag order: "Title (Z→A)" comes second but carries
// 5. Rows can be moved freely, but the number has to stay with its title, because the tag is what
// the sort commands are given to tell the orders apart.
constexpr SortCode kSortCodes[] = {
    {0, "Title (A→Z)"},
    {5, "Title (Z→A)"},
    {1, "Date Modified (old→new)"},
    {2, "Date Modified (new→old)"},
    {3, "Date Created (old→new)"},
    {4, "Date Created (new→old)"},
    {6, "Date Added (old→new)"},
    {7, "Date Added (new→old)"},
};

// The previous menu goes once the events that may still reach it are done.
void replaceMenu(std::unique_ptr<QMenu>& kept, QMenu* fresh)
{
    // The unique_ptr has to let go before deleteLater, otherwise the reset below would delete the
    // old menu at once and the event loop would delete it again. On the first call there is
    // nothing kept and this step is skipped.
    if (kept)
        kept.release()->deleteLater();
    kept.reset(fresh);
}

} // namespace

// Both menus are built from the current selection, so the clicked row is ignored. An outline that
// is neither of the organizer's two gets whatever menu it already has, and a null outline gets
// none.
QMenu* OrganizerController::outlineViewContextMenuForClickedRow(controls::OutlineView* outlineView, int)
{
    if (!outlineView)
        return nullptr;
    if (outlineView == m_sectionsOutlineView)
        return sectionsContextMenu();
    if (outlineView == m_organizerOutlineView)
        return organizerContextMenu();
    return outlineView->menu();
}

// The two outlines share one list of sort orders and differ in the action alone: sections pass
// takeSectionSortByFrom:, items pass takeSortByFrom:.
void OrganizerController::addSortSiblingsMenu(QMenu* menu, const QString& action)
{
    QMenu* sort = addSubmenu(menu, localizedString("Sort Siblings By"));
    // The byte array made by toLatin1 is a temporary that lives until the end of this statement.
    // That is long enough, because addItem copies the text into a QString; the pointer must not be
    // stored for later use.
    for (const SortCode& code : kSortCodes)
        addItem(sort, localizedString(code.title), action.toLatin1().constData(), this, code.tag);
}

// Adds the colour labels in line and the tags as a submenu, for either outline. The caller
// supplies the label action because sections and items are labelled by different commands.
void OrganizerController::addLabelPaletteAndTagsToMenu(QMenu* menu, controls::HVOutlineView* outlineView,
                                                       bool isSection, const QString& labelAction)
{
    // When there is no current label index to show, the optional is empty and -1 goes to the
    // palette in its place.
    const std::optional<int> current = currentLabelIndexForOutlineViewIsSection(outlineView, isSection);
    labelPaletteMenuWithCurrentIndexAction(current.value_or(-1), labelAction)->addInline(menu);
    // The tags menu is a member reused by both context menus, so it is prepared anew before it is
    // attached below. Attaching first would hand over a menu that has not been prepared for this
    // opening.
    prepareTagsMenu();
    platform::MenuItem* tags =
        platform::addItemWithTitleActionKeyEquivalent(menu, localizedString("Tags"), QString(), QString());
    tags->setSubmenu(m_tagsMenu.get());
    preparePaletteHoverTitleMenuItemDefaultTitle(tags, tags->title());
    // Since the tags menu is shared, it cannot tell by itself which outline it was opened for.
    // This records it, and has to be updated each time the submenu is attached.
    m_tagContextOutlineView = outlineView;
}

// Builds the menu for the selected sections, or returns null when nothing is selected, when a
// special section is selected, or when the first selected section is in the trash. The returned
// pointer is not the caller's to delete: m_contextMenu owns the menu until the next one replaces
// it.
QMenu* OrganizerController::sectionsContextMenu()
{
    const QList<HVTreeNode*> selected = selectedSectionNodes();
    if (selected.isEmpty() || isSpecialSectionSelected() || isItemInTrash({selected.first()}))
        return nullptr;
    // A missing project controller counts as read-only. Here the flag decides about the sort
    // submenu alone; the commands above it are listed in any case and left to their own
    // validation.
    const bool writable = m_projectController && !m_projectController->isReadOnly();
    auto* menu = new QMenu();
    // Ownership passes to m_contextMenu before any item is added. The items outline's menu uses
    // the same member, so building either menu retires the other.
    replaceMenu(m_contextMenu, menu);
    becomeDelegateOfMenu(menu);
    addItem(menu, localizedString("New Section"), "addSection:", this);
    platform::addSeparatorItem(menu);
    addItem(menu, localizedString("Rename..."), "renameSelectedSection:", this);
    addItem(menu, localizedString("Move to Archive..."), "archiveSelectedSections:", this);
    addItem(menu, localizedString("Delete..."), "deleteSelectedSections:", this);
    platform::addSeparatorItem(menu);
    addLabelPaletteAndTagsToMenu(menu, m_sectionsOutlineView, true, QStringLiteral("setSectionColorLabel:"));
    if (writable) {
        platform::addSeparatorItem(menu);
        addSortSiblingsMenu(menu, QStringLiteral("takeSectionSortByFrom:"));
    }
    return menu;
}

// Builds the items menu from top to bottom: new items, commands on the selection, then a group
// that depends on the kind of the first selected item. An empty selection still gets a menu, with
// the commands that need no item. Null means no manager, a first row in the trash, or a folder row
// while the journal is shown.
QMenu* OrganizerController::organizerContextMenu()
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return nullptr;
    QList<int> rows = m_organizerOutlineView->selectedRowIndexes();
    // The rows are sorted so that rows.first() is the topmost selected row, whatever order the
    // selection was made in. That row's asset stands for the whole selection in the choices below.
    std::sort(rows.begin(), rows.end());
    const int count = int(rows.size());
    // This can be null even with a selection, when the row has no asset, so each later use tests
    // it first.
    const tavlocore::TXAssetPointer first = count > 0 ? assetForOrganizerRow(rows.first()) : nullptr;
    const bool journal = isJournalActive();
    if (count > 0) {
        auto* node = static_cast<HVTreeNode*>(m_organizerOutlineView->itemAtRow(rows.first()));
        if (node && isItemInTrash({node}))
            return nullptr;
        if (journal && first && first->isTypeOfOrganizerFolder())
            return nullptr;
    }
    const bool writable = m_projectController && !m_projectController->isReadOnly();
    const bool inArchive = isArchiveOrChildSelected();
    const bool inTrashOrArchive = isTrashOrChildSelected() || inArchive;
    const bool mastersVisible = m_projectController && m_projectController->isMastersVisible();
    // Asks the controller's own data source for the number of top-level rows. With an empty list
    // the flag is false, and the block from "Open in Secondary View" to the sort submenus is left
    // out, while the new-item commands can still appear.
    const bool groupRow = outlineViewNumberOfChildrenOfItem(m_organizerOutlineView, nullptr) != 0;
    const bool single = count == 1;

    auto* menu = new QMenu();
    replaceMenu(m_contextMenu, menu);
    becomeDelegateOfMenu(menu);

    // New items; without the group row the item groups are left out.
    bool itemGroups = groupRow;
    // New items are offered in a writable project outside the trash and the archive. Within the
    // block, the journal swaps the wording of the titles but keeps the same actions, so the
    // commands have to work out for themselves where the new item goes.
    if (writable && !inTrashOrArchive) {
        if (!mastersVisible) {
            // The manager fills this in through the pointer, next to the UUID it returns, and it
            // picks the last word of the title. A default template in the journal gives "New
            // Journal Entry With Default Template"; a default style elsewhere gives "New Idea
            // Space With Default Style". An empty UUID means no default, and the item is dropped.
            bool isTemplate = false;
            const QString uuid = manager->defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(
                journal ? manager->journalAsset() : manager->rootAsset(), &isTemplate);
            if (!uuid.isEmpty())
                addItem(menu,
                        platform::localizedFormat("New %@ With Default %@",
                                                  {journal ? localizedString("Journal Entry")
                                                           : localizedString("Idea Space"),
                                                   isTemplate ? localizedString("Template") : localizedString("Style")}),
                        "addIdeaSpaceWithDefaultStyle:", this);
        }
        // "Current" refers to the topmost selected item, so the command is listed when that item
        // is an idea space, even if several rows are selected.
        if (first && first->isTypeOfOrganizerIdeaSpace())
            addItem(menu,
                    journal ? localizedString("New Journal Entry With Current Template")
                            : localizedString("New Idea Space With Current Style"),
                    "addIdeaSpaceWithCurrentStyle:", this);
        addItem(menu,
                journal ? localizedString("New Journal Entry From Gallery...")
                        : localizedString("New Idea Space From Gallery..."),
                "addIdeaSpaceViaGallery:", this);
        addItem(menu, journal ? localizedString("New Blank Journal Entry") : localizedString("New Blank Idea Space"),
                "addIdeaSpace:", this);
        platform::addSeparatorItem(menu);
        // The journal gets no folder commands. Elsewhere "New Folder" needs no selection, but
        // making a folder from the selection needs at least one row.
        if (!journal) {
            addItem(menu, localizedString("New Folder"), "addFolder:", this);
            if (count > 0)
                addItem(menu, localizedString("New Folder from Selection"), "addFolderFromSelection:", this);
        }
        platform::addSeparatorItem(menu);
    }

    if (itemGroups) {
        if (single) {
            addItem(menu, localizedString("Open in Secondary View"), "openSelectedOrganizerAssetInSecondaryView:",
                    this);
            if (!journal && writable)
                addItem(menu, localizedString("Rename..."), "renameSelectedOrganizerItem:", this);
        }
        if (writable && count > 0) {
            // Items already in the archive are not offered a move to it, but they can still be
            // deleted, labelled, tagged and pinned.
            if (!inArchive)
                addItem(menu, localizedString("Move to Archive..."), "archiveSelectedOrganizerItems:", this);
            addItem(menu, localizedString("Delete..."), "deleteSelectedOrganizerItems:", this);
            platform::addSeparatorItem(menu);
            addLabelPaletteAndTagsToMenu(menu, m_organizerOutlineView, false,
                                         QStringLiteral("setOrganizerItemColorLabel:"));
            platform::addSeparatorItem(menu);
            addItem(menu, localizedString("Pin"), "togglePinSelectedOrganizerItems:", this);
        }
        // The last submenu depends on the view: previews and sibling sorting for ordinary
        // sections, date format and year or month order for the journal.
        if (!journal) {
            QMenu* previews = addSubmenu(menu, localizedString("Previews"));
            addItem(previews, localizedString("None"), "takePreviewSizeFrom:", this, 0);
            platform::addSeparatorItem(previews);
            addItem(previews, localizedString("Small"), "takePreviewSizeFrom:", this, 5);
            addItem(previews, localizedString("Medium"), "takePreviewSizeFrom:", this, 10);
            addItem(previews, localizedString("Large"), "takePreviewSizeFrom:", this, 50);
            addItem(previews, localizedString("X-Large"), "takePreviewSizeFrom:", this, 75);
            // Sorting siblings needs a selected row to have siblings of, so unlike the previews it
            // is left out for an empty selection.
            if (count > 0 && !inTrashOrArchive && writable)
                addSortSiblingsMenu(menu, QStringLiteral("takeSortByFrom:"));
        } else {
            QMenu* formats = addSubmenu(menu, localizedString("Journal Date Format"));
            // The time is read once before the loop, so all sample titles show the same moment
            // even if midnight passes while the menu is built.
            const QDateTime today = QDateTime::currentDateTime();
            for (const QString& format : m_journalIdeaSpaceDateFormats) {
                // An empty string in the list is a divider, not a format; setupDateFormatters puts
                // one between its groups. For a real format the title is just today's date as a
                // sample, and the command gets the format string itself as the represented object.
                if (format.isEmpty())
                    platform::addSeparatorItem(formats);
                else
                    platform::addItemWithTitleActionTargetRepresentedObject(
                        formats, formatDateWithStyleOrFormat(today, format),
                        QStringLiteral("takeJournalDateFormatFrom:"), this, format);
            }
            QMenu* sort = addSubmenu(menu, localizedString("Sort Journal"));
            // 6 stands for old to new and 7 for new to old, the same numbers as the item tags
            // below, so a plain comparison sets the check mark. With no stored preferences years
            // come out as 7 and months as 6, which checks "Years (new→old)" and "Months
            // (old→new)".
            const int years = defaults().boolForKeyWithDefault(QStringLiteral("Journal Sort Years Descending"), true)
                ? 7 : 6;
            const int months =
                defaults().boolForKeyWithDefault(QStringLiteral("Journal Sort Months Descending"), false) ? 7 : 6;
            addItem(sort, localizedString("Years (old→new)"), "takeJournalSortYearsFrom:", this, 6)
                ->setState(years == 6 ? platform::ControlStateValueOn : platform::ControlStateValueOff);
            addItem(sort, localizedString("Years (new→old)"), "takeJournalSortYearsFrom:", this, 7)
                ->setState(years == 7 ? platform::ControlStateValueOn : platform::ControlStateValueOff);
            platform::addSeparatorItem(sort);
            addItem(sort, localizedString("Months (old→new)"), "takeJournalSortMonthsFrom:", this, 6)
                ->setState(months == 6 ? platform::ControlStateValueOn : platform::ControlStateValueOff);
            addItem(sort, localizedString("Months (new→old)"), "takeJournalSortMonthsFrom:", this, 7)
                ->setState(months == 7 ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        }
        platform::addSeparatorItem(menu);
    }

    // What the first selected item is.
    if (single && first) {
        // The alias entry goes in at index 0 with its separator at index 1, above everything added
        // so far. That is why it is built by hand and inserted, not appended with addItem. An
        // alias without a target UUID gets no such entry.
        if (first->isTypeOfOrganizerAlias() && !first->aliasTargetAssetUUID().isEmpty()) {
            auto* jump = new platform::MenuItem(localizedString("Jump to Original"),
                                                QStringLiteral("openJumpTargetFrom:"), QString(), menu);
            jump->setTarget(this);
            // The item carries the jump target as a property list, so it holds plain data and does
            // not depend on the target object made here, which is a temporary.
            jump->setRepresentedObject(
                tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(first->aliasTargetAssetUUID())
                    .propertyList());
            platform::insertItemAtIndex(menu, jump, 0);
            platform::insertItemAtIndex(menu, platform::MenuItem::separatorItem(menu), 1);
        }
        if (first->isTypeOfOrganizerIdeaSpace()) {
            // Both results are stored before they are combined. Writing the two calls straight
            // into the || would skip the references whenever there were backlinks.
            const bool backlinks = addJumpReferrersToMenu(menu);
            const bool references = addReferencesToMenu(menu);
            if (backlinks || references)
                platform::addSeparatorItem(menu);
            addOrganizerStyleGroup(menu, first, true);
        } else if (first->isTypeOfOrganizerDocument()) {
            addOrganizerDocumentGroup(menu, first, true);
        } else {
            addOrganizerExportGroup(menu, true);
        }
    } else if (count > 1 && first) {
        // With several rows the topmost one picks the group for all. If an idea space lies above a
        // document, the style group is used and no document commands appear.
        if (first->isTypeOfOrganizerIdeaSpace())
            addOrganizerStyleGroup(menu, first, false);
        else if (first->isTypeOfOrganizerDocument())
            addOrganizerDocumentGroup(menu, first, false);
        else
            addOrganizerExportGroup(menu, false);
    }

    // Spreading a PDF starts from one idea space, so besides a writable project it needs exactly
    // one selected row of that type, outside the journal, trash and archive.
    if (!journal && writable && single && !inTrashOrArchive && first && first->isTypeOfOrganizerIdeaSpace()) {
        platform::addSeparatorItem(menu);
        addItem(menu, localizedString("Spread PDF Across Idea Spaces"), "spreadPDF:", this);
    }
    return menu;
}

// Adds the style, master and template commands, then the export group. The first part needs a
// writable project, a manager and a project; the export group follows regardless, so a read-only
// project can still export. With several items selected, the first part shrinks to the disconnect
// command.
void OrganizerController::addOrganizerStyleGroup(QMenu* menu, const tavlocore::TXAssetPointer& asset, bool single)
{
    const bool writable = m_projectController && !m_projectController->isReadOnly();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    if (writable && manager && project) {
        // The drawing can be null. Then the group, prior style and master UUID below all stay
        // empty, and a single selection is left with "Apply Style...", "Save as Style..." and the
        // template commands.
        const std::shared_ptr<tavlocore::TXBaseDrawing> drawing =
            manager->weakDrawingWithAsset(resolvedTagContextAsset(asset));
        tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
        const QString group = drawing ? drawing->keyForStyleGroup() : QString();
        const QString prior =
            drawing ? styles.effectivePriorStyleUUIDForStyleableInGroupProject(*drawing, group, project.get())
                    : QString();
        const QString priorName =
            prior.isEmpty() ? QString() : styles.nameOfStyleWithUUIDInGroupIncludeMastersInProject(prior, group,
                                                                                                    project.get());
        const QString masterUUID = drawing ? drawing->masterTemplateAssetUUID() : QString();
        // Null when the drawing has no master, when there is no asset library, or when the library
        // does not find the UUID. The master commands depend on this pointer and not on the UUID,
        // since their titles need the asset.
        const tavlocore::TXAssetPointer master =
            masterUUID.isEmpty() || !assetLibrary() ? nullptr : assetLibrary()->assetWithUUID(masterUUID);
        const bool journal = isJournalActive();

        // Dereferences master in the single case, so it may be called only after master has been
        // tested, as the calls below do. For several items it adds one disconnect command without
        // a name, because the items need not share a master.
        auto masterPart = [&] {
            if (!single) {
                addItem(menu, localizedString("Disconnect from Master Template..."), "disconnectSelectedFromMaster:",
                        this);
                return;
            }
            const QString title = master->title();
            addItem(menu, platform::localizedFormat("Edit \"%@\" Master Template", {title}), "editMasterOfSelected:",
                    this);
            addItem(menu, platform::localizedFormat("Reapply \"%@\" Master Template", {title}),
                    "reapplyMasterToSelected:", this);
            addItem(menu, platform::localizedFormat("Disconnect from \"%@\" Master Template...", {title}),
                    "disconnectSelectedFromMaster:", this);
            const tavlocore::TXAssetList masters = manager->compatibleMasterTemplatesForDrawing(drawing);
            if (!masters.isEmpty()) {
                QMenu* change = addSubmenu(menu, localizedString("Change to Master"));
                for (const tavlocore::TXAssetPointer& candidate : masters) {
                    platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
                        change, candidate->title(), QStringLiteral("changeToMaster:"), this, candidate->uuid());
                    // The list can contain the master in use; it stays in the submenu and gets the
                    // check mark.
                    if (candidate->uuid() == masterUUID)
                        item->setState(platform::ControlStateValueOn);
                }
            }
        };
        auto templatePart = [&] {
            addItem(menu, localizedString("Save as Template..."), "saveAsIdeaSpaceTemplate:", this);
            if (!journal)
                addItem(menu, localizedString("Convert to Master Template"), "convertToMasterIdeaSpaceTemplate:",
                        this);
            if (master)
                platform::addSeparatorItem(menu);
            addItem(menu, localizedString("Save Contents as Figure Stencil..."), "saveContentsAsStencils:", this);
        };

        if (single) {
            addItem(menu, localizedString("Apply Style..."), "applyIdeaSpaceStyle:", this);
            // The name decides, not the UUID: a prior style whose name comes back empty is treated
            // like no prior style, since the titles below would have nothing to show.
            if (!priorName.isEmpty()) {
                const bool isMaster = styles.isMasterStyleWithUUIDInGroupInProject(prior, group, project.get());
                const bool isPersonal = styles.isPersonalStyleWithUUIDInGroup(prior, group);
                // The localized word keeps its trailing space because the format has none between
                // the two placeholders. A master style named Plain gives Reapply "Plain" Master
                // Style; any other style leaves the word empty and gives Reapply "Plain" Style.
                const QString kind = isMaster ? localizedString("Master ") : QString();
                addItem(menu, platform::localizedFormat("Reapply \"%@\" %@Style", {priorName, kind}),
                        "reapplyPriorStyle:", this);
                // Updating changes the style itself, so it is offered for master and personal
                // styles, while reapplying works for any named prior style.
                if (isMaster || isPersonal)
                    addItem(menu, platform::localizedFormat("Update \"%@\" %@Style", {priorName, kind}),
                            "updateMasterOrPersonalStyleForSelected:", this);
                addItem(menu, localizedString("Save as Style..."), "saveAsIdeaSpaceStyle:", this);
                platform::addSeparatorItem(menu);
                if (master)
                    masterPart();
            } else {
                addItem(menu, localizedString("Save as Style..."), "saveAsIdeaSpaceStyle:", this);
                if (master) {
                    platform::addSeparatorItem(menu);
                    masterPart();
                }
            }
            templatePart();
        } else if (master) {
            masterPart();
        }
    }
    addOrganizerExportGroup(menu, single);
}

// A document can have a link, a file or both, and the two are tested separately. With both, a
// single selection gets the browser command first, then the file commands without the ones that
// open or reveal the file in the file manager.
void OrganizerController::addOrganizerDocumentGroup(QMenu* menu, const tavlocore::TXAssetPointer& asset, bool single)
{
    const QUrl url = asset->URL();
    const bool hasURL = url.isValid() && !url.isEmpty();
    bool browser = false;
    if (single && hasURL) {
        addItem(menu, localizedString("Open Link in Browser"), "openInBrowser:", this);
        browser = true;
    }
    if (!asset->fileURL().isEmpty()) {
        if (browser)
            platform::addSeparatorItem(menu);
        if (single && !hasURL) {
            addItem(menu, localizedString("Open File with File Manager"), "openWithFinder:", this);
            platform::MenuItem* openWith =
                platform::addItemWithTitleActionKeyEquivalent(menu, localizedString("Open With"), QString(), QString());
            // Nothing is put into the submenu here. Tag 444 sets the item apart from the others of
            // this group, which keep tag 0.
            openWith->setTag(444);
            openWith->setSubmenu(new QMenu(menu));
            addItem(menu, localizedString("Reveal in File Manager"), "revealInFinder:", this);
        }
        if (single)
            addItem(menu, localizedString("Reveal in Library"), "revealInLibrary:", this);
        // Copying and mailing also work for several documents, so they are the two file commands
        // not tied to a single selection. Whether they appear still depends on the file of the
        // topmost document.
        addItem(menu, localizedString("Copy to Desktop"), "copyToDesktop:", this);
        addItem(menu, localizedString("Mail as Attachment..."), "mailAsAttachment:", this);
        if (single && asset->isFileAnAlias())
            addItem(menu, localizedString("Embed within Project..."), "embedWithinProject:", this);
    }
    addOrganizerExportGroup(menu, single);
}

// Works from the whole selection, not from the asset the style and document groups were given. It
// is the last step of both, and is called directly for folders and other types.
void OrganizerController::addOrganizerExportGroup(QMenu* menu, bool single)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return;
    const tavlocore::TXAssetList selected = selectedOrganizerAssets();
    // The selection is asked for twice with a different last argument, 2 here and 1 below. The
    // results are kept apart because the first controls "Export As" and "Mail As", and the second
    // helps decide about "Print...".
    const tavlocore::TXAssetList exportable =
        manager->publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(selected, 2);
    const tavlocore::TXAssetList printable =
        manager->publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(selected, 1);
    const tavlocore::TXAssetList documents = selectedOrganizerDocumentAssets();
    // Leaving before the separator keeps a stray line from ending the menu. It also means that a
    // selection with nothing to export or print gets no "Duplicate" or "Copy As".
    if (exportable.isEmpty() && printable.isEmpty() && documents.isEmpty())
        return;
    platform::addSeparatorItem(menu);
    if (single) {
        // These commands have no target, so they go along the responder chain and whichever
        // responder has them acts.
        addItem(menu, localizedString("Duplicate"), "duplicate:", nullptr);
        QMenu* copyAs = addSubmenu(menu, localizedString("Copy As"));
        addItem(copyAs, localizedString("PDF"), "copyAsPDF:", nullptr);
        addItem(copyAs, localizedString("JPEG"), "copyAsJPG:", nullptr);
        addItem(copyAs, localizedString("PNG"), "copyAsPNG:", nullptr);
        platform::addSeparatorItem(copyAs);
        addItem(copyAs, localizedString("Link"), "copyAsExternalHyperlink:", nullptr);
        addItem(copyAs, localizedString("Markdown Link"), "copyAsMarkdownHyperlink:", nullptr);
        addItem(copyAs, localizedString("Jump Target"), "copyAsJumpTarget:", nullptr);
        if (canPasteOrganizerAliasesFromPasteboard(generalPasteboard()))
            addItem(menu, localizedString("Paste As Alias"), "pasteAsAlias:", nullptr);
    }
    // The window's commands; tag 2 says they concern the organizer's selection.
    QObject* window = m_projectController ? m_projectController->windowController() : nullptr;
    // Without a project controller the window is null, and these items go along the responder
    // chain as well.
    if (!exportable.isEmpty()) {
        QMenu* exportAs = addSubmenu(menu, localizedString("Export As"));
        addItem(exportAs, localizedString("Plain Text..."), "exportDocumentAsText:", window, 2);
        addItem(exportAs, localizedString("Rich Text..."), "exportDocumentAsRTF:", window, 2);
        addItem(exportAs, localizedString("Markdown..."), "exportDocumentAsMarkdown:", window, 2);
        platform::addSeparatorItem(exportAs);
        addItem(exportAs, localizedString("HTML..."), "exportDocumentAsHTML:", window, 2);
        addItem(exportAs, localizedString("Image..."), "exportDocumentAsImage:", window, 2);
        addItem(exportAs, localizedString("PDF..."), "exportDocumentAsPDF:", window, 2);
        platform::addSeparatorItem(exportAs);
        addItem(exportAs, localizedString("Tavlo Project..."), "exportDocumentAsProject:", window, 2);
        QMenu* mailAs = addSubmenu(menu, localizedString("Mail As"));
        addItem(mailAs, localizedString("Tavlo Project..."), "mailDocument:", window, 2);
        addItem(mailAs, localizedString("PDF..."), "mailDocumentAsPDF:", window, 2);
    }
    // Documents are enough for printing on their own: a selection with no exportable drawings can
    // show "Print..." without "Export As" above it.
    if (!printable.isEmpty() || !documents.isEmpty())
        addItem(menu, localizedString("Print..."), "printDocument:", window, 2);
}

// The menu action ends in a colon and passes its sender, which this overload takes and ignores
// before calling the version without arguments.
void OrganizerController::openSelectedOrganizerAssetInSecondaryView(QObject*)
{
    openSelectedOrganizerAssetInSecondaryView();
}

} // namespace organizer
