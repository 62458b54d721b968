/*
 * Translates a key press into the name of an editing command, or into an empty array when the key
 * has none. The function keeps no state and looks only at the key and its modifiers, so performing
 * the command is left to the caller.
 */
#include "controls/text/HVTextViewKeyBindings.h"

#include <QKeyEvent>

namespace controls {

QByteArray keyBindingSelectorForKeyEvent(const QKeyEvent& event)
{
    // Keypad keys carry an extra modifier, which would otherwise make the exact comparisons below
    // fail for them.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // An exact match, not a test for one bit: Ctrl+Shift does not count as Shift.
    const auto only = [modifiers](Qt::KeyboardModifiers wanted) { return modifiers == wanted; };
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift and Alt stay readable for the command; Ctrl and Meta keys are shortcuts.
        return modifiers & (Qt::ControlModifier | Qt::MetaModifier) ? QByteArray() : QByteArrayLiteral("insertNewline");
    case Qt::Key_Tab:
        if (only(Qt::NoModifier))
            return QByteArrayLiteral("insertTab");
        if (only(Qt::AltModifier) || only(Qt::ControlModifier | Qt::AltModifier))
            return QByteArrayLiteral("insertTabIgnoringFieldEditor");
        if (only(Qt::MetaModifier) || only(Qt::ControlModifier))
            return QByteArrayLiteral("selectNextKeyView");
        // Some keyboards send Shift+Tab as Tab with Shift.
        if (only(Qt::ShiftModifier))
            return QByteArrayLiteral("insertBacktab");
        if (only(Qt::ShiftModifier | Qt::MetaModifier) || only(Qt::ShiftModifier | Qt::ControlModifier))
            return QByteArrayLiteral("selectPreviousKeyView");
        return {};
    case Qt::Key_Backtab:
        // Shift+Tab usually arrives as Backtab with Shift still set, but it is accepted without
        // the modifier too.
        if (only(Qt::ShiftModifier) || only(Qt::NoModifier))
            return QByteArrayLiteral("insertBacktab");
        if (only(Qt::ShiftModifier | Qt::MetaModifier) || only(Qt::ShiftModifier | Qt::ControlModifier))
            return QByteArrayLiteral("selectPreviousKeyView");
        return {};
    case Qt::Key_Up:
        // Arrows with Shift, Ctrl or other modifiers yield no command, so extending a selection or
        // jumping by words is not reported as a plain move.
        return only(Qt::NoModifier) ? QByteArrayLiteral("moveUp") : QByteArray();
    case Qt::Key_Down:
        return only(Qt::NoModifier) ? QByteArrayLiteral("moveDown") : QByteArray();
    case Qt::Key_Left:
        return only(Qt::NoModifier) ? QByteArrayLiteral("moveLeft") : QByteArray();
    case Qt::Key_Right:
        return only(Qt::NoModifier) ? QByteArrayLiteral("moveRight") : QByteArray();
    case Qt::Key_Backspace:
        // Shift+Backspace deletes like plain Backspace, while Ctrl+Backspace yields no command.
        return only(Qt::NoModifier) || only(Qt::ShiftModifier) ? QByteArrayLiteral("deleteBackward") : QByteArray();
    default:
        return {};
    }
}

} // namespace controls
