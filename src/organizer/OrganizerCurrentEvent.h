#pragma once

#include <QEvent>
#include <Qt>

#include <optional>

namespace organizer {

// The input event the application handles now, or handled last, as a
// current event gives it: its type, the key character ignoring modifiers,
// the modifiers and a number that tells one event from the next.
struct CurrentEvent {
    QEvent::Type type = QEvent::None;
    std::optional<char32_t> character;
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButton button = Qt::NoButton;
    quint64 number = 0;
    // --- gallery choosing ---
    // 2 for the second press of a double click and the release after it;
    // 1 for other presses and releases; 0 for keys.
    int clickCount = 0;
    bool isLeftDoubleClick() const
    {
        return clickCount == 2 && button == Qt::LeftButton
            && (type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease);
    }
    // --- end of gallery choosing ---

    bool isArrowKey() const { return type == QEvent::KeyPress && character && (*character & 0xFFFC) == 0xF700; }
    bool isRightMouseDown() const { return type == QEvent::MouseButtonPress && button == Qt::RightButton; }
    bool isLeftMouseUp() const { return type == QEvent::MouseButtonRelease && button == Qt::LeftButton; }
    // The lists here change their selection when the button goes down, not
    // when it comes up; both count as the click.
    bool isLeftMouseClick() const
    {
        return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && button == Qt::LeftButton;
    }
    bool isKeyUp() const { return type == QEvent::KeyRelease; }
    bool isOnlyOptionKeyDown() const
    {
        return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            == Qt::AltModifier;
    }
};

// Starts watching the application's input events (once).
void watchCurrentEvents();
CurrentEvent currentApplicationEvent();

} // namespace organizer
