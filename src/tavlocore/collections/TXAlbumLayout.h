#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QSizeF>

namespace tavlocore {

// Album arrangements.
enum TXAlbumArrangement : int {
    // Each item fitted into a cell of the column width and row height.
    kTXAlbumArrangementGrid = 1,
    // Each item scaled to the row height, rows filled up to the width of
    // the columns.
    kTXAlbumArrangementRows = 2,
};

// An album: the title on top, the items below it in a grid of cells,
// scaled to fit them and kept in proportion, left to right and down.
class TXAlbumLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXAlbumLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Album; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;
    bool isHierarchical() const override { return false; }
    bool allowRubberbandSelectionOnBackground() const override { return true; }

    int arrangement() const { return m_arrangement; }
    void setArrangement(int arrangement);
    double columnWidth() const { return m_columnWidth; }
    void setColumnWidth(double width);
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    // Horizontal and vertical space between cells.
    QSizeF gapDimensions() const { return m_gapDimensions; }
    void setGapDimensions(const QSizeF& gaps);
    int numberOfColumns() const { return m_numberOfColumns; }
    void setNumberOfColumns(int columns);

    TXAlbumLayout() = default;
    TXAlbumLayout(const TXAlbumLayout&) = default;

protected:
    std::optional<DropTarget> dropTargetAtPoint(const TXCollectionFigure& collection, const QPointF& point,
                                                const TXFigureList& figures, int dropHint) const override;
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;

private:
    int m_arrangement = kTXAlbumArrangementGrid;
    double m_columnWidth = 120.0;
    double m_rowHeight = 120.0;
    QSizeF m_gapDimensions{10.0, 10.0};
    int m_numberOfColumns = 4;
};

} // namespace tavlocore
