#include "controls/text/HVTokenField.h"

namespace controls {

HVTokenField::HVTokenField(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { textDidEndEditing(); });
}

void HVTokenField::textDidEndEditing()
{
    setCursorPosition(int(text().size()));
}

void HVTokenField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    setCursorPosition(int(text().size()));
}

} // namespace controls
