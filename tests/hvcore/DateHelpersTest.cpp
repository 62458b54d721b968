/*
 * Checks date stepping over a set of work days, the weekday numbering it relies on, and the
 * replacing or trimming of the time of day. Expected moments are built with local(), so they
 * follow the system time zone wherever the tests run. Fixed dates around the weekend of 8 and 9
 * June 2024 keep the arithmetic easy to follow by hand.
 */
#include "hvcore/DateHelpers.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using hvcore::DateComponents;
using hvcore::dateByAddingComponentsWorkDays;

namespace {

// The default of 9:30 lets the date cases leave the time out, while the comparison still fails if
// a step changes it.
QDateTime local(int year, int month, int day, int hour = 9, int minute = 30)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::systemTimeZone());
}

// Weekdays are numbered from Sunday as 1, so 2 to 6 are Monday to Friday and 4 is Wednesday.
const QList<int> kMondayToFriday{2, 3, 4, 5, 6};

} // namespace

TEST(CalendarWeekday, CountsFromSunday)
{
    // 2024-06-02 was a Sunday.
    for (int offset = 0; offset < 7; ++offset)
        EXPECT_EQ(hvcore::calendarWeekday(QDate(2024, 6, 2).addDays(offset)), offset + 1);
}

TEST(DateByAddingComponentsWorkDays, StepsDaysWeeksAndMonthsKeepingTheTimeOfDay)
{
    // 2024-06-07 was a Friday, 2024-06-08 a Saturday.
    const struct {
        const char* what;
        QDateTime from;
        // Days are counted in work days: three from Thursday 6 June pass Friday 7 and Monday 10
        // and end on Tuesday 11. Weeks and months are calendar steps first: a month from 31
        // January is cut to 29 February.
        DateComponents step;
        // An empty list, or one with no number from 1 to 7, makes each day count.
        QList<int> workDays;
        // A week or month that lands on a free day moves on in the direction of the step. Saturday
        // 8 June plus a week is Saturday 15, which goes on to Monday 17; Sunday 9 June minus a
        // week is Sunday 2, which goes back to Friday 31 May.
        QDateTime expected;
    } cases[] = {
        {"a day, with no work days every day counting", local(2024, 6, 7), DateComponents::withDays(1), {}, local(2024, 6, 8)},
        {"a day back", local(2024, 6, 7), DateComponents::withDays(-1), {}, local(2024, 6, 6)},
        {"a day over the weekend", local(2024, 6, 7), DateComponents::withDays(1), kMondayToFriday,
         local(2024, 6, 10)},
        {"a day back over the weekend", local(2024, 6, 10), DateComponents::withDays(-1), kMondayToFriday,
         local(2024, 6, 7)},
        {"from a free day to the next work day", local(2024, 6, 8), DateComponents::withDays(1), kMondayToFriday,
         local(2024, 6, 10)},
        {"three work days", local(2024, 6, 6), DateComponents::withDays(3), kMondayToFriday, local(2024, 6, 11)},
        {"a week", local(2024, 6, 7), DateComponents::withWeeks(1), {}, local(2024, 6, 14)},
        {"a week back", local(2024, 6, 7), DateComponents::withWeeks(-1), {}, local(2024, 5, 31)},
        {"a week landing on a free day goes on", local(2024, 6, 8), DateComponents::withWeeks(1), kMondayToFriday,
         local(2024, 6, 17)},
        {"a week back landing on a free day goes back", local(2024, 6, 9), DateComponents::withWeeks(-1),
         kMondayToFriday, local(2024, 5, 31)},
        {"a month", local(2024, 1, 31), DateComponents::withMonths(1), {}, local(2024, 2, 29)},
        {"a month onto a Saturday", local(2024, 5, 8), DateComponents::withMonths(1), kMondayToFriday,
         local(2024, 6, 10)},
        {"a month back onto a Saturday", local(2024, 7, 8), DateComponents::withMonths(-1), kMondayToFriday,
         local(2024, 6, 7)},
        {"only Wednesdays", local(2024, 6, 7), DateComponents::withDays(2), {4}, local(2024, 6, 19)},
        {"numbers that are no weekday count nothing", local(2024, 6, 7), DateComponents::withDays(1), {0, 8, -3},
         local(2024, 6, 8)},
        {"the late evening stays", local(2024, 6, 7, 23, 45), DateComponents::withDays(1), kMondayToFriday,
         local(2024, 6, 10, 23, 45)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dateByAddingComponentsWorkDays(c.from, c.step, c.workDays), c.expected);
    }
}

TEST(DateByAddingComponentsWorkDays, KeepsAnInvalidDateInvalidAndAZeroStepInPlace)
{
    EXPECT_FALSE(dateByAddingComponentsWorkDays(QDateTime(), DateComponents::withDays(1)).isValid());
    const QDateTime friday = local(2024, 6, 7);
    EXPECT_EQ(dateByAddingComponentsWorkDays(friday, DateComponents(), kMondayToFriday), friday);
    // A date given in UTC is stepped on the local calendar and answers the same moment of the day.
    EXPECT_EQ(dateByAddingComponentsWorkDays(friday.toUTC(), DateComponents::withDays(1)), local(2024, 6, 8));
}

TEST(DateTimeOfDay, ReplacesOrTrimsTheTimeOnTheSameLocalDay)
{
    const QDateTime afternoon(QDate(2024, 6, 7), QTime(15, 42, 31, 250), QTimeZone::systemTimeZone());
    EXPECT_EQ(hvcore::dateWithReplacedTime(afternoon, QTime(9, 0)), local(2024, 6, 7, 9, 0));
    // The expected value has zero seconds, so the end of the day means 23:59:00 here, not the last
    // second.
    EXPECT_EQ(hvcore::dateWithReplacedTime(afternoon, hvcore::kEndOfDay), local(2024, 6, 7, 23, 59));
    EXPECT_EQ(hvcore::dateWithNoSeconds(afternoon), local(2024, 6, 7, 15, 42));
    EXPECT_FALSE(hvcore::dateWithReplacedTime(QDateTime(), QTime(9, 0)).isValid());
    // An invalid time makes the whole result invalid instead of falling back to midnight or to the
    // old time.
    EXPECT_FALSE(hvcore::dateWithReplacedTime(afternoon, QTime()).isValid());
    EXPECT_FALSE(hvcore::dateWithNoSeconds(QDateTime()).isValid());
}
