// Masters dragged within the panel (reordering), copied with Option, and
// dropped from other windows.
#include "project/MastersController.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "platform/UndoStep.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include <QMimeData>
#include <QWidget>

#include <cmath>
#include <optional>

namespace project {

using tavlocore::TXAssetList;
using tavlocore::TXAssetPointer;

namespace {

const QString kRowKey = QStringLiteral("row");
// A row item is a small property list; anything larger is no row of this table.
constexpr qsizetype kMaximumRowItemSize = 1024;

bool isOnlyOptionHeld(Qt::KeyboardModifiers modifiers)
{
    // Masking leaves out other Qt flags such as the keypad one, so they do not spoil the match.
    // Option with Shift fails, because the masked value then has two bits set.
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        == Qt::AltModifier;
}

// The row an item names: a whole number below `rows`; none for anything else.
std::optional<int> rowOfItem(const QMimeData& item, int rows)
{
    if (!platform::pasteboardHasType(item, kMastersTableInfoPboardType))
        return std::nullopt;
    const QByteArray data = platform::pasteboardDataForType(item, kMastersTableInfoPboardType);
    if (data.isEmpty() || data.size() > kMaximumRowItemSize)
        return std::nullopt;
    // Data that is not a map, or has no row key, gives an invalid variant here and ends in the
    // default case below.
    const QVariant value = platform::propertyListFromData(data).toMap().value(kRowKey);
    double row = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        row = value.toDouble();
        break;
    default:
        return std::nullopt;
    }
    // With four rows, 2.0 passes while 2.5, -1 and 4 are refused. The range is settled before the
    // cast, so the conversion to int cannot overflow.
    if (!std::isfinite(row) || row != std::floor(row) || row < 0 || row >= rows)
        return std::nullopt;
    return int(row);
}

// Looks at the type alone; rowOfItem() reads and checks the contents when the drop is carried out.
bool carriesTableInfo(const controls::DraggingInfo& info)
{
    for (const QMimeData* item : info.pasteboardItems())
        if (item && platform::pasteboardHasType(*item, kMastersTableInfoPboardType))
            return true;
    return false;
}

bool carriesPackage(const controls::DraggingInfo& info)
{
    for (const QMimeData* item : info.pasteboardItems())
        if (item && platform::pasteboardHasType(*item, tavlocore::kTXProjectPackagePboardType))
            return true;
    return false;
}

} // namespace

// Lists each row's asset followed by its descendants, so a package made from the result holds
// whole subtrees. Rows without an asset are skipped, and without a library the list is empty.
TXAssetList MastersController::packedAssetsOfRows(const QList<int>& rows) const
{
    const auto library = assetLibrary();
    TXAssetList assets;
    if (!library)
        return assets;
    for (int row : rows) {
        const TXAssetPointer asset = assetAtRow(row);
        if (!asset)
            continue;
        assets.append(asset);
        assets.append(library->childrenOfAssetRecursively(asset, false));
    }
    return assets;
}

// Gives each dragged row an item with its row number, for reordering, and adds a project package
// for copying where needed. With rows 1 and 3 selected, item 1 holds its number and the package of
// both, and item 3 holds just its number.
QMimeData* MastersController::tableViewPasteboardWriterForRow(controls::TableView* tableView, int row)
{
    if (!isMastersTable(tableView) || !assetAtRow(row))
        return nullptr;
    auto* item = new QMimeData;
    platform::setPasteboardDataForType(*item, platform::dataFromPropertyList(QVariantMap{{kRowKey, row}}),
                                       kMastersTableInfoPboardType);
    const QList<int> selected = m_mastersTableView->selectedRowIndexes();
    const bool isSelected = selected.contains(row);
    // The first selected row's item carries the package of the whole selection.
    if (isSelected && selected.first() != row)
        return item;
    const auto current = project();
    // A row dragged from outside the selection is packed alone, without the selected rows.
    const TXAssetList assets = packedAssetsOfRows(isSelected ? selected : QList<int>{row});
    if (current && !assets.isEmpty())
        if (const auto package = tavlocore::TXProjectPackage::packageForProjectContainingAssets(current, assets))
            platform::setPasteboardDataForType(*item, package->archive(), tavlocore::kTXProjectPackagePboardType);
    return item;
}

Qt::DropAction MastersController::tableViewValidateDropProposedRowProposedDropOperation(
    controls::TableView* tableView, const controls::DraggingInfo& info, int,
    controls::TableViewDropOperation operation)
{
    const auto current = project();
    // Only drops between rows are taken, never on to a row, since a drop here sets a position in
    // the list.
    if (!isMastersTable(tableView) || operation != controls::TableViewDropOperation::Above || !current
        || current->isReadOnly())
        return Qt::IgnoreAction;
    const auto* source = qobject_cast<const QWidget*>(info.draggingSource);
    // A drag from another application has no source widget, so it counts as coming from another
    // window and needs a package.
    const bool sameWindow = source && source->window() == m_mastersTableView->window();
    if (sameWindow && !isOnlyOptionHeld(info.modifiers))
        return carriesTableInfo(info) || carriesPackage(info) ? Qt::MoveAction : Qt::IgnoreAction;
    // Reached by drags from other windows and by Option drags within this one. Both copy, so a row
    // number alone is not enough.
    return carriesPackage(info) ? Qt::CopyAction : Qt::IgnoreAction;
}

bool MastersController::tableViewAcceptDropRowDropOperation(controls::TableView* tableView,
                                                           const controls::DraggingInfo& info, int row,
                                                           controls::TableViewDropOperation)
{
    if (!isMastersTable(tableView))
        return false;
    const auto* source = qobject_cast<const QWidget*>(info.draggingSource);
    const bool sameWindow = source && source->window() == m_mastersTableView->window();
    // The same test as in validation, so the drop does what the drag cursor announced: move
    // without Option, copy with it.
    if (sameWindow && !isOnlyOptionHeld(info.modifiers)) {
        // Row numbers mean rows of this list only.
        if (carriesTableInfo(info) && info.draggingSource == m_mastersTableView)
            reorderDraggedRowsToRow(info, row);
        return true;
    }
    // An Option drag thus imports the package as new masters, just as a paste does.
    return tableViewPasteItemsToRowFromPasteboard(tableView, row, info.draggingPasteboard);
}

// Moves the dragged masters to the drop position in the order of the drag's items, within one undo
// step, and then restores the selection held before.
void MastersController::reorderDraggedRowsToRow(const controls::DraggingInfo& info, int row)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const TXAssetPointer root = masterAsset();
    const auto current = project();
    if (!manager || !root || !current || current->isReadOnly())
        return;
    const TXAssetPointer remembered = selectedAsset();
    // A copy of the list, so the dragged row numbers keep their meaning while the masters are
    // being moved.
    const TXAssetList rows = m_resultingMasterAssets;
    const int dropRow = std::clamp(row, 0, int(rows.size()));
    int index = dropRow;
    {
        platform::UndoStep step(current->undoManager(), "Move");
        for (const QMimeData* item : info.pasteboardItems()) {
            const std::optional<int> dragged = item ? rowOfItem(*item, int(rows.size())) : std::nullopt;
            if (!dragged)
                continue;
            const TXAssetPointer asset = rows.at(*dragged);
            // Gone from the list since the drag began.
            if (manager->parentOfOrganizerAsset(asset) != root)
                continue;
            // Taking out a row above the drop moves the target up by one. For A B C D with A and C
            // dropped at row 3, A goes in at 2, giving B C A D; the index returns to 3, drops to 2
            // for C, and the result is B A C D.
            if (*dragged < dropRow)
                --index;
            manager->removeChildOrganizerAssetFromParentAsset(asset, root);
            manager->insertChildOrganizerAssetOfParentAssetAtIndex(asset, root, index);
            // The next dragged master goes right after this one, which keeps their order.
            ++index;
        }
    }
    reloadResults();
    selectAsset(remembered);
}

} // namespace project
