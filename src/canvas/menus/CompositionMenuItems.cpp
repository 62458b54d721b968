/*
 * Appends the parts of a menu that depend on how a collection figure lays out its members.
 * appendCompositionMenuItems picks the section from the figure's collection kind and layout, and
 * the two section builders add commands that name their actions as strings. The Return-key and
 * grid-delete helpers sit outside the unnamed namespace, so other menu code can link to them as
 * well. Items are added at the end of the menu, so the order of calls is the order the user sees.
 */
#include "canvas/menus/CollectionMenuItems.h"

#include "canvas/menus/MenuBuilding.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMatrixLayout.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <QMenu>

namespace canvas {

// The title doubles as the localization key, so changing its wording here also changes which
// translation is looked up.
void appendReturnKeyItem(QMenu* menu, const char* title, const QString& action, Qt::KeyboardModifiers modifiers)
{
    platform::MenuItem* item = appendItem(menu, platform::localizedString(title), action);
    item->setKeyEquivalentModifierMask(modifiers);
    item->setKeyEquivalent(QStringLiteral("\r"));
}

// Takes the general grid layout and the two action names from the caller, so one rule for what may
// be deleted serves different kinds of grid.
void appendGridDeleteItems(QMenu* menu, const tavlocore::TXGridLayout& layout, const tavlocore::TXFigureList& figures,
                           const QString& deleteRowAction, const QString& deleteColumnAction)
{
    // Deleting is offered only while a row would remain: with 3 rows and figures in two of them, 2
    // < 3 offers the item, while figures in all three give 3 < 3 and hide it.
    const bool rowsLeft = layout.indexesOfRowsWithFigures(figures).size() < layout.numberOfRows();
    const bool columnsLeft = layout.indexesOfColumnsWithFigures(figures).size() < layout.numberOfColumns();
    // The separator depends on both tests, so a menu without delete items does not end in a stray
    // line.
    if (rowsLeft || columnsLeft)
        appendSeparator(menu);
    if (rowsLeft)
        appendItem(menu, platform::localizedString("Delete Row"), deleteRowAction);
    if (columnsLeft)
        appendItem(menu, platform::localizedString("Delete Column"), deleteColumnAction);
}

namespace {

void appendTabloidItems(QMenu* menu)
{
    // The four insert commands share the Return key and differ only in their modifiers, so each
    // combination must stay unique within this menu.
    appendReturnKeyItem(menu, "Insert Text After Selected", QStringLiteral("createNextTextFigure:"),
                        Qt::ControlModifier);
    appendReturnKeyItem(menu, "Insert Text Before Selected", QStringLiteral("createPreviousTextFigure:"),
                        Qt::ControlModifier | Qt::ShiftModifier);
    appendReturnKeyItem(menu, "Insert Text In New Row", QStringLiteral("createChildTextFigure:"),
                        Qt::ControlModifier | Qt::AltModifier);
    appendReturnKeyItem(menu, "Insert Text In New Column", QStringLiteral("createParentTextFigure:"),
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    appendSeparator(menu);
    appendItem(menu, platform::localizedString("Select All Figures In Column"),
               QStringLiteral("selectAllFiguresInColumnsWithSelectedFigures"));
    appendItem(menu, platform::localizedString("Select All Figures In Row"),
               QStringLiteral("selectAllFiguresInRowsWithSelectedFigures"));
}

void appendMatrixItems(QMenu* menu, const tavlocore::TXMatrixLayout& layout, const tavlocore::TXFigureList& figures)
{
    const QList<int> rows = layout.indexesOfRowsWithFigures(figures);
    const QList<int> columns = layout.indexesOfColumnsWithFigures(figures);
    // Adding a row needs one reference row, so a selection that spans two rows, or touches none,
    // gets no row items.
    if (rows.size() == 1) {
        appendItem(menu, platform::localizedString("Add Row Above"), QStringLiteral("matrixAddRowAbove:"));
        if (rows.front() < layout.numberOfRows())
            appendItem(menu, platform::localizedString("Add Row Below"), QStringLiteral("matrixAddRowBelow:"));
    }
    // Columns are judged apart from rows: two figures side by side in one row get the row items
    // but not these.
    if (columns.size() == 1) {
        appendSeparator(menu);
        appendItem(menu, platform::localizedString("Add Column Before"), QStringLiteral("matrixAddColumnBefore:"));
        if (columns.front() < layout.numberOfColumns())
            appendItem(menu, platform::localizedString("Add Column After"), QStringLiteral("matrixAddColumnAfter:"));
    }
    // Selecting a whole row or column starts from a single figure, which leaves no doubt about
    // which row or column is meant.
    if (figures.size() == 1) {
        appendSeparator(menu);
        appendItem(menu, platform::localizedString("Select Row"), QStringLiteral("matrixSelectRow:"));
        appendItem(menu, platform::localizedString("Select Column"), QStringLiteral("matrixSelectColumn:"));
    }
    appendGridDeleteItems(menu, layout, figures, QStringLiteral("matrixDeleteRow:"),
                          QStringLiteral("matrixDeleteColumn:"));
}

} // namespace

void appendCompositionMenuItems(QMenu* menu, const tavlocore::TXCollectionFigure& composition,
                                const tavlocore::TXFigureList& figures)
{
    if (composition.isTabloidCollection())
        appendTabloidItems(menu);
    // The cast gives null for a missing layout or one of another kind, and the collection kind
    // must agree too before the matrix items are added.
    if (const auto* matrix = dynamic_cast<const tavlocore::TXMatrixLayout*>(composition.layout());
        matrix && composition.isMatrixCollection())
        appendMatrixItems(menu, *matrix, figures);
}

} // namespace canvas
