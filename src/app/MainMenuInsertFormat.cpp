#include "app/MainMenu.h"
#include "app/MainMenuBuilding.h"
#include "canvas/IdeaSpaceView.h"
#include "controls/colour/ColorPanel.h"
#include "controls/text/FontManager.h"
#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "project/ProjectWindowKeys.h"

#include <QMenu>

namespace app::menu {

// The stencil groups and "Equation..." come with the delegate's menu set-up,
// the custom variables with the project window.
void buildInsertMenu(QMenu* menu)
{
    // The window's insert popover and the galleries of the collection kinds;
    // Shift makes the plain collection at once.
    addItem(menu, "&Figure…", "insertFigure:");
    QMenu* galleries = addSubmenu(menu, "Collection &Gallery");
    addItem(galleries, "List…", "insertList:");
    addItem(galleries, "Mind Map…", "insertMindmap:");
    addItem(galleries, "Table…", "insertTable:");
    addItem(galleries, "Index Card…", "insertIndexCard:");
    addItem(galleries, "Album…", "insertAlbum:");
    addItem(galleries, "Pinboard…", "insertPinboard:");
    addItem(galleries, "Stack…", "insertStack:");
    addItem(galleries, "Kanban…", "insertKanban:");
    addItem(galleries, "Tabloid…", "insertTabloid:");
    addItem(galleries, "Matrix…", "insertMatrix:");
    addSeparator(menu);

    // --- Files and instant documents ---
    addItem(menu, "File…", "insertFile:");
    addItem(menu, "List from File…", "insertListFile:");
    addItem(menu, "Mind Map from File…", "insertMindMapFile:");
    addItem(menu, "Table from File…", "insertTableFile:");
    // The templates are read from disk each time the submenu opens.
    platform::setMenuNeedsUpdate(addSubmenu(menu, "Instant Document", kMainMenuInstantDocumentTag),
                                 &canvas::IdeaSpaceView::fillInstantDocumentMenu);
    addSeparator(menu);
    // --- end of files and instant documents ---

    addInsertEditingItems(menu);
    addSeparator(menu, kMainMenuGroupAnchorTag);
    addSeparator(menu, kMainMenuInsertAnchorTag);
    // The delegate titles it with the moment and fills Date and Time with a
    // style an item, the remembered one first with a key of its own.
    platform::MenuItem* dateTime =
        addItem(menu, "&Date and Time", "insertDateTime:",
                {QStringLiteral(";"), Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier});
    dateTime->setTag(kMainMenuInsertDateTimeTag);
    // Without Meta, Ctrl+Alt+; is the first date item's.
    dateTime->setSecondKeyEquivalent(QStringLiteral("D"), Qt::ControlModifier | Qt::AltModifier);
    addSubmenu(menu, "Da&te", kMainMenuInsertDateTag);
    addSubmenu(menu, "Ti&me", kMainMenuInsertTimeTag);
    addSubmenu(menu, "&Variable", kMainMenuInsertVariableTag);
    addItem(menu, "&Web View", "insertWebView:");
    // The online documents' start page as a web view.
    addItem(menu, "Google D&ocs", "insertGoogleDocs:");
}

// The style groups come with the delegate's menu set-up, the markdown style
// files with the project window.
void buildFormatMenu(QMenu* menu)
{
    addFormatEditingItems(menu);
    // Tables and matrices.
    buildTableMenu(addSubmenu(menu, "T&able"));
    buildMatrixMenu(addSubmenu(menu, "Mat&rix"));
    addSeparator(menu);
    buildMetaMenu(addSubmenu(menu, "&Meta"));
    // The project window fills it with the project's tag sets.
    addSubmenu(menu, "&Tags", project::kMenuTagsTag);
    addSeparator(menu);
    // Figure display.
    addFigureDisplayItems(menu);
    // The files behind figures.
    addFigureFileItems(menu);
    addSeparator(menu);
    // PDF spread, previews, captions and attachments.
    addPreviewAndAttachmentItems(menu);
    addSeparator(menu);
    // The project window has the active canvas fill them as they open.
    addSubmenu(menu, "&Paragraph Styles", project::kMenuParagraphStylesTag);
    addSubmenu(menu, "C&haracter Styles", project::kMenuCharacterStylesTag);
    addItem(menu, "H&ighlight", "highlightSelectedText:", ctrlAlt(u'h'));
    addSeparator(menu, kMainMenuGroupAnchorTag);
}

void buildFontMenu(QMenu* menu)
{
    using controls::FontManager;
    addItem(menu, "Show &Fonts", "orderFrontFontPanel:", ctrl(u't'), FontManager::sharedFontManager());
    addItem(menu, "Show Co&lors", "orderFrontColorPanel:", ctrl(u'C'), controls::ColorPanel::sharedColorPanel());
    addSeparator(menu);
    // The tags are the traits the font manager reads from the sender.
    addItem(menu, "&Bold", "bold:", ctrl(u'b'))->setTag(FontManager::kBoldTrait);
    addItem(menu, "&Italic", "italic:", ctrl(u'i'))->setTag(FontManager::kItalicTrait);
    addItem(menu, "&Underline", "underline:", ctrl(u'u'));
    addItem(menu, "&Strikethrough", "strikethrough:");
    addSeparator(menu);
    addItem(menu, "&Copy Style", "copyFont:", ctrlAlt(u'c'));
    addItem(menu, "&Paste Style", "pasteFont:", ctrlAlt(u'v'));
    addItem(menu, "E&xport Style…", "exportStyle:");
}

} // namespace app::menu
