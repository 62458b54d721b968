/*
 * Keeps undo and redo steps as two stacks of groups, each group a list of closures with a name.
 * Registrations go into the one open group, which becomes a step when its outermost level ends;
 * with grouping by event, the first registration opens that group and a zero timer closes it.
 * Undoing or redoing runs a step's closures backwards while whatever they register is collected
 * into a new group, and that group goes onto the opposite stack. Code that holds a group open
 * itself must end it before undo() or redo() will run.
 */
#include "platform/UndoManager.h"

#include "platform/Localization.h"
#include "platform/NotificationCenter.h"

#include <QtGlobal>

#include <algorithm>

namespace platform {

UndoManager::UndoManager(QObject* parent) : QObject(parent), m_automaticGroupCloser(this)
{
    m_automaticGroupCloser.setSingleShot(true);
    // A zero interval fires once control returns to the event loop, so all registrations of one
    // turn share a step.
    m_automaticGroupCloser.setInterval(0);
    connect(&m_automaticGroupCloser, &QTimer::timeout, this, &UndoManager::closeAutomaticGroup);
}

UndoManager::~UndoManager()
{
    // The QObject base would cut these connections only after the members are gone. An action
    // whose destruction deletes its target would then call back into destroyed members.
    for (auto& [target, connection] : m_targetWatches)
        disconnect(connection);
}

void UndoManager::registerUndoWithTarget(QObject* target, std::function<void()> undo)
{
    if (!undo || !isUndoRegistrationEnabled())
        return;
    if (m_level == 0) {
        if (!m_groupsByEvent) {
            // An error of the caller; a step of its own keeps the change
            // undoable.
            qWarning("UndoManager: registration outside an undo group while grouping by event is off");
            beginUndoGrouping();
            // The level is now 1, so this call goes past the branch and registers normally.
            registerUndoWithTarget(target, std::move(undo));
            endUndoGrouping();
            return;
        }
        openAutomaticGroup();
    }
    // The first action in a group can change what canUndo() answers; later ones do not, so they
    // emit nothing.
    bool stateChanged = m_openGroup->actions.empty();
    // A new change makes the redo steps obsolete. Registrations made by a running undo or redo are
    // inverses, and must leave the remaining redo steps alone.
    if (!m_undoing && !m_redoing && !m_redoStack.empty()) {
        m_redoStack.clear();
        ++m_stepSerial;
        stateChanged = true;
    }
    m_openGroup->actions.push_back(Action{target, std::move(undo)});
    watchTarget(target);
    if (stateChanged)
        emit changed();
}

void UndoManager::removeAllActions()
{
    ++m_stepSerial;
    m_undoStack.clear();
    m_redoStack.clear();
    if (m_openGroup)
        m_openGroup->actions.clear();
    // performCollecting() is walking this list by index, so entries are blanked rather than
    // erased; the loop skips those without work.
    if (m_performing)
        for (Action& action : m_performing->actions)
            action = Action{};
    // Registration is enabled again, however many disable calls were outstanding.
    m_disableCount = 0;
    for (auto& [target, connection] : m_targetWatches)
        disconnect(connection);
    m_targetWatches.clear();
    emit changed();
}

void UndoManager::removeAllActionsWithTarget(QObject* target)
{
    if (!target)
        return;
    const auto ofTarget = [target](const Action& action) { return action.target == target; };
    const auto strip = [&](Group& group) {
        group.actions.erase(std::remove_if(group.actions.begin(), group.actions.end(), ofTarget),
                            group.actions.end());
    };
    ++m_stepSerial;
    for (auto* stack : {&m_undoStack, &m_redoStack}) {
        for (Group& group : *stack)
            strip(group);
        // A step left without actions would make an undo that does nothing, so it is dropped.
        stack->erase(std::remove_if(stack->begin(), stack->end(),
                                    [](const Group& group) { return group.actions.empty(); }),
                     stack->end());
    }
    // The open group stays even when emptied, since m_level still counts it and endUndoGrouping()
    // will move from it.
    if (m_openGroup)
        strip(*m_openGroup);
    // The group being undone keeps its indexes while it runs.
    if (m_performing)
        for (Action& action : m_performing->actions)
            if (action.target == target)
                action = Action{};
    if (auto it = m_targetWatches.find(target); it != m_targetWatches.end()) {
        disconnect(it->second);
        m_targetWatches.erase(it);
    }
    emit changed();
}

void UndoManager::beginUndoGrouping()
{
    if (m_level > 0)
        post(UndoManagerCheckpointNotification);
    // Only the outermost level creates a group. Nested levels just count, and their actions land
    // in the same list, so nesting never makes separate steps.
    if (m_level == 0)
        m_openGroup = Group{};
    ++m_level;
    post(UndoManagerDidOpenUndoGroupNotification);
}

void UndoManager::beginUndoGroupingJoiningLastStep()
{
    // With a group open, an undo or redo running, or no step to join, this is an ordinary begin.
    if (m_level > 0 || m_undoing || m_redoing || m_undoStack.empty()) {
        beginUndoGrouping();
        return;
    }
    // The last step is reopened with its actions and name. New actions are appended, so one undo
    // runs them first and then the older ones; endUndoGrouping() pushes the whole back as a single
    // step.
    m_openGroup = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    ++m_stepSerial;
    ++m_level;
    post(UndoManagerDidOpenUndoGroupNotification);
}

void UndoManager::endUndoGrouping()
{
    // While undoing or redoing, level 1 is the group that collects the
    // inverse steps; it is not the caller's to close.
    const int lowest = (m_undoing || m_redoing) ? 1 : 0;
    if (m_level <= lowest) {
        qWarning("UndoManager: endUndoGrouping without a matching beginUndoGrouping");
        return;
    }
    post(UndoManagerCheckpointNotification);
    post(UndoManagerWillCloseUndoGroupNotification);
    --m_level;
    if (m_level == 0) {
        m_automaticGroupOpen = false;
        m_automaticGroupCloser.stop();
        // Taken out and reset before the push, so listeners to changed() find no group open.
        Group group = std::move(*m_openGroup);
        m_openGroup.reset();
        // A group in which nothing was registered leaves no step.
        if (!group.actions.empty()) {
            pushStep(m_undoStack, std::move(group));
            emit changed();
        }
    } else if (m_level == 1 && m_automaticGroupOpen) {
        // The timer may have fired while the nested group was open and done nothing. Starting it
        // again gets the automatic group closed after this turn.
        m_automaticGroupCloser.start();
    }
    post(UndoManagerDidCloseUndoGroupNotification);
}

void UndoManager::setActionName(const QString& name)
{
    // During an undo or redo the open group is the one collecting inverses, so the name goes to
    // the step being built.
    if (m_openGroup)
        m_openGroup->name = name;
    else if (!m_undoStack.empty())
        m_undoStack.back().name = name;
    else
        return;
    emit changed();
}

QString UndoManager::undoActionName() const
{
    // An open group with actions is the newest change and comes before the stack. While undoing or
    // redoing it holds inverses, so the stack answers instead.
    if (m_openGroup && !m_undoing && !m_redoing && !m_openGroup->actions.empty())
        return m_openGroup->name;
    return m_undoStack.empty() ? QString() : m_undoStack.back().name;
}

QString UndoManager::redoActionName() const
{
    return m_redoStack.empty() ? QString() : m_redoStack.back().name;
}

QString UndoManager::undoMenuItemTitle() const
{
    const QString name = undoActionName();
    return name.isEmpty() ? localizedString("Undo") : localizedString("Undo %1").arg(name);
}

QString UndoManager::redoMenuItemTitle() const
{
    const QString name = redoActionName();
    return name.isEmpty() ? localizedString("Redo") : localizedString("Redo %1").arg(name);
}

void UndoManager::undo()
{
    if (!prepareToUndoOrRedo("undo"))
        return;
    undoNestedGroup();
}

void UndoManager::redo()
{
    if (!prepareToUndoOrRedo("redo"))
        return;
    if (m_redoStack.empty())
        return;
    post(UndoManagerWillRedoChangeNotification);
    // Taken off the stack before it runs, so its actions see the stacks without it.
    Group group = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    ++m_stepSerial;
    Group inverse = performCollecting(group, false);
    // If no action registered an inverse, the step is simply gone and cannot be undone again.
    if (!inverse.actions.empty())
        pushStep(m_undoStack, std::move(inverse));
    emit changed();
    post(UndoManagerDidRedoChangeNotification);
}

void UndoManager::undoNestedGroup()
{
    if (m_undoing || m_redoing) {
        qWarning("UndoManager: undo requested while undoing or redoing");
        return;
    }
    // Unlike undo(), this does not close the automatic group first; even that one makes the call
    // refuse.
    if (m_level > 0) {
        qWarning("UndoManager: undo requested with an undo group open");
        return;
    }
    if (m_undoStack.empty())
        return;
    post(UndoManagerWillUndoChangeNotification);
    Group group = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    ++m_stepSerial;
    Group inverse = performCollecting(group, true);
    if (!inverse.actions.empty())
        pushStep(m_redoStack, std::move(inverse));
    emit changed();
    post(UndoManagerDidUndoChangeNotification);
}

bool UndoManager::canUndo() const
{
    if (m_openGroup && !m_undoing && !m_redoing && !m_openGroup->actions.empty())
        return true;
    return !m_undoStack.empty();
}

bool UndoManager::canRedo() const
{
    post(UndoManagerCheckpointNotification);
    // Read after the checkpoint, so a registration an observer makes during the post, which clears
    // the redo stack, shows in the answer.
    return !m_redoStack.empty();
}

void UndoManager::setLevelsOfUndo(int levels)
{
    // Negative counts become 0, which trimToLevels() takes as no limit.
    m_levelsOfUndo = std::max(levels, 0);
    trimToLevels(m_undoStack);
    trimToLevels(m_redoStack);
    emit changed();
}

void UndoManager::disableUndoRegistration()
{
    // Calls nest: registration resumes only when each disable has been matched by an enable.
    ++m_disableCount;
}

void UndoManager::enableUndoRegistration()
{
    if (m_disableCount == 0) {
        qWarning("UndoManager: enableUndoRegistration without a matching disableUndoRegistration");
        return;
    }
    --m_disableCount;
}

// Taking back a change that failed part-way.

std::size_t UndoManager::openGroupMark() const
{
    // The number of actions so far, to be handed to rollBackOpenGroupToMark() if the change fails.
    // It is 0 with no group open, so a group opened afterwards is rolled back whole.
    return m_openGroup && !m_undoing && !m_redoing ? m_openGroup->actions.size() : 0;
}

void UndoManager::rollBackOpenGroupToMark(std::size_t mark)
{
    if (!m_openGroup || m_undoing || m_redoing || mark >= m_openGroup->actions.size())
        return;
    // With mark 2 and five actions, those at indexes 2 to 4 are taken out and then run as 4, 3, 2,
    // each undoing the latest change still standing.
    std::vector<Action> taken(std::make_move_iterator(m_openGroup->actions.begin() + qsizetype(mark)),
                              std::make_move_iterator(m_openGroup->actions.end()));
    m_openGroup->actions.resize(mark);
    // The actions usually register their own inverses; here those would land in the group just
    // shortened.
    disableUndoRegistration();
    for (auto i = taken.size(); i-- > 0;) {
        if (taken[i].work)
            taken[i].work();
    }
    enableUndoRegistration();
    emit changed();
}

void UndoManager::post(const char* name) const
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(name), this);
}

void UndoManager::openAutomaticGroup()
{
    beginUndoGrouping();
    m_automaticGroupOpen = true;
    m_automaticGroupCloser.start();
}

void UndoManager::closeAutomaticGroup()
{
    // A group the caller opened inside is still open: close at the end of
    // the turn in which it is ended.
    if (m_automaticGroupOpen && m_level == 1)
        endUndoGrouping();
}

bool UndoManager::prepareToUndoOrRedo(const char* operation)
{
    if (m_undoing || m_redoing) {
        qWarning("UndoManager: %s requested while undoing or redoing", operation);
        return false;
    }
    // Changes of the current turn are still in the automatic group; closing it now makes them the
    // step that undo() takes. For redo(), they have already cleared the redo stack.
    if (m_level == 1 && m_automaticGroupOpen)
        endUndoGrouping();
    if (m_level > 0) {
        qWarning("UndoManager: %s requested with an undo group open", operation);
        return false;
    }
    return true;
}

UndoManager::Group UndoManager::performCollecting(Group& group, bool undoing)
{
    (undoing ? m_undoing : m_redoing) = true;
    // The inverse step starts with the same name, so an undone "Undo X" is offered as "Redo X"
    // unless an action renames it.
    m_openGroup = Group{{}, group.name};
    // At level 1, registrations go straight into this group and no automatic one is opened.
    m_level = 1;
    m_performing = &group;
    // Last registered runs first, so each action finds the state its change left behind.
    for (auto i = group.actions.size(); i-- > 0;) {
        // Moved out first: the action may remove its own target's actions.
        Action action = std::move(group.actions[i]);
        group.actions[i] = Action{};
        if (action.work)
            action.work();
    }
    m_performing = nullptr;
    if (m_level != 1)
        qWarning("UndoManager: an undo action left %d undo groups open", m_level - 1);
    // Groups left open shared the one list, so dropping their levels loses no inverse.
    m_level = 0;
    Group inverse = std::move(*m_openGroup);
    m_openGroup.reset();
    (undoing ? m_undoing : m_redoing) = false;
    return inverse;
}

void UndoManager::pushStep(std::vector<Group>& stack, Group group)
{
    ++m_stepSerial;
    stack.push_back(std::move(group));
    trimToLevels(stack);
}

void UndoManager::trimToLevels(std::vector<Group>& stack)
{
    // The oldest steps sit at the front: with a limit of 3 and five steps, the first two are
    // erased.
    if (m_levelsOfUndo > 0 && stack.size() > static_cast<size_t>(m_levelsOfUndo))
        stack.erase(stack.begin(), stack.end() - m_levelsOfUndo);
}

void UndoManager::watchTarget(QObject* target)
{
    // One connection serves a target however many actions it has; a second would only repeat the
    // removal.
    if (!target || m_targetWatches.count(target))
        return;
    m_targetWatches.emplace(target, connect(target, &QObject::destroyed, this, [this, target] {
        removeAllActionsWithTarget(target);
    }));
}

} // namespace platform
