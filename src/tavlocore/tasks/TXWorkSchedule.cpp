/*
 * Works out when a task ends by counting its duration in working hours. dateByAddingDuration picks
 * the way to count: months, years and schedules without working time go by the calendar, while
 * days and weeks become minutes for addWorkingMinutes. Both do their arithmetic in local time and
 * answer in UTC, so that work hours mean the clock on the wall.
 */
#include "tavlocore/tasks/TXWorkSchedule.h"

#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <algorithm>

namespace tavlocore {

namespace {

// Qt numbers Monday 1 … Sunday 7; calendars here number Sunday 1.
int calendarWeekday(const QDate& date)
{
    // Monday 1 becomes 2, Saturday 6 becomes 7, and Sunday 7 wraps round to 1.
    return date.dayOfWeek() % 7 + 1;
}

} // namespace

TXWorkSchedule TXWorkSchedule::fromPreferences()
{
    return TXWorkSchedule{TXPreferences::workDays(), TXPreferences::workStartTime(), TXPreferences::workEndTime()};
}

QList<int> TXWorkSchedule::normalizedWorkDays(const QList<int>& days)
{
    QList<int> normalized;
    for (const int day : days) {
        if (day >= 1 && day <= 7 && !normalized.contains(day))
            normalized.append(day);
    }
    std::sort(normalized.begin(), normalized.end());
    return normalized;
}

bool TXWorkSchedule::isWorkDay(const QDate& date) const
{
    return workDays.contains(calendarWeekday(date));
}

int TXWorkSchedule::minutesPerWorkDay() const
{
    if (!workStartTime.isValid() || !workEndTime.isValid())
        return 0;
    // An end before the start gives a negative span, which counts as no work day.
    return qMax(0, workStartTime.secsTo(workEndTime) / 60);
}

// Needs at least one valid work day and a positive day length, which dateByAddingDuration checks
// first: without them nextWorkDay would not end and perWeek would be zero.
QDateTime TXWorkSchedule::addWorkingMinutes(const QDateTime& start, qint64 minutes) const
{
    const int perDay = minutesPerWorkDay();
    const QList<int> days = normalizedWorkDays(workDays);
    QDateTime local = start.toLocalTime();
    QDate date = local.date();
    const auto nextWorkDay = [&](QDate from) {
        do
            from = from.addDays(1);
        while (!days.contains(calendarWeekday(from)));
        return from;
    };
    // Into working time first: a start outside the hours counts from the
    // next moment work begins.
    QTime time = local.time();
    if (!days.contains(calendarWeekday(date)) || time >= workEndTime) {
        date = nextWorkDay(date);
        time = workStartTime;
    } else if (time < workStartTime) {
        time = workStartTime;
    }
    const auto at = [&](const QDate& day, const QTime& moment) { return QDateTime(day, moment).toUTC(); };
    // With 9 to 17 hours, 480 minutes from Friday 15:00 use 120 on Friday and end on Monday at
    // 15:00.
    const qint64 firstDay = time.secsTo(workEndTime) / 60;
    if (minutes <= firstDay)
        return at(date, time.addSecs(int(minutes * 60)));
    qint64 remaining = minutes - firstDay;
    date = nextWorkDay(date);
    // Whole weeks at once: from a work day's start, seven days later is the
    // same work day's start.
    const qint64 perWeek = qint64(perDay) * days.size();
    // Taking one off keeps a full week in its own week: 2400 minutes from Monday morning end on
    // Friday evening, not the next Monday morning.
    const qint64 weeks = (remaining - 1) / perWeek;
    date = date.addDays(weeks * 7);
    remaining -= weeks * perWeek;
    while (remaining > perDay) {
        remaining -= perDay;
        date = nextWorkDay(date);
    }
    return at(date, workStartTime.addSecs(int(remaining * 60)));
}

QDateTime TXWorkSchedule::dateByAddingDuration(const QDateTime& start, qint64 duration, int units) const
{
    if (!start.isValid())
        return {};
    // The Qt calls for months and years take an int, so larger durations are cut to fit.
    duration = qBound(qint64(0), duration, qint64(INT32_MAX));
    if (units == kTXDurationUnitMonth)
        return start.toLocalTime().addMonths(int(duration)).toUTC();
    if (units == kTXDurationUnitYear)
        return start.toLocalTime().addYears(int(duration)).toUTC();
    const qint64 days = units == kTXDurationUnitWeek ? duration * 7 : duration;
    const QList<int> workDaysInWeek = normalizedWorkDays(workDays);
    if (workDaysInWeek.isEmpty() || minutesPerWorkDay() == 0)
        return start.toLocalTime().addDays(days).toUTC();
    // A zero duration keeps the start as it is, even outside work hours.
    if (duration == 0)
        return start.toUTC();
    const qint64 workingDays = units == kTXDurationUnitWeek ? duration * workDaysInWeek.size() : duration;
    return addWorkingMinutes(start, workingDays * minutesPerWorkDay());
}

} // namespace tavlocore
