/*
 * Moves the caret to the end of the text when QLineEdit reports that editing finished, through a
 * virtual method that subclasses can override.
 */
#include "controls/text/HVSearchField.h"

namespace controls {

HVSearchField::HVSearchField(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { textDidEndEditing(); });
}

void HVSearchField::textDidEndEditing()
{
    setCursorPosition(int(text().size()));
}

void HVSearchField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    setCursorPosition(int(selectedText().size()));
}

} // namespace controls
