/*
 * Drives the process-wide run loop through hand-moved time and checks which callbacks ran, and in
 * what order. The fixture installs a manual clock, so a delay passes when a test advances that
 * clock or spins the loop, not while the test waits. Callbacks append labels to a shared list,
 * which is compared after each step. Modal session scopes held by a test decide which modes may
 * fire. The last three tests skip the fixture and start on whatever clock the loop uses without
 * it.
 */
#include "platform/RunLoop.h"

#include "platform/ModalSessions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

using platform::Clock;
using platform::ManualClock;
using platform::ModalSessions;
using platform::ModalSessionScope;
using platform::RunLoop;
using platform::RunLoopMode;

namespace {

// The loop outlives each test while the clock, list and targets do not. Requests still pending at
// the end go away with their target. Both targets are declared after the list, so they are
// destroyed first and no leftover callback can append to a dead list.
class RunLoopTest : public testing::Test {
protected:
    void SetUp() override { Clock::setCurrent(&clock); }
    // The loop's clock is a plain pointer to a fixture member, so it must be unset before that
    // member is destroyed.
    void TearDown() override { Clock::setCurrent(nullptr); }

    // The closure owns a copy of the label but reaches the list through the fixture, and it
    // appends when it runs, not when it is scheduled.
    std::function<void()> record(const QString& label)
    {
        return [this, label] { fired << label; };
    }

    RunLoop& loop = RunLoop::main();
    ManualClock clock;
    QStringList fired;
    QObject target;
    QObject otherTarget;
};

} // namespace

TEST_F(RunLoopTest, DelayedPerformsFireInDueOrderThenRegistrationOrder)
{
    // Registered out of due order on purpose: 300, 100, 200 and 200 ms. The first advance stops at
    // 150 and reaches "a" alone; the second ends at exactly 300, which still includes "c". The tie
    // at 200 is settled by registration, even across targets.
    loop.performAfterDelay(&target, "c", 0.3, record("c"));
    loop.performAfterDelay(&target, "a", 0.1, record("a"));
    loop.performAfterDelay(&otherTarget, "b", 0.2, record("b1"));
    loop.performAfterDelay(&target, "b", 0.2, record("b2"));

    clock.advance(150);
    EXPECT_EQ(fired, (QStringList{"a"}));
    clock.advance(150);
    EXPECT_EQ(fired, (QStringList{"a", "b1", "b2", "c"}));
}

TEST_F(RunLoopTest, OnlyTheManualClockFiresPerformsAndOnlyWhenDue)
{
    loop.performAfterDelay(&target, "now", 0.0, record("now"));
    loop.performAfterDelay(&target, "later", 1.0, record("later"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired.isEmpty());

    // Advancing by zero moves no time but still fires what is already due, which processing events
    // alone did not do.
    clock.advance(0);
    EXPECT_EQ(fired, (QStringList{"now"}));
    clock.advance(999);
    EXPECT_EQ(fired, (QStringList{"now"}));
    clock.advance(1);
    EXPECT_EQ(fired, (QStringList{"now", "later"}));
}

TEST_F(RunLoopTest, PerformsScheduledByPerformsFireWithinTheSpan)
{
    // Time inside a callback is its own due time, not the end of the span. The nested requests
    // count from 100 ms and fall due at 100, 200 and 1100, so the first two fit into the 250 ms
    // span and the third does not.
    loop.performAfterDelay(&target, "first", 0.1, [&] {
        fired << "first";
        loop.performAfterDelay(&target, "again", 0.0, record("again"));
        loop.performAfterDelay(&target, "inside", 0.1, record("inside"));
        loop.performAfterDelay(&target, "beyond", 1.0, record("beyond"));
    });
    clock.advance(250);
    EXPECT_EQ(fired, (QStringList{"first", "again", "inside"}));
}

TEST_F(RunLoopTest, CancellingRemovesExactlyTheMatchingRequests)
{
    // Each row gets the loop, the first target and the token of the "open" request, and uses what
    // its way of cancelling needs. The expected list holds the survivors in registration order,
    // since all five requests share one due time.
    struct Case {
        const char* name;
        std::function<void(RunLoop&, QObject*, platform::PerformToken)> cancel;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"by target",
         [](RunLoop& l, QObject* t, platform::PerformToken) { l.cancelPreviousPerformRequestsWithTarget(t); },
         {"other-refresh"}},
        {"by target, selector and argument",
         [](RunLoop& l, QObject* t, platform::PerformToken) {
             l.cancelPreviousPerformRequestsWithTargetSelectorObject(t, "refresh", QVariant(1));
         },
         {"refresh-none", "refresh-2", "open", "other-refresh"}},
        {"a null argument matches only requests without one",
         [](RunLoop& l, QObject* t, platform::PerformToken) {
             l.cancelPreviousPerformRequestsWithTargetSelectorObject(t, "refresh", QVariant());
         },
         {"refresh-1", "refresh-2", "open", "other-refresh"}},
        {"an unknown selector matches nothing",
         [](RunLoop& l, QObject* t, platform::PerformToken) {
             l.cancelPreviousPerformRequestsWithTargetSelectorObject(t, "missing", QVariant(1));
         },
         {"refresh-none", "refresh-1", "refresh-2", "open", "other-refresh"}},
        {"by token",
         [](RunLoop& l, QObject*, platform::PerformToken token) { l.cancelPerformRequest(token); },
         {"refresh-none", "refresh-1", "refresh-2", "other-refresh"}},
        {"a null target matches nothing",
         [](RunLoop& l, QObject*, platform::PerformToken) { l.cancelPreviousPerformRequestsWithTarget(nullptr); },
         {"refresh-none", "refresh-1", "refresh-2", "open", "other-refresh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every request of a row is either cancelled or fired by the 100 ms advance, so clearing
        // the list is enough to start the next row afresh.
        fired.clear();
        loop.performAfterDelay(&target, "refresh", 0.1, record("refresh-none"));
        loop.performAfterDelay(&target, "refresh", 0.1, record("refresh-1"), 1);
        loop.performAfterDelay(&target, "refresh", 0.1, record("refresh-2"), 2);
        const auto token = loop.performAfterDelay(&target, "open", 0.1, record("open"));
        // Shares selector and argument with "refresh-1" and differs in target alone, so its
        // survival in every row shows that the target is part of the match.
        loop.performAfterDelay(&otherTarget, "refresh", 0.1, record("other-refresh"), 1);
        c.cancel(loop, &target, token);
        clock.advance(100);
        EXPECT_EQ(fired, c.expected);
    }
}

TEST_F(RunLoopTest, CancelAndPerformCoalescesAndRestartsTheWait)
{
    // Any argument of the same selector is replaced; other selectors and
    // other targets are left alone.
    loop.cancelAndPerformSelector(&target, "search", 0.5, record("search-1"), 1);
    loop.performAfterDelay(&target, "other", 0.5, record("other"));
    loop.performAfterDelay(&otherTarget, "search", 0.5, record("other-target"));
    clock.advance(300);
    loop.cancelAndPerformSelector(&target, "search", 0.5, record("search-2"), 2);
    clock.advance(300);
    loop.cancelAndPerformSelector(&target, "search", 0.5, record("search-3"));
    // The replacements came at 300 and 600 ms, moving the due time from 500 to 800 and then to
    // 1100. This advance ends at 1099, one short. The two untouched requests fired at their
    // original 500.
    clock.advance(499);
    EXPECT_EQ(fired, (QStringList{"other", "other-target"}));
    clock.advance(1);
    EXPECT_EQ(fired, (QStringList{"other", "other-target", "search-3"}));
    // A replaced request that was merely postponed would show up in this long stretch.
    clock.advance(5000);
    EXPECT_EQ(fired.count("search-3"), 1);
}

TEST_F(RunLoopTest, ADestroyedTargetsPerformsNeverFire)
{
    auto doomed = std::make_unique<QObject>();
    auto killedByPerform = std::make_unique<QObject>();
    loop.performAfterDelay(doomed.get(), "refresh", 0.1, record("doomed"));
    // Due together with its victim but registered first, so it runs first. The target therefore
    // has to be checked just before each callback, not once for the whole pass, and "survivor"
    // shows that the pass carries on afterwards.
    loop.performAfterDelay(&target, "kill", 0.2, [&] { killedByPerform.reset(); });
    loop.performAfterDelay(killedByPerform.get(), "refresh", 0.2, record("killed in the same pass"));
    loop.performAfterDelay(&target, "survivor", 0.2, record("survivor"));
    doomed.reset();

    clock.advance(1000);
    EXPECT_EQ(fired, (QStringList{"survivor"}));
}

TEST_F(RunLoopTest, DefaultModeWaitsForTheLastModalSessionToEnd)
{
    // Held by pointer so that each session can be ended at a chosen point in the test.
    auto outer = std::make_unique<ModalSessionScope>();
    loop.performAfterDelay(&target, "second", 0.2, record("second"));
    loop.performAfterDelay(&target, "first", 0.1, record("first"));
    auto inner = std::make_unique<ModalSessionScope>();
    // Both requests fall due here but are held back. Ending the inner session releases nothing
    // while the outer one is open.
    clock.advance(1000);
    inner.reset();
    clock.advance(0);
    EXPECT_TRUE(fired.isEmpty());

    outer.reset();
    EXPECT_TRUE(fired.isEmpty()); // released on a later turn, not inside end()
    clock.advance(0);
    EXPECT_EQ(fired, (QStringList{"first", "second"}));
}

TEST_F(RunLoopTest, ModalPanelModeRunsOnlyWhileModalAndCommonAlways)
{
    // The empty braces stand for no argument, so that the mode can be given after them.
    loop.performAfterDelay(&target, "step", 0.0, record("panel"), {}, RunLoopMode::ModalPanel);
    loop.performAfterDelay(&target, "any", 0.0, record("common"), {}, RunLoopMode::Common);
    clock.advance(100);
    EXPECT_EQ(fired, (QStringList{"common"}));
    {
        ModalSessionScope modal;
        loop.performAfterDelay(&target, "any", 0.0, record("common while modal"), {}, RunLoopMode::Common);
        loop.performAfterDelay(&target, "default", 0.0, record("default"));
        // "panel" has been due since 0 ms and so precedes the common request made at 100.
        // "default" is due as well but waits for the scope to close.
        clock.advance(0);
        EXPECT_EQ(fired, (QStringList{"common", "panel", "common while modal"}));
        // Falls due after the session has ended, so the long advance below passes it by.
        loop.performAfterDelay(&target, "step", 0.1, record("late panel"), {}, RunLoopMode::ModalPanel);
    }
    clock.advance(1000);
    EXPECT_EQ(fired, (QStringList{"common", "panel", "common while modal", "default"}));
}

TEST_F(RunLoopTest, ASpinRunsTheDefaultModeEvenInsideAModalSession)
{
    ModalSessionScope modal;
    loop.performAfterDelay(&target, "default", 0.1, record("default"));
    loop.performAfterDelay(&target, "panel", 0.1, record("panel"), {}, RunLoopMode::ModalPanel);
    // Both requests are due 100 ms into the spin, but the spin serves the default mode and leaves
    // the panel one for the next advance. The mode reads as modal again once the spin returns.
    loop.runForSeconds(0.2);
    EXPECT_EQ(fired, (QStringList{"default"}));
    EXPECT_EQ(loop.currentMode(), RunLoopMode::ModalPanel);
    clock.advance(0);
    EXPECT_EQ(fired, (QStringList{"default", "panel"}));

    // An alert opened inside the spin is a modal session of its own.
    loop.performAfterDelay(&target, "step", 0.0, record("step in alert"), {}, RunLoopMode::ModalPanel);
    // The step is due before the alert, yet the spin skips it until this scope makes the loop
    // modal again. The nested zero advance then fires it from inside the callback.
    loop.performAfterDelay(&target, "alert", 0.1, [&] {
        ModalSessionScope alert;
        EXPECT_EQ(loop.currentMode(), RunLoopMode::ModalPanel);
        clock.advance(0);
    });
    loop.runForSeconds(0.2);
    EXPECT_EQ(fired, (QStringList{"default", "panel", "step in alert"}));
}

TEST_F(RunLoopTest, MainQueueKeepsTheOrderOfEachCaller)
{
    constexpr int count = 200;
    // Both lists are filled by blocks on the main thread, so they need no lock. They are kept
    // apart because the interleaving of the two callers is not fixed, just the order within each.
    QStringList fromWorker;
    QStringList fromMain;
    std::thread worker([&] {
        for (int i = 0; i < count; ++i)
            loop.performOnMainQueue([&fromWorker, i] {
                EXPECT_EQ(QThread::currentThread(), qApp->thread());
                fromWorker << QString::number(i);
            });
    });
    for (int i = 0; i < count; ++i)
        loop.performOnMainQueue([&fromMain, i] { fromMain << QString::number(i); });
    worker.join();
    EXPECT_TRUE(fromMain.isEmpty()); // never inline
    {
        ModalSessionScope modal; // the main queue runs in every mode
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(fromWorker.size(), count);
    ASSERT_EQ(fromMain.size(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(fromWorker[i], QString::number(i));
        EXPECT_EQ(fromMain[i], QString::number(i));
    }
}

TEST_F(RunLoopTest, PerformOnMainThreadSyncRunsInlineOrWaitsForTheMainThread)
{
    bool inlineRan = false;
    loop.performOnMainThreadSync([&] { inlineRan = true; });
    EXPECT_TRUE(inlineRan);

    std::atomic<bool> workerDone = false;
    QThread* ranOn = nullptr;
    std::thread worker([&] {
        loop.performOnMainThreadSync([&] { ranOn = QThread::currentThread(); });
        workerDone = true;
    });
    // The worker is blocked until the main thread serves its call, so the main thread has to spin
    // before it joins; joining first would deadlock.
    EXPECT_TRUE(loop.runUntil([&] { return workerDone.load(); }, -1, 0.01));
    worker.join();
    EXPECT_EQ(ranOn, qApp->thread());
}

TEST_F(RunLoopTest, RunForSecondsAdvancesTheManualClockAndServesTheMainQueue)
{
    const qint64 start = clock.nowMilliseconds();
    loop.performAfterDelay(&target, "inside", 1.5, record("inside"));
    loop.performAfterDelay(&target, "outside", 2.5, record("outside"));
    loop.performOnMainQueue(record("queued"));

    EXPECT_TRUE(loop.runForSeconds(2.0));
    EXPECT_EQ(clock.nowMilliseconds() - start, 2000);
    // "queued" comes first although it was added last, because the main queue is served before the
    // clock reaches 1500 ms.
    EXPECT_EQ(fired, (QStringList{"queued", "inside"}));
}

TEST_F(RunLoopTest, RunUntilStopsWhenTheConditionHoldsOrTimeRunsOut)
{
    bool ready = false;
    EXPECT_TRUE(loop.runUntil([] { return true; }, 5.0));
    EXPECT_EQ(clock.nowMilliseconds(), 0); // a condition that holds returns at once

    loop.performAfterDelay(&target, "ready", 0.3, [&] { ready = true; });
    // Slices of 50 ms land on 300 exactly, where the callback sets the flag and the wait ends far
    // short of its 30 seconds.
    EXPECT_TRUE(loop.runUntil([&] { return ready; }, 30.0, 0.05));
    EXPECT_EQ(clock.nowMilliseconds(), 300);

    // Six slices of 300 ms make 1800, and the seventh is shortened to 200, so the clock goes from
    // 300 to 2300.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 2.0, 0.3));
    EXPECT_EQ(clock.nowMilliseconds(), 2300); // the last slice is cut at the time-out

    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.0));
    EXPECT_EQ(clock.nowMilliseconds(), 2300);
}

TEST_F(RunLoopTest, NestedSpinningLetsOtherPerformsRun)
{
    bool settled = false;
    loop.performAfterDelay(&target, "wait", 0.1, [&] {
        fired << "waiting";
        // The spin moves time on from inside a callback, past the 100 ms that the outer advance
        // asked for. At 500 the other request fires and sets the flag, and only then does this
        // callback go on.
        EXPECT_TRUE(loop.runUntil([&] { return settled; }, 10.0, 0.05));
        fired << "done";
    });
    loop.performAfterDelay(&otherTarget, "settle", 0.5, [&] {
        settled = true;
        fired << "settled";
    });
    clock.advance(100);
    EXPECT_EQ(fired, (QStringList{"waiting", "settled", "done"}));
}

TEST(RunLoopSystemClock, PendingPerformsMoveToAnInstalledClock)
{
    RunLoop& loop = RunLoop::main();
    QObject target;
    bool fired = false;
    loop.performAfterDelay(&target, "late", 10.0, [&] { fired = true; });
    // The request was made before this clock existed and keeps its ten-second wait on it: 9000 ms
    // is too early, 10000 is enough.
    ManualClock clock;
    Clock::setCurrent(&clock);
    clock.advance(9000);
    EXPECT_FALSE(fired);
    clock.advance(1000);
    EXPECT_TRUE(fired);
    Clock::setCurrent(nullptr);
}

TEST(RunLoopSystemClock, ZeroDelayPerformsFireFromTheEventLoop)
{
    RunLoop& loop = RunLoop::main();
    QObject target;
    QStringList fired;
    loop.performAfterDelay(&target, "first", 0.0, [&] { fired << "first"; });
    loop.performAfterDelay(&target, "second", 0.0, [&] { fired << "second"; });
    // Without a manual clock, processing events is enough to fire requests that are due.
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, (QStringList{"first", "second"}));
}

TEST(RunLoopSystemClock, AReschedulingPerformDoesNotStarveTheEventLoop)
{
    RunLoop& loop = RunLoop::main();
    QObject target;
    int runs = 0;
    // Each run asks for another with no delay, so a loop that drained until nothing was due would
    // never return from the spins below.
    std::function<void()> again = [&] {
        ++runs;
        loop.performAfterDelay(&target, "again", 0.0, again);
    };
    loop.performAfterDelay(&target, "again", 0.0, again);
    for (int i = 0; i < 5; ++i)
        loop.runForSeconds(0.0);
    EXPECT_GE(runs, 1);
    // The pending copy refers to locals of this test, so the chain is cut here; the unchanged
    // count then proves that nothing was left.
    loop.cancelPreviousPerformRequestsWithTarget(&target);
    const int total = runs;
    loop.runForSeconds(0.0);
    EXPECT_EQ(runs, total);
}
