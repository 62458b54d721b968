/*
 * Holds the modifiers stated for the event being handled, and falls back to the live keyboard when
 * none are stated.
 */
#include "controls/text/CurrentEvent.h"

#include <QGuiApplication>

namespace controls {

namespace {

// Main thread only, like the events themselves.
bool g_hasModifiers = false;
Qt::KeyboardModifiers g_modifiers;

} // namespace

Qt::KeyboardModifiers currentEventModifiers()
{
    return g_hasModifiers ? g_modifiers : QGuiApplication::keyboardModifiers();
}

CurrentEventModifiersScope::CurrentEventModifiersScope(Qt::KeyboardModifiers modifiers)
    : m_previous(g_modifiers), m_hadPrevious(g_hasModifiers)
{
    g_modifiers = modifiers;
    g_hasModifiers = true;
}

CurrentEventModifiersScope::~CurrentEventModifiersScope()
{
    // Puts back the outer scope's values, so nested scopes work as long as they end in reverse
    // order.
    g_modifiers = m_previous;
    g_hasModifiers = m_hadPrevious;
}

} // namespace controls
