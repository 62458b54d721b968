// The rows and columns of a table around its selected cells. The row and
// column arithmetic is the table layout's; these decide which rows and
// columns the selection means, what is refused and what is selected after.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/GridCommands.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"

namespace canvas {

using namespace tavlocore;
using grid::Lines;

namespace {

// Holds the collection together with its layout, so the shared pointer keeps the collection alive
// while a command works through the raw layout pointer. It tests true only with a layout, so a
// collection that is no table counts as no table at all.
struct Table {
    std::shared_ptr<TXCollectionFigure> collection;
    TXTableLayout* layout = nullptr;
    explicit operator bool() const { return layout; }
};

// The table that holds the selected cells.
Table tableOfSelectedCells(const IdeaSpaceView& view)
{
    auto collection = view.selectedCollectionFigureViaSelectedItem();
    TXTableLayout* layout = grid::tableLayoutOf(collection.get());
    // Moving the shared pointer leaves the collection where it is, so the layout pointer fetched
    // above stays good.
    return {std::move(collection), layout};
}

// The toggles also take a selected table as a whole.
Table selectedTable(const IdeaSpaceView& view)
{
    auto collection = view.selectedCollectionFigure();
    TXTableLayout* layout = grid::tableLayoutOf(collection.get());
    // If the selected collection is no table, the table around the selected cells is tried next.
    if (!layout)
        return tableOfSelectedCells(view);
    return {std::move(collection), layout};
}

// Serves all four header and footer switches, which pass the layout's getter and setter for their
// count. Any count other than 0 goes to 0, and 0 goes to 1, so a table with three header rows is
// set to none by the first use and to one by the next.
void toggleCount(IdeaSpaceView& view, int (TXTableLayout::*count)() const, void (TXTableLayout::*setCount)(int),
                 const char* name)
{
    const Table table = selectedTable(view);
    if (!table)
        return;
    view.stopEditingFigure();
    grid::changeAsOneStep(view, name, [&] {
        const int before = (table.layout->*count)();
        (table.layout->*setCount)(before == 0 ? 1 : 0);
        // The count is read back instead of assumed, so the step reports a change only if the
        // layout really took the new value.
        return (table.layout->*count)() != before;
    });
}

// The callers take front() as the first selected line and back() as the last, so the indexes must
// come in ascending order.
QList<int> selectedLines(const IdeaSpaceView& view, const TXTableLayout& layout, Lines lines)
{
    return grid::indexesOfLinesWithFigures(layout, lines, view.selectedFigures());
}

// Rows go in with the table's resize flag; columns the same.
void addRow(IdeaSpaceView& view, bool below)
{
    const Table table = tableOfSelectedCells(view);
    if (!table)
        return;
    const QList<int> rows = selectedLines(view, *table.layout, Lines::Rows);
    if (rows.isEmpty())
        return;
    const int row = below ? rows.back() : rows.front();
    // Nothing goes above a header row or below a footer row. Adding below a header or above a
    // footer passes this test.
    if (below ? grid::isFooterRow(*table.layout, row) : grid::isHeaderRow(*table.layout, row))
        return;
    // With rows 2 and 3 selected, adding below inserts at 4 and adding above at 2. The Shift key
    // is read when the insertion runs, and the last argument is the selection command that points
    // the same way as the insertion.
    grid::insertLine(
        view, *table.collection,
        [&] { return table.layout->insertRowAtIndexResizeCollection(below ? row + 1 : row, grid::isShiftKeyDown()); },
        below ? &IdeaSpaceView::selectDownFigure : &IdeaSpaceView::selectUpFigure);
}

// Works as addRow does, across instead of down: with columns 1 and 2 selected, adding after
// inserts at 3 and adding before at 1. A header column refuses a new one before it, a footer
// column one after it.
void addColumn(IdeaSpaceView& view, bool after)
{
    const Table table = tableOfSelectedCells(view);
    if (!table)
        return;
    const QList<int> columns = selectedLines(view, *table.layout, Lines::Columns);
    if (columns.isEmpty())
        return;
    const int column = after ? columns.back() : columns.front();
    if (after ? grid::isFooterColumn(*table.layout, column) : grid::isHeaderColumn(*table.layout, column))
        return;
    grid::insertLine(view, *table.collection,
                     [&] {
                         return table.layout->insertColumnAtIndexResizeCollection(after ? column + 1 : column,
                                                                                  grid::isShiftKeyDown());
                     },
                     after ? &IdeaSpaceView::selectNextFigure : &IdeaSpaceView::selectPreviousFigure);
}

void selectLinesOfTable(IdeaSpaceView& view, Lines lines)
{
    if (const Table table = tableOfSelectedCells(view))
        grid::selectLines(view, *table.layout, lines);
}

// Header and footer rows go by lowering their counts, body rows by removal.
void deleteRows(IdeaSpaceView& view)
{
    const Table table = tableOfSelectedCells(view);
    if (!table)
        return;
    TXTableLayout& layout = *table.layout;
    // Taken once, before any row goes, so it refers to the indexes of the untouched table. It
    // therefore fits only rows that earlier deletions have not shifted, as when the last row goes
    // first.
    const int firstFooter = layout.numberOfRows() - layout.numberOfRowFooters();
    grid::deleteLines(view, *table.collection, layout, Lines::Rows, "Table Error",
                      "Sorry, you cannot remove all rows from the table.", [&](int row) {
                          // In a table of six rows with one header and one footer, firstFooter is
                          // 5: row 0 lowers the header count, row 5 the footer count, and rows 1
                          // to 4 are removed as body rows.
                          if (row < layout.numberOfRowHeaders())
                              layout.setNumberOfRowHeaders(layout.numberOfRowHeaders() - 1);
                          else if (row >= firstFooter)
                              layout.setNumberOfRowFooters(layout.numberOfRowFooters() - 1);
                          else
                              layout.removeRowAtIndexResizeCollection(row, grid::isShiftKeyDown());
                      });
}

void deleteColumns(IdeaSpaceView& view)
{
    const Table table = tableOfSelectedCells(view);
    if (!table)
        return;
    TXTableLayout& layout = *table.layout;
    // As with the rows, this is the first footer's index before anything is deleted: five columns
    // with one footer give 4.
    const int firstFooter = layout.numberOfColumns() - layout.numberOfColumnFooters();
    grid::deleteLines(view, *table.collection, layout, Lines::Columns, "Table Error",
                      "Sorry, you cannot remove all columns from the table.", [&](int column) {
                          if (column < layout.numberOfColumnHeaders())
                              layout.setNumberOfColumnHeaders(layout.numberOfColumnHeaders() - 1);
                          else if (column >= firstFooter)
                              layout.setNumberOfColumnFooters(layout.numberOfColumnFooters() - 1);
                          else
                              layout.removeColumnAtIndexResizeCollection(column, grid::isShiftKeyDown());
                      });
}

// Sorts the body rows by the one column the selected cells lie in. Cells from several columns
// leave the sort key open, so nothing happens then.
void sortByColumn(IdeaSpaceView& view, bool ascending)
{
    const Table table = tableOfSelectedCells(view);
    if (!table)
        return;
    const QList<int> columns = selectedLines(view, *table.layout, Lines::Columns);
    // The step holds the layout, so it is made only where the table sorts.
    if (columns.size() != 1 || !table.layout->canSortBodyRowsByColumnAtIndex(columns.front())
        || !table.collection->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return;
    // Editing ends only after every refusal has been ruled out, so a sort that cannot run leaves
    // an edit in progress alone.
    view.stopEditingFigure();
    grid::changeAsOneStep(
        view, ascending ? "Sort Ascending" : "Sort Descending",
        [&] { return table.layout->sortBodyRowsByColumnAtIndexAscending(columns.front(), ascending); },
        table.collection.get());
}

// Does the work of the six convert commands: lines picks rows or columns and cellType the kind to
// become. Exactly one line must be selected, and both the layout and the collection have to allow
// the change before editing is stopped.
void convertLine(IdeaSpaceView& view, Lines lines, int cellType, const char* name)
{
    const Table table = tableOfSelectedCells(view);
    if (!table)
        return;
    const QList<int> indexes = selectedLines(view, *table.layout, lines);
    if (indexes.size() != 1)
        return;
    const bool converts = lines == Lines::Rows
        ? table.layout->canConvertRowAtIndexToCellType(indexes.front(), cellType)
        : table.layout->canConvertColumnAtIndexToCellType(indexes.front(), cellType);
    // A conversion needs the same permission as a sort, that of moving siblings within the
    // collection.
    if (!converts || !table.collection->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return;
    view.stopEditingFigure();
    grid::changeAsOneStep(
        view, name,
        [&] {
            // This has to choose between row and column just as the test above does, since the
            // index means a different line on each axis.
            return lines == Lines::Rows ? table.layout->convertRowAtIndexToCellType(indexes.front(), cellType)
                                        : table.layout->convertColumnAtIndexToCellType(indexes.front(), cellType);
        },
        table.collection.get());
}

} // namespace

void IdeaSpaceView::tableToggleColumnHeader(QObject*)
{
    toggleCount(*this, &TXTableLayout::numberOfColumnHeaders, &TXTableLayout::setNumberOfColumnHeaders,
                "Toggle Header Column");
}

void IdeaSpaceView::tableToggleColumnFooter(QObject*)
{
    toggleCount(*this, &TXTableLayout::numberOfColumnFooters, &TXTableLayout::setNumberOfColumnFooters,
                "Toggle Footer Column");
}

void IdeaSpaceView::tableToggleRowHeader(QObject*)
{
    toggleCount(*this, &TXTableLayout::numberOfRowHeaders, &TXTableLayout::setNumberOfRowHeaders,
                "Toggle Header Row");
}

void IdeaSpaceView::tableToggleRowFooter(QObject*)
{
    toggleCount(*this, &TXTableLayout::numberOfRowFooters, &TXTableLayout::setNumberOfRowFooters,
                "Toggle Footer Row");
}

// The flag passed to addRow picks the side: false inserts above the first selected row, true below
// the last.
void IdeaSpaceView::tableAddRowAbove(QObject*)
{
    addRow(*this, false);
}

void IdeaSpaceView::tableAddRowBelow(QObject*)
{
    addRow(*this, true);
}

// Here false inserts before the first selected column, and true after the last.
void IdeaSpaceView::tableAddColumnBefore(QObject*)
{
    addColumn(*this, false);
}

void IdeaSpaceView::tableAddColumnAfter(QObject*)
{
    addColumn(*this, true);
}

void IdeaSpaceView::tableSelectRow(QObject*)
{
    selectLinesOfTable(*this, Lines::Rows);
}

void IdeaSpaceView::tableSelectColumn(QObject*)
{
    selectLinesOfTable(*this, Lines::Columns);
}

void IdeaSpaceView::tableDeleteRow(QObject*)
{
    deleteRows(*this);
}

void IdeaSpaceView::tableDeleteColumn(QObject*)
{
    deleteColumns(*this);
}

void IdeaSpaceView::tableSortColumnAscending(QObject*)
{
    sortByColumn(*this, true);
}

void IdeaSpaceView::tableSortColumnDescending(QObject*)
{
    sortByColumn(*this, false);
}

void IdeaSpaceView::tableConvertRowToHeader(QObject*)
{
    convertLine(*this, Lines::Rows, kTXTableCellRowHeader, "Convert to Header Row");
}

void IdeaSpaceView::tableConvertRowToBody(QObject*)
{
    // Body is one cell type for rows and columns alike, so only the Lines argument tells this
    // command from tableConvertColumnToBody.
    convertLine(*this, Lines::Rows, kTXTableCellBody, "Convert to Body Row");
}

void IdeaSpaceView::tableConvertRowToFooter(QObject*)
{
    convertLine(*this, Lines::Rows, kTXTableCellRowFooter, "Convert to Footer Row");
}

void IdeaSpaceView::tableConvertColumnToHeader(QObject*)
{
    convertLine(*this, Lines::Columns, kTXTableCellColumnHeader, "Convert to Header Column");
}

void IdeaSpaceView::tableConvertColumnToBody(QObject*)
{
    convertLine(*this, Lines::Columns, kTXTableCellBody, "Convert to Body Column");
}

void IdeaSpaceView::tableConvertColumnToFooter(QObject*)
{
    convertLine(*this, Lines::Columns, kTXTableCellColumnFooter, "Convert to Footer Column");
}

// Every cell of the first selected cell's kind takes its look.
void IdeaSpaceView::takeTableCellStyleFrom(QObject*)
{
    const Table table = tableOfSelectedCells(*this);
    const TXFigureList selection = selectedFigures();
    if (!table || selection.empty())
        return;
    // The reference points into the local list, so it stays good even if the view's selection
    // changes when editing stops.
    const auto& cell = selection.front();
    const int type = table.layout->cellTypeOfFigure(cell);
    // This range test relies on the body type being the lowest cell type constant and the column
    // footer the highest. A new kind of cell must lie between them to be accepted.
    if (type < kTXTableCellBody || type > kTXTableCellColumnFooter)
        return;
    stopEditingFigure();
    grid::changeAsOneStep(
        *this, nullptr,
        [&] {
            // The style is read inside the step, after editing has stopped. Returning true reports
            // a change without comparing the old look with the new one.
            table.layout->setStyleForCellType(cell->currentStyleFilteredForCollection(), type);
            return true;
        },
        table.collection.get());
}

} // namespace canvas
