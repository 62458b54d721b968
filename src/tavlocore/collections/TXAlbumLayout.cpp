/*
 * Computes where an album's title and items go, and where dragged figures would be dropped among
 * them. layoutCollection() moves nothing: it returns frames by figure UUID and the total bounds,
 * starting one margin inside the collection's top left corner. The grid and the row arrangement
 * share the title, the row width and the scaling, and differ in how an item finds its place.
 * dropTargetAtPoint() works from the items' current bounds, so it expects them to stand where a
 * layout put them. Setters and readSettings() keep the same ranges, with at least one column,
 * which the grid's divisions need.
 */
#include "tavlocore/collections/TXAlbumLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXLayoutSettings.h"

#include <QSet>

#include <cmath>

namespace tavlocore {

namespace {
namespace key {
// These numbers identify the settings in stored maps, so changing one would orphan values already
// saved.
inline constexpr int kArrangement = 3;
inline constexpr int kColumnWidth = 4;
inline constexpr int kRowHeight = 5;
inline constexpr int kHorizontalGap = 6;
inline constexpr int kVerticalGap = 7;
inline constexpr int kNumberOfColumns = 8;
} // namespace key

constexpr int kMaximumColumns = 1000;

// The size scaled to fit `box`, in proportion.
QSizeF fitted(const QSizeF& size, const QSizeF& box)
{
    // An item without an area has no proportion to keep and takes the whole box; this also avoids
    // a division by zero.
    if (size.width() <= 0 || size.height() <= 0)
        return box;
    // The tighter direction decides: 200 by 100 in a box of 120 by 120 gives min(0.6, 1.2), so 120
    // by 60.
    const double scale = std::min(box.width() / size.width(), box.height() / size.height());
    // Very long, thin items keep at least one unit each way: 10000 by 10 in that box would
    // otherwise be 0.12 high.
    return QSizeF(std::max(1.0, size.width() * scale), std::max(1.0, size.height() * scale));
}
} // namespace

std::shared_ptr<TXAlbumLayout> TXAlbumLayout::collectionLayout()
{
    return std::make_shared<TXAlbumLayout>();
}

std::shared_ptr<TXCollectionLayout> TXAlbumLayout::clone() const
{
    return std::make_shared<TXAlbumLayout>(*this);
}

void TXAlbumLayout::setArrangement(int arrangement)
{
    // The bounds are the first and last values of TXAlbumArrangement; a new arrangement needs them
    // raised here and in readSettings().
    changeValue(m_arrangement, qBound(1, arrangement, 2), &TXAlbumLayout::setArrangement);
}

void TXAlbumLayout::setColumnWidth(double width)
{
    if (std::isfinite(width))
        changeValue(m_columnWidth, qBound(8.0, width, 10000.0), &TXAlbumLayout::setColumnWidth);
}

void TXAlbumLayout::setRowHeight(double height)
{
    if (std::isfinite(height))
        changeValue(m_rowHeight, qBound(8.0, height, 10000.0), &TXAlbumLayout::setRowHeight);
}

void TXAlbumLayout::setGapDimensions(const QSizeF& gaps)
{
    if (!std::isfinite(gaps.width()) || !std::isfinite(gaps.height()))
        return;
    changeValue(m_gapDimensions, QSizeF(qBound(0.0, gaps.width(), 1000.0), qBound(0.0, gaps.height(), 1000.0)),
                &TXAlbumLayout::setGapDimensions);
}

void TXAlbumLayout::setNumberOfColumns(int columns)
{
    changeValue(m_numberOfColumns, qBound(1, columns, kMaximumColumns), &TXAlbumLayout::setNumberOfColumns);
}

void TXAlbumLayout::writeSettings(QCborMap& settings) const
{
    // A fresh layout supplies the defaults for writing and reading, so the member initialisers are
    // the one place that defines them.
    const TXAlbumLayout defaults;
    layoutsettings::putInteger(settings, key::kArrangement, m_arrangement, defaults.m_arrangement);
    layoutsettings::putNumber(settings, key::kColumnWidth, m_columnWidth, defaults.m_columnWidth);
    layoutsettings::putNumber(settings, key::kRowHeight, m_rowHeight, defaults.m_rowHeight);
    layoutsettings::putNumber(settings, key::kHorizontalGap, m_gapDimensions.width(), defaults.m_gapDimensions.width());
    layoutsettings::putNumber(settings, key::kVerticalGap, m_gapDimensions.height(), defaults.m_gapDimensions.height());
    layoutsettings::putInteger(settings, key::kNumberOfColumns, m_numberOfColumns, defaults.m_numberOfColumns);
}

void TXAlbumLayout::readSettings(const QCborMap& settings)
{
    const TXAlbumLayout defaults;
    // Assigned directly rather than through the setters, so reading settings does not pass through
    // changeValue().
    m_arrangement = layoutsettings::readInteger(settings, key::kArrangement, defaults.m_arrangement, 1, 2);
    m_columnWidth = layoutsettings::readNumber(settings, key::kColumnWidth, defaults.m_columnWidth, 8, 10000);
    m_rowHeight = layoutsettings::readNumber(settings, key::kRowHeight, defaults.m_rowHeight, 8, 10000);
    m_gapDimensions =
        QSizeF(layoutsettings::readNumber(settings, key::kHorizontalGap, defaults.m_gapDimensions.width(), 0, 1000),
               layoutsettings::readNumber(settings, key::kVerticalGap, defaults.m_gapDimensions.height(), 0, 1000));
    m_numberOfColumns =
        layoutsettings::readInteger(settings, key::kNumberOfColumns, defaults.m_numberOfColumns, 1, kMaximumColumns);
}

TXCollectionLayoutResult TXAlbumLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const QPointF origin = collection.bounds().topLeft() + QPointF(margin(), margin());
    const double gapX = m_gapDimensions.width();
    const double gapY = m_gapDimensions.height();
    // Gaps lie only between columns: four of 120 with gaps of 10 make 510.
    const double rowWidth = m_numberOfColumns * m_columnWidth + (m_numberOfColumns - 1) * gapX;
    double top = origin.y();
    double right = origin.x() + rowWidth;
    if (isTitleVisible()) {
        const auto& title = *collection.rootFigure();
        const QRectF frame(origin, title.bounds().size());
        result.frames.insert(title.uuid(), frame);
        // A title wider than the columns widens the bounds but not the rows, which still wrap at
        // rowWidth.
        right = qMax(right, frame.right());
        top = frame.bottom() + gapY;
    }
    double bottom = top - gapY;
    const TXFigureList items = collection.childrenOfFigure(nullptr);
    if (m_arrangement == kTXAlbumArrangementGrid) {
        const QSizeF cell(m_columnWidth, m_rowHeight);
        for (size_t i = 0; i < items.size(); ++i) {
            // With four columns, item 5 lands in column 1, row 1: at the default sizes, 130 right
            // of the origin and 130 below the top.
            const int column = int(i % size_t(m_numberOfColumns));
            const int row = int(i / size_t(m_numberOfColumns));
            const QPointF cellOrigin(origin.x() + column * (m_columnWidth + gapX), top + row * (m_rowHeight + gapY));
            const QSizeF size = fitted(items[i]->bounds().size(), cell);
            // Centred in its cell: an item of 120 by 60 in a cell of 120 by 120 starts 30 down.
            const QRectF frame(cellOrigin + QPointF((cell.width() - size.width()) / 2, (cell.height() - size.height()) / 2),
                               size);
            result.frames.insert(items[i]->uuid(), frame);
            // Measured by the cell rather than the item, so a flat item in the last row does not
            // shorten the album.
            bottom = cellOrigin.y() + m_rowHeight;
        }
    } else {
        double x = origin.x();
        double rowTop = top;
        bool rowEmpty = true;
        for (const auto& item : items) {
            // The row width limits the size as well, so a very wide item fills a row instead of
            // running past it.
            const QSizeF size = fitted(item->bounds().size(), QSizeF(rowWidth, m_rowHeight));
            // An item ending exactly at the row's edge still fits; the small tolerance keeps
            // rounding in the summed positions from wrapping it. The flag holds only for the first
            // item, because after a wrap the item is placed at once.
            if (!rowEmpty && x + size.width() > origin.x() + rowWidth + 1e-6) {
                x = origin.x();
                rowTop += m_rowHeight + gapY;
            }
            const QRectF frame(QPointF(x, rowTop + (m_rowHeight - size.height()) / 2), size);
            result.frames.insert(item->uuid(), frame);
            x = frame.right() + gapX;
            rowEmpty = false;
            bottom = rowTop + m_rowHeight;
        }
    }
    // Without items, bottom lies above top, and qMax ends the album one margin below top.
    result.bounds = QRectF(collection.bounds().topLeft(), QPointF(right + margin(), qMax(bottom, top) + margin()));
    return result;
}

std::optional<TXCollectionLayout::DropTarget> TXAlbumLayout::dropTargetAtPoint(const TXCollectionFigure& collection,
                                                                              const QPointF& point,
                                                                              const TXFigureList& figures, int) const
{
    // Before the first item that the point lies before, in reading order.
    QSet<const TXBaseFigure*> dragged;
    for (const auto& figure : figures)
        dragged.insert(figure.get());
    int index = 0;
    for (const auto& item : collection.childrenOfFigure(nullptr)) {
        // Dragged items are passed over without counting, so the index refers to the list without
        // them: dragging B out of A, B, C, D to just before D gives 2.
        if (dragged.contains(item.get()))
            continue;
        const QRectF frame = item->bounds();
        // The point is above this item by more than half a gap, so it lies past the end of the
        // preceding row and the drop goes there.
        const bool rowBelow = point.y() < frame.top() - m_gapDimensions.height() / 2;
        const bool sameRowBefore = point.y() <= frame.bottom() + m_gapDimensions.height() / 2 &&
                                   point.x() < frame.center().x();
        // The marker is a bar 2 wide, just left of the item and as high as it.
        if (rowBelow || sameRowBefore)
            return DropTarget{nullptr, index, QRectF(frame.left() - 3, frame.top(), 2, frame.height())};
        ++index;
    }
    // No item follows the point: the drop goes to the end, marked in the bottom right corner
    // inside the margin.
    const QRectF area = collection.bounds();
    return DropTarget{nullptr, index, QRectF(area.right() - margin() - 2, area.bottom() - margin() - 20, 2, 20)};
}

} // namespace tavlocore
