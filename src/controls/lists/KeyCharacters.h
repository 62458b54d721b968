#pragma once

#include <optional>

class QKeyEvent;

namespace controls {

// The character codes the key rules of the lists are written in: AppKit's
// plain characters and its function-key characters.
enum KeyCharacter : char32_t {
    EnterCharacter = 3,
    BackspaceControlCharacter = 8,
    TabCharacter = 9,
    CarriageReturnCharacter = 13,
    BackTabCharacter = 25,
    EscapeCharacter = 27,
    SpaceCharacter = 32,
    BackspaceCharacter = 127,
    UpArrowFunctionKey = 0xF700,
    DownArrowFunctionKey = 0xF701,
    LeftArrowFunctionKey = 0xF702,
    RightArrowFunctionKey = 0xF703,
    DeleteFunctionKey = 0xF728,
    HomeFunctionKey = 0xF729,
    EndFunctionKey = 0xF72B,
    PageUpFunctionKey = 0xF72C,
    PageDownFunctionKey = 0xF72D,
    DeleteCharFunctionKey = 0xF73E,
};

// The first character of the key as if no modifier but Shift applied; none
// for keys without one (a lone modifier, an unknown key).
std::optional<char32_t> firstCharacterIgnoringModifiers(const QKeyEvent& event);

// Shift, Control, Option and the like pressed alone.
bool isModifierKey(int qtKey);

bool isArrowKeyCharacter(char32_t character);
// Backspace, forward delete and the delete-character key.
bool isDeleteKeyCharacter(char32_t character);

} // namespace controls
