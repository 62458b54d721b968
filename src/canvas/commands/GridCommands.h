#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tavlocore {
class TXCollectionFigure;
class TXGridLayout;
class TXMatrixLayout;
class TXTableLayout;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// What the table and matrix commands share with each other, with their menu
// items and with their validation.
namespace grid {

// The layout of the collection when it is a table (a matrix); null otherwise.
tavlocore::TXTableLayout* tableLayoutOf(const tavlocore::TXCollectionFigure* collection);
tavlocore::TXMatrixLayout* matrixLayoutOf(const tavlocore::TXCollectionFigure* collection);

// Nothing is added above a header row or below a footer row, nor before a
// header column or after a footer column.
bool isHeaderRow(const tavlocore::TXTableLayout& table, int row);
bool isFooterRow(const tavlocore::TXTableLayout& table, int row);
bool isHeaderColumn(const tavlocore::TXTableLayout& table, int column);
bool isFooterColumn(const tavlocore::TXTableLayout& table, int column);

enum class Lines { Rows, Columns };

// The rows (columns) that hold the figures, ascending.
QList<int> indexesOfLinesWithFigures(const tavlocore::TXGridLayout& layout, Lines lines,
                                     const tavlocore::TXFigureList& figures);

// Whether Shift is held at this moment; it makes row and column changes
// resize the collection.
bool isShiftKeyDown();

// The change as one undo step, named when `name` is given and the change
// answers true; its undo redraws the selection too. With `holdingLayout`
// the collection is laid out once after the change, and once after its
// undo and its redo, instead of after each cell: then the step must change
// something, or it would stand as an empty one.
bool changeAsOneStep(IdeaSpaceView& view, const char* name, const std::function<bool()>& change,
                     tavlocore::TXCollectionFigure* holdingLayout = nullptr);

// A new row or column put in by `insert` (true when it went in), as one
// unnamed step whose undo brings the selection back; then `select` moves
// the selection into it and the first selected figure is scrolled into view.
void insertLine(IdeaSpaceView& view, tavlocore::TXCollectionFigure& collection,
                const std::function<bool()>& insert, void (IdeaSpaceView::*select)());

// The selected rows (columns) taken out by `remove`, last first, so that the
// indexes still to come stay valid, as one unnamed step whose undo brings
// the selection back; then the figures of the line that now has the first
// index become the only selection. Taking every line is refused with the
// warning alert of the title and message, and nothing changes.
void deleteLines(IdeaSpaceView& view, tavlocore::TXCollectionFigure& collection,
                 const tavlocore::TXGridLayout& layout, Lines lines, const char* title, const char* message,
                 const std::function<void(int)>& remove);

// The figures of the selected rows (columns) become the only selection.
void selectLines(IdeaSpaceView& view, const tavlocore::TXGridLayout& layout, Lines lines);

} // namespace grid
} // namespace canvas
