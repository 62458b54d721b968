// The rows and columns of a matrix around its selected cells: the table
// commands without header and footer rows, and rows without a resize flag.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/GridCommands.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMatrixLayout.h"

namespace canvas {

using namespace tavlocore;
using grid::Lines;

namespace {

// The raw layout pointer is obtained from the collection, so the two travel together and the
// shared pointer holds the collection for as long as the layout is in use.
struct Matrix {
    std::shared_ptr<TXCollectionFigure> collection;
    TXMatrixLayout* layout = nullptr;
    // Tests the layout alone: `collection` may be set even though no matrix layout was found for
    // it.
    explicit operator bool() const { return layout; }
};

Matrix matrixOfSelectedCells(const IdeaSpaceView& view)
{
    auto collection = view.selectedCollectionFigureViaSelectedItem();
    // Must come before the return, where `collection` is moved from and would yield null.
    TXMatrixLayout* layout = grid::matrixLayoutOf(collection.get());
    return {std::move(collection), layout};
}

// `after`: below the last selected row (after the last selected column),
// else above the first (before the first).
void addLine(IdeaSpaceView& view, Lines lines, bool after)
{
    const Matrix matrix = matrixOfSelectedCells(view);
    if (!matrix)
        return;
    const QList<int> indexes = grid::indexesOfLinesWithFigures(*matrix.layout, lines, view.selectedFigures());
    if (indexes.isEmpty())
        return;
    // With rows 2 and 3 selected, `after` gives 3 + 1 = 4, the place just below them, and
    // otherwise 2, which pushes row 2 down. This relies on the indexes being in ascending order.
    const int index = after ? indexes.back() + 1 : indexes.front();
    if (lines == Lines::Rows) {
        // The member function passed last matches the side of the new line: down for a row below,
        // up for a row above.
        grid::insertLine(view, *matrix.collection, [&] { return matrix.layout->insertRowAtIndex(index); },
                         after ? &IdeaSpaceView::selectDownFigure : &IdeaSpaceView::selectUpFigure);
    } else {
        // The Shift key is read when the callback runs, not when the command starts, and decides
        // whether the collection is resized with the new column.
        grid::insertLine(
            view, *matrix.collection,
            [&] { return matrix.layout->insertColumnAtIndexResizeCollection(index, grid::isShiftKeyDown()); },
            after ? &IdeaSpaceView::selectNextFigure : &IdeaSpaceView::selectPreviousFigure);
    }
}

void selectLinesOfMatrix(IdeaSpaceView& view, Lines lines)
{
    if (const Matrix matrix = matrixOfSelectedCells(view))
        grid::selectLines(view, *matrix.layout, lines);
}

void deleteLinesOfMatrix(IdeaSpaceView& view, Lines lines)
{
    // Held in a local until the end of the function, because the removal callbacks below use the
    // layout through a reference.
    const Matrix matrix = matrixOfSelectedCells(view);
    if (!matrix)
        return;
    TXMatrixLayout& layout = *matrix.layout;
    if (lines == Lines::Rows) {
        grid::deleteLines(view, *matrix.collection, layout, lines, "Matrix Error",
                          "Sorry, you cannot remove all rows from the matrix.",
                          [&](int row) { layout.removeRowAtIndex(row); });
    } else {
        // Same path as for rows, except that the removal also takes the resize flag from the Shift
        // key, read anew for each column removed.
        grid::deleteLines(view, *matrix.collection, layout, lines, "Matrix Error",
                          "Sorry, you cannot remove all columns from the matrix.", [&](int column) {
                              layout.removeColumnAtIndexResizeCollection(column, grid::isShiftKeyDown());
                          });
    }
}

} // namespace

void IdeaSpaceView::matrixAddRowAbove(QObject*)
{
    addLine(*this, Lines::Rows, false);
}

void IdeaSpaceView::matrixAddRowBelow(QObject*)
{
    addLine(*this, Lines::Rows, true);
}

void IdeaSpaceView::matrixAddColumnBefore(QObject*)
{
    addLine(*this, Lines::Columns, false);
}

void IdeaSpaceView::matrixAddColumnAfter(QObject*)
{
    addLine(*this, Lines::Columns, true);
}

void IdeaSpaceView::matrixSelectRow(QObject*)
{
    selectLinesOfMatrix(*this, Lines::Rows);
}

void IdeaSpaceView::matrixSelectColumn(QObject*)
{
    selectLinesOfMatrix(*this, Lines::Columns);
}

void IdeaSpaceView::matrixDeleteRow(QObject*)
{
    deleteLinesOfMatrix(*this, Lines::Rows);
}

void IdeaSpaceView::matrixDeleteColumn(QObject*)
{
    deleteLinesOfMatrix(*this, Lines::Columns);
}

} // namespace canvas
