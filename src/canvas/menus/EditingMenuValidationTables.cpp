// The family of the table and matrix commands: each is enabled while the
// selection is in a table (a matrix) and the command can do something there.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/GridCommands.h"
#include "canvas/menus/CollectionMenuItems.h"
#include "canvas/menus/EditingMenuFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

namespace canvas::editing {

using namespace tavlocore;
using grid::Lines;

namespace {

// The selected cells' rows and columns in the grid.
struct GridSelection {
    // The add commands below take front() as the topmost row or leftmost column and back() as the
    // opposite end, so both lists must be in ascending order.
    QList<int> rows;
    QList<int> columns;
};

// Both table and matrix layouts are passed here as a TXGridLayout, so the two families find their
// selected lines in the same way.
GridSelection gridSelection(const TXGridLayout& layout, const MenuValidationSnapshot& snapshot)
{
    return {grid::indexesOfLinesWithFigures(layout, Lines::Rows, snapshot.selection),
            grid::indexesOfLinesWithFigures(layout, Lines::Columns, snapshot.selection)};
}

// The collection is asked, not its layout, and adding a row or column is put to it as the creation
// of text. Deletion is asked separately, so a collection may permit one and refuse the other.
bool canAdd(const TXCollectionFigure& collection)
{
    return collection.canMutateStructureForOperation(kTXStructureOperationTextCreation);
}

bool canDelete(const TXCollectionFigure& collection)
{
    return collection.canMutateStructureForOperation(kTXStructureOperationRemoval);
}

struct Toggle {
    const char* action;
    const char* show;
    const char* hide;
    // The count is a pointer to a member function, so one loop can serve all four header and
    // footer rows. The loop calls it on the table it has found.
    int (TXTableLayout::*count)() const;
    // Whether there is a row (column) left to show as one.
    bool (*canShow)(const TXTableLayout&);
};

std::optional<bool> validateTableToggle(platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    // Header and footer lines share the same rows or columns, so a new one needs a line that the
    // opposite end has not taken. In a table of three columns with two footers a header can be
    // shown, as 3 > 2; with three footers it cannot.
    static const Toggle kToggles[] = {
        {"tableToggleColumnHeader:", "Show Header Column", "Hide Header Column", &TXTableLayout::numberOfColumnHeaders,
         [](const TXTableLayout& t) { return t.numberOfColumns() > t.numberOfColumnFooters(); }},
        {"tableToggleColumnFooter:", "Show Footer Column", "Hide Footer Column", &TXTableLayout::numberOfColumnFooters,
         [](const TXTableLayout& t) { return t.numberOfColumns() > t.numberOfColumnHeaders(); }},
        {"tableToggleRowHeader:", "Show Header Row", "Hide Header Row", &TXTableLayout::numberOfRowHeaders,
         [](const TXTableLayout& t) { return t.numberOfRows() > t.numberOfRowFooters(); }},
        {"tableToggleRowFooter:", "Show Footer Row", "Hide Footer Row", &TXTableLayout::numberOfRowFooters,
         [](const TXTableLayout& t) { return t.numberOfRows() > t.numberOfRowHeaders(); }},
    };
    for (const Toggle& toggle : kToggles) {
        if (item.action() != QLatin1String(toggle.action))
            continue;
        // The toggles accept a table selected as a whole as well as cells selected inside one, and
        // the selected collection is tried first. The other table commands look at the surrounding
        // collection alone.
        const TXTableLayout* table = grid::tableLayoutOf(snapshot.selectedCollection.get());
        if (!table)
            table = grid::tableLayoutOf(snapshot.collectionContext.get());
        if (!table)
            return false;
        // Any count above zero reads as shown, so a table with two header rows offers "Hide Header
        // Row".
        const bool shown = (table->*toggle.count)() > 0;
        item.setTitle(platform::localizedString(shown ? toggle.hide : toggle.show));
        // Hiding is possible whenever something is shown; the room for a new line matters only for
        // showing.
        return shown || toggle.canShow(*table);
    }
    return std::nullopt;
}

struct Conversion {
    const char* action;
    Lines lines;
    int cellType;
};

std::optional<bool> validateTableItem(platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    // The condition tests whether there is an answer, not what it is, so a toggle that is disabled
    // also ends the search here.
    if (const std::optional<bool> toggle = validateTableToggle(item, snapshot))
        return toggle;
    const QString action = item.action();
    static const Conversion kConversions[] = {
        {"tableConvertRowToHeader:", Lines::Rows, kTXTableCellRowHeader},
        {"tableConvertRowToBody:", Lines::Rows, kTXTableCellBody},
        {"tableConvertRowToFooter:", Lines::Rows, kTXTableCellRowFooter},
        {"tableConvertColumnToHeader:", Lines::Columns, kTXTableCellColumnHeader},
        {"tableConvertColumnToBody:", Lines::Columns, kTXTableCellBody},
        {"tableConvertColumnToFooter:", Lines::Columns, kTXTableCellColumnFooter},
    };
    const Conversion* conversion = nullptr;
    for (const Conversion& each : kConversions) {
        if (action == QLatin1String(each.action))
            conversion = &each;
    }
    // Every other table action handled below must be in this list, or it would be handed on as
    // unknown before reaching its branch. The two delete actions have no branch of their own and
    // are answered by the last return.
    if (!conversion
        && !actionIsOneOf(action, {"tableAddRowAbove:", "tableAddRowBelow:", "tableAddColumnBefore:",
                                   "tableAddColumnAfter:", "tableSelectRow:", "tableSelectColumn:", "tableDeleteRow:",
                                   "tableDeleteColumn:", "tableSortColumnAscending:", "tableSortColumnDescending:",
                                   "takeTableCellStyleFrom:"}))
        return std::nullopt;

    const TXTableLayout* table = grid::tableLayoutOf(snapshot.collectionContext.get());
    // From here on the action is known to be a table command, so the answer is false rather than
    // empty, and no other family is asked.
    if (!table)
        return false;
    const TXCollectionFigure& collection = *snapshot.collectionContext;
    const GridSelection selected = gridSelection(*table, snapshot);
    if (conversion) {
        const QList<int>& lines = conversion->lines == Lines::Rows ? selected.rows : selected.columns;
        // A conversion applies to exactly one line. Cells selected in rows 1 and 2 disable the row
        // conversions, though a column conversion may still be possible if those cells share a
        // column.
        if (lines.size() != 1)
            return false;
        return conversion->lines == Lines::Rows ? table->canConvertRowAtIndexToCellType(lines.front(), conversion->cellType)
                                                : table->canConvertColumnAtIndexToCellType(lines.front(),
                                                                                           conversion->cellType);
    }
    if (action == QLatin1String("takeTableCellStyleFrom:")) {
        // The cell type of the first selected figure decides the title. An empty selection or a
        // type without a title disables the row and leaves its old title in place.
        const std::optional<QString> title =
            snapshot.selection.empty() ? std::nullopt
                                       : tableCellStyleTitle(table->cellTypeOfFigure(snapshot.selection.front()));
        if (title)
            item.setTitle(*title);
        return title.has_value();
    }
    // The size test guards front(), and it also means that cells spread over two columns cannot
    // name a column to sort by.
    if (actionIsOneOf(action, {"tableSortColumnAscending:", "tableSortColumnDescending:"}))
        return selected.columns.size() == 1 && table->canSortBodyRowsByColumnAtIndex(selected.columns.front());
    // With rows 1 and 2 selected, adding above tests row 1 and adding below tests row 2. No row
    // goes above a header row or below a footer row, and the two column commands follow the same
    // rule.
    if (action == QLatin1String("tableAddRowAbove:"))
        return !selected.rows.isEmpty() && !grid::isHeaderRow(*table, selected.rows.front()) && canAdd(collection);
    if (action == QLatin1String("tableAddRowBelow:"))
        return !selected.rows.isEmpty() && !grid::isFooterRow(*table, selected.rows.back()) && canAdd(collection);
    if (action == QLatin1String("tableAddColumnBefore:"))
        return !selected.columns.isEmpty() && !grid::isHeaderColumn(*table, selected.columns.front())
            && canAdd(collection);
    if (action == QLatin1String("tableAddColumnAfter:"))
        return !selected.columns.isEmpty() && !grid::isFooterColumn(*table, selected.columns.back())
            && canAdd(collection);
    // The row list answers for columns too, since a cell found in the grid has both a row and a
    // column.
    if (actionIsOneOf(action, {"tableSelectRow:", "tableSelectColumn:"}))
        return !selected.rows.isEmpty();
    // Enabled with every row (column) selected too: the command then says why it cannot.
    return !selected.rows.isEmpty() && canDelete(collection);
}

std::optional<bool> validateMatrixItem(platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    const bool adds = actionIsOneOf(action, {"matrixAddRowAbove:", "matrixAddRowBelow:", "matrixAddColumnBefore:",
                                             "matrixAddColumnAfter:"});
    const bool deletes = actionIsOneOf(action, {"matrixDeleteRow:", "matrixDeleteColumn:"});
    if (!adds && !deletes && !actionIsOneOf(action, {"matrixSelectRow:", "matrixSelectColumn:"}))
        return std::nullopt;
    const TXMatrixLayout* matrix = grid::matrixLayoutOf(snapshot.collectionContext.get());
    // The missing layout is tested first because the second half dereferences it. As in a table,
    // an empty row list stands for no cell selected.
    if (!matrix || gridSelection(*matrix, snapshot).rows.isEmpty())
        return false;
    // Adding depends on the collection's permission alone; there is no header or footer test as
    // there is for tables.
    if (adds)
        return canAdd(*snapshot.collectionContext);
    if (deletes)
        return canDelete(*snapshot.collectionContext);
    return true;
}

} // namespace

std::optional<bool> validateTableAndMatrixItem(IdeaSpaceView&, platform::MenuItem& item,
                                               const MenuValidationSnapshot& snapshot)
{
    // An answer of false still counts as an answer, so a disabled table command does not go on to
    // the matrix check, which sees only the actions the table check left empty.
    if (const std::optional<bool> table = validateTableItem(item, snapshot))
        return table;
    return validateMatrixItem(item, snapshot);
}

} // namespace canvas::editing
