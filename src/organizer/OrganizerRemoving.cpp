// Moving sections and items to the Trash or the Archive, with the questions
// asked first. Nothing is destroyed here: the Trash empties when the
// project closes.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>

namespace organizer {

namespace {

// The option says which command was chosen, not where the items end up: Archive moves without the
// general question, while Delete may ask and can still end in the Archive.
constexpr int kRemoveOptionsDelete = 0;
constexpr int kRemoveOptionsArchive = 2;

enum class Confirmation { Cancel, Trash, Archive };

// Cutting at both characters copes with either line ending: "Plan\r\nDraft" first becomes "Plan\r"
// and then "Plan".
QString firstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\r'), 0, 0);
}

// The critical question before items go to the Trash; the Archive is offered
// unless some item lies there already.
Confirmation confirmRemoval(bool sections, const QList<HVTreeNode*>& items, bool alreadyArchived)
{
    // Set only for a single item. The caller has already dropped nodes without an asset.
    const tavlocore::TXAssetPointer only = items.size() == 1 ? items.first()->asset() : nullptr;
    const QString title = only ? only->title() : QString();
    // False for several items and also for one without a usable title, so the message never quotes
    // an empty name. When it is true, only cannot be null, which the type checks below depend on.
    const bool one = only && hvcore::containsText(title);
    QString message;
    if (sections) {
        message = one ? platform::localizedString("Delete Section \"%1\"?").arg(title)
                      : platform::localizedString("Delete Selected Sections?");
    } else if (!one) {
        message = platform::localizedString("Delete Selected Organizer Items?");
    } else if (only->isTypeOfOrganizerFolder()) {
        message = platform::localizedString("Delete Folder \"%1\"?").arg(title);
    } else if (only->isTypeOfOrganizerDocument()) {
        message = platform::localizedString("Delete Organizer Document \"%1\"?").arg(title);
    } else {
        message = platform::localizedString("Delete Idea Space \"%1\"?").arg(title);
    }
    // Counts items, unlike one, which also needs a title: a single untitled section gets the
    // singular button text under the general question.
    const bool single = items.size() == 1;
    const QString trashButton =
        (sections ? platform::localizedString(single ? "%1 Delete Section to Trash" : "%1 Delete Sections to Trash")
                  : platform::localizedString("%1 Delete to Trash"))
            .arg(hvcore::warningEmoji());
    // An empty title stands for no Archive choice. The extra paragraph and the third button's
    // shortcut depend on the same flag, so the three must change together.
    const QString archiveButton =
        alreadyArchived
            ? QString()
            : (sections ? platform::localizedString(single ? "%1 Move Section to Archive" : "%1 Move Sections to Archive")
                        : platform::localizedString("%1 Move to Archive"))
                  .arg(hvcore::folderEmoji());
    QString text = sections
        ? platform::localizedString("Are you sure you wish to delete the selected sections? These sections, along "
                                    "with any child sections, idea spaces, and folders they contain, will be moved to "
                                    "this project's Trash section then permanently deleted when the project is closed.")
        : platform::localizedString("Are you sure you wish to delete the selected Organizer items? These items, along "
                                    "with any child idea spaces and folders they contain, will be moved to this "
                                    "project's Trash section then permanently deleted when the project is closed.");
    if (!alreadyArchived)
        text += platform::localizedString(
            "\r\rAlternatively you can move the selected items to the Archive section instead.");

    // Cancel is the first button, the Trash the second and the Archive the third. The shortcuts
    // and the switch below refer to these positions, so reordering the titles would change what
    // each answer does.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        message, platform::localizedString("Cancel"), trashButton, archiveButton, text);
    alert.setAlertStyle(platform::AlertStyle::Critical);
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::CTRL | Qt::Key_D));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    if (!alreadyArchived)
        alert.setKeyEquivalentForButton(platform::AlertThirdButtonReturn, QKeySequence(Qt::CTRL | Qt::Key_M));
    switch (alert.runModal()) {
    case platform::AlertSecondButtonReturn: return Confirmation::Trash;
    case platform::AlertThirdButtonReturn: return Confirmation::Archive;
    // Any result other than the second or third button counts as Cancel, so an unexpected answer
    // moves nothing.
    default: return Confirmation::Cancel;
    }
}

} // namespace

// Picks the sibling before the first removed item, or its parent when there is none, but not the
// root. Removing the second and third children of a folder selects the first; removing the first
// selects the folder. It returns a UUID because the move rebuilds the tree and the nodes are
// replaced.
QString OrganizerController::uuidToSelectAfterRemovingItems(const QList<HVTreeNode*>& items, const HVTreeNode* root)
{
    HVTreeNode* first = items.isEmpty() ? nullptr : items.first();
    HVTreeNode* parent = first ? first->parent() : nullptr;
    if (!parent)
        return {};
    const int index = parent->indexOfChild(first);
    HVTreeNode* chosen = index > 0 ? parent->childAtIndex(index - 1) : (parent == root ? nullptr : parent);
    return chosen && chosen->asset() ? chosen->asset()->uuid() : QString();
}

void OrganizerController::refreshFiguresWithVariables()
{
    if (const auto current = project())
        current->refreshFiguresWithVariables();
}

// Carries the outline's own remove request into the shared handler as a deletion. Null nodes may
// pass through here, since the handler filters them.
void OrganizerController::outlineViewRemoveItems(controls::OutlineView* outlineView,
                                                 const QList<controls::OutlineItem>& items)
{
    QList<HVTreeNode*> nodes;
    for (controls::OutlineItem item : items)
        nodes.append(nodeForItem(item));
    handleRemoveItemsInOutlineViewOptions(nodes, outlineView, kRemoveOptionsDelete);
}

void OrganizerController::deleteSelectedSections(QObject*)
{
    handleRemoveItemsInOutlineViewOptions(selectedSectionNodes(), m_sectionsOutlineView, kRemoveOptionsDelete);
}

void OrganizerController::archiveSelectedSections(QObject*)
{
    handleRemoveItemsInOutlineViewOptions(selectedSectionNodes(), m_sectionsOutlineView, kRemoveOptionsArchive);
}

void OrganizerController::deleteSelectedOrganizerItems(QObject*)
{
    handleRemoveItemsInOutlineViewOptions(selectedOrganizerNodes(), m_organizerOutlineView, kRemoveOptionsDelete);
}

void OrganizerController::archiveSelectedOrganizerItems(QObject*)
{
    handleRemoveItemsInOutlineViewOptions(selectedOrganizerNodes(), m_organizerOutlineView, kRemoveOptionsArchive);
}

// All removal commands meet here. The items are filtered and refused cases are answered first,
// then come the questions, and only then the move, between the two halves of the reload bracket.
// Each return before the move leaves the sections and items as they were.
void OrganizerController::handleRemoveItemsInOutlineViewOptions(const QList<HVTreeNode*>& givenItems,
                                                                controls::OutlineView* outlineView, int options)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (isProjectReadOnly())
        return;
    // Both flags are false for a null or unrelated outline, so the test below ends the call for
    // it. The sections outline also counts only while it is visible.
    const bool sections = outlineView && outlineView == m_sectionsOutlineView;
    const bool organizerItems = outlineView && outlineView == m_organizerOutlineView;
    if (!organizerItems && (!sections || !isSectionsVisible())) {
        refreshFiguresWithVariables();
        return;
    }
    QList<HVTreeNode*> items;
    for (HVTreeNode* node : givenItems) {
        if (node && node->asset())
            items.append(node);
    }
    m_projectController->activateSelectionTool();
    if (sections) {
        // A selected special section stops the whole command. Otherwise special roots that are
        // among the items are merely dropped and the rest goes on.
        if (isSpecialSectionSelected())
            return;
        const QList<HVTreeNode*> special = specialSectionRootItems();
        items.removeIf([&special](HVTreeNode* node) { return special.contains(node); });
    }
    if (items.isEmpty())
        return;
    // Only deletion is refused for items in the Trash; archiving passes, so they can still be
    // moved from there to the Archive.
    if (options != kRemoveOptionsArchive && isItemInTrash(items)) {
        hvcore::HVRunWarningAlert(
            platform::localizedString("Items In Trash"),
            platform::localizedString("Items within the Trash will be automatically deleted when the project is closed."));
        return;
    }
    const bool alreadyArchived = isItemInArchive(items);
    if (options == kRemoveOptionsArchive && alreadyArchived) {
        hvcore::HVRunInformationalAlert(platform::localizedString("Items Already Archived"),
                                        platform::localizedString("These items are already in the Archive section."));
        return;
    }
    // Moving a node takes its descendants along, so only the topmost of the chosen nodes are
    // moved. Moving a chosen child as well would pull it out of its folder.
    const QList<HVTreeNode*> roots = HVTreeNode::rootBranchNodesFromNodesInArray(items);
    if (sections) {
        const QList<HVTreeNode*> ordinary = sectionRootItems();
        // At least one ordinary top-level section has to remain. With three of them, choosing two
        // goes on and choosing all three stops here, for archiving as well as for deletion.
        const bool all = !ordinary.isEmpty()
            && std::all_of(ordinary.begin(), ordinary.end(), [&roots](HVTreeNode* node) { return roots.contains(node); });
        if (all) {
            hvcore::HVRunWarningAlert(platform::localizedString("Unable To Delete Sections"),
                                      platform::localizedString("Sorry, you cannot remove all sections in your project."));
            return;
        }
    }

    bool toArchive = options == kRemoveOptionsArchive;
    // Deleting sections always asks. Other items ask only if they or their descendants hold
    // content, so empty ones go to the Trash without this question.
    const bool asks = options == kRemoveOptionsDelete
        && (sections || organizerItemsContainFiguresOrScribblesIncludeChildren(items, true));
    if (asks) {
        const Confirmation answer = confirmRemoval(sections, items, alreadyArchived);
        if (answer == Confirmation::Cancel)
            return;
        // The answer can turn a deletion into an archiving, so the code below must test toArchive
        // and no longer options.
        toArchive = answer == Confirmation::Archive;
    }
    // Aliases matter only for items bound for the Trash, and this check comes after the question
    // because the answer may have chosen the Archive. Descendants are included, since they move
    // with their parents.
    if (organizerItems && !toArchive) {
        const auto library = assetLibrary();
        for (const tavlocore::TXAssetPointer& asset : assetsForItemsIncludeChildren(items, true)) {
            const tavlocore::TXAssetList aliases = library->aliasTargetAssetsToAssetUUID(asset->uuid());
            if (aliases.isEmpty())
                continue;
            const int answer = hvcore::HVRunWarningAlert(
                platform::localizedString("Organizer Alias Exists"),
                platform::localizedString("An Organizer alias to \"%1\" exists. Continuing the deletion will "
                                          "invalidate that alias. Do you wish to continue?")
                    .arg(firstLine(asset->title())),
                platform::localizedString("Cancel"), platform::localizedString("Jump to Alias"),
                platform::localizedString("Continue Deletion"));
            if (answer == platform::AlertFirstButtonReturn)
                return;
            // Jumping to the alias gives up the deletion. If there are several aliases, the first
            // one is shown.
            if (answer == platform::AlertSecondButtonReturn) {
                m_projectController->gotoJumpTargetInPrimaryView(
                    tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(aliases.first()->uuid()),
                    m_projectController->primarySubContentIsActive());
                return;
            }
            // The question is asked for the first item found with an alias; choosing to continue
            // covers the remaining ones too.
            break;
        }
    }

    const tavlocore::TXAssetPointer destination = toArchive ? manager->archiveAsset() : manager->trashAsset();
    // Worked out before the move, while the nodes still have their old parents and positions.
    const QString reselect = uuidToSelectAfterRemovingItems(items, sections ? rootSection() : rootOrganizer());
    const char* undoName = toArchive ? "Move to Archive" : "Move to Trash";
    bool moved = false;
    // Kept as a function so that the same moves can run inside either outline's bracket; the
    // outcome comes back through moved.
    const auto moveAll = [&] {
        moved = performMovesAsOneStep(undoName, [&] {
            for (HVTreeNode* node : roots) {
                const tavlocore::TXAssetPointer asset = node->asset();
                const tavlocore::TXAssetPointer parent = assetForNode(node->parent());
                // The insertion is tried only if the removal succeeded. A false result from either
                // ends the loop and makes the whole step fail, so no later item is moved.
                const bool ok = sections
                    ? manager->removeChildSectionAssetFromParentAsset(asset, parent)
                        && manager->insertChildSectionAssetOfParentAssetAtIndex(asset, destination, -1)
                    : manager->removeChildOrganizerAssetFromParentAsset(asset, parent)
                        && manager->insertChildOrganizerAssetOfParentAssetAtIndex(asset, destination, -1);
                if (!ok)
                    return false;
            }
            // Tidying the journal belongs to the same step as the moves, and it is reached only
            // when all of them succeeded.
            if (organizerItems && isJournalActive())
                manager->tidyJournalSection();
            return true;
        });
    };
    controls::OutlineView* outline = sections ? static_cast<controls::OutlineView*>(m_sectionsOutlineView)
                                              : static_cast<controls::OutlineView*>(m_organizerOutlineView);
    if (sections) {
        // The order is fixed: save the state of the old rows, move, rebuild the tree, then show
        // it. Notifications are ignored during the moves because the reload follows here
        // explicitly. The rebuild also runs after a refused move, so the bracket is closed in both
        // cases.
        sectionDataSourceWillChange();
        performIgnoringNotifications(moveAll);
        reloadSectionList();
        sectionDataSourceChanged();
    } else {
        organizerDataSourceWillChange();
        performIgnoringNotifications(moveAll);
        reloadOrganizerList();
        organizerDataSourceChanged();
    }
    if (!moved) {
        // The model refused a move; everything went back where it was.
        QApplication::beep();
        refreshFiguresWithVariables();
        return;
    }
    // The old nodes are no longer part of the current tree, so the UUID is looked up in the
    // rebuilt one. With no UUID or no match, nothing is selected here.
    if (HVTreeNode* node = reselect.isEmpty() ? nullptr
                           : sections         ? sectionNodeForUUID(reselect)
                                              : organizerNodeForUUID(reselect)) {
        const int row = outline->rowForItem(node);
        // A node inside a collapsed parent has no row; the selection is then left as the reload
        // restored it.
        if (row >= 0) {
            outline->selectRowIndexesByExtendingSelection({row}, false);
            outline->scrollRowToVisible(row);
        }
    }
    refreshFiguresWithVariables();
}

} // namespace organizer
