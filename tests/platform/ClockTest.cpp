/*
 * Exercises the process-wide current clock and its manually advanced form. Schedule registers
 * itself as a client, stores work under an absolute due time read from the current clock, and is
 * then asked for its next due time and told to fire. Because that time is fixed when work is
 * added, the firing tests install their ManualClock before calling at(). A ManualClock destroyed
 * while installed gives way to the system clock, so tests can end without uninstalling theirs.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <map>
#include <utility>

using platform::Clock;
using platform::ClockClient;
using platform::ManualClock;
using platform::SystemClock;

namespace {

// A minimal scheduler on the current clock, ordered by due time, then by
// registration.
class Schedule : public ClockClient {
public:
    Schedule() { Clock::addClient(this); }
    ~Schedule() override { Clock::removeClient(this); }

    void at(qint64 delay, std::function<void()> work)
    {
        // The running number keeps keys unique, so two works due at the same time are both stored
        // and stay in order: "b1" and "b2" below become (200, 2) and (200, 3).
        m_items.emplace(std::make_pair(Clock::current().nowMilliseconds() + delay, m_next++), std::move(work));
    }

    std::optional<qint64> nextDueMilliseconds() const override
    {
        if (m_items.empty())
            return std::nullopt;
        return m_items.begin()->first.first;
    }

    void fireDue() override
    {
        const qint64 now = Clock::current().nowMilliseconds();
        while (!m_items.empty() && m_items.begin()->first.first <= now) {
            // Taken out of the map before it runs, because the work may call at() and change the
            // map. The loop looks at begin() afresh, so work added for the current instant still
            // fires in this call.
            auto work = std::move(m_items.begin()->second);
            m_items.erase(m_items.begin());
            work();
        }
    }

    void clockDidChange(qint64 oldNow, qint64 newNow) override { changes.emplace_back(oldNow, newNow); }

    std::vector<std::pair<qint64, qint64>> changes;

private:
    std::map<std::pair<qint64, int>, std::function<void()>> m_items;
    int m_next = 0;
};

} // namespace

TEST(Clock, CurrentIsTheSystemClockUnlessOneIsInstalled)
{
    EXPECT_EQ(&Clock::current(), &SystemClock::shared());
    EXPECT_FALSE(Clock::current().isManual());
    {
        ManualClock manual(500);
        Clock::setCurrent(&manual);
        EXPECT_EQ(&Clock::current(), &manual);
        EXPECT_EQ(Clock::current().nowMilliseconds(), 500);
        Clock::setCurrent(nullptr);
        EXPECT_EQ(&Clock::current(), &SystemClock::shared());
        Clock::setCurrent(&manual);
    }
    // A manual clock that goes away while installed must not be left behind.
    EXPECT_EQ(&Clock::current(), &SystemClock::shared());
}

TEST(Clock, SystemClockIsMonotonic)
{
    const qint64 first = SystemClock::shared().nowMilliseconds();
    EXPECT_GE(SystemClock::shared().nowMilliseconds(), first);
}

TEST(Clock, ClientsHearOfAClockChangeWithBothTimes)
{
    Schedule schedule;
    ManualClock manual(1000);
    const qint64 systemBefore = SystemClock::shared().nowMilliseconds();
    Clock::setCurrent(&manual);
    ASSERT_EQ(schedule.changes.size(), 1u);
    // Only a lower bound can be checked, since the system clock may move on between the reading
    // above and the change.
    EXPECT_GE(schedule.changes[0].first, systemBefore);
    EXPECT_EQ(schedule.changes[0].second, 1000);
    Clock::setCurrent(nullptr);
    ASSERT_EQ(schedule.changes.size(), 2u);
    EXPECT_EQ(schedule.changes[1].first, 1000);
}

TEST(ClockManual, AdvanceFiresInDueOrderThenRegistrationOrder)
{
    ManualClock manual;
    Clock::setCurrent(&manual);
    Schedule schedule;
    QStringList fired;
    const auto record = [&](const QString& label) {
        // The label carries the time the clock shows while the work runs. "a@100" out of
        // advance(150) proves that the clock stops at each due time instead of jumping to the end.
        return [&fired, &manual, label] { fired << label + QLatin1Char('@') + QString::number(manual.nowMilliseconds()); };
    };
    schedule.at(300, record("c"));
    schedule.at(100, record("a"));
    schedule.at(200, record("b1"));
    schedule.at(200, record("b2"));

    manual.advance(150);
    EXPECT_EQ(fired, (QStringList{"a@100"}));
    EXPECT_EQ(manual.nowMilliseconds(), 150);

    manual.advance(150);
    EXPECT_EQ(fired, (QStringList{"a@100", "b1@200", "b2@200", "c@300"}));
    EXPECT_EQ(manual.nowMilliseconds(), 300);
}

TEST(ClockManual, WorkScheduledByFiredWorkFiresWhenInsideTheSpan)
{
    ManualClock manual;
    Clock::setCurrent(&manual);
    Schedule schedule;
    QStringList fired;
    // These run at time 100, so they fall due at 100, 200 and 600. advance(250) covers the first
    // two, and the further 350 ends exactly on 600, which still counts as due.
    schedule.at(100, [&] {
        fired << "first";
        schedule.at(0, [&] { fired << "same instant"; });
        schedule.at(100, [&] { fired << "inside"; });
        schedule.at(500, [&] { fired << "beyond"; });
    });

    manual.advance(250);
    EXPECT_EQ(fired, (QStringList{"first", "same instant", "inside"}));

    manual.advance(350);
    EXPECT_EQ(fired.last(), "beyond");
}

TEST(ClockManual, AdvanceWithNothingDueOnlyMovesTime)
{
    ManualClock manual(10);
    Clock::setCurrent(&manual);
    Schedule schedule;
    bool fired = false;
    schedule.at(100, [&] { fired = true; });
    manual.advance(0);
    // Neither zero nor a negative step moves the clock from 10. The work is due at 110, so 99
    // stops one short at 109 and the last 1 reaches it.
    manual.advance(-50);
    EXPECT_FALSE(fired);
    EXPECT_EQ(manual.nowMilliseconds(), 10);
    manual.advance(99);
    EXPECT_FALSE(fired);
    manual.advance(1);
    EXPECT_TRUE(fired);
}

TEST(ClockManual, ANotInstalledClockFiresNothing)
{
    ManualClock installed;
    Clock::setCurrent(&installed);
    Schedule schedule;
    bool fired = false;
    schedule.at(10, [&] { fired = true; });

    ManualClock other;
    // The work is registered against the installed clock. Another clock moves its own time past 10
    // without touching the clients.
    other.advance(1000);
    EXPECT_EQ(other.nowMilliseconds(), 1000);
    EXPECT_FALSE(fired);
}
