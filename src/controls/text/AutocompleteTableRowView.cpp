/*
 * Paints one row of the completion list from the data its model gives: first the selection box,
 * then an optional image, then one line of text with the typed word in bold. paint() moves the
 * left edge of the remaining space along as it goes, so a row without an image starts its text at
 * the left.
 */
#include "controls/text/AutocompleteTableRowView.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextLayout>

namespace controls {

AutocompleteTableRowView::AutocompleteTableRowView(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QFont AutocompleteTableRowView::rowFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(12);
    return font;
}

void AutocompleteTableRowView::drawSelectionInRect(QPainter* painter, const QRectF& rowBounds,
                                                   const QPalette& palette)
{
    // The Active colour group is named outright, so the selection keeps its full colour although
    // the list's window is not the active one.
    const QColor color = palette.color(QPalette::Active, QPalette::Highlight);
    // Half a pixel is taken off each side because the pen is centred on the outline. In a row 200
    // wide the box runs from 0.5 to 199.5, and the 1-pixel line stays within 0 to 200.
    const QRectF box = rowBounds.adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(box, color);
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    painter->restore();
}

AutocompleteTableRowView::BackgroundStyle AutocompleteTableRowView::interiorBackgroundStyle(bool selected)
{
    return selected ? BackgroundStyle::Emphasized : BackgroundStyle::Normal;
}

void AutocompleteTableRowView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        drawSelectionInRect(painter, option.rect, option.palette);

    // Saved so that this row's clip and pen do not carry over to the next row.
    painter->save();
    painter->setClipRect(option.rect);
    QRectF content = QRectF(option.rect).adjusted(4, 0, -2, 0);
    const QVariant decoration = index.data(Qt::DecorationRole);
    // A model without images returns an invalid value here, which converts to nothing and skips
    // the block.
    if (decoration.canConvert<QImage>()) {
        const QImage image = decoration.value<QImage>();
        if (!image.isNull()) {
            // In a 20-pixel row starting at 0 the image takes x 4 to 20 and y 2 to 18, and the
            // text begins at 24.
            const qreal side = qMin<qreal>(16, content.height());
            const QRectF target(content.left(), content.center().y() - side / 2, side, side);
            painter->drawImage(target, image);
            content.setLeft(target.right() + 4);
        }
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    const QString typed = index.data(kTypedWordRole).toString();
    const QFont font = rowFont();
    QTextLayout layout(text, font);
    if (!typed.isEmpty()) {
        // Only the first occurrence turns bold, in any case: "MA" in "Format" gives start 3 and
        // length 2.
        const qsizetype found = text.indexOf(typed, 0, Qt::CaseInsensitive);
        if (found >= 0) {
            QTextLayout::FormatRange bold;
            bold.start = int(found);
            bold.length = int(typed.size());
            bold.format.setFontWeight(QFont::Bold);
            layout.setFormats({bold});
        }
    }
    // Formats and wrapping are set before the line is laid out, since bold letters change its
    // width and height.
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6); // clipped at the row's end, never elided
    layout.endLayout();
    const bool emphasized = interiorBackgroundStyle(selected) == BackgroundStyle::Emphasized;
    painter->setPen(option.palette.color(emphasized ? QPalette::HighlightedText : QPalette::Text));
    const qreal height = line.isValid() ? line.height() : 0;
    layout.draw(painter, QPointF(content.left(), content.center().y() - height / 2));
    painter->restore();
}

} // namespace controls
