// The outlines' data source and delegate answers, and renaming from the
// rows' title fields.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerHost.h"

#include "controls/lists/HVOutlineView.h"
#include "platform/RunLoop.h"
#include "platform/UndoStep.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

namespace organizer {

namespace {

// Ends the model reactions' suppression on every way out of a rename.
struct NotificationsBack {
    bool& ignore;
    // Writes false instead of restoring the value found at construction, so a suppression begun
    // earlier ends here too.
    ~NotificationsBack() { ignore = false; }
};

} // namespace

// Data source

int OrganizerController::outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView,
                                                          controls::OutlineItem item)
{
    // A null item asks about the top level, so the view's own tree answers; an outline that is
    // neither of the two, or an item without a node, has 0 children.
    HVTreeNode* node = nullptr;
    if (outlineView == m_sectionsOutlineView)
        node = item ? nodeForItem(item) : m_sectionsTree.get();
    else if (outlineView == m_organizerOutlineView)
        node = item ? nodeForItem(item) : m_organizerTree.get();
    return node ? node->numberOfChildren() : 0;
}

controls::OutlineItem OrganizerController::outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                                  controls::OutlineItem item)
{
    HVTreeNode* node = item ? nodeForItem(item)
                            : (outlineView == m_sectionsOutlineView ? m_sectionsTree.get() : m_organizerTree.get());
    return node ? node->childAtIndex(index) : nullptr;
}

bool OrganizerController::outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    HVTreeNode* node = item ? nodeForItem(item)
                            : (outlineView == m_sectionsOutlineView ? m_sectionsTree.get() : m_organizerTree.get());
    if (!node)
        return false;
    if (outlineView == m_sectionsOutlineView)
        return node->hasChildren();
    if (outlineView != m_organizerOutlineView)
        return false;
    // The order matters: a section asset stays expandable under a filter, while folders and other
    // parents do not. Without a filter a folder is expandable even when empty.
    const tavlocore::TXAssetPointer& asset = node->asset();
    if (asset && asset->isTypeOfOrganizerSection())
        return true;
    if (isFilterActive())
        return false;
    if (asset && asset->isTypeOfOrganizerFolder())
        return true;
    return node->hasChildren();
}

// Delegate

bool OrganizerController::outlineViewIsGroupItem(controls::OutlineView*, controls::OutlineItem item)
{
    const HVTreeNode* node = nodeForItem(item);
    // The tree roots have no parent and are no groups; a group is a direct child of either tree's
    // root, whichever outline asks.
    if (!node || !node->parent())
        return false;
    return node->parent() == m_sectionsTree.get() || node->parent() == m_organizerTree.get();
}

bool OrganizerController::outlineViewShouldShowOutlineCellForItem(controls::OutlineView* outlineView,
                                                                  controls::OutlineItem item)
{
    // Group rows go without an outline cell unless their asset is a folder divider. Selection uses
    // the same answer, so a change here also changes which rows can be selected.
    if (!outlineViewIsGroupItem(outlineView, item))
        return true;
    const tavlocore::TXAssetPointer asset = assetForNode(nodeForItem(item));
    return asset && asset->isTypeOfOrganizerFolderDivider();
}

bool OrganizerController::outlineViewShouldSelectItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    return outlineViewShouldShowOutlineCellForItem(outlineView, item);
}

void OrganizerController::outlineViewSelectionDidChange(controls::OutlineView* outlineView)
{
    if (outlineView == m_sectionsOutlineView)
        sectionSelectionChanged();
    else if (outlineView == m_organizerOutlineView)
        organizerSelectionChanged();
}

void OrganizerController::outlineViewKeyDown(controls::OutlineView*, QKeyEvent* event)
{
    if (m_projectController)
        m_projectController->keyDown(event);
}

void OrganizerController::outlineViewKeyUp(controls::OutlineView*, QKeyEvent* event)
{
    if (m_projectController)
        m_projectController->keyUp(event);
}

// Title editing

void OrganizerController::willBeginEditing(QLineEdit* field)
{
    if (!field)
        return;
    // The outline is asked for the row of the field's parent, so the title field must stay a
    // direct child of the row's view.
    const tavlocore::TXAssetPointer asset =
        assetForOrganizerRow(m_organizerOutlineView->rowForView(field->parentWidget()));
    // A journal entry's date is not edited, only its own title.
    if (asset && asset->isTypeOfOrganizerIdeaSpaceJournal())
        field->setText(asset->journalCustomTitle());
    // Stays set for the whole edit, until titleEditingDidAbort or takeOrganizerTitleFrom clears
    // it; a null field returns earlier and leaves it alone.
    m_ignoreNotifications = true;
}

void OrganizerController::titleEditingDidAbort(QLineEdit*)
{
    m_ignoreNotifications = false;
}

void OrganizerController::takeSectionTitleFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (!field)
        return;
    const tavlocore::TXAssetPointer section =
        assetForSectionRow(m_sectionsOutlineView->rowForView(field->parentWidget()));
    if (!section)
        return;
    const QString title = field->text().trimmed();
    // A title of nothing but spaces is refused and the stored one put back.
    if (title.isEmpty()) {
        field->setText(section->title());
        return;
    }
    if (!section->isTypeOfOrganizerSpecialSection()) {
        platform::UndoStep group(project() ? project()->undoManager() : nullptr);
        section->setTitle(title);
    }
    // Only a rename of the current section asks for a new organizer list, and the reload goes
    // through the main run loop instead of being called directly from here.
    if (section == m_currentSectionAsset)
        platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("delayedReloadOrganizerList"), 0,
                                                           [this] { delayedReloadOrganizerList(); });
}

void OrganizerController::takeOrganizerTitleFrom(QObject* sender)
{
    NotificationsBack back{m_ignoreNotifications};
    // The suppression from willBeginEditing ends before the title is stored, so the model change
    // below starts with the flag false; the early returns leave it false as well.
    m_ignoreNotifications = false;
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (!field)
        return;
    const int row = m_organizerOutlineView->rowForView(field->parentWidget());
    const tavlocore::TXAssetPointer asset = assetForOrganizerRow(row);
    if (!asset)
        return;
    // Links in figures that show the old title follow the new one.
    const QString oldLinkTitle = linkTitleOfAsset(*asset);
    const QString title = field->text().trimmed();
    const bool journalEntry = asset->isTypeOfOrganizerIdeaSpaceJournal();
    // A journal entry may be left empty, which stores an empty custom title; other assets get
    // their stored title back.
    if (!journalEntry && title.isEmpty()) {
        field->setText(asset->title());
        return;
    }
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    {
        // The inner scope ends the undo step before backlinks, field and drawing are dealt with.
        platform::UndoStep group(project() ? project()->undoManager() : nullptr);
        if (journalEntry) {
            asset->setJournalCustomTitle(title);
            if (manager)
                manager->updateHierarchyForJournalAsset(asset);
        } else {
            asset->setTitle(title);
        }
    }
    // Needs the link title read before the change, since the asset already carries the new title
    // here.
    syncTitleChangeToInlineBacklinks(asset, oldLinkTitle);
    // The field shows what was stored, while it still belongs to the row.
    if (m_organizerOutlineView->rowForView(field->parentWidget()) == row) {
        // A journal row is reloaded because its field held only the custom title during the edit.
        // For other rows just the trimming has to show: " Plan " becomes "Plan".
        if (journalEntry)
            m_organizerOutlineView->reloadDataForRowIndexesColumnIndexes({row}, {0});
        else if (field->text() != title)
            field->setText(title);
    }
    if (manager && asset->isTypeOfOrganizerIdeaSpace()) {
        // Without a drawing from the manager there is nothing to save; the shared pointer keeps
        // the drawing alive during the call.
        if (std::shared_ptr<tavlocore::TXBaseDrawing> drawing = manager->weakDrawingWithAsset(asset))
            manager->saveDrawingOnSuccessClearEdits(drawing, true);
    }
}

} // namespace organizer
