/*
 * Lays out a collection as rows of side-by-side columns of stacked figures, and keeps the style
 * records of those rows. The central step is arrangement(), which turns stored places into dense
 * row and column numbers; the queries, the placing of new items and measure() build on it.
 * measure() then gives the row and column edges that both layoutCollection and rowGeometry use.
 * Edits copy a whole map, change the copy and pass it to a setter that goes through changeValue,
 * while readSettings and remapFigureUUIDs write the members directly. Style records go through
 * sanitized() whether they come from a caller, the pasteboard or stored settings.
 */
#include "tavlocore/collections/TXCompositionLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXLayoutSettings.h"

#include <QCborArray>
#include <QRegularExpression>

// --- tabloid popover ---
#include "platform/PropertyList.h"

#include <QHash>
#include <QSet>
// --- end of tabloid popover ---

#include <algorithm>
#include <cmath>
#include <map>

namespace tavlocore {

namespace {
namespace key {
// Integer keys of the settings map, shared by writeSettings and readSettings. Renumbering one
// makes values stored under the old number go unread.
inline constexpr int kRowVerticalGap = 3;
inline constexpr int kColumnHorizontalGap = 4;
inline constexpr int kColumnVerticalFigureGap = 5;
inline constexpr int kPlacements = 6;
inline constexpr int kColumnWidths = 7;
inline constexpr int kAlignments = 8;
inline constexpr int kRowStyles = 9;
} // namespace key

// The largest row or column number readSettings keeps, and the limit on rows that
// setStyleOfRowIndex accepts. It has no bearing on how many rows are laid out.
constexpr int kMaximumRows = 100000;
constexpr int kMaximumThickness = 1000;
constexpr int kMaximumPatternLength = 64;
constexpr int kMaximumUUIDLength = 64;

// This and the next three predicates sort the record keys into kinds, and sanitized() drops a key
// that none of them claims. A new style key therefore has to be added to one of them as well as to
// the header.
bool isColorKey(const QString& name)
{
    using namespace compositionrowstyle;
    return name == kRowColor || name == kTopBorderColor || name == kBottomBorderColor || name == kLeftBorderColor ||
           name == kRightBorderColor || name == kRowSeparatorColor || name == kColumnSeparatorColor;
}

bool isThicknessKey(const QString& name)
{
    using namespace compositionrowstyle;
    return name == kTopBorderThickness || name == kBottomBorderThickness || name == kLeftBorderThickness ||
           name == kRightBorderThickness;
}

bool isPatternKey(const QString& name)
{
    return name == compositionrowstyle::kRowSeparator || name == compositionrowstyle::kColumnSeparator;
}

bool isFlagKey(const QString& name)
{
    return name == compositionrowstyle::kRowSeparatorWide || name == compositionrowstyle::kColumnSeparatorTall;
}

// Clamps to the same 0 to 10000 range that readSettings uses, so -5 becomes 0 and 20000 becomes
// 10000. Callers rule out NaN first, because it has no place in an ordered range.
double boundedGap(double gap)
{
    return qBound(0.0, gap, 10000.0);
}

} // namespace

// Builds a new record from the entries that pass, so a bad entry costs only itself and not the
// rest. Anything other than a QVariantMap gives an empty record, which setStyleOfRowIndex takes as
// clearing the row.
QVariantMap compositionrowstyle::sanitized(const QVariant& record)
{
    QVariantMap clean;
    if (record.typeId() != QMetaType::QVariantMap)
        return clean;
    static const QRegularExpression pattern(QStringLiteral("^[0-9,.:wl ]*$"));
    const QVariantMap map = record.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QVariant& value = it.value();
        if (isColorKey(it.key())) {
            // Nine characters is the length of "#AARRGGBB", the longest form kept here.
            if (value.typeId() != QMetaType::QString || value.toString().size() > 9)
                continue;
            // Colours are rewritten in one form: "#ff0000" is stored as "#ffff0000", and a short
            // colour name such as "red" ends up the same.
            const QColor color = QColor::fromString(value.toString());
            if (color.isValid())
                clean.insert(it.key(), color.name(QColor::HexArgb));
        } else if (isThicknessKey(it.key())) {
            // The type is tested rather than convertibility, so a double, a boolean or numeric
            // text is dropped even though QVariant could turn it into an integer.
            const int type = value.typeId();
            if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::UInt &&
                type != QMetaType::ULongLong)
                continue;
            // The clamp runs in 64 bits before narrowing to int: 5000000000 becomes 1000 instead
            // of wrapping to an unrelated number.
            clean.insert(it.key(), int(qBound(qint64(0), value.toLongLong(), qint64(kMaximumThickness))));
        } else if (isPatternKey(it.key())) {
            if (value.typeId() != QMetaType::QString)
                continue;
            // Only length and characters are checked here; whether the text makes sense as a
            // pattern is not.
            const QString text = value.toString();
            if (!text.isEmpty() && text.size() <= kMaximumPatternLength && pattern.match(text).hasMatch())
                clean.insert(it.key(), text);
        } else if (isFlagKey(it.key())) {
            // A flag is stored only when on, so off and absent are the same state and a record
            // holding only off flags comes out empty.
            if (value.typeId() == QMetaType::Bool && value.toBool())
                clean.insert(it.key(), true);
        }
    }
    return clean;
}

// --- tabloid popover ---
QByteArray compositionrowstyle::pasteboardData(const QVariantMap& record)
{
    // Cleaning first means the data written holds only entries that recordFromPasteboardData
    // accepts.
    return platform::dataFromPropertyList(sanitized(record), platform::PropertyListFormat::Binary);
}

// An empty record and std::nullopt mean different things to the caller: the first is a valid
// unstyled row, the second is data that is not a row style at all.
std::optional<QVariantMap> compositionrowstyle::recordFromPasteboardData(const QByteArray& data)
{
    // The size is tested before parsing, so oversized data never reaches the property list reader.
    if (data.isEmpty() || data.size() > kMaximumPasteboardBytes)
        return std::nullopt;
    const QVariant value = platform::propertyListFromData(data);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap record = value.toMap();
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        // A flag that is off is of its kind, though a record keeps only those on.
        if (isFlagKey(it.key()) && it.value().typeId() == QMetaType::Bool)
            continue;
        // Each entry is tried as a record of its own; an empty result means its key or value was
        // refused, and the whole data is rejected. Values that sanitized() merely clamps still
        // pass, so a thickness of 5000 reads back as 1000.
        if (sanitized(QVariantMap{{it.key(), it.value()}}).isEmpty())
            return std::nullopt;
    }
    // Off flags let through by the loop are dropped here, which brings the result to the same form
    // as a stored record.
    return sanitized(record);
}
// --- end of tabloid popover ---

std::shared_ptr<TXCompositionLayout> TXCompositionLayout::collectionLayout()
{
    return std::make_shared<TXCompositionLayout>();
}

std::shared_ptr<TXCollectionLayout> TXCompositionLayout::clone() const
{
    // The copy constructor is defaulted in the header, so a newly added member is cloned without
    // any change here.
    return std::make_shared<TXCompositionLayout>(*this);
}

// Gaps

void TXCompositionLayout::setRowVerticalGap(double gap)
{
    // NaN or an infinite gap leaves the current value as it is; finite values out of range are
    // clamped instead.
    if (std::isfinite(gap))
        changeValue(m_rowVerticalGap, boundedGap(gap), &TXCompositionLayout::setRowVerticalGap);
}

void TXCompositionLayout::setColumnHorizontalGap(double gap)
{
    if (std::isfinite(gap))
        changeValue(m_columnHorizontalGap, boundedGap(gap), &TXCompositionLayout::setColumnHorizontalGap);
}

void TXCompositionLayout::setColumnVerticalFigureGap(double gap)
{
    if (std::isfinite(gap))
        changeValue(m_columnVerticalFigureGap, boundedGap(gap), &TXCompositionLayout::setColumnVerticalFigureGap);
}

// Arrangement

TXCompositionLayout::Arrangement TXCompositionLayout::arrangement(const TXCollectionFigure& collection) const
{
    // The nested maps order figures by stored row, then column, and the loops below close any
    // holes in the numbering. With A stored at (2,0), B at (7,3) and C without a place, the result
    // is A at (0,0), B at (1,0) and C at (2,0). Figures sharing a place keep their order among the
    // children, which is what decides who stands above whom.
    std::map<int, std::map<int, TXFigureList>> placed;
    TXFigureList unplaced;
    for (const auto& child : collection.figureHierarchy().children) {
        // The lookup starts from the children, so a stored place whose figure is no longer among
        // them has no effect and leaves no empty row.
        const auto found = m_placements.constFind(child->figure->uuid());
        if (found == m_placements.constEnd())
            unplaced.push_back(child->figure);
        else
            placed[found->row][found->column].push_back(child->figure);
    }
    Arrangement rows;
    rows.reserve(placed.size() + unplaced.size());
    for (auto& [row, columns] : placed) {
        std::vector<TXFigureList> line;
        for (auto& [column, figures] : columns)
            line.push_back(std::move(figures));
        rows.push_back(std::move(line));
    }
    // Each figure without a place gets a row to itself, after all the placed ones.
    for (const auto& figure : unplaced)
        rows.push_back({TXFigureList{figure}});
    return rows;
}

int TXCompositionLayout::numberOfRows() const
{
    auto owner = collection();
    return owner ? int(arrangement(*owner).size()) : 0;
}

// Gives the laid-out numbers, not those in m_placements, and {-1, -1} when there is no collection
// or the figure is not among its items.
TXCellPosition TXCompositionLayout::rowColumnOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    auto owner = collection();
    if (!owner)
        return TXCellPosition{-1, -1};
    const Arrangement rows = arrangement(*owner);
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            const auto& figures = rows[row][column];
            if (std::find(figures.begin(), figures.end(), figure) != figures.end())
                return TXCellPosition{int(row), int(column)};
        }
    }
    return TXCellPosition{-1, -1};
}

// --- tabloid popover ---
QList<TXCellPosition> TXCompositionLayout::rowColumnsWithFigures(const TXFigureList& figures) const
{
    // Positions come in the order the given figures first reach them, not in reading order:
    // figures at (1,0), (0,0) and (1,0) give (1,0), (0,0). Figures that are not items of the
    // collection are skipped.
    QList<TXCellPosition> result;
    auto owner = collection();
    if (!owner || figures.empty())
        return result;
    // One pass over the arrangement, not one per figure: a popover asks
    // with hundreds of selected items.
    const Arrangement rows = arrangement(*owner);
    // Raw pointers serve as keys because the figure lists in rows keep the figures alive for as
    // long as the hash is used.
    QHash<const TXBaseFigure*, TXCellPosition> positions;
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column)
            for (const auto& figure : rows[row][column])
                positions.insert(figure.get(), TXCellPosition{int(row), int(column)});
    QSet<QPair<int, int>> seen;
    for (const auto& figure : figures) {
        const auto found = positions.constFind(figure.get());
        if (found == positions.constEnd())
            continue;
        if (!seen.contains({found->row, found->column})) {
            seen.insert({found->row, found->column});
            result.append(*found);
        }
    }
    return result;
}
// --- end of tabloid popover ---

QList<int> TXCompositionLayout::indexesOfRowsWithFigures(const TXFigureList& figures) const
{
    QList<int> rows;
    for (const TXCellPosition& position : rowColumnsWithFigures(figures)) {
        if (!rows.contains(position.row))
            rows.append(position.row);
    }
    // Positions arrive in the order of the given figures, so sorting is what makes the result run
    // from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

TXFigureList TXCompositionLayout::allFiguresInColumnsThatContainFigures(const TXFigureList& figures) const
{
    TXFigureList result;
    auto owner = collection();
    if (!owner)
        return result;
    // rowColumnsWithFigures builds an arrangement of its own. Both calls see the same children and
    // placements, so its positions are valid indexes into this one.
    const Arrangement rows = arrangement(*owner);
    for (const TXCellPosition& position : rowColumnsWithFigures(figures)) {
        const auto& column = rows[size_t(position.row)][size_t(position.column)];
        result.insert(result.end(), column.begin(), column.end());
    }
    return result;
}

TXFigureList TXCompositionLayout::allFiguresInRowsThatContainFigures(const TXFigureList& figures) const
{
    TXFigureList result;
    auto owner = collection();
    if (!owner)
        return result;
    // A row is added once however many of the given figures it holds, because the indexes are
    // already free of duplicates.
    const Arrangement rows = arrangement(*owner);
    for (int row : indexesOfRowsWithFigures(figures)) {
        for (const auto& column : rows[size_t(row)])
            result.insert(result.end(), column.begin(), column.end());
    }
    return result;
}

void TXCompositionLayout::setPlacements(const QHash<QString, TXCellPosition>& placements)
{
    // The map is replaced as a whole, so moving many items at once is a single change.
    changeValue(m_placements, placements, &TXCompositionLayout::setPlacements);
}

void TXCompositionLayout::setColumnWidths(const QMap<QPair<int, int>, double>& widths)
{
    changeValue(m_columnWidths, widths, &TXCompositionLayout::setColumnWidths);
}

void TXCompositionLayout::setAlignments(const QHash<QString, int>& alignments)
{
    changeValue(m_alignments, alignments, &TXCompositionLayout::setAlignments);
}

double TXCompositionLayout::columnWidthOfRowColumn(const TXCellPosition& rowColumn) const
{
    // This is the width set by hand, with 0 for automatic; actualColumnWidthOfRowColumn gives the
    // width as measured.
    return m_columnWidths.value({rowColumn.row, rowColumn.column}, 0.0);
}

void TXCompositionLayout::setColumnWidthOfRowColumn(double width, const TXCellPosition& rowColumn)
{
    // A width that is not finite or a negative position changes nothing, while a width of zero or
    // less does have a meaning: it makes the column automatic again.
    if (!std::isfinite(width) || rowColumn.row < 0 || rowColumn.column < 0)
        return;
    // The edit is made on a copy because changeValue is given both the member and its new value;
    // changing the member first would leave no difference between them.
    QMap<QPair<int, int>, double> widths = m_columnWidths;
    if (width <= 0)
        widths.remove({rowColumn.row, rowColumn.column});
    else
        widths.insert({rowColumn.row, rowColumn.column}, qMin(width, 100000.0));
    setColumnWidths(widths);
}

int TXCompositionLayout::horizontalAlignmentOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    return figure ? m_alignments.value(figure->uuid(), kTXCompositionAlignLeft) : kTXCompositionAlignLeft;
}

void TXCompositionLayout::setHorizontalAlignmentOfFigure(int alignment, const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!figure)
        return;
    // Values out of range go to the nearest end, so 7 becomes right and -1 becomes left.
    alignment = qBound(int(kTXCompositionAlignLeft), alignment, int(kTXCompositionAlignRight));
    QHash<QString, int> alignments = m_alignments;
    // Left is the default and is kept as no entry at all, so the map holds only centred and
    // right-aligned figures.
    if (alignment == kTXCompositionAlignLeft)
        alignments.remove(figure->uuid());
    else
        alignments.insert(figure->uuid(), alignment);
    setAlignments(alignments);
}

void TXCompositionLayout::remapFigureUUIDs(const QHash<QString, QString>& mapping)
{
    // Registers nothing: the items' UUIDs change only on copies outside a drawing.
    QHash<QString, TXCellPosition> placements;
    // New hashes are filled instead of renaming keys in place, since a mapping that swaps A and B
    // would otherwise overwrite one entry before it was read. UUIDs missing from the mapping keep
    // their entries. Widths and row styles are keyed by number and need no remapping.
    for (auto it = m_placements.cbegin(); it != m_placements.cend(); ++it)
        placements.insert(mapping.value(it.key(), it.key()), it.value());
    m_placements = placements;
    QHash<QString, int> alignments;
    for (auto it = m_alignments.cbegin(); it != m_alignments.cend(); ++it)
        alignments.insert(mapping.value(it.key(), it.key()), it.value());
    m_alignments = alignments;
}

// Row styles

QColor TXCompositionLayout::rowColor(const QString& name, int row) const
{
    // A row without a style and a style without this key both give empty text, and so an invalid
    // colour, which stands for "not set".
    const QString text = m_rowStyles.value(row).value(name).toString();
    return text.isEmpty() ? QColor() : QColor::fromString(text);
}

int TXCompositionLayout::rowInteger(const QString& name, int row) const
{
    return m_rowStyles.value(row).value(name).toInt();
}

void TXCompositionLayout::setRowStyles(const QMap<int, QVariantMap>& styles)
{
    changeValue(m_rowStyles, styles, &TXCompositionLayout::setRowStyles);
}

void TXCompositionLayout::setStyleOfRowIndex(const QVariant& style, int row)
{
    // The row is not compared with the number of rows laid out, so a style may be stored for a row
    // that does not exist yet.
    if (row < 0 || row >= kMaximumRows)
        return;
    const QVariantMap clean = compositionrowstyle::sanitized(style);
    QMap<int, QVariantMap> styles = m_rowStyles;
    // An empty record removes the entry, so m_rowStyles holds no empty styles and a cleared row
    // equals one never styled.
    if (clean.isEmpty())
        styles.remove(row);
    else
        styles.insert(row, clean);
    setRowStyles(styles);
}

void TXCompositionLayout::setRowColor(const QString& name, const QColor& color, int row)
{
    setRowValue(name, color.isValid() ? QVariant(color.name(QColor::HexArgb)) : QVariant(), row);
}

// An invalid QVariant removes the key. The changed record is sanitized again on its way in, so a
// value of the wrong kind does not leave the old one standing: the key disappears from the row.
void TXCompositionLayout::setRowValue(const QString& name, const QVariant& value, int row)
{
    QVariantMap style = m_rowStyles.value(row);
    if (value.isValid())
        style.insert(name, value);
    else
        style.remove(name);
    setStyleOfRowIndex(style, row);
}

// Placing

TXFigureList TXCompositionLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
    const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo*,
    const std::shared_ptr<TXBaseFigure>&, int, const QPointF&, const TXFigureList& currentlySelectedFigures,
    bool adoptStyle, int layoutHint)
{
    TXFigureList placed;
    auto owner = collection();
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationTextCreation))
        return placed;
    // The tree is consulted only when no figures are given, and only its top-level entries are
    // taken as items.
    TXFigureList items = figures;
    if (items.empty() && tree) {
        for (const auto& entry : *tree)
            items.push_back(entry.figure);
    }
    // Every item's place as laid out now, numbered from 0.
    const Arrangement rows = arrangement(*owner);
    // Starting from laid-out numbers is what makes the row and column arithmetic below valid. It
    // also gives explicit places to items that had none and leaves out entries of figures no
    // longer there.
    QHash<QString, TXCellPosition> placements;
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            for (const auto& figure : rows[row][column])
                placements.insert(figure->uuid(), TXCellPosition{int(row), int(column)});
        }
    }
    // The search runs from the end of the selection, so the last selected figure at level 1 wins
    // and figures at other levels are passed over.
    std::shared_ptr<TXBaseFigure> anchor;
    for (auto it = currentlySelectedFigures.rbegin(); it != currentlySelectedFigures.rend(); ++it) {
        if (owner->levelForFigure(*it) == 1) {
            anchor = *it;
            break;
        }
    }
    // Without an anchor, or with the collection hint, the new items form one row after the last.
    TXCellPosition target{int(rows.size()), 0};
    // INT32_MAX stands for no particular index among the siblings. The loop below tests for it
    // before counting up, which would overflow.
    int treeIndex = INT32_MAX;
    if (anchor && layoutHint != kTXLayoutHintCollectionIntoComposition) {
        const TXCellPosition at = placements.value(anchor->uuid());
        // With the anchor in row 1 of three rows, row 2 becomes row 3 and the new items take row
        // 2.
        if (layoutHint == kTXLayoutHintCompositionChild) {
            // A new row below the anchor's: the rows after it move down.
            for (auto it = placements.begin(); it != placements.end(); ++it) {
                if (it->row > at.row)
                    ++it->row;
            }
            target = TXCellPosition{at.row + 1, 0};
        } else if (layoutHint == kTXLayoutHintCompositionParent) {
            // Only columns right of the anchor in its own row move: with the anchor at (0,1),
            // column 2 becomes 3 and the new items take (0,2).
            for (auto it = placements.begin(); it != placements.end(); ++it) {
                if (it->row == at.row && it->column > at.column)
                    ++it->column;
            }
            target = TXCellPosition{at.row, at.column + 1};
        } else {
            // Sharing the anchor's place is not enough here, because order within a column follows
            // the order of the children. Inserting right after the anchor puts the new items
            // directly below it.
            target = at;
            treeIndex = owner->indexOfFigureAmongSiblings(anchor) + 1;
        }
    }
    // Must be paired with endStructureChanges, so the loop skips items with continue and never
    // returns early.
    owner->beginStructureChanges();
    for (const auto& figure : items) {
        if (!figure)
            continue;
        owner->insertFigureUnderFigureAtIndex(figure, nullptr, treeIndex);
        // A figure that did not get into the hierarchy receives no place and is left out of the
        // returned list.
        if (!owner->isFigureInHierarchy(figure))
            continue;
        if (treeIndex != INT32_MAX)
            ++treeIndex;
        // All new items share one target, so three of them placed with the new-row hint give one
        // row with the three stacked in a single column.
        placements.insert(figure->uuid(), target);
        placed.push_back(figure);
        if (adoptStyle)
            owner->applyDefaultStyleToFigureRecursively(figure, false);
    }
    // Places are stored once for all items and before the structure change ends, so the new
    // figures do not show up as unplaced rows when it closes.
    setPlacements(placements);
    owner->endStructureChanges();
    return placed;
}

// Settings

void TXCompositionLayout::writeSettings(QCborMap& settings) const
{
    // A default-constructed layout supplies the default gaps here and in readSettings, so the
    // header remains the one place where they are set.
    const TXCompositionLayout defaults;
    layoutsettings::putNumber(settings, key::kRowVerticalGap, m_rowVerticalGap, defaults.m_rowVerticalGap);
    layoutsettings::putNumber(settings, key::kColumnHorizontalGap, m_columnHorizontalGap,
                              defaults.m_columnHorizontalGap);
    layoutsettings::putNumber(settings, key::kColumnVerticalFigureGap, m_columnVerticalFigureGap,
                              defaults.m_columnVerticalFigureGap);
    if (!m_placements.isEmpty()) {
        // [uuid, row, column] triples, in UUID order so that equal layouts encode alike.
        QStringList uuids = m_placements.keys();
        uuids.sort();
        QCborArray placements;
        for (const QString& uuid : uuids) {
            const TXCellPosition position = m_placements.value(uuid);
            placements.append(QCborArray{uuid, position.row, position.column});
        }
        settings.insert(key::kPlacements, placements);
    }
    // A QMap iterates by row and then column, so widths need no sorting to encode alike, and
    // neither do the row styles below.
    if (!m_columnWidths.isEmpty()) {
        QCborArray widths;
        for (auto it = m_columnWidths.cbegin(); it != m_columnWidths.cend(); ++it)
            widths.append(QCborArray{it.key().first, it.key().second, it.value()});
        settings.insert(key::kColumnWidths, widths);
    }
    if (!m_alignments.isEmpty()) {
        QStringList uuids = m_alignments.keys();
        uuids.sort();
        QCborArray alignments;
        for (const QString& uuid : uuids)
            alignments.append(QCborArray{uuid, m_alignments.value(uuid)});
        settings.insert(key::kAlignments, alignments);
    }
    if (!m_rowStyles.isEmpty()) {
        QCborArray styles;
        for (auto it = m_rowStyles.cbegin(); it != m_rowStyles.cend(); ++it)
            styles.append(QCborArray{it.key(), QCborValue::fromVariant(it.value())});
        settings.insert(key::kRowStyles, styles);
    }
}

// Replaces the whole state: each map is cleared before reading, so a field that is absent or not
// an array leaves it empty. Malformed entries are skipped one by one, and of two entries with the
// same key the later wins.
void TXCompositionLayout::readSettings(const QCborMap& settings)
{
    const TXCompositionLayout defaults;
    m_rowVerticalGap = layoutsettings::readNumber(settings, key::kRowVerticalGap, defaults.m_rowVerticalGap, 0, 10000);
    m_columnHorizontalGap =
        layoutsettings::readNumber(settings, key::kColumnHorizontalGap, defaults.m_columnHorizontalGap, 0, 10000);
    m_columnVerticalFigureGap = layoutsettings::readNumber(settings, key::kColumnVerticalFigureGap,
                                                           defaults.m_columnVerticalFigureGap, 0, 10000);
    auto entries = [&settings](int field) {
        const QCborValue value = settings.value(field);
        return value.isArray() ? value.toArray() : QCborArray();
    };
    // Gives -1 only for a value that is not an integer, and callers drop those entries. Negative
    // integers are clamped, so -3 reads as 0. The clamp comes before the narrowing to int.
    auto index = [](const QCborValue& value) {
        return value.isInteger() ? int(qBound(qint64(0), value.toInteger(), qint64(kMaximumRows))) : -1;
    };
    m_placements.clear();
    for (const QCborValue& entry : entries(key::kPlacements)) {
        // toArray() on something that is not an array gives an empty one, so the size test rejects
        // that case too.
        const QCborArray triple = entry.toArray();
        if (triple.size() != 3 || !triple.at(0).isString() || triple.at(0).toString().size() > kMaximumUUIDLength)
            continue;
        const int row = index(triple.at(1));
        const int column = index(triple.at(2));
        if (row >= 0 && column >= 0)
            m_placements.insert(triple.at(0).toString(), TXCellPosition{row, column});
    }
    m_columnWidths.clear();
    for (const QCborValue& entry : entries(key::kColumnWidths)) {
        const QCborArray triple = entry.toArray();
        if (triple.size() != 3)
            continue;
        const int row = index(triple.at(0));
        const int column = index(triple.at(1));
        // Integers are accepted next to doubles; any other type becomes -1 and fails the test for
        // a positive width.
        const double width = triple.at(2).isDouble() || triple.at(2).isInteger() ? triple.at(2).toDouble() : -1;
        if (row >= 0 && column >= 0 && std::isfinite(width) && width > 0)
            m_columnWidths.insert({row, column}, qMin(width, 100000.0));
    }
    m_alignments.clear();
    for (const QCborValue& entry : entries(key::kAlignments)) {
        const QCborArray pair = entry.toArray();
        if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isInteger() ||
            pair.at(0).toString().size() > kMaximumUUIDLength)
            continue;
        const int alignment =
            int(qBound(qint64(kTXCompositionAlignLeft), pair.at(1).toInteger(), qint64(kTXCompositionAlignRight)));
        // As in the setter, left is not stored.
        if (alignment != kTXCompositionAlignLeft)
            m_alignments.insert(pair.at(0).toString(), alignment);
    }
    m_rowStyles.clear();
    for (const QCborValue& entry : entries(key::kRowStyles)) {
        const QCborArray pair = entry.toArray();
        if (pair.size() != 2)
            continue;
        const int row = index(pair.at(0));
        // CBOR integers come back as 64-bit values, which sanitized() accepts and turns into int
        // again. Stored records pass the same checks as records set by a caller.
        const QVariantMap style = compositionrowstyle::sanitized(pair.at(1).toVariant());
        if (row >= 0 && !style.isEmpty())
            m_rowStyles.insert(row, style);
    }
}

// Geometry

struct TXCompositionLayout::Measured {
    // The two vectors run in parallel: geometry[r].columnLefts[c] belongs to rows[r][c]. Both must
    // come from the same arrangement.
    Arrangement rows;
    std::vector<RowGeometry> geometry;
};

// Walks the rows downwards and their columns to the right. From x = 10 with the default gap of 12,
// automatic columns 50 and 80 wide get the edges 10 to 60 and 72 to 152. Figures 20 and 30 high in
// one column need 56 with the default gap of 6 between them.
TXCompositionLayout::Measured TXCompositionLayout::measure(const TXCollectionFigure& collection) const
{
    Measured measured;
    measured.rows = arrangement(collection);
    const QPointF origin = collection.bounds().topLeft() + QPointF(margin(), margin());
    double y = origin.y();
    // The title takes up space above the first row, so row frames already allow for it and
    // layoutCollection must not add it again.
    if (isTitleVisible())
        y += collection.rootFigure()->bounds().height() + m_rowVerticalGap;
    measured.geometry.reserve(measured.rows.size());
    for (size_t row = 0; row < measured.rows.size(); ++row) {
        RowGeometry line;
        double x = origin.x();
        double height = 0;
        for (size_t column = 0; column < measured.rows[row].size(); ++column) {
            const TXFigureList& figures = measured.rows[row][column];
            // Widths are looked up by laid-out numbers, not by those in m_placements.
            double width = m_columnWidths.value({int(row), int(column)}, 0.0);
            double columnHeight = 0;
            double widest = 0;
            for (size_t i = 0; i < figures.size(); ++i) {
                const QSizeF size = figures[i]->bounds().size();
                widest = std::max(widest, size.width());
                columnHeight += size.height() + (i > 0 ? m_columnVerticalFigureGap : 0.0);
            }
            // A width set by hand is used even when it is smaller than the widest figure; the
            // figure then reaches beyond its column, since nothing here resizes figures.
            if (width <= 0)
                width = widest;
            line.columnLefts.push_back(x);
            line.columnRights.push_back(x + width);
            height = std::max(height, columnHeight);
            x += width + m_columnHorizontalGap;
        }
        // The right edge comes from the last column because x has already moved one gap past it.
        const double right = line.columnRights.empty() ? origin.x() : line.columnRights.back();
        line.frame = QRectF(origin.x(), y, right - origin.x(), height);
        y += height + m_rowVerticalGap;
        measured.geometry.push_back(std::move(line));
    }
    return measured;
}

double TXCompositionLayout::actualColumnWidthOfRowColumn(const TXCellPosition& rowColumn) const
{
    auto owner = collection();
    if (!owner)
        return 0;
    const Measured measured = measure(*owner);
    // Automatic columns are reported at their measured width, and a position outside the layout
    // gives 0.
    if (rowColumn.row < 0 || rowColumn.row >= int(measured.geometry.size()))
        return 0;
    const RowGeometry& line = measured.geometry[size_t(rowColumn.row)];
    if (rowColumn.column < 0 || rowColumn.column >= int(line.columnLefts.size()))
        return 0;
    return line.columnRights[size_t(rowColumn.column)] - line.columnLefts[size_t(rowColumn.column)];
}

std::vector<TXCompositionLayout::RowGeometry> TXCompositionLayout::rowGeometry(const TXCollectionFigure& collection) const
{
    // Shares measure() with layoutCollection, so rows drawn from this result line up with the
    // figure frames.
    return measure(collection).geometry;
}

TXCollectionLayoutResult TXCompositionLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const QPointF topLeft = collection.bounds().topLeft();
    const QPointF origin = topLeft + QPointF(margin(), margin());
    // Starting at the origin gives a collection with no title and no rows a size of just the
    // margins on either side.
    double right = origin.x();
    double bottom = origin.y();
    if (isTitleVisible()) {
        const auto& title = *collection.rootFigure();
        const QRectF frame(origin, title.bounds().size());
        result.frames.insert(title.uuid(), frame);
        right = frame.right();
        bottom = frame.bottom();
    }
    const Measured measured = measure(collection);
    for (size_t row = 0; row < measured.rows.size(); ++row) {
        const RowGeometry& line = measured.geometry[row];
        for (size_t column = 0; column < measured.rows[row].size(); ++column) {
            const double left = line.columnLefts[column];
            const double width = line.columnRights[column] - left;
            // Stacking begins at the top of the row, so shorter columns leave their spare height
            // at the bottom.
            double y = line.frame.top();
            for (const auto& figure : measured.rows[row][column]) {
                const QSizeF size = figure->bounds().size();
                const int alignment = m_alignments.value(figure->uuid(), kTXCompositionAlignLeft);
                double x = left;
                // In a column from 72 to 152, a figure 40 wide starts at 92 when centred and at
                // 112 when right-aligned. One wider than its column starts left of it in both
                // cases.
                if (alignment == kTXCompositionAlignCenter)
                    x = left + (width - size.width()) / 2;
                else if (alignment == kTXCompositionAlignRight)
                    x = left + width - size.width();
                result.frames.insert(figure->uuid(), QRectF(QPointF(x, y), size));
                y += size.height() + m_columnVerticalFigureGap;
            }
        }
        // The title may be wider than any row, so the rows only ever extend the extent and do not
        // replace it.
        right = std::max(right, line.frame.right());
        bottom = std::max(bottom, line.frame.bottom());
    }
    // The top-left corner stays where it was, so the collection grows and shrinks to the right and
    // downwards.
    result.bounds = QRectF(topLeft, QPointF(right + margin(), bottom + margin()));
    return result;
}

} // namespace tavlocore
