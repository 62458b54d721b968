/*
 * Keeps one program-wide depth of nested modal sessions and signals each change after the count is
 * updated.
 */
#include "platform/ModalSessions.h"

#include <QtGlobal>

namespace platform {

ModalSessions& ModalSessions::shared()
{
    static ModalSessions sessions;
    return sessions;
}

void ModalSessions::begin()
{
    ++m_depth;
    emit depthChanged(m_depth);
}

void ModalSessions::end()
{
    Q_ASSERT(m_depth > 0);
    if (m_depth == 0)
        return;
    --m_depth;
    emit depthChanged(m_depth);
}

void ModalSessions::abandonAll()
{
    // This only asks; the depth falls as the sessions call end.
    if (m_depth > 0)
        emit abandonRequested();
}

} // namespace platform
