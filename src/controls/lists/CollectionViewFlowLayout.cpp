/*
 * Computes item and header rectangles for a sectioned grid in content coordinates. prepareLayout
 * turns a width and the item counts into one Section record each, holding vertical offsets,
 * columns and spacing. The other methods answer from those records, so it must run before them and
 * again after a size, inset or spacing changes. Item frames come from arithmetic on the index
 * path, and both lookups narrow the candidates by division, then check against the real frame.
 */
#include "controls/lists/CollectionViewFlowLayout.h"

#include <cmath>

namespace controls {

void CollectionViewFlowLayout::prepareLayout(qreal width, const std::vector<int>& itemsPerSection)
{
    m_width = qMax<qreal>(0, width);
    m_sections.clear();
    m_sections.reserve(itemsPerSection.size());
    const qreal available = qMax<qreal>(0, m_width - m_sectionInset.left() - m_sectionInset.right());
    const qreal stride = itemWidth() + m_interitemSpacing;
    // n items need only n - 1 gaps, so one gap is added to the width before dividing. With 320
    // available, items 50 wide and gaps of 10, 330 / 60 gives 5 columns. At least one column stays
    // however narrow the view is, which keeps later divisions by columns valid.
    const int columns = qMax(1, int(std::floor((available + m_interitemSpacing) / stride)));
    // Spreads the leftover width over the gaps: (320 - 250) / 4 = 17.5 in that example. A single
    // column has no gap to widen.
    const qreal spacing = columns > 1 ? (available - columns * itemWidth()) / (columns - 1) : 0;
    qreal top = 0;
    for (int items : itemsPerSection) {
        Section section;
        section.top = top;
        section.items = qMax(0, items);
        section.columns = columns;
        section.spacing = qMax(m_interitemSpacing, spacing);
        section.itemsTop = top + qMax<qreal>(0, m_headerSize.height()) + m_sectionInset.top();
        const int rows = rowsInSection(section);
        const qreal itemsHeight = rows > 0 ? rows * itemHeight() + (rows - 1) * m_lineSpacing : 0;
        section.bottom = section.itemsTop + itemsHeight + m_sectionInset.bottom();
        top = section.bottom;
        m_sections.push_back(section);
    }
}

int CollectionViewFlowLayout::rowsInSection(const Section& section) const
{
    // Rounds up so that a partly filled last row counts: 7 items in 5 columns give 11 / 5 = 2
    // rows, and no items give 0.
    return (section.items + section.columns - 1) / section.columns;
}

QSizeF CollectionViewFlowLayout::collectionViewContentSize() const
{
    return QSizeF(m_width, m_sections.empty() ? 0 : m_sections.back().bottom);
}

QRectF CollectionViewFlowLayout::frameForItemAtIndexPath(const IndexPath& path) const
{
    if (path.section < 0 || size_t(path.section) >= m_sections.size())
        return {};
    const Section& section = m_sections[size_t(path.section)];
    if (path.item < 0 || path.item >= section.items)
        return {};
    const int row = path.item / section.columns;
    const int column = path.item % section.columns;
    return QRectF(m_sectionInset.left() + column * (itemWidth() + section.spacing),
                  section.itemsTop + row * (itemHeight() + m_lineSpacing), itemWidth(), itemHeight());
}

QRectF CollectionViewFlowLayout::frameForHeaderInSection(int section) const
{
    if (section < 0 || size_t(section) >= m_sections.size() || m_headerSize.height() <= 0)
        return {};
    return QRectF(0, m_sections[size_t(section)].top, m_width, m_headerSize.height());
}

int CollectionViewFlowLayout::columnsInSection(int section) const
{
    if (section < 0 || size_t(section) >= m_sections.size())
        return 0;
    return m_sections[size_t(section)].columns;
}

std::vector<IndexPath> CollectionViewFlowLayout::indexPathsForItemsInRect(const QRectF& rect) const
{
    std::vector<IndexPath> paths;
    const qreal rowStride = itemHeight() + m_lineSpacing;
    for (size_t index = 0; index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        // Sections that merely touch the rectangle are skipped. Skipping empty ones also keeps
        // rows - 1 below from going negative as a clamp limit.
        if (section.bottom <= rect.top() || section.top >= rect.bottom() || section.items == 0)
            continue;
        const int rows = rowsInSection(section);
        // The clamp covers a rectangle that starts above the items, over the header for instance,
        // or ends below the last row.
        const int firstRow = qBound(0, int(std::floor((rect.top() - section.itemsTop) / rowStride)), rows - 1);
        const int lastRow = qBound(0, int(std::floor((rect.bottom() - section.itemsTop) / rowStride)), rows - 1);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = 0; column < section.columns; ++column) {
                const IndexPath path{int(index), row * section.columns + column};
                if (path.item >= section.items)
                    break;
                // The row range is only an estimate, since a row's stride includes the gap under
                // it.
                if (frameForItemAtIndexPath(path).intersects(rect))
                    paths.push_back(path);
            }
        }
    }
    return paths;
}

std::optional<IndexPath> CollectionViewFlowLayout::indexPathForItemAtPoint(const QPointF& point) const
{
    const qreal rowStride = itemHeight() + m_lineSpacing;
    const qreal columnStride = itemWidth();
    for (size_t index = 0; index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        if (point.y() < section.itemsTop || point.y() >= section.bottom || section.items == 0)
            continue;
        const int row = int(std::floor((point.y() - section.itemsTop) / rowStride));
        const int column = int(std::floor((point.x() - m_sectionInset.left()) / (columnStride + section.spacing)));
        if (row < 0 || column < 0 || column >= section.columns)
            return std::nullopt;
        const IndexPath path{int(index), row * section.columns + column};
        // The division also assigns gaps to a cell. With a stride of 67.5, x = 55 gives column 0,
        // whose frame ends at 50, so there is no hit. Slots past the last item have an empty frame
        // and fail too.
        if (frameForItemAtIndexPath(path).contains(point))
            return path;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace controls
