/*
 * Lists the row and column commands for tables and matrices as pairs of a title and an action
 * name, without keys, tags or a target. The two menus share titles such as "Add Row Above", and
 * only the action's prefix, table or matrix, tells them apart.
 */
#include "app/MainMenuBuilding.h"
#include "platform/MenuItem.h"

#include <QMenu>

// Format › Table and Format › Matrix, with the titles of the canvas's
// context menu; its validation shows "Show …" or "Hide …" and the cell
// kind as the selection has them.
namespace app::menu {

void buildTableMenu(QMenu* menu)
{
    // This action lacks the prefix the rest of the menu's actions start with, so a search for that
    // prefix misses it.
    addItem(menu, "Copy Style to All Body Cells", "takeTableCellStyleFrom:");
    addSeparator(menu);
    // One toggle action serves both the "Show" and the "Hide" title, so no second item is needed.
    addItem(menu, "Show Header Column", "tableToggleColumnHeader:");
    addItem(menu, "Show Footer Column", "tableToggleColumnFooter:");
    addItem(menu, "Show Header Row", "tableToggleRowHeader:");
    addItem(menu, "Show Footer Row", "tableToggleRowFooter:");
    addSeparator(menu);
    // Unlike the toggles, each of these names a fixed result. The title puts the kind first and
    // the action the row or column: "Convert to Header Row" sends tableConvertRowToHeader:.
    addItem(menu, "Convert to Header Row", "tableConvertRowToHeader:");
    addItem(menu, "Convert to Body Row", "tableConvertRowToBody:");
    addItem(menu, "Convert to Footer Row", "tableConvertRowToFooter:");
    addItem(menu, "Convert to Header Column", "tableConvertColumnToHeader:");
    addItem(menu, "Convert to Body Column", "tableConvertColumnToBody:");
    addItem(menu, "Convert to Footer Column", "tableConvertColumnToFooter:");
    addSeparator(menu);
    addItem(menu, "Add Row Above", "tableAddRowAbove:");
    addItem(menu, "Add Row Below", "tableAddRowBelow:");
    addSeparator(menu);
    addItem(menu, "Sort Ascending", "tableSortColumnAscending:");
    addItem(menu, "Sort Descending", "tableSortColumnDescending:");
    addSeparator(menu);
    addItem(menu, "Add Column Before", "tableAddColumnBefore:");
    addItem(menu, "Add Column After", "tableAddColumnAfter:");
    addSeparator(menu);
    addItem(menu, "Select Row", "tableSelectRow:");
    addItem(menu, "Select Column", "tableSelectColumn:");
    addSeparator(menu);
    addItem(menu, "Delete Row", "tableDeleteRow:");
    addItem(menu, "Delete Column", "tableDeleteColumn:");
}

// Headers, footers, conversions and sorting belong to the table menu alone. The lists are
// separate, so a command added to one does not turn up in the other.
void buildMatrixMenu(QMenu* menu)
{
    addItem(menu, "Add Row Above", "matrixAddRowAbove:");
    addItem(menu, "Add Row Below", "matrixAddRowBelow:");
    addSeparator(menu);
    addItem(menu, "Add Column Before", "matrixAddColumnBefore:");
    addItem(menu, "Add Column After", "matrixAddColumnAfter:");
    addSeparator(menu);
    addItem(menu, "Select Row", "matrixSelectRow:");
    addItem(menu, "Select Column", "matrixSelectColumn:");
    addSeparator(menu);
    addItem(menu, "Delete Row", "matrixDeleteRow:");
    addItem(menu, "Delete Column", "matrixDeleteColumn:");
}

} // namespace app::menu
