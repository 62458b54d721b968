#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QVariantMap>

// --- tabloid popover ---
#include <QByteArray>

#include <optional>
// --- end of tabloid popover ---

namespace tavlocore {

// Keys of a tabloid row's style record (a property list): colours as
// "#AARRGGBB" text, thicknesses as integers, separators as patterns
// ("1,5:2w:36l"), flags as booleans. Records take no other keys or types.
namespace compositionrowstyle {
inline const QString kRowColor = QStringLiteral("rowColor");
inline const QString kTopBorderColor = QStringLiteral("topBorderColor");
inline const QString kTopBorderThickness = QStringLiteral("topBorderThickness");
inline const QString kBottomBorderColor = QStringLiteral("bottomBorderColor");
inline const QString kBottomBorderThickness = QStringLiteral("bottomBorderThickness");
inline const QString kLeftBorderColor = QStringLiteral("leftBorderColor");
inline const QString kLeftBorderThickness = QStringLiteral("leftBorderThickness");
inline const QString kRightBorderColor = QStringLiteral("rightBorderColor");
inline const QString kRightBorderThickness = QStringLiteral("rightBorderThickness");
inline const QString kRowSeparator = QStringLiteral("rowSeparator");
inline const QString kRowSeparatorColor = QStringLiteral("rowSeparatorColor");
inline const QString kRowSeparatorWide = QStringLiteral("rowSeparatorWide");
inline const QString kColumnSeparator = QStringLiteral("columnSeparator");
inline const QString kColumnSeparatorColor = QStringLiteral("columnSeparatorColor");
inline const QString kColumnSeparatorTall = QStringLiteral("columnSeparatorTall");
// The record with only the known keys whose values have the right type.
QVariantMap sanitized(const QVariant& record);
// --- tabloid popover ---
// A record as the row-styling pasteboard carries it: a binary property
// list. Reading is strict: only a dictionary of at most 64 KiB whose every
// key is one of the above with a value of its kind reads back (an empty one
// too: an unstyled row); anything else is none.
inline constexpr int kMaximumPasteboardBytes = 64 * 1024;
QByteArray pasteboardData(const QVariantMap& record);
std::optional<QVariantMap> recordFromPasteboardData(const QByteArray& data);
// --- end of tabloid popover ---
} // namespace compositionrowstyle

// Horizontal alignment of a figure in its row-column.
enum TXCompositionAlignment : int {
    kTXCompositionAlignLeft = 0,
    kTXCompositionAlignCenter = 1,
    kTXCompositionAlignRight = 2,
};

// A tabloid (composition): rows, one under another, each of row-columns
// side by side, each holding figures one under another. A row-column is
// named by its row and column (TXCellPosition); a width of 0 is automatic
// (the widest figure). Items stand in the tree in reading order; an item
// the layout has no place for starts a row of its own at the end.
class TXCompositionLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXCompositionLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Composition; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;
    bool isHierarchical() const override { return false; }
    bool isCompositionLayout() const override { return true; }
    bool canAcceptCollectionFigures() const override { return true; }
    bool canSupportSyncedCopyDynamicContent() const override { return false; }

    double rowVerticalGap() const { return m_rowVerticalGap; }
    void setRowVerticalGap(double gap);
    double columnHorizontalGap() const { return m_columnHorizontalGap; }
    void setColumnHorizontalGap(double gap);
    double columnVerticalFigureGap() const { return m_columnVerticalFigureGap; }
    void setColumnVerticalFigureGap(double gap);

    // Where each item stands, as laid out: row and column.
    TXCellPosition rowColumnOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    QList<TXCellPosition> rowColumnsWithFigures(const TXFigureList& figures) const;
    double columnWidthOfRowColumn(const TXCellPosition& rowColumn) const;
    double actualColumnWidthOfRowColumn(const TXCellPosition& rowColumn) const;
    void setColumnWidthOfRowColumn(double width, const TXCellPosition& rowColumn);
    int horizontalAlignmentOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setHorizontalAlignmentOfFigure(int alignment, const std::shared_ptr<TXBaseFigure>& figure);
    TXFigureList allFiguresInColumnsThatContainFigures(const TXFigureList& figures) const;
    TXFigureList allFiguresInRowsThatContainFigures(const TXFigureList& figures) const;
    QList<int> indexesOfRowsWithFigures(const TXFigureList& figures) const;
    int numberOfRows() const;

    // Row styling. The record set is sanitized first: unknown keys and
    // values of the wrong type are dropped; none clears the row.
    QVariantMap styleOfRowIndex(int row) const { return m_rowStyles.value(row); }
    void setStyleOfRowIndex(const QVariant& style, int row);
    QColor rowColorOfRowIndex(int row) const { return rowColor(compositionrowstyle::kRowColor, row); }
    void setRowColorOfRowIndex(const QColor& color, int row) { setRowColor(compositionrowstyle::kRowColor, color, row); }
    QColor rowTopBorderColorOfRowIndex(int row) const { return rowColor(compositionrowstyle::kTopBorderColor, row); }
    void setRowTopBorderColorOfRowIndex(const QColor& color, int row)
    {
        setRowColor(compositionrowstyle::kTopBorderColor, color, row);
    }
    int rowTopBorderThicknessOfRowIndex(int row) const
    {
        return rowInteger(compositionrowstyle::kTopBorderThickness, row);
    }
    void setRowTopBorderThicknessOfRowIndex(int thickness, int row)
    {
        setRowValue(compositionrowstyle::kTopBorderThickness, thickness, row);
    }
    QColor rowBottomBorderColorOfRowIndex(int row) const { return rowColor(compositionrowstyle::kBottomBorderColor, row); }
    void setRowBottomBorderColorOfRowIndex(const QColor& color, int row)
    {
        setRowColor(compositionrowstyle::kBottomBorderColor, color, row);
    }
    int rowBottomBorderThicknessOfRowIndex(int row) const
    {
        return rowInteger(compositionrowstyle::kBottomBorderThickness, row);
    }
    void setRowBottomBorderThicknessOfRowIndex(int thickness, int row)
    {
        setRowValue(compositionrowstyle::kBottomBorderThickness, thickness, row);
    }
    QColor rowLeftBorderColorOfRowIndex(int row) const { return rowColor(compositionrowstyle::kLeftBorderColor, row); }
    void setRowLeftBorderColorOfRowIndex(const QColor& color, int row)
    {
        setRowColor(compositionrowstyle::kLeftBorderColor, color, row);
    }
    int rowLeftBorderThicknessOfRowIndex(int row) const
    {
        return rowInteger(compositionrowstyle::kLeftBorderThickness, row);
    }
    void setRowLeftBorderThicknessOfRowIndex(int thickness, int row)
    {
        setRowValue(compositionrowstyle::kLeftBorderThickness, thickness, row);
    }
    QColor rowRightBorderColorOfRowIndex(int row) const { return rowColor(compositionrowstyle::kRightBorderColor, row); }
    void setRowRightBorderColorOfRowIndex(const QColor& color, int row)
    {
        setRowColor(compositionrowstyle::kRightBorderColor, color, row);
    }
    int rowRightBorderThicknessOfRowIndex(int row) const
    {
        return rowInteger(compositionrowstyle::kRightBorderThickness, row);
    }
    void setRowRightBorderThicknessOfRowIndex(int thickness, int row)
    {
        setRowValue(compositionrowstyle::kRightBorderThickness, thickness, row);
    }
    QString rowSeparatorOfRowIndex(int row) const
    {
        return m_rowStyles.value(row).value(compositionrowstyle::kRowSeparator).toString();
    }
    void setRowSeparatorOfRowIndex(const QString& pattern, int row)
    {
        setRowValue(compositionrowstyle::kRowSeparator, pattern.isEmpty() ? QVariant() : QVariant(pattern), row);
    }
    QColor rowSeparatorColorOfRowIndex(int row) const { return rowColor(compositionrowstyle::kRowSeparatorColor, row); }
    void setRowSeparatorColorOfRowIndex(const QColor& color, int row)
    {
        setRowColor(compositionrowstyle::kRowSeparatorColor, color, row);
    }
    bool rowSeparatorWideOfRowIndex(int row) const
    {
        return m_rowStyles.value(row).value(compositionrowstyle::kRowSeparatorWide).toBool();
    }
    void setRowSeparatorWideOfRowIndex(bool wide, int row)
    {
        setRowValue(compositionrowstyle::kRowSeparatorWide, wide ? QVariant(true) : QVariant(), row);
    }
    QString columnSeparatorOfRowIndex(int row) const
    {
        return m_rowStyles.value(row).value(compositionrowstyle::kColumnSeparator).toString();
    }
    void setColumnSeparatorOfRowIndex(const QString& pattern, int row)
    {
        setRowValue(compositionrowstyle::kColumnSeparator, pattern.isEmpty() ? QVariant() : QVariant(pattern), row);
    }
    QColor columnSeparatorColorOfRowIndex(int row) const
    {
        return rowColor(compositionrowstyle::kColumnSeparatorColor, row);
    }
    void setColumnSeparatorColorOfRowIndex(const QColor& color, int row)
    {
        setRowColor(compositionrowstyle::kColumnSeparatorColor, color, row);
    }
    bool columnSeparatorTallOfRowIndex(int row) const
    {
        return m_rowStyles.value(row).value(compositionrowstyle::kColumnSeparatorTall).toBool();
    }
    void setColumnSeparatorTallOfRowIndex(bool tall, int row)
    {
        setRowValue(compositionrowstyle::kColumnSeparatorTall, tall ? QVariant(true) : QVariant(), row);
    }

    // Hints: 4 starts a new row below the selected item's row, 2 a new
    // column beside its column, 1000 (a collection) a new row at the end;
    // otherwise new items go into the selected item's column below it.
    TXFigureList placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
        const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
        const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint) override;

    // The rows as laid out, for the renderer: the rectangle of each row and
    // the left edge of each of its row-columns.
    struct RowGeometry {
        QRectF frame;
        std::vector<double> columnLefts;
        std::vector<double> columnRights;
    };
    std::vector<RowGeometry> rowGeometry(const TXCollectionFigure& collection) const;

    void remapFigureUUIDs(const QHash<QString, QString>& mapping) override;

    TXCompositionLayout() = default;
    TXCompositionLayout(const TXCompositionLayout&) = default;

protected:
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;

private:
    // The arrangement of the items: rows of row-columns of figures, in order.
    using Arrangement = std::vector<std::vector<TXFigureList>>;
    Arrangement arrangement(const TXCollectionFigure& collection) const;
    QColor rowColor(const QString& key, int row) const;
    int rowInteger(const QString& key, int row) const;
    void setRowColor(const QString& key, const QColor& color, int row);
    void setRowValue(const QString& key, const QVariant& value, int row);
    void setRowStyles(const QMap<int, QVariantMap>& styles);
    void setPlacements(const QHash<QString, TXCellPosition>& placements);
    void setColumnWidths(const QMap<QPair<int, int>, double>& widths);
    void setAlignments(const QHash<QString, int>& alignments);
    struct Measured;
    Measured measure(const TXCollectionFigure& collection) const;

    double m_rowVerticalGap = 12.0;
    double m_columnHorizontalGap = 12.0;
    double m_columnVerticalFigureGap = 6.0;
    // Row and column of items by UUID; rows and columns are renumbered
    // from 0 as laid out.
    QHash<QString, TXCellPosition> m_placements;
    QMap<QPair<int, int>, double> m_columnWidths;
    QHash<QString, int> m_alignments;
    QMap<int, QVariantMap> m_rowStyles;
};

} // namespace tavlocore
