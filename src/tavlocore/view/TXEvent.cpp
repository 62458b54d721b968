/*
 * Builds TXEvent values from plain arguments or from Qt's key and tablet events. The Qt
 * conversions start from the plain builders, keyEvent and mouseEvent, and then overwrite the
 * fields where the real event knows better. Locations within the view stay unset here.
 */
#include "tavlocore/view/TXEvent.h"

#include "controls/lists/KeyCharacters.h"

#include <QKeyEvent>
#include <QTabletEvent>

namespace tavlocore {

TXEvent TXEvent::mouseEvent(TXEventType type, const QPointF& locationInWindow, Qt::KeyboardModifiers modifiers,
                            int clickCount)
{
    TXEvent event;
    event.type = type;
    event.locationInWindow = locationInWindow;
    event.modifierFlags = modifiers;
    event.clickCount = clickCount;
    switch (type) {
    case TXEventType::LeftMouseDown:
    case TXEventType::LeftMouseDragged:
        event.button = Qt::LeftButton;
        event.buttons = Qt::LeftButton;
        break;
    case TXEventType::LeftMouseUp:
        event.button = Qt::LeftButton;
        // buttons stays empty on a release: as in Qt, it holds what is still pressed after the
        // event, while button names the one that changed.
        break;
    case TXEventType::RightMouseDown:
        event.button = Qt::RightButton;
        event.buttons = Qt::RightButton;
        break;
    case TXEventType::RightMouseUp:
        event.button = Qt::RightButton;
        break;
    default:
        break;
    }
    return event;
}

TXEvent TXEvent::keyEvent(TXEventType type, int key, const QString& characters, Qt::KeyboardModifiers modifiers,
                          quint32 keyCode)
{
    TXEvent event;
    event.type = type;
    event.key = key;
    event.characters = characters;
    event.charactersIgnoringModifiers = characters;
    event.modifierFlags = modifiers;
    event.keyCode = keyCode;
    return event;
}

TXEvent TXEvent::fromKeyEvent(const QKeyEvent& qtEvent, TXEventType type)
{
    TXEvent event = keyEvent(type, qtEvent.key(), qtEvent.text(), qtEvent.modifiers(), qtEvent.nativeScanCode());
    const std::optional<char32_t> character = controls::firstCharacterIgnoringModifiers(qtEvent);
    // Replaces the copy of text() that keyEvent put here, which modifiers can alter. One code
    // point may become two QChars: U+1F600 gives a string of size 2.
    event.charactersIgnoringModifiers = character ? QString::fromUcs4(&*character, 1) : QString();
    event.isARepeat = qtEvent.isAutoRepeat();
    // Qt counts in milliseconds and TXEvent in seconds, so 1250 becomes 1.25.
    event.timestamp = double(qtEvent.timestamp()) / 1000.0;
    return event;
}

TXEvent TXEvent::fromTabletEvent(const QTabletEvent& qtEvent, TXEventType type)
{
    // The click count stays at mouseEvent's default of 1, so isDoubleClick is false for an event
    // built here. The buttons it derives from the type are replaced below by those the pen
    // reports.
    TXEvent event = mouseEvent(type, QPointF(), qtEvent.modifiers());
    event.button = qtEvent.button();
    event.buttons = qtEvent.buttons();
    event.timestamp = double(qtEvent.timestamp()) / 1000.0;
    event.pressure = qtEvent.pressure();
    event.enteringProximity = qtEvent.type() == QEvent::TabletEnterProximity;
    switch (qtEvent.pointerType()) {
    case QPointingDevice::PointerType::Pen:
        event.pointingDeviceType = kTXPointingDevicePen;
        break;
    case QPointingDevice::PointerType::Cursor:
        event.pointingDeviceType = kTXPointingDeviceCursor;
        break;
    case QPointingDevice::PointerType::Eraser:
        event.pointingDeviceType = kTXPointingDeviceEraser;
        break;
    // Other pointer types keep kTXPointingDeviceUnknown, the field's default.
    default:
        break;
    }
    return event;
}

} // namespace tavlocore
