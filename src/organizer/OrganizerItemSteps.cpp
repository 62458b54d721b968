// The Go menu's item steps through the outline of the current section.
#include "organizer/OrganizerController.h"

#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerHost.h"

#include "controls/lists/HVOutlineView.h"

namespace organizer {

// Selects a node's row while m_organizerIgnoresSelects is up, and lowers the flag again
// afterwards. An early return added between the two assignments would leave it raised.
void OrganizerController::revealAndSelectOrganizerNodeQuietly(HVTreeNode* node)
{
    if (!node || !m_organizerOutlineView)
        return;
    m_organizerIgnoresSelects = true;
    // The ancestors are expanded before the row is asked for, because a node inside a collapsed
    // parent has no row to select.
    expandOrganizerTreeNode(node->parent());
    const int row = m_organizerOutlineView->rowForItem(node);
    if (row >= 0) {
        m_organizerOutlineView->selectRowIndexesByExtendingSelection({row}, false);
        m_organizerOutlineView->scrollRowToVisible(row);
    }
    m_organizerIgnoresSelects = false;
}

// Takes the front of the flattened tree. With no root or no nodes the selection stays as it was,
// and the open call still runs on it.
void OrganizerController::selectFirstOrganizerItemInPrimaryView(bool primary)
{
    HVTreeNode* root = rootOrganizer();
    const std::vector<HVTreeNode*> nodes = root ? root->allChildrenRecursively() : std::vector<HVTreeNode*>();
    if (!nodes.empty())
        revealAndSelectOrganizerNodeQuietly(nodes.front());
    openSelectedOrganizerAssetInPrimaryView(primary);
}

// The back of the flattened list may be a deeply nested node, not just the last top-level one.
void OrganizerController::selectLastOrganizerItemInPrimaryView(bool primary)
{
    HVTreeNode* root = rootOrganizer();
    const std::vector<HVTreeNode*> nodes = root ? root->allChildrenRecursively() : std::vector<HVTreeNode*>();
    if (!nodes.empty())
        revealAndSelectOrganizerNodeQuietly(nodes.back());
    openSelectedOrganizerAssetInPrimaryView(primary);
}

// Steps from the asset shown in the chosen view, not from the outline's selection. If that asset
// has no node, or nothing precedes it, the selection and the view stay untouched.
void OrganizerController::selectPreviousOrganizerItemInPrimaryView(bool primary)
{
    if (!m_projectController)
        return;
    HVTreeNode* shown =
        organizerNodeForAsset(primary ? m_projectController->primaryAsset() : m_projectController->secondaryAsset());
    HVTreeNode* previous = shown ? organizerNodeBeforeOrganizerNode(shown) : nullptr;
    if (!previous)
        return;
    revealAndSelectOrganizerNodeQuietly(previous);
    openSelectedOrganizerAssetInPrimaryView(primary);
}

void OrganizerController::selectNextOrganizerItemInPrimaryView(bool primary)
{
    if (!m_projectController)
        return;
    HVTreeNode* shown =
        organizerNodeForAsset(primary ? m_projectController->primaryAsset() : m_projectController->secondaryAsset());
    HVTreeNode* next = shown ? organizerNodeAfterOrganizerNode(shown) : nullptr;
    if (!next)
        return;
    revealAndSelectOrganizerNodeQuietly(next);
    openSelectedOrganizerAssetInPrimaryView(primary);
}

} // namespace organizer
