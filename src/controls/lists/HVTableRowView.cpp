/*
 * Paints group row backgrounds and row separators, taking the line colour from the widget's style.
 * Both drawing overrides end in the same bottom edge helper, so group rows and separators get
 * matching lines.
 */
#include "controls/lists/HVTableRowView.h"

#include "controls/lists/TableViewBase.h"
#include "hvcore/Geometry.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace controls {

namespace {

// A one-pixel line on the last pixel row inside the rectangle.
void strokeBottomEdge(QPainter* painter, const QRectF& rect, const QColor& color)
{
    // Less one pixel each way, the far edges name the last pixels: a rectangle at 0,0 of 100 by 20
    // becomes 99 by 19, and the line runs at y 19, the last of rows 0 to 19.
    const QRectF pixels = rect.adjusted(0, 0, -1, -1);
    painter->save();
    // Smoothing could spread the line over two pixel rows; save and restore keep this setting and
    // the pen from later drawing.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(color, 1));
    painter->drawLine(hvcore::bottomLeftOfRect(pixels), hvcore::bottomRightOfRect(pixels));
    painter->restore();
}

} // namespace

HVTableRowView::HVTableRowView(QObject* parent)
    : TableRowView(parent)
{
}

QColor HVTableRowView::gridColor(const QWidget* widget)
{
    QStyleOption option;
    // Without a widget the option keeps its default palette and the application's style is asked.
    if (widget)
        option.initFrom(widget);
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int rgb = style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget);
    // -1 is taken as no answer from the style, and the palette's Mid colour stands in.
    if (rgb != -1)
        return QColor::fromRgb(QRgb(rgb));
    return option.palette.color(QPalette::Mid);
}

void HVTableRowView::drawBackgroundInRect(QPainter* painter, const QRectF& dirtyRect)
{
    if (!isGroupRowStyle()) {
        TableRowView::drawBackgroundInRect(painter, dirtyRect);
        return;
    }
    const QPalette palette = tableView() ? tableView()->palette() : QApplication::palette();
    // The fill comes first; after the line it would paint over it.
    painter->fillRect(dirtyRect, palette.color(QPalette::Window));
    strokeBottomEdge(painter, dirtyRect, gridColor(tableView()));
}

void HVTableRowView::drawSeparatorInRect(QPainter* painter, const QRectF& rect)
{
    strokeBottomEdge(painter, rect, gridColor(tableView()));
}

} // namespace controls
