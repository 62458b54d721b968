/*
 * Maps a one-character key equivalent to a Qt key by trying control characters, function keys,
 * letters and then other characters, where the first non-zero code wins and zero means no match.
 */
#include "platform/KeyEquivalent.h"

namespace platform {

namespace {

// The function-key characters of the key-equivalent alphabet.
int functionKey(char16_t c)
{
    switch (c) {
    case 0xF700: return Qt::Key_Up;
    case 0xF701: return Qt::Key_Down;
    case 0xF702: return Qt::Key_Left;
    case 0xF703: return Qt::Key_Right;
    case 0xF727: return Qt::Key_Insert;
    case 0xF728: return Qt::Key_Delete;
    case 0xF729: return Qt::Key_Home;
    case 0xF72B: return Qt::Key_End;
    case 0xF72C: return Qt::Key_PageUp;
    case 0xF72D: return Qt::Key_PageDown;
    default: break;
    }
    // The range runs in step with Qt's function keys: 0xF704 is F1 and 0xF71B, 23 further, is F24.
    if (c >= 0xF704 && c <= 0xF71B)
        return Qt::Key_F1 + (c - 0xF704);
    return 0;
}

int controlKey(char16_t c)
{
    switch (c) {
    case u'\r':
    case u'\n':
    case 0x03: return Qt::Key_Return;
    case u'\t': return Qt::Key_Tab;
    case 0x1b: return Qt::Key_Escape;
    case u'\b':
    case 0x7f: return Qt::Key_Backspace;
    case u' ': return Qt::Key_Space;
    default: return 0;
    }
}

} // namespace

QKeySequence keySequenceForKeyEquivalent(const QString& key, Qt::KeyboardModifiers mask)
{
    if (key.size() != 1)
        return {};
    const char16_t c = key.at(0).unicode();
    // Other bits, such as the keypad modifier, are dropped so that they cannot become part of the
    // shortcut.
    Qt::KeyboardModifiers modifiers = mask & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);

    int code = controlKey(c);
    if (!code)
        code = functionKey(c);
    if (!code && c >= u'A' && c <= u'Z') {
        code = Qt::Key_A + (c - u'A');
        modifiers |= Qt::ShiftModifier;
    }
    if (!code && c >= u'a' && c <= u'z')
        code = Qt::Key_A + (c - u'a');
    // Qt names printable keys by their upper-case code, so "é" becomes U+00C9. The upper bound
    // keeps unmapped function-key characters from passing as ordinary ones.
    if (!code && c > 0x20 && c < 0xF700)
        code = QChar(c).toUpper().unicode();
    if (!code)
        return {};
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(code)));
}

} // namespace platform
