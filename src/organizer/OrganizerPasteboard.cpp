#include "organizer/OrganizerController.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/OutlineView.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QMimeData>

namespace organizer {

using namespace tavlocore;

namespace {

const QString kAssetUUIDType = QStringLiteral("com.quenfar.tavlo.AssetUUID");
const QString kRootAssetUUIDType = QStringLiteral("com.quenfar.tavlo.RootAssetUUID");
const QString kProjectUUIDType = QStringLiteral("com.quenfar.tavlo.ProjectUUID");
const QString kFromSectionsType = QStringLiteral("com.quenfar.tavlo.FromSections");
const QString kFromJournalType = QStringLiteral("com.quenfar.tavlo.FromJournal");
const QString kJournalSelectedType = QStringLiteral("com.quenfar.tavlo.JournalSelected");

// Nodes whose ancestors are not in the list.
QList<HVTreeNode*> rootBranchNodes(const QList<HVTreeNode*>& nodes)
{
    QList<HVTreeNode*> roots;
    for (HVTreeNode* node : nodes) {
        bool below = false;
        for (HVTreeNode* other : nodes)
            below = below || (other != node && node->isDescendantOf(other));
        if (!below)
            roots.append(node);
    }
    return roots;
}

} // namespace

QMimeData* OrganizerController::outlineViewPasteboardWriterForItem(controls::OutlineView* outlineView,
                                                                  controls::OutlineItem item)
{
    return outlineViewPasteboardWriterForItemAlwaysIncludeChildren(outlineView, nodeForItem(item), false);
}

QMimeData* OrganizerController::outlineViewPasteboardWriterForItemAlwaysIncludeChildren(
    controls::OutlineView* outlineView, HVTreeNode* item, bool alwaysIncludeChildren)
{
    const bool sections = outlineView == m_sectionsOutlineView;
    const std::shared_ptr<TXProject> owner = project();
    if (!item || !owner || (!sections && outlineView != m_organizerOutlineView) || item == m_sectionsTree.get()
        || item == m_organizerTree.get() || !item->asset())
        return nullptr;
    const TXAssetPointer asset = item->asset();
    const QList<HVTreeNode*> selected = sections ? selectedSectionNodes() : selectedOrganizerNodes();
    auto data = std::make_unique<QMimeData>();
    if (sections)
        data->setData(kFromSectionsType, QByteArray());
    if (!asset->isTypeOfOrganizerSpecialSection()) {
        data->setData(kAssetUUIDType, asset->uuid().toUtf8());
        data->setData(kProjectUUIDType, owner->uuid().toUtf8());
        bool belowAnother = false;
        for (HVTreeNode* other : selected)
            belowAnother = belowAnother || (other != item && item->isDescendantOf(other));
        if (!belowAnother)
            data->setData(kRootAssetUUIDType, asset->uuid().toUtf8());
    }
    if (!sections) {
        if (isJournalActive())
            data->setData(kFromJournalType, QByteArray());
        const QByteArray target = platform::dataFromPropertyList(
            TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*asset).propertyList(), platform::PropertyListFormat::Binary);
        // Under the MIME form the canvas reads, so that a copied row pastes there as a link.
        if (!target.isEmpty())
            data->setData(QStringLiteral("application/x-") + kTXBaseJumpTargetPasteboardType, target);
    }
    if (sections && isJournalInItems(selected))
        data->setData(kJournalSelectedType, QByteArray());

    // The package travels once, on the row that heads the selection.
    QList<HVTreeNode*> nodes;
    if (!selected.contains(item))
        nodes = {item};
    else if (selected.first() == item)
        nodes = (sections || alwaysIncludeChildren) ? rootBranchNodes(selected) : selected;
    if (!nodes.isEmpty()) {
        const auto library = owner->assetLibrary();
        TXAssetList assets;
        for (HVTreeNode* node : nodes) {
            const TXAssetPointer packed = node->asset();
            if (!packed || packed->isTypeOfOrganizerSpecialSection() || assets.contains(packed))
                continue;
            assets.append(packed);
            for (const TXAssetPointer& child : library->childrenOfAssetRecursively(packed, true)) {
                if (!assets.contains(child))
                    assets.append(child);
            }
        }
        if (!assets.isEmpty())
            data->setData(kTXProjectPackagePboardType,
                          TXProjectPackage::packageForProjectContainingAssets(owner, assets)->archive());
    }
    return data.release();
}

bool OrganizerController::outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(controls::OutlineView* outlineView,
                                                                                  const QMimeData* pasteboard,
                                                                                  HVTreeNode* node, int index,
                                                                                  bool asAliases)
{
    const std::shared_ptr<TXProject> owner = project();
    if (!owner || owner->isReadOnly() || !pasteboard || !pasteboard->hasFormat(kTXProjectPackagePboardType))
        return false;
    const bool sections = outlineView == m_sectionsOutlineView;
    if (!sections && pasteboard->hasFormat(kFromSectionsType))
        return false;
    // Aliases point at items of this very project, which a package copy is not.
    if (asAliases)
        return false;
    TXError error;
    const auto package =
        TXProjectPackage::packageForProjectFromData(owner, pasteboard->data(kTXProjectPackagePboardType), &error);
    if (!package) {
        platform::logLine(QStringLiteral("Organizer"),
                          QStringLiteral("Dropped items not read: %1").arg(error.localizedDescription));
        return false;
    }
    TXAssetPointer parent = node ? node->asset() : nullptr;
    if (!parent && !sections)
        parent = m_currentSectionAsset;
    bool imported = false;
    organizerDataSourceWillChange();
    performIgnoringNotifications(
        [&] { imported = package->importOrganizerItemsUnderParentAssetAtIndex(parent, index, &error); });
    reloadSectionList();
    reloadOrganizerList();
    organizerDataSourceChanged();
    if (!imported) {
        platform::logLine(QStringLiteral("Organizer"),
                          QStringLiteral("Dropped items not added: %1").arg(error.localizedDescription));
        return false;
    }
    if (!package->importedAssets().isEmpty()) {
        const QString first = package->importedAssets().front()->uuid();
        if (sections)
            selectSectionWithUUID(first);
        else
            selectOrganizerAssetWithUUID(first);
    }
    ++m_pasteCounter;
    return true;
}

// Rows from another project's window are copied in; moves within the project
// are the outline's own.
Qt::DropAction OrganizerController::outlineViewValidateDropProposedItemProposedChildIndex(
    controls::OutlineView* outlineView, const controls::DraggingInfo& info, controls::OutlineItem item, int)
{
    const std::shared_ptr<TXProject> owner = project();
    const QMimeData* pasteboard = info.draggingPasteboard;
    if (!owner || owner->isReadOnly() || !pasteboard || !pasteboard->hasFormat(kTXProjectPackagePboardType))
        return Qt::IgnoreAction;
    if (QString::fromUtf8(pasteboard->data(kProjectUUIDType)) == owner->uuid())
        return Qt::IgnoreAction;
    const bool sections = outlineView == m_sectionsOutlineView;
    if (!sections && pasteboard->hasFormat(kFromSectionsType))
        return Qt::IgnoreAction;
    HVTreeNode* node = item ? nodeForItem(item) : nullptr;
    if (node && node->asset() && node->asset()->isTypeOfOrganizerAlias())
        return Qt::IgnoreAction;
    return Qt::CopyAction;
}

bool OrganizerController::outlineViewAcceptDropItemChildIndex(controls::OutlineView* outlineView,
                                                              const controls::DraggingInfo& info,
                                                              controls::OutlineItem item, int index)
{
    if (outlineViewValidateDropProposedItemProposedChildIndex(outlineView, info, item, index) == Qt::IgnoreAction)
        return false;
    const int at = index == controls::OutlineView::DropOnItemIndex ? -1 : index;
    return outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(outlineView, info.draggingPasteboard,
                                                                     item ? nodeForItem(item) : nullptr, at, false);
}

} // namespace organizer
