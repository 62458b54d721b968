#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

namespace platform {

// Default work waits while a modal window, alert or panel is up; modal-panel
// work runs only while one is up; common work runs in both.
enum class RunLoopMode { Default, ModalPanel, Common };

using PerformToken = quint64;

// The main thread's run loop on top of Qt's event loop: delayed performs
// keyed by target, selector and argument, run-loop modes fed by the modal
// sessions, main-queue blocks and nested spinning. Time comes from
// Clock::current(); under a ManualClock only its advance() fires performs.
// Everything but performOnMainQueue and performOnMainThreadSync is for the
// main thread.
class RunLoop : public QObject, private ClockClient {
    Q_OBJECT
public:
    static RunLoop& main();

    // Runs `work` once, after the delay, in the given mode. A request whose
    // target is destroyed first never runs. Answers 0 when there is no work.
    PerformToken performAfterDelay(QObject* target, const QString& selector, double delaySeconds,
                                   std::function<void()> work, QVariant argument = {},
                                   RunLoopMode mode = RunLoopMode::Default);
    void cancelPerformRequest(PerformToken token);
    void cancelPreviousPerformRequestsWithTarget(QObject* target);
    // Cancels the target's requests of that selector whose argument equals
    // `argument` (a null argument matches only requests made without one).
    void cancelPreviousPerformRequestsWithTargetSelectorObject(QObject* target, const QString& selector,
                                                               const QVariant& argument);
    // The coalescing idiom: every pending request of the selector on the
    // target, whatever its argument, is replaced by this one.
    PerformToken cancelAndPerformSelector(QObject* target, const QString& selector, double delaySeconds,
                                          std::function<void()> work, QVariant argument = {});

    // From any thread: runs on the main thread on a later turn, in every
    // mode, in the order of the calls.
    void performOnMainQueue(std::function<void()> work);
    // From any thread: runs inline on the main thread, else waits for the
    // main thread to run it. False, without running it, when the
    // application shut down first.
    bool performOnMainThreadSync(std::function<void()> work);

    // Runs the loop in the default mode for that long (under a ManualClock
    // the clock advances instead of sleeping). Answers false, running
    // nothing, off the main thread.
    bool runForSeconds(double seconds);
    // Spins in slices until the condition holds (true) or the time-out has
    // passed (false). A negative or infinite time-out waits without limit.
    // The condition is tested first, so a condition that already holds
    // returns at once.
    bool runUntil(std::function<bool()> condition, double timeoutSeconds, double sliceSeconds = 0.05);

    // ModalPanel while a modal session is up and no spin started inside it
    // runs, else Default.
    RunLoopMode currentMode() const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Key {
        qint64 due = 0;
        PerformToken sequence = 0;
        bool operator<(const Key& other) const
        {
            return due != other.due ? due < other.due : sequence < other.sequence;
        }
    };
    struct Request {
        QObject* target = nullptr;
        QString selector;
        QVariant argument;
        RunLoopMode mode = RunLoopMode::Default;
        std::function<void()> work;
    };
    using Requests = std::map<Key, Request>;

    RunLoop();

    std::optional<qint64> nextDueMilliseconds() const override;
    void fireDue() override;
    void clockDidChange(qint64 oldNow, qint64 newNow) override;

    bool isEligible(RunLoopMode mode) const;
    Requests::iterator firstDue(qint64 now, PerformToken before);
    void removeRequestsIf(const std::function<bool(const Request&)>& predicate);
    void watchTarget(QObject* target);
    void unwatchTargetIfUnused(QObject* target);
    void arm();
    bool isMainThread() const;

    class SpinScope;
    Requests m_requests;
    std::unordered_map<QObject*, QMetaObject::Connection> m_targetWatches;
    std::vector<int> m_spinModalDepths;
    PerformToken m_nextSequence = 1;
    int m_timerId = 0;
};

} // namespace platform
