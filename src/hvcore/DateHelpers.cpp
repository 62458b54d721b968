/*
 * Does calendar arithmetic on dates in the system's time zone. The functions convert to local time
 * before taking a day or time of day, so results follow the user's calendar, and work day stepping
 * rests on one weekday lookup.
 */
#include "hvcore/DateHelpers.h"

#include "platform/Clock.h"

#include <QTimeZone>

#include <array>
#include <cstdlib>

namespace hvcore {

namespace {

// Which of the seven weekdays are work days; none marked means every day.
struct WorkWeek {
    // Indexed directly by weekday number 1 to 7; slot 0 stays unused.
    std::array<bool, 8> isWorkDay{};
    int count = 0;

    explicit WorkWeek(const QList<int>& days)
    {
        for (const int day : days) {
            // Numbers out of range and repeats are skipped, so a list with nothing usable leaves
            // the count at 0 and every day counts.
            if (day >= 1 && day <= 7 && !isWorkDay[size_t(day)]) {
                isWorkDay[size_t(day)] = true;
                ++count;
            }
        }
    }

    bool counts(const QDate& date) const { return count == 0 || isWorkDay[size_t(calendarWeekday(date))]; }
};

// Moves before it tests, so the starting day is not counted: with Monday to Friday marked, Friday
// plus 1 passes the weekend and gives Monday. Zero steps return the day unchanged, even a free
// one.
QDate addingWorkDays(QDate day, qint64 steps, const WorkWeek& week)
{
    const int direction = steps < 0 ? -1 : 1;
    for (qint64 left = std::llabs(steps); left > 0;) {
        day = day.addDays(direction);
        if (week.counts(day))
            --left;
    }
    return day;
}

} // namespace

QDateTime dateWithNoTime(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    // The day begins later than midnight where a clock change skips it.
    return date.toLocalTime().date().startOfDay(QTimeZone::systemTimeZone());
}

QDateTime dateWithReplacedTime(const QDateTime& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date.toLocalTime().date(), time, QTimeZone::systemTimeZone());
}

QDateTime dateWithNoSeconds(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    const QTime time = local.time();
    // Cuts the seconds off without rounding: 10:15:59 becomes 10:15.
    return QDateTime(local.date(), QTime(time.hour(), time.minute()), QTimeZone::systemTimeZone());
}

int calendarWeekday(const QDate& date)
{
    // Qt counts from Monday (1) to Sunday (7).
    return date.dayOfWeek() % 7 + 1;
}

QDateTime dateByAddingComponentsWorkDays(const QDateTime& date, const DateComponents& components,
                                         const QList<int>& workDays)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    const WorkWeek week(workDays);
    // Months go before weeks, and the order shows: in a common year 28 January plus a month and a
    // week is 7 March, but weeks first would give 4 March.
    QDate day = local.date().addMonths(components.months).addDays(qint64(components.weeks) * 7);
    // Months decide the direction when there are any; weeks count only without them.
    const bool calendarStepBack = components.months < 0 || (components.months == 0 && components.weeks < 0);
    // A move by days alone skips this, or Saturday plus 1 would first slide to Monday and end on
    // Tuesday.
    if (components.months != 0 || components.weeks != 0) {
        while (!week.counts(day))
            day = day.addDays(calendarStepBack ? -1 : 1);
    }
    day = addingWorkDays(day, components.days, week);
    return QDateTime(day, local.time(), QTimeZone::systemTimeZone());
}

// --- gallery operations ---
QDateTime currentDateFromClock(const platform::Clock* clock)
{
    if (clock)
        return QDateTime::fromMSecsSinceEpoch(clock->nowMilliseconds(), Qt::UTC);
    return QDateTime::currentDateTimeUtc();
}

qint64 daysFromToday(const QDateTime& date, const platform::Clock* clock)
{
    if (!date.isValid())
        return 0;
    // Compares calendar days, not elapsed hours: from 23:59 to 00:01 the next day is 1.
    return currentDateFromClock(clock).toLocalTime().date().daysTo(date.toLocalTime().date());
}
// --- end of gallery operations ---

} // namespace hvcore
