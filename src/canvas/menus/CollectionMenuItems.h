#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QString>

#include <memory>
#include <optional>

class QMenu;

namespace tavlocore {
class TXCollectionFigure;
class TXGridLayout;
} // namespace tavlocore

namespace canvas {

// The submenus of a collection's own commands in the figure context menu.
// Their items carry no target: the responder chain brings the commands to
// the canvas.

// The commands of the composition (tabloid or matrix) that holds the
// selected figures.
void appendCompositionMenuItems(QMenu* menu, const tavlocore::TXCollectionFigure& composition,
                                const tavlocore::TXFigureList& figures);

// What the collection submenu is built from. `container` holds the first
// selected figure (never a composition here); `selectedCollection` is the
// only selected figure when that is a collection; `collection` is the
// container, else the selected collection.
struct CollectionMenuContext {
    const tavlocore::TXFigureList& figures;
    std::shared_ptr<tavlocore::TXCollectionFigure> container;
    std::shared_ptr<tavlocore::TXCollectionFigure> selectedCollection;
    std::shared_ptr<tavlocore::TXCollectionFigure> collection;
};

void appendCollectionMenuItems(QMenu* menu, const CollectionMenuContext& context);
// The cell-style, header and footer, row and column items of a table.
void appendTableMenuItems(QMenu* menu, const CollectionMenuContext& context);
// The title of the cell-style item for a cell of the type ("Copy Style to
// All Body Cells" and its kin); none for a figure that is no cell.
std::optional<QString> tableCellStyleTitle(int cellType);

// Shared by matrices and tables: a separator and "Delete Row" / "Delete
// Column" while the selection leaves rows (columns) of the grid unspanned.
void appendGridDeleteItems(QMenu* menu, const tavlocore::TXGridLayout& layout, const tavlocore::TXFigureList& figures,
                           const QString& deleteRowAction, const QString& deleteColumnAction);

// An item keyed by Return with the modifiers (Ctrl is Command).
void appendReturnKeyItem(QMenu* menu, const char* title, const QString& action, Qt::KeyboardModifiers modifiers);

} // namespace canvas
