#pragma once

#include "tavlocore/collections/TXGridLayout.h"

#include <QHash>
#include <QSizeF>
#include <QVariantMap>

#include <optional>

namespace tavlocore {

// Figures that stand in empty matrix cells carry this attribute (true).
inline const QString kTXMatrixPlaceholderAttribute = QStringLiteral("TXMatrixPlaceholder");

// --- matrix cells ---
// Where an item stands in its cell, across (left, centre, right) and down
// (top, middle, bottom).
enum TXMatrixAlignment : int {
    kTXMatrixAlignStart = 0,
    kTXMatrixAlignCenter = 1,
    kTXMatrixAlignEnd = 2,
};
// --- end of matrix cells ---

// A matrix: a composition of figures (often collections) in rows and
// columns, a gap apart; a column is as wide as its widest figure, a row as
// high as its tallest. Empty cells hold placeholders that fill the cell:
// empty text items, which stop being placeholders once text is typed in.
class TXMatrixLayout : public TXGridLayout {
public:
    static std::shared_ptr<TXMatrixLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Matrix; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    bool isCompositionLayout() const override { return true; }
    bool canAcceptCollectionFigures() const override { return true; }
    // Two rows of two placeholders.
    void setupWithDefaultContent() override;

    // Gaps; -1 = none (the cells touch).
    double rowVerticalGap() const { return m_rowVerticalGap; }
    void setRowVerticalGap(double gap);
    double columnHorizontalGap() const { return m_columnHorizontalGap; }
    void setColumnHorizontalGap(double gap);
    // The smallest cell; placeholders take the size of their cell.
    QSizeF minimumCellSize() const { return m_minimumCellSize; }
    void setMinimumCellSize(const QSizeF& size);
    QVariantMap placeholderStyle() const { return m_placeholderStyle; }
    void setPlaceholderStyle(const QVariantMap& style);
    static bool isPlaceholder(const TXBaseFigure& figure);

    // Takes the cells at the indexes out; with `replace` placeholders keep
    // their places, otherwise the cells after them move up.
    void removeFiguresAtIndexesToNodeReplaceWithPlaceholders(const QList<int>& indexes,
                                                             const std::shared_ptr<TXBaseFigure>& node,
                                                             bool replace) override;

    // A collection placed with hint 1000 takes the first placeholder, else
    // the first cell of a new row.
    TXFigureList placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
        const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
        const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint) override;

    TXGridGeometry gridGeometry(const TXCollectionFigure& collection) const override;

    // --- matrix cells ---
    // Adds empty rows at the end or removes the last rows; at least one.
    void setNumberOfRows(int rows);
    // Only items of this matrix take an alignment; any other figure reads
    // as start.
    int horizontalAlignmentOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setHorizontalAlignmentOfFigure(int alignment, const std::shared_ptr<TXBaseFigure>& figure);
    int verticalAlignmentOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setVerticalAlignmentOfFigure(int alignment, const std::shared_ptr<TXBaseFigure>& figure);
    // The columns (all of them with none) become as wide as the widest of
    // them; a column never gets narrower than its widest figure.
    void distributeWidthsOfColumns(const std::optional<QList<int>>& columns);
    // Per column; -1 = as wide as its figures.
    QList<double> columnWidths() const { return m_columnWidths; }
    bool insertColumnAtIndexResizeCollection(int index, bool resizeCollection) override;
    bool removeColumnAtIndexResizeCollection(int index, bool resizeCollection) override;
    void remapFigureUUIDs(const QHash<QString, QString>& mapping) override;
    // --- end of matrix cells ---

    TXMatrixLayout();
    TXMatrixLayout(const TXMatrixLayout&) = default;

protected:
    bool defaultTitleVisible() const override { return false; }
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;
    std::shared_ptr<TXBaseFigure> makeEmptyCell(int row, int column) const override;
    QRectF frameInCell(const TXBaseFigure& item, int column, const QRectF& cell) const override;

private:
    // --- matrix cells ---
    void setColumnWidths(const QList<double>& widths);
    void setHorizontalAlignments(const QHash<QString, int>& alignments);
    void setVerticalAlignments(const QHash<QString, int>& alignments);
    bool holdsItem(const std::shared_ptr<TXBaseFigure>& figure) const;
    QList<double> m_columnWidths;
    QHash<QString, int> m_horizontalAlignments;
    QHash<QString, int> m_verticalAlignments;
    // --- end of matrix cells ---
    double m_rowVerticalGap = 10.0;
    double m_columnHorizontalGap = 10.0;
    QSizeF m_minimumCellSize{160.0, 100.0};
    QVariantMap m_placeholderStyle;
};

} // namespace tavlocore
