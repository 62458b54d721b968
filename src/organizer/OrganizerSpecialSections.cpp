// The Archive, Trash, Recovered and Journal sections: their nodes, the tests
// of what lies in them, and showing and hiding them.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "controls/lists/HVOutlineView.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

namespace organizer {

// Goes from the section's asset to its node by uuid. Null comes back for a missing asset as well
// as for a uuid without a node, so callers must test the node before using it.
HVTreeNode* OrganizerController::specialSectionNode(const tavlocore::TXAssetPointer& section) const
{
    return section ? sectionNodeForUUID(section->uuid()) : nullptr;
}

HVTreeNode* OrganizerController::archiveItem()
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    return manager ? specialSectionNode(manager->archiveAsset()) : nullptr;
}

HVTreeNode* OrganizerController::trashItem()
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    return manager ? specialSectionNode(manager->trashAsset()) : nullptr;
}

HVTreeNode* OrganizerController::recoveredItem()
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    return manager ? specialSectionNode(manager->recoveredAsset()) : nullptr;
}

HVTreeNode* OrganizerController::journalItem()
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    return manager ? specialSectionNode(manager->journalAsset()) : nullptr;
}

namespace {

// The node comes first, then its descendants at every depth. A null node gives an empty list,
// which lets the callers below pass on a missing section unchecked.
QList<HVTreeNode*> nodeWithChildren(HVTreeNode* node)
{
    QList<HVTreeNode*> nodes;
    if (!node)
        return nodes;
    nodes.append(node);
    for (HVTreeNode* child : node->allChildrenRecursively())
        nodes.append(child);
    return nodes;
}

} // namespace

QList<HVTreeNode*> OrganizerController::archiveItemWithChildren()
{
    return nodeWithChildren(archiveItem());
}

QList<HVTreeNode*> OrganizerController::trashItemWithChildren()
{
    return nodeWithChildren(trashItem());
}

QList<HVTreeNode*> OrganizerController::recoveredItemWithChildren()
{
    return nodeWithChildren(recoveredItem());
}

bool OrganizerController::isArchiveSelected()
{
    HVTreeNode* node = archiveItem();
    // Without the null test a missing Archive would be looked up in the selection as a null
    // pointer.
    return node && selectedSectionNodes().contains(node);
}

bool OrganizerController::isTrashSelected()
{
    HVTreeNode* node = trashItem();
    return node && selectedSectionNodes().contains(node);
}

bool OrganizerController::isRecoveredSelected()
{
    HVTreeNode* node = recoveredItem();
    return node && selectedSectionNodes().contains(node);
}

bool OrganizerController::isJournalSelected()
{
    HVTreeNode* node = journalItem();
    return node && selectedSectionNodes().contains(node);
}

// The first test finds the section's own node; the second asks the manager about the selected
// assets, which catches items inside the Archive while the Archive itself is unselected.
bool OrganizerController::isArchiveOrChildSelected()
{
    return isArchiveSelected() || isItemInArchive(selectedSectionNodes());
}

bool OrganizerController::isTrashOrChildSelected()
{
    return isTrashSelected() || isItemInTrash(selectedSectionNodes());
}

bool OrganizerController::isRecoveredOrChildSelected()
{
    return isRecoveredSelected() || isItemInRecovered(selectedSectionNodes());
}

// One hit is enough: of three nodes with a single archived asset among them the answer is true. An
// empty list or a missing manager gives false.
bool OrganizerController::isItemInArchive(const QList<HVTreeNode*>& nodes) const
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return false;
    for (const tavlocore::TXAssetPointer& asset : assetsForNodes(nodes)) {
        if (manager->isAssetInArchive(asset))
            return true;
    }
    return false;
}

bool OrganizerController::isItemInTrash(const QList<HVTreeNode*>& nodes) const
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return false;
    for (const tavlocore::TXAssetPointer& asset : assetsForNodes(nodes)) {
        if (manager->isAssetInTrash(asset))
            return true;
    }
    return false;
}

bool OrganizerController::isItemInRecovered(const QList<HVTreeNode*>& nodes) const
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return false;
    for (const tavlocore::TXAssetPointer& asset : assetsForNodes(nodes)) {
        if (manager->isAssetInRecovered(asset))
            return true;
    }
    return false;
}

bool OrganizerController::isItemInJournal(const QList<HVTreeNode*>& nodes) const
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return false;
    for (const tavlocore::TXAssetPointer& asset : assetsForNodes(nodes)) {
        if (manager->isAssetInJournal(asset))
            return true;
    }
    return false;
}

// Goes by the current section asset and not by the selected nodes, so it can differ from
// isJournalSelected.
bool OrganizerController::isJournalActive() const
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    return manager && m_currentSectionAsset && manager->isJournalAsset(m_currentSectionAsset);
}

// Looks for the Journal section itself among the nodes as widened by allNodesFromNodes, whereas
// isItemInJournal asks about assets lying in it.
bool OrganizerController::isJournalInItems(const QList<HVTreeNode*>& nodes) const
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const tavlocore::TXAssetPointer journal = manager ? manager->journalAsset() : nullptr;
    // Without a Journal the comparison below would be against null, and a node that has no asset
    // would pass for the Journal.
    if (!journal || nodes.isEmpty())
        return false;
    for (const HVTreeNode* node : allNodesFromNodes(nodes)) {
        if (node->asset() == journal)
            return true;
    }
    return false;
}

// The list has two entries even when a section is missing, and the missing one is null then.
// Callers must test entries before using them.
QList<HVTreeNode*> OrganizerController::specialSectionRootItems()
{
    return {archiveItem(), trashItem()};
}

// Keeps the order of the root's direct children and leaves out the two nodes from
// specialSectionRootItems: children A, Archive, B, Trash give A, B. Deeper nodes are not visited,
// and without a root the list is empty.
QList<HVTreeNode*> OrganizerController::sectionRootItems()
{
    QList<HVTreeNode*> items;
    HVTreeNode* root = rootSection();
    if (!root)
        return items;
    const QList<HVTreeNode*> special = specialSectionRootItems();
    for (int index = 0; index < root->numberOfChildren(); ++index) {
        HVTreeNode* child = root->childAtIndex(index);
        if (!special.contains(child))
            items.append(child);
    }
    return items;
}

bool OrganizerController::isSpecialSectionSelected() const
{
    for (const tavlocore::TXAssetPointer& asset : selectedSectionAssets()) {
        if (asset->isTypeOfOrganizerSpecialSection())
            return true;
    }
    return false;
}

// Showing and hiding

void OrganizerController::showSpecialSection(const QString& uuid, tavlocore::TXAssetPointer& remembered)
{
    // Stored before the selection moves, or hiding would lead back to the special section itself.
    // Each section has its own memory: showing the Archive from A keeps A, and showing the Trash
    // from there keeps the Archive, so that hiding the Trash and then the Archive leads back to A.
    remembered = m_currentSectionAsset;
    selectSectionWithUUID(uuid);
}

void OrganizerController::hideSpecialSection(const tavlocore::TXAssetPointer& remembered)
{
    const auto library = assetLibrary();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!library || !manager)
        return;
    // A remembered section deleted meanwhile gives way to the default one.
    tavlocore::TXAssetPointer section = remembered ? library->assetWithUUID(remembered->uuid()) : nullptr;
    // An asset that is still in the library but has no node in the section list cannot be
    // selected, so it is replaced as well.
    if (!section || !sectionNodeForUUID(section->uuid()))
        section = manager->defaultParentAsset();
    // With no default parent either, the selection stays as it is.
    if (section)
        selectSectionWithUUID(section->uuid());
}

// The visibility test protects the remembered section: a second call while the Archive is showing
// would store the Archive as the place to return to.
void OrganizerController::showArchive(QObject*)
{
    if (!organizerItemManager() || isArchiveVisible())
        return;
    showSpecialSection(tavlocore::kTXAssetLibraryArchiveAssetUUID, m_priorToArchiveSectionAsset);
}

void OrganizerController::hideArchive(QObject*)
{
    hideSpecialSection(m_priorToArchiveSectionAsset);
}

void OrganizerController::toggleArchive(QObject*)
{
    if (isArchiveVisible())
        hideArchive(nullptr);
    else
        showArchive(nullptr);
}

void OrganizerController::showTrash(QObject*)
{
    if (!organizerItemManager() || isTrashVisible())
        return;
    showSpecialSection(tavlocore::kTXAssetLibraryTrashAssetUUID, m_priorToTrashSectionAsset);
}

void OrganizerController::hideTrash(QObject*)
{
    hideSpecialSection(m_priorToTrashSectionAsset);
}

void OrganizerController::toggleTrash(QObject*)
{
    if (isTrashVisible())
        hideTrash(nullptr);
    else
        showTrash(nullptr);
}

void OrganizerController::showRecovered(QObject*)
{
    if (!organizerItemManager() || isRecoveredVisible())
        return;
    showSpecialSection(tavlocore::kTXAssetLibraryRecoveredAssetUUID, m_priorToRecoveredSectionAsset);
}

void OrganizerController::hideRecovered(QObject*)
{
    hideSpecialSection(m_priorToRecoveredSectionAsset);
}

void OrganizerController::toggleRecovered(QObject*)
{
    if (isRecoveredVisible())
        hideRecovered(nullptr);
    else
        showRecovered(nullptr);
}

// Makes the Journal on first use, then shows it like the other sections. The steps depend on their
// order: the asset must exist and the list be reloaded before the selection goes looking for the
// node by its uuid.
void OrganizerController::showJournal(QObject*)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager || isJournalVisible())
        return;
    if (!manager->journalAsset()) {
        sectionDataSourceWillChange();
        // Notifications are ignored while the asset is made, since the list is reloaded explicitly
        // right after, between the two data source calls.
        performIgnoringNotifications([&] { manager->createJournalAsset(); });
        reloadSectionList();
        sectionDataSourceChanged();
    }
    showSpecialSection(tavlocore::kTXAssetLibraryJournalAssetUUID, m_priorToJournalSectionAsset);
    if (m_projectController)
        m_projectController->refreshDueToDefaultIdeaSpace();
}

void OrganizerController::hideJournal(QObject*)
{
    hideSpecialSection(m_priorToJournalSectionAsset);
    if (m_projectController)
        m_projectController->refreshDueToDefaultIdeaSpace();
}

void OrganizerController::toggleJournal(QObject*)
{
    if (isJournalVisible())
        hideJournal(nullptr);
    else
        showJournal(nullptr);
}

void OrganizerController::gotoTodayInJournalCreateNewIfDefaultSetShowGalleryIfNoDefault(bool, bool)
{
    // Comes first because it makes the Journal if there is none yet, and today's entry is asked
    // for after that. With no entry or no project controller the Journal is simply left showing.
    showJournal(nullptr);
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const tavlocore::TXAssetPointer today = manager ? manager->journalAssetForToday() : nullptr;
    if (today && m_projectController)
        m_projectController->gotoJumpTargetInPrimaryView(
            tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(today->uuid()), true);
}

} // namespace organizer
