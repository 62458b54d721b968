/*
 * Pins down how UndoManager groups, names, runs and drops undo steps. The fixture's setter
 * registers its own inverse, so running an undo records the matching redo, and the other way
 * round. Steps come from explicit groups or from the event group, which opens at the first
 * registration and closes when the event loop runs. Warnings are counted through Qt's message
 * handler, and notifications are logged per manager to check their order.
 */
#include "platform/UndoManager.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <functional>

#include <memory>

using platform::Notification;
using platform::NotificationCenter;
using platform::UndoManager;

namespace {

// Counts qWarning lines for the life of the scope.
class WarningCounter {
public:
    // Starts from zero for each scope. While it lives, messages of every type are swallowed, not
    // passed to the handler before it.
    WarningCounter() : m_previous(qInstallMessageHandler(&WarningCounter::handle)) { s_count = 0; }
    ~WarningCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString&)
    {
        if (type == QtWarningMsg)
            ++s_count;
    }
    // Static because Qt takes a plain function as handler, which has no object to count in. Two
    // counters alive at once would share it, so use one at a time.
    static inline int s_count = 0;
    QtMessageHandler m_previous;
};

// A model value whose setter registers its own inverse, as model setters do.
class UndoManagerTest : public testing::Test {
protected:
    void setValue(int newValue, QObject* target = nullptr)
    {
        const int old = value;
        // Registered before the value changes, with the old value as the way back. Going from 1 to
        // 2 records setValue(1); running that records setValue(2), which is the redo. The target
        // is passed on, so the redo belongs to the same object as the undo.
        undo.registerUndoWithTarget(target, [this, old, target] { setValue(old, target); });
        value = newValue;
    }

    // One named step in a group of its own.
    void step(int newValue, const QString& name = {})
    {
        // An explicit group opened at level 0 is a step by itself even with grouping by event on,
        // so steps in a row stay apart without ending the turn.
        undo.beginUndoGrouping();
        setValue(newValue);
        if (!name.isEmpty())
            undo.setActionName(name);
        undo.endUndoGrouping();
    }

    // The event group is closed from the event loop, so a turn ends here by letting the pending
    // events run.
    void endTurn() { QCoreApplication::processEvents(); }

    UndoManager undo;
    int value = 0;
};

// Records the undo notifications of one manager.
struct NotificationLog {
    // An empty name stands for every notification of this manager. The observer is known by the
    // log's own address, so a log must stay where it was made.
    explicit NotificationLog(const UndoManager& manager)
    {
        NotificationCenter::defaultCenter().addObserver(this, QString(), &manager, [this](const Notification& n) {
            // Cuts the 13 letters of the prefix and the ending:
            // NSUndoManagerCheckpointNotification is logged as "Checkpoint".
            if (n.name.startsWith("NSUndoManager"))
                names << n.name.mid(13).remove("Notification");
        });
    }
    // The callback writes into names, so it has to be gone before the log is.
    ~NotificationLog() { NotificationCenter::defaultCenter().removeObserver(this); }
    QStringList names;
};

} // namespace

TEST_F(UndoManagerTest, UndoRegistersTheRedoAndRedoTheUndo)
{
    step(1, "Set One");
    step(2, "Set Two");
    ASSERT_TRUE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());

    undo.undo();
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(undo.canRedo());
    undo.undo();
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(undo.canUndo());

    undo.redo();
    EXPECT_EQ(value, 1);
    undo.redo();
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(undo.canRedo());

    // The cycle holds after a round trip.
    undo.undo();
    undo.undo();
    EXPECT_EQ(value, 0);
    undo.redo();
    EXPECT_EQ(value, 1);
}

TEST_F(UndoManagerTest, ActionsOfAGroupAreUndoneLastFirst)
{
    QStringList calls;
    undo.beginUndoGrouping();
    undo.registerUndoWithTarget(nullptr, [&] { calls << "first"; });
    undo.registerUndoWithTarget(nullptr, [&] { calls << "second"; });
    undo.endUndoGrouping();
    undo.undo();
    // Later actions may build on earlier ones, so a group is taken back in reverse.
    EXPECT_EQ(calls, (QStringList{"second", "first"}));
}

TEST_F(UndoManagerTest, NestedGroupsFoldIntoTheOuterGroup)
{
    // Without grouping by event no outer group is opened behind the test's back, and the levels
    // count just the groups opened here.
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    setValue(1);
    undo.beginUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 2);
    setValue(2);
    undo.setActionName("Inner");
    undo.endUndoGrouping();
    setValue(3);
    undo.setActionName("Move");
    undo.endUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 0);

    // The name given to the outer group wins over the one the inner group brought along.
    EXPECT_EQ(undo.undoActionName(), "Move");
    // One undo runs the inverses of both groups, taking the value through 2 and 1 back to 0.
    undo.undo();
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(undo.canUndo());
    undo.redo();
    EXPECT_EQ(value, 3);
}

TEST_F(UndoManagerTest, AJoiningGroupAddsToTheLastStepWhileItIsStillTheLast)
{
    step(1, "Set One");
    step(2, "Move");
    const quint64 afterMove = undo.stepSerial();
    // Reopens the "Move" step: it already holds the way back to 1, and the next change adds the
    // way back to 2.
    undo.beginUndoGroupingJoiningLastStep();
    EXPECT_EQ(undo.groupingLevel(), 1);
    setValue(3);
    undo.setActionName("Move");
    undo.endUndoGrouping();
    EXPECT_NE(undo.stepSerial(), afterMove) << "the joined step is a new state of the stack";

    // One undo takes the whole burst back, last change first, and one redo brings it again.
    EXPECT_EQ(undo.undoActionName(), "Move");
    undo.undo();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(undo.undoActionName(), "Set One");
    undo.redo();
    EXPECT_EQ(value, 3);

    // Every change to the stacks moves the serial on.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a new step", [this] { step(4); }},
        {"an undo", [this] { undo.undo(); }},
        {"a redo", [this] { undo.redo(); }},
        {"a registration that drops the redo", [this] { undo.undo(); step(5); }},
        {"removing everything", [this] { undo.removeAllActions(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        const quint64 before = undo.stepSerial();
        c.make();
        EXPECT_NE(undo.stepSerial(), before);
    }
}

TEST_F(UndoManagerTest, AJoiningGroupWithNothingToJoinOrInsideAGroupIsAPlainGroup)
{
    // The stack is still empty, so there is no step to join and the group becomes the first one.
    undo.beginUndoGroupingJoiningLastStep();
    setValue(1);
    undo.endUndoGrouping();
    step(2, "Two");

    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    setValue(3);
    // Inside an open group this is a plain nested group. Had it joined step "Two", the first undo
    // below would go back further than 2.
    undo.beginUndoGroupingJoiningLastStep();
    EXPECT_EQ(undo.groupingLevel(), 2);
    setValue(4);
    undo.endUndoGrouping();
    undo.setActionName("Outer");
    undo.endUndoGrouping();

    undo.undo();
    EXPECT_EQ(value, 2) << "the group inside another joined nothing before it";
    undo.undo();
    EXPECT_EQ(value, 1);
    undo.undo();
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(UndoManagerTest, GroupingByEventMakesOneStepPerTurn)
{
    ASSERT_TRUE(undo.groupsByEvent());
    setValue(1);
    setValue(2);
    EXPECT_EQ(undo.groupingLevel(), 1);
    // The event group is still open, yet its changes can already be undone.
    EXPECT_TRUE(undo.canUndo());
    endTurn();
    EXPECT_EQ(undo.groupingLevel(), 0);

    setValue(3);
    endTurn();
    // The first turn holds the changes to 1 and 2, the second the change to 3. So the undos give 2
    // and then 0.
    undo.undo();
    EXPECT_EQ(value, 2);
    undo.undo();
    EXPECT_EQ(value, 0);
}

TEST_F(UndoManagerTest, AGroupOpenedInsideTheEventGroupKeepsItOpenUntilItEnds)
{
    setValue(1);
    undo.beginUndoGrouping();
    setValue(2);
    // The event group cannot close while a group inside it is open. It stays open over the turn,
    // and the change to 3 joins the same step.
    endTurn();
    EXPECT_EQ(undo.groupingLevel(), 2);
    setValue(3);
    undo.endUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 1);
    endTurn();
    EXPECT_EQ(undo.groupingLevel(), 0);
    undo.undo();
    EXPECT_EQ(value, 0);
}

TEST_F(UndoManagerTest, UndoClosesTheEventGroupFirst)
{
    step(1, "Before");
    setValue(2);
    setValue(3);
    // Made after the changes, so the log holds only what undo() itself causes.
    NotificationLog log(undo);
    undo.undo();
    // Both changes of the open event group go back at once, from 3 to 1.
    EXPECT_EQ(value, 1);
    EXPECT_EQ(undo.groupingLevel(), 0);
    EXPECT_EQ(log.names, (QStringList{"Checkpoint", "WillCloseUndoGroup", "DidCloseUndoGroup", "WillUndoChange",
                                      "DidUndoChange"}));
    endTurn(); // the pending close finds nothing to do
    undo.undo();
    EXPECT_EQ(value, 0);
}

TEST_F(UndoManagerTest, UndoWithAManuallyOpenedGroupIsRefused)
{
    step(1);
    undo.beginUndoGrouping();
    setValue(2);
    {
        // In a scope of its own, so the usual message handler is back before the checks below.
        WarningCounter warnings;
        undo.undo();
        undo.redo();
        undo.undoNestedGroup();
        EXPECT_EQ(warnings.count(), 3);
    }
    // A refused call changes neither the value nor the open group, which can still be ended and
    // undone as usual.
    EXPECT_EQ(value, 2);
    EXPECT_EQ(undo.groupingLevel(), 1);

    undo.endUndoGrouping();
    undo.undo();
    EXPECT_EQ(value, 1);
    undo.undo();
    EXPECT_EQ(value, 0);
}

TEST_F(UndoManagerTest, ActionNamesAndMenuTitles)
{
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo");
    EXPECT_EQ(undo.redoMenuItemTitle(), "Redo");

    step(1, "Move");
    EXPECT_EQ(undo.undoActionName(), "Move");
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Move");
    undo.undo();
    // With nothing left to undo the name is empty; it has moved to the redo side together with the
    // step.
    EXPECT_EQ(undo.undoActionName(), QString());
    EXPECT_EQ(undo.redoActionName(), "Move");
    EXPECT_EQ(undo.redoMenuItemTitle(), "Redo Move");
    undo.redo();
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Move");

    // Without an open group the name goes to the last step.
    undo.setActionName("Set Style");
    EXPECT_EQ(undo.undoActionName(), "Set Style");

    // An unnamed step shows the plain title.
    step(2);
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo");

    // The event group is named while it is still open.
    setValue(3);
    undo.setActionName("Create");
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Create");
    endTurn();
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Create");
}

TEST_F(UndoManagerTest, ANameSetWhileUndoingNamesTheRedo)
{
    undo.beginUndoGrouping();
    undo.registerUndoWithTarget(nullptr, [this] {
        EXPECT_TRUE(undo.isUndoing());
        // Registered during an undo, so it goes into the redo step being collected, and the name
        // set next belongs to that step instead of "Original".
        undo.registerUndoWithTarget(nullptr, [] {});
        undo.setActionName("Renamed");
    });
    undo.setActionName("Original");
    undo.endUndoGrouping();
    undo.undo();
    EXPECT_FALSE(undo.isUndoing());
    EXPECT_EQ(undo.redoActionName(), "Renamed");
}

TEST_F(UndoManagerTest, RedoIsClearedByANewRegistrationButNotByRedoing)
{
    step(1);
    step(2);
    undo.undo();
    undo.undo();
    undo.redo();
    EXPECT_TRUE(undo.canRedo()); // what redo registers keeps the rest of the redo stack

    // A fresh change after an undo leaves the redo of step 2 nothing to build on, so it is
    // dropped. The undo then returns to 1.
    step(5);
    EXPECT_FALSE(undo.canRedo());
    undo.undo();
    EXPECT_EQ(value, 1);
}

TEST_F(UndoManagerTest, LevelsOfUndoDropTheOldestSteps)
{
    step(1);
    step(2);
    step(3);
    undo.setLevelsOfUndo(2);
    EXPECT_EQ(undo.levelsOfUndo(), 2);
    // With room for two steps, the limit has dropped step 1 and this one pushes out step 2. Two
    // undos lead from 4 to 3 to 2, and no further.
    step(4);
    undo.undo();
    undo.undo();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(value, 2);
    undo.redo();
    undo.redo();
    EXPECT_EQ(value, 4);

    // Zero means no limit. The two redone steps and the five new ones make seven, and undoing them
    // all ends at 2 again.
    undo.setLevelsOfUndo(0);
    for (int i = 5; i < 10; ++i)
        step(i);
    for (int i = 0; i < 7; ++i)
        undo.undo();
    EXPECT_EQ(value, 2);
}

TEST_F(UndoManagerTest, DisabledRegistrationNestsAndRecordsNothing)
{
    undo.disableUndoRegistration();
    undo.disableUndoRegistration();
    EXPECT_FALSE(undo.isUndoRegistrationEnabled());
    step(1);
    undo.enableUndoRegistration();
    // Disabled twice and enabled once, so registration is still off. The value changes to 2, but
    // there is no way back to an earlier one.
    step(2);
    EXPECT_FALSE(undo.canUndo());
    undo.enableUndoRegistration();
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
    step(3);
    undo.undo();
    EXPECT_EQ(value, 2);

    WarningCounter warnings;
    // One enable too many is reported and leaves the count at zero; a later disable therefore
    // still works.
    undo.enableUndoRegistration();
    EXPECT_EQ(warnings.count(), 1);
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
}

TEST_F(UndoManagerTest, EmptyGroupsAreDiscarded)
{
    undo.beginUndoGrouping();
    undo.beginUndoGrouping();
    undo.endUndoGrouping();
    undo.endUndoGrouping();
    EXPECT_FALSE(undo.canUndo());

    step(1, "Kept");
    undo.beginUndoGrouping();
    // The name goes with the discarded group and must not end up on the "Kept" step.
    undo.setActionName("Empty");
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Kept");
}

TEST_F(UndoManagerTest, NotificationsAroundGroupsUndoAndRedo)
{
    NotificationLog log(undo);
    undo.beginUndoGrouping();
    undo.beginUndoGrouping();
    setValue(1);
    undo.endUndoGrouping();
    undo.endUndoGrouping();
    // Opening the outer group posts no checkpoint, but opening the inner one does. Each end posts
    // a checkpoint before its pair of closing notifications, and the change itself posts nothing.
    EXPECT_EQ(log.names, (QStringList{"DidOpenUndoGroup", "Checkpoint", "DidOpenUndoGroup", "Checkpoint",
                                      "WillCloseUndoGroup", "DidCloseUndoGroup", "Checkpoint",
                                      "WillCloseUndoGroup", "DidCloseUndoGroup"}));

    log.names.clear();
    QStringList seen;
    // Watches the same manager under a second observer key, to record the value at the moment each
    // notification arrives.
    NotificationCenter::defaultCenter().addObserver(&seen, QString(), &undo, [&](const Notification& n) {
        if (n.name == platform::UndoManagerWillUndoChangeNotification)
            seen << QString("will undo: value %1, undoing %2").arg(value).arg(undo.isUndoing());
        if (n.name == platform::UndoManagerDidUndoChangeNotification)
            seen << QString("did undo: value %1, undoing %2").arg(value).arg(undo.isUndoing());
    });
    undo.undo();
    undo.redo();
    EXPECT_EQ(log.names, (QStringList{"WillUndoChange", "DidUndoChange", "WillRedoChange", "DidRedoChange"}));
    // Both arrive outside the time in which isUndoing() is true: before the first action runs and
    // after the last one is done.
    EXPECT_EQ(seen, (QStringList{"will undo: value 1, undoing 0", "did undo: value 0, undoing 0"}));
    NotificationCenter::defaultCenter().removeObserver(&seen);

    log.names.clear();
    // Called for its side effect: the test for a redo posts a checkpoint first.
    undo.canRedo();
    EXPECT_EQ(log.names, (QStringList{"Checkpoint"}));

    // Nothing to undo: nothing is posted.
    UndoManager empty;
    NotificationLog emptyLog(empty);
    empty.undo();
    empty.redo();
    EXPECT_TRUE(emptyLog.names.isEmpty());
}

TEST_F(UndoManagerTest, ACheckpointObserverMayRegisterBeforeRedoIsTested)
{
    step(1);
    undo.undo();
    NotificationCenter::defaultCenter().addObserver(this, platform::UndoManagerCheckpointNotification, &undo,
                                                    [this](const Notification&) {
                                                        // Ending the group in step() posts a checkpoint
                                                        // again, now at level 1. Without this test the
                                                        // observer would call itself without end.
                                                        if (undo.groupingLevel() == 0)
                                                            step(7);
                                                    });
    // The observer's new step clears the redo stack, so the answer is right only if the checkpoint
    // comes before the test.
    EXPECT_FALSE(undo.canRedo());
    NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(UndoManagerTest, RemovingActionsOfATarget)
{
    QObject kept, removed;
    undo.beginUndoGrouping();
    setValue(1, &kept);
    setValue(2, &removed);
    undo.endUndoGrouping();
    undo.beginUndoGrouping();
    setValue(3, &removed);
    undo.endUndoGrouping();

    // Takes the way back to 1 out of the first group and the way back to 2, which empties the
    // second. One undo then runs the kept action, from 3 straight to 0.
    undo.removeAllActionsWithTarget(&removed);
    undo.undo();
    EXPECT_EQ(value, 0); // the emptied step is gone; the kept action ran
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(UndoManagerTest, ADestroyedTargetTakesItsActionsWithIt)
{
    auto figure = std::make_unique<QObject>();
    bool ranForDestroyed = false;
    step(1);
    undo.beginUndoGrouping();
    undo.registerUndoWithTarget(figure.get(), [&] { ranForDestroyed = true; });
    undo.endUndoGrouping();
    figure.reset();
    // The step of the destroyed target is gone, so this one undo reaches step 1. Otherwise it
    // would be spent on an empty step and the value would stay 1.
    undo.undo();
    EXPECT_FALSE(ranForDestroyed);
    EXPECT_EQ(value, 0);
}

TEST_F(UndoManagerTest, AnActionMayRemoveLaterActionsOfTheGroupBeingUndone)
{
    QObject doomed;
    QStringList calls;
    undo.beginUndoGrouping();
    undo.registerUndoWithTarget(&doomed, [&] { calls << "doomed"; });
    // Registered last and so run first, while "doomed" is still waiting in the same group. The
    // manager has to notice changes to the group it is working through.
    undo.registerUndoWithTarget(nullptr, [&] {
        calls << "remover";
        undo.removeAllActionsWithTarget(&doomed);
    });
    undo.endUndoGrouping();
    undo.undo();
    EXPECT_EQ(calls, (QStringList{"remover"}));

    step(1);
    undo.beginUndoGrouping();
    undo.registerUndoWithTarget(nullptr, [&] { calls << "after reset"; });
    // Clears everything in the middle of an undo: the action still waiting, step 1 below it, and
    // the redo being collected.
    undo.registerUndoWithTarget(nullptr, [&] { undo.removeAllActions(); });
    undo.endUndoGrouping();
    undo.undo();
    EXPECT_EQ(calls, (QStringList{"remover"}));
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
}

TEST_F(UndoManagerTest, RemoveAllActionsClearsAndEnablesRegistration)
{
    step(1);
    step(2);
    undo.undo();
    undo.disableUndoRegistration();
    undo.removeAllActions();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
    // The disable before it was not matched by an enable, and removing all actions resets that as
    // well.
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
}

TEST_F(UndoManagerTest, UndoNestedGroupAndReentrantUndo)
{
    step(1);
    undo.beginUndoGrouping();
    // During an undo a group is open to collect the redo, hence level 1. A second undo and an end
    // of that group from inside the action are each refused with a warning.
    undo.registerUndoWithTarget(nullptr, [this] {
        WarningCounter warnings;
        undo.undo();
        undo.endUndoGrouping(); // the collecting group is not the caller's
        EXPECT_EQ(warnings.count(), 2);
        EXPECT_EQ(undo.groupingLevel(), 1);
    });
    undo.endUndoGrouping();
    undo.undoNestedGroup();
    // The step just undone did not touch the value. Step 1 was left for the next call, as the
    // refused undo did not take it.
    EXPECT_EQ(value, 1);
    undo.undoNestedGroup();
    EXPECT_EQ(value, 0);
}

TEST_F(UndoManagerTest, RegistrationOutsideAGroupWithoutEventGroupingIsReportedAndKept)
{
    undo.setGroupsByEvent(false);
    WarningCounter warnings;
    setValue(1);
    setValue(2);
    EXPECT_EQ(warnings.count(), 2);
    EXPECT_EQ(undo.groupingLevel(), 0);
    // Each registration without a group became a step of its own, so this takes back the change to
    // 2 alone.
    undo.undo();
    EXPECT_EQ(value, 1);
}

TEST_F(UndoManagerTest, UnbalancedEndIsReported)
{
    WarningCounter warnings;
    undo.endUndoGrouping();
    EXPECT_EQ(warnings.count(), 1);
    // The surplus end must not push the level below zero, or the next group would not count as the
    // outermost.
    EXPECT_EQ(undo.groupingLevel(), 0);
}

TEST_F(UndoManagerTest, ChangedIsSignalledForMenuRefresh)
{
    int changes = 0;
    QObject::connect(&undo, &UndoManager::changed, [&] { ++changes; });
    step(1, "Move");
    const int afterStep = changes;
    // Lower bounds, not exact counts: how often one operation signals is left open, as long as
    // menus hear of it.
    EXPECT_GE(afterStep, 1);
    undo.undo();
    EXPECT_GT(changes, afterStep);
    const int afterUndo = changes;
    undo.redo();
    EXPECT_GT(changes, afterUndo);
}
