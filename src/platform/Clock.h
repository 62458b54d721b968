#pragma once

#include <QtGlobal>

#include <optional>

namespace platform {

// Something that keeps work due at clock times (the run loop's performs). A
// manual clock drives its clients; with the system clock they arm their own
// timers.
class ClockClient {
public:
    virtual ~ClockClient() = default;

    // The earliest due time of work that may run now, if any.
    virtual std::optional<qint64> nextDueMilliseconds() const = 0;
    // Runs the work that is due at the current time.
    virtual void fireDue() = 0;
    // The current clock was replaced: due times move to the new time base.
    virtual void clockDidChange(qint64 oldNow, qint64 newNow) = 0;
};

// The monotonic time that run-loop timing reads. Tests install a ManualClock
// so that delays and orders are checked without waiting.
class Clock {
public:
    virtual ~Clock() = default;

    virtual qint64 nowMilliseconds() const = 0;
    // True when time only moves by advance(), so no real timer may fire work.
    virtual bool isManual() const { return false; }

    static Clock& current();
    // nullptr restores the system clock.
    static void setCurrent(Clock* clock);

    static void addClient(ClockClient* client);
    static void removeClient(ClockClient* client);
};

class SystemClock : public Clock {
public:
    static SystemClock& shared();
    qint64 nowMilliseconds() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(qint64 startMilliseconds = 0) : m_now(startMilliseconds) {}
    ~ManualClock() override;

    qint64 nowMilliseconds() const override { return m_now; }
    bool isManual() const override { return true; }

    // Moves time forward by `milliseconds` and fires everything that becomes
    // due on the way, in due-time order, then registration order; work that
    // fired work schedules inside the span fires as well. It does not return
    // while a perform keeps rescheduling itself with no delay.
    void advance(qint64 milliseconds);

private:
    qint64 m_now;
};

} // namespace platform
