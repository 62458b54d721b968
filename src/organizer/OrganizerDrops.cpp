/*
 * Decides what a drag over the sections or organizer outline would do, and carries it out when the
 * button is released. The validate methods answer with a drop action and may redirect the drop to
 * another row; the accept methods test the same pasteboard types and modifiers again and then
 * paste, move or add documents. Moves turn the dragged UUIDs into nodes or assets and end in
 * moveAssetsUnderParent. A pending hover selection is shared state that both stages clear first,
 * once the project is known to be writable.
 */
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCurrentEvent.h"
#include "organizer/OrganizerHost.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/OutlineView.h"
#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/UndoStep.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace organizer {

using namespace tavlocore;

namespace {

// The run loop finds a pending call by this name, so scheduling and cancelling must use the same
// string.
const QString kSelectHoveredSectionSelector = QStringLiteral("selectHoveredSection");
constexpr double kHoveredSectionDelay = 1.0;

// Command is Ctrl here, Option is Alt.
bool onlyOption(Qt::KeyboardModifiers modifiers)
{
    // The mask leaves out other flags, such as the keypad one, so Alt with a keypad key still
    // counts as Alt alone; Ctrl+Alt does not.
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        == Qt::AltModifier;
}

bool commandOption(Qt::KeyboardModifiers modifiers)
{
    // Unlike onlyOption this tolerates further modifiers: Ctrl+Alt+Shift passes too.
    return (modifiers & Qt::ControlModifier) && (modifiers & Qt::AltModifier);
}

bool has(const QMimeData* data, const QString& type)
{
    return data && platform::pasteboardHasType(*data, type);
}

bool isSameWindow(const controls::DraggingInfo& info, const QWidget* outline)
{
    // A drag whose source is not a widget of this process has no window to compare and counts as
    // coming from elsewhere.
    const auto* source = qobject_cast<const QWidget*>(info.draggingSource);
    return source && outline && source->window() == outline->window();
}

QStringList rootAssetUUIDs(const controls::DraggingInfo& info)
{
    QStringList uuids;
    for (const QMimeData* item : info.pasteboardItems()) {
        // Items without a UUID are skipped, so the list keeps the drag's order but can be shorter
        // than the number of items.
        const QString uuid = item ? platform::pasteboardStringForType(*item, kRootAssetUUIDPasteboardType) : QString();
        if (!uuid.isEmpty())
            uuids.append(uuid);
    }
    return uuids;
}

// Whether the destination is one of the dragged nodes or lies inside one.
bool landsInsideDragged(const HVTreeNode* destination, const QList<HVTreeNode*>& dragged)
{
    for (const HVTreeNode* node : dragged) {
        if (destination == node || (destination && destination->isDescendantOf(node)))
            return true;
    }
    return false;
}

HVTreeNode* destinationNode(HVTreeNode* item, int index)
{
    // A drop between rows is judged by the child now at that position: index 2 gives the third
    // child. A drop on the item itself, or behind its last child, gives the item.
    if (item && index >= 0 && index < item->numberOfChildren())
        return item->childAtIndex(index);
    return item;
}

} // namespace

bool OrganizerController::isReadOnlyProject() const
{
    const auto owner = project();
    // A missing project counts as read-only. The drop methods rely on this when they use project()
    // after the check without testing it again.
    return !owner || owner->isReadOnly() || (m_projectController && m_projectController->isReadOnly());
}

void OrganizerController::resetHoveredSection()
{
    // Each validation starts by cancelling the timer, so the hovered section is selected only
    // after a full delay without another validation or drop.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kSelectHoveredSectionSelector,
                                                                                    QVariant());
    m_hoveredSectionUUID.clear();
}

Qt::DropAction OrganizerController::outlineViewValidateDropProposedItemProposedChildIndex(
    controls::OutlineView* outlineView, const controls::DraggingInfo& info, controls::OutlineItem item, int index)
{
    if (outlineView == m_sectionsOutlineView)
        return validateSectionsDrop(info, nodeForItem(item), index);
    if (outlineView == m_organizerOutlineView)
        return validateOrganizerDrop(info, nodeForItem(item), index);
    return Qt::IgnoreAction;
}

Qt::DropAction OrganizerController::validateSectionsDrop(const controls::DraggingInfo& info, HVTreeNode* item, int index)
{
    if (isReadOnlyProject())
        return Qt::IgnoreAction;
    resetHoveredSection();
    const QMimeData* data = info.draggingPasteboard;
    const bool sameWindow = isSameWindow(info, m_sectionsOutlineView);
    HVTreeNode* root = rootSection();
    // The root takes drops between its children but not on itself.
    if (!item || !data || (item == root && index == controls::OutlineView::DropOnItemIndex))
        return Qt::IgnoreAction;
    const TXAssetPointer target = item->asset();
    const TXAssetPointer journal = organizerItemManager()->journalAsset();
    const bool targetIsJournal = target && target == journal;
    // With the journal itself in the drag, only a new place among the root's children in the same
    // window is possible; the tests below still apply to it.
    if (has(data, kJournalSelectedPasteboardType)) {
        if (!sameWindow || item != root)
            return Qt::IgnoreAction;
    }
    // Journal entries can go to the journal of another window only, and as copies.
    if (has(data, kFromJournalPasteboardType))
        return targetIsJournal && !sameWindow ? Qt::CopyAction : Qt::IgnoreAction;
    if (target && (item == trashItem() || organizerItemManager()->isAssetInTrash(target))) {
        // Whichever row inside the Trash the pointer is on, the drop is redirected to the Trash
        // row itself.
        if (HVTreeNode* trash = trashItem()) {
            m_sectionsOutlineView->setDropItemDropChildIndex(trash, controls::OutlineView::DropOnItemIndex);
            return Qt::MoveAction;
        }
    }
    // Only positions among the root sections count: with 3 of them, indexes 0 to 3 pass and 4 is
    // refused.
    if (item == root && index > int(sectionRootItems().size()))
        return Qt::IgnoreAction;
    // From here to the end of the block the drag holds documents, not sections. They need a
    // section to go into, so the root is refused.
    if (!has(data, kFromSectionsPasteboardType)) {
        if (!has(data, kTXProjectPackagePboardType) || item == root)
            return Qt::IgnoreAction;
        if (sameWindow && commandOption(info.modifiers))
            return Qt::LinkAction;
        // Documents have no position among sections, so a drop between two rows becomes a drop on
        // the item.
        m_sectionsOutlineView->setDropItemDropChildIndex(item, controls::OutlineView::DropOnItemIndex);
        // The journal takes documents only while the Trash, the Archive or something inside them
        // is selected.
        if (targetIsJournal)
            return isTrashOrChildSelected() || isArchiveOrChildSelected() ? Qt::MoveAction : Qt::IgnoreAction;
        if (target) {
            // The UUID is stored together with the timer and cleared together with it in
            // resetHoveredSection, so the two always belong to the same hover.
            m_hoveredSectionUUID = target->uuid();
            platform::RunLoop::main().performAfterDelay(this, kSelectHoveredSectionSelector, kHoveredSectionDelay,
                                                        [this] { selectHoveredSection(); });
        }
        if (!sameWindow)
            return Qt::CopyAction;
        return onlyOption(info.modifiers) ? Qt::CopyAction : Qt::MoveAction;
    }
    if (!targetIsJournal && sameWindow) {
        if (onlyOption(info.modifiers))
            return Qt::CopyAction;
        if (!has(data, kRootAssetUUIDPasteboardType))
            return Qt::IgnoreAction;
        const auto dragged = sectionNodesForUUIDs(rootAssetUUIDs(info));
        // A section cannot go into itself or its own descendants, as its removal would take the
        // destination along. Without a node list the drop is refused as well.
        if (!dragged || landsInsideDragged(destinationNode(item, index), *dragged))
            return Qt::IgnoreAction;
        return Qt::MoveAction;
    }
    // What is left is a drag of sections from another window, or onto the journal, which takes
    // none.
    return targetIsJournal ? Qt::IgnoreAction : Qt::CopyAction;
}

Qt::DropAction OrganizerController::validateOrganizerDrop(const controls::DraggingInfo& info, HVTreeNode* item, int index)
{
    if (isReadOnlyProject())
        return Qt::IgnoreAction;
    resetHoveredSection();
    const QMimeData* data = info.draggingPasteboard;
    // A file dragged out of a canvas does not come back in as a document.
    if (!data || platform::carriesDragOutMarker(*data) || (!item && index == 0)
        || (item == rootOrganizer() && index == controls::OutlineView::DropOnItemIndex) || isFilterActive())
        return Qt::IgnoreAction;
    const bool sameWindow = isSameWindow(info, m_organizerOutlineView);
    // While the journal is shown, the list accepts nothing but entries from another window's
    // journal, and the drop is aimed at the list as a whole because no position can be chosen.
    if (isJournalActive()) {
        if (has(data, kFromJournalPasteboardType) && !sameWindow) {
            m_organizerOutlineView->setDropItemDropChildIndex(nullptr, controls::OutlineView::DropOnItemIndex);
            return Qt::CopyAction;
        }
        return Qt::IgnoreAction;
    }
    if (has(data, kFromJournalPasteboardType) || isTrashOrChildSelected() || has(data, kFromSectionsPasteboardType))
        return Qt::IgnoreAction;
    if (!item) {
        // No item, yet a row under the pointer, means the outline offers no target there. Below
        // the last row the drop is turned into an append: with 5 top-level children the index
        // becomes 5.
        if (m_organizerOutlineView->rowAtPoint(info.draggingLocation) >= 0)
            return Qt::IgnoreAction;
        item = rootOrganizer();
        index = item ? item->numberOfChildren() : 0;
        m_organizerOutlineView->setDropItemDropChildIndex(item, index);
    }
    if (has(data, kTXProjectPackagePboardType)) {
        if (!sameWindow)
            return Qt::CopyAction;
        if (commandOption(info.modifiers))
            return Qt::LinkAction;
        // Without root UUIDs there is nothing to look the dragged assets up by, so a move is not
        // possible and the content is copied.
        if (onlyOption(info.modifiers) || !has(data, kRootAssetUUIDPasteboardType))
            return Qt::CopyAction;
        const auto dragged = organizerNodesForUUIDs(rootAssetUUIDs(info));
        // A missing node list does not refuse the drop here, unlike in the sections outline:
        // acceptOrganizerDrop then finds the assets through the library.
        if (dragged && landsInsideDragged(destinationNode(item, index), *dragged))
            return Qt::IgnoreAction;
        return Qt::MoveAction;
    }
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        return Qt::IgnoreAction;
    // One local file among the URLs is enough to treat the drop as files, where Alt asks for a
    // link; web links alone are always shown as a copy.
    bool anyFile = false;
    for (const QUrl& url : urls)
        anyFile = anyFile || url.isLocalFile();
    if (!anyFile)
        return Qt::CopyAction;
    return (info.modifiers & Qt::AltModifier) ? Qt::LinkAction : Qt::CopyAction;
}

bool OrganizerController::outlineViewAcceptDropItemChildIndex(controls::OutlineView* outlineView,
                                                              const controls::DraggingInfo& info,
                                                              controls::OutlineItem item, int index)
{
    if (outlineView == m_sectionsOutlineView)
        return acceptSectionsDrop(info, nodeForItem(item), index);
    if (outlineView == m_organizerOutlineView)
        return acceptOrganizerDrop(info, nodeForItem(item), index);
    return false;
}

bool OrganizerController::moveAssetsUnderParent(const TXAssetList& assets, const TXAssetList& fromParents,
                                                const TXAssetPointer& parent, int index, bool sections)
{
    // Takes each asset from its old parent and puts it under the new one, in the section or the
    // organizer hierarchy depending on the last argument. The first refusal stops the work and
    // makes the result false.
    TXOrganizerItemManager* manager = organizerItemManager();
    bool moved = false;
    // A move the model refuses part-way is taken back inside its own step,
    // so neither an undo nor a redo step stays of it.
    performIgnoringNotifications([&] {
        moved = performMovesAsOneStep("Move", [&] {
            // All removals, then all insertions: the index counts without
            // the moved assets, as the drop corrected it.
            for (int k = 0; k < assets.size(); ++k) {
                // fromParents runs parallel to assets but may be empty, shorter or hold nulls; the
                // manager is then asked for the parent.
                const TXAssetPointer from = k < fromParents.size() && fromParents[k]
                    ? fromParents[k]
                    : manager->parentOfOrganizerAsset(assets[k]);
                const bool removed = from
                    && (sections ? manager->removeChildSectionAssetFromParentAsset(assets[k], from)
                                 : manager->removeChildOrganizerAssetFromParentAsset(assets[k], from));
                if (!removed)
                    return false;
            }
            for (int k = 0; k < assets.size(); ++k) {
                // Consecutive indexes keep the assets in their order: three assets at index 2 go
                // to 2, 3 and 4. A negative index is passed on as -1 for each of them.
                const int at = index < 0 ? -1 : index + k;
                const bool inserted = sections
                    ? manager->insertChildSectionAssetOfParentAssetAtIndex(assets[k], parent, at)
                    : manager->insertChildOrganizerAssetOfParentAssetAtIndex(assets[k], parent, at);
                if (!inserted)
                    return false;
            }
            return true;
        });
    });
    return moved;
}

void OrganizerController::reloadOrganizerSoonOrNow(HVTreeNode* item)
{
    // When the target's children are on screen the list is rebuilt at once; for a collapsed or
    // missing item the same reload is left to the run loop.
    if (item && (item == rootOrganizer() || m_organizerOutlineView->isItemExpanded(item))) {
        reloadOrganizerListAndChanged();
        return;
    }
    platform::RunLoop::main().performAfterDelay(this, QStringLiteral("reloadOrganizerListAndChanged"), 0,
                                                [this] { reloadOrganizerListAndChanged(); });
}

bool OrganizerController::acceptSectionsDrop(const controls::DraggingInfo& info, HVTreeNode* item, int index)
{
    if (isReadOnlyProject())
        return false;
    resetHoveredSection();
    // Keeps the number of the input event behind this drop; it is 0 if no event has been recorded.
    m_lastDropEventNumber = currentApplicationEvent().number;
    const QMimeData* data = info.draggingPasteboard;
    if (!item || !data)
        return false;
    const bool sameWindow = isSameWindow(info, m_sectionsOutlineView);
    // The window is tested before Ctrl+Alt, so a drop from another window is pasted as a copy
    // whatever modifiers are held; aliases are made only within one window.
    if (!sameWindow || onlyOption(info.modifiers))
        return outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(m_sectionsOutlineView, data, item, index, false);
    if (commandOption(info.modifiers))
        return outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(m_sectionsOutlineView, data, item, index, true);
    if (!has(data, kRootAssetUUIDPasteboardType))
        return true;
    // A drop on the section itself puts what is dragged in front of its first child.
    int insertion = index == controls::OutlineView::DropOnItemIndex ? 0 : index;
    const QStringList uuids = rootAssetUUIDs(info);
    const auto library = assetLibrary();
    if (!has(data, kFromSectionsPasteboardType)) {
        TXAssetList assets;
        for (const QString& uuid : uuids) {
            // UUIDs the library does not know are left out, and the rest still moves.
            if (TXAssetPointer asset = library->assetWithUUID(uuid))
                assets.append(asset);
        }
        organizerDataSourceWillChange();
        // The documents leave the organizer hierarchy of their old parents, which the manager
        // looks up because no parents are given; hence false for sections although the target is
        // one.
        const bool moved = moveAssetsUnderParent(assets, {}, item->asset(), -1, false);
        reloadOrganizerList();
        organizerDataSourceChanged();
        return moved;
    }
    const auto nodes = sectionNodesForUUIDs(uuids);
    // Returns before any change is announced, so a drag that cannot be resolved leaves the outline
    // as it was.
    if (!nodes)
        return false;
    const QList<HVTreeNode*> roots = sectionRootItems();
    const auto coversAll = [&] {
        for (HVTreeNode* section : roots) {
            if (!nodes->contains(section))
                return false;
        }
        // With no root sections the loop finds nothing to object to, so the empty case has to
        // answer false here.
        return !roots.isEmpty();
    };
    const auto refuse = [](const char* message) {
        hvcore::HVRunWarningAlert(platform::localizedString("Unable To Move Sections"),
                                  platform::localizedString(message));
        // Nothing moved: the drop was not taken.
        return false;
    };
    // At least one root section must stay outside the Trash and the Archive. The test comes before
    // any asset is touched, so a refusal needs no undo.
    if (trashItemWithChildren().contains(item) && coversAll())
        return refuse("Sorry, you cannot move all sections in your project to the Trash.");
    if (archiveItemWithChildren().contains(item) && coversAll())
        return refuse("Sorry, you cannot move all sections in your project to the Archive.");
    TXAssetList assets;
    TXAssetList fromParents;
    for (HVTreeNode* node : *nodes) {
        if (node->parent() == item && item->indexOfChild(node) < insertion)
            --insertion;
        assets.append(node->asset());
        // Added in step with assets, since moveAssetsUnderParent pairs the two lists by position.
        fromParents.append(node->parent() ? node->parent()->asset() : nullptr);
    }
    // The announcement, the reload and the closing call stay in this order and run for a refused
    // move too, so the outline is rebuilt from what the model really holds.
    sectionDataSourceWillChange();
    const bool moved = moveAssetsUnderParent(assets, fromParents, item->asset(), insertion, true);
    reloadSectionList();
    sectionDataSourceChanged();
    return moved;
}

bool OrganizerController::acceptOrganizerDrop(const controls::DraggingInfo& info, HVTreeNode* item, int index)
{
    if (isReadOnlyProject())
        return false;
    resetHoveredSection();
    m_lastDropEventNumber = currentApplicationEvent().number;
    const QMimeData* data = info.draggingPasteboard;
    if (!data || platform::carriesDragOutMarker(*data))
        return false;
    // Applies the same rule for blank space as the validation, because the item can still arrive
    // as null.
    if (!item) {
        if (m_organizerOutlineView->rowAtPoint(info.draggingLocation) >= 0)
            return false;
        item = rootOrganizer();
        if (!item)
            return false;
        index = item->numberOfChildren();
    }
    if (has(data, kFromSectionsPasteboardType))
        return false;
    const bool sameWindow = isSameWindow(info, m_organizerOutlineView);
    // A node without an asset, as the list's root can be, stands for the section now shown, so its
    // children go under that section.
    const TXAssetPointer parent = item->asset() ? item->asset() : m_currentSectionAsset;
    int insertion = index == controls::OutlineView::DropOnItemIndex ? 0 : index;
    if (has(data, kRootAssetUUIDPasteboardType)) {
        if (!sameWindow || onlyOption(info.modifiers))
            return outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(m_organizerOutlineView, data, item, index,
                                                                             false);
        if (commandOption(info.modifiers))
            return outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(m_organizerOutlineView, data, item, index,
                                                                             true);
        const QStringList uuids = rootAssetUUIDs(info);
        const auto nodes = organizerNodesForUUIDs(uuids);
        TXAssetList assets;
        TXAssetList fromParents;
        if (nodes) {
            for (HVTreeNode* node : *nodes) {
                if (node->parent() == item && item->indexOfChild(node) < insertion)
                    --insertion;
                assets.append(node->asset());
                // A top-level row may have a parent node without an asset; it is then removed from
                // the current section, the counterpart of the parent chosen above.
                fromParents.append(node->parent() && node->parent()->asset() ? node->parent()->asset()
                                                                             : m_currentSectionAsset);
            }
        } else {
            // With no nodes to read parents from, fromParents stays empty and the manager supplies
            // them during the move.
            for (const QString& uuid : uuids) {
                if (TXAssetPointer asset = assetLibrary()->assetWithUUID(uuid))
                    assets.append(asset);
            }
        }
        organizerDataSourceWillChange();
        const bool moved = moveAssetsUnderParent(assets, fromParents, parent, insertion, false);
        reloadOrganizerSoonOrNow(item);
        return moved;
    }
    // Package content without root UUIDs cannot be moved or aliased from here, so it is pasted as
    // a copy.
    if (has(data, kTXProjectPackagePboardType))
        return outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(m_organizerOutlineView, data, item, index,
                                                                         false);
    if (!data->urls().isEmpty() && m_projectController) {
        const int operation = (info.modifiers & Qt::ControlModifier) ? kTXFileTransferOperationMove
            : (info.modifiers & Qt::AltModifier)                      ? kTXFileTransferOperationAlias
                                                                      : kTXFileTransferOperationCopy;
        organizerDataSourceWillChange();
        bool inserted = false;
        {
            // Creating the assets, setting their URLs and types and inserting them all happen
            // while this step is open, so one undo covers the whole drop.
            platform::UndoStep step(project()->undoManager(), "Add Documents");
            TXAssetList assets = m_projectController->makeAssetsFromPasteboard(data, operation);
            // Web links: the builder reads files only.
            if (assets.isEmpty()) {
                for (const QUrl& url : data->urls()) {
                    // Local files are passed over because the builder has already had its turn
                    // with them; invalid URLs make no document.
                    if (url.isLocalFile() || !url.isValid())
                        continue;
                    // The host serves as title; a URL without one, such as a mailto, shows its
                    // full text instead.
                    const QString title = url.host().isEmpty() ? url.toString() : url.host();
                    if (TXAssetPointer link = assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerDocument, title)) {
                        link->setURL(url);
                        assets.append(link);
                    }
                }
            }
            for (const TXAssetPointer& asset : assets) {
                // Assets of other types are turned into organizer documents before they enter the
                // hierarchy; those that are organizer items already keep their type.
                if (!asset->isTypeOfOrganizerItem())
                    asset->setType(kTXAssetTypeOrganizerDocument);
            }
            performIgnoringNotifications([&] {
                // The test for an empty list comes first, so the manager is not called with
                // nothing to insert and the drop reports false.
                inserted = !assets.isEmpty()
                    && organizerItemManager()->insertChildOrganizerAssetsOfParentAssetAtIndex(assets, parent, insertion);
            });
        }
        reloadOrganizerSoonOrNow(item);
        return inserted;
    }
    return true;
}

} // namespace organizer
