/*
 * Finds the widget that should receive text and inserts it there. The key-window insertion
 * combines the two steps: it looks up the focus, then passes it to the insertion, which tries the
 * three kinds of editor and refuses other widgets, null or read-only ones.
 */
#include "controls/text/TextObjects.h"

#include "controls/text/HVTextView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

namespace controls {

bool isTextObject(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget);
}

bool insertTextIntoTextObject(QWidget* widget, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        if (line->isReadOnly())
            return false;
        line->insert(text);
        return true;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        if (edit->isReadOnly())
            return false;
        // textCursor() gives a copy, so it has to be set back for the widget's caret to follow the
        // insertion.
        QTextCursor cursor = edit->textCursor();
        cursor.insertText(text);
        edit->setTextCursor(cursor);
        // HVTextView is told of the change after the cursor is in place.
        if (auto* textView = qobject_cast<HVTextView*>(edit))
            textView->didChangeText();
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        if (plain->isReadOnly())
            return false;
        plain->insertPlainText(text);
        return true;
    }
    return false;
}

QWidget* keyWindowFirstResponder()
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    // A text object with the focus in the active window wins, even when that window is a popover.
    if (isTextObject(focus))
        return focus;
    const QWindow* handle = window->windowHandle();
    const QWindow* beneath = handle ? handle->transientParent() : nullptr;
    // Looking beneath takes both a transient parent and the Tool window type; otherwise the active
    // window's own focus stands, which may be null.
    if (!beneath || window->windowType() != Qt::Tool)
        return focus;
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->windowHandle() == beneath)
            return topLevel->focusWidget();
    }
    return focus;
}

bool insertTextIntoKeyWindowFirstResponder(const QString& text)
{
    return !text.isEmpty() && insertTextIntoTextObject(keyWindowFirstResponder(), text);
}

} // namespace controls
