/*
 * Checks the sentences a project gallery shows for a task's start and due dates. The helpers build
 * local times around a fixed day and a manual clock set to noon, and the static controller
 * functions receive that clock by pointer, so no result depends on the day of the run. The first
 * test pins the wording of each date by itself; the second pins which date wins when a task has
 * both, one or none.
 */
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using galleries::ProjectGalleryController;

namespace {

// Today is 10 March 2027 at noon.
const QDate kToday(2027, 3, 10);

// Adds calendar days rather than hours, so the wall-clock hour stays as asked across a month end:
// -10 gives 28 February 2027 at 09:00.
QDateTime dayFromToday(int days, int hour = 9)
{
    return QDateTime(kToday.addDays(days), QTime(hour, 0), QTimeZone::systemTimeZone());
}

platform::ManualClock todayClock()
{
    return platform::ManualClock(QDateTime(kToday, QTime(12, 0), QTimeZone::systemTimeZone()).toMSecsSinceEpoch());
}

// A default-constructed QDateTime is invalid, and the cases below pass it for a missing date.
const QDateTime kNone;

} // namespace

TEST(ProjectGalleryStatusText, DescribesStartAndDueDaysFromToday)
{
    const platform::ManualClock clock = todayClock();
    const struct {
        int days;
        const char* start;
        const char* due;
    } cases[] = {
        {-10, "Task started 10 days ago!", "Task was due 10 days ago!"},
        {-3, "Task started 3 days ago!", "Task was due 3 days ago!"},
        {-2, "Task started 2 days ago!", "Task was due 2 days ago!"},
        {-1, "Task started yesterday!", "Task was due yesterday!"},
        {0, "Task will start today!", "Task is due today!"},
        {1, "Task will start tomorrow!", "Task is due tomorrow!"},
        {2, "Task will start in 2 days", "Task is due in 2 days"},
        {40, "Task will start in 40 days", "Task is due in 40 days"},
    };
    // Seen from noon, tomorrow at 0:00 is 12 hours away and tomorrow at 23:00 is 35, yet both must
    // read "tomorrow". Counting whole 24-hour spans would give 0 and 1.
    for (const auto& c : cases) {
        // Late and early hours of a day count the same.
        for (const int hour : {0, 23}) {
            EXPECT_EQ(ProjectGalleryController::projectDescriptionOfStartDate(dayFromToday(c.days, hour), &clock),
                      QString::fromUtf8(c.start))
                << c.days << " days at " << hour;
            EXPECT_EQ(ProjectGalleryController::projectDescriptionOfDueDate(dayFromToday(c.days, hour), &clock),
                      QString::fromUtf8(c.due))
                << c.days << " days at " << hour;
        }
    }
}

TEST(ProjectGalleryStatusText, ChoosesBetweenStartAndDueByDatesAndProgress)
{
    const platform::ManualClock clock = todayClock();
    // With a start no later than the due date, 0 percent selects the start and progress selects
    // the due date. A start after the due date selects the due date at either percentage.
    const struct {
        const char* what;
        QDateTime start;
        QDateTime due;
        int percent;
        const char* expected;
    } cases[] = {
        {"started today, due tomorrow, some work done", dayFromToday(0), dayFromToday(1), 30, "Task is due tomorrow!"},
        {"started today, due tomorrow, nothing done", dayFromToday(0), dayFromToday(1), 0, "Task will start today!"},
        {"start after due, nothing done", dayFromToday(5), dayFromToday(2), 0, "Task is due in 2 days"},
        {"start after due, some work done", dayFromToday(5), dayFromToday(2), 50, "Task is due in 2 days"},
        {"start equal to due, not begun", dayFromToday(1), dayFromToday(1), 0, "Task will start tomorrow!"},
        {"start equal to due, begun", dayFromToday(1), dayFromToday(1), 10, "Task is due tomorrow!"},
        {"only a start", dayFromToday(-3), kNone, 80, "Task started 3 days ago!"},
        {"only a due date", kNone, dayFromToday(2), 0, "Task is due in 2 days"},
        {"no dates", kNone, kNone, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectGalleryController::statusDescription(c.start, c.due, c.percent, &clock),
                  QString::fromUtf8(c.expected))
            << c.what;
}
