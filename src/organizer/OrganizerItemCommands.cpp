// The organizer's commands on the selected rows: title editing, labels and
// pins, expansion, item steps and going to an item, and the per-section
// preview size, sorting and journal settings.
#include "organizer/OrganizerController.h"

#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/text/HVTextField.h"
#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoStep.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QLineEdit>
#include <QWidget>

namespace organizer {

namespace {

// isPinned reads and togglePinSelectedOrganizerItems writes the pin under this attribute key, so
// both have to use the same one.
const QString kPinnedKey = QStringLiteral("Pinned");

// The menu item's tag carries the command's value, such as a label or a sort method. A sender that
// is not a menu item counts as tag 0.
qint64 senderTag(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    return item ? item->tag() : 0;
}

// Labels and pins belong to the item an alias points to, so setting them on an alias row changes
// the target. An alias without a target is returned itself, and null stays null.
tavlocore::TXAssetPointer resolvedAlias(const tavlocore::TXAssetPointer& asset)
{
    if (asset && asset->isTypeOfOrganizerAlias() && asset->aliasTargetAsset())
        return asset->aliasTargetAsset();
    return asset;
}

// An item that never had the attribute, or a null asset, counts as not pinned.
bool isPinned(const tavlocore::TXAssetPointer& asset)
{
    const tavlocore::TXAssetPointer resolved = resolvedAlias(asset);
    return resolved && resolved->boolAttributeForKeyWithDefault(kPinnedKey, false);
}

// Nodes that have no row in the outline at the moment are left out. The outline must not be null.
QList<int> rowsOfNodes(controls::OutlineView* outline, const QList<HVTreeNode*>& nodes)
{
    QList<int> rows;
    for (HVTreeNode* node : nodes) {
        if (const int row = outline->rowForItem(node); row >= 0)
            rows.append(row);
    }
    return rows;
}

} // namespace

// Title editing

void OrganizerController::editTitleOfSelectedRowInOutlineView(controls::HVOutlineView* outlineView)
{
    if (!outlineView)
        return;
    const int row = outlineView->selectedRow();
    if (row < 0)
        return;
    // This user default, off unless set, leaves the editing to the outline's own column editing
    // and skips the direct focus below.
    if (defaults().boolForKeyWithDefault(QStringLiteral("NSOutlineView Use editColumn"), false)) {
        outlineView->editColumnRowWithEventSelect(0, row, nullptr, true);
        return;
    }
    // Scrolled into view, the row has its cell as the outline lays it out.
    outlineView->scrollRowToVisible(row);
    // The cast gives null for a row shown by another kind of view, and the command then does
    // nothing.
    auto* cell = qobject_cast<OrganizerTableCellView*>(outlineView->viewAtColumnRowMakeIfNecessary(0, row, true));
    if (!cell)
        return;
    // Item rows edit their title field; section and divider rows their only one.
    QLineEdit* field = outlineView == m_organizerOutlineView && cell->secondaryTextField() ? cell->secondaryTextField()
                                                                                           : cell->textField();
    if (!field || field->isReadOnly() || !field->isEnabled())
        return;
    field->setFocus(Qt::OtherFocusReason);
    // With the whole title selected, typing replaces it.
    if (!field->text().isEmpty())
        field->selectAll();
}

// Starts editing only in a writable project and for an item outside the trash; otherwise the
// command silently does nothing.
void OrganizerController::renameSelectedOrganizerItem(QObject*)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!m_projectController || m_projectController->isReadOnly() || !manager)
        return;
    const tavlocore::TXAssetPointer asset = assetForOrganizerRow(m_organizerOutlineView->selectedRow());
    if (!asset || manager->isAssetInTrash(asset))
        return;
    editTitleOfSelectedRowInOutlineView(m_organizerOutlineView);
}

void OrganizerController::renameSelectedSection(QObject*)
{
    if (!m_projectController || m_projectController->isReadOnly())
        return;
    const tavlocore::TXAssetPointer section = assetForSectionRow(m_sectionsOutlineView->selectedRow());
    // The special sections keep their names.
    if (!section || section->isTypeOfOrganizerSpecialSection())
        return;
    editTitleOfSelectedRowInOutlineView(m_sectionsOutlineView);
}

// Keeps an alert's first button in step with its text field: it is enabled only while the field
// contains text. Only line edits whose object name ends in "Required" take part, so the name given
// in gotoOrganizerItemAtCountNumber matters.
void OrganizerController::controlTextDidChange(const platform::Notification& notification)
{
    auto* field = qobject_cast<QLineEdit*>(notification.objectAs<QObject>());
    if (!field || !field->objectName().endsWith(QLatin1String("Required")))
        return;
    platform::setFirstButtonEnabledOfAlertHoldingWidget(field, hvcore::containsText(field->text()));
}

// Labels and pins

void OrganizerController::setSectionColorLabel(QObject* sender)
{
    if (!m_projectController || m_projectController->isReadOnly())
        return;
    // Negative tags become 0 before the conversion; as an unsigned number, -1 would turn into
    // 18446744073709551615.
    const quint64 label = quint64(qMax<qint64>(0, senderTag(sender)));
    const QList<HVTreeNode*> nodes = selectedSectionNodes();
    {
        // The step lives as long as this block, so the labels of all selected sections are set
        // within it and it is over before the rows are redrawn.
        platform::UndoStep step(project() ? project()->undoManager() : nullptr, "Set Label");
        for (HVTreeNode* node : nodes) {
            if (const tavlocore::TXAssetPointer asset = resolvedAlias(assetForNode(node)))
                asset->setUnsignedAttributeForKey(label, tavlocore::kTXAssetAttributeIdeaspaceImageIndex);
        }
    }
    m_sectionsOutlineView->reloadDataForRowIndexesColumnIndexes(rowsOfNodes(m_sectionsOutlineView, nodes), {});
}

// Does for items what setSectionColorLabel does for sections, and afterwards also refreshes the
// width of the flags column.
void OrganizerController::setOrganizerItemColorLabel(QObject* sender)
{
    if (!m_projectController || m_projectController->isReadOnly())
        return;
    const quint64 label = quint64(qMax<qint64>(0, senderTag(sender)));
    const QList<HVTreeNode*> nodes = selectedOrganizerNodes();
    {
        platform::UndoStep step(project() ? project()->undoManager() : nullptr, "Set Label");
        for (HVTreeNode* node : nodes) {
            if (const tavlocore::TXAssetPointer asset = resolvedAlias(assetForNode(node)))
                asset->setUnsignedAttributeForKey(label, tavlocore::kTXAssetAttributeIdeaspaceImageIndex);
        }
    }
    m_organizerOutlineView->reloadDataForRowIndexesColumnIndexes(rowsOfNodes(m_organizerOutlineView, nodes), {});
    refreshFlagsColumnWidth();
}

// Brings a mixed selection to one state. If any selected item is pinned, all are unpinned; only
// when none is are all pinned. With one of three pinned, the first call unpins it and the second
// pins all three.
void OrganizerController::togglePinSelectedOrganizerItems(QObject*)
{
    if (!m_projectController || m_projectController->isReadOnly())
        return;
    const QList<HVTreeNode*> nodes = selectedOrganizerNodes();
    if (nodes.isEmpty())
        return;
    bool anyPinned = false;
    for (HVTreeNode* node : nodes)
        anyPinned = anyPinned || isPinned(assetForNode(node));
    const bool pin = !anyPinned;
    {
        // The undo name follows the direction chosen above, not the state of single items.
        platform::UndoStep step(project() ? project()->undoManager() : nullptr, pin ? "Pin" : "Unpin");
        for (HVTreeNode* node : nodes) {
            if (const tavlocore::TXAssetPointer asset = resolvedAlias(assetForNode(node)))
                asset->setBoolAttributeForKey(pin, kPinnedKey);
        }
    }
    m_organizerOutlineView->reloadDataForRowIndexesColumnIndexes(rowsOfNodes(m_organizerOutlineView, nodes), {});
    refreshFlagsColumnWidth();
    // Only pinning brings the smart filters into view; unpinning leaves the layout alone.
    if (pin)
        revealSmartFiltersIfHidden();
}

// Looks at the rows' own assets without following aliases. One divider in the selection is enough
// for true.
bool OrganizerController::isDividerSelected() const
{
    for (HVTreeNode* node : selectedOrganizerNodes()) {
        const tavlocore::TXAssetPointer asset = assetForNode(node);
        if (asset && asset->isTypeOfOrganizerFolderDivider())
            return true;
    }
    return false;
}

void OrganizerController::revealSmartFiltersIfHidden()
{
    if (!m_filterSplitViewItem || !m_organizerSplitView || !m_smartFiltersTableView)
        return;
    const int minimum = m_filterSplitViewItem->minimumThickness();
    // The pane also counts as hidden when it is open but squeezed to its minimum height, or when
    // there is no filter view to measure.
    const bool hidden = m_filterSplitViewItem->isCollapsed() || !m_filterView || m_filterView->height() <= minimum;
    if (!hidden)
        return;
    m_filterSplitViewItem->setCollapsed(false);
    // Room for three table rows on top of the minimum: rows of 20 and a minimum of 30 give 95.
    const int height = m_smartFiltersTableView->rowHeight() * 3 + minimum + 5;
    // The divider is placed so that this height remains below it: in a split view 600 high with a
    // divider of 1, it goes to 504.
    m_organizerSplitView->setPositionOfDividerAtIndex(
        m_organizerSplitView->height() - height - m_organizerSplitView->dividerThickness(), 1);
    refreshFilterButtons();
}

// Expansion

void OrganizerController::expandSelectedOrganizerItems(QObject*)
{
    // Without a focused outline the command does nothing; the same holds for expanding all and
    // collapsing the selection.
    if (controls::HVOutlineView* outline = focusedOutlineView())
        outline->expandSelectedItems();
}

void OrganizerController::expandAllOrganizerItems(QObject*)
{
    if (controls::HVOutlineView* outline = focusedOutlineView())
        outline->expandAllItems();
}

void OrganizerController::collapseSelectedOrganizerItems(QObject*)
{
    if (controls::HVOutlineView* outline = focusedOutlineView())
        outline->collapseSelectedItems();
}

void OrganizerController::collapseAllOrganizerItems(QObject*)
{
    // On unless the user turns it off. When off, this command collapses the items outline wherever
    // the focus is; the other three expansion commands do not look at this setting.
    const bool usingFocus = defaults().boolForKeyWithDefault(QStringLiteral("ExpandCollapse Organizer Using Focus"), true);
    if (controls::HVOutlineView* outline = usingFocus ? focusedOutlineView() : m_organizerOutlineView.data())
        outline->collapseAllItems();
}

// Item steps and going to items

void OrganizerController::selectFirstOrganizerItem(QObject*)
{
    // The argument picks the primary content pane. The last, previous and next commands below pass
    // the same value.
    selectFirstOrganizerItemInPrimaryView(true);
}

void OrganizerController::selectLastOrganizerItem(QObject*)
{
    selectLastOrganizerItemInPrimaryView(true);
}

void OrganizerController::selectPreviousOrganizerItem(QObject*)
{
    selectPreviousOrganizerItemInPrimaryView(true);
}

void OrganizerController::selectNextOrganizerItem(QObject*)
{
    selectNextOrganizerItemInPrimaryView(true);
}

// Goes to the project's home item, or to the first organizer item when no home is set. An empty
// organizer leaves the window where it is.
void OrganizerController::gotoHome(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> current = project();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!m_projectController || !current || !manager)
        return;
    QString uuid = current->homeAssetUUID();
    if (uuid.isEmpty()) {
        if (const tavlocore::TXAssetPointer first = manager->firstOrganizerAsset())
            uuid = first->uuid();
    }
    if (uuid.isEmpty())
        return;
    // The jump goes through the window controller by UUID, so the organizer does not change the
    // pane's content itself.
    m_projectController->gotoJumpTargetInPrimaryView(
        tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(uuid), true);
}

void OrganizerController::gotoOrganizerItemAtCountNumber(QObject*)
{
    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Go To Organizer Item Number"));
    alert.setInformativeText(platform::localizedString(
        "Enter the Organizer item number that you would like to go to (see View > Show Count Column)."));
    const int go = alert.addButtonWithTitle(platform::localizedString("Go"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(go, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    auto* field = new QLineEdit(QStringLiteral("1"));
    // The name makes controlTextDidChange watch this field, so emptying it disables the Go button.
    field->setObjectName(QStringLiteral("Required"));
    field->setFixedSize(100, 24);
    // The field emits the signal itself, so the captured pointer is valid whenever this runs. The
    // initial "1" was set before the connection and triggers nothing.
    connect(field, &QLineEdit::textChanged, this, [this, field] {
        controlTextDidChange(platform::Notification{QString::fromLatin1(controls::kControlTextDidChangeNotification),
                                                    static_cast<QObject*>(field), {}});
    });
    alert.setAccessoryView(field);
    field->setFocus();
    if (alert.runModal() != go)
        return;
    // Text that is not a number converts to 0, which the next method treats as the first item.
    gotoOrganizerItemAtCountNumberValue(field->text().trimmed().toLongLong());
}

// Takes a number counted from 1 within the current section and goes to that item. Numbers out of
// range go to the nearest end and are not refused.
void OrganizerController::gotoOrganizerItemAtCountNumberValue(qint64 number)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!m_projectController || !manager || !m_currentSectionAsset)
        return;
    const tavlocore::TXAssetList items = manager->organizerAssetsUnderParentAsset(m_currentSectionAsset);
    if (items.isEmpty())
        return;
    // With five items, 0 gives index 0, 3 gives 2 and 99 gives 4. The lower limit is applied
    // before the subtraction, so even the smallest number cannot overflow.
    const qint64 index = qMin<qint64>(qMax<qint64>(number, 1) - 1, items.size() - 1);
    m_projectController->gotoJumpTargetInPrimaryView(
        tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(items.at(index)->uuid()), true);
}

// Settings

void OrganizerController::takePreviewSizeFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> current = project();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!current || !manager)
        return;
    const int hint = int(senderTag(sender));
    const QString sectionUUID = m_currentSectionAsset ? m_currentSectionAsset->uuid() : QString();
    bool thisSectionOnly = false;
    // The question only makes sense with several sections. With a single one, the size is stored
    // for all sections without asking.
    if (manager->hasMultipleSections()) {
        const QString title = m_currentSectionAsset ? m_currentSectionAsset->title() : QString();
        const int answer = hvcore::HVRunWarningAlert(
            platform::localizedString("Set Organizer Preview Size"),
            platform::localizedFormat(
                "Should this preview size change be applied to all sections or just this \"%@\" section?", {title}),
            platform::localizedString("All Sections"), platform::localizedString("This Section Only"));
        // Only the second button limits the change to this section; any other answer applies it to
        // all.
        thisSectionOnly = answer == platform::AlertSecondButtonReturn;
    }
    // The section's former hint is cleared whichever answer was given, before the new one is
    // stored, so an old size of its own does not linger beside a choice for all sections.
    current->clearOrganizerPreviewSizeHintForSectionUUID(sectionUUID);
    current->setOrganizerPreviewSizeHintForSectionUUID(hint, thisSectionOnly ? sectionUUID : QString());
    organizerDataSourceWillChange();
    // The images are refreshed before the reload, so the rows are rebuilt with pictures of the new
    // size.
    refreshPreviewImages();
    reloadOrganizerList();
    organizerDataSourceChanged();
}

// Sorts the selected section together with its siblings, not the sections below it. The sender's
// tag is the sort method.
void OrganizerController::takeSectionSortByFrom(QObject* sender)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const int row = m_sectionsOutlineView ? m_sectionsOutlineView->selectedRow() : -1;
    HVTreeNode* node = row >= 0 ? nodeForItem(m_sectionsOutlineView->itemAtRow(row)) : nullptr;
    const tavlocore::TXAssetPointer section = assetForNode(node);
    const tavlocore::TXAssetPointer parent = node ? assetForNode(node->parent()) : nullptr;
    if (!manager || !section || !parent)
        return;
    // The UUID is noted before the sort because row numbers change with it; the selection is
    // restored from the UUID after the reload.
    const QString uuid = section->uuid();
    sectionDataSourceWillChange();
    // The undo step is created inside the callback, so it also ends while notifications are still
    // being ignored.
    performIgnoringNotifications([&] {
        platform::UndoStep step(project() ? project()->undoManager() : nullptr, "Sort");
        manager->sortChildSectionsOfParentAssetUsingMethod(parent, quint32(senderTag(sender)));
    });
    reloadSectionList();
    sectionDataSourceChanged();
    selectSectionWithUUID(uuid);
}

// The counterpart for items: sorts the children of the selected item's parent, and needs a
// selected row to know which parent is meant.
void OrganizerController::takeSortByFrom(QObject* sender)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const int row = m_organizerOutlineView ? m_organizerOutlineView->selectedRow() : -1;
    HVTreeNode* node = row >= 0 ? nodeForItem(m_organizerOutlineView->itemAtRow(row)) : nullptr;
    const tavlocore::TXAssetPointer asset = assetForNode(node);
    const tavlocore::TXAssetPointer parent = node ? assetForNode(node->parent()) : nullptr;
    if (!manager || !asset || !parent)
        return;
    organizerDataSourceWillChange();
    performIgnoringNotifications([&] {
        platform::UndoStep step(project() ? project()->undoManager() : nullptr, "Sort");
        manager->sortChildrenOfParentAssetUsingMethod(parent, quint32(senderTag(sender)));
    });
    reloadOrganizerList();
    organizerDataSourceChanged();
    // The node is looked up anew by its asset after the reload. If the asset has no node, nothing
    // is selected.
    if (HVTreeNode* selected = organizerNodeForAsset(asset))
        revealAndSelectOrganizerNodeQuietly(selected);
}

void OrganizerController::takeJournalSortYearsFrom(QObject* sender)
{
    takeJournalSortFrom(sender, true);
}

void OrganizerController::takeJournalSortMonthsFrom(QObject* sender)
{
    takeJournalSortFrom(sender, false);
}

// Tag 7 is new to old; the project keeps the order, and the user's
// default follows it under "Journal Sort Set Global".
void OrganizerController::takeJournalSortFrom(QObject* sender, bool years)
{
    const std::shared_ptr<tavlocore::TXProject> current = project();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!current || !manager)
        return;
    // Any other tag, including the 0 of a sender that is not a menu item, means old to new.
    const bool descending = senderTag(sender) == 7;
    if (years)
        current->setOrganizerJournalJournalSortYearsDescending(descending);
    else
        current->setOrganizerJournalJournalSortMonthsDescending(descending);
    // On unless the user turns it off: the choice made for this project is then also written to
    // the user defaults, under a key of its own for years and for months.
    if (defaults().boolForKeyWithDefault(QStringLiteral("Journal Sort Set Global"), true))
        defaults().setBoolForKey(descending, years ? QStringLiteral("Journal Sort Years Descending")
                                                   : QStringLiteral("Journal Sort Months Descending"));
    organizerDataSourceWillChange();
    performIgnoringNotifications([&] {
        platform::UndoStep step(current->undoManager(), "Sort");
        // The new order has to be stored in the project before this call, which is given no order
        // of its own.
        manager->reSortJournal();
    });
    reloadOrganizerList();
    organizerDataSourceChanged();
}

// Takes the date format from the menu item's represented object; a sender without one changes
// nothing. Filtered and unfiltered lists have separate formats, and the choice goes to whichever
// is showing now.
void OrganizerController::takeJournalDateFormatFrom(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    const QString format = item ? item->representedObject().toString() : QString();
    if (format.isEmpty())
        return;
    if (isFilterActive()) {
        defaults().setObjectForKey(format, QStringLiteral("Journal Filtered Entry Date Format"));
        // The user default and the member are set together, so the stored choice and the one held
        // by this controller agree before the list is reloaded.
        m_journalFilteredIdeaSpaceDateFormat = format;
    } else {
        defaults().setObjectForKey(format, QStringLiteral("Journal Entry Date Format"));
        m_journalIdeaSpaceDateFormat = format;
    }
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
}

} // namespace organizer
