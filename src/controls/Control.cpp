/*
 * Sends named actions to targets and turns left-button mouse events into a tracking sequence.
 * TargetAction keeps an action and a guarded target for platform::sendAction. Control passes the
 * press, moves and release to overridable tracking hooks, with m_tracking deciding whether a move
 * or release belongs to the sequence.
 */
#include "controls/Control.h"

#include <QMouseEvent>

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
    // Unlike sendActionFrom, an empty name is not replaced by the control's own action.
    if (action.isEmpty())
        return false;
    return platform::sendAction(action, target, this);
}

bool Control::sendAction()
{
    return sendActionFrom(this);
}

bool Control::startTrackingAt(const QPointF&)
{
    return true;
}

bool Control::continueTrackingAt(const QPointF&, const QPointF&)
{
    return true;
}

void Control::stopTrackingAt(const QPointF&, const QPointF&, bool)
{
}

void Control::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_tracking = true;
    m_lastTrackedPoint = event->position();
    startTrackingAt(m_lastTrackedPoint);
}

void Control::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    continueTrackingAt(m_lastTrackedPoint, event->position());
    // Stored after the hook has run, so the hook receives the previous point and the current one.
    m_lastTrackedPoint = event->position();
}

void Control::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Cleared before the hooks, so that moves arriving while an override runs a nested event loop,
    // such as a menu, are not taken as tracking.
    m_tracking = false;
    stopTrackingAt(m_lastTrackedPoint, event->position(), true);
    trackingDidEnd();
}

} // namespace controls
