/*
 * Gives run-loop timing one replaceable source of time. Clients register once and are told when
 * the current clock is exchanged; a ManualClock also fires their due work as it advances. The
 * client list is not locked, unlike the atomic clock pointer.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <vector>

namespace platform {

namespace {

std::atomic<Clock*> currentClock{nullptr};

std::vector<ClockClient*>& clients()
{
    static std::vector<ClockClient*> list;
    return list;
}

} // namespace

Clock& Clock::current()
{
    Clock* clock = currentClock.load();
    return clock ? *clock : SystemClock::shared();
}

void Clock::setCurrent(Clock* clock)
{
    // Read before the exchange, so that clients can carry due times from the old time base to the
    // new one.
    const qint64 oldNow = current().nowMilliseconds();
    currentClock.store(clock);
    const qint64 newNow = current().nowMilliseconds();
    // A copy, because a client may add or remove clients while it is called.
    const std::vector<ClockClient*> snapshot = clients();
    for (ClockClient* client : snapshot)
        client->clockDidChange(oldNow, newNow);
}

void Clock::addClient(ClockClient* client)
{
    auto& list = clients();
    if (std::find(list.begin(), list.end(), client) == list.end())
        list.push_back(client);
}

void Clock::removeClient(ClockClient* client)
{
    auto& list = clients();
    list.erase(std::remove(list.begin(), list.end(), client), list.end());
}

SystemClock& SystemClock::shared()
{
    static SystemClock clock;
    return clock;
}

qint64 SystemClock::nowMilliseconds() const
{
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.elapsed();
}

ManualClock::~ManualClock()
{
    // setCurrent still reads this clock's time, so it has to run before the object is gone.
    if (currentClock.load() == this)
        setCurrent(nullptr);
}

void ManualClock::advance(qint64 milliseconds)
{
    const qint64 target = m_now + std::max<qint64>(milliseconds, 0);
    // The clients keep their due times on the current clock only.
    while (currentClock.load() == this) {
        ClockClient* next = nullptr;
        qint64 nextDue = 0;
        const std::vector<ClockClient*> snapshot = clients();
        for (ClockClient* client : snapshot) {
            const std::optional<qint64> due = client->nextDueMilliseconds();
            // A strict comparison lets the client registered first win a tie.
            if (due && (!next || *due < nextDue)) {
                next = client;
                nextDue = *due;
            }
        }
        if (!next || nextDue > target)
            break;
        // From 0, advance(100) with work due at 30 and 70 stops at both, then ends at 100. Overdue
        // work does not turn time back.
        m_now = std::max(m_now, nextDue);
        next->fireDue();
    }
    m_now = std::max(m_now, target);
}

} // namespace platform
