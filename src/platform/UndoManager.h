#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

// Posted on the default notification centre with the manager as object.
inline constexpr const char* UndoManagerCheckpointNotification = "NSUndoManagerCheckpointNotification";
inline constexpr const char* UndoManagerDidOpenUndoGroupNotification = "NSUndoManagerDidOpenUndoGroupNotification";
inline constexpr const char* UndoManagerWillCloseUndoGroupNotification = "NSUndoManagerWillCloseUndoGroupNotification";
inline constexpr const char* UndoManagerDidCloseUndoGroupNotification = "NSUndoManagerDidCloseUndoGroupNotification";
inline constexpr const char* UndoManagerWillUndoChangeNotification = "NSUndoManagerWillUndoChangeNotification";
inline constexpr const char* UndoManagerDidUndoChangeNotification = "NSUndoManagerDidUndoChangeNotification";
inline constexpr const char* UndoManagerWillRedoChangeNotification = "NSUndoManagerWillRedoChangeNotification";
inline constexpr const char* UndoManagerDidRedoChangeNotification = "NSUndoManagerDidRedoChangeNotification";

// Undo by recorded inverses: each registration is a closure that reverses
// one change. What the closures register while undoing becomes the redo step,
// and what they register while redoing the undo step again. Nested groups
// fold into the top-level group; one top-level group is one undo step.
// Main thread only.
class UndoManager : public QObject {
    Q_OBJECT
public:
    explicit UndoManager(QObject* parent = nullptr);
    ~UndoManager() override;

    // `target` may be null; a destroyed target takes its actions with it.
    void registerUndoWithTarget(QObject* target, std::function<void()> undo);
    // Clears both stacks and enables registration again.
    void removeAllActions();
    void removeAllActionsWithTarget(QObject* target);

    void beginUndoGrouping();
    // Outside any group and with an undo step to join, opens that step again
    // so that what the group registers becomes part of it (a burst of small
    // changes that the user takes back as one); otherwise beginUndoGrouping.
    void beginUndoGroupingJoiningLastStep();
    void endUndoGrouping();
    // Changes whenever a step goes onto or comes off either stack: a caller
    // that kept it after its own step knows whether that step is still the
    // last one.
    quint64 stepSerial() const { return m_stepSerial; }
    int groupingLevel() const { return m_level; }
    // When on (the default), a registration outside any group opens a group
    // that closes at the end of the current event-loop turn.
    bool groupsByEvent() const { return m_groupsByEvent; }
    void setGroupsByEvent(bool groupsByEvent) { m_groupsByEvent = groupsByEvent; }

    // Names the open group, or the last undo step when no group is open.
    void setActionName(const QString& name);
    QString undoActionName() const;
    QString redoActionName() const;
    QString undoMenuItemTitle() const;
    QString redoMenuItemTitle() const;

    // Closes a group opened by event grouping first; with a group opened by
    // beginUndoGrouping still open they refuse and warn.
    void undo();
    void redo();
    // Undoes the last step; no group may be open.
    void undoNestedGroup();
    bool canUndo() const;
    // Posts the checkpoint first, so observers can register pending changes.
    bool canRedo() const;
    bool isUndoing() const { return m_undoing; }
    bool isRedoing() const { return m_redoing; }

    // 0 keeps every step; otherwise the oldest steps are dropped.
    int levelsOfUndo() const { return m_levelsOfUndo; }
    void setLevelsOfUndo(int levels);

    // Nesting: registration resumes when every disable has been enabled.
    void disableUndoRegistration();
    void enableUndoRegistration();
    bool isUndoRegistrationEnabled() const { return m_disableCount == 0; }

    // Taking back a change that failed part-way, inside an open group (an
    // undo() once the group closed would leave the change behind to redo):
    // the mark is what the group holds now; rolling back runs what was
    // registered since, last first, registering nothing, and drops it.
    // Without an open group (or while undoing) the mark is 0 and nothing runs.
    std::size_t openGroupMark() const;
    void rollBackOpenGroupToMark(std::size_t mark);

signals:
    // The stacks, the action names or the undoing state changed.
    void changed();

private:
    struct Action {
        QObject* target = nullptr;
        std::function<void()> work;
    };
    struct Group {
        std::vector<Action> actions;
        QString name;
    };

    void post(const char* name) const;
    void openAutomaticGroup();
    void closeAutomaticGroup();
    bool prepareToUndoOrRedo(const char* operation);
    // Runs the group's actions last first, collecting what they register.
    Group performCollecting(Group& group, bool undoing);
    void pushStep(std::vector<Group>& stack, Group group);
    void trimToLevels(std::vector<Group>& stack);
    void watchTarget(QObject* target);

    std::vector<Group> m_undoStack;
    std::vector<Group> m_redoStack;
    std::optional<Group> m_openGroup;
    Group* m_performing = nullptr;
    int m_level = 0;
    int m_disableCount = 0;
    int m_levelsOfUndo = 0;
    quint64 m_stepSerial = 0;
    bool m_groupsByEvent = true;
    bool m_automaticGroupOpen = false;
    bool m_undoing = false;
    bool m_redoing = false;
    // A child, so moving the manager to another thread moves it too.
    QTimer m_automaticGroupCloser;
    std::unordered_map<QObject*, QMetaObject::Connection> m_targetWatches;
};

} // namespace platform
