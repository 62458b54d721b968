// Indenting and outdenting sections and items, each command one undo step
// that leaves the outline as it was when the model refuses a move.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>

#include <optional>

namespace organizer {

namespace {

// One planned move. Indenting notes both parents for the whole selection before the model is
// changed.
struct Move {
    tavlocore::TXAssetPointer asset;
    tavlocore::TXAssetPointer currentParent;
    tavlocore::TXAssetPointer futureParent;
};

} // namespace

// Runs the moves inside one undo group. The callback returns false to refuse, and then all it has
// done so far is rolled back. Without an undo manager the callback simply runs and its result is
// passed on.
bool OrganizerController::performMovesAsOneStep(const char* undoName, const std::function<bool()>& moves)
{
    const auto current = project();
    platform::UndoManager* undo = current ? current->undoManager() : nullptr;
    if (!undo)
        return moves();
    undo->beginUndoGrouping();
    // The mark is taken after the group is opened and before the first move, so a rollback covers
    // just what the callback did.
    const std::size_t mark = undo->openGroupMark();
    const bool done = moves();
    if (done)
        undo->setActionName(platform::localizedString(undoName));
    else
        undo->rollBackOpenGroupToMark(mark);
    // Reached after success and after a rollback alike, which keeps begin and end balanced.
    undo->endUndoGrouping();
    return done;
}

void OrganizerController::moveSelectionInFocusedOutline(bool indent)
{
    // The sections outline is used only while it has the focus; in every other case the command
    // goes to the items outline.
    controls::HVOutlineView* outline =
        m_sectionsOutlineView && m_sectionsOutlineView->hasFocus() ? m_sectionsOutlineView : m_organizerOutlineView;
    if (!outline)
        return;
    if (indent)
        outline->indentSelectedItems(nullptr);
    else
        outline->unindentSelectedItems(nullptr);
}

void OrganizerController::indentSelectedOrganizerItems(QObject*)
{
    moveSelectionInFocusedOutline(true);
}

void OrganizerController::outdentSelectedOrganizerItems(QObject*)
{
    moveSelectionInFocusedOutline(false);
}

// The top-most of the rows that indenting or outdenting moves; none when
// nothing may move. A view that is neither outline only refreshes the
// figures that show organizer variables.
std::optional<QList<HVTreeNode*>> OrganizerController::rootsToIndentInOutlineView(
    controls::OutlineView* outlineView, const QList<controls::OutlineItem>& items)
{
    const bool sections = outlineView && outlineView == m_sectionsOutlineView;
    if (!sections && !(outlineView && outlineView == m_organizerOutlineView)) {
        refreshFiguresWithVariables();
        return std::nullopt;
    }
    QList<HVTreeNode*> nodes;
    for (controls::OutlineItem item : items) {
        if (HVTreeNode* node = nodeForItem(item); node && node->asset())
            nodes.append(node);
    }
    // The test for an empty list also serves the callers, which take the first root without
    // asking.
    if (nodes.isEmpty() || isFilterActive() || isItemInTrash(nodes))
        return std::nullopt;
    if (sections && (isSpecialSectionSelected() || isJournalSelected()))
        return std::nullopt;
    // Children travel with their parent. Moving a selected child on its own as well would pull it
    // out of the branch it belongs to.
    return HVTreeNode::rootBranchNodesFromNodesInArray(nodes);
}

// Puts the selected branches at the end of the sibling just above the first of them. With siblings
// A, B and C, and B and C selected, A becomes the parent of both.
void OrganizerController::outlineViewIndentItems(controls::OutlineView* outlineView,
                                                 const QList<controls::OutlineItem>& items)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (isProjectReadOnly())
        return;
    const bool sections = outlineView && outlineView == m_sectionsOutlineView;
    const std::optional<QList<HVTreeNode*>> movable = rootsToIndentInOutlineView(outlineView, items);
    if (!movable)
        return;
    const QList<HVTreeNode*>& roots = *movable;
    HVTreeNode* first = roots.first();
    HVTreeNode* futureParentNode = nullptr;
    if (HVTreeNode* parent = first->parent()) {
        // A first child has no sibling above it. The future parent then stays null, no move is
        // planned, and the command ends in a beep.
        const int index = parent->indexOfChild(first);
        if (index > 0)
            futureParentNode = parent->childAtIndex(index - 1);
    }
    const tavlocore::TXAssetPointer futureParent = assetForNode(futureParentNode);
    QList<Move> moves;
    // The Journal section takes no sections under it, so this case plans no moves either.
    if (futureParent && !(sections && manager->isJournalAsset(futureParent))) {
        for (HVTreeNode* node : roots)
            moves.append(Move{node->asset(), assetForNode(node->parent()), futureParent});
    }
    // Read once before anything moves; all the insertions below use this same index.
    const int endIndex = futureParentNode ? futureParentNode->numberOfChildren() : 0;

    // From here on there is no early return, so the announcement is always matched by the changed
    // call at the end.
    sections ? sectionDataSourceWillChange() : organizerDataSourceWillChange();
    bool refused = moves.size() < roots.size();
    if (!moves.isEmpty()) {
        performIgnoringNotifications([&] {
            const bool moved = performMovesAsOneStep("Indent", [&] {
                // Going backwards at a fixed index keeps the order. If the new parent has two
                // children, C goes in at 2, then B at 2 pushes C to 3, which gives B before C.
                for (auto move = moves.crbegin(); move != moves.crend(); ++move) {
                    // An asset is removed from its old parent before it is inserted under the new
                    // one. A failed removal skips the insertion, and either failure returns false,
                    // which rolls back the whole step.
                    const bool ok = sections
                        ? manager->removeChildSectionAssetFromParentAsset(move->asset, move->currentParent)
                            && manager->insertChildSectionAssetOfParentAssetAtIndex(move->asset, move->futureParent,
                                                                                    endIndex)
                        : manager->removeChildOrganizerAssetFromParentAsset(move->asset, move->currentParent)
                            && manager->insertChildOrganizerAssetOfParentAssetAtIndex(move->asset, move->futureParent,
                                                                                      endIndex);
                    if (!ok)
                        return false;
                }
                return true;
            });
            // The new parent is marked as expanded before the reload, so that the moved rows do
            // not vanish into a closed branch.
            if (moved)
                sections ? addItemAsExpandedSection(futureParentNode) : addItemAsExpandedOrganizerItem(futureParentNode);
            refused = refused || !moved;
        });
    }
    sections ? reloadSectionList() : reloadOrganizerList();
    if (refused)
        QApplication::beep();
    sections ? sectionDataSourceChanged() : organizerDataSourceChanged();
    refreshFiguresWithVariables();
}

// Moves each selected branch up one level, to the place right after its former parent. Unlike
// indenting, there is no common target: parent and position are worked out for each branch in
// turn.
void OrganizerController::outlineViewUnindentItems(controls::OutlineView* outlineView,
                                                   const QList<controls::OutlineItem>& items)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const auto library = assetLibrary();
    if (isProjectReadOnly() || !library)
        return;
    const bool sections = outlineView && outlineView == m_sectionsOutlineView;
    const std::optional<QList<HVTreeNode*>> movable = rootsToIndentInOutlineView(outlineView, items);
    if (!movable)
        return;
    const QList<HVTreeNode*>& roots = *movable;
    const HVTreeNode* root = sections ? rootSection() : rootOrganizer();
    // Tells the library which list of children to search, that of sections or that of items.
    const tavlocore::TXAssetLinkKind kind =
        sections ? tavlocore::TXAssetLinkKind::Section : tavlocore::TXAssetLinkKind::Item;

    sections ? sectionDataSourceWillChange() : organizerDataSourceWillChange();
    bool refused = false;
    performIgnoringNotifications([&] {
        const bool moved = performMovesAsOneStep("Outdent", [&] {
            // Backwards again, because each branch lands directly behind the parent: with X and Y
            // under P, Y goes after P first and X then slips in between, giving P, X, Y.
            for (auto node = roots.crbegin(); node != roots.crend(); ++node) {
                HVTreeNode* parent = (*node)->parent();
                HVTreeNode* grandparent = parent ? parent->parent() : nullptr;
                // A branch already at the top level is skipped and only causes the beep; the
                // others still move. A refusal by the model further down undoes them all.
                if (!parent || parent == root || !grandparent || !grandparent->asset()) {
                    refused = true;
                    continue;
                }
                const tavlocore::TXAssetPointer asset = (*node)->asset();
                // The model's own list: the outline shows some sections elsewhere.
                const int parentIndex =
                    library->indexOfChild(grandparent->asset()->uuid(), parent->asset()->uuid(), kind);
                // A parent at index 2 gives 3. When the library does not find the parent, its
                // place in the outline is used instead.
                const int index = parentIndex >= 0 ? parentIndex + 1 : grandparent->indexOfChild(parent) + 1;
                const bool ok = sections
                    ? manager->removeChildSectionAssetFromParentAsset(asset, parent->asset())
                        && manager->insertChildSectionAssetOfParentAssetAtIndex(asset, grandparent->asset(), index)
                    : manager->removeChildOrganizerAssetFromParentAsset(asset, parent->asset())
                        && manager->insertChildOrganizerAssetOfParentAssetAtIndex(asset, grandparent->asset(), index);
                if (!ok)
                    return false;
            }
            return true;
        });
        refused = refused || !moved;
    });
    sections ? reloadSectionList() : reloadOrganizerList();
    if (refused)
        QApplication::beep();
    sections ? sectionDataSourceChanged() : organizerDataSourceChanged();
    refreshFiguresWithVariables();
}

} // namespace organizer
