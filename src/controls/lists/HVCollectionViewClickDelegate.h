#pragma once

#include "controls/lists/ClickGestureRecognizer.h"

#include <QMouseEvent>

#include <memory>

namespace controls {

// The delegate of an HVCollectionView's two click recognizers: the double
// click on a selected item, and the Control-click that asks for the menu.
class HVCollectionViewClickDelegate : public ClickGestureRecognizerDelegate {
public:
    bool gestureRecognizerShouldAttemptToRecognizeWithEvent(ClickGestureRecognizer* recognizer,
                                                            const QMouseEvent& event) override;
    bool gestureRecognizerShouldBegin(ClickGestureRecognizer* recognizer) override;
    bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(ClickGestureRecognizer*,
                                                                             ClickGestureRecognizer*) override
    {
        return true;
    }

    // The mouse down of a Control-click waiting for its recognizer, else null.
    const QMouseEvent* controlClickEvent() const { return m_controlClickEvent.get(); }
    void setControlClickEvent(const QMouseEvent* event);
    std::unique_ptr<QMouseEvent> takeControlClickEvent() { return std::move(m_controlClickEvent); }

private:
    std::unique_ptr<QMouseEvent> m_controlClickEvent;
};

} // namespace controls
