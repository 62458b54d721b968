/*
 * Adds the commands that choose how a figure is shown, with a Text Options submenu built from a
 * table of rows between them and Extract Images. Entries that share an action differ by their tag.
 */
#include "app/MainMenuBuilding.h"

#include "tavlocore/text/TXTextAttributes.h"

#include "platform/MenuItem.h"

#include <QMenu>

namespace app::menu {

// The items of the canvas context menu's display commands; each carries its
// value as the tag and takes no key.
void addFigureDisplayItems(QMenu* menu)
{
    addItem(menu, "Show as Icon", "showAsIcon:");
    addItem(menu, "Show as Preview", "showAsPreview:");
    addItem(menu, "Show as Text Figure", "showAsTextFigure:");
    addItem(menu, "Show as Live Web View", "showAsLiveWebView:");
    QMenu* text = addSubmenu(menu, "Text Options");
    // A row with a null title stands for a separator. The horizontal tags are the text attribute
    // constants, the vertical ones plain 0, 1 and 2. The two toggles each have their own action,
    // so their 0 selects nothing.
    const struct {
        const char* title;
        const char* action;
        int tag;
    } rows[] = {
        {"Left", "takeHorizontalAlignmentFrom:", tavlocore::kTXTextAlignmentLeft},
        {"Center", "takeHorizontalAlignmentFrom:", tavlocore::kTXTextAlignmentCenter},
        {"Right", "takeHorizontalAlignmentFrom:", tavlocore::kTXTextAlignmentRight},
        {"Justified", "takeHorizontalAlignmentFrom:", tavlocore::kTXTextAlignmentJustified},
        {nullptr, nullptr, 0},
        {"Top", "takeVerticalAlignmentFrom:", 0},
        {"Middle", "takeVerticalAlignmentFrom:", 1},
        {"Bottom", "takeVerticalAlignmentFrom:", 2},
        {nullptr, nullptr, 0},
        {"Text Block with Minimum Height", "toggleMinHeight:", 0},
        {"Freeform Size", "toggleFreeformSizing:", 0},
    };
    // For example, "Middle" becomes an item with tag 1, and the null row before "Top" becomes a
    // separator.
    for (const auto& row : rows) {
        if (row.title)
            addItem(text, row.title, row.action)->setTag(row.tag);
        else
            addSeparator(text);
    }
    addItem(menu, "Extract Images", "extractImages:");
}

} // namespace app::menu
