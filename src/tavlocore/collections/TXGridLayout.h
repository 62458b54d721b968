#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QList>

namespace tavlocore {

// The cells of a grid as laid out: left edge and width of each column, top
// edge and height of each row.
struct TXGridGeometry {
    std::vector<double> columnLefts;
    std::vector<double> columnWidths;
    std::vector<double> rowTops;
    std::vector<double> rowHeights;

    QRectF cellRect(int row, int column) const
    {
        return QRectF(columnLefts[size_t(column)], rowTops[size_t(row)], columnWidths[size_t(column)],
                      rowHeights[size_t(row)]);
    }
    QRectF gridRect() const;
};

// Base of the layouts that put their items in rows and columns (tables,
// matrices): the items are the cells, in row order, `numberOfColumns` to a
// row; the last row is filled up with empty cells.
class TXGridLayout : public TXCollectionLayout {
public:
    bool isHierarchical() const override { return false; }
    bool canSupportSyncedCopyDynamicContent() const override { return false; }

    int numberOfColumns() const { return m_columns; }
    int numberOfRows() const;

    std::shared_ptr<TXBaseFigure> figureAtRowColumn(int row, int column) const;
    TXFigureList figuresInRow(int row) const;
    TXFigureList figuresInRows(const QList<int>& rows) const;
    TXFigureList figuresInColumn(int column) const;
    TXFigureList figuresInColumns(const QList<int>& columns) const;
    // Ascending indexes of the rows (columns) holding any of the figures.
    QList<int> indexesOfRowsWithFigures(const TXFigureList& figures) const;
    QList<int> indexesOfColumnsWithFigures(const TXFigureList& figures) const;
    int indexOfRowWithFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    int indexOfColumnWithFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    TXPositionsInfo positionsInfoForFigures(const TXFigureList& figures) const override;
    // Keyboard navigation by cell: left, right, up and down in the grid;
    // previous and next in reading order, across the rows.
    std::shared_ptr<TXBaseFigure> figureInDirectionOfFigure(int direction,
                                                            const std::shared_ptr<TXBaseFigure>& figure) const override;

    // Rows and columns of empty cells; the others move on by one.
    bool insertRowAtIndex(int index);
    bool removeRowAtIndex(int index);
    virtual bool insertColumnAtIndexResizeCollection(int index, bool resizeCollection);
    virtual bool removeColumnAtIndexResizeCollection(int index, bool resizeCollection);
    // Adds or removes columns at the end.
    void setNumberOfColumnsResizeCollection(int columns, bool resizeCollection);

    // With positions, each figure takes the cell at its position counted
    // from the first selected cell (or the first cell); otherwise the
    // figures fill cells from there, across and down (hint 1: one row),
    // adding rows and columns as needed. A figure replaces the cell it takes.
    TXFigureList placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
        const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
        const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint) override;
    // A dropped figure takes the cell it is dropped on; a cell moved within
    // the grid swaps places with it.
    void moveFiguresToDropNodeAtIndexDropHint(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& node,
                                              int index, int dropHint) override;

    virtual TXGridGeometry gridGeometry(const TXCollectionFigure& collection) const = 0;
    // The title above the grid, each item in its cell as frameInCell says.
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const final;

protected:
    // Where an item goes in its cell.
    virtual QRectF frameInCell(const TXBaseFigure& item, int column, const QRectF& cell) const = 0;

    TXGridLayout() = default;
    TXGridLayout(const TXGridLayout&) = default;

    void setNumberOfColumns(int columns);
    void initializeNumberOfColumns(int columns) { m_columns = columns; }
    virtual std::shared_ptr<TXBaseFigure> makeEmptyCell(int row, int column) const = 0;
    // New empty cells, after they went in.
    virtual void cellsWereAdded(const TXFigureList&) {}
    // Grows the grid to hold the cell and puts the figure there, the old
    // cell taken out (or, when the figure was a cell, put where it stood).
    void putFigureAtCell(const std::shared_ptr<TXBaseFigure>& figure, int row, int column);
    // Fills the last row up to whole rows.
    void fillLastRow();
    std::optional<DropTarget> dropTargetAtPoint(const TXCollectionFigure& collection, const QPointF& point,
                                                const TXFigureList& figures, int dropHint) const override;

    // Measures rows and columns from the cells: a size >= 0 from `width` or
    // `height` wins unless `atLeastContent`; content sizes add `padding`
    // on each side.
    struct Sizing {
        double gapX = 0;
        double gapY = 0;
        double padding = 0;
        QSizeF minimumCell{8, 8};
        std::function<double(int)> width;
        std::function<double(int)> height;
        bool heightsAtLeastContent = false;
    };
    TXGridGeometry measureGrid(const TXCollectionFigure& collection, const QPointF& origin, const Sizing& sizing) const;

    static constexpr int kMaximumCells = 1000000;
    static constexpr int kMaximumColumns = 10000;

private:
    int m_columns = 3;
};

} // namespace tavlocore
