/*
 * Draws the marks that belong to a collection's layout and not to its figures. Two entry points,
 * one for below the items and one for above them, pick a helper by the layout's kind and pass it
 * the layout cast to its class. The helpers ask the layout for geometry and styles and draw in the
 * collection's own coordinates. They leave their pen, brush and font set on the painter, so the
 * entry points wrap them in save and restore.
 */
#include "tavlocore/render/TXCollectionDecorations.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace tavlocore {

namespace {

// A fully transparent pen counts as no pen, so the lines still show, in the fallback colour.
QColor lineColor(const TXCollectionFigure& collection, const QColor& fallback)
{
    return collection.penColor().isValid() && collection.penColor().alpha() > 0 ? collection.penColor() : fallback;
}

QPen hairline(const QColor& color, double width = 1.0)
{
    QPen pen(color, width);
    // Qt's default square cap would lengthen each line by half its width at both ends; a flat cap
    // stops exactly at the points given.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void drawTable(QPainter& painter, const TXCollectionFigure& collection, const TXTableLayout& table)
{
    const TXGridGeometry grid = table.gridGeometry(collection);
    // Returning here lets the code below index rows and columns knowing there is at least one of
    // each.
    if (grid.rowTops.empty() || grid.columnLefts.empty())
        return;
    const QRectF area = grid.gridRect();
    // Stripes are filled before any line is drawn, so the grid stays visible over them. With 6
    // rows, 1 header and 1 footer, first is 1 and last is 5, so rows 2 and 4 are coloured; the
    // first body row stays plain.
    if (table.alternatingRowColorEnabled()) {
        // Every second body row.
        const int first = table.numberOfRowHeaders();
        const int last = int(grid.rowTops.size()) - table.numberOfRowFooters();
        for (int row = first + 1; row < last; row += 2)
            painter.fillRect(QRectF(area.left(), grid.rowTops[size_t(row)], area.width(), grid.rowHeights[size_t(row)]),
                             table.alternatingRowColor());
    }
    painter.setPen(hairline(lineColor(collection, QColor(0xA0, 0xA0, 0xA0))));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    // Starts at 1 because the top of row 0 is already drawn as part of the outer frame; the
    // columns below do the same.
    for (size_t row = 1; row < grid.rowTops.size(); ++row)
        painter.drawLine(QPointF(area.left(), grid.rowTops[row]), QPointF(area.right(), grid.rowTops[row]));
    for (size_t column = 1; column < grid.columnLefts.size(); ++column)
        painter.drawLine(QPointF(grid.columnLefts[column], area.top()), QPointF(grid.columnLefts[column], area.bottom()));
    // Header and footer rows and columns are set off by a heavier line.
    painter.setPen(hairline(lineColor(collection, QColor(0x70, 0x70, 0x70)), 2.0));
    auto rowEdge = [&](int row) { return grid.rowTops[size_t(row)]; };
    auto columnEdge = [&](int column) { return grid.columnLefts[size_t(column)]; };
    const int rows = int(grid.rowTops.size());
    const int columns = int(grid.columnLefts.size());
    // The strict upper bound keeps the index valid: with 3 rows all of them headers, there is no
    // row 3 whose top could carry the line.
    if (table.numberOfRowHeaders() > 0 && table.numberOfRowHeaders() < rows)
        painter.drawLine(QPointF(area.left(), rowEdge(table.numberOfRowHeaders())),
                         QPointF(area.right(), rowEdge(table.numberOfRowHeaders())));
    // Footers are counted from the end: with 6 rows and 2 footers the heavy line lies on the top
    // of row 4.
    if (table.numberOfRowFooters() > 0 && table.numberOfRowFooters() < rows)
        painter.drawLine(QPointF(area.left(), rowEdge(rows - table.numberOfRowFooters())),
                         QPointF(area.right(), rowEdge(rows - table.numberOfRowFooters())));
    if (table.numberOfColumnHeaders() > 0 && table.numberOfColumnHeaders() < columns)
        painter.drawLine(QPointF(columnEdge(table.numberOfColumnHeaders()), area.top()),
                         QPointF(columnEdge(table.numberOfColumnHeaders()), area.bottom()));
    if (table.numberOfColumnFooters() > 0 && table.numberOfColumnFooters() < columns)
        painter.drawLine(QPointF(columnEdge(columns - table.numberOfColumnFooters()), area.top()),
                         QPointF(columnEdge(columns - table.numberOfColumnFooters()), area.bottom()));
}

void drawIndexCard(QPainter& painter, const TXCollectionFigure& collection, const TXIndexCardLayout& card)
{
    const QRectF bounds = collection.bounds();
    if (card.areBodyLinesVisible()) {
        painter.setPen(hairline(card.bodyLineColor()));
        for (double y : card.bodyLineYs(collection))
            painter.drawLine(QPointF(bounds.left(), y), QPointF(bounds.right(), y));
    }
    // Drawn after the body lines, so the thicker title line lies on top where they meet.
    if (card.isTitleLineVisible()) {
        painter.setPen(hairline(card.titleLineColor(), 1.5));
        const double y = card.titleLineY(collection);
        painter.drawLine(QPointF(bounds.left(), y), QPointF(bounds.right(), y));
    }
}

// A separator pattern ("1,5:2w:36l"): dashes, width and length.
QPen separatorPen(const QString& pattern, const QColor& color, double* length)
{
    double width = 1;
    // Starts as the whole pattern, so one without a dash part, such as "2w", still goes through
    // the dash loop; "2w" is no number, reads as 0 there and is dropped, which leaves a solid
    // line.
    QString dashes = pattern;
    for (const QString& part : pattern.split(QLatin1Char(':'))) {
        // Text that is no number reads as 0 and is raised to the lower limit, so the width stays
        // above zero for the division below. The length is written only if the pattern has such a
        // part; otherwise the caller's value stands.
        if (part.endsWith(QLatin1Char('w')))
            width = qBound(0.5, part.chopped(1).toDouble(), 50.0);
        else if (part.endsWith(QLatin1Char('l')))
            *length = qBound(1.0, part.chopped(1).toDouble(), 100000.0);
        else
            dashes = part;
    }
    QPen pen(color.isValid() ? color : QColor(Qt::black), width);
    QList<qreal> dashPattern;
    // Dashes are worked out only after all parts are read, because the width may follow them in
    // the pattern. Qt measures dashes in pen widths, hence the division: "1,5:2w:36l" gives 0.5
    // and 2.5, which draw as 1 and 5 units long.
    for (const QString& dash : dashes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const double value = dash.toDouble();
        if (value > 0)
            dashPattern.append(value / width);
    }
    // A single dash value has no gap to go with it and leaves the line solid. Qt expects an even
    // number of entries, so an odd list repeats its last: 3, 2, 1 at width 1 becomes 3, 2, 1, 1.
    if (dashPattern.size() >= 2) {
        if (dashPattern.size() % 2 == 1)
            dashPattern.append(dashPattern.last());
        pen.setDashPattern(dashPattern);
    }
    return pen;
}

void drawComposition(QPainter& painter, const TXCollectionFigure& collection, const TXCompositionLayout& composition)
{
    const auto rows = composition.rowGeometry(collection);
    const QRectF bounds = collection.bounds();
    for (size_t index = 0; index < rows.size(); ++index) {
        const int row = int(index);
        // A row with an empty style is skipped whole, its separators included.
        if (composition.styleOfRowIndex(row).isEmpty())
            continue;
        // A row's styling spans the collection's width.
        const QRectF frame(bounds.left() + composition.margin() / 2, rows[index].frame.top() - 2,
                           bounds.width() - composition.margin(), rows[index].frame.height() + 4);
        // The fill comes before borders and separators, which would otherwise be covered by it.
        if (const QColor fill = composition.rowColorOfRowIndex(row); fill.isValid())
            painter.fillRect(frame, fill);
        // A thickness of zero or less means no border on that side; a border with a thickness but
        // no valid colour is drawn black.
        auto border = [&](const QColor& color, int thickness, QPointF from, QPointF to) {
            if (thickness <= 0)
                return;
            painter.setPen(hairline(color.isValid() ? color : QColor(Qt::black), thickness));
            painter.drawLine(from, to);
        };
        border(composition.rowTopBorderColorOfRowIndex(row), composition.rowTopBorderThicknessOfRowIndex(row),
               frame.topLeft(), frame.topRight());
        border(composition.rowBottomBorderColorOfRowIndex(row), composition.rowBottomBorderThicknessOfRowIndex(row),
               frame.bottomLeft(), frame.bottomRight());
        border(composition.rowLeftBorderColorOfRowIndex(row), composition.rowLeftBorderThicknessOfRowIndex(row),
               frame.topLeft(), frame.bottomLeft());
        border(composition.rowRightBorderColorOfRowIndex(row), composition.rowRightBorderThicknessOfRowIndex(row),
               frame.topRight(), frame.bottomRight());
        // The separator belongs to the gap below the row, so the last row draws none even if it
        // has a pattern.
        if (const QString pattern = composition.rowSeparatorOfRowIndex(row);
            !pattern.isEmpty() && index + 1 < rows.size()) {
            // This is the default length, which separatorPen replaces if the pattern has a length
            // part. The pen must therefore be made before the line is drawn.
            double length = composition.rowSeparatorWideOfRowIndex(row) ? bounds.width() : rows[index].frame.width();
            painter.setPen(separatorPen(pattern, composition.rowSeparatorColorOfRowIndex(row), &length));
            // Halfway between the two rows: a row ending at 100 and the next starting at 110 give
            // a line at 105.
            const double y = (rows[index].frame.bottom() + rows[index + 1].frame.top()) / 2;
            const double left = composition.rowSeparatorWideOfRowIndex(row) ? bounds.left() : rows[index].frame.left();
            painter.drawLine(QPointF(left, y), QPointF(left + length, y));
        }
        if (const QString pattern = composition.columnSeparatorOfRowIndex(row); !pattern.isEmpty()) {
            const auto& line = rows[index];
            const bool tall = composition.columnSeparatorTallOfRowIndex(row);
            // The tall form uses the styled frame, which starts 2 above the row and is 4 higher;
            // the other keeps to the row itself. A length part in the pattern overrides both,
            // measured from the top.
            double length = tall ? frame.height() : line.frame.height();
            painter.setPen(separatorPen(pattern, composition.columnSeparatorColorOfRowIndex(row), &length));
            // One line for each gap between neighbouring columns, so a row with a single column
            // gets none. A column ending at 100 and the next starting at 120 put it at 110.
            for (size_t column = 1; column < line.columnLefts.size(); ++column) {
                const double x = (line.columnRights[column - 1] + line.columnLefts[column]) / 2;
                const double top = tall ? frame.top() : line.frame.top();
                painter.drawLine(QPointF(x, top), QPointF(x, top + length));
            }
        }
    }
}

void drawMindmapBoundaries(QPainter& painter, const TXCollectionFigure& collection, const TXMindmapLayout& mindmap)
{
    painter.setPen(hairline(lineColor(collection, QColor(0x80, 0x80, 0x80))));
    painter.setBrush(Qt::NoBrush);
    // The layout's padding serves as the corner radius as well.
    for (const QRectF& boundary : mindmap.boundaryRects(collection))
        painter.drawRoundedRect(boundary, kTXMindmapBoundaryPadding, kTXMindmapBoundaryPadding);
}

void drawListPrefixes(QPainter& painter, const TXCollectionFigure& collection, const TXListLayout& list)
{
    QFont font(kTXDefaultFontFamily);
    font.setPointSizeF(kTXDefaultFontSize);
    painter.setFont(font);
    const QColor ink = lineColor(collection, QColor(Qt::black));
    for (const auto& item : collection.allVisibleChildrenRecursively()) {
        const quint32 prefix = list.prefixForFigure(collection, *item);
        if (prefix == kTXListPrefixNone)
            continue;
        const QRectF frame = item->bounds();
        // The prefix sits on the first line of the item.
        const double lineMiddle = frame.top() + qMin(frame.height() / 2, 10.0);
        // For an item 60 high the middle of the first line is taken as 10 below its top, so the
        // box runs from 5 to 15; an item 12 high uses its own middle, 6.
        const QRectF box(frame.left() - kTXListPrefixWidth, lineMiddle - 5, 10, 10);
        // Set again for each item, because drawing a tick leaves a thicker pen behind.
        painter.setPen(hairline(ink));
        switch (prefix) {
        case kTXListPrefixBullet:
            painter.setBrush(ink);
            painter.drawEllipse(box.center(), 2.5, 2.5);
            break;
        case kTXListPrefixNumber:
            // The right edge works out at 4 left of the item whatever the prefix width is. The
            // extra 20 on the left gives long numbers room to grow away from the item.
            painter.drawText(QRectF(frame.left() - kTXListPrefixWidth - 20, lineMiddle - 8, kTXListPrefixWidth + 16, 16),
                             Qt::AlignRight | Qt::AlignVCenter, list.numberTextForFigure(collection, item));
            break;
        case kTXListPrefixCustom: {
            // Ends where numbers end; the layout made room for the widest of the level.
            const QString text = list.customPrefixTextForFigure(collection, item);
            // The text is aligned right, so the 8 spare units fall on its left.
            const double width = defaultFontTextSize(text).width() + 8;
            painter.drawText(QRectF(frame.left() - 4 - width, lineMiddle - 8, width, 16),
                             Qt::AlignRight | Qt::AlignVCenter, text);
            break;
        }
        case kTXListPrefixCheckbox:
            // A bullet earlier in the loop leaves a solid brush, which would fill the box.
            painter.setBrush(Qt::NoBrush);
            // Moving the edges in by half the pen's width keeps the outline inside the 10 by 10
            // box.
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
            // Any value but 0 gets the full tick, so a half-done task looks the same as a finished
            // one.
            if (item->checkedValue() != 0) {
                QPainterPath tick(QPointF(box.left() + 2, box.center().y()));
                tick.lineTo(box.left() + 4.5, box.bottom() - 2);
                tick.lineTo(box.right() - 1.5, box.top() + 2);
                painter.setPen(QPen(ink, 1.5));
                painter.drawPath(tick);
            }
            break;
        default:
            break;
        }
    }
}

void drawKanbanCounts(QPainter& painter, const TXCollectionFigure& collection, const TXKanbanLayout& kanban)
{
    if (!kanban.isCountsVisible())
        return;
    QFont font(kTXDefaultFontFamily);
    font.setPointSizeF(kTXDefaultFontSize - 2);
    painter.setFont(font);
    painter.setPen(lineColor(collection, QColor(0x60, 0x60, 0x60)));
    for (const auto& stack : kanban.boardStacks()) {
        // At the right end of the column's head.
        const QRectF head = stack->rootFigure()->bounds();
        // The head is narrowed by 4 on the right, so the count doesn't touch the column's edge.
        painter.drawText(head.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(stack->childrenOfFigure(nullptr).size()));
    }
}

} // namespace

// --- tabloid popover ---
QPen compositionSeparatorPen(const QString& pattern, const QColor& color, double* length)
{
    // separatorPen writes through its pointer without checking it, so a caller that passes null
    // gets this local instead.
    double unused = 0;
    return separatorPen(pattern, color, length ? length : &unused);
}
// --- end of tabloid popover ---

void drawCollectionBackground(QPainter& painter, const TXCollectionFigure& collection)
{
    const TXCollectionLayout* layout = collection.layout();
    if (!layout)
        return;
    painter.save();
    // The casts are unchecked and rely on layoutKind() naming the layout's real class. A new kind
    // must be paired with its own class here and in the foreground switch; kinds without a case
    // draw nothing.
    switch (layout->layoutKind()) {
    case TXCollectionLayoutKind::Table: drawTable(painter, collection, static_cast<const TXTableLayout&>(*layout)); break;
    case TXCollectionLayoutKind::IndexCard:
        drawIndexCard(painter, collection, static_cast<const TXIndexCardLayout&>(*layout));
        break;
    case TXCollectionLayoutKind::Composition:
        drawComposition(painter, collection, static_cast<const TXCompositionLayout&>(*layout));
        break;
    case TXCollectionLayoutKind::Mindmap:
        drawMindmapBoundaries(painter, collection, static_cast<const TXMindmapLayout&>(*layout));
        break;
    default: break;
    }
    painter.restore();
}

void drawCollectionForeground(QPainter& painter, const TXCollectionFigure& collection)
{
    const TXCollectionLayout* layout = collection.layout();
    if (!layout)
        return;
    painter.save();
    // No kind has a case in both switches, so a list or kanban draws nothing under its items, and
    // a table nothing over them.
    switch (layout->layoutKind()) {
    case TXCollectionLayoutKind::List: drawListPrefixes(painter, collection, static_cast<const TXListLayout&>(*layout)); break;
    case TXCollectionLayoutKind::Kanban:
        drawKanbanCounts(painter, collection, static_cast<const TXKanbanLayout&>(*layout));
        break;
    default: break;
    }
    painter.restore();
}

} // namespace tavlocore
