#pragma once

#include <Qt>

namespace controls {

// The modifier keys of the event being handled, as a "current event"
// gives them: a control that handles an input event states its modifiers
// for the time it runs; otherwise the keyboard's live state counts.
Qt::KeyboardModifiers currentEventModifiers();

class CurrentEventModifiersScope {
public:
    explicit CurrentEventModifiersScope(Qt::KeyboardModifiers modifiers);
    ~CurrentEventModifiersScope();
    CurrentEventModifiersScope(const CurrentEventModifiersScope&) = delete;
    CurrentEventModifiersScope& operator=(const CurrentEventModifiersScope&) = delete;

private:
    Qt::KeyboardModifiers m_previous;
    bool m_hadPrevious;
};

} // namespace controls
