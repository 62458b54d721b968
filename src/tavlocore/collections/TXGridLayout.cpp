/*
 * Keeps a collection's top-level figures as a grid: one flat child list in row order, where row *
 * m_columns + column links a cell to its index. Lookups use that formula, and edits add or remove
 * children so that it still holds afterwards. Placing and dropping both go through
 * putFigureAtCell, which grows the grid as needed, while fillLastRow pads a partial last row.
 * Edits run between beginStructureChanges and endStructureChanges. For layout, gridGeometry
 * supplies the rows and columns, with measureGrid as a helper to compute them, and
 * layoutCollection turns them into frames.
 */
#include "tavlocore/collections/TXGridLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"

#include <QSet>

#include <algorithm>

namespace tavlocore {

QRectF TXGridGeometry::gridRect() const
{
    // With no cells, measureGrid still fills the column vectors but leaves the row vectors empty,
    // so both are tested before front() and back(), which are undefined on an empty vector.
    // layoutCollection checks for the null result.
    if (columnLefts.empty() || rowTops.empty())
        return QRectF();
    return QRectF(QPointF(columnLefts.front(), rowTops.front()),
                  QPointF(columnLefts.back() + columnWidths.back(), rowTops.back() + rowHeights.back()));
}

int TXGridLayout::numberOfRows() const
{
    auto owner = collection();
    if (!owner)
        return 0;
    const int count = int(owner->figureHierarchy().children.size());
    // Rounds up, so a partly filled last row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3
    // rows.
    return (count + m_columns - 1) / m_columns;
}

// Changes only the width used by the index formula and moves no cell, so the methods below add or
// remove the column's cells first. The lower bound of 1 keeps the divisions by m_columns defined.
void TXGridLayout::setNumberOfColumns(int columns)
{
    changeValue(m_columns, qBound(1, columns, kMaximumColumns), &TXGridLayout::setNumberOfColumns);
}

std::shared_ptr<TXBaseFigure> TXGridLayout::figureAtRowColumn(int row, int column) const
{
    auto owner = collection();
    // A column past the end must be refused here: with 3 columns, row 0 and column 3 would
    // otherwise give index 3, the first cell of row 1.
    if (!owner || row < 0 || column < 0 || column >= m_columns)
        return nullptr;
    const auto& cells = owner->figureHierarchy().children;
    const qint64 index = qint64(row) * m_columns + column;
    return index < qint64(cells.size()) ? cells[size_t(index)]->figure : nullptr;
}

TXFigureList TXGridLayout::figuresInRow(int row) const
{
    return figuresInRows({row});
}

TXFigureList TXGridLayout::figuresInRows(const QList<int>& rows) const
{
    TXFigureList result;
    for (int row : rows) {
        for (int column = 0; column < m_columns; ++column) {
            if (auto figure = figureAtRowColumn(row, column))
                result.push_back(figure);
        }
    }
    return result;
}

TXFigureList TXGridLayout::figuresInColumn(int column) const
{
    return figuresInColumns({column});
}

TXFigureList TXGridLayout::figuresInColumns(const QList<int>& columns) const
{
    TXFigureList result;
    const int rows = numberOfRows();
    for (int column : columns) {
        for (int row = 0; row < rows; ++row) {
            if (auto figure = figureAtRowColumn(row, column))
                result.push_back(figure);
        }
    }
    return result;
}

// Returns -1 without a collection and for a figure that is not itself a cell, such as one nested
// deeper; the cells are at level 1.
int TXGridLayout::indexOfRowWithFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    auto owner = collection();
    if (!owner || owner->levelForFigure(figure) != 1)
        return -1;
    return owner->indexOfFigureAmongSiblings(figure) / m_columns;
}

int TXGridLayout::indexOfColumnWithFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    auto owner = collection();
    if (!owner || owner->levelForFigure(figure) != 1)
        return -1;
    return owner->indexOfFigureAmongSiblings(figure) % m_columns;
}

QList<int> TXGridLayout::indexesOfRowsWithFigures(const TXFigureList& figures) const
{
    // The set drops repeats, since several figures can share a row, and it has no fixed order,
    // hence the sort.
    QSet<int> rows;
    for (const auto& figure : figures) {
        const int row = indexOfRowWithFigure(figure);
        if (row >= 0)
            rows.insert(row);
    }
    QList<int> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QList<int> TXGridLayout::indexesOfColumnsWithFigures(const TXFigureList& figures) const
{
    QSet<int> columns;
    for (const auto& figure : figures) {
        const int column = indexOfColumnWithFigure(figure);
        if (column >= 0)
            columns.insert(column);
    }
    QList<int> sorted(columns.begin(), columns.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

TXPositionsInfo TXGridLayout::positionsInfoForFigures(const TXFigureList& figures) const
{
    TXPositionsInfo positions;
    auto owner = collection();
    if (!owner)
        return positions;
    for (const auto& figure : figures) {
        if (owner->levelForFigure(figure) != 1)
            continue;
        const int index = owner->indexOfFigureAmongSiblings(figure);
        positions.insert(figure->uuid(), TXCellPosition{index / m_columns, index % m_columns});
    }
    return positions;
}

// Structure

bool TXGridLayout::insertRowAtIndex(int index)
{
    auto owner = collection();
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationTextCreation))
        return false;
    const int rows = numberOfRows();
    if (qint64(rows + 1) * m_columns > kMaximumCells)
        return false;
    index = qBound(0, index, rows);
    owner->beginStructureChanges();
    TXFigureList added;
    for (int column = 0; column < m_columns; ++column) {
        auto cell = makeEmptyCell(index, column);
        // Going left to right, the new cells take consecutive indexes: with 3 columns and index 1
        // they go in at 3, 4 and 5, and the old row 1 then starts at 6.
        owner->insertFigureUnderFigureAtIndex(cell, nullptr, index * m_columns + column);
        added.push_back(cell);
    }
    cellsWereAdded(added);
    owner->endStructureChanges();
    return true;
}

bool TXGridLayout::removeRowAtIndex(int index)
{
    auto owner = collection();
    const int rows = numberOfRows();
    if (!owner || rows <= 1 || index < 0 || index >= rows ||
        !owner->canMutateStructureForOperation(kTXStructureOperationRemoval))
        return false;
    owner->beginStructureChanges();
    // figuresInRow runs once, before the first removal, so the shifting indexes can't make the
    // loop take cells of the next row.
    for (const auto& cell : figuresInRow(index))
        owner->removeFigureFromHierarchy(cell);
    owner->endStructureChanges();
    return true;
}

bool TXGridLayout::insertColumnAtIndexResizeCollection(int index, bool)
{
    auto owner = collection();
    if (!owner || m_columns >= kMaximumColumns || !owner->canMutateStructureForOperation(kTXStructureOperationTextCreation))
        return false;
    const int rows = qMax(1, numberOfRows());
    if (qint64(rows) * (m_columns + 1) > kMaximumCells)
        return false;
    index = qBound(0, index, m_columns);
    owner->beginStructureChanges();
    // The indexes below need whole rows at the old width: with 3 columns and 5 cells, a new last
    // column puts its row 1 cell at index 6, which is the end of the list only once a sixth cell
    // is there.
    fillLastRow();
    TXFigureList added;
    // From the last row up, so that the earlier indexes stay put.
    for (int row = rows - 1; row >= 0; --row) {
        auto cell = makeEmptyCell(row, index);
        owner->insertFigureUnderFigureAtIndex(cell, nullptr, row * m_columns + index);
        added.push_back(cell);
    }
    // The width changes after the last insertion, because the indexes above are counted in the old
    // one, but before cellsWereAdded, so that an override of it looks cells up in the new one.
    setNumberOfColumns(m_columns + 1);
    cellsWereAdded(added);
    owner->endStructureChanges();
    return true;
}

bool TXGridLayout::removeColumnAtIndexResizeCollection(int index, bool)
{
    auto owner = collection();
    if (!owner || m_columns <= 1 || index < 0 || index >= m_columns ||
        !owner->canMutateStructureForOperation(kTXStructureOperationRemoval))
        return false;
    owner->beginStructureChanges();
    fillLastRow();
    // The cells are collected with the old column count; lowering the count first would make
    // figuresInColumn pick other cells.
    for (const auto& cell : figuresInColumn(index))
        owner->removeFigureFromHierarchy(cell);
    setNumberOfColumns(m_columns - 1);
    owner->endStructureChanges();
    return true;
}

// Goes one column at a time through the virtual insert and remove methods, so a subclass override
// takes part in each step. A refused step ends its loop, which can leave a column count between
// the old and the requested one.
void TXGridLayout::setNumberOfColumnsResizeCollection(int columns, bool resizeCollection)
{
    auto owner = collection();
    columns = qBound(1, columns, kMaximumColumns);
    if (!owner) {
        m_columns = columns;
        return;
    }
    owner->beginStructureChanges();
    while (m_columns < columns && insertColumnAtIndexResizeCollection(m_columns, resizeCollection)) {
    }
    while (m_columns > columns && removeColumnAtIndexResizeCollection(m_columns - 1, resizeCollection)) {
    }
    owner->endStructureChanges();
}

void TXGridLayout::fillLastRow()
{
    auto owner = collection();
    if (!owner)
        return;
    const int count = int(owner->figureHierarchy().children.size());
    // A count of 0 also returns here, so an empty grid stays empty. With 7 cells and 3 columns,
    // the code below adds columns 1 and 2 of row 2.
    if (count % m_columns == 0)
        return;
    const int row = count / m_columns;
    TXFigureList added;
    for (int column = count % m_columns; column < m_columns; ++column) {
        auto cell = makeEmptyCell(row, column);
        owner->insertFigureUnderFigureAtIndex(cell, nullptr, INT32_MAX);
        added.push_back(cell);
    }
    cellsWereAdded(added);
}

void TXGridLayout::putFigureAtCell(const std::shared_ptr<TXBaseFigure>& figure, int row, int column)
{
    auto owner = collection();
    if (!owner || !figure || row < 0 || column < 0 || column >= kMaximumColumns)
        return;
    // Each loop ends when the grid is large enough or an insertion is refused, for instance at
    // kMaximumCells, so the size is tested again before the target is used.
    while (column >= m_columns && insertColumnAtIndexResizeCollection(m_columns, true)) {
    }
    while (row >= numberOfRows() && insertRowAtIndex(numberOfRows())) {
    }
    if (column >= m_columns || row >= numberOfRows())
        return;
    fillLastRow();
    const int target = row * m_columns + column;
    const auto existing = figureAtRowColumn(row, column);
    if (existing == figure)
        return;
    const bool wasCell = owner->levelForFigure(figure) == 1;
    // Read before the insertion below changes the figure's index.
    const int from = wasCell ? owner->indexOfFigureAmongSiblings(figure) : -1;
    owner->insertFigureUnderFigureAtIndex(figure, nullptr, target);
    if (!existing)
        return;
    // A cell that moves swaps with the one it displaces: in A B C D, moving A to 2 gives B C A D,
    // and putting C at 0 gives C B A D. A figure from elsewhere pushes the old cell aside, and
    // removing that cell brings the later ones back to their indexes.
    if (wasCell)
        owner->insertFigureUnderFigureAtIndex(existing, nullptr, from);
    else
        owner->removeFigureFromHierarchy(existing);
}

TXFigureList TXGridLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
    const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
    const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF&, const TXFigureList& currentlySelectedFigures,
    bool adoptStyle, int layoutHint)
{
    TXFigureList placed;
    auto owner = collection();
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationTextCreation))
        return placed;
    TXFigureList items = figures;
    if (items.empty() && tree) {
        for (const auto& entry : *tree)
            items.push_back(entry.figure);
    }
    int anchorRow = 0;
    int anchorColumn = 0;
    // The anchor is the cell at index when there is no target node; otherwise it is the first
    // selected figure that is a cell, or row 0, column 0 if there is none.
    if (index != kTXNotFound && index >= 0 && !node) {
        anchorRow = index / m_columns;
        anchorColumn = index % m_columns;
    } else {
        for (const auto& selected : currentlySelectedFigures) {
            if (owner->levelForFigure(selected) == 1) {
                anchorRow = indexOfRowWithFigure(selected);
                anchorColumn = indexOfColumnWithFigure(selected);
                break;
            }
        }
    }
    owner->beginStructureChanges();
    int sequence = 0;
    for (const auto& figure : items) {
        if (!figure)
            continue;
        int row = anchorRow;
        int column = anchorColumn;
        if (positions && positions->contains(figure->uuid())) {
            const TXCellPosition position = positions->value(figure->uuid());
            row += qBound(0, position.row, kMaximumCells);
            column += qBound(0, position.column, kMaximumColumns);
        } else if (layoutHint == kTXLayoutHintSingleRow) {
            column += sequence;
        } else {
            // Wraps at the right edge: with 3 columns and the anchor at row 0, column 1, the third
            // figure gets 1 + 2 = 3, which is row 1, column 0. m_columns is read again for each
            // figure, as placing an earlier one may have added columns.
            const int cell = anchorRow * m_columns + anchorColumn + sequence;
            row = cell / m_columns;
            column = cell % m_columns;
        }
        ++sequence;
        // Skips a figure whose cell needs a grid above kMaximumCells before putFigureAtCell starts
        // adding rows or columns toward it.
        if (qint64(row + 1) * qMax(m_columns, column + 1) > kMaximumCells)
            continue;
        putFigureAtCell(figure, row, column);
        if (owner->isFigureInHierarchy(figure)) {
            placed.push_back(figure);
            if (adoptStyle)
                owner->applyDefaultStyleToFigureRecursively(figure, false);
        }
    }
    fillLastRow();
    owner->endStructureChanges();
    return placed;
}

std::optional<TXCollectionLayout::DropTarget> TXGridLayout::dropTargetAtPoint(const TXCollectionFigure& collection,
                                                                             const QPointF& point,
                                                                             const TXFigureList&, int) const
{
    const TXGridGeometry geometry = gridGeometry(collection);
    for (size_t row = 0; row < geometry.rowTops.size(); ++row) {
        for (size_t column = 0; column < geometry.columnLefts.size(); ++column) {
            const QRectF cell = geometry.cellRect(int(row), int(column));
            // QRectF counts its edges as inside, so a point on an edge shared by two cells goes to
            // the first in reading order. A point in a gap between cells gives no target.
            if (cell.contains(point))
                return DropTarget{nullptr, int(row) * m_columns + int(column), cell};
        }
    }
    return std::nullopt;
}

void TXGridLayout::moveFiguresToDropNodeAtIndexDropHint(const TXFigureList& figures,
                                                        const std::shared_ptr<TXBaseFigure>&, int index, int)
{
    auto owner = collection();
    if (!owner || index < 0 || !owner->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return;
    owner->beginStructureChanges();
    int cell = index;
    for (const auto& figure : figures) {
        // Several figures fill the cells from the drop cell on: index 4 with 3 columns is row 1,
        // column 1, and the next figure goes to row 1, column 2. Past the last row,
        // putFigureAtCell adds rows.
        putFigureAtCell(figure, cell / m_columns, cell % m_columns);
        ++cell;
    }
    fillLastRow();
    owner->endStructureChanges();
    clearDrop();
}

TXGridGeometry TXGridLayout::measureGrid(const TXCollectionFigure& collection, const QPointF& origin,
                                         const Sizing& sizing) const
{
    TXGridGeometry geometry;
    const auto& cells = collection.figureHierarchy().children;
    const int columns = m_columns;
    const int rows = int((cells.size() + size_t(columns) - 1) / size_t(columns));
    std::vector<double> contentWidths(size_t(columns), 0.0);
    std::vector<double> contentHeights(size_t(rows), 0.0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const QSizeF size = cells[i]->figure->bounds().size();
        const size_t column = i % size_t(columns);
        const size_t row = i / size_t(columns);
        // A column is as wide as its widest figure and a row as high as its highest, padding
        // included: a width of 50 with padding 4 needs 58.
        contentWidths[column] = std::max(contentWidths[column], size.width() + 2 * sizing.padding);
        contentHeights[row] = std::max(contentHeights[row], size.height() + 2 * sizing.padding);
    }
    geometry.columnLefts.reserve(size_t(columns));
    geometry.columnWidths.reserve(size_t(columns));
    double x = origin.x();
    for (int column = 0; column < columns; ++column) {
        // A negative size, or no callback, lets the content decide. The minimum applies either
        // way: with a minimum of 8, a set width of 30 stays 30 and one of 5 becomes 8.
        const double set = sizing.width ? sizing.width(column) : -1;
        const double width = std::max(set >= 0 ? set : contentWidths[size_t(column)], sizing.minimumCell.width());
        geometry.columnLefts.push_back(x);
        geometry.columnWidths.push_back(width);
        x += width + sizing.gapX;
    }
    geometry.rowTops.reserve(size_t(rows));
    geometry.rowHeights.reserve(size_t(rows));
    double y = origin.y();
    for (int row = 0; row < rows; ++row) {
        const double set = sizing.height ? sizing.height(row) : -1;
        double height = set >= 0 ? set : contentHeights[size_t(row)];
        if (sizing.heightsAtLeastContent)
            height = std::max(height, contentHeights[size_t(row)]);
        height = std::max(height, sizing.minimumCell.height());
        geometry.rowTops.push_back(y);
        geometry.rowHeights.push_back(height);
        y += height + sizing.gapY;
    }
    return geometry;
}

TXCollectionLayoutResult TXGridLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const QPointF topLeft = collection.bounds().topLeft();
    // cellRect reads the vectors unchecked, so gridGeometry has to return an entry for each column
    // and each started row, as measureGrid does.
    const TXGridGeometry geometry = gridGeometry(collection);
    double right = topLeft.x() + margin();
    double bottom = topLeft.y() + margin();
    if (isTitleVisible()) {
        const auto& title = *collection.rootFigure();
        const QRectF frame(topLeft + QPointF(margin(), margin()), title.bounds().size());
        result.frames.insert(title.uuid(), frame);
        right = frame.right();
        bottom = frame.bottom();
    }
    const auto& cells = collection.figureHierarchy().children;
    const int columns = numberOfColumns();
    for (size_t i = 0; i < cells.size(); ++i) {
        const int row = int(i) / columns;
        const int column = int(i) % columns;
        const TXBaseFigure& item = *cells[i]->figure;
        result.frames.insert(item.uuid(), frameInCell(item, column, geometry.cellRect(row, column)));
    }
    const QRectF grid = geometry.gridRect();
    if (!grid.isNull()) {
        right = qMax(right, grid.right());
        bottom = qMax(bottom, grid.bottom());
    }
    // With the corner at 0, 0, a margin of 10 and content reaching to 200, 150, the bounds are 210
    // by 160.
    result.bounds = QRectF(topLeft, QPointF(right + margin(), bottom + margin()));
    return result;
}

} // namespace tavlocore
