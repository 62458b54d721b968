// Keeping the outlines current with changes of the model.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"

#include "controls/lists/HVOutlineView.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>

namespace organizer {

namespace {

// These names identify queued calls: a new request replaces a waiting one of the same name. The
// first must stay spelled like the literal that delayedReloadSectionList cancels, or a direct
// reload would leave the queued one standing.
const QString kDelayedReloadSectionList = QStringLiteral("delayedReloadSectionList");
const QString kDelayedReloadOrganizerList = QStringLiteral("delayedReloadOrganizerList");
const QString kRefreshTrashItem = QStringLiteral("refreshTrashItem");

} // namespace

tavlocore::TXAssetPointer OrganizerController::assetOfNotification(const platform::Notification& notification)
{
    // The poster keeps the asset alive while it posts.
    tavlocore::TXAsset* asset = notification.objectAs<tavlocore::TXAsset>();
    // Turns the plain pointer into a shared one. For an object that no shared pointer owns this
    // gives null, where shared_from_this would throw.
    return asset ? asset->weak_from_this().lock() : nullptr;
}

tavlocore::TXAssetPointer OrganizerController::parentOfNotification(const platform::Notification& notification)
{
    // A notification without this key gives a null parent, which the handlers test for.
    return notification.userInfo.value(tavlocore::kTXOrganizerItemManagerParentAssetKey)
        .value<tavlocore::TXAssetPointer>();
}

void OrganizerController::sectionItemAdded(const platform::Notification&)
{
    if (m_ignoreNotifications)
        return;
    // Queued with no delay rather than run at once, so that a burst of additions ends in one
    // reload: each request cancels the one before it.
    platform::RunLoop::main().cancelAndPerformSelector(this, kDelayedReloadSectionList, 0,
                                                       [this] { delayedReloadSectionList(); });
}

void OrganizerController::sectionItemRemoved(const platform::Notification&)
{
    platform::RunLoop& loop = platform::RunLoop::main();
    // Requested ahead of the test below, so the trash item is brought up to date even while other
    // reactions are suppressed.
    loop.cancelAndPerformSelector(this, kRefreshTrashItem, 0, [this] { refreshTrashItem(); });
    if (m_ignoreNotifications)
        return;
    loop.cancelAndPerformSelector(this, kDelayedReloadSectionList, 0, [this] { delayedReloadSectionList(); });
}

void OrganizerController::organizerItemAdded(const platform::Notification& notification)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (m_ignoreNotifications || !manager)
        return;
    const tavlocore::TXAssetPointer asset = assetOfNotification(notification);
    const tavlocore::TXAssetPointer parent = parentOfNotification(notification);
    if (!asset || manager->isMaster(asset))
        return;
    // Items placed directly under one of the two master roots do not belong to the visible list,
    // so they cause neither a filter refresh nor a reload.
    for (const tavlocore::TXAssetPointer& root : {manager->masterIdeaspacesRootAsset(), manager->masterStencilsRootAsset()}) {
        if (parent && root && parent->isEqual(*root))
            return;
    }
    requestSmartFilterRefresh();
    // An addition to another section needs no reload, since the list shows only the current one
    // and is rebuilt when a section is opened.
    if (manager->sectionContainingOrganizerAsset(asset) == m_currentSectionAsset && asset->isTypeOfOrganizerContentItem())
        platform::RunLoop::main().cancelAndPerformSelector(this, kDelayedReloadOrganizerList, 0,
                                                           [this] { delayedReloadOrganizerList(); });
}

void OrganizerController::organizerItemRemoved(const platform::Notification& notification)
{
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.cancelAndPerformSelector(this, kRefreshTrashItem, 0, [this] { refreshTrashItem(); });
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (m_ignoreNotifications || !manager)
        return;
    // A null asset does not end the method, unlike in organizerItemAdded: the parent can still be
    // checked and the smart filters refreshed without it.
    const tavlocore::TXAssetPointer asset = assetOfNotification(notification);
    const tavlocore::TXAssetPointer parent = parentOfNotification(notification);
    for (const tavlocore::TXAssetPointer& root : {manager->masterIdeaspacesRootAsset(), manager->masterStencilsRootAsset()}) {
        if (parent && root && parent->isEqual(*root))
            return;
    }
    requestSmartFilterRefresh();
    // There is no test of the section as for additions, so the removal of a content item from any
    // section reloads the list.
    if (asset && asset->isTypeOfOrganizerContentItem())
        loop.cancelAndPerformSelector(this, kDelayedReloadOrganizerList, 0, [this] { delayedReloadOrganizerList(); });
}

void OrganizerController::journalAssetChanged(const platform::Notification&)
{
    if (m_ignoreNotifications)
        return;
    platform::RunLoop::main().cancelAndPerformSelector(this, kDelayedReloadOrganizerList, 0,
                                                       [this] { delayedReloadOrganizerList(); });
}

void OrganizerController::assetAdded(const platform::Notification& notification)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (m_ignoreNotifications || !manager)
        return;
    const tavlocore::TXAssetPointer asset = assetOfNotification(notification);
    if (!asset || manager->isMaster(asset) || !asset->isTypeOfOrganizerContentItem())
        return;
    // The rows themselves are left to organizerItemAdded; here only the results of an active
    // search are brought up to date.
    if (isFilterActive())
        performSearch();
}

void OrganizerController::assetRemoved(const platform::Notification& notification)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (m_ignoreNotifications || !manager)
        return;
    const tavlocore::TXAssetPointer asset = assetOfNotification(notification);
    if (!asset || manager->isMaster(asset))
        return;
    if (asset->isTypeOfOrganizerSection()) {
        // The same three steps as in delayedReloadSectionList, but at once instead of queued.
        sectionDataSourceWillChange();
        reloadSectionList();
        sectionDataSourceChanged();
    } else if (asset->isTypeOfOrganizerContentItem()) {
        requestSmartFilterRefresh();
        organizerDataSourceWillChange();
        reloadOrganizerList();
        organizerDataSourceChanged();
        // Searches after the reload, so that the search works on the new rows.
        if (isFilterActive())
            performSearch();
    }
}

// Counts as editing only when the focus is in a writable text field placed directly in a table
// cell view. The answer -1 matches no real row, so callers can compare without a separate test.
int OrganizerController::organizerRowBeingEdited() const
{
    auto* field = qobject_cast<controls::HVTextField*>(QApplication::focusWidget());
    if (!field || field->isReadOnly() || !qobject_cast<controls::TableCellView*>(field->parentWidget()))
        return -1;
    return m_organizerOutlineView->rowForView(field->parentWidget());
}

void OrganizerController::assetChanged(const platform::Notification& notification)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!m_projectController || m_ignoreNotifications || !manager)
        return;
    const tavlocore::TXAssetPointer asset = assetOfNotification(notification);
    if (!asset || manager->isMaster(asset))
        return;
    if (asset->isTypeOfOrganizerSection()) {
        HVTreeNode* node = sectionNodeForAsset(asset);
        const int row = node ? m_sectionsOutlineView->rowForItem(node) : -1;
        // A section without a row is only repainted around; there is nothing to load again.
        if (row >= 0)
            m_sectionsOutlineView->reloadDataForRowIndexesColumnIndexes({row}, {});
        m_sectionsOutlineView->viewport()->update();
    } else if (asset->isTypeOfOrganizerContentItem()) {
        requestSmartFilterRefresh();
        HVTreeNode* node = organizerNodeForAsset(asset);
        const int row = node ? m_organizerOutlineView->rowForItem(node) : -1;
        if (row >= 0) {
            // The edit in progress is left alone.
            if (row == organizerRowBeingEdited())
                return;
            m_organizerOutlineView->reloadDataForRowIndexesColumnIndexes({row}, {});
            refreshFlagsColumnWidth();
        }
        m_organizerOutlineView->viewport()->update();
        if (isFilterActive())
            performSearch();
    } else {
        return;
    }
    // The asset shown in whichever of the two content areas is active.
    const tavlocore::TXAssetPointer active = m_projectController->primarySubContentIsActive()
        ? m_projectController->primaryAsset()
        : m_projectController->secondaryAsset();
    const QString property = notification.userInfo.value(tavlocore::kTXAssetModifiedPropertyKey).toString();
    // A new preview image changes nothing in the inspector or the title, so it is left out. A
    // notification that names no property gives an empty string, which passes the test and does
    // refresh.
    if ((asset == active || asset == currentlySelectedOrganizerAsset()) && property != QLatin1String("previewImage")) {
        refreshInspector();
        m_projectController->refreshWindowTitle();
    }
}

void OrganizerController::assetLibraryRefreshed(const platform::Notification&)
{
    if (m_ignoreNotifications || !m_projectController)
        return;
    // With no edit in progress this is -1, and the loop below then takes every row.
    const int edited = organizerRowBeingEdited();
    QList<int> rows;
    for (int row = 0; row < m_organizerOutlineView->numberOfRows(); ++row) {
        if (row != edited)
            rows.append(row);
    }
    if (!rows.isEmpty())
        m_organizerOutlineView->reloadDataForRowIndexesColumnIndexes(rows, {});
    refreshFlagsColumnWidth();
}

void OrganizerController::refreshInspectorImmediately(bool immediately)
{
    if (m_projectController)
        m_projectController->refreshInspectorImmediately(immediately);
}

int OrganizerController::previewSizeHint() const
{
    const auto current = project();
    // Without a project or section the answer is 0, which the callers treat as the smallest size.
    if (!current || !m_currentSectionAsset)
        return 0;
    return current->organizerPreviewSizeHintForSectionUUID(m_currentSectionAsset->uuid());
}

// Hint 10 has no case of its own and gets 48 by the default, as does any hint not listed.
int OrganizerController::organizerImageSide() const
{
    switch (previewSizeHint()) {
    case 0: return 16;
    case 5: return 32;
    case 50: return 64;
    case 75: return 96;
    default: return 48;
    }
}

void OrganizerController::refreshPreviewImages()
{
    // Each size has its own user default for the margin, with 2 when it is not set. At hint 50
    // that makes a row height of 64 + 2 = 66 with an indentation of 14.
    auto margin = [](const char* key) {
        return int(defaults().unsignedForKeyWithDefault(QString::fromLatin1(key), 2));
    };
    int height = -1;
    int indentation = -1;
    switch (previewSizeHint()) {
    // The smallest size has a fixed height: a 16 image in a row of 22, with no margin setting.
    case 0: height = 22; indentation = 10; break;
    case 5: height = 32 + margin("Organizer Small Preview Row Margin"); indentation = 10; break;
    case 10: height = 48 + margin("Organizer Medium Preview Row Margin"); indentation = 12; break;
    case 50: height = 64 + margin("Organizer Large Preview Row Margin"); indentation = 14; break;
    case 75: height = 96 + margin("Organizer XLarge Preview Row Margin"); indentation = 16; break;
    default: break;
    }
    // A hint not listed above leaves height at -1, and the outline keeps its present geometry.
    if (height > 0) {
        // Header rows keep the sections' height only while the two differ.
        m_organizerOutlineView->setUniformRowHeights(height == m_sectionsOutlineView->rowHeight());
        m_organizerOutlineView->setRowHeight(height);
        m_organizerOutlineView->setIndentationPerLevel(indentation);
    }
    // Other row heights move the rows, which can push the selected one out of sight.
    const int selected = m_organizerOutlineView->selectedRow();
    if (selected >= 0)
        m_organizerOutlineView->scrollRowToVisible(selected);
}

} // namespace organizer
