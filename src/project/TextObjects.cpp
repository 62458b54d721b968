/*
 * Recognises text objects through the controls module and reads their selection by trying the Qt
 * editor classes in turn; a null widget fails each cast and gives an empty string.
 */
#include "project/TextObjects.h"

#include "controls/text/TextObjects.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace project {

bool isTextObject(const QWidget* widget)
{
    return controls::isTextObject(widget);
}

QString selectedTextOfTextObject(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->selectedText();
    // QTextCursor separates paragraphs with U+2029, not a newline, so a selection over several
    // lines holds that character.
    if (auto* text = qobject_cast<QTextEdit*>(widget))
        return text->textCursor().selectedText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return plain->textCursor().selectedText();
    return {};
}

} // namespace project
