/*
 * Runs a grid of cells as a table with header and footer rows and columns, fixed or fitting sizes,
 * styles per cell kind, column alignments, sorting and conversion between kinds. Cells are the
 * collection's children, row by row, so a cell's row and column follow from its index and the
 * column count, and its kind from that place and the four header and footer counts. Structural
 * edits therefore keep cells, counts, sizes and alignments in step, between beginStructureChanges
 * and endStructureChanges on the owning collection. gridGeometry and frameInCell turn the settings
 * into positions.
 */
#include "tavlocore/collections/TXTableLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/collections/TXLayoutSettings.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QCborArray>
// --- table popover ---
#include <QHash>
// --- end of table popover ---

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tavlocore {

namespace {

// Numbers other than center and right become left, so readSettings and
// applyColumnHorizontalAlignments can't put an unknown alignment into the list.
int columnAlignment(qint64 value)
{
    return value == kTXTableAlignCenter || value == kTXTableAlignRight ? int(value) : kTXTableAlignLeft;
}
namespace key {
// Integer keys of the settings map, used by both writeSettings and readSettings. Each number has
// to stay with its field, or settings stored earlier are lost or read into the wrong one.
inline constexpr int kColumns = 3;
inline constexpr int kRowHeaders = 4;
inline constexpr int kRowFooters = 5;
inline constexpr int kColumnHeaders = 6;
inline constexpr int kColumnFooters = 7;
inline constexpr int kRowHeights = 8;
inline constexpr int kColumnWidths = 9;
inline constexpr int kAutoRowHeights = 10;
inline constexpr int kCellPadding = 11;
inline constexpr int kCellStyles = 12;
inline constexpr int kColumnAlignments = 13;
inline constexpr int kAlternatingRowColorEnabled = 14;
inline constexpr int kAlternatingRowColor = 15;
} // namespace key

// Upper limit for a fixed row height or column width, used both when one is set and when settings
// are read.
constexpr double kMaximumSize = 100000.0;
// Cell kinds are numbered 0 to 4 and index m_cellStyles, so this has to match the array size of 5
// in setCellStyles.
constexpr int kCellTypes = 5;

// A size of -1 means that the row or column fits its content, and an index beyond the list gives
// the same answer. That lets the lists stop at the last fixed size.
double sizeAt(const QList<double>& sizes, int index)
{
    return index >= 0 && index < sizes.size() ? sizes.at(index) : -1.0;
}

// Sizes listed up to `count` entries, the missing ones fitting.
QList<double> withSizeAt(QList<double> sizes, int index, double size)
{
    // Fills up to the index with -1, then trims -1 from the end. From {20}, setting index 2 to 30
    // gives {20, -1, 30}; setting it back to -1 gives {20} again. A table without fixed sizes thus
    // has an empty list.
    while (sizes.size() <= index)
        sizes.append(-1.0);
    sizes[index] = size;
    while (!sizes.isEmpty() && sizes.last() < 0)
        sizes.removeLast();
    return sizes;
}

QList<double> withInsertedSize(QList<double> sizes, int index)
{
    // Past the end of the list nothing has to be inserted, since a missing entry already means
    // fitting.
    if (index < sizes.size())
        sizes.insert(index, -1.0);
    return sizes;
}

QList<double> withRemovedSize(QList<double> sizes, int index)
{
    if (index < sizes.size())
        sizes.removeAt(index);
    // Removing the last fixed size can leave -1 at the end: {20, -1, 30} without index 2 becomes
    // {20}.
    while (!sizes.isEmpty() && sizes.last() < 0)
        sizes.removeLast();
    return sizes;
}

QList<double> withMovedSize(QList<double> sizes, int from, int to, int count)
{
    // QList::move needs both positions to exist, so the list is padded to the full count first.
    // Moving 0 to 2 in {30} with three rows goes through {30, -1, -1} to {-1, -1, 30}.
    while (sizes.size() < count)
        sizes.append(-1.0);
    sizes.move(from, to);
    while (!sizes.isEmpty() && sizes.last() < 0)
        sizes.removeLast();
    return sizes;
}

// Cell texts compare as numbers when both are numbers.
int compareCellTexts(const QString& a, const QString& b)
{
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.trimmed().toDouble(&aNumber);
    const double y = b.trimmed().toDouble(&bNumber);
    if (aNumber && bNumber)
        return x < y ? -1 : (y < x ? 1 : 0);
    // A number comes before a text, so a mixed column sorts into two groups instead of
    // interleaving them.
    if (aNumber != bNumber)
        return aNumber ? -1 : 1;
    return QString::localeAwareCompare(a, b);
}

} // namespace

std::shared_ptr<TXTableLayout> TXTableLayout::collectionLayout()
{
    return std::make_shared<TXTableLayout>();
}

TXTableLayout::TXTableLayout()
{
    // With the title hidden, gridGeometry starts the cells one margin below the top.
    initializeTitleVisible(false);
}

std::shared_ptr<TXCollectionLayout> TXTableLayout::clone() const
{
    return std::make_shared<TXTableLayout>(*this);
}

std::shared_ptr<TXBaseFigure> TXTableLayout::makeEmptyCell(int, int) const
{
    // The position is ignored here; the style of the cell's kind is applied in cellsWereAdded.
    return makeCollectionTextItem(QString());
}

void TXTableLayout::cellsWereAdded(const TXFigureList& cells)
{
    for (const auto& cell : cells) {
        // A cell that has no place in the grid has kind -1; qMax turns that into 0 to keep the
        // array index valid.
        const QVariantMap& style = m_cellStyles[size_t(qMax(0, cellTypeOfFigure(cell)))];
        if (!style.isEmpty())
            cell->setAttributesWithStyle(style);
    }
}

void TXTableLayout::setupWithDefaultContent()
{
    // Does nothing until the layout has a collection, because the sizes are reached by inserting
    // and removing real cells.
    setNumberOfBodyRowsBodyColumns(3, 3);
}

// Counts

int TXTableLayout::numberOfBodyRows() const
{
    // Headers and footers together can outnumber the rows, for instance while the table is still
    // being filled. The body count is then 0, not negative.
    return qMax(0, numberOfRows() - m_rowHeaders - m_rowFooters);
}

int TXTableLayout::numberOfBodyColumns() const
{
    return qMax(0, numberOfColumns() - m_columnHeaders - m_columnFooters);
}

// Takes the counts as row headers, row footers, column headers, column footers; callers that edit
// a copy rely on these positions 0 to 3. All four change in one step, so restoring the old ones
// brings back a matching set.
void TXTableLayout::setHeaderCounts(const std::array<int, 4>& counts)
{
    const std::array<int, 4> old{m_rowHeaders, m_rowFooters, m_columnHeaders, m_columnFooters};
    if (old == counts)
        return;
    // The restoring lambda holds the layout weakly, so it doesn't keep the layout alive and does
    // nothing once it is gone. The applying lambda captures counts by reference and is valid only
    // during this call.
    std::weak_ptr<TXCollectionLayout> weak = weak_from_this();
    changeSetting(
        [weak, old]() {
            if (auto layout = std::static_pointer_cast<TXTableLayout>(weak.lock()))
                layout->setHeaderCounts(old);
        },
        [this, &counts]() {
            m_rowHeaders = counts[0];
            m_rowFooters = counts[1];
            m_columnHeaders = counts[2];
            m_columnFooters = counts[3];
        });
}

void TXTableLayout::setNumberOfRowHeaders(int count)
{
    // Without a collection the limit is built from the count itself, so any count from 0 up
    // passes. With one, footers keep their rows: of 5 rows with 1 footer, a request for 7 headers
    // gives 4.
    const int rows = collection() ? numberOfRows() : count + m_rowFooters;
    count = qBound(0, count, qMax(0, rows - m_rowFooters));
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    setHeaderCounts({count, m_rowFooters, m_columnHeaders, m_columnFooters});
    // Cells that changed kind take their kind's style.
    for (int type : {kTXTableCellBody, kTXTableCellRowHeader})
        applyStyleOfTypeToCells(type);
    if (owner)
        owner->endStructureChanges();
}

void TXTableLayout::setNumberOfRowFooters(int count)
{
    const int rows = collection() ? numberOfRows() : count + m_rowHeaders;
    // Footers can only take rows that aren't headers: with 5 rows and 2 headers, at most 3.
    count = qBound(0, count, qMax(0, rows - m_rowHeaders));
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    setHeaderCounts({m_rowHeaders, count, m_columnHeaders, m_columnFooters});
    for (int type : {kTXTableCellBody, kTXTableCellRowFooter})
        applyStyleOfTypeToCells(type);
    if (owner)
        owner->endStructureChanges();
}

void TXTableLayout::setNumberOfColumnHeaders(int count)
{
    // The column count is a setting of its own that readSettings fills in, so unlike the row
    // setters this one needs no special case for a missing collection.
    count = qBound(0, count, qMax(0, numberOfColumns() - m_columnFooters));
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    setHeaderCounts({m_rowHeaders, m_rowFooters, count, m_columnFooters});
    for (int type : {kTXTableCellBody, kTXTableCellColumnHeader})
        applyStyleOfTypeToCells(type);
    if (owner)
        owner->endStructureChanges();
}

void TXTableLayout::setNumberOfColumnFooters(int count)
{
    count = qBound(0, count, qMax(0, numberOfColumns() - m_columnHeaders));
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    setHeaderCounts({m_rowHeaders, m_rowFooters, m_columnHeaders, count});
    for (int type : {kTXTableCellBody, kTXTableCellColumnFooter})
        applyStyleOfTypeToCells(type);
    if (owner)
        owner->endStructureChanges();
}

void TXTableLayout::setNumberOfBodyRowsResizeCollection(int count, bool resizeCollection)
{
    auto owner = collection();
    if (!owner)
        return;
    count = qBound(0, count, kMaximumCells);
    owner->beginStructureChanges();
    fillLastRow();
    if (numberOfRows() == 0)
        insertRowAtIndexResizeCollection(0, resizeCollection);
    // Rows are added just above the footers and taken from the same place, so headers and footers
    // stay as they are. Both loops also stop when an insertion or removal is refused, which would
    // otherwise repeat forever.
    while (numberOfBodyRows() < count &&
           insertRowAtIndexResizeCollection(numberOfRows() - m_rowFooters, resizeCollection)) {
    }
    // One row has to remain: a count of 0 in a table without headers and footers leaves a single
    // body row.
    while (numberOfBodyRows() > count && numberOfRows() > 1 &&
           removeRowAtIndexResizeCollection(numberOfRows() - m_rowFooters - 1, resizeCollection)) {
    }
    owner->endStructureChanges();
}

void TXTableLayout::setNumberOfBodyColumnsResizeCollection(int count, bool resizeCollection)
{
    auto owner = collection();
    if (!owner)
        return;
    // Unlike body rows, body columns start at 1, so a request for 0 gives one column.
    count = qBound(1, count, kMaximumColumns);
    owner->beginStructureChanges();
    while (numberOfBodyColumns() < count &&
           insertColumnAtIndexResizeCollection(numberOfColumns() - m_columnFooters, resizeCollection)) {
    }
    while (numberOfBodyColumns() > count &&
           removeColumnAtIndexResizeCollection(numberOfColumns() - m_columnFooters - 1, resizeCollection)) {
    }
    owner->endStructureChanges();
}

void TXTableLayout::setNumberOfBodyRowsBodyColumns(int rows, int columns)
{
    auto owner = collection();
    if (!owner)
        return;
    owner->beginStructureChanges();
    // Columns come first, so that the rows added next are made with the final number of columns.
    // The outer begin and end enclose those of the two calls.
    setNumberOfBodyColumnsResizeCollection(columns, true);
    setNumberOfBodyRowsResizeCollection(qMax(1, rows), true);
    owner->endStructureChanges();
}

// Rows and columns

bool TXTableLayout::insertRowAtIndexResizeCollection(int index, bool)
{
    auto owner = collection();
    if (!owner)
        return false;
    owner->beginStructureChanges();
    const int rows = numberOfRows();
    index = qBound(0, index, rows);
    // The new row starts with a fitting height, and the heights below move on with their rows:
    // inserting at 1 turns {20, 30} into {20, -1, 30}.
    setRowHeights(withInsertedSize(m_rowHeights, index));
    const bool inserted = insertRowAtIndex(index);
    // A row put between two header rows (footer rows) is one of them, so
    // that the rows around it keep their kinds.
    const bool amongHeaders = index > 0 && index < m_rowHeaders;
    // The comparison is strict because a row put right above the first footer belongs to the body.
    // With 6 rows and 2 footers, index 5 adds a footer and index 4 a body row.
    const bool amongFooters = index > rows - m_rowFooters && index < rows;
    if (inserted && (amongHeaders || amongFooters)) {
        setHeaderCounts({m_rowHeaders + int(amongHeaders), m_rowFooters + int(amongFooters), m_columnHeaders,
                         m_columnFooters});
    }
    owner->endStructureChanges();
    return inserted;
}

bool TXTableLayout::removeRowAtIndexResizeCollection(int index, bool)
{
    auto owner = collection();
    const int rows = numberOfRows();
    if (!owner || rows <= 1 || index < 0 || index >= rows)
        return false;
    owner->beginStructureChanges();
    // The row's kind is taken from the counts before the removal, as the borders no longer fit
    // afterwards. Lowering the matching count keeps the other rows' kinds: removing the only
    // header row leaves a table without headers instead of turning the next row into one.
    std::array<int, 4> counts{m_rowHeaders, m_rowFooters, m_columnHeaders, m_columnFooters};
    if (index < m_rowHeaders)
        --counts[0];
    else if (index >= rows - m_rowFooters)
        --counts[1];
    const bool removed = removeRowAtIndex(index);
    if (removed) {
        setHeaderCounts(counts);
        setRowHeights(withRemovedSize(m_rowHeights, index));
    }
    owner->endStructureChanges();
    return removed;
}

bool TXTableLayout::insertColumnAtIndexResizeCollection(int index, bool resizeCollection)
{
    auto owner = collection();
    if (!owner)
        return false;
    owner->beginStructureChanges();
    const int columns = numberOfColumns();
    index = qBound(0, index, columns);
    setColumnWidths(withInsertedSize(m_columnWidths, index));
    // Columns past the end of the list are left-aligned anyway, so only an index inside it needs
    // an entry.
    if (index < m_columnAlignments.size()) {
        QList<int> alignments = m_columnAlignments;
        alignments.insert(index, kTXTableAlignLeft);
        setColumnAlignments(alignments);
    }
    const bool inserted = TXGridLayout::insertColumnAtIndexResizeCollection(index, resizeCollection);
    const bool amongHeaders = index > 0 && index < m_columnHeaders;
    const bool amongFooters = index > columns - m_columnFooters && index < columns;
    if (inserted && (amongHeaders || amongFooters)) {
        setHeaderCounts({m_rowHeaders, m_rowFooters, m_columnHeaders + int(amongHeaders),
                         m_columnFooters + int(amongFooters)});
    }
    owner->endStructureChanges();
    return inserted;
}

bool TXTableLayout::removeColumnAtIndexResizeCollection(int index, bool resizeCollection)
{
    auto owner = collection();
    const int columns = numberOfColumns();
    if (!owner || columns <= 1 || index < 0 || index >= columns)
        return false;
    owner->beginStructureChanges();
    std::array<int, 4> counts{m_rowHeaders, m_rowFooters, m_columnHeaders, m_columnFooters};
    if (index < m_columnHeaders)
        --counts[2];
    else if (index >= columns - m_columnFooters)
        --counts[3];
    const bool removed = TXGridLayout::removeColumnAtIndexResizeCollection(index, resizeCollection);
    // Counts, widths and alignments follow only once the cells are gone, so a refused removal
    // leaves all of them as they were.
    if (removed) {
        setHeaderCounts(counts);
        setColumnWidths(withRemovedSize(m_columnWidths, index));
        if (index < m_columnAlignments.size()) {
            QList<int> alignments = m_columnAlignments;
            alignments.removeAt(index);
            setColumnAlignments(alignments);
        }
    }
    owner->endStructureChanges();
    return removed;
}

// Sizes

void TXTableLayout::setRowHeights(const QList<double>& heights)
{
    changeValue(m_rowHeights, heights, &TXTableLayout::setRowHeights);
}

void TXTableLayout::setColumnWidths(const QList<double>& widths)
{
    changeValue(m_columnWidths, widths, &TXTableLayout::setColumnWidths);
}

double TXTableLayout::heightOfRow(int row) const
{
    return sizeAt(m_rowHeights, row);
}

double TXTableLayout::widthOfColumn(int column) const
{
    return sizeAt(m_columnWidths, column);
}

// Gives the height the rows share, or -1 when they differ, when all of them fit their content, or
// when the list is empty. Without a list it looks at every row. Stored heights of 20 and 20 give
// 20; 20 and 30 give -1.
double TXTableLayout::heightOfRows(const std::optional<QList<int>>& rows) const
{
    QList<int> indexes = rows.value_or(QList<int>());
    if (!rows) {
        indexes.resize(numberOfRows());
        std::iota(indexes.begin(), indexes.end(), 0);
    }
    if (indexes.isEmpty())
        return -1;
    const double first = heightOfRow(indexes.first());
    for (int row : indexes) {
        if (heightOfRow(row) != first)
            return -1;
    }
    return first;
}

double TXTableLayout::widthOfColumns(const std::optional<QList<int>>& columns) const
{
    QList<int> indexes = columns.value_or(QList<int>());
    if (!columns) {
        indexes.resize(numberOfColumns());
        std::iota(indexes.begin(), indexes.end(), 0);
    }
    if (indexes.isEmpty())
        return -1;
    // Compares stored widths, not measured ones, so two fitting columns count as equal even when
    // they are drawn at different widths.
    const double first = widthOfColumn(indexes.first());
    for (int column : indexes) {
        if (widthOfColumn(column) != first)
            return -1;
    }
    return first;
}

void TXTableLayout::setHeightOfRowResizeCollection(double height, int row, bool resizeCollection)
{
    setHeightOfRowsResizeCollection(height, QList<int>{row}, resizeCollection);
}

void TXTableLayout::setHeightOfRowsResizeCollection(double height, const std::optional<QList<int>>& rows, bool)
{
    if (!std::isfinite(height))
        return;
    // Any negative height becomes -1, the mark for a fitting row, while 0 stays a fixed height.
    height = height < 0 ? -1.0 : qMin(height, kMaximumSize);
    QList<int> indexes = rows.value_or(QList<int>());
    if (!rows) {
        indexes.resize(numberOfRows());
        std::iota(indexes.begin(), indexes.end(), 0);
    }
    // The list is finished before the single call to setRowHeights, so setting several rows is one
    // change. Rows outside the table are skipped.
    QList<double> heights = m_rowHeights;
    for (int row : indexes) {
        if (row >= 0 && row < numberOfRows())
            heights = withSizeAt(heights, row, height);
    }
    setRowHeights(heights);
}

void TXTableLayout::setWidthOfColumnResizeCollection(double width, int column, bool resizeCollection)
{
    setWidthOfColumnsResizeCollection(width, QList<int>{column}, resizeCollection);
}

void TXTableLayout::setWidthOfColumnsResizeCollection(double width, const std::optional<QList<int>>& columns, bool)
{
    if (!std::isfinite(width))
        return;
    width = width < 0 ? -1.0 : qMin(width, kMaximumSize);
    QList<int> indexes = columns.value_or(QList<int>());
    if (!columns) {
        indexes.resize(numberOfColumns());
        std::iota(indexes.begin(), indexes.end(), 0);
    }
    // Collected in a copy for the same reason as the row heights: one change however many columns
    // are listed.
    QList<double> widths = m_columnWidths;
    for (int column : indexes) {
        if (column >= 0 && column < numberOfColumns())
            widths = withSizeAt(widths, column, width);
    }
    setColumnWidths(widths);
}

void TXTableLayout::distributeHeightsOfRows(const std::optional<QList<int>>& rows)
{
    auto owner = collection();
    if (!owner)
        return;
    // Averages the measured heights, since a fitting row has only -1 stored. Rows measuring 20, 25
    // and 33 add up to 78, and each gets a fixed height of 26. Rounding can shift the total by up
    // to half a unit per row.
    const TXGridGeometry geometry = gridGeometry(*owner);
    QList<int> indexes = rows.value_or(QList<int>());
    if (!rows) {
        indexes.resize(int(geometry.rowHeights.size()));
        std::iota(indexes.begin(), indexes.end(), 0);
    }
    double total = 0;
    int count = 0;
    for (int row : indexes) {
        if (row >= 0 && row < int(geometry.rowHeights.size())) {
            total += geometry.rowHeights[size_t(row)];
            ++count;
        }
    }
    // With an empty list, or one holding only rows outside the table, the count is 0 and the
    // division has to be skipped.
    if (count > 0)
        setHeightOfRowsResizeCollection(std::round(total / count), indexes, true);
}

void TXTableLayout::distributeWidthsOfColumns(const std::optional<QList<int>>& columns)
{
    auto owner = collection();
    if (!owner)
        return;
    // As with heights, the measured widths are averaged and become fixed ones, so the columns stop
    // fitting their content afterwards.
    const TXGridGeometry geometry = gridGeometry(*owner);
    QList<int> indexes = columns.value_or(QList<int>());
    if (!columns) {
        indexes.resize(int(geometry.columnWidths.size()));
        std::iota(indexes.begin(), indexes.end(), 0);
    }
    double total = 0;
    int count = 0;
    for (int column : indexes) {
        if (column >= 0 && column < int(geometry.columnWidths.size())) {
            total += geometry.columnWidths[size_t(column)];
            ++count;
        }
    }
    if (count > 0)
        setWidthOfColumnsResizeCollection(std::round(total / count), indexes, true);
}

void TXTableLayout::setAutoRowHeights(bool autoRowHeights)
{
    changeValue(m_autoRowHeights, autoRowHeights, &TXTableLayout::setAutoRowHeights);
}

void TXTableLayout::setCellPadding(double padding)
{
    if (std::isfinite(padding))
        changeValue(m_cellPadding, qBound(0.0, padding, 1000.0), &TXTableLayout::setCellPadding);
}

// Sorting and conversions

bool TXTableLayout::canSortBodyRowsByColumnAtIndex(int column) const
{
    // Only body rows are sorted, so at least two of them are needed whatever the number of headers
    // and footers.
    return collection() && column >= 0 && column < numberOfColumns() && numberOfBodyRows() >= 2;
}

bool TXTableLayout::sortBodyRowsByColumnAtIndexAscending(int column, bool ascending)
{
    auto owner = collection();
    // The first check also makes sure that there is a collection, so it has to come before owner
    // is used.
    if (!canSortBodyRowsByColumnAtIndex(column) ||
        !owner->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return false;
    const int first = m_rowHeaders;
    const int count = numberOfBodyRows();
    // Holds row numbers counted from the top of the table, and keys is indexed the same way, so
    // the entries of headers and footers just stay empty. With 1 header and the texts b, 10, 9
    // below it, ascending order gives {3, 2, 1}.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), first);
    std::vector<QString> keys(static_cast<size_t>(numberOfRows()));
    for (int row = first; row < first + count; ++row) {
        const auto cell = figureAtRowColumn(row, column);
        keys[size_t(row)] = cell ? cell->activeText().string() : QString();
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int compared = compareCellTexts(keys[size_t(a)], keys[size_t(b)]);
        // Descending flips the comparison instead of reversing the result, so that rows with equal
        // texts keep their order in both directions.
        return ascending ? compared < 0 : compared > 0;
    });
    bool unchanged = true;
    for (int i = 0; i < count; ++i)
        unchanged = unchanged && order[size_t(i)] == first + i;
    // Rows already in order count as success, without opening a structure change.
    if (unchanged)
        return true;
    // The rows' cells and heights, taken before anything moves.
    std::vector<TXFigureList> rows;
    QList<double> heights = m_rowHeights;
    // Padded to the full row count, because order can name any body row and the heights are looked
    // up by it.
    while (heights.size() < numberOfRows())
        heights.append(-1.0);
    QList<double> sortedHeights = heights;
    for (int i = 0; i < count; ++i) {
        rows.push_back(figuresInRow(order[size_t(i)]));
        sortedHeights[first + i] = heights[order[size_t(i)]];
    }
    owner->beginStructureChanges();
    const int columns = numberOfColumns();
    // Given full rows, placing them from the top down means that a cell comes from its target
    // index or from further on, so finished rows stay where they are.
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < int(rows[size_t(i)].size()); ++c)
            owner->insertFigureUnderFigureAtIndex(rows[size_t(i)][size_t(c)], nullptr, (first + i) * columns + c);
    }
    while (!sortedHeights.isEmpty() && sortedHeights.last() < 0)
        sortedHeights.removeLast();
    setRowHeights(sortedHeights);
    owner->endStructureChanges();
    return true;
}

// Moves a row's cells and its height but leaves the header and footer counts to the caller. It
// needs a collection and valid rows, which convertRowAtIndexToCellType has checked before.
void TXTableLayout::moveRow(int from, int to)
{
    auto owner = collection();
    if (from == to)
        return;
    const TXFigureList cells = figuresInRow(from);
    const int columns = numberOfColumns();
    // Taken out and put back in order: the row's cells land at `to`.
    if (from < to) {
        // Taking a cell out shifts the following ones left, so the last slot of the target row
        // works for each cell in turn. With 3 columns, moving row 0 to 1 turns a b c d e f into b
        // c d e f a, then c d e f a b, then d e f a b c.
        for (const auto& cell : cells)
            owner->insertFigureUnderFigureAtIndex(cell, nullptr, to * columns + columns - 1);
    } else {
        // Going up, the cells come from behind the target, so taking them out doesn't shift it and
        // the index advances with each cell.
        for (int c = 0; c < int(cells.size()); ++c)
            owner->insertFigureUnderFigureAtIndex(cells[size_t(c)], nullptr, to * columns + c);
    }
    setRowHeights(withMovedSize(m_rowHeights, from, to, numberOfRows()));
}

void TXTableLayout::moveColumn(int from, int to)
{
    auto owner = collection();
    if (from == to)
        return;
    const int columns = numberOfColumns();
    const int rows = numberOfRows();
    for (int row = 0; row < rows; ++row) {
        const auto cell = figureAtRowColumn(row, from);
        // A cell moves within its own row, so the indexes of the other rows hold while the loop
        // runs. With 4 columns, moving column 0 to 2 in row 1 takes the cell from index 4 to 6.
        if (cell)
            owner->insertFigureUnderFigureAtIndex(cell, nullptr, row * columns + to);
    }
    setColumnWidths(withMovedSize(m_columnWidths, from, to, columns));
    if (!m_columnAlignments.isEmpty()) {
        QList<int> alignments = m_columnAlignments;
        // The missing entries mean left; they are written out so that both positions exist for the
        // move.
        while (alignments.size() < columns)
            alignments.append(kTXTableAlignLeft);
        alignments.move(from, to);
        setColumnAlignments(alignments);
    }
}

bool TXTableLayout::canConvertRowAtIndexToCellType(int row, int type) const
{
    const int rows = numberOfRows();
    if (!collection() || row < 0 || row >= rows)
        return false;
    const int current = row < m_rowHeaders ? kTXTableCellRowHeader
                        : row >= rows - m_rowFooters ? kTXTableCellRowFooter
                                                     : kTXTableCellBody;
    // Column kinds are refused for a row, and so is the kind it already has, so a conversion
    // always changes something.
    return (type == kTXTableCellBody || type == kTXTableCellRowHeader || type == kTXTableCellRowFooter) &&
           type != current;
}

bool TXTableLayout::convertRowAtIndexToCellType(int row, int type)
{
    auto owner = collection();
    if (!canConvertRowAtIndexToCellType(row, type) ||
        !owner->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return false;
    const int rows = numberOfRows();
    owner->beginStructureChanges();
    // A row changes kind by moving to the border between two kinds, while the new counts shift
    // that border past it. The member counts stay unchanged until setHeaderCounts, so all
    // positions below use the old borders. With 5 rows, 2 headers and 1 footer, making row 0 a
    // footer moves it to 1 and then to 3; the counts become 1 and 2, and rows 3 and 4 are the
    // footers.
    std::array<int, 4> counts{m_rowHeaders, m_rowFooters, m_columnHeaders, m_columnFooters};
    if (row < m_rowHeaders) {
        moveRow(row, m_rowHeaders - 1);
        --counts[0];
        if (type == kTXTableCellRowFooter) {
            moveRow(m_rowHeaders - 1, rows - m_rowFooters - 1);
            ++counts[1];
        }
    } else if (row >= rows - m_rowFooters) {
        moveRow(row, rows - m_rowFooters);
        --counts[1];
        if (type == kTXTableCellRowHeader) {
            moveRow(rows - m_rowFooters, m_rowHeaders);
            ++counts[0];
        }
    } else if (type == kTXTableCellRowHeader) {
        // Lands right below the present headers and becomes the last of them; a new footer
        // likewise becomes the first footer.
        moveRow(row, m_rowHeaders);
        ++counts[0];
    } else {
        moveRow(row, rows - m_rowFooters - 1);
        ++counts[1];
    }
    setHeaderCounts(counts);
    // Has to follow setHeaderCounts, because the kinds of the cells are worked out from the new
    // counts.
    for (int cellType : {kTXTableCellBody, kTXTableCellRowHeader, kTXTableCellRowFooter})
        applyStyleOfTypeToCells(cellType);
    owner->endStructureChanges();
    return true;
}

bool TXTableLayout::canConvertColumnAtIndexToCellType(int column, int type) const
{
    const int columns = numberOfColumns();
    if (!collection() || column < 0 || column >= columns)
        return false;
    const int current = column < m_columnHeaders ? kTXTableCellColumnHeader
                        : column >= columns - m_columnFooters ? kTXTableCellColumnFooter
                                                              : kTXTableCellBody;
    return (type == kTXTableCellBody || type == kTXTableCellColumnHeader || type == kTXTableCellColumnFooter) &&
           type != current;
}

bool TXTableLayout::convertColumnAtIndexToCellType(int column, int type)
{
    auto owner = collection();
    if (!canConvertColumnAtIndexToCellType(column, type) ||
        !owner->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return false;
    const int columns = numberOfColumns();
    owner->beginStructureChanges();
    // Works on borders as the row conversion does, and moveColumn takes the width and alignment
    // along. With 4 columns and 1 header, making column 3 a header moves it to 1 and raises the
    // header count to 2.
    std::array<int, 4> counts{m_rowHeaders, m_rowFooters, m_columnHeaders, m_columnFooters};
    if (column < m_columnHeaders) {
        moveColumn(column, m_columnHeaders - 1);
        --counts[2];
        if (type == kTXTableCellColumnFooter) {
            moveColumn(m_columnHeaders - 1, columns - m_columnFooters - 1);
            ++counts[3];
        }
    } else if (column >= columns - m_columnFooters) {
        moveColumn(column, columns - m_columnFooters);
        --counts[3];
        if (type == kTXTableCellColumnHeader) {
            moveColumn(columns - m_columnFooters, m_columnHeaders);
            ++counts[2];
        }
    } else if (type == kTXTableCellColumnHeader) {
        moveColumn(column, m_columnHeaders);
        ++counts[2];
    } else {
        moveColumn(column, columns - m_columnFooters - 1);
        ++counts[3];
    }
    setHeaderCounts(counts);
    for (int cellType : {kTXTableCellBody, kTXTableCellColumnHeader, kTXTableCellColumnFooter})
        applyStyleOfTypeToCells(cellType);
    owner->endStructureChanges();
    return true;
}

int TXTableLayout::cellTypeOfRowColumn(int row, int column) const
{
    const int rows = numberOfRows();
    const int columns = numberOfColumns();
    if (row < 0 || column < 0 || row >= rows || column >= columns)
        return -1;
    // The order of the tests settles the corners: row kinds win over column kinds, and headers
    // over footers. With one header row and one header column, cell (0, 0) is a row header and (2,
    // 0) a column header.
    if (row < m_rowHeaders)
        return kTXTableCellRowHeader;
    if (row >= rows - m_rowFooters)
        return kTXTableCellRowFooter;
    if (column < m_columnHeaders)
        return kTXTableCellColumnHeader;
    if (column >= columns - m_columnFooters)
        return kTXTableCellColumnFooter;
    return kTXTableCellBody;
}

int TXTableLayout::cellTypeOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const int row = indexOfRowWithFigure(figure);
    // A figure that isn't in the grid gets -1, the same answer as a position outside the table.
    if (row < 0)
        return -1;
    return cellTypeOfRowColumn(row, indexOfColumnWithFigure(figure));
}

// Styles and look

QVariantMap TXTableLayout::styleForCellType(int type) const
{
    return type >= 0 && type < kCellTypes ? m_cellStyles[size_t(type)] : QVariantMap();
}

void TXTableLayout::setCellStyles(const std::array<QVariantMap, 5>& styles)
{
    // Equal styles end here without a change. Otherwise only the stored styles change; the cells
    // get them through applyStyleOfTypeToCells.
    if (styles == m_cellStyles)
        return;
    std::weak_ptr<TXCollectionLayout> weak = weak_from_this();
    changeSetting(
        [weak, old = m_cellStyles]() {
            if (auto layout = std::static_pointer_cast<TXTableLayout>(weak.lock()))
                layout->setCellStyles(old);
        },
        [this, &styles]() { m_cellStyles = styles; });
}

void TXTableLayout::setStyleForCellType(const QVariantMap& style, int type)
{
    if (type < 0 || type >= kCellTypes)
        return;
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    std::array<QVariantMap, 5> styles = m_cellStyles;
    styles[size_t(type)] = style;
    setCellStyles(styles);
    // Reads m_cellStyles, so it has to come after setCellStyles. An empty style is stored too, but
    // the cells then keep the look they have.
    applyStyleOfTypeToCells(type);
    if (owner)
        owner->endStructureChanges();
}

void TXTableLayout::applyStyleOfTypeToCells(int type)
{
    auto owner = collection();
    // The type indexes the array directly, so callers have to pass a number from 0 to 4.
    const QVariantMap& style = m_cellStyles[size_t(type)];
    if (!owner || style.isEmpty())
        return;
    const auto& cells = owner->figureHierarchy().children;
    const int columns = numberOfColumns();
    for (size_t i = 0; i < cells.size(); ++i) {
        // The children run row by row: with 3 columns, child 7 is at row 2, column 1.
        if (cellTypeOfRowColumn(int(i) / columns, int(i) % columns) == type)
            cells[i]->figure->setAttributesWithStyle(style);
    }
}

void TXTableLayout::setColumnAlignments(const QList<int>& alignments)
{
    changeValue(m_columnAlignments, alignments, &TXTableLayout::setColumnAlignments);
}

void TXTableLayout::applyColumnHorizontalAlignments(const QList<int>& alignments)
{
    // Unknown values become left, the list is cut to the column limit, and left entries at the end
    // are dropped because missing ones mean the same. Right, left, left is stored as just right.
    QList<int> valid;
    for (int alignment : alignments.mid(0, kMaximumColumns))
        valid.append(columnAlignment(alignment));
    while (!valid.isEmpty() && valid.last() == kTXTableAlignLeft)
        valid.removeLast();
    setColumnAlignments(valid);
}

void TXTableLayout::setAlternatingRowColorEnabled(bool enabled)
{
    changeValue(m_alternatingRowColorEnabled, enabled, &TXTableLayout::setAlternatingRowColorEnabled);
}

void TXTableLayout::setAlternatingRowColor(const QColor& color)
{
    // An invalid color is ignored and the current one stays.
    if (color.isValid())
        changeValue(m_alternatingRowColor, color, &TXTableLayout::setAlternatingRowColor);
}

// Settings

void TXTableLayout::writeSettings(QCborMap& settings) const
{
    const TXTableLayout defaults;
    // The default given with each key has to match the fallback in readSettings, such as 3 columns
    // and 0 headers, or a table would read back differently from how it was written.
    layoutsettings::putInteger(settings, key::kColumns, numberOfColumns(), 3);
    layoutsettings::putInteger(settings, key::kRowHeaders, m_rowHeaders, 0);
    layoutsettings::putInteger(settings, key::kRowFooters, m_rowFooters, 0);
    layoutsettings::putInteger(settings, key::kColumnHeaders, m_columnHeaders, 0);
    layoutsettings::putInteger(settings, key::kColumnFooters, m_columnFooters, 0);
    layoutsettings::putNumbers(settings, key::kRowHeights, m_rowHeights);
    layoutsettings::putNumbers(settings, key::kColumnWidths, m_columnWidths);
    layoutsettings::putBool(settings, key::kAutoRowHeights, m_autoRowHeights, defaults.m_autoRowHeights);
    layoutsettings::putNumber(settings, key::kCellPadding, m_cellPadding, defaults.m_cellPadding);
    QCborMap styles;
    for (int type = 0; type < kCellTypes; ++type) {
        // Keyed by the number of the kind; empty styles are left out, and readSettings starts from
        // empty ones.
        if (!m_cellStyles[size_t(type)].isEmpty())
            styles.insert(type, QCborValue::fromVariant(m_cellStyles[size_t(type)]));
    }
    if (!styles.isEmpty())
        settings.insert(key::kCellStyles, styles);
    if (!m_columnAlignments.isEmpty()) {
        QCborArray alignments;
        for (int alignment : m_columnAlignments)
            alignments.append(alignment);
        settings.insert(key::kColumnAlignments, alignments);
    }
    layoutsettings::putBool(settings, key::kAlternatingRowColorEnabled, m_alternatingRowColorEnabled, false);
    if (m_alternatingRowColor != defaults.m_alternatingRowColor)
        layoutsettings::putColor(settings, key::kAlternatingRowColor, m_alternatingRowColor);
}

void TXTableLayout::readSettings(const QCborMap& settings)
{
    const TXTableLayout defaults;
    // Fills the fields directly instead of through the setters, so the limits have to be applied
    // here. Each header count is limited on its own, without a look at the actual rows; where the
    // sum is too large, numberOfBodyRows gives 0.
    initializeNumberOfColumns(layoutsettings::readInteger(settings, key::kColumns, 3, 1, kMaximumColumns));
    m_rowHeaders = layoutsettings::readInteger(settings, key::kRowHeaders, 0, 0, kMaximumCells);
    m_rowFooters = layoutsettings::readInteger(settings, key::kRowFooters, 0, 0, kMaximumCells);
    m_columnHeaders = layoutsettings::readInteger(settings, key::kColumnHeaders, 0, 0, kMaximumColumns);
    m_columnFooters = layoutsettings::readInteger(settings, key::kColumnFooters, 0, 0, kMaximumColumns);
    m_rowHeights = layoutsettings::readNumbers(settings, key::kRowHeights, 0, kMaximumSize, -1.0);
    m_columnWidths = layoutsettings::readNumbers(settings, key::kColumnWidths, 0, kMaximumSize, -1.0);
    m_autoRowHeights = layoutsettings::readBool(settings, key::kAutoRowHeights, defaults.m_autoRowHeights);
    m_cellPadding = layoutsettings::readNumber(settings, key::kCellPadding, defaults.m_cellPadding, 0, 1000);
    // Emptied first, so that a kind missing from the map doesn't keep the style it had before.
    m_cellStyles = {};
    const QCborValue styles = settings.value(key::kCellStyles);
    if (styles.isMap()) {
        for (int type = 0; type < kCellTypes; ++type) {
            const QCborValue style = styles.toMap().value(type);
            if (style.isMap())
                m_cellStyles[size_t(type)] = style.toVariant().toMap();
        }
    }
    m_columnAlignments.clear();
    const QCborValue alignments = settings.value(key::kColumnAlignments);
    if (alignments.isArray()) {
        for (const QCborValue& alignment : alignments.toArray()) {
            if (m_columnAlignments.size() >= kMaximumColumns)
                break;
            // An entry that isn't an integer becomes left instead of being skipped, so that the
            // entries after it stay with their columns.
            m_columnAlignments.append(alignment.isInteger() ? columnAlignment(alignment.toInteger()) : kTXTableAlignLeft);
        }
    }
    m_alternatingRowColorEnabled = layoutsettings::readBool(settings, key::kAlternatingRowColorEnabled, false);
    const QColor alternating = layoutsettings::readColor(settings, key::kAlternatingRowColor);
    // writeSettings leaves the default color out, so an invalid result has to bring the default
    // back.
    m_alternatingRowColor = alternating.isValid() ? alternating : defaults.m_alternatingRowColor;
}

// Geometry

TXGridGeometry TXTableLayout::gridGeometry(const TXCollectionFigure& collection) const
{
    // The cells start one margin in from the corner, and a visible title pushes them down by its
    // height and another margin. With a margin of 8 and a title 20 high, they begin 36 below the
    // top.
    QPointF origin = collection.bounds().topLeft() + QPointF(margin(), margin());
    if (isTitleVisible())
        origin.ry() += collection.rootFigure()->bounds().height() + margin();
    Sizing sizing;
    sizing.padding = m_cellPadding;
    sizing.minimumCell = QSizeF(20, 12);
    // Sizes are handed over as functions, with -1 for a column or row that has no fixed size, so
    // the short lists need no padding here.
    sizing.width = [this](int column) { return sizeAt(m_columnWidths, column); };
    sizing.height = [this](int row) { return sizeAt(m_rowHeights, row); };
    sizing.heightsAtLeastContent = m_autoRowHeights;
    return measureGrid(collection, origin, sizing);
}

QRectF TXTableLayout::frameInCell(const TXBaseFigure& item, int column, const QRectF& cell) const
{
    // The item keeps its size, and the alignment changes only x. In a cell from 100 to 180 with
    // padding 4, an item 30 wide starts at 104 on the left, 125 centered and 146 on the right.
    // Centering doesn't use the padding, and columns past the end of the list are left-aligned.
    const QSizeF size = item.bounds().size();
    const int alignment = column < m_columnAlignments.size() ? m_columnAlignments.at(column) : kTXTableAlignLeft;
    double x = cell.left() + m_cellPadding;
    if (alignment == kTXTableAlignCenter)
        x = cell.center().x() - size.width() / 2;
    else if (alignment == kTXTableAlignRight)
        x = cell.right() - m_cellPadding - size.width();
    return QRectF(QPointF(x, cell.top() + m_cellPadding), size);
}

// --- table popover ---
TXTableLayout::Lines TXTableLayout::linesWithFigures(const TXFigureList& figures) const
{
    Lines lines;
    auto owner = collection();
    if (!owner || figures.empty())
        return lines;
    // A cell's own index costs a walk of its siblings: fine for a few.
    constexpr size_t kFewFigures = 8;
    if (figures.size() <= kFewFigures) {
        lines.rows = indexesOfRowsWithFigures(figures);
        lines.columns = indexesOfColumnsWithFigures(figures);
        return lines;
    }
    const auto& cells = owner->figureHierarchy().children;
    // For larger selections one pass over the children records each cell's index, and every figure
    // then takes a single lookup instead of a walk.
    QHash<const TXBaseFigure*, int> indexOfCell;
    indexOfCell.reserve(qsizetype(cells.size()));
    // An entry without a figure is passed over but still counts in the index, which keeps indexes
    // tied to grid positions.
    for (size_t index = 0; index < cells.size(); ++index)
        if (cells[index] && cells[index]->figure)
            indexOfCell.insert(cells[index]->figure.get(), int(index));
    const int columns = numberOfColumns();
    std::vector<char> rowHeld(size_t(numberOfRows()), 0);
    std::vector<char> columnHeld(size_t(columns), 0);
    for (const auto& figure : figures) {
        const auto found = indexOfCell.constFind(figure.get());
        // Figures that aren't cells of this table add no row or column.
        if (found == indexOfCell.constEnd())
            continue;
        // Flags hold each row and column once however many figures share it, and reading them in
        // order gives ascending lists. With 4 columns, index 9 marks row 2 and column 1.
        rowHeld[size_t(*found / columns)] = 1;
        columnHeld[size_t(*found % columns)] = 1;
    }
    for (size_t row = 0; row < rowHeld.size(); ++row)
        if (rowHeld[row])
            lines.rows.append(int(row));
    for (size_t column = 0; column < columnHeld.size(); ++column)
        if (columnHeld[column])
            lines.columns.append(int(column));
    return lines;
}
// --- end of table popover ---

} // namespace tavlocore
