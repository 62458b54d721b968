#pragma once

#include <QRectF>
#include <QStyledItemDelegate>

namespace controls {

// Draws an item's colour (its Qt::EditRole value, a QColor) as a swatch in a
// black-framed square of the cell's shorter side, centred along the longer
// one. Items without a colour draw the standard way.
class HVColorWellCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The stroked square: the frame inset by 0.5, made square.
    static QRectF squareRectForFrame(const QRectF& frame);
    // The swatch: the square inset by 2.
    static QRectF swatchRectForFrame(const QRectF& frame);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace controls
