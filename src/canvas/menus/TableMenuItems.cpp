/*
 * Adds the table rows to a collection's menu. appendTableMenuItems is the entry: it leaves the
 * menu alone unless the layout is a table, then offers style copying for a single cell, the four
 * header and footer toggles and, if the context has a container, the row and column commands.
 * Those commands depend on whether the selected figures lie in exactly one row or one column. The
 * code only appends titles and action names; the table itself is read and never changed here.
 */
#include "canvas/menus/CollectionMenuItems.h"

#include "canvas/commands/GridCommands.h"
#include "canvas/menus/MenuBuilding.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"

#include "platform/Localization.h"

#include <QMenu>

#include <optional>

namespace canvas {

std::optional<QString> tableCellStyleTitle(int cellType)
{
    // Indexed directly by the cell type, so the order here must follow the constants from
    // kTXTableCellBody to kTXTableCellColumnFooter. The range check below keeps an unknown type
    // from reading past the array.
    const char* names[] = {"Body", "Header Row", "Footer Row", "Header Column", "Footer Column"};
    if (cellType < tavlocore::kTXTableCellBody || cellType > tavlocore::kTXTableCellColumnFooter)
        return std::nullopt;
    const QString name = platform::localizedString(names[cellType]);
    // Footer columns use a format without "All", so there are two format strings to translate.
    return cellType == tavlocore::kTXTableCellColumnFooter
        ? platform::localizedFormat("Copy Style to %@ Cells", {name})
        : platform::localizedFormat("Copy Style to All %@ Cells", {name});
}

namespace {

using tavlocore::TXTableLayout;

// The title names what a click will do: a table that has the header gets the Hide title, one
// without it the Show title. The action is the same in both cases.
void appendHeaderToggle(QMenu* menu, bool shown, const char* hideTitle, const char* showTitle, const QString& action)
{
    appendItem(menu, platform::localizedString(shown ? hideTitle : showTitle), action);
}

// The row or column the selection spans when it spans exactly one.
std::optional<int> onlyIndex(const QList<int>& indexes)
{
    // No index and two or more indexes both give nullopt, which turns off the commands that need
    // one row or column.
    return indexes.size() == 1 ? std::optional<int>(indexes.front()) : std::nullopt;
}

void appendRowAndColumnGroup(QMenu* menu, const TXTableLayout& table, const tavlocore::TXFigureList& figures)
{
    const std::optional<int> row = onlyIndex(table.indexesOfRowsWithFigures(figures));
    const std::optional<int> column = onlyIndex(table.indexesOfColumnsWithFigures(figures));
    // The index is tested before it is dereferenced. A selection over two rows of one column
    // therefore loses the three row conversions but can keep the column ones.
    const auto rowTo = [&](int type) { return row && table.canConvertRowAtIndexToCellType(*row, type); };
    const auto columnTo = [&](int type) { return column && table.canConvertColumnAtIndexToCellType(*column, type); };

    const struct {
        bool allowed;
        const char* title;
        const char* action;
    } conversions[] = {
        {rowTo(tavlocore::kTXTableCellRowHeader), "Convert to Header Row", "tableConvertRowToHeader:"},
        {rowTo(tavlocore::kTXTableCellBody), "Convert to Body Row", "tableConvertRowToBody:"},
        {rowTo(tavlocore::kTXTableCellRowFooter), "Convert to Footer Row", "tableConvertRowToFooter:"},
        {columnTo(tavlocore::kTXTableCellColumnHeader), "Convert to Header Column", "tableConvertColumnToHeader:"},
        {columnTo(tavlocore::kTXTableCellBody), "Convert to Body Column", "tableConvertColumnToBody:"},
        {columnTo(tavlocore::kTXTableCellColumnFooter), "Convert to Footer Column", "tableConvertColumnToFooter:"},
    };
    // Looks through the conversions once before adding anything, so that no separator appears
    // without a row after it.
    bool anyConversion = false;
    for (const auto& conversion : conversions)
        anyConversion = anyConversion || conversion.allowed;
    if (anyConversion) {
        appendSeparator(menu);
        for (const auto& conversion : conversions) {
            if (conversion.allowed)
                appendItem(menu, platform::localizedString(conversion.title), QString::fromLatin1(conversion.action));
        }
    }

    // Nothing may be added above a header row or below a footer row, and likewise before a header
    // column or after a footer column, which keeps headers and footers at the table's edges.
    const bool rowAbove = row && !grid::isHeaderRow(table, *row);
    const bool rowBelow = row && !grid::isFooterRow(table, *row);
    const bool columnBefore = column && !grid::isHeaderColumn(table, *column);
    const bool columnAfter = column && !grid::isFooterColumn(table, *column);
    const bool sort = column && table.canSortBodyRowsByColumnAtIndex(*column);
    if (rowAbove || rowBelow || sort || columnBefore || columnAfter) {
        appendSeparator(menu);
        if (rowAbove)
            appendItem(menu, platform::localizedString("Add Row Above"), QStringLiteral("tableAddRowAbove:"));
        if (rowBelow)
            appendItem(menu, platform::localizedString("Add Row Below"), QStringLiteral("tableAddRowBelow:"));
        // Separators go only between groups that both have rows. With Add Row Below and Add Column
        // After but no sorting, the menu gets one separator between the two; with sorting as well,
        // it gets one on either side of the sort pair.
        if ((rowAbove || rowBelow) && (sort || columnBefore || columnAfter))
            appendSeparator(menu);
        if (sort) {
            appendItem(menu, platform::localizedString("Sort Ascending"), QStringLiteral("tableSortColumnAscending:"));
            appendItem(menu, platform::localizedString("Sort Descending"), QStringLiteral("tableSortColumnDescending:"));
            if (columnBefore || columnAfter)
                appendSeparator(menu);
        }
        if (columnBefore)
            appendItem(menu, platform::localizedString("Add Column Before"), QStringLiteral("tableAddColumnBefore:"));
        if (columnAfter)
            appendItem(menu, platform::localizedString("Add Column After"), QStringLiteral("tableAddColumnAfter:"));
    }

    // Several figures in one row still allow the row commands above, but selecting a row or column
    // starts from one cell.
    if (figures.size() == 1) {
        appendSeparator(menu);
        appendItem(menu, platform::localizedString("Select Row"), QStringLiteral("tableSelectRow:"));
        appendItem(menu, platform::localizedString("Select Column"), QStringLiteral("tableSelectColumn:"));
    }
    appendGridDeleteItems(menu, table, figures, QStringLiteral("tableDeleteRow:"), QStringLiteral("tableDeleteColumn:"));
}

} // namespace

void appendTableMenuItems(QMenu* menu, const CollectionMenuContext& context)
{
    const auto* table = dynamic_cast<const TXTableLayout*>(context.collection->layout());
    if (!table)
        return;
    const auto& figures = context.figures;
    // Copying a style needs one source cell, so this row is left out when several figures are
    // selected. The size test also makes the front() call below valid.
    const bool singleCellOfContainer = context.container && figures.size() == 1;
    if (singleCellOfContainer) {
        if (const std::optional<QString> title = tableCellStyleTitle(table->cellTypeOfFigure(figures.front())))
            appendItem(menu, *title, QStringLiteral("takeTableCellStyleFrom:"));
        appendSeparator(menu);
    }
    appendHeaderToggle(menu, table->numberOfColumnHeaders() > 0, "Hide Header Column", "Show Header Column",
                       QStringLiteral("tableToggleColumnHeader:"));
    appendHeaderToggle(menu, table->numberOfColumnFooters() > 0, "Hide Footer Column", "Show Footer Column",
                       QStringLiteral("tableToggleColumnFooter:"));
    appendHeaderToggle(menu, table->numberOfRowHeaders() > 0, "Hide Header Row", "Show Header Row",
                       QStringLiteral("tableToggleRowHeader:"));
    appendHeaderToggle(menu, table->numberOfRowFooters() > 0, "Hide Footer Row", "Show Footer Row",
                       QStringLiteral("tableToggleRowFooter:"));
    // The toggles above concern the whole table and need no selected cell; the row and column
    // commands work from the figures and are added only with a container.
    if (context.container)
        appendRowAndColumnGroup(menu, *table, figures);
}

} // namespace canvas
