#include "controls/colour/HVColorWellCell.h"

#include <QColor>
#include <QPainter>

namespace controls {

QRectF HVColorWellCell::squareRectForFrame(const QRectF& frame)
{
    QRectF square = frame.adjusted(0.5, 0.5, -0.5, -0.5);
    if (square.width() > square.height()) {
        const qreal side = square.height();
        square.setWidth(side);
        square.moveLeft(square.x() + (frame.width() - side) / 2);
    } else {
        const qreal side = square.width();
        square.setHeight(side);
        square.moveTop(square.y() + (frame.height() - side) / 2);
    }
    return square;
}

QRectF HVColorWellCell::swatchRectForFrame(const QRectF& frame)
{
    return squareRectForFrame(frame).adjusted(2, 2, -2, -2);
}

void HVColorWellCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (value.typeId() != QMetaType::QColor || !value.value<QColor>().isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRectF frame(option.rect);
    painter->save();
    painter->setPen(QPen(Qt::black, 1.0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(squareRectForFrame(frame));
    painter->fillRect(swatchRectForFrame(frame), value.value<QColor>());
    painter->restore();
}

} // namespace controls
