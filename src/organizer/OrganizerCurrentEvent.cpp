/*
 * Keeps a copy of the last key or mouse button event so that code with no event at hand can ask
 * for it. A filter on the application object records such events before their receiver handles
 * them; watchCurrentEvents installs it and currentApplicationEvent hands out a copy of the record.
 */
#include "organizer/OrganizerCurrentEvent.h"

#include "controls/lists/KeyCharacters.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace organizer {

namespace {

// Records the input events the application delivers. An event handed on
// from widget to parent passes more than once; it counts once.
class CurrentEventWatcher : public QObject {
public:
    CurrentEvent current;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            record(event);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void record(QEvent* event)
    {
        // The stored pointer is compared but never read through, since the event it names may be
        // gone by now.
        if (event == m_lastEvent && event->type() == current.type)
            return;
        m_lastEvent = event;
        CurrentEvent next;
        next.type = event->type();
        // Numbers start at 1, so the 0 of a default CurrentEvent means that nothing was recorded.
        next.number = current.number + 1;
        if (auto* key = dynamic_cast<QKeyEvent*>(event)) {
            next.character = controls::firstCharacterIgnoringModifiers(*key);
            next.modifiers = key->modifiers();
        } else if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
            next.button = mouse->button();
            next.modifiers = mouse->modifiers();
            // --- gallery choosing ---
            if (event->type() == QEvent::MouseButtonDblClick)
                next.clickCount = 2;
            else if (event->type() == QEvent::MouseButtonRelease && current.button == next.button
                     && (current.type == QEvent::MouseButtonPress || current.type == QEvent::MouseButtonDblClick))
                next.clickCount = current.clickCount;
            else
                next.clickCount = 1;
            // --- end of gallery choosing ---
        }
        // Replaced last, because the number and click count above are derived from the previous
        // record: press 1, release 1, double click 2, release 2.
        current = next;
    }

    const QEvent* m_lastEvent = nullptr;
};

QPointer<CurrentEventWatcher>& watcher()
{
    // QPointer turns null when the application object deletes the watcher, its child, so a later
    // call can install a new one.
    static QPointer<CurrentEventWatcher> instance;
    return instance;
}

} // namespace

void watchCurrentEvents()
{
    if (watcher() || !QCoreApplication::instance())
        return;
    auto* instance = new CurrentEventWatcher;
    instance->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(instance);
    watcher() = instance;
}

CurrentEvent currentApplicationEvent()
{
    return watcher() ? watcher()->current : CurrentEvent{};
}

} // namespace organizer
