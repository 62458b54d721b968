// Menu validation of the organizer's items, wherever they sit: the main
// menu, the organizer's context menu and the toolbar's menus. The first row
// that matches the item's action decides.
#include "organizer/OrganizerController.h"

#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerHost.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/text/TextObjects.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/Pasteboard.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace organizer {

namespace {

// Decides whether a menu item is enabled and, on the way, sets its title, check mark and icon.
// Validation runs as one ordered chain: headings and undo come first, then a snapshot of
// selection, focus and project state is taken, then come the rows that do not need a writable
// project or test for it themselves. A single gate then turns off everything further down when the
// project is read-only or the Trash is selected. A row's place relative to that gate is therefore
// part of its rule. An action that passes the gate and matches no row is enabled.
constexpr int kHeadingTag = 999;
constexpr int kOpenWithItemTag = 444;

// The comparison is exact, including the trailing colon, which is why the secondary view action is
// listed in both spellings.
bool isOneOf(const QString& action, std::initializer_list<const char*> actions)
{
    for (const char* candidate : actions) {
        if (action == QLatin1String(candidate))
            return true;
    }
    return false;
}

// The result is true whatever the title, so a row can return it directly as "enabled". Rows with a
// condition of their own ignore it.
bool titled(platform::MenuItem* item, const char* title)
{
    item->setTitle(platform::localizedString(title));
    return true;
}

// The title names what choosing the item will do, so a visible part gets the "Hide" text.
bool titleByVisibility(platform::MenuItem* item, bool visible, const char* hide, const char* show)
{
    return titled(item, visible ? hide : show);
}

void checkWhen(platform::MenuItem* item, bool on)
{
    item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
}

// A null image clears the icon, so one set by an earlier validation does not stay on the item.
void setItemImage(platform::MenuItem* item, const QImage& image)
{
    item->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

// A tag outside the list, or a list not filled yet, gives a null image. The label rows take that
// as the cue to try the idea space icons.
QImage imageAt(const QList<QImage>& images, int index)
{
    return index >= 0 && index < images.size() ? images.at(index) : QImage();
}

} // namespace

// Gives the label that all nodes with an asset share, or -1 when they differ or there is none.
// Labels 2 and 2 give 2, while 2 and an unlabelled item give -1, because a missing label counts as
// 0. No label tag from 0 up equals -1, so a mixed selection leaves the label items unchecked.
int OrganizerController::commonLabelOfNodes(const QList<HVTreeNode*>& nodes)
{
    // An optional is needed because 0 is itself a valid label and could not stand for "nothing
    // seen yet".
    std::optional<quint64> common;
    for (HVTreeNode* node : nodes) {
        const tavlocore::TXAssetPointer asset = assetForNode(node);
        if (!asset)
            continue;
        const quint64 label = asset->unsignedAttributeForKeyWithDefault(tavlocore::kTXAssetAttributeIdeaspaceImageIndex, 0);
        if (common && *common != label)
            return -1;
        common = label;
    }
    return common ? int(*common) : -1;
}

bool OrganizerController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    // Comes before the action is looked at, so a heading stays disabled whatever action it
    // carries.
    if (item->tag() == kHeadingTag)
        return false;
    const QString action = item->action();
    const std::shared_ptr<tavlocore::TXProject> current = project();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    // The project's steps while an outline has the focus, named as they are.
    if (isOneOf(action, {"undo:", "redo:"})) {
        // Without a project there is no undo manager and both commands are off. The title is
        // replaced only when a step exists; otherwise the item keeps the one it has.
        const platform::UndoManager* undoManager = current ? current->undoManager() : nullptr;
        const bool undo = action == QLatin1String("undo:");
        if (!undoManager || !(undo ? undoManager->canUndo() : undoManager->canRedo()))
            return false;
        item->setTitle(undo ? undoManager->undoMenuItemTitle() : undoManager->redoMenuItemTitle());
        return true;
    }

    const QList<HVTreeNode*> sectionNodes = selectedSectionNodes();
    const QList<HVTreeNode*> itemNodes = selectedOrganizerNodes();
    const qsizetype S = sectionNodes.size();
    const qsizetype I = itemNodes.size();
    const bool sectionsFocused = focusedOutlineView() == m_sectionsOutlineView;
    const bool filterActive = isFilterActive();
    const bool journalActive = isJournalActive();
    // A missing project controller counts as read-only, which keeps the changing commands off
    // until there is one.
    const bool readOnly = !m_projectController || m_projectController->isReadOnly();
    const tavlocore::TXAssetPointer selectedItem = currentlySelectedOrganizerAsset();
    const bool idea = selectedItem && selectedItem->isTypeOfOrganizerIdeaSpace();
    // Counts the idea spaces and aliases in the whole selection, whereas the flag above looks at
    // the one current asset. Rows that handle several items at once test this count.
    const qsizetype J = selectedOrganizerIdeaSpacesAndAliases().size();
    const bool textEdited = controls::isTextObject(QApplication::focusWidget());

    if (action == QLatin1String("copy:"))
        return true;
    if (isOneOf(action, {"copyAsJumpTarget:", "copyAsExternalHyperlink:", "copyAsMarkdownHyperlink:"}))
        return !sectionsFocused && I > 0;
    if (isOneOf(action, {"copyAsPNG:", "copyAsJPG:", "copyAsPDF:"}))
        return J > 0;
    if (action == QLatin1String("toggleTagFrom:")) {
        const tavlocore::TXAssetList context = selectedAssetsForTagContext();
        // The represented object is read in two ways: as a tag set for an item with a submenu, and
        // as a single tag UUID for the others. Only the reading that fits is used below.
        const auto tagSet = item->representedObject().value<std::shared_ptr<tavlocore::TXAssetTagSet>>();
        const QString tagUUID = item->representedObject().toString();
        qsizetype matching = 0;
        qsizetype counted = 0;
        for (const tavlocore::TXAssetPointer& asset : context) {
            const tavlocore::TXAssetPointer resolved = resolvedTagContextAsset(asset);
            if (!resolved)
                continue;
            // Assets that do not resolve are left out of both counts, so they cannot turn a full
            // match into a mixed one.
            ++counted;
            const bool matches = item->hasSubmenu() && tagSet
                ? tagSet->containsAtLeastOneTagAmongUUIDs(QSet<QString>(resolved->tagUUIDs().cbegin(),
                                                                        resolved->tagUUIDs().cend()))
                : resolved->isAssociatedWithTagUUID(tagUUID);
            if (matches)
                ++matching;
        }
        // Zero is tested first, so that 0 matches out of 0 shows Off and not On. With three assets
        // counted, 3 matches give On and 2 give Mixed.
        item->setState(matching == 0             ? platform::ControlStateValueOff
                           : matching == counted ? platform::ControlStateValueOn
                                                 : platform::ControlStateValueMixed);
        // The state above is set even when the item ends up disabled, so a read-only project still
        // shows which tags are in use.
        return !readOnly && !context.isEmpty();
    }
    if (action == QLatin1String("showSections:"))
        return true;
    if (action == QLatin1String("toggleSections:"))
        return titleByVisibility(item, isSectionsVisible(), "Hide Sections", "Show Sections");
    if (action == QLatin1String("toggleJournal:"))
        return titleByVisibility(item, isJournalVisible(), "Hide Journal", "Show Journal");
    if (action == QLatin1String("toggleArchive:"))
        return titleByVisibility(item, isArchiveVisible(), "Hide Archive", "Show Archive");
    if (action == QLatin1String("toggleTrash:"))
        return titleByVisibility(item, isTrashVisible(), "Hide Trash", "Show Trash");
    if (action == QLatin1String("toggleFilter:"))
        return titleByVisibility(item, isFilterVisible(), "Hide Filter", "Show Filter");
    // Without a flagged item the column has nothing to show and stays hidden.
    if (action == QLatin1String("toggleOrganizerFlagsColumn:")) {
        const bool visible = isOrganizerFlagsColumnVisible();
        // The title call returns true, so the second half decides. Testing visibility first lets a
        // shown column be hidden even after the last flag has gone.
        return titleByVisibility(item, visible, "Hide Organizer Meta Flags", "Show Organizer Meta Flags")
               && (visible || mostFlagsOfItems() > 0);
    }
    if (action == QLatin1String("toggleOrganizerCountColumn:"))
        return titleByVisibility(item, isOrganizerCountColumnVisible(), "Hide Organizer Numbering",
                                 "Show Organizer Numbering");
    if (isOneOf(action, {"expandAllOrganizerItems:", "collapseAllOrganizerItems:", "expandSelectedOrganizerItems:",
                         "collapseSelectedOrganizerItems:"})) {
        // These act on whichever outline has the focus, so sections and items share the same rows;
        // without a focused outline or a selected row they are off.
        const controls::HVOutlineView* outline = focusedOutlineView();
        return outline && outline->selectedRow() >= 0;
    }
    // Off while a text object has the keyboard focus, and so is its counterpart below, even if
    // there is an item to go to.
    if (action == QLatin1String("selectPreviousOrganizerItem:"))
        return !textEdited && canGoPrevious();
    if (action == QLatin1String("selectNextOrganizerItem:"))
        return !textEdited && canGoNext();
    if (action == QLatin1String("takeJournalDateFormatFrom:")) {
        // Filtered and unfiltered journals keep separate formats under separate keys. With nothing
        // stored, the item carrying "EEE, MMM d, yyyy" is checked while a filter is active, and
        // the one carrying "EEE, MMMM d" otherwise.
        const QString currentFormat = filterActive ? platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(
                                                         QStringLiteral("Journal Filtered Entry Date Format"),
                                                         QStringLiteral("EEE, MMM d, yyyy"))
                                                   : platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(
                                                         QStringLiteral("Journal Entry Date Format"),
                                                         QStringLiteral("EEE, MMMM d"));
        checkWhen(item, item->representedObject().toString() == currentFormat);
        return true;
    }
    if (action == QLatin1String("takePreviewSizeFrom:")) {
        // The size is kept per section, and an empty UUID is asked for when no section is current.
        // Without a project the item is unchecked but stays enabled.
        const QString sectionUUID = m_currentSectionAsset ? m_currentSectionAsset->uuid() : QString();
        checkWhen(item, current && item->tag() == current->organizerPreviewSizeHintForSectionUUID(sectionUUID));
        return true;
    }
    // --- file and mail: the commands that leave the project as it is ---
    // They act on the first selected item (the file commands on its file),
    // so without one there is nothing they could do.
    if (isOneOf(action, {"openWithFinder:", "openWith:", "revealInFinder:", "revealInLibrary:", "copyToDesktop:",
                         "mailAsAttachment:", "openInBrowser:", "mailAsStyle:", "mailAsTemplate:",
                         "importNoteTakerNTML:"})) {
        const tavlocore::TXAssetPointer first = assetForNode(selectedOrganizerNode());
        const bool firstHasFile = !filePathOfAsset(first).isEmpty();
        if (action == QLatin1String("openWithFinder:")) {
            // The applications submenu beside it (tag 444) is filled now.
            for (QObject* owner : item->associatedObjects()) {
                // Owners that are not menus, and menus without the tagged item, are skipped.
                // Filling the submenu is a side effect of validating this one action and does not
                // change the answer given below.
                auto* menu = qobject_cast<QMenu*>(owner);
                const int index = menu ? platform::indexOfItemWithTag(menu, kOpenWithItemTag) : -1;
                auto* openWith = index >= 0 ? qobject_cast<platform::MenuItem*>(menu->actions().at(index)) : nullptr;
                if (openWith && openWith->submenu())
                    fillOpenWithMenu(openWith->submenu());
            }
        }
        if (isOneOf(action, {"openWithFinder:", "openWith:", "revealInFinder:", "revealInLibrary:"}))
            return firstHasFile;
        // Here one file anywhere in the selection is enough. If the first item has no file and the
        // second has one, these are on while revealInFinder: is off.
        if (isOneOf(action, {"copyToDesktop:", "mailAsAttachment:"}))
            return std::any_of(itemNodes.cbegin(), itemNodes.cend(),
                               [](HVTreeNode* node) { return !filePathOfAsset(assetForNode(node)).isEmpty(); });
        if (action == QLatin1String("openInBrowser:"))
            return first && !first->URL().isEmpty();
        if (isOneOf(action, {"mailAsStyle:", "mailAsTemplate:"}))
            return first && first->isTypeOfOrganizerIdeaSpace();
        // The note-taker import has no effect.
        return false;
    }
    if (action == QLatin1String("mailAsPDF:"))
        return J > 0;
    if (action == QLatin1String("mailAsTavloProject:"))
        return I > 0;
    // --- end of file and mail: the commands that leave the project as it is ---
    if (isOneOf(action, {"openSelectedOrganizerAssetInSecondaryView", "openSelectedOrganizerAssetInSecondaryView:"}))
        return I == 1;
    if (action == QLatin1String("setSectionColorLabel:")) {
        // The tag is the label index and drives everything here: the title from the project's
        // label text, the icon from the tinted list and the check mark. All three are set before
        // the read-only test, so a disabled item still looks right.
        const int tag = item->tag();
        if (current)
            item->setTitle(current->organizerLabelTextForIndex(tag));
        QImage image = imageAt(m_coloredSectionImages, tag);
        // Stands in when the section list has no image at this position.
        if (image.isNull())
            image = imageAt(m_coloredIdeaSpaceImages, tag);
        setItemImage(item, image);
        checkWhen(item, tag == commonLabelOfNodes(sectionNodes));
        return !readOnly && S > 0;
    }
    if (action == QLatin1String("togglePinSelectedOrganizerItems:")) {
        // One pinned item is enough for "Unpin": with two unpinned items and one pinned, the title
        // offers to unpin.
        bool anyPinned = false;
        for (HVTreeNode* node : itemNodes) {
            const tavlocore::TXAssetPointer asset = resolvedTagContextAsset(assetForNode(node));
            anyPinned = anyPinned || (asset && asset->boolAttributeForKeyWithDefault(QStringLiteral("Pinned"), false));
        }
        titled(item, anyPinned ? "Unpin" : "Pin");
        return !readOnly && I > 0;
    }
    if (action == QLatin1String("setOrganizerItemColorLabel:")) {
        const int tag = item->tag();
        if (current)
            item->setTitle(current->organizerLabelTextForIndex(tag));
        QImage image;
        // The icon follows the item's type only when a single item is selected; several items may
        // differ in type and get the idea space icon. The divider test comes first, so an asset
        // that answers to both tests gets the divider icon.
        if (I == 1 && selectedItem) {
            if (selectedItem->isTypeOfOrganizerFolderDivider())
                image = imageAt(m_coloredDividerImages, tag);
            else if (selectedItem->isTypeOfOrganizerFolder())
                image = imageAt(m_coloredFolderImages, tag);
        }
        // Also covers a single item that is neither divider nor folder, and a tag the chosen list
        // does not reach.
        if (image.isNull())
            image = imageAt(m_coloredIdeaSpaceImages, tag);
        setItemImage(item, image);
        checkWhen(item, tag == commonLabelOfNodes(itemNodes));
        return !readOnly && I > 0;
    }
    if (action == QLatin1String("gotoHome:"))
        return true;
    if (action == QLatin1String("selectPreviousSection:"))
        return canGoPreviousSection();
    if (action == QLatin1String("selectNextSection:"))
        return canGoNextSection();

    // Going to a section or item changes nothing, also in a read-only project.
    if (isOneOf(action, {"takeSelectedSectionAssetUUIDFrom:", "takeSelectedOrganizerAssetUUIDFrom:",
                         "openJumpTargetFrom:", "gotoOrganizerItemAtCountNumber:"}))
        return true;

    // Everything below changes the project.
    if (readOnly || isTrashOrChildSelected())
        return false;

    // From here on the project is known to be writable and the Trash not selected, so the rows
    // below do not test for either again.
    if (isOneOf(action, {"cut:", "delete:"})) {
        if (filterActive || journalActive)
            return false;
        // With the sections list in focus, the list must also be showing and have a selection.
        // With the focus elsewhere this row does not look at the selection.
        return !sectionsFocused || (isSectionsVisible() && S > 0);
    }
    if (action == QLatin1String("paste:")) {
        if (filterActive || journalActive)
            return false;
        const QMimeData* pasteboard = generalPasteboard().contents();
        if (!pasteboard)
            return false;
        // Organizer assets on the pasteboard are accepted whatever row is selected. A figure
        // archive needs an idea space to go into, so it depends on the selected row.
        if (platform::pasteboardHasType(*pasteboard, tavlocore::kRootAssetUUIDPasteboardType))
            return true;
        const tavlocore::TXAssetPointer rowAsset = assetForOrganizerRow(m_organizerOutlineView->selectedRow());
        return platform::pasteboardHasType(*pasteboard, tavlocore::kFigureArchivePasteboardType) && rowAsset
            && rowAsset->isTypeOfOrganizerIdeaSpace();
    }
    if (action == QLatin1String("pasteAsAlias:"))
        return canPasteOrganizerAliasesFromPasteboard(generalPasteboard());
    // Exactly one section can be renamed, while deleting below takes any number from one up. Both
    // need the sections list showing and no special section selected.
    if (action == QLatin1String("renameSelectedSection:"))
        return !isSpecialSectionSelected() && S == 1 && isSectionsVisible();
    if (action == QLatin1String("deleteSelectedSections:"))
        return !isSpecialSectionSelected() && S > 0 && isSectionsVisible();
    if (isOneOf(action, {"indentSelectedOrganizerItems:", "outdentSelectedOrganizerItems:"})) {
        if (journalActive)
            return false;
        // The focused list decides which selection is moved. For sections, the Trash is tested
        // again on the selected nodes themselves.
        if (sectionsFocused)
            return !isSpecialSectionSelected() && S > 0 && !isItemInTrash(sectionNodes);
        // Counts the assets at every depth below the current section. With only one there is no
        // other item to move under or out of, so two or more are required.
        const bool several = manager && m_currentSectionAsset
            && manager->organizerAssetsUnderParentAssetRecursively(m_currentSectionAsset, true).size() > 1;
        return !filterActive && several && I > 0;
    }
    if (action == QLatin1String("addIdeaSpace:")) {
        // The title is set before the filter is tested, so the wording fits the journal or the
        // organizer even when the item is disabled. The other commands for new idea spaces do the
        // same.
        titled(item, journalActive ? "New Blank Journal Entry" : "New Blank Idea Space");
        return !filterActive;
    }
    if (action == QLatin1String("addIdeaSpaceViaGallery:")) {
        titled(item, journalActive ? "New Journal Entry From Gallery..." : "New Idea Space From Gallery...");
        // The window opens the gallery; until it can, nothing would open.
        QObject* window = m_projectController ? m_projectController->windowController() : nullptr;
        return !filterActive && platform::respondsToAction(window, action);
    }
    if (action == QLatin1String("addIdeaSpaceWithDefaultStyle:")) {
        // Starts as false so that the title says "Style" when there is no manager to fill it in.
        bool isTemplate = false;
        // The default is looked up for the journal or for the root asset, not for the section that
        // happens to be selected.
        const tavlocore::TXAssetPointer section =
            manager ? (journalActive ? manager->journalAsset() : manager->rootAsset()) : nullptr;
        const QString defaultUUID =
            manager ? manager->defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(section, &isTemplate)
                    : QString();
        // The two words are localized separately and then put into the localized pattern. In the
        // journal with a default template the English title becomes "New Journal Entry With
        // Default Template".
        item->setTitle(platform::localizedFormat(
            "New %@ With Default %@",
            {platform::localizedString(journalActive ? "Journal Entry" : "Idea Space"),
             platform::localizedString(isTemplate ? "Template" : "Style")}));
        // Needs a default that exists and a current idea space, so having a default alone does not
        // enable it.
        return !defaultUUID.isEmpty() && idea && !filterActive;
    }
    if (action == QLatin1String("addIdeaSpaceWithCurrentStyle:")) {
        titled(item, journalActive ? "New Journal Entry With Current Template" : "New Idea Space With Current Style");
        return idea && !filterActive;
    }
    if (action == QLatin1String("addFolder:"))
        return !journalActive && !filterActive;
    // Unlike the plain folder command this one is also allowed in the journal, but it needs
    // selected items to put into the folder.
    if (action == QLatin1String("addFolderFromSelection:"))
        return !filterActive && I > 0;
    // Past the gate these depend on neither the filter, the journal nor the selection.
    if (isOneOf(action, {"addDivider:", "addSection:"}))
        return true;
    if (action == QLatin1String("renameSelectedOrganizerItem:"))
        return !journalActive && I == 1;
    if (isOneOf(action, {"archiveSelectedOrganizerItems:", "deleteSelectedOrganizerItems:"}))
        return I > 0;
    // --- masters and templates ---
    if (isOneOf(action, {"saveAsIdeaSpaceStyle:", "saveAsIdeaSpaceTemplate:", "saveContentsAsStencils:",
                         "applyIdeaSpaceStyle:"}))
        return idea;
    if (action == QLatin1String("convertToMasterIdeaSpaceTemplate:"))
        return idea && !journalActive;
    if (isOneOf(action, {"reapplyPriorStyle:", "updateMasterOrPersonalStyleForSelected:"})) {
        // The condition covers both the idea space and the manager; if either is missing the
        // drawing is null and the commands are off.
        const auto drawing = idea && manager ? manager->weakDrawingWithAsset(selectedItem) : nullptr;
        // The null test has to stay first, since the drawing is dereferenced in the call. The
        // commands are on only if a prior style is found for the drawing's style group, that is, a
        // UUID that is not empty.
        return drawing
            && !tavlocore::TXStyleManager::styleManager()
                    .effectivePriorStyleUUIDForStyleableInGroupProject(*drawing, drawing->keyForStyleGroup(),
                                                                        current.get())
                    .isEmpty();
    }
    if (isOneOf(action, {"editMasterOfSelected:", "reapplyMasterToSelected:"})) {
        // An alias is followed to its target, so the commands also work on an alias of an idea
        // space. An alias without a target gives null and turns them off.
        const tavlocore::TXAssetPointer resolved = selectedItem && selectedItem->isTypeOfOrganizerAlias()
            ? selectedItem->aliasTargetAsset()
            : selectedItem;
        const auto drawing = resolved && resolved->isTypeOfOrganizerIdeaSpace() && manager
            ? manager->weakDrawingWithAsset(resolved)
            : nullptr;
        const std::shared_ptr<tavlocore::TXAssetLibrary> library = assetLibrary();
        // A stored master UUID is not enough: the library must still hold that asset, so a drawing
        // whose master was removed leaves the commands off.
        return drawing && library && library->assetWithUUID(drawing->masterTemplateAssetUUID());
    }
    if (action == QLatin1String("disconnectSelectedFromMaster:"))
        return J > 0;
    // --- end of masters and templates ---
    // --- file and mail ---
    if (action == QLatin1String("embedWithinProject:")) {
        // Only the first selected item is looked at, and its file has to be an alias for there to
        // be something to embed.
        const tavlocore::TXAssetPointer first = assetForNode(selectedOrganizerNode());
        return first && first->isFileAnAlias();
    }
    // --- end of file and mail ---
    // --- pdf spreading ---
    if (action == QLatin1String("spreadPDF:"))
        return !journalActive && I == 1 && !filterActive && idea
            && canSpreadPDFWithOrganizerNode(selectedOrganizerNode());
    // --- end of pdf spreading ---
    // --- smart filters ---
    if (action == QLatin1String("saveSmartFilter:"))
        return current && isFilterActive() && !m_searchTextField->text().trimmed().isEmpty();
    if (action == QLatin1String("smartFilterHandleDoubleClick:"))
        return current && selectedSmartFilter();
    if (action == QLatin1String("deleteSelectedSmartFilter:")) {
        // The source is optional, and the test below checks that it is set before comparing it.
        // Exactly one row must be selected, and a bundled filter cannot be deleted.
        const std::optional<SmartFilterSource> source = sourceOfSmartFilter(selectedSmartFilter());
        return current && m_smartFiltersTableView->selectedRows().size() == 1 && source
            && *source != SmartFilterSource::Bundled;
    }
    // Needs only a project; neither a selection nor an active filter is asked for.
    if (action == QLatin1String("showTypingPopupMenu:"))
        return bool(current);
    // --- end of smart filters ---
    // --- add popover ---
    // --- end of add popover ---
    return true;
}

} // namespace organizer
