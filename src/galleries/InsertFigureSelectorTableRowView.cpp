/*
 * Draws the line between selector rows, indented from the left and computed from the full row
 * bounds, so that a partial repaint gives the same line.
 */
#include "galleries/InsertFigureSelectorTableRowView.h"

#include "controls/lists/HVTableRowView.h"
#include "controls/lists/TableViewBase.h"
#include "hvcore/Geometry.h"

#include <QPainter>

namespace galleries {

namespace {

constexpr double kSeparatorInset = 28.0;

} // namespace

InsertFigureSelectorTableRowView::InsertFigureSelectorTableRowView(QObject* parent)
    : TableRowView(parent)
{
}

QRectF InsertFigureSelectorTableRowView::separatorRectForBounds(const QRectF& bounds)
{
    QRectF rect = bounds;
    // setX moves only the left edge. A row of 280 by 30 at the origin gives x from 28 to 280 and,
    // after the shift by half a point, a bottom edge at 29.5, where a pen of width 1 covers 29 to
    // 30.
    rect.setX(bounds.x() + kSeparatorInset);
    rect.moveTop(bounds.y() - 0.5);
    return rect;
}

void InsertFigureSelectorTableRowView::drawSeparatorInRect(QPainter* painter, const QRectF&)
{
    // From the row's own bounds: the rectangle given may be only the dirty part.
    const QRectF rect = separatorRectForBounds(bounds());
    painter->save();
    painter->setPen(QPen(controls::HVTableRowView::gridColor(tableView()), 1));
    painter->drawLine(hvcore::bottomLeftOfRect(rect), hvcore::bottomRightOfRect(rect));
    painter->restore();
}

} // namespace galleries
