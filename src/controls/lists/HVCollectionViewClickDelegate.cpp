/*
 * Decides for both click recognizers, told apart by the clicks they require, whether a press
 * concerns them and whether they may act. A Control press goes to the single-click one and is
 * stored for the menu; other presses go to the double-click one.
 */
#include "controls/lists/HVCollectionViewClickDelegate.h"

#include "controls/lists/HVCollectionView.h"

namespace controls {

namespace {

// Control is Meta here.
bool isControlHeld(const QMouseEvent& event)
{
    return event.modifiers() & Qt::MetaModifier;
}

} // namespace

void HVCollectionViewClickDelegate::setControlClickEvent(const QMouseEvent* event)
{
    // Cloned because the event does not outlive its handler, while the menu opens later.
    m_controlClickEvent.reset(event ? static_cast<QMouseEvent*>(event->clone()) : nullptr);
}

bool HVCollectionViewClickDelegate::gestureRecognizerShouldAttemptToRecognizeWithEvent(
    ClickGestureRecognizer* recognizer, const QMouseEvent& event)
{
    if (recognizer->numberOfClicksRequired() != 1)
        return !isControlHeld(event);
    // A press without Control clears what an unfinished Control-click left behind.
    setControlClickEvent(isControlHeld(event) ? &event : nullptr);
    return isControlHeld(event);
}

bool HVCollectionViewClickDelegate::gestureRecognizerShouldBegin(ClickGestureRecognizer* recognizer)
{
    if (recognizer->numberOfClicksRequired() == 1)
        return m_controlClickEvent != nullptr;
    auto* view = qobject_cast<HVCollectionView*>(recognizer->view());
    if (!view || !view->delegate() || !view->delegate()->respondsToCollectionViewDidDoubleClick())
        return false;
    // Empty space and unselected items do not count as a double click.
    const auto path = view->indexPathForItemAtPoint(recognizer->locationInView());
    return path && view->selectionIndexPaths().count(*path) > 0;
}

} // namespace controls
