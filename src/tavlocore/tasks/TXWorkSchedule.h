#pragma once

#include <QDateTime>
#include <QList>
#include <QTime>

namespace tavlocore {

// When work happens: the weekdays (1 Sunday … 7 Saturday, as calendars
// number them) and the hours of a work day. Task dates derived from a
// duration count in this working time. A value.
struct TXWorkSchedule {
    QList<int> workDays{2, 3, 4, 5, 6};
    QTime workStartTime{9, 0};
    QTime workEndTime{17, 0};

    // The global schedule new projects start with (TXPreferences).
    static TXWorkSchedule fromPreferences();

    // Weekdays 1 … 7, each once, in order.
    static QList<int> normalizedWorkDays(const QList<int>& days);
    bool isWorkDay(const QDate& date) const;
    // Minutes of one work day; 0 when the hours make no day.
    int minutesPerWorkDay() const;

    // The moment a task starting at `start` and lasting `duration` units
    // (TXDurationUnit) ends. Days and weeks count working time: a day is a
    // work day's hours, a week as many of them as there are work days, so a
    // one-day task starting on a work day's morning ends that evening.
    // Months and years count the calendar. Without work days or hours every
    // day counts whole. Invalid for an invalid start.
    QDateTime dateByAddingDuration(const QDateTime& start, qint64 duration, int units) const;

    bool operator==(const TXWorkSchedule&) const = default;

private:
    QDateTime addWorkingMinutes(const QDateTime& start, qint64 minutes) const;
};

} // namespace tavlocore
