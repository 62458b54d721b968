#include "canvas/IdeaSpaceView.h"

#include "tavlocore/preferences/TXPreferences.h"

#include "controls/text/CurrentEvent.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace canvas {

using namespace tavlocore;

namespace {

bool isTextView(const QWidget* widget)
{
    return qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QLineEdit*>(widget);
}

} // namespace

void IdeaSpaceView::keyUp(const TXEvent& event)
{
    // Released keys of the text being typed are the text's; the base's
    // keyUp is never called, so no release goes past the canvas.
    if (isTextView(window()->focusWidget()))
        return;
    stopQuickZoom();
    const QString overrideCursorKey =
        platform::UserDefaults::standardUserDefaults().stringForKey(kTXPreferencesShortcutOverrideCursor);
    if (overrideCursorKey.isEmpty() || event.charactersIgnoringModifiers != overrideCursorKey)
        return;
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
        this, kActivateCursorScrollModeSelector, QVariant());
    if (m_cursorMode == kCursorModeArmed) {
        setCursorMode(kCursorModeNone);
        handleQuickSpacebarPressRelease();
    } else if (m_cursorMode != kCursorModeNone) {
        setCursorMode(kCursorModeNone);
    }
}

void IdeaSpaceView::flagsChanged(const TXEvent& event)
{
    if (m_cursorMode != kCursorModeNone) {
        const Qt::KeyboardModifiers held = controls::currentEventModifiers();
        if (held.testFlag(Qt::ControlModifier))
            setCursorMode(kCursorModeZoomIn);
        else if (held.testFlag(Qt::AltModifier))
            setCursorMode(kCursorModeZoomOut);
        else
            setCursorMode(kCursorModeHand);
    }
    // The base hands the change on to the active tool.
    TXBaseDrawingView::flagsChanged(event);
}

} // namespace canvas
