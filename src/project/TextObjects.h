#pragma once

#include <QString>

class QWidget;

namespace project {

// Line edits and text views: the widgets that edit text themselves and so
// take the keys and selection commands while they have the focus.
bool isTextObject(const QWidget* widget);

// The selected text of a text object; empty for none or another widget.
QString selectedTextOfTextObject(QWidget* widget);

} // namespace project
