/*
 * Arranges the top-level figures of a collection as cells in row order: with n columns, the figure
 * at index i stands in row i / n and column i % n. gridGeometry measures columns and rows from the
 * figures that are not placeholders, and frameInCell then puts each figure in the cell it is
 * given. Placeholders are real figures in the same child list, so edits that take a figure out of
 * the middle must put one in or let the later cells move up. Set column widths go by column index
 * and must shift with inserted and removed columns, while alignments go by figure UUID and follow
 * a figure to another cell. Edits that touch several figures or values are bracketed by
 * beginStructureChanges and endStructureChanges on the owning collection.
 */
#include "tavlocore/collections/TXMatrixLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/collections/TXLayoutSettings.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QCborArray>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {
namespace key {
// These integers are the keys of the settings map that writeSettings fills and readSettings looks
// up. Renumbering one makes settings written earlier unreadable under that key, so a new setting
// needs a number not yet in use.
inline constexpr int kColumns = 3;
inline constexpr int kRowVerticalGap = 4;
inline constexpr int kColumnHorizontalGap = 5;
inline constexpr int kMinimumCellWidth = 6;
inline constexpr int kMinimumCellHeight = 7;
inline constexpr int kPlaceholderStyle = 8;
// --- matrix cells ---
inline constexpr int kColumnWidths = 9;
inline constexpr int kHorizontalAlignments = 10;
inline constexpr int kVerticalAlignments = 11;
// --- end of matrix cells ---
} // namespace key

// --- matrix cells ---
constexpr int kMaximumUUIDLength = 64;

// Clamps before narrowing to int, so a huge stored integer cannot wrap into a valid value: 7
// becomes kTXMatrixAlignEnd, -3 becomes kTXMatrixAlignStart.
int boundedAlignment(qint64 alignment)
{
    return int(qBound(qint64(kTXMatrixAlignStart), alignment, qint64(kTXMatrixAlignEnd)));
}

// Where an extent of `size` stands in one of `room` from `start`.
double alignedStart(int alignment, double start, double room, double size)
{
    // With start 10, room 160 and size 100, centre gives 10 + 60 / 2 = 40, end gives 10 + 160 -
    // 100 = 70, and start stays at 10.
    if (alignment == kTXMatrixAlignCenter)
        return start + (room - size) / 2;
    if (alignment == kTXMatrixAlignEnd)
        return start + room - size;
    return start;
}

// Pairs of UUID and alignment, sorted, of the items still held.
QCborArray alignmentEntries(const QHash<QString, int>& alignments, const QSet<QString>& held)
{
    // QHash has no fixed iteration order; sorting the keys gives equal alignments the same array
    // each time they are written.
    QStringList uuids = alignments.keys();
    uuids.sort();
    QCborArray entries;
    for (const QString& uuid : uuids) {
        // The hash may still hold UUIDs of figures that have left the matrix; those are left out
        // here and stay in the hash.
        if (held.contains(uuid))
            entries.append(QCborArray{uuid, alignments.value(uuid)});
    }
    return entries;
}

// Reads what alignmentEntries writes, but takes nothing about the input for granted: a value that
// is not an array gives an empty hash, and a malformed entry is skipped without losing the others.
QHash<QString, int> readAlignmentEntries(const QCborValue& value)
{
    QHash<QString, int> alignments;
    const QCborArray entries = value.isArray() ? value.toArray() : QCborArray();
    for (const QCborValue& entry : entries) {
        // toArray gives an empty array for an entry of another type, so the size test below
        // rejects it too.
        const QCborArray pair = entry.toArray();
        if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isInteger() ||
            pair.at(0).toString().size() > kMaximumUUIDLength)
            continue;
        const int alignment = boundedAlignment(pair.at(1).toInteger());
        // Start is expressed by having no entry, since the lookups fall back to it. Storing it
        // would make two hashes with the same meaning compare unequal.
        if (alignment != kTXMatrixAlignStart)
            alignments.insert(pair.at(0).toString(), alignment);
    }
    return alignments;
}
// --- end of matrix cells ---

double boundedGap(double gap)
{
    // Any negative gap becomes the one value -1, and large ones stop at 10000: -3 gives -1, 0
    // stays 0, 25000 gives 10000.
    return gap < 0 ? -1.0 : qMin(gap, 10000.0);
}
} // namespace

std::shared_ptr<TXMatrixLayout> TXMatrixLayout::collectionLayout()
{
    return std::make_shared<TXMatrixLayout>();
}

// Two columns is also the fallback named in writeSettings and readSettings; the three have to be
// changed together.
TXMatrixLayout::TXMatrixLayout()
{
    initializeTitleVisible(false);
    initializeNumberOfColumns(2);
}

// The copy takes the alignments over with the UUIDs of the original's items. If the copied items
// get UUIDs of their own, remapFigureUUIDs has to run on the copy, or the lookups find no entry
// and read as start.
std::shared_ptr<TXCollectionLayout> TXMatrixLayout::clone() const
{
    return std::make_shared<TXMatrixLayout>(*this);
}

// Both conditions count. Typed text turns the cell into content even while the attribute is still
// set, and clearing that text makes it a placeholder again. The answer can therefore change
// without any call to this class.
bool TXMatrixLayout::isPlaceholder(const TXBaseFigure& figure)
{
    return figure.boolAttributeForKeyWithDefault(kTXMatrixPlaceholderAttribute, false) && figure.activeText().isEmpty();
}

// Row and column are not used: each empty cell starts out the same, and frameInCell later
// stretches it over its whole cell.
std::shared_ptr<TXBaseFigure> TXMatrixLayout::makeEmptyCell(int, int) const
{
    // An empty text item, so that the user can type into the cell.
    auto placeholder = makeCollectionTextItem(QString());
    placeholder->setAttributeForKey(true, kTXMatrixPlaceholderAttribute);
    placeholder->setDashedPattern(QStringLiteral("4 4"));
    placeholder->setPenColor(QColor(0xB0, 0xB0, 0xB0));
    placeholder->setFillColor(QColor(Qt::transparent));
    // Applied after the dashes, pen and fill above, so the matrix's own placeholder style wins
    // wherever it sets the same attributes.
    if (!m_placeholderStyle.isEmpty())
        placeholder->setAttributesWithStyle(m_placeholderStyle);
    placeholder->setBounds(QRectF(QPointF(0, 0), m_minimumCellSize));
    return placeholder;
}

void TXMatrixLayout::setupWithDefaultContent()
{
    auto owner = collection();
    if (!owner)
        return;
    owner->beginStructureChanges();
    setNumberOfColumnsResizeCollection(2, true);
    // The loop also ends when insertRowAtIndex refuses; testing the row count alone would then
    // never finish.
    while (numberOfRows() < 2 && insertRowAtIndex(numberOfRows())) {
    }
    owner->endStructureChanges();
}

void TXMatrixLayout::setRowVerticalGap(double gap)
{
    // NaN has to be stopped here, because it compares false with 0 and would pass the sign test in
    // boundedGap. An infinite gap is ignored as well, not clamped.
    if (std::isfinite(gap))
        changeValue(m_rowVerticalGap, boundedGap(gap), &TXMatrixLayout::setRowVerticalGap);
}

void TXMatrixLayout::setColumnHorizontalGap(double gap)
{
    if (std::isfinite(gap))
        changeValue(m_columnHorizontalGap, boundedGap(gap), &TXMatrixLayout::setColumnHorizontalGap);
}

void TXMatrixLayout::setMinimumCellSize(const QSizeF& size)
{
    // One dimension that is not finite rejects the whole size, so width and height change together
    // or not at all.
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    // The limits match those in readSettings, so a size that can be set can also be read back: 2 x
    // 50 becomes 8 x 50.
    changeValue(m_minimumCellSize, QSizeF(qBound(8.0, size.width(), 100000.0), qBound(8.0, size.height(), 100000.0)),
                &TXMatrixLayout::setMinimumCellSize);
}

// Works without a collection too, in which case just the value changes. With one, the new value
// and the restyled placeholders fall into one bracket of structure changes.
void TXMatrixLayout::setPlaceholderStyle(const QVariantMap& style)
{
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    changeValue(m_placeholderStyle, style, &TXMatrixLayout::setPlaceholderStyle);
    // An empty style has nothing to apply, so placeholders already in the matrix keep their look;
    // those made later get the built-in one.
    if (owner && !style.isEmpty()) {
        for (const auto& cell : owner->childrenOfFigure(nullptr)) {
            if (isPlaceholder(*cell))
                cell->setAttributesWithStyle(style);
        }
    }
    if (owner)
        owner->endStructureChanges();
}

// The indexes may come unsorted, repeated or out of range. The node is not used, since the cells
// are the collection's top-level figures.
void TXMatrixLayout::removeFiguresAtIndexesToNodeReplaceWithPlaceholders(const QList<int>& indexes,
                                                                        const std::shared_ptr<TXBaseFigure>&,
                                                                        bool replace)
{
    auto owner = collection();
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationRemoval))
        return;
    QList<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    // A repeated index would handle the same cell twice and, with replacing, insert a second
    // placeholder for it.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Taken once before any change. Going down from the highest index keeps the remaining indexes
    // valid for both this list and the live hierarchy.
    const TXFigureList cells = owner->childrenOfFigure(nullptr);
    owner->beginStructureChanges();
    // From the last index down, so that the earlier ones stay put.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (*it < 0 || *it >= int(cells.size()))
            continue;
        const auto& cell = cells[size_t(*it)];
        if (replace) {
            if (isPlaceholder(*cell))
                continue;
            // The placeholder goes in first and pushes the old cell to the next index; removing
            // that cell then brings the later ones back to their places. Index 5 with 3 columns is
            // row 1, column 2.
            owner->insertFigureUnderFigureAtIndex(makeEmptyCell(*it / numberOfColumns(), *it % numberOfColumns()),
                                                  nullptr, *it);
        }
        owner->removeFigureFromHierarchy(cell);
    }
    // Removing without replacement can leave the last row short: 6 cells in 2 columns less one are
    // 5, with a single cell in the third row.
    fillLastRow();
    owner->endStructureChanges();
}

TXFigureList TXMatrixLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
    const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
    const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
    const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint)
{
    auto owner = collection();
    // Other hints go to the grid's own placement. On the path below, the tree, positions, node,
    // index, location, selection and style flag play no part.
    if (!owner || layoutHint != kTXLayoutHintCollectionIntoComposition)
        return TXGridLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            figures, tree, positions, node, index, location, currentlySelectedFigures, adoptStyle, layoutHint);
    TXFigureList placed;
    if (!owner->canMutateStructureForOperation(kTXStructureOperationTextCreation))
        return placed;
    owner->beginStructureChanges();
    for (const auto& figure : figures) {
        if (!figure)
            continue;
        // Read again for each figure, because the one placed before has used up a placeholder or
        // added a row.
        const TXFigureList cells = owner->childrenOfFigure(nullptr);
        const auto free = std::find_if(cells.begin(), cells.end(), [](const auto& cell) { return isPlaceholder(*cell); });
        int cell = int(free - cells.begin());
        // With no placeholder left, a row is added at the end and its first cell is taken: 2 full
        // rows of 3 columns become 3 rows, and the cell is (3 - 1) * 3 = 6.
        if (free == cells.end()) {
            insertRowAtIndex(numberOfRows());
            cell = (numberOfRows() - 1) * numberOfColumns();
        }
        putFigureAtCell(figure, cell / numberOfColumns(), cell % numberOfColumns());
        // The result lists just the figures that really ended up in the hierarchy, so it can be
        // shorter than the input.
        if (owner->isFigureInHierarchy(figure))
            placed.push_back(figure);
    }
    owner->endStructureChanges();
    return placed;
}

void TXMatrixLayout::writeSettings(QCborMap& settings) const
{
    // A fresh layout supplies the defaults, so the member initialisers in the header stay their
    // single source for writing and reading.
    const TXMatrixLayout defaults;
    layoutsettings::putInteger(settings, key::kColumns, numberOfColumns(), 2);
    layoutsettings::putNumber(settings, key::kRowVerticalGap, m_rowVerticalGap, defaults.m_rowVerticalGap);
    layoutsettings::putNumber(settings, key::kColumnHorizontalGap, m_columnHorizontalGap,
                              defaults.m_columnHorizontalGap);
    layoutsettings::putNumber(settings, key::kMinimumCellWidth, m_minimumCellSize.width(),
                              defaults.m_minimumCellSize.width());
    layoutsettings::putNumber(settings, key::kMinimumCellHeight, m_minimumCellSize.height(),
                              defaults.m_minimumCellSize.height());
    if (!m_placeholderStyle.isEmpty())
        settings.insert(key::kPlaceholderStyle, QCborValue::fromVariant(m_placeholderStyle));
    // --- matrix cells ---
    QList<double> widths = m_columnWidths.mid(0, numberOfColumns());
    // Trailing -1 entries say nothing, since a column beyond the list's end counts as unset: {120,
    // -1, -1} is written as {120}. A -1 in the middle must stay to keep later widths at their
    // column.
    while (!widths.isEmpty() && widths.last() < 0)
        widths.removeLast();
    layoutsettings::putNumbers(settings, key::kColumnWidths, widths);
    // Without a collection this set stays empty, and then no alignments are written.
    QSet<QString> held;
    if (auto owner = collection()) {
        for (const auto& cell : owner->childrenOfFigure(nullptr))
            held.insert(cell->uuid());
    }
    const QCborArray horizontal = alignmentEntries(m_horizontalAlignments, held);
    if (!horizontal.isEmpty())
        settings.insert(key::kHorizontalAlignments, horizontal);
    const QCborArray vertical = alignmentEntries(m_verticalAlignments, held);
    if (!vertical.isEmpty())
        settings.insert(key::kVerticalAlignments, vertical);
    // --- end of matrix cells ---
}

// Assigns the members directly instead of going through the setters, so each value must be brought
// into range here. Missing or unusable entries fall back to the defaults, which also replaces
// whatever the layout held before.
void TXMatrixLayout::readSettings(const QCborMap& settings)
{
    const TXMatrixLayout defaults;
    initializeNumberOfColumns(layoutsettings::readInteger(settings, key::kColumns, 2, 1, kMaximumColumns));
    // The reader lets values between -1 and 0 through; boundedGap then turns -0.5 into -1, as the
    // setter would.
    m_rowVerticalGap =
        boundedGap(layoutsettings::readNumber(settings, key::kRowVerticalGap, defaults.m_rowVerticalGap, -1, 10000));
    m_columnHorizontalGap = boundedGap(
        layoutsettings::readNumber(settings, key::kColumnHorizontalGap, defaults.m_columnHorizontalGap, -1, 10000));
    m_minimumCellSize = QSizeF(
        layoutsettings::readNumber(settings, key::kMinimumCellWidth, defaults.m_minimumCellSize.width(), 8, 100000),
        layoutsettings::readNumber(settings, key::kMinimumCellHeight, defaults.m_minimumCellSize.height(), 8, 100000));
    const QCborValue style = settings.value(key::kPlaceholderStyle);
    m_placeholderStyle = style.isMap() ? style.toVariant().toMap() : QVariantMap();
    // --- matrix cells ---
    m_columnWidths.clear();
    const QCborValue widths = settings.value(key::kColumnWidths);
    if (widths.isArray()) {
        const QCborArray entries = widths.toArray();
        for (qsizetype i = 0; i < entries.size() && i < kMaximumColumns; ++i) {
            const QCborValue entry = entries.at(i);
            // An unusable entry becomes -1 instead of being dropped, because the position in the
            // list is the column. Zero and negative widths count as unset too, and 250000 is cut
            // to 100000.
            const double width = entry.isDouble() || entry.isInteger() ? entry.toDouble() : -1;
            m_columnWidths.append(std::isfinite(width) && width > 0 ? qMin(width, 100000.0) : -1.0);
        }
    }
    m_horizontalAlignments = readAlignmentEntries(settings.value(key::kHorizontalAlignments));
    m_verticalAlignments = readAlignmentEntries(settings.value(key::kVerticalAlignments));
    // --- end of matrix cells ---
}

TXGridGeometry TXMatrixLayout::gridGeometry(const TXCollectionFigure& collection) const
{
    // A visible title moves the cells down by its height and one more margin: with margin 10 and a
    // title 30 high, they start 50 below the top.
    QPointF origin = collection.bounds().topLeft() + QPointF(margin(), margin());
    if (isTitleVisible())
        origin.ry() += collection.rootFigure()->bounds().height() + margin();
    Sizing sizing;
    // -1 stands for no gap and must not pull the cells over each other, so it is measured as 0.
    sizing.gapX = qMax(0.0, m_columnHorizontalGap);
    sizing.gapY = qMax(0.0, m_rowVerticalGap);
    sizing.minimumCell = m_minimumCellSize;
    // Placeholders take their cell's size; they do not widen it.
    const auto& cells = collection.figureHierarchy().children;
    const int columns = numberOfColumns();
    TXGridGeometry geometry;
    // A column starts at the minimum width, grows to its widest figure and then to its set width.
    // With a minimum of 160, a figure of 220 and a set width of 200, the result is 220. An unset
    // width of -1 never wins the comparison.
    std::vector<double> widths(size_t(columns), m_minimumCellSize.width());
    // Rounds up, so that an incomplete last row gets a height: 5 cells in 2 columns give (5 + 1) /
    // 2 = 3 rows.
    const int rows = int((cells.size() + size_t(columns) - 1) / size_t(columns));
    std::vector<double> heights(size_t(rows), m_minimumCellSize.height());
    for (size_t i = 0; i < cells.size(); ++i) {
        // Placeholders were stretched to an earlier cell size. Counting them would keep a column
        // wide after its widest figure has gone.
        if (isPlaceholder(*cells[i]->figure))
            continue;
        const QSizeF size = cells[i]->figure->bounds().size();
        widths[i % size_t(columns)] = std::max(widths[i % size_t(columns)], size.width());
        heights[i / size_t(columns)] = std::max(heights[i / size_t(columns)], size.height());
    }
    // --- matrix cells ---
    for (int column = 0; column < columns && column < m_columnWidths.size(); ++column)
        widths[size_t(column)] = std::max(widths[size_t(column)], m_columnWidths[column]);
    // --- end of matrix cells ---
    sizing.width = [&widths](int column) { return widths[size_t(column)]; };
    sizing.height = [&heights](int row) { return heights[size_t(row)]; };
    return measureGrid(collection, origin, sizing);
}

QRectF TXMatrixLayout::frameInCell(const TXBaseFigure& item, int, const QRectF& cell) const
{
    // A placeholder takes the whole cell; any other figure keeps its size and is just moved within
    // the cell.
    if (isPlaceholder(item))
        return cell;
    // --- matrix cells ---
    const QSizeF size = item.bounds().size();
    const double x = alignedStart(m_horizontalAlignments.value(item.uuid(), kTXMatrixAlignStart), cell.left(),
                                  cell.width(), size.width());
    const double y = alignedStart(m_verticalAlignments.value(item.uuid(), kTXMatrixAlignStart), cell.top(),
                                  cell.height(), size.height());
    return QRectF(QPointF(x, y), size);
    // --- end of matrix cells ---
}

// --- matrix cells ---

void TXMatrixLayout::setNumberOfRows(int rows)
{
    auto owner = collection();
    if (!owner)
        return;
    rows = qMax(1, rows);
    owner->beginStructureChanges();
    // Both loops ask for the row count anew each time and stop when the grid refuses a change, so
    // the result can differ from the number asked for. Rows go from the end, which leaves the
    // earlier cells at their indexes.
    while (numberOfRows() < rows && insertRowAtIndex(numberOfRows())) {
    }
    while (numberOfRows() > rows && removeRowAtIndex(numberOfRows() - 1)) {
    }
    owner->endStructureChanges();
}

// Level 1 is the matrix's own cells. Figures deeper inside a cell do not count, nor does a null
// figure or a layout without a collection; callers rely on this before they use the figure's UUID.
bool TXMatrixLayout::holdsItem(const std::shared_ptr<TXBaseFigure>& figure) const
{
    auto owner = collection();
    return figure && owner && owner->levelForFigure(figure) == 1;
}

int TXMatrixLayout::horizontalAlignmentOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    return holdsItem(figure) ? m_horizontalAlignments.value(figure->uuid(), kTXMatrixAlignStart) : kTXMatrixAlignStart;
}

int TXMatrixLayout::verticalAlignmentOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    return holdsItem(figure) ? m_verticalAlignments.value(figure->uuid(), kTXMatrixAlignStart) : kTXMatrixAlignStart;
}

void TXMatrixLayout::setHorizontalAlignmentOfFigure(int alignment, const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!holdsItem(figure))
        return;
    // Changes a copy and hands it over whole, so that changeValue still sees the old hash in the
    // member.
    QHash<QString, int> alignments = m_horizontalAlignments;
    alignment = boundedAlignment(alignment);
    if (alignment == kTXMatrixAlignStart)
        alignments.remove(figure->uuid());
    else
        alignments.insert(figure->uuid(), alignment);
    setHorizontalAlignments(alignments);
}

void TXMatrixLayout::setVerticalAlignmentOfFigure(int alignment, const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!holdsItem(figure))
        return;
    QHash<QString, int> alignments = m_verticalAlignments;
    alignment = boundedAlignment(alignment);
    if (alignment == kTXMatrixAlignStart)
        alignments.remove(figure->uuid());
    else
        alignments.insert(figure->uuid(), alignment);
    setVerticalAlignments(alignments);
}

void TXMatrixLayout::setHorizontalAlignments(const QHash<QString, int>& alignments)
{
    changeValue(m_horizontalAlignments, alignments, &TXMatrixLayout::setHorizontalAlignments);
}

void TXMatrixLayout::setVerticalAlignments(const QHash<QString, int>& alignments)
{
    changeValue(m_verticalAlignments, alignments, &TXMatrixLayout::setVerticalAlignments);
}

void TXMatrixLayout::setColumnWidths(const QList<double>& widths)
{
    changeValue(m_columnWidths, widths, &TXMatrixLayout::setColumnWidths);
}

// No value means all columns, whereas an empty list, or one with no valid index, changes nothing.
void TXMatrixLayout::distributeWidthsOfColumns(const std::optional<QList<int>>& columns)
{
    auto owner = collection();
    if (!owner)
        return;
    const int count = numberOfColumns();
    QList<int> chosen;
    if (columns) {
        for (int column : *columns) {
            if (column >= 0 && column < count && !chosen.contains(column))
                chosen.append(column);
        }
    } else {
        for (int column = 0; column < count; ++column)
            chosen.append(column);
    }
    if (chosen.isEmpty())
        return;
    // The widths the columns' own figures ask for, set widths left aside.
    std::vector<double> content(size_t(count), m_minimumCellSize.width());
    // Leaving the set widths out lets a column shrink again: with a minimum of 160, contents of
    // 120 and 300 and an earlier set width of 500, both chosen columns become 300.
    const auto& cells = owner->figureHierarchy().children;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!isPlaceholder(*cells[i]->figure))
            content[i % size_t(count)] = std::max(content[i % size_t(count)], cells[i]->figure->bounds().width());
    }
    double widest = 0;
    for (int column : chosen)
        widest = std::max(widest, content[size_t(column)]);
    QList<double> widths = m_columnWidths.mid(0, count);
    // Filled up to one entry per column, so that each chosen index exists below; columns not
    // chosen keep their width or stay unset.
    while (widths.size() < count)
        widths.append(-1.0);
    for (int column : chosen)
        widths[column] = widest;
    owner->beginStructureChanges();
    setColumnWidths(widths);
    owner->endStructureChanges();
}

bool TXMatrixLayout::insertColumnAtIndexResizeCollection(int index, bool resizeCollection)
{
    // Worked out before the grid inserts, while numberOfColumns still gives the old count.
    const int at = qBound(0, index, numberOfColumns());
    auto owner = collection();
    if (!owner)
        return false;
    owner->beginStructureChanges();
    const bool inserted = TXGridLayout::insertColumnAtIndexResizeCollection(index, resizeCollection);
    // The new column starts unset and later widths move along: {120, 200} with a column inserted
    // at 1 becomes {120, -1, 200}. Past the end of the list no entry is needed.
    if (inserted && at < m_columnWidths.size()) {
        QList<double> widths = m_columnWidths;
        widths.insert(at, -1.0);
        setColumnWidths(widths);
    }
    owner->endStructureChanges();
    return inserted;
}

bool TXMatrixLayout::removeColumnAtIndexResizeCollection(int index, bool resizeCollection)
{
    auto owner = collection();
    if (!owner)
        return false;
    owner->beginStructureChanges();
    const bool removed = TXGridLayout::removeColumnAtIndexResizeCollection(index, resizeCollection);
    // Changed only once the grid has removed the column, or the widths would slip against their
    // columns: {120, -1, 200} without column 1 becomes {120, 200}.
    if (removed && index < m_columnWidths.size()) {
        QList<double> widths = m_columnWidths;
        widths.removeAt(index);
        setColumnWidths(widths);
    }
    owner->endStructureChanges();
    return removed;
}

void TXMatrixLayout::remapFigureUUIDs(const QHash<QString, QString>& mapping)
{
    // Registers nothing: the items' UUIDs change only on copies outside a drawing.
    for (QHash<QString, int>* alignments : {&m_horizontalAlignments, &m_verticalAlignments}) {
        // Built as a separate hash because old and new UUIDs may overlap. If A and B swap names,
        // renaming in place would overwrite one entry with the other. UUIDs missing from the
        // mapping keep their key.
        QHash<QString, int> remapped;
        for (auto it = alignments->cbegin(); it != alignments->cend(); ++it)
            remapped.insert(mapping.value(it.key(), it.key()), it.value());
        *alignments = remapped;
    }
}

// --- end of matrix cells ---

} // namespace tavlocore
