#include "app/MainMenuBuilding.h"
#include "platform/MenuItem.h"
#include "project/ProjectWindowKeys.h"

#include <QMenu>

namespace app::menu {

namespace {

// The "Show …" titles are the hidden state's; the window's validation
// writes "Hide …" while the part shows.
void addBarItems(QMenu* menu)
{
    addItem(menu, "Show Toolbar", "toggleToolbar:", ctrlAlt(u'3'));
    addItem(menu, "&Customize Toolbar…", "runToolbarCustomizationPalette:");
    addSeparator(menu);
    addItem(menu, "Show Organizer", "toggleOrganizer:", ctrlAlt(u'1'));
    addItem(menu, "Show Masters", "toggleMasters:");
    addItem(menu, "Show Sections", "toggleSections:");
    addItem(menu, "Show Journal", "toggleJournal:");
    addItem(menu, "Show Archive", "toggleArchive:");
    addItem(menu, "Show Trash", "toggleTrash:");
    addItem(menu, "Show Organizer Filter", "toggleFilter:");
    addItem(menu, "Show Organizer Meta Flags", "toggleOrganizerFlagsColumn:");
    addItem(menu, "Show Organizer Numbering", "toggleOrganizerCountColumn:");
    addSeparator(menu);
    // "Show Shelf Module" follows it.
    addItem(menu, "Show Shelf", "toggleShelf:", ctrlAlt(u'2'))->setTag(project::kMenuShelfAnchorTag);
    addItem(menu, "Show Project &Inspector", "showInspectorShelfTab:");
    addItem(menu, "Show &Library", "showLibrary:");
    addItem(menu, "Show S&earch", "showSearch:");
    addItem(menu, "Show Inspector Bar", "toggleInspectorBar:", ctrlAlt(u'4'));
    // The Notes module's floating window; "Hide …" while it is open.
    addItem(menu, "Show Notes Inspector", "toggleNotesInspector:", ctrlAlt(u'7'));
    // --- info ---
    // The bar's Info popover for the selection, or for the idea space.
    addItem(menu, "Show In&fo", "showInfoPopover:");
    // --- end of info ---
    // "Show Status Bar Module" and "Allow Figure Helpers" follow it.
    addItem(menu, "Show Status Bar", "toggleStatusBar:", ctrlAlt(u'5'));
}

void addContentItems(QMenu* menu)
{
    addItem(menu, "Show Secondary View", "toggleSecondaryView:", ctrlAlt(u'6'));
    addItem(menu, "Set Secondary View On Side", "toggleSecondaryViewOrientation:");
    addItem(menu, "S&witch Active View", "switchActiveView:", ctrl(u'`'));
}

// The Markdown previewer: checked while the selection streams to it.
void addMarkdownPreviewItems(QMenu* menu)
{
    addItem(menu, "Markdown Preview", "toggleStreamToMarked:");
}

void buildToolsMenu(QMenu* menu)
{
    // Single keys choose the tools on the canvas (the window's key handling);
    // the menu gives the same choice.
    addItem(menu, "&Select", "activateSelectionTool:");
    addItem(menu, "&Text", "activateTextTool:");
    addItem(menu, "&Line", "activateLineTool:");
    addItem(menu, "&Figure", "activateFigureTool:");
    addItem(menu, "&Brush", "activateBrushTool:");
    addItem(menu, "&Eraser", "activateEraserTool:");
    addSeparator(menu);
    // Without holding a key, which desktops may take.
    addItem(menu, "Stic&ky Lines", "toggleStickyLines:");
    addItem(menu, "E&dge Snap", "edgeSnap:");
    addItem(menu, "Ce&nter Snap", "centerSnap:");
    // The other snapping switches of a drag; checked while on.
    addItem(menu, "Snap to &Guidelines", "toggleIdeaSpaceGuidelineSnaps:");
    addItem(menu, "Show Snap G&uides", "showSnapGuides:");
}

// Validation switches the fit, width and actual-size items to their Both
// and All forms while Shift or Alt is held, and disables the all-the-way
// items without the toolbar's zoom slider.
void addZoomItems(QMenu* menu)
{
    addItem(menu, "Zoom I&n", "zoomIn:", ctrl(u'='));
    addItem(menu, "Zoom &Out", "zoomOut:", ctrl(u'-'));
    addItem(menu, "Zoom In All the Way", "zoomInAllTheWay:", ctrlAlt(u'='));
    addItem(menu, "Zoom Out All the Way", "zoomOutAllTheWay:", ctrlAlt(u'-'));
    addItem(menu, "Actual Size", "zoomToActualSize:", ctrl(u'0'));
    addItem(menu, "Zoom to Fit", "zoomToFit:", ctrl(u'9'));
    addItem(menu, "Zoom to Width", "zoomToWidth:", ctrl(u'8'));
    addItem(menu, "Zoom to Selection", "zoomToSelection:");
    addItem(menu, "Focus on Selecte&d", "focusOnSelected:");
}

// Without keys: the page keys alone belong to the organizer and the text
// views, and their Ctrl forms to the Go menu.
void addScrollItems(QMenu* menu)
{
    addItem(menu, "Scroll to Beginning", "scrollToBeginningOfDocument:");
    addItem(menu, "Scroll Page Up", "scrollPageUp:");
    addItem(menu, "Scroll Page Down", "scrollPageDown:");
    addItem(menu, "Scroll to End", "scrollToEndOfDocument:");
}

void buildRulerUnitsMenu(QMenu* menu)
{
    // The titles are the unit names the rulers take, so they carry no mnemonic.
    for (const char* unit : {"Points", "Inches", "Centimeters", "Picas"})
        addItem(menu, unit, "takeRulerUnitsFrom:");
}

} // namespace

void buildViewMenu(QMenu* menu)
{
    addBarItems(menu);
    addSeparator(menu);
    addContentItems(menu);
    addSeparator(menu);
    addMarkdownPreviewItems(menu);
    addSeparator(menu);
    buildToolsMenu(addSubmenu(menu, "&Tools"));
    addSeparator(menu);
    addZoomItems(menu);
    addSeparator(menu);
    addScrollItems(menu);
    addSeparator(menu);
    addItem(menu, "Show Page Breaks", "showPageBreaks:");
    // The canvas's validation writes "Hide Ruler" while the rulers show.
    addItem(menu, "Show Ruler", "toggleRuler:", ctrl(u'r'));
    buildRulerUnitsMenu(addSubmenu(menu, "Ruler &Units"));
    addSeparator(menu);
    addItem(menu, "Enter Full Screen", "toggleFullScreen:", alone(kF11Key));
}

} // namespace app::menu
