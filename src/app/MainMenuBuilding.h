#pragma once

#include <QString>
#include <Qt>

class QMenu;
class QObject;

namespace platform {
class MenuItem;
}

// What the menu builders share. Titles are English texts looked up through
// platform::localizedString; "&" marks the Alt mnemonic.
namespace app::menu {

// Characters of the keys that have none of their own, as menu items spell them.
inline constexpr char16_t kUpArrowKey = 0xF700;
inline constexpr char16_t kDownArrowKey = 0xF701;
inline constexpr char16_t kF1Key = 0xF704;
inline constexpr char16_t kF2Key = 0xF705;
inline constexpr char16_t kF11Key = 0xF70E;
inline constexpr char16_t kHomeKey = 0xF729;
inline constexpr char16_t kEndKey = 0xF72B;
inline constexpr char16_t kPageUpKey = 0xF72C;
inline constexpr char16_t kPageDownKey = 0xF72D;

// A key equivalent: the key's character and the modifiers held with it (Ctrl
// is Command). An upper-case letter implies Shift. No character, no key.
struct KeyEquivalent {
    QString character;
    Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
};

inline KeyEquivalent ctrl(char16_t character)
{
    return {QString(QChar(character)), Qt::ControlModifier};
}

inline KeyEquivalent ctrlAlt(char16_t character)
{
    return {QString(QChar(character)), Qt::ControlModifier | Qt::AltModifier};
}

inline KeyEquivalent ctrlAltShift(char16_t character)
{
    return {QString(QChar(character)), Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier};
}

// A key pressed alone, such as a function key.
inline KeyEquivalent alone(char16_t character)
{
    return {QString(QChar(character)), Qt::NoModifier};
}

// An item sent along the responder chain, or to the target when one is given.
platform::MenuItem* addItem(QMenu* menu, const char* title, const char* action, const KeyEquivalent& key = {},
                            QObject* target = nullptr);
// An item without an action whose submenu it answers.
QMenu* addSubmenu(QMenu* menu, const char* title, int tag = 0);
platform::MenuItem* addSeparator(QMenu* menu, int tag = 0);

void buildApplicationMenu(QMenu* menu, QObject* delegate);
void buildFileMenu(QMenu* menu);
void buildEditMenu(QMenu* menu);
void buildInsertMenu(QMenu* menu);
void buildFormatMenu(QMenu* menu);
// Format › Meta: checkmarks, percent complete and its steps, priority,
// rating, bookmark colour and resources of the selection, and Clear All Meta.
void buildMetaMenu(QMenu* menu);
// Format's figure display items: Show As …, Text Options and Extract Images.
void addFigureDisplayItems(QMenu* menu);
// Format › Figure File: swapping, the image sheet, embedding, sync files and
// file-backed text (MainMenuFigureFiles.cpp).
void addFigureFileItems(QMenu* menu);
// Format's PDF spread, preview, caption and attachment items (MainMenuPreviews.cpp).
void addPreviewAndAttachmentItems(QMenu* menu);
void buildViewMenu(QMenu* menu);
// Arrange: the layers of the canvas in front, to switch to or to move the
// selected figures to.
void buildArrangeMenu(QMenu* menu);
// The canvas's editing commands in their menus (MainMenuEditing.cpp).
void addPasteAsEditingItems(QMenu* menu);
void addInsertEditingItems(QMenu* menu);
void addArrangeEditingItems(QMenu* menu);
void addFormatEditingItems(QMenu* menu);
// Format › Font: the font panel, the text traits and the figure styles of
// the font pasteboard (MainMenuInsertFormat.cpp).
void buildFontMenu(QMenu* menu);
// Format › Table and Format › Matrix: the rows and columns around the
// selected cells (MainMenuTableMatrix.cpp).
void buildTableMenu(QMenu* menu);
void buildMatrixMenu(QMenu* menu);
void buildOrganizerMenu(QMenu* menu);
void buildGoMenu(QMenu* menu);
void buildWindowMenu(QMenu* menu);
void buildHelpMenu(QMenu* menu, QObject* delegate);

} // namespace app::menu
