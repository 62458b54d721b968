#include "inspector/meta/LabelItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace inspector {

namespace {

constexpr int kMarkSide = 16;

} // namespace

LabelItem LabelItem::itemWithTitleColor(const QString& title, const QColor& color)
{
    LabelItem item;
    item.m_title = title;
    item.m_color = color;
    return item;
}

const QImage& LabelItem::markTemplateImage()
{
    static const QImage image = [] {
        QImage drawn(kMarkSide, kMarkSide, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath check;
        check.moveTo(3.5, 8.5);
        check.lineTo(6.5, 11.5);
        check.lineTo(12.5, 4.5);
        painter.drawPath(check);
        return drawn;
    }();
    return image;
}

} // namespace inspector
