/*
 * Collects the changes of a gesture in one undo group and restores the manager's own grouping
 * afterwards.
 */
#include "canvas/tools/GestureUndoGroup.h"

#include "platform/UndoManager.h"

namespace canvas {

GestureUndoGroup::~GestureUndoGroup()
{
    end();
}

void GestureUndoGroup::begin(platform::UndoManager* manager)
{
    if (m_open || !manager)
        return;
    m_manager = manager;
    m_groupedByEvent = manager->groupsByEvent();
    manager->setGroupsByEvent(false);
    manager->beginUndoGrouping();
    m_open = true;
}

void GestureUndoGroup::end(const QString& actionName)
{
    if (!m_open)
        return;
    m_open = false;
    // The pointer turns null if the manager is destroyed first; there is no group left to close
    // then.
    if (!m_manager)
        return;
    // The name is set while the group is still open.
    if (!actionName.isEmpty())
        m_manager->setActionName(actionName);
    m_manager->endUndoGrouping();
    m_manager->setGroupsByEvent(m_groupedByEvent);
    m_manager.clear();
}

} // namespace canvas
