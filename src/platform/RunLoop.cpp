/*
 * Runs delayed work on the main thread and lets callers spin the event loop for a time or until a
 * condition holds. Requests wait in one map keyed by due time and sequence number, and a single
 * timer is set for the earliest one that the current mode allows. Whatever changes the requests,
 * the mode or the clock must call arm() afterwards, or the timer would be set for the wrong
 * moment. Under a manual clock no timer runs at all.
 */
#include "platform/RunLoop.h"

#include "platform/ModalSessions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QWaitCondition>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

// The negated test also turns NaN into 0. The cap lets infinity through as a large finite delay
// whose milliseconds still fit a qint64. For example, 0.25 gives 250 and 0.0004 rounds to 0.
qint64 toMilliseconds(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return std::llround(std::min(seconds, 1.0e12) * 1000.0);
}

} // namespace

// A spin runs in the default mode even inside a modal session; a modal
// session opened inside the spin switches back to the modal-panel mode.
class RunLoop::SpinScope {
public:
    explicit SpinScope(RunLoop& loop) : m_loop(loop)
    {
        m_loop.m_spinModalDepths.push_back(ModalSessions::shared().depth());
        // The new entry can change the current mode and so which request is next.
        m_loop.arm();
    }
    ~SpinScope()
    {
        // The entry must go first, so that arm() sees the mode of the surrounding spin.
        m_loop.m_spinModalDepths.pop_back();
        m_loop.arm();
    }
    SpinScope(const SpinScope&) = delete;
    SpinScope& operator=(const SpinScope&) = delete;

private:
    RunLoop& m_loop;
};

RunLoop& RunLoop::main()
{
    // Never destroyed: performs may still be pending when the application
    // object goes away.
    static RunLoop* loop = [] {
        // The first call may come from a worker thread. isMainThread() compares with the thread
        // this object lives in, so it is moved to the application's thread.
        auto* created = new RunLoop;
        if (auto* application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        return created;
    }();
    return *loop;
}

RunLoop::RunLoop()
{
    Clock::addClient(this);
    connect(&ModalSessions::shared(), &ModalSessions::depthChanged, this, [this] { arm(); });
}

PerformToken RunLoop::performAfterDelay(QObject* target, const QString& selector, double delaySeconds,
                                        std::function<void()> work, QVariant argument, RunLoopMode mode)
{
    Q_ASSERT(isMainThread());
    if (!work)
        return 0;
    // With the clock at 5000, a delay of 0.25 is due at 5250. A zero or negative delay is due at
    // once, but the work still does not run inside this call.
    const Key key{Clock::current().nowMilliseconds() + toMilliseconds(delaySeconds), m_nextSequence++};
    m_requests.emplace(key, Request{target, selector, std::move(argument), mode, std::move(work)});
    watchTarget(target);
    arm();
    return key.sequence;
}

void RunLoop::cancelPerformRequest(PerformToken token)
{
    // The token is only the second part of the key, so the map has to be searched. A token that
    // has already fired matches nothing.
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
        if (it->first.sequence == token) {
            // Read before erase() destroys the request; the unwatch must follow the erase, because
            // it looks for remaining requests.
            QObject* target = it->second.target;
            m_requests.erase(it);
            unwatchTargetIfUnused(target);
            arm();
            return;
        }
    }
}

void RunLoop::cancelPreviousPerformRequestsWithTarget(QObject* target)
{
    // Requests without a target are not matched by null; they can be cancelled only by token.
    if (!target)
        return;
    removeRequestsIf([target](const Request& request) { return request.target == target; });
}

void RunLoop::cancelPreviousPerformRequestsWithTargetSelectorObject(QObject* target, const QString& selector,
                                                                    const QVariant& argument)
{
    if (!target)
        return;
    removeRequestsIf([&](const Request& request) {
        return request.target == target && request.selector == selector && request.argument == argument;
    });
}

// Replaces pending requests with the same target and selector, whatever their argument, so a burst
// of calls leaves one request. Without a target nothing is replaced and each call adds another.
PerformToken RunLoop::cancelAndPerformSelector(QObject* target, const QString& selector, double delaySeconds,
                                               std::function<void()> work, QVariant argument)
{
    if (target)
        removeRequestsIf([&](const Request& request) {
            return request.target == target && request.selector == selector;
        });
    return performAfterDelay(target, selector, delaySeconds, std::move(work), std::move(argument));
}

void RunLoop::performOnMainQueue(std::function<void()> work)
{
    if (!work)
        return;
    // Queued even when called on the main thread. This work is not in m_requests, so the cancel
    // functions and the modes do not affect it.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

bool RunLoop::performOnMainThreadSync(std::function<void()> work)
{
    if (!work)
        return true;
    if (isMainThread()) {
        work();
        return true;
    }
    // Not a blocking queued call: a main thread that is shutting down (and
    // waiting for the workers) would never answer it.
    struct Call {
        QMutex mutex;
        QWaitCondition finished;
        bool done = false;
        bool abandoned = false;
    };
    // Shared by both sides, because the caller may give up and return while the queued lambda
    // still exists.
    auto call = std::make_shared<Call>();
    QMetaObject::invokeMethod(
        this,
        [call, work = std::move(work)] {
            {
                QMutexLocker lock(&call->mutex);
                if (call->abandoned)
                    return;
            }
            // Runs without the lock, so the waiting thread can wake up and look for a shutdown in
            // the meantime.
            work();
            QMutexLocker lock(&call->mutex);
            call->done = true;
            call->finished.wakeAll();
        },
        Qt::QueuedConnection);
    QMutexLocker lock(&call->mutex);
    while (!call->done) {
        if (QCoreApplication::closingDown() || !QCoreApplication::instance()) {
            call->abandoned = true;
            return false;
        }
        // Wakes at least every 100 ms to test for shutdown again. False tells the caller only that
        // it stopped waiting; work that had already begun runs on.
        call->finished.wait(&call->mutex, QDeadlineTimer(100));
    }
    return true;
}

bool RunLoop::runForSeconds(double seconds)
{
    if (!isMainThread())
        return false;
    SpinScope scope(*this);
    const qint64 milliseconds = toMilliseconds(seconds);
    Clock& clock = Clock::current();
    // Manual time moves only by advance(), so nothing is waited for. Events are handled before and
    // after the step.
    if (clock.isManual()) {
        QCoreApplication::processEvents();
        static_cast<ManualClock&>(clock).advance(milliseconds);
        QCoreApplication::processEvents();
        return true;
    }
    if (milliseconds == 0) {
        QCoreApplication::processEvents();
        // Runs due requests directly, since their timer event may not have been delivered yet.
        fireDue();
        return true;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(std::chrono::milliseconds(milliseconds));
    loop.exec();
    return true;
}

bool RunLoop::runUntil(std::function<bool()> condition, double timeoutSeconds, double sliceSeconds)
{
    if (!condition)
        return false;
    // Tested before the thread check, so a condition that already holds gives true on any thread.
    if (condition())
        return true;
    if (!isMainThread())
        return false;
    const bool unlimited = timeoutSeconds < 0 || std::isinf(timeoutSeconds);
    const qint64 deadline = Clock::current().nowMilliseconds() + (unlimited ? 0 : toMilliseconds(timeoutSeconds));
    // A slice below a millisecond would never move a manual clock.
    const qint64 slice = std::max<qint64>(toMilliseconds(sliceSeconds), 1);
    for (;;) {
        const qint64 now = Clock::current().nowMilliseconds();
        if (!unlimited && now >= deadline)
            return false;
        // The last step is cut to fit the deadline. On a manual clock, a timeout of 0.25 with
        // slices of 0.1 gives steps of 100, 100 and 50 ms, with the condition tested after each.
        const qint64 step = unlimited ? slice : std::min(slice, deadline - now);
        runForSeconds(static_cast<double>(step) / 1000.0);
        if (condition())
            return true;
    }
}

RunLoopMode RunLoop::currentMode() const
{
    const int depth = ModalSessions::shared().depth();
    // A spin begun at modal depth 1 records 1, so the mode is Default while the depth stays at 1.
    // A session opened inside raises it to 2, and the mode becomes ModalPanel.
    if (!m_spinModalDepths.empty() && depth <= m_spinModalDepths.back())
        return RunLoopMode::Default;
    return depth > 0 ? RunLoopMode::ModalPanel : RunLoopMode::Default;
}

void RunLoop::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QObject::timerEvent(event);
        return;
    }
    // Qt timers repeat, so it is stopped by hand. The id is cleared before fireDue(), as the work
    // may call arm() and start a new one.
    killTimer(m_timerId);
    m_timerId = 0;
    fireDue();
}

std::optional<qint64> RunLoop::nextDueMilliseconds() const
{
    for (const auto& [key, request] : m_requests)
        if (isEligible(request.mode))
            return key.due;
    return std::nullopt;
}

void RunLoop::fireDue()
{
    // One pass runs what was due when it started; work scheduled meanwhile
    // waits for the next pass, so a perform that reschedules itself cannot
    // starve the event loop.
    const qint64 now = Clock::current().nowMilliseconds();
    const PerformToken before = m_nextSequence;
    // Searches from the start each time, because the work may add or cancel requests and may
    // change the mode.
    for (auto it = firstDue(now, before); it != m_requests.end(); it = firstDue(now, before)) {
        // Taken out of the map before it runs, so the work can schedule or cancel freely without
        // touching the request being run.
        Request request = std::move(it->second);
        m_requests.erase(it);
        unwatchTargetIfUnused(request.target);
        request.work();
    }
    arm();
}

void RunLoop::clockDidChange(qint64 oldNow, qint64 newNow)
{
    // Shifts each due time to keep the remaining delay: due at 5250 with the clock going from 5000
    // to 9000 becomes 9250. Map keys cannot be changed in place, hence the new map.
    Requests moved;
    for (auto& [key, request] : m_requests)
        moved.emplace(Key{key.due - oldNow + newNow, key.sequence}, std::move(request));
    m_requests.swap(moved);
    arm();
}

bool RunLoop::isEligible(RunLoopMode mode) const
{
    return mode == RunLoopMode::Common || mode == currentMode();
}

RunLoop::Requests::iterator RunLoop::firstDue(qint64 now, PerformToken before)
{
    // Stops at the first key that is not yet due, which relies on the map being ordered by due
    // time.
    for (auto it = m_requests.begin(); it != m_requests.end() && it->first.due <= now; ++it)
        if (it->first.sequence < before && isEligible(it->second.mode))
            return it;
    return m_requests.end();
}

void RunLoop::removeRequestsIf(const std::function<bool(const Request&)>& predicate)
{
    // Targets are handled after the loop, once all matching requests are gone. A target listed
    // twice does no harm, as the second call finds no watch.
    std::vector<QObject*> targets;
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        if (predicate(it->second)) {
            targets.push_back(it->second.target);
            it = m_requests.erase(it);
        } else {
            ++it;
        }
    }
    for (QObject* target : targets)
        unwatchTargetIfUnused(target);
    arm();
}

void RunLoop::watchTarget(QObject* target)
{
    if (!target || m_targetWatches.count(target))
        return;
    m_targetWatches.emplace(target, connect(target, &QObject::destroyed, this, [this, target] {
        // Removed first, so the unwatchTargetIfUnused() call that follows finds nothing to
        // disconnect from the dying object.
        m_targetWatches.erase(target);
        removeRequestsIf([target](const Request& request) { return request.target == target; });
    }));
}

void RunLoop::unwatchTargetIfUnused(QObject* target)
{
    if (!target)
        return;
    for (const auto& [key, request] : m_requests)
        if (request.target == target)
            return;
    if (auto it = m_targetWatches.find(target); it != m_targetWatches.end()) {
        disconnect(it->second);
        m_targetWatches.erase(it);
    }
}

void RunLoop::arm()
{
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    Clock& clock = Clock::current();
    if (clock.isManual())
        return;
    const std::optional<qint64> due = nextDueMilliseconds();
    if (!due)
        return;
    // An overdue request gets a wait of 0 and runs from the event loop, not from within arm().
    const qint64 wait = std::max<qint64>(*due - clock.nowMilliseconds(), 0);
    m_timerId = startTimer(std::chrono::milliseconds(wait), Qt::PreciseTimer);
}

bool RunLoop::isMainThread() const
{
    return QThread::currentThread() == thread();
}

} // namespace platform
