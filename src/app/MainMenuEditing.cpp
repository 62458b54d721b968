/*
 * Appends the canvas's commands to menus that the caller has already made. Nothing is cleared
 * first, so a second call on the same menu would double its entries. An entry holds a title, an
 * action name and sometimes a key or a tag; no target is passed here, so the responder chain
 * decides who answers. Where several entries share one action, the tag tells them apart. The order
 * of the calls is the order on screen, and the separators at the start or end of a function divide
 * its entries from those its caller adds.
 */
#include "app/MainMenu.h"
#include "app/MainMenuBuilding.h"
#include "platform/MenuItem.h"
#include "tavlocore/collections/TXMindmapLayout.h"

#include <QMenu>

#include <utility>

// The canvas's editing commands. Their titles are the canvas's defaults;
// its validation retitles them for the selection as the menus open.
namespace app::menu {

// Continues the submenu that buildPasteAsMenu starts with Plain Text and Markdown Link, which is
// why a separator comes first. These entries take no key: the default KeyEquivalent has Ctrl set
// but an empty character, and without a character there is no key.
void addPasteAsEditingItems(QMenu* menu)
{
    addSeparator(menu);
    addItem(menu, "Rich Text", "pasteAsRichText:");
    addItem(menu, "List", "pasteAsList:");
    addItem(menu, "Mind Map", "pasteAsMindmap:");
    // Tab-separated rows as a table.
    addItem(menu, "Table", "pasteAsTable:");
    addItem(menu, "Markdown as Text", "pasteMarkdownAsText:");
    addItem(menu, "Markdown as List", "pasteMarkdownAsList:");
    addItem(menu, "Markdown as Mind Map", "pasteMarkdownAsMindmap:");
    addItem(menu, "Markdown as Table", "pasteMarkdownAsTable:");
    addItem(menu, "Mermaid", "pasteAsMermaid:");
    addSeparator(menu);
    addItem(menu, "Synced Figure Instance", "pasteAsFigureInstance:");
    addItem(menu, "Synced List", "pasteAsSyncedList:");
    addItem(menu, "Synced Mind Map", "pasteAsSyncedMindmap:");
    addItem(menu, "Synced Stack", "pasteAsSyncedStack:");
    // A text figure's attachment.
    addSeparator(menu);
    addItem(menu, "Attachment for Selected Text Figure", "pasteAttachment:");
}

// The text figures come first, then the Collection and Space submenus, then the lines. It ends
// without a separator, so a caller that appends more entries and wants them set apart has to add
// one itself.
void addInsertEditingItems(QMenu* menu)
{
    // The Return keys of the collection's context menu; Ctrl+Alt+Return
    // stays the editor's split.
    addItem(menu, "Text", "createTextFigure:", {QStringLiteral("\r"), Qt::ControlModifier});
    // addItem returns the new item, so the tag can be set in the same statement. Code finds this
    // entry by the tag, which keeps working when the title is changed or translated.
    addItem(menu, "Text Over Selected", "createPreviousTextFigure:",
            {QStringLiteral("\r"), Qt::ControlModifier | Qt::ShiftModifier})
        ->setTag(kMainMenuTextOverSelectedTag);
    addItem(menu, "Text Child", "createChildTextFigure:");
    addItem(menu, "Text as First Item", "createFirstTextFigureInCollection:");
    addItem(menu, "Text as Last Item", "createLastTextFigureInCollection:");
    addItem(menu, "Text Parent", "createParentTextFigure:",
            {QStringLiteral("\r"), Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier});
    addSeparator(menu);
    QMenu* collections = addSubmenu(menu, "Collection");
    addItem(collections, "List", "createList:");
    addItem(collections, "Mind Map", "createMindmap:");
    addItem(collections, "Table", "createTable:");
    addItem(collections, "Index Card", "createIndexCard:");
    addItem(collections, "Album", "createAlbum:");
    addItem(collections, "Pinboard", "createPinboard:");
    addItem(collections, "Stack", "createStack:");
    addItem(collections, "Kanban", "createKanban:");
    addItem(collections, "Tabloid", "createTabloid:");
    addItem(collections, "Matrix", "createMatrix:");
    // Tables of contents of the project's organizer.
    addSeparator(collections);
    addItem(collections, "Table of Contents as List", "createTableOfContentsList:");
    addItem(collections, "Table of Contents as Mind Map", "createTableOfContentsMindMap:");
    // Two groups of four directions in the same order, plain and "Directly". Each entry has an
    // action name of its own, so no tags are needed to tell the directions apart.
    QMenu* space = addSubmenu(menu, "Space");
    addItem(space, "Space Above Selected Figures", "insertSpaceAbove:");
    addItem(space, "Space Below Selected Figures", "insertSpaceBelow:");
    addItem(space, "Space Left of Selected Figures", "insertSpaceLeft:");
    addItem(space, "Space Right of Selected Figures", "insertSpaceRight:");
    addSeparator(space);
    addItem(space, "Space Directly Above Selected Figures", "insertSpaceDirectlyAbove:");
    addItem(space, "Space Directly Below Selected Figures", "insertSpaceDirectlyBelow:");
    addItem(space, "Space Directly Left of Selected Figures", "insertSpaceDirectlyLeft:");
    addItem(space, "Space Directly Right of Selected Figures", "insertSpaceDirectlyRight:");
    // Connecting lines: between two selected figures, else a free line.
    addSeparator(menu);
    addItem(menu, "Line", "createLine:");
    addItem(menu, "Directional Line", "createDirectionalLine:");
    addItem(menu, "Bidirectional Line", "createBidirectionalLine:");
}

// buildArrangeMenu calls this before it adds its three layer submenus, so the function closes with
// a separator. Entries added after that separator would land in the layer group.
void addArrangeEditingItems(QMenu* menu)
{
    // Order and locks. Shift turns the stepwise keys into front and back.
    addItem(menu, "Bring Forward", "bringForward:", ctrl(u']'));
    addItem(menu, "Send Backward", "sendBackward:", ctrl(u'['));
    // Shift is given as a modifier because a bracket has no upper-case form that could imply it.
    // The ctrl() helper sets Ctrl alone, so ctrl(u']') here would give this entry the same key as
    // Bring Forward.
    addItem(menu, "Bring to Front", "bringToFront:", {QStringLiteral("]"), Qt::ControlModifier | Qt::ShiftModifier});
    addItem(menu, "Send to Back", "sendToBack:", {QStringLiteral("["), Qt::ControlModifier | Qt::ShiftModifier});
    addSeparator(menu);
    QMenu* align = addSubmenu(menu, "Align");
    addItem(align, "Left Edges", "alignLeftEdges:");
    addItem(align, "Vertical Centers", "alignVerticalCenters:");
    addItem(align, "Right Edges", "alignRightEdges:");
    addSeparator(align);
    addItem(align, "Top Edges", "alignTopEdges:");
    addItem(align, "Horizontal Centers", "alignHorizontalCenters:");
    addItem(align, "Bottom Edges", "alignBottomEdges:");
    QMenu* distribute = addSubmenu(menu, "Distribute");
    addItem(distribute, "Horizontally", "distributeHorizontally:");
    addItem(distribute, "Vertically", "distributeVertically:");
    addSeparator(distribute);
    addItem(distribute, "Resize to Smallest Width", "resizeToSmallestWidth:");
    addItem(distribute, "Resize to Largest Width", "resizeToLargestWidth:");
    addSeparator(menu);
    addItem(menu, "Group", "group:", ctrl(u'g'));
    // The upper-case letter implies Shift, so Ctrl+G groups and Ctrl+Shift+G ungroups. Lock and
    // Unlock share L in the same way. Changing the letter's case here would make both entries of a
    // pair claim one key.
    addItem(menu, "Ungroup", "ungroup:", ctrl(u'G'));
    addItem(menu, "Lock", "lock:", ctrl(u'l'));
    addItem(menu, "Lock Editing", "lockEditing:");
    addItem(menu, "Lock Position", "lockPosition:");
    addItem(menu, "Unlock", "unlock:", ctrl(u'L'));
    addSeparator(menu);
    QMenu* follow = addSubmenu(menu, "Followers");
    addItem(follow, "Follow First Selected", "follow:");
    addItem(follow, "Unfollow", "unfollow:");
    addItem(follow, "Select Leader", "selectLeader:");
    addItem(follow, "Select Followers", "selectFollowers:");
    addItem(follow, "Select Leader and Followers", "selectLeaderAndFollowers:");
    QMenu* bundle = addSubmenu(menu, "Bundle");
    addItem(bundle, "Bundle", "bundle:");
    addItem(bundle, "Unbundle", "unbundle:");
    addItem(bundle, "Select Bundle", "selectFiguresInBundle:");
    addItem(bundle, "Temporarily Disable Bundle", "toggleDisableFigureBundleForSelectedFigures:");
    addSeparator(menu);
    // Collect Into and Convert Into are separate lists with separate action names, and they offer
    // different kinds: Album, Pinboard, Composition and Matrix can only be collected into, Index
    // Card only converted into. A kind added to one list does not appear in the other.
    QMenu* collect = addSubmenu(menu, "Collect Into");
    addItem(collect, "List", "collectIntoList:");
    addItem(collect, "Mind Map", "collectIntoMindmap:");
    addItem(collect, "Album", "collectIntoAlbum:");
    addItem(collect, "Pinboard", "collectIntoPinboard:");
    addItem(collect, "Stack", "collectIntoStack:");
    // Collecting where the figures stand, as pinboards and stacks do.
    addItem(collect, "Composition", "collectIntoComposition:");
    addItem(collect, "Matrix", "collectIntoMatrix:");
    addItem(menu, "Uncollect", "uncollect:");
    QMenu* convert = addSubmenu(menu, "Convert Into");
    addItem(convert, "List", "convertIntoList:");
    addItem(convert, "Mind Map", "convertIntoMindmap:");
    addItem(convert, "Stack", "convertIntoStack:");
    addItem(convert, "Index Card", "convertIntoIndexCard:");
    // Mind-map layouts; the tags are the layout's own codes, so the check
    // marks agree with what the map shows.
    QMenu* arrangement = addSubmenu(menu, "Arrangement");
    // Each title sits beside its code, so rows can be reordered without changing what an entry
    // means. The titles stay in English here because addItem does the lookup of the translation.
    const std::pair<const char*, int> arrangements[] = {
        {"Radial Map", tavlocore::kTXMindmapArrangementRadial},
        {"Right Map", tavlocore::kTXMindmapArrangementRight},
        {"Left Map", tavlocore::kTXMindmapArrangementLeft},
        {"Top-Down Map", tavlocore::kTXMindmapArrangementTopDown},
        {"Bottom-Up Map", tavlocore::kTXMindmapArrangementBottomUp},
        {"Right-Down Map", tavlocore::kTXMindmapArrangementRightDown},
        {"Org Chart", tavlocore::kTXMindmapArrangementOrgChart},
        {"Tree", tavlocore::kTXMindmapArrangementTree},
    };
    // All eight entries send the same action, so the tag is what carries the chosen layout. An
    // entry added without its tag could not be matched to a layout.
    for (const auto& [title, tag] : arrangements)
        addItem(arrangement, title, "takeMindmapArrangementStyleFrom:")->setTag(tag);
    QMenu* lines = addSubmenu(menu, "Lines");
    const char* lineStyles[] = {"Straight", "Curved", "Elbow", "Rounded Elbow"};
    // The position in lineStyles is the tag: style 2 gives "Elbow" with tag 2, and style 3 gives
    // "Rounded Elbow" with tag 3. Reordering the titles would therefore change which style each
    // one picks. The bound 4 is written out and has to follow the length of the array, since a
    // larger one would read past its end.
    for (int style = 0; style < 4; ++style)
        addItem(lines, lineStyles[style], "takeMindmapLineStyleFrom:")->setTag(style);
    addItem(menu, "Reset Layout", "resetLayout:");
    addItem(menu, "Indent", "indent:");
    addItem(menu, "Outdent", "outdent:");
    // The canvas's Meta+Shift+Up and Down, with Ctrl in place of Meta.
    addItem(menu, "Move Above Siblings", "moveSelectedFiguresAboveSiblings:",
            {QString(QChar(kUpArrowKey)), Qt::ControlModifier | Qt::ShiftModifier});
    // Arrow keys have no upper case either, so Shift is spelled out here too. The constant is a
    // single UTF-16 unit, 0xF701, which fits in one QChar.
    addItem(menu, "Move Below Siblings", "moveSelectedFiguresBelowSiblings:",
            {QString(QChar(kDownArrowKey)), Qt::ControlModifier | Qt::ShiftModifier});
    addItem(menu, "Expand", "expandCollection:");
    addItem(menu, "Collapse", "collapseCollection:");
    // A collection item's branch into a collection of its own.
    addItem(menu, "Prune to Linked Collection", "pruneToLinkedCollection:");
    addSeparator(menu);
}

// Font and Markdown become submenus, while the figure style entries go straight into the menu. The
// separator at the end divides them from whatever the caller appends next.
void addFormatEditingItems(QMenu* menu)
{
    buildFontMenu(addSubmenu(menu, "Font"));
    // The list, quote, code and table entries each have their own action, so they carry no tag.
    // Toggle Checks stands between separators because it works on existing checks instead of
    // choosing a format.
    QMenu* markdown = addSubmenu(menu, "Markdown");
    addItem(markdown, "Bulleted List", "formatSelectedTextAsMarkdownBulletedList:");
    addItem(markdown, "Dashed List", "formatSelectedTextAsMarkdownDashedList:");
    addItem(markdown, "Numbered List", "formatSelectedTextAsMarkdownNumberedList:");
    addItem(markdown, "Checklist", "formatSelectedTextAsMarkdownChecklist:");
    addItem(markdown, "Block Quote", "formatSelectedTextAsMarkdownBlockQuote:");
    addItem(markdown, "Code Block", "formatSelectedTextAsMarkdownCodeBlock:");
    addItem(markdown, "Table", "formatSelectedTextAsMarkdownTable:");
    addSeparator(markdown);
    addItem(markdown, "Toggle Checks", "toggleSelectedTextMarkdownChecks:");
    addSeparator(markdown);
    // Checked while the project writes dashed lists.
    addItem(markdown, "Markdown Dashed Lists…", "toggleMarkdownDashedListSupport:");
    addSeparator(menu);
    addItem(menu, "Apply Figure Style...", "showStyleGalleryForSelection:");
    addItem(menu, "Set Default Figure Style", "setDefaultStyle:");
    addItem(menu, "Reset Default Figure Style", "resetDefaultStyle:");
    addItem(menu, "Apply Default Style for Figure", "applyDefaultStyle:");
    // Both entries send takeDefaultDisplayingAs:, and the tag says which was chosen: 0 for the
    // icon, 1 for the preview. The 0 is set explicitly so that the pair reads as one set of
    // values.
    addItem(menu, "By Default Show As Icon", "takeDefaultDisplayingAs:")->setTag(0);
    addItem(menu, "By Default Show As Preview", "takeDefaultDisplayingAs:")->setTag(1);
    addSeparator(menu);
}

} // namespace app::menu
