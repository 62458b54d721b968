#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace controls {

class ClickGestureRecognizer;

// Decides whether a click recognizer may start, as AppKit's gesture
// recognizer delegates do.
class ClickGestureRecognizerDelegate {
public:
    virtual ~ClickGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldAttemptToRecognizeWithEvent(ClickGestureRecognizer* recognizer,
                                                                    const QMouseEvent& event) = 0;
    virtual bool gestureRecognizerShouldBegin(ClickGestureRecognizer* recognizer) = 0;
    virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(ClickGestureRecognizer*,
                                                                                     ClickGestureRecognizer*) = 0;
};

// A click (or double click) recognized on a view. The view feeds it its
// mouse events; the action runs when the clicks end.
class ClickGestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Possible, Began, Ended, Failed };

    ClickGestureRecognizer(QWidget* view, std::function<void(ClickGestureRecognizer*)> action);

    QWidget* view() const { return m_view; }
    int numberOfClicksRequired() const { return m_clicksRequired; }
    void setNumberOfClicksRequired(int clicks) { m_clicksRequired = qMax(1, clicks); }
    // When set, the clicks the recognizer takes do not reach the view.
    bool delaysPrimaryMouseButtonEvents() const { return m_delaysPrimary; }
    void setDelaysPrimaryMouseButtonEvents(bool delays) { m_delaysPrimary = delays; }
    ClickGestureRecognizerDelegate* delegate() const { return m_delegate; }
    void setDelegate(ClickGestureRecognizerDelegate* delegate) { m_delegate = delegate; }

    State state() const { return m_state; }
    // In the view's coordinates, where the last click went down.
    QPoint locationInView() const { return m_location; }

    // A mouse down with its click count; true when the recognizer began and
    // takes the clicks from the view.
    bool mouseDown(const QMouseEvent& event, int clickCount);
    // A mouse up; true when the recognizer ended (its action ran) and takes it.
    bool mouseUp(const QMouseEvent& event);
    void reset();

private:
    QPointer<QWidget> m_view;
    std::function<void(ClickGestureRecognizer*)> m_action;
    ClickGestureRecognizerDelegate* m_delegate = nullptr;
    int m_clicksRequired = 1;
    bool m_delaysPrimary = false;
    State m_state = State::Possible;
    QPoint m_location;
};

} // namespace controls
