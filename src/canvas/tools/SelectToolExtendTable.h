#pragma once

#include <QtGlobal>

#include <memory>
#include <optional>

namespace tavlocore {
class TXBaseFigure;
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

// A cell of a table collection.
struct TableCell {
    qint64 row = 0;
    qint64 column = 0;
};

// What extending a selection asks of the collection layouts it treats
// apart: tables (a block of cells, through the table layout's rows and
// columns) and pinboards (the pressed figure alone).
bool isTableCollection(const tavlocore::TXCollectionFigure& collection);
bool isPinboardCollection(const tavlocore::TXCollectionFigure& collection);
// The row and column of the figure in the table, none when it is no cell.
std::optional<TableCell> tableCellOfFigure(const tavlocore::TXCollectionFigure& table,
                                           const tavlocore::TXBaseFigure& figure);
// Null for an empty cell.
std::shared_ptr<tavlocore::TXBaseFigure> tableFigureAtCell(const tavlocore::TXCollectionFigure& table,
                                                           const TableCell& cell);

} // namespace canvas
