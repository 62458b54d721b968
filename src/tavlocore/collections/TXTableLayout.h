#pragma once

#include "tavlocore/text/TXTextAttributes.h"

#include "tavlocore/collections/TXGridLayout.h"

#include <QColor>
#include <QVariantMap>

#include <array>

namespace tavlocore {

// Cell types: body, header row, footer row, header column, footer column.
enum TXTableCellType : int {
    kTXTableCellBody = 0,
    kTXTableCellRowHeader = 1,
    kTXTableCellRowFooter = 2,
    kTXTableCellColumnHeader = 3,
    kTXTableCellColumnFooter = 4,
};

// Horizontal alignment of a column's cells: text alignment codes, as parsed
// tables give them; any other value is left.
inline constexpr int kTXTableAlignLeft = kTXTextAlignmentLeft;
inline constexpr int kTXTableAlignCenter = kTXTextAlignmentCenter;
inline constexpr int kTXTableAlignRight = kTXTextAlignmentRight;

// A table: cells in rows and columns, header rows first and footer rows
// last (columns likewise). Each cell is one item; items stand in row order.
// A row is as high as its tallest cell, a column as wide as its widest,
// unless a size is set; cells keep their own sizes inside the grid.
class TXTableLayout : public TXGridLayout {
public:
    static std::shared_ptr<TXTableLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Table; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    // Three body rows of three empty cells.
    void setupWithDefaultContent() override;

    // Header and footer counts, kept within the rows and columns there are.
    int numberOfRowHeaders() const { return m_rowHeaders; }
    void setNumberOfRowHeaders(int count);
    int numberOfRowFooters() const { return m_rowFooters; }
    void setNumberOfRowFooters(int count);
    int numberOfColumnHeaders() const { return m_columnHeaders; }
    void setNumberOfColumnHeaders(int count);
    int numberOfColumnFooters() const { return m_columnFooters; }
    void setNumberOfColumnFooters(int count);
    int numberOfBodyRows() const;
    int numberOfBodyColumns() const;
    // Adds or removes body rows (columns) before the footers. The table
    // always grows or shrinks with its cells, whatever `resizeCollection`.
    void setNumberOfBodyRowsResizeCollection(int count, bool resizeCollection);
    void setNumberOfBodyColumnsResizeCollection(int count, bool resizeCollection);
    void setNumberOfBodyRowsBodyColumns(int rows, int columns);

    // A row (column) inserted between two header or two footer rows
    // (columns) joins them.
    bool insertRowAtIndexResizeCollection(int index, bool resizeCollection);
    bool insertColumnAtIndexResizeCollection(int index, bool resizeCollection) override;
    bool removeRowAtIndexResizeCollection(int index, bool resizeCollection);
    bool removeColumnAtIndexResizeCollection(int index, bool resizeCollection) override;

    // Sizes: -1 fits the content; for several rows, -1 also when they differ.
    double heightOfRow(int row) const;
    double widthOfColumn(int column) const;
    // No indexes = all.
    double heightOfRows(const std::optional<QList<int>>& rows) const;
    double widthOfColumns(const std::optional<QList<int>>& columns) const;
    void setHeightOfRowResizeCollection(double height, int row, bool resizeCollection);
    void setHeightOfRowsResizeCollection(double height, const std::optional<QList<int>>& rows, bool resizeCollection);
    void setWidthOfColumnResizeCollection(double width, int column, bool resizeCollection);
    void setWidthOfColumnsResizeCollection(double width, const std::optional<QList<int>>& columns,
                                           bool resizeCollection);
    // The rows (columns) all take the average of their current sizes.
    void distributeHeightsOfRows(const std::optional<QList<int>>& rows);
    void distributeWidthsOfColumns(const std::optional<QList<int>>& columns);
    bool autoRowHeights() const { return m_autoRowHeights; }
    void setAutoRowHeights(bool autoRowHeights);
    double cellPadding() const { return m_cellPadding; }
    void setCellPadding(double padding);

    // Sorting body rows by the text of a column (numbers by value).
    bool canSortBodyRowsByColumnAtIndex(int column) const;
    bool sortBodyRowsByColumnAtIndexAscending(int column, bool ascending);

    // Moving a row (column) among the headers, body or footers.
    bool canConvertRowAtIndexToCellType(int row, int type) const;
    bool convertRowAtIndexToCellType(int row, int type);
    bool canConvertColumnAtIndexToCellType(int column, int type) const;
    bool convertColumnAtIndexToCellType(int column, int type);
    // 0 … 4; -1 for strangers. Header and footer rows count before columns.
    int cellTypeOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    int cellTypeOfRowColumn(int row, int column) const;

    // The style of each cell type, applied to its cells now and to new ones.
    QVariantMap styleForCellType(int type) const;
    void setStyleForCellType(const QVariantMap& style, int type);
    void setBodyStyle(const QVariantMap& style) { setStyleForCellType(style, kTXTableCellBody); }
    void setRowHeaderStyle(const QVariantMap& style) { setStyleForCellType(style, kTXTableCellRowHeader); }
    void setRowFooterStyle(const QVariantMap& style) { setStyleForCellType(style, kTXTableCellRowFooter); }
    void setColumnHeaderStyle(const QVariantMap& style) { setStyleForCellType(style, kTXTableCellColumnHeader); }
    void setColumnFooterStyle(const QVariantMap& style) { setStyleForCellType(style, kTXTableCellColumnFooter); }

    // Alignments per column (kTXTableAlign…); missing = left.
    QList<int> columnHorizontalAlignments() const { return m_columnAlignments; }
    void applyColumnHorizontalAlignments(const QList<int>& alignments);
    bool alternatingRowColorEnabled() const { return m_alternatingRowColorEnabled; }
    void setAlternatingRowColorEnabled(bool enabled);
    QColor alternatingRowColor() const { return m_alternatingRowColor; }
    void setAlternatingRowColor(const QColor& color);

    // --- table popover ---
    // The rows and the columns that hold any of the figures, each ascending;
    // many figures are placed in one pass over the cells.
    struct Lines {
        QList<int> rows;
        QList<int> columns;
    };
    Lines linesWithFigures(const TXFigureList& figures) const;
    // --- end of table popover ---

    // Grid lines where the renderer draws them.
    TXGridGeometry gridGeometry(const TXCollectionFigure& collection) const override;

    TXTableLayout();
    TXTableLayout(const TXTableLayout&) = default;

protected:
    bool defaultTitleVisible() const override { return false; }
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;
    std::shared_ptr<TXBaseFigure> makeEmptyCell(int row, int column) const override;
    QRectF frameInCell(const TXBaseFigure& item, int column, const QRectF& cell) const override;
    void cellsWereAdded(const TXFigureList& cells) override;

private:
    void setRowHeights(const QList<double>& heights);
    void setColumnWidths(const QList<double>& widths);
    void setHeaderCounts(const std::array<int, 4>& counts);
    void setCellStyles(const std::array<QVariantMap, 5>& styles);
    void setColumnAlignments(const QList<int>& alignments);
    void moveRow(int from, int to);
    void moveColumn(int from, int to);
    void applyStyleOfTypeToCells(int type);

    int m_rowHeaders = 0;
    int m_rowFooters = 0;
    int m_columnHeaders = 0;
    int m_columnFooters = 0;
    QList<double> m_rowHeights;
    QList<double> m_columnWidths;
    bool m_autoRowHeights = false;
    double m_cellPadding = 4.0;
    std::array<QVariantMap, 5> m_cellStyles;
    QList<int> m_columnAlignments;
    bool m_alternatingRowColorEnabled = false;
    QColor m_alternatingRowColor{0xF2, 0xF2, 0xF2};
};

} // namespace tavlocore
