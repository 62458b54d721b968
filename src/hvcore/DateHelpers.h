#pragma once

#include <QDateTime>
#include <QList>
#include <QTime>

namespace platform {
class Clock;
}

namespace hvcore {

// The start of the date's day in local time, as the user's calendar has it;
// an invalid date stays invalid.
QDateTime dateWithNoTime(const QDateTime& date);

// The first and the last minute of a day.
inline const QTime kStartOfDay{0, 0};
inline const QTime kEndOfDay{23, 59};

// The date's local day at the time.
QDateTime dateWithReplacedTime(const QDateTime& date, const QTime& time);
// The date without its seconds and milliseconds.
QDateTime dateWithNoSeconds(const QDateTime& date);

// Calendar steps; negative counts go back.
struct DateComponents {
    int days = 0;
    int weeks = 0;
    int months = 0;

    static DateComponents withDays(int days) { return {days, 0, 0}; }
    static DateComponents withWeeks(int weeks) { return {0, weeks, 0}; }
    static DateComponents withMonths(int months) { return {0, 0, months}; }
};

// The date moved by the components, its local time of day kept. With work
// days (1 Sunday … 7 Saturday, as calendars number them) only they count:
// each day step goes to the next work day, and weeks and months move the
// calendar, a free day they land on giving way to the next work day in the
// direction of the step. Without work days every day counts. An invalid
// date stays invalid.
QDateTime dateByAddingComponentsWorkDays(const QDateTime& date, const DateComponents& components,
                                         const QList<int>& workDays = {});

// The calendar's number of the date's weekday: 1 Sunday … 7 Saturday.
int calendarWeekday(const QDate& date);

// --- gallery operations ---
// Now, from the clock as milliseconds since the epoch; null: the wall clock.
QDateTime currentDateFromClock(const platform::Clock* clock = nullptr);
// Signed whole local calendar days from the clock's today to the date
// (negative in the past); 0 for an invalid date.
qint64 daysFromToday(const QDateTime& date, const platform::Clock* clock = nullptr);
// --- end of gallery operations ---

} // namespace hvcore
