/*
 * Flattens a tree, asked of a child source, into a vector of visible rows and keeps it in step as
 * items open and close. The set of expanded items decides where the walk descends. Changing that
 * set alone moves no rows, so a caller follows it with a reload, or with removal and insertion
 * below one row. Item lookups go through a hash that is rebuilt on the first query after the rows
 * change.
 */
#include "controls/lists/OutlineRows.h"

namespace controls {

void OutlineRows::reload(OutlineChildSource& source)
{
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    appendVisibleChildren(rows, nullptr, 0, source);
    m_rows = std::move(rows);
    invalidateIndex();
}

void OutlineRows::appendVisibleChildren(std::vector<Row>& rows, OutlineItem parent, int level,
                                        OutlineChildSource& source)
{
    const int children = source.numberOfChildrenOfItem(parent);
    for (int index = 0; index < children; ++index) {
        OutlineItem child = source.childOfItem(index, parent);
        // A null child gets no row but still uses up its index, so childIndex keeps the source's
        // own numbering: for A, null, B the row of B gets 2.
        if (!child)
            continue;
        rows.push_back(Row{child, parent, level, index});
        if (m_expanded.contains(child)) {
            // An item that is no longer expandable loses its mark here, so it does not reopen by
            // itself if it becomes expandable again.
            if (source.isItemExpandable(child))
                appendVisibleChildren(rows, child, level + 1, source);
            else
                m_expanded.remove(child);
        }
    }
}

OutlineItem OutlineRows::itemAtRow(int row) const
{
    const Row* found = this->row(row);
    return found ? found->item : nullptr;
}

const OutlineRows::Row* OutlineRows::row(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    return &m_rows[size_t(row)];
}

int OutlineRows::rowForItem(OutlineItem item) const
{
    if (!item)
        return -1;
    if (!m_indexValid) {
        m_rowIndex.clear();
        m_rowIndex.reserve(qsizetype(m_rows.size()));
        for (size_t row = 0; row < m_rows.size(); ++row)
            m_rowIndex.insert(m_rows[row].item, int(row));
        m_indexValid = true;
    }
    return m_rowIndex.value(item, -1);
}

int OutlineRows::levelForRow(int row) const
{
    const Row* found = this->row(row);
    return found ? found->level : -1;
}

OutlineItem OutlineRows::parentForItem(OutlineItem item) const
{
    const Row* found = row(rowForItem(item));
    return found ? found->parent : nullptr;
}

int OutlineRows::levelForItem(OutlineItem item) const
{
    return levelForRow(rowForItem(item));
}

int OutlineRows::childIndexForItem(OutlineItem item) const
{
    const Row* found = row(rowForItem(item));
    return found ? found->childIndex : -1;
}

int OutlineRows::lastDescendantRow(int row) const
{
    const Row* found = this->row(row);
    if (!found)
        return row;
    int last = row;
    // Deeper rows directly below belong to the subtree, and the first row at the same or a smaller
    // level ends it. With levels 0, 1, 2, 1, 0 the answer for row 0 is 3.
    while (last + 1 < count() && m_rows[size_t(last + 1)].level > found->level)
        ++last;
    return last;
}

void OutlineRows::setItemExpanded(OutlineItem item, bool expanded)
{
    if (!item)
        return;
    if (expanded)
        m_expanded.insert(item);
    else
        m_expanded.remove(item);
}

void OutlineRows::expandSubtree(OutlineItem item, OutlineChildSource& source)
{
    if (!item || !source.isItemExpandable(item))
        return;
    m_expanded.insert(item);
    const int children = source.numberOfChildrenOfItem(item);
    for (int index = 0; index < children; ++index)
        expandSubtree(source.childOfItem(index, item), source);
}

// Works on the rows still shown, so it must run before removeDescendantRows. Items hidden inside
// collapsed ones keep their marks.
void OutlineRows::collapseDescendantsOfRow(int row)
{
    const int last = lastDescendantRow(row);
    for (int descendant = row + 1; descendant <= last; ++descendant)
        m_expanded.remove(m_rows[size_t(descendant)].item);
}

int OutlineRows::removeDescendantRows(int row)
{
    if (!this->row(row))
        return 0;
    const int removed = lastDescendantRow(row) - row;
    if (removed > 0) {
        const auto first = m_rows.begin() + row + 1;
        m_rows.erase(first, first + removed);
        invalidateIndex();
    }
    return removed;
}

int OutlineRows::insertDescendantRows(int row, OutlineChildSource& source)
{
    const Row* found = this->row(row);
    if (!found || !m_expanded.contains(found->item))
        return 0;
    if (!source.isItemExpandable(found->item)) {
        m_expanded.remove(found->item);
        return 0;
    }
    std::vector<Row> children;
    const OutlineItem item = found->item;
    const int level = found->level + 1;
    // The old descendants must already be removed, or they would be listed twice. Marks left on
    // nested items bring their rows back too.
    appendVisibleChildren(children, item, level, source);
    if (children.empty())
        return 0;
    m_rows.insert(m_rows.begin() + row + 1, children.begin(), children.end());
    invalidateIndex();
    return int(children.size());
}

} // namespace controls
