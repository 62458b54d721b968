#pragma once

#include "controls/lists/IndexPath.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace controls {

// Items in rows across the width, section after section, each section with
// an optional header above it. Columns keep one grid per section: the
// spacing between items grows until a row is full, and a section's last row
// uses the same columns. All in content coordinates.
class CollectionViewFlowLayout {
public:
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size) { m_itemSize = size; }
    qreal minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(qreal spacing) { m_interitemSpacing = qMax<qreal>(0, spacing); }
    qreal minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(qreal spacing) { m_lineSpacing = qMax<qreal>(0, spacing); }
    QMarginsF sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMarginsF& inset) { m_sectionInset = inset; }
    // A height of 0 means no headers.
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSizeF& size) { m_headerSize = size; }

    void prepareLayout(qreal width, const std::vector<int>& itemsPerSection);

    QSizeF collectionViewContentSize() const;
    // Empty for index paths outside the sections.
    QRectF frameForItemAtIndexPath(const IndexPath& path) const;
    QRectF frameForHeaderInSection(int section) const;
    int columnsInSection(int section) const;
    std::vector<IndexPath> indexPathsForItemsInRect(const QRectF& rect) const;
    std::optional<IndexPath> indexPathForItemAtPoint(const QPointF& point) const;

private:
    struct Section {
        qreal top = 0;
        qreal itemsTop = 0;
        qreal bottom = 0;
        int items = 0;
        int columns = 1;
        qreal spacing = 0;
    };

    qreal itemWidth() const { return qMax<qreal>(1, m_itemSize.width()); }
    qreal itemHeight() const { return qMax<qreal>(1, m_itemSize.height()); }
    int rowsInSection(const Section& section) const;

    QSizeF m_itemSize{50, 50};
    qreal m_interitemSpacing = 10;
    qreal m_lineSpacing = 10;
    QMarginsF m_sectionInset;
    QSizeF m_headerSize{0, 0};
    qreal m_width = 0;
    std::vector<Section> m_sections;
};

} // namespace controls
