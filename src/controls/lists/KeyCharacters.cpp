/*
 * Turns a Qt key event into one character that key handlers can compare, and classifies such
 * characters and modifier key codes. The lookup goes from the most specific source to the least:
 * Shift-Tab, named keys, the event's text, then the bare key code; an empty result means the key
 * stands for no character.
 */
#include "controls/lists/KeyCharacters.h"

#include <QKeyEvent>

namespace controls {

namespace {

std::optional<char32_t> specialKeyCharacter(int key)
{
    switch (key) {
    case Qt::Key_Return: return CarriageReturnCharacter;
    case Qt::Key_Enter: return EnterCharacter;
    case Qt::Key_Tab: return TabCharacter;
    case Qt::Key_Backtab: return BackTabCharacter;
    case Qt::Key_Escape: return EscapeCharacter;
    case Qt::Key_Space: return SpaceCharacter;
    case Qt::Key_Backspace: return BackspaceCharacter;
    case Qt::Key_Up: return UpArrowFunctionKey;
    case Qt::Key_Down: return DownArrowFunctionKey;
    case Qt::Key_Left: return LeftArrowFunctionKey;
    case Qt::Key_Right: return RightArrowFunctionKey;
    case Qt::Key_Delete: return DeleteFunctionKey;
    case Qt::Key_Home: return HomeFunctionKey;
    case Qt::Key_End: return EndFunctionKey;
    case Qt::Key_PageUp: return PageUpFunctionKey;
    case Qt::Key_PageDown: return PageDownFunctionKey;
    default: break;
    }
    // Function keys map to consecutive codes: F1 gives 0xF704, F5 gives 0xF708 and F35 gives
    // 0xF726.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return char32_t(0xF704 + (key - Qt::Key_F1));
    return std::nullopt;
}

} // namespace

std::optional<char32_t> firstCharacterIgnoringModifiers(const QKeyEvent& event)
{
    const int key = event.key();
    // Has to precede the table below, which would answer a plain Tab and lose the Shift.
    if (key == Qt::Key_Tab && (event.modifiers() & Qt::ShiftModifier))
        return BackTabCharacter;
    if (auto special = specialKeyCharacter(key))
        return special;

    // Command and Control turn the text into control characters or nothing,
    // so the text only counts without them.
    const bool textIsPlain = !(event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    const QString text = event.text();
    if (textIsPlain && !text.isEmpty()) {
        // toUcs4 joins surrogate pairs, so a character beyond 0xFFFF arrives whole.
        const char32_t first = text.toUcs4().value(0);
        // Control characters and 0x7F are not accepted as text; the key code decides instead.
        if (first >= 0x20 && first != 0x7F)
            return first;
    }
    // Qt reports letter keys by their capital, so the case is rebuilt from Shift: Control with A
    // has key 0x41 and gives a, with Shift added A. Digits and punctuation pass unchanged.
    if (key >= 0x20 && key < 0x7F) {
        const QChar character(key);
        return char32_t((event.modifiers() & Qt::ShiftModifier) ? character.toUpper().unicode()
                                                                 : character.toLower().unicode());
    }
    // The upper bound leaves out Qt's named keys, whose codes start at 0x01000000 and are no
    // Unicode characters. The code is returned as reported, with no case change for Shift.
    if (key > 0x7F && key <= 0x10FFFF && QChar::isPrint(char32_t(key)))
        return char32_t(key);
    return std::nullopt;
}

bool isModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

bool isArrowKeyCharacter(char32_t character)
{
    // Relies on the four arrow constants being consecutive, with Up the lowest and Right the
    // highest.
    return character >= UpArrowFunctionKey && character <= RightArrowFunctionKey;
}

bool isDeleteKeyCharacter(char32_t character)
{
    return character == BackspaceCharacter || character == DeleteFunctionKey || character == DeleteCharFunctionKey;
}

} // namespace controls
