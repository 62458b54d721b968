/*
 * Translates between the figures of a table collection and their row and column, and tells tables
 * and pinboards from other collections. A collection counts as a table exactly when a table layout
 * is found for it.
 */
#include "canvas/tools/SelectToolExtendTable.h"

#include "canvas/commands/GridCommands.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"

namespace canvas {

bool isTableCollection(const tavlocore::TXCollectionFigure& collection)
{
    return grid::tableLayoutOf(&collection) != nullptr;
}

bool isPinboardCollection(const tavlocore::TXCollectionFigure& collection)
{
    return collection.isPinboardCollection();
}

std::optional<TableCell> tableCellOfFigure(const tavlocore::TXCollectionFigure& table,
                                           const tavlocore::TXBaseFigure& figure)
{
    const tavlocore::TXTableLayout* layout = grid::tableLayoutOf(&table);
    if (!layout)
        return std::nullopt;
    // The layout is asked with a shared pointer, so the figure must already be owned by one;
    // otherwise shared_from_this throws.
    const auto shared = std::const_pointer_cast<tavlocore::TXBaseFigure>(figure.shared_from_this());
    const int row = layout->indexOfRowWithFigure(shared);
    const int column = layout->indexOfColumnWithFigure(shared);
    if (row < 0 || column < 0)
        return std::nullopt;
    return TableCell{row, column};
}

std::shared_ptr<tavlocore::TXBaseFigure> tableFigureAtCell(const tavlocore::TXCollectionFigure& table,
                                                           const TableCell& cell)
{
    const tavlocore::TXTableLayout* layout = grid::tableLayoutOf(&table);
    // Indices are 64 bits wide here but int in the layout, so the range is checked before the
    // casts narrow them.
    if (!layout || cell.row < 0 || cell.column < 0 || cell.row > INT_MAX || cell.column > INT_MAX)
        return nullptr;
    return layout->figureAtRowColumn(int(cell.row), int(cell.column));
}

} // namespace canvas
