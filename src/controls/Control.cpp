#include "controls/Control.h"

#include "platform/ActionDispatch.h"

namespace controls {

bool TargetAction::sendActionFrom(QObject* sender, const QString& action) const
{
    const QString name = action.isEmpty() ? m_action : action;
    if (name.isEmpty())
        return false;
    return platform::sendAction(name, m_target, sender);
}

Control::Control(QWidget* parent)
    : QWidget(parent)
{
}

bool Control::sendActionTo(const QString& action, QObject* target)
{
    if (action.isEmpty())
        return false;
    return platform::sendAction(action, target, this);
}

bool Control::sendAction()
{
    return sendActionFrom(this);
}

} // namespace controls
