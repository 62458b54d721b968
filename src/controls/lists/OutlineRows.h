#pragma once

#include <QHash>
#include <QSet>

#include <vector>

namespace controls {

// An outline's item: an object of the data source, known by its address.
// Null stands for the invisible root. Items must stay alive until the next
// reload that no longer lists them.
using OutlineItem = void*;

// Where the rows come from.
class OutlineChildSource {
public:
    virtual ~OutlineChildSource() = default;
    virtual int numberOfChildrenOfItem(OutlineItem item) = 0;
    virtual OutlineItem childOfItem(int index, OutlineItem item) = 0;
    virtual bool isItemExpandable(OutlineItem item) = 0;
};

// The visible rows of an outline: the root's children and, under every
// expanded item, its children, depth first. Expansion is remembered per item,
// also for items inside collapsed parents.
class OutlineRows {
public:
    struct Row {
        OutlineItem item = nullptr;
        OutlineItem parent = nullptr;
        int level = 0;
        int childIndex = 0;
    };

    void reload(OutlineChildSource& source);

    int count() const { return int(m_rows.size()); }
    // Null, -1 or the root's values outside the rows.
    OutlineItem itemAtRow(int row) const;
    int rowForItem(OutlineItem item) const;
    int levelForRow(int row) const;
    // For visible items; null for top-level and unknown ones.
    OutlineItem parentForItem(OutlineItem item) const;
    int levelForItem(OutlineItem item) const;
    int childIndexForItem(OutlineItem item) const;
    const Row* row(int row) const;
    // The last row of the visible subtree under `row` (the row itself when it has none).
    int lastDescendantRow(int row) const;

    bool isItemExpanded(OutlineItem item) const { return item && m_expanded.contains(item); }
    void setItemExpanded(OutlineItem item, bool expanded);
    // Marks every expandable item under `item` expanded.
    void expandSubtree(OutlineItem item, OutlineChildSource& source);
    // Forgets the expansion of the visible items under `row`.
    void collapseDescendantsOfRow(int row);

    // Take out or put back the visible rows under `row`; both answer how
    // many rows follow `row` that were removed or inserted.
    int removeDescendantRows(int row);
    int insertDescendantRows(int row, OutlineChildSource& source);

private:
    void appendVisibleChildren(std::vector<Row>& rows, OutlineItem parent, int level, OutlineChildSource& source);
    void invalidateIndex() { m_indexValid = false; }

    std::vector<Row> m_rows;
    QSet<OutlineItem> m_expanded;
    mutable QHash<OutlineItem, int> m_rowIndex;
    mutable bool m_indexValid = false;
};

} // namespace controls
