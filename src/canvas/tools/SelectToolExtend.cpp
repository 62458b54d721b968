/*
 * Extends the canvas selection from the last figure in its list to a pressed figure of the same
 * collection. Both must be nodes of the collection and stand in its ordered list, otherwise the
 * selection stays as it is. The layout then decides the outcome: a table gives a rectangular block
 * of cells that replaces the selection, a pinboard adds the pressed figure alone, and other
 * layouts add the whole run between the two.
 */
#include "canvas/tools/SelectTool.h"

#include "canvas/tools/SelectToolExtendTable.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

// Where the figure stands in the list, by identity; -1 when it is not there.
qsizetype indexOfFigure(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto found = std::find(figures.begin(), figures.end(), figure);
    return found == figures.end() ? -1 : qsizetype(found - figures.begin());
}

// The cells of the block the two cells span, row by row; empty cells are
// left out. None when either figure is no cell of the table.
std::optional<TXFigureList> tableBlockBetween(const TXCollectionFigure& table, const TXBaseFigure& anchor,
                                              const TXBaseFigure& pressed)
{
    const std::optional<TableCell> from = tableCellOfFigure(table, anchor);
    const std::optional<TableCell> to = tableCellOfFigure(table, pressed);
    if (!from || !to)
        return std::nullopt;
    TXFigureList block;
    // Taking the smaller and larger index makes the corners interchangeable: cells (3,1) and (1,2)
    // give rows 1 to 3 and columns 1 to 2, six cells at most.
    for (qint64 row = std::min(from->row, to->row); row <= std::max(from->row, to->row); ++row) {
        for (qint64 column = std::min(from->column, to->column); column <= std::max(from->column, to->column);
             ++column) {
            if (auto cell = tableFigureAtCell(table, {row, column}))
                block.push_back(std::move(cell));
        }
    }
    return block;
}

} // namespace

void SelectTool::extendSelectionInCollectionToFigure(const std::shared_ptr<TXCollectionFigure>& collection,
                                                     const std::shared_ptr<TXBaseFigure>& figure)
{
    auto* canvas = view();
    if (!canvas || !collection || !figure)
        return;
    const TXFigureList selection = canvas->selectedFigures();
    if (selection.empty()) {
        canvas->toggleFigureSelection(figure);
        return;
    }
    // The anchor refers into the local copy of the selection, so it stays valid while the canvas
    // selection is changed below.
    const std::shared_ptr<TXBaseFigure>& anchor = selection.back();
    const TXCollectionNode* anchorNode = collection->nodeForFigure(anchor.get());
    const TXCollectionNode* pressedNode = collection->nodeForFigure(figure.get());
    if (!anchorNode || !pressedNode)
        return;
    // A range across branches of a mind map would mean nothing.
    if (collection->isMindmapCollection() && anchorNode->parent != pressedNode->parent)
        return;
    const TXFigureList ordered = collection->orderedFigures();
    const qsizetype anchorIndex = indexOfFigure(ordered, anchor);
    const qsizetype pressedIndex = indexOfFigure(ordered, figure);
    if (anchorIndex < 0 || pressedIndex < 0)
        return;

    if (isTableCollection(*collection)) {
        if (const std::optional<TXFigureList> block = tableBlockBetween(*collection, *anchor, *figure))
            canvas->addFiguresAsOnlySelection(*block);
        return;
    }
    if (isPinboardCollection(*collection)) {
        canvas->addFiguresToSelection({figure});
        return;
    }
    // The end is exclusive, hence the + 1: anchor 5 and pressed 2 add the figures at 2, 3, 4 and
    // 5.
    const auto first = ordered.begin() + std::min(anchorIndex, pressedIndex);
    const auto last = ordered.begin() + std::max(anchorIndex, pressedIndex) + 1;
    canvas->addFiguresToSelection(TXFigureList(first, last));
}

} // namespace canvas
