#include "controls/lists/ClickGestureRecognizer.h"

#include <QMouseEvent>

namespace controls {

ClickGestureRecognizer::ClickGestureRecognizer(QWidget* view, std::function<void(ClickGestureRecognizer*)> action)
    : QObject(view)
    , m_view(view)
    , m_action(std::move(action))
{
}

void ClickGestureRecognizer::reset()
{
    m_state = State::Possible;
}

bool ClickGestureRecognizer::mouseDown(const QMouseEvent& event, int clickCount)
{
    if (event.button() != Qt::LeftButton)
        return false;
    if (clickCount == 1)
        reset();
    if (m_state == State::Failed)
        return false;
    m_location = event.position().toPoint();
    if (m_delegate && !m_delegate->gestureRecognizerShouldAttemptToRecognizeWithEvent(this, event)) {
        m_state = State::Failed;
        return false;
    }
    if (clickCount < m_clicksRequired)
        return false;
    if (m_delegate && !m_delegate->gestureRecognizerShouldBegin(this)) {
        m_state = State::Failed;
        return false;
    }
    m_state = State::Began;
    return m_delaysPrimary;
}

bool ClickGestureRecognizer::mouseUp(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || m_state != State::Began)
        return false;
    m_state = State::Ended;
    if (m_action)
        m_action(this);
    return m_delaysPrimary;
}

} // namespace controls
