// Taking sections and items out of the Trash again, back to where they
// stood, without Undo or a drag.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "controls/lists/HVOutlineView.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QApplication>

#include <algorithm>
#include <climits>

namespace organizer {

namespace {

// Remembers where sections and items stood before they went to the Trash, and moves them back
// there as one named step. The places are kept per asset UUID in m_trashOrigins and have to be
// recorded while the assets still have their old parents. A restore looks them up, sorts them by
// position and inserts the assets one after another. An asset whose old parent is gone or itself
// trashed goes to a default parent instead. An index of -1 means that no position is known.
struct Restoring {
    tavlocore::TXAssetPointer asset;
    QString parentUUID;
    int index = -1;
};

} // namespace

void OrganizerController::rememberTrashOrigins(const QList<HVTreeNode*>& roots)
{
    const auto library = assetLibrary();
    if (!library)
        return;
    // All places are taken before anything moves, so siblings keep theirs.
    for (HVTreeNode* node : roots) {
        const tavlocore::TXAssetPointer asset = node ? node->asset() : nullptr;
        if (!asset)
            continue;
        const QString parent = library->organizerParentUUID(asset->uuid());
        // Sections and items are indexed separately under a parent, so the item index is asked for
        // only when the asset is not found among the sections.
        int index = library->indexOfChild(parent, asset->uuid(), tavlocore::TXAssetLinkKind::Section);
        if (index < 0)
            index = library->indexOfChild(parent, asset->uuid(), tavlocore::TXAssetLinkKind::Item);
        // Inserting replaces an earlier entry for the same UUID, so the latest trashing decides
        // where the asset returns.
        m_trashOrigins.insert(asset->uuid(), {parent, index});
    }
}

bool OrganizerController::canRestoreFromTrash(const QList<HVTreeNode*>& nodes) const
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager || isProjectReadOnly())
        return false;
    // One trashed node is enough, because the restore filters out the others itself. An empty
    // selection gives false.
    return std::any_of(nodes.cbegin(), nodes.cend(), [manager](HVTreeNode* node) {
        return node && node->asset() && manager->isAssetInTrash(node->asset());
    });
}

void OrganizerController::restoreSelectedOrganizerItemsFromTrash(QObject*)
{
    restoreFromTrash(selectedOrganizerNodes(), false);
}

void OrganizerController::restoreSelectedSectionsFromTrash(QObject*)
{
    if (isSectionsVisible())
        restoreFromTrash(selectedSectionNodes(), true);
}

void OrganizerController::restoreFromTrash(const QList<HVTreeNode*>& nodes, bool sections)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const auto library = assetLibrary();
    if (!manager || !library || !canRestoreFromTrash(nodes))
        return;
    QList<HVTreeNode*> inTrash;
    for (HVTreeNode* node : nodes) {
        if (node && node->asset() && manager->isAssetInTrash(node->asset()))
            inTrash.append(node);
    }
    std::vector<Restoring> restorings;
    for (HVTreeNode* node : HVTreeNode::rootBranchNodesFromNodesInArray(inTrash)) {
        // An asset without a record gets an entry with an empty parent UUID, which leads to the
        // default parent below.
        const TrashOrigin origin = m_trashOrigins.value(node->asset()->uuid());
        restorings.push_back({node->asset(), origin.parentUUID, origin.index});
    }
    // Lower places first: each then lands where it stood among the others.
    std::stable_sort(restorings.begin(), restorings.end(), [](const Restoring& a, const Restoring& b) {
        // Unknown positions sort last. Take A B C D E with B and C trashed: inserting C at 2 first
        // would give A D C E and then A B D C E, while B at 1 and then C at 2 restores the old
        // order.
        return (a.index < 0 ? INT_MAX : a.index) < (b.index < 0 ? INT_MAX : b.index);
    });
    const tavlocore::TXAssetLinkKind kind =
        sections ? tavlocore::TXAssetLinkKind::Section : tavlocore::TXAssetLinkKind::Item;
    bool moved = false;
    const auto restoreAll = [&] {
        moved = performMovesAsOneStep("Restore from Trash", [&] {
            for (const Restoring& restoring : restorings) {
                // Decided move by move: a parent restored just before counts.
                tavlocore::TXAssetPointer parent =
                    restoring.parentUUID.isEmpty() ? nullptr : library->assetWithUUID(restoring.parentUUID);
                int index = restoring.index;
                if (!parent || parent == manager->trashAsset() || manager->isAssetInTrash(parent)) {
                    parent = sections ? manager->rootAsset() : manager->defaultParentAsset();
                    // The remembered position belonged to the other parent and means nothing under
                    // this one.
                    index = -1;
                }
                if (!parent)
                    return false;
                // Counted anew for each move, so children inserted just before are included. The
                // parent may have lost children meanwhile: a remembered 5 with 3 children left
                // becomes 3.
                const int count = int(library->childUUIDs(parent->uuid(), kind).size());
                index = index < 0 ? -1 : std::min(index, count);
                const bool ok = sections
                    ? manager->insertChildSectionAssetOfParentAssetAtIndex(restoring.asset, parent, index)
                    : manager->insertChildOrganizerAssetOfParentAssetAtIndex(restoring.asset, parent, index);
                if (!ok)
                    return false;
            }
            return true;
        });
    };
    if (sections) {
        sectionDataSourceWillChange();
        // The moves run with notifications ignored, so the list has to be reloaded explicitly,
        // between the two data source calls.
        performIgnoringNotifications(restoreAll);
        reloadSectionList();
        sectionDataSourceChanged();
    } else {
        organizerDataSourceWillChange();
        performIgnoringNotifications(restoreAll);
        reloadOrganizerList();
        organizerDataSourceChanged();
    }
    // Reached after the reload, so the list shows the current state also when a move failed.
    if (!moved)
        QApplication::beep();
    refreshFiguresWithVariables();
}

} // namespace organizer
