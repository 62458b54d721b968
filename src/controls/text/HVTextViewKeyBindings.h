#pragma once

#include <QByteArray>

class QKeyEvent;

namespace controls {

// The editing command a key stands for in the text system's standard
// bindings, empty for a key that is none: Return and Enter (with Shift or
// Alt too) "insertNewline", Tab "insertTab", Shift+Tab "insertBacktab",
// Alt+Tab "insertTabIgnoringFieldEditor", Meta+Tab "selectNextKeyView",
// Meta+Shift+Tab "selectPreviousKeyView", the plain arrows "moveUp",
// "moveDown", "moveLeft", "moveRight" and Backspace "deleteBackward".
// Desktops keep Alt+Tab and Super+Tab for themselves, so Ctrl+Alt+Tab,
// Ctrl+Tab and Ctrl+Shift+Tab answer as well.
QByteArray keyBindingSelectorForKeyEvent(const QKeyEvent& event);

} // namespace controls
