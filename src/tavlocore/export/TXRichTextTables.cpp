/*
 * Collects figures' text into one buffer while keeping grids as rows of cells. Figures are
 * gathered in `between` until a grid turns up; flush then gives them to the drawing as one batch
 * before the grid's rows are appended, which keeps the figures' order. tableRows decides what is a
 * grid, and the noted ranges are positions in the shared buffer, so text may only be added after
 * them.
 */
#include "tavlocore/export/TXRichTextTables.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXGridLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/export/TXTextExportInfo.h"

#include <optional>

namespace tavlocore {

namespace {

// A table's or matrix's cells as rows of rich text; nothing for other figures.
std::optional<TXAttributedString> tableRows(const TXBaseFigure& figure)
{
    const auto* collection = dynamic_cast<const TXCollectionFigure*>(&figure);
    const auto* grid = collection ? dynamic_cast<const TXGridLayout*>(collection->layout()) : nullptr;
    if (!grid)
        return std::nullopt;
    TXAttributedString rows;
    for (int row = 0; row < grid->numberOfRows(); ++row) {
        for (int column = 0; column < grid->numberOfColumns(); ++column) {
            // Written before the empty-cell check, so a missing cell still takes up its column.
            if (column > 0)
                rows.appendAttributedString(TXAttributedString(QStringLiteral("\t")));
            const std::shared_ptr<TXBaseFigure> cell = grid->figureAtRowColumn(row, column);
            if (!cell)
                continue;
            // Tabs and line ends part cells and rows.
            const TXAttributedString& text = cell->activeText();
            QString string = text.string();
            // Each character is replaced by exactly one other, so the length stays the same and
            // the original runs still fit the new string.
            for (QChar& c : string) {
                if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
                    c = u' ';
            }
            rows.appendAttributedString(TXAttributedString::fromRuns(string, text.runs()));
        }
        rows.appendAttributedString(TXAttributedString(QStringLiteral("\n")));
    }
    return rows;
}

} // namespace

void richTextKeepingTablesForFiguresIntoBuffer(const TXBaseDrawing& drawing, const TXTextExportInfo& info,
                                               const TXFigureList& figures, TXAttributedString& buffer,
                                               QList<TXTextTableRange>* tables)
{
    // The figures between tables go to the drawing in runs, so that they
    // are joined as always.
    TXFigureList between;
    // Safe to call with nothing gathered, as happens between two adjacent grids.
    auto flush = [&] {
        if (!between.empty())
            drawing.attributedStringWithExportInfoForSelectedFiguresIntoBuffer(info, between, buffer);
        between.clear();
    };
    for (const auto& figure : figures) {
        const std::optional<TXAttributedString> rows = figure ? tableRows(*figure) : std::nullopt;
        if (!rows) {
            // Null figures are passed on to the drawing too.
            between.push_back(figure);
            continue;
        }
        flush();
        // A grid without visible text adds nothing and isn't noted, though it has already split
        // the batch.
        if (rows->string().trimmed().isEmpty())
            continue;
        if (!buffer.isEmpty())
            buffer.appendAttributedString(TXAttributedString(QStringLiteral("\n")));
        // Taken after the separator and before the rows: with 5 characters in the buffer, the line
        // end makes it 6, and the table starts at 6.
        if (tables)
            tables->append(TXTextTableRange{buffer.length(), rows->length()});
        buffer.appendAttributedString(*rows);
    }
    // Writes the figures after the last grid.
    flush();
}

} // namespace tavlocore
