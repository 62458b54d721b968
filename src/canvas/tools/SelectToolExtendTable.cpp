#include "canvas/tools/SelectToolExtendTable.h"

#include "tavlocore/collections/TXCollectionFigure.h"

namespace canvas {

bool isTableCollection(const tavlocore::TXCollectionFigure&)
{
    return false;
}

bool isPinboardCollection(const tavlocore::TXCollectionFigure&)
{
    return false;
}

std::optional<TableCell> tableCellOfFigure(const tavlocore::TXCollectionFigure&, const tavlocore::TXBaseFigure&)
{
    return std::nullopt;
}

std::shared_ptr<tavlocore::TXBaseFigure> tableFigureAtCell(const tavlocore::TXCollectionFigure&, const TableCell&)
{
    return nullptr;
}

} // namespace canvas
