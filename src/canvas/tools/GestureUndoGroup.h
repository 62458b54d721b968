#pragma once

#include <QPointer>
#include <QString>

namespace platform {
class UndoManager;
} // namespace platform

namespace canvas {

// One undo step for a gesture that changes the model over several events:
// grouping by event stops while the group is open, so every drag step lands
// in the same group.
class GestureUndoGroup {
public:
    GestureUndoGroup() = default;
    GestureUndoGroup(const GestureUndoGroup&) = delete;
    GestureUndoGroup& operator=(const GestureUndoGroup&) = delete;
    // Closes a group still open, so the undo stack is never left nested.
    ~GestureUndoGroup();

    bool isOpen() const { return m_open; }
    // Does nothing without a manager or while already open.
    void begin(platform::UndoManager* manager);
    // An empty name keeps whatever name the group was given inside.
    void end(const QString& actionName = QString());

private:
    QPointer<platform::UndoManager> m_manager;
    bool m_open = false;
    bool m_groupedByEvent = true;
};

} // namespace canvas
