#pragma once

#include <QPointF>
#include <QString>
#include <Qt>

class QKeyEvent;
class QMouseEvent;
class QTabletEvent;

namespace tavlocore {

enum class TXEventType {
    None, // stands for "no event" (a tool ending its gesture on its own)
    LeftMouseDown,
    LeftMouseDragged,
    LeftMouseUp,
    RightMouseDown,
    RightMouseUp,
    MouseMoved,
    MouseEntered,
    MouseExited,
    KeyDown,
    KeyUp,
    FlagsChanged,
    TabletProximity,
};

// What touches a tablet: the numbers the system gives the ends of a pen.
enum TXPointingDeviceType : int {
    kTXPointingDeviceUnknown = 0,
    kTXPointingDevicePen = 1,
    kTXPointingDeviceCursor = 2,
    kTXPointingDeviceEraser = 3,
};

// An input event as the canvas and its tools see it. Window points are in
// the top-level window's coordinates (y down); the view fills
// locationInView with the point in its own (drawing) coordinates.
// Drag and up events carry the eventNumber of their mouse-down; 0 marks a
// synthetic event.
struct TXEvent {
    TXEventType type = TXEventType::None;
    QPointF locationInWindow;
    QPointF locationInView;
    Qt::KeyboardModifiers modifierFlags;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    int clickCount = 0;
    qint64 eventNumber = 0;
    double timestamp = 0.0; // seconds
    // A mouse presses with full pressure; a pen gives 0 … 1.
    double pressure = 1.0;
    bool enteringProximity = false;
    int pointingDeviceType = kTXPointingDeviceUnknown;

    // Key events. charactersIgnoringModifiers is the key's character as if
    // no modifier but Shift applied, with AppKit's function-key characters
    // for the named keys (controls/lists/KeyCharacters.h); empty for a key
    // without one. keyCode is the physical key, the platform's scan code
    // (the xkb keycode on Linux: evdev + 8), 0 when the platform gives none.
    int key = 0; // Qt::Key
    QString characters;
    QString charactersIgnoringModifiers;
    quint32 keyCode = 0;
    bool isARepeat = false;

    bool isNull() const { return type == TXEventType::None; }
    bool isMouseEvent() const
    {
        return type >= TXEventType::LeftMouseDown && type <= TXEventType::MouseExited;
    }
    bool isDoubleClick() const { return clickCount == 2; }
    bool isShiftKeyDown() const { return modifierFlags.testFlag(Qt::ShiftModifier); }
    bool isCommandKeyDown() const { return modifierFlags.testFlag(Qt::ControlModifier); }
    bool isOptionKeyDown() const { return modifierFlags.testFlag(Qt::AltModifier); }
    bool isControlKeyDown() const { return modifierFlags.testFlag(Qt::MetaModifier); }
    bool isOnlyOptionKeyDown() const { return onlyModifier(Qt::AltModifier); }
    bool isOnlyShiftKeyDown() const { return onlyModifier(Qt::ShiftModifier); }

    // Test and tool helpers.
    static TXEvent mouseEvent(TXEventType type, const QPointF& locationInWindow,
                              Qt::KeyboardModifiers modifiers = {}, int clickCount = 1);
    // A key event whose characters ignoring modifiers are its characters.
    static TXEvent keyEvent(TXEventType type, int key, const QString& characters,
                            Qt::KeyboardModifiers modifiers = {}, quint32 keyCode = 0);
    static TXEvent fromKeyEvent(const QKeyEvent& event, TXEventType type);
    // Pressure, pen end, buttons and modifiers of a pen event; the caller
    // places it. Proximity events say whether the pen comes or goes.
    static TXEvent fromTabletEvent(const QTabletEvent& event, TXEventType type);

private:
    bool onlyModifier(Qt::KeyboardModifier modifier) const
    {
        const Qt::KeyboardModifiers relevant = modifierFlags & (Qt::ShiftModifier | Qt::ControlModifier |
                                                                Qt::AltModifier | Qt::MetaModifier);
        return relevant == Qt::KeyboardModifiers(modifier);
    }
};

} // namespace tavlocore
