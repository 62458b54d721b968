#pragma once

#include <QString>

class QWidget;

namespace controls {

// Line edits and text views: the widgets that edit text themselves and so
// take the keys, the selection commands and inserted text while they have
// the focus.
bool isTextObject(const QWidget* widget);

// Types the text into the text object in place of its selection, as typing
// would, with the attributes typing has there; false for any other widget
// and for one that is read-only.
bool insertTextIntoTextObject(QWidget* widget, const QString& text);

// Where typed text goes: the focus of the active window, or, while a
// popover over a window is active without editing text itself, the focus of
// the window beneath it. Null without an active window.
QWidget* keyWindowFirstResponder();
// Types the text there; false when nothing there takes text.
bool insertTextIntoKeyWindowFirstResponder(const QString& text);

} // namespace controls
