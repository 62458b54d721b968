// Layer rows dragged into another order within the layers popover's table.
#include "inspector/LayersDetailsPopoverController.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMimeData>

#include <algorithm>
#include <optional>

namespace inspector {

namespace {

const QString kRowKey = QStringLiteral("row");
// A row item is a few bytes; anything larger is no row of this table.
constexpr qsizetype kMaximumRowItemSize = 256;

// The row an item carries: a JSON object whose "row" is a whole number
// within the rows; none for anything else.
std::optional<int> draggedRowOfItem(const QMimeData& item, int rows)
{
    if (!item.hasFormat(kLayersTableInfoType))
        return std::nullopt;
    const QByteArray data = item.data(kLayersTableInfoType);
    if (data.size() > kMaximumRowItemSize)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(data);
    const QJsonValue value = document.object().value(kRowKey);
    if (!value.isDouble())
        return std::nullopt;
    const double row = value.toDouble();
    if (row != double(qint64(row)) || row < 0 || row >= rows)
        return std::nullopt;
    return int(row);
}

// The rows of a drag that started in this table, lowest first; empty when
// any item is not a whole row of it.
QList<int> draggedRows(const controls::DraggingInfo& info, const controls::TableView* table, int rows)
{
    if (!table || info.draggingSource != table)
        return {};
    QList<int> found;
    for (const QMimeData* item : info.pasteboardItems()) {
        const std::optional<int> row = item ? draggedRowOfItem(*item, rows) : std::nullopt;
        if (!row)
            return {};
        found.append(*row);
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

QMimeData* LayersDetailsPopoverController::tableViewPasteboardWriterForRow(controls::TableView* tableView, int row)
{
    if (tableView != m_layersTableView || !canEditLayers() || row < 0 || row >= int(m_layerItems.size()))
        return nullptr;
    auto* item = new QMimeData;
    item->setData(kLayersTableInfoType, QJsonDocument(QJsonObject{{kRowKey, row}}).toJson(QJsonDocument::Compact));
    return item;
}

Qt::DropAction LayersDetailsPopoverController::tableViewValidateDropProposedRowProposedDropOperation(
    controls::TableView* tableView, const controls::DraggingInfo& info, int,
    controls::TableViewDropOperation operation)
{
    // Between rows only: a layer cannot go into another.
    if (tableView != m_layersTableView || operation != controls::TableViewDropOperation::Above || !canEditLayers())
        return Qt::IgnoreAction;
    return draggedRows(info, m_layersTableView, int(m_layerItems.size())).isEmpty() ? Qt::IgnoreAction
                                                                                    : Qt::MoveAction;
}

bool LayersDetailsPopoverController::tableViewAcceptDropRowDropOperation(controls::TableView* tableView,
                                                                        const controls::DraggingInfo& info, int row,
                                                                        controls::TableViewDropOperation operation)
{
    if (tableView != m_layersTableView || operation != controls::TableViewDropOperation::Above || !canEditLayers())
        return false;
    const QList<int> rows = draggedRows(info, m_layersTableView, int(m_layerItems.size()));
    if (rows.isEmpty())
        return false;
    const auto layer = layerAtRow(rows.first());
    const auto drawing = layer ? layer->drawing() : nullptr;
    if (!drawing)
        return false;
    const tavlocore::TXLayerList before = drawing->layers();
    if (row >= int(m_layerItems.size()))
        drawing->moveLayerBelowLayer(layer, nullptr);
    else
        drawing->moveLayerAboveLayer(layer, layerAtRow(row));
    reloadLayerItems();
    reloadTable();
    syncTableSelectionFromModel();
    // A row dropped where it stands is no step to name.
    if (drawing->layers() != before)
        nameUndoAction("Move Layer");
    return true;
}

} // namespace inspector
