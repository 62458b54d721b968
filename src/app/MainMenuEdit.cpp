#include "app/MainMenuBuilding.h"
#include "platform/MenuItem.h"

#include <QMenu>

namespace app::menu {

namespace {

void buildCopyAsMenu(QMenu* menu)
{
    addItem(menu, "&Plain Text", "copyAsText:");
    addItem(menu, "Ric&h Text", "copyAsRTF:");
    addItem(menu, "Mar&kdown", "copyAsMarkdown:");
    addSeparator(menu);
    addItem(menu, "P&DF", "copyAsPDF:");
    addItem(menu, "&JPEG", "copyAsJPG:");
    addItem(menu, "P&NG", "copyAsPNG:");
    addItem(menu, "&TIFF", "copyAsTIFF:");
    addSeparator(menu);
    addItem(menu, "&Link", "copyAsExternalHyperlink:");
    addItem(menu, "&Markdown Link", "copyAsMarkdownHyperlink:");
    addItem(menu, "Jump T&arget", "copyAsJumpTarget:");
    addItem(menu, "Parent &Figure Only", "copyWithNoChildren:");
    addItem(menu, "Figures &Only", "copyFiguresOnly:");
    addSeparator(menu);
    addItem(menu, "Include Notes When Copying Te&xt", "includeNotesWhenCopyingText:");
    addItem(menu, "Include M&eta When Copying Text", "includeMetaWhenCopyingText:");
    addItem(menu, "Include &Images When Copying Rich Text", "includeImagesWhenCopyingRichText:");
    addItem(menu, "Include Notes When P&rinting Text", "includeNotesWhenPrintingText:");
}

void buildPasteAsMenu(QMenu* menu)
{
    // Ctrl+Shift+V stays free: the canvas takes it as a paste of its own.
    addItem(menu, "&Plain Text", "pasteAsPlainText:", ctrlAltShift(u'v'));
    addItem(menu, "&Markdown Link", "pasteURLAsMarkdownText:");
    addPasteAsEditingItems(menu);
}

void buildFindMenu(QMenu* menu)
{
    addItem(menu, "&Find…", "find:", ctrl(u'f'));
    addItem(menu, "&Quick Find…", "quickFind:", ctrl(u'F'));
    addItem(menu, "Find in &Sleuth Shelf", "findInSleuthShelf:");
}

// The text-checking switches go to the application delegate, which keeps
// them in the user defaults the text views read.
void buildSpellingMenu(QMenu* menu)
{
    addItem(menu, "Check &Spelling While Typing", "toggleContinuousSpellChecking:");
    addItem(menu, "Check &Grammar With Spelling", "toggleGrammarChecking:");
    addItem(menu, "&Correct Spelling Automatically", "toggleAutomaticSpellingCorrection:");
}

void buildSubstitutionsMenu(QMenu* menu)
{
    addItem(menu, "Smart &Quotes", "toggleAutomaticQuoteSubstitution:");
    addItem(menu, "Smart &Dashes", "toggleAutomaticDashSubstitution:");
    addItem(menu, "Smart &Links", "toggleAutomaticLinkDetection:");
    addItem(menu, "&Text Replacement", "toggleAutomaticTextReplacement:");
    // Only the notes window's text view answers these two.
    addItem(menu, "Smart Cop&y/Paste", "toggleSmartInsertDelete:");
    addItem(menu, "Data Detect&ors", "toggleAutomaticDataDetection:");
    addSeparator(menu);
    addItem(menu, "Automatic &Markdown", "toggleAutomaticMarkdown:");
    addItem(menu, "&Prefer Markdown Formatting", "togglePreferMarkdownFormatting:");
    addItem(menu, "Automatic &Inline Meta", "toggleAutomaticInlineMeta:");
    // The canvas's own switch for the figure whose text is edited.
    addItem(menu, "Detect Inline Meta In &Figure", "toggleDetectInlineMetaFigure:");
}

} // namespace

void buildEditMenu(QMenu* menu)
{
    addItem(menu, "&Undo", "undo:", ctrl(u'z'));
    addItem(menu, "&Redo", "redo:", ctrl(u'Z'));
    addSeparator(menu);
    addItem(menu, "Cu&t", "cut:", ctrl(u'x'));
    addItem(menu, "&Copy", "copy:", ctrl(u'c'));
    buildCopyAsMenu(addSubmenu(menu, "Copy &As"));
    addItem(menu, "&Paste", "paste:", ctrl(u'v'));
    buildPasteAsMenu(addSubmenu(menu, "Paste A&s"));
    // Organizer rows as aliases; Ctrl+Alt+Shift+V is Paste As › Plain Text.
    addItem(menu, "Past&e as Alias", "pasteAsAlias:", ctrlAltShift(u'a'));
    // Jump editing: the link under the editor's caret, else the figure's jump.
    addItem(menu, "Edit &Jump…", "editJump:", ctrl(u'k'));
    addItem(menu, "&Delete", "delete:");
    addItem(menu, "Dupl&icate", "duplicate:", ctrl(u'd'));
    // Retitled by validation for the direction it would convert.
    addItem(menu, "Con&vert Selection To Scribble", "convertBetweenScribbleAndFigure:");
    addItem(menu, "Select A&ll", "selectAll:", ctrl(u'a'));
    addItem(menu, "Select N&one", "selectNone:", ctrl(u'A'));
    addSeparator(menu);
    buildFindMenu(addSubmenu(menu, "&Find"));
    buildSpellingMenu(addSubmenu(menu, "Spelli&ng and Grammar"));
    buildSubstitutionsMenu(addSubmenu(menu, "Su&bstitutions"));
}

} // namespace app::menu
