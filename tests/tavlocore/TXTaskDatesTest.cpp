// Task dates: a duration counts in the working time of the project's work
// schedule, which new projects take from the preferences; automatic
// techniques resolve from a task's neighbours in its collection.
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/tasks/TXTaskDates.h"
#include "tavlocore/tasks/TXWorkSchedule.h"

#include "platform/UserDefaults.h"

using namespace tavlocore;
using namespace projecttest;

namespace {

// 2031-03-03 is a Monday.
QDateTime at(int day, int hour, int minute = 0)
{
    // The hours are local time, turned into UTC. QDateTime compares the instant and not the zone,
    // so a row can be written in office hours and hold in whichever zone the tests run. Days 3 to
    // 7 are Monday to Friday, 8 and 9 the weekend.
    return QDateTime(QDate(2031, 3, day), QTime(hour, minute)).toUTC();
}

// An invalid QDateTime in start or expected stands for no date. The name also becomes part of the
// test's name, so it must be unique among the rows and hold letters, digits or underscores.
struct DurationCase {
    const char* name;
    QDateTime start;
    qint64 duration;
    int units;
    QDateTime expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DurationCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const DurationCase& row, std::ostream* os)
{
    *os << row.name;
}

class TXWorkScheduleDurations : public ::testing::TestWithParam<DurationCase> { };

TEST_P(TXWorkScheduleDurations, EndInWorkingTime)
{
    // Monday to Friday, nine to five.
    const TXWorkSchedule schedule;
    const DurationCase& row = GetParam();
    // A failure prints the result in local time, the form in which the rows are written.
    EXPECT_EQ(schedule.dateByAddingDuration(row.start, row.duration, row.units), row.expected)
        << schedule.dateByAddingDuration(row.start, row.duration, row.units).toLocalTime().toString().toStdString();
}

// A day is eight working hours. Friday 13:00 plus one day uses four hours on Friday and four on
// Monday, ending Monday 13:00. Friday 18:00 plus two days uses the whole of Monday 10 and Tuesday
// 11. An end that falls on closing time stays at 17:00 and does not move on to nine the next
// morning. Months and years skip the working hours and keep the clock time.
INSTANTIATE_TEST_SUITE_P(
    Rows, TXWorkScheduleDurations,
    ::testing::Values(
        DurationCase{"OneDayFromAMorningEndsThatEvening", at(3, 9), 1, kTXDurationUnitDay, at(3, 17)},
        DurationCase{"NoDurationIsTheStart", at(3, 11), 0, kTXDurationUnitDay, at(3, 11)},
        DurationCase{"AFridayAfternoonGoesOnOnMonday", at(7, 13), 1, kTXDurationUnitDay, at(10, 13)},
        DurationCase{"AStartAfterHoursCountsFromTheNextMorning", at(7, 18), 2, kTXDurationUnitDay, at(11, 17)},
        DurationCase{"AStartBeforeHoursCountsFromNine", at(4, 6), 1, kTXDurationUnitDay, at(4, 17)},
        DurationCase{"AWeekendStartCountsFromMonday", at(8, 10), 1, kTXDurationUnitDay, at(10, 17)},
        DurationCase{"AWeekIsFiveWorkDays", at(3, 9), 1, kTXDurationUnitWeek, at(7, 17)},
        DurationCase{"TwoWeeks", at(3, 9), 2, kTXDurationUnitWeek, at(14, 17)},
        DurationCase{"ElevenDaysCrossTwoWeekends", at(3, 9), 11, kTXDurationUnitDay, at(17, 17)},
        DurationCase{"MonthsCountTheCalendar", at(3, 10), 1, kTXDurationUnitMonth,
                     QDateTime(QDate(2031, 4, 3), QTime(10, 0)).toUTC()},
        DurationCase{"YearsCountTheCalendar", at(3, 10), 1, kTXDurationUnitYear,
                     QDateTime(QDate(2032, 3, 3), QTime(10, 0)).toUTC()},
        DurationCase{"NoStartNoEnd", QDateTime(), 3, kTXDurationUnitDay, QDateTime()}),
    [](const ::testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

TEST(TXWorkSchedule, WithoutWorkDaysOrHoursEveryDayCountsWhole)
{
    // With no work days the duration falls back to the calendar: Friday 13:00 plus two days is
    // Sunday 13:00.
    TXWorkSchedule noDays;
    noDays.workDays.clear();
    EXPECT_EQ(noDays.dateByAddingDuration(at(7, 13), 2, kTXDurationUnitDay), at(9, 13));
    TXWorkSchedule noHours;
    // Equal start and end times make a working day of no length, which could never use up a
    // duration. Whole days count instead and a week has seven of them, so the 7th leads to the
    // 14th.
    noHours.workEndTime = noHours.workStartTime;
    EXPECT_EQ(noHours.dateByAddingDuration(at(7, 13), 1, kTXDurationUnitWeek), at(14, 13));
    // Days run from 1, Sunday, to 7, Saturday. 0 and 9 are out of range and dropped, the second 2
    // is merged, and the rest is sorted.
    EXPECT_EQ(TXWorkSchedule::normalizedWorkDays({7, 0, 2, 2, 9, 1}), (QList<int>{1, 2, 7}));
}

// A project's schedule is its own: taken from the preferences when it is
// made, changed as one undo step, kept through a save.
TEST(TXProjectWorkSchedule, NewProjectsTakeTheGlobalScheduleAndKeepTheirOwn)
{
    // The preferences must be set before SavedProject makes its project, as the schedule is taken
    // over at that moment.
    TXPreferences::setWorkDays({2, 3, 4, 5, 6, 7});
    TXPreferences::setWorkStartTime(QTime(8, 0));
    TXPreferences::setWorkEndTime(QTime(12, 30));
    SavedProject saved;
    TXProject& project = *saved.project;
    EXPECT_EQ(project.workDays(), (QList<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(project.workStartTime(), QTime(8, 0));
    EXPECT_EQ(project.workEndTime(), QTime(12, 30));

    // Later changes of the preferences leave the project alone.
    TXPreferences::setWorkDays({2, 3});
    TXPreferences::setWorkEndTime(QTime(18, 0));
    EXPECT_EQ(project.workDays(), (QList<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(project.workEndTime(), QTime(12, 30));

    // The days are given out of order and read back sorted. Each change is a step of its own, so
    // the first undo below brings back the start time and the second the days.
    step(project, [&] { project.setWorkDays({6, 2, 4}); });
    step(project, [&] { project.setWorkStartTime(QTime(7, 15)); });
    EXPECT_TRUE(project.isEdited());
    EXPECT_EQ(project.workDays(), (QList<int>{2, 4, 6}));
    project.undoManager()->undo();
    EXPECT_EQ(project.workStartTime(), QTime(8, 0));
    project.undoManager()->undo();
    EXPECT_EQ(project.workDays(), (QList<int>{2, 3, 4, 5, 6, 7}));
    project.undoManager()->redo();
    project.undoManager()->redo();

    // The two redos have put the edited schedule back. Its values differ from the preferences as
    // they now stand, so what is read after the reload must come from the saved project.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    saved.reload();
    ASSERT_TRUE(saved.project);
    EXPECT_EQ(saved.project->workDays(), (QList<int>{2, 4, 6}));
    EXPECT_EQ(saved.project->workStartTime(), QTime(7, 15));
    EXPECT_EQ(saved.project->workEndTime(), QTime(12, 30));
    saved.project->close();

    // The preferences outlive this test in the process. Left in place, they would give their hours
    // to projects made by later tests.
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    for (const QString& key : {kTXPreferencesWorkDays, kTXPreferencesWorkStartTime, kTXPreferencesWorkEndTime})
        defaults.removeObjectForKey(key);
}

TEST(TXTaskDates, DueIsStartPlusDurationInTheProjectsWorkingTime)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    // The schedule is set here so that the dates do not hang on the preferences.
    project.setWorkDays({2, 3, 4, 5, 6});
    project.setWorkStartTime(QTime(9, 0));
    project.setWorkEndTime(QTime(17, 0));
    TXBaseFigure& task = *saved.shape;
    task.setUseStartDate(true);
    task.setStartDate(at(6, 9)); // Thursday
    task.setUseDueDate(true);
    // This date is stored but not used while the due date resolves to technique 3, start plus
    // duration. Three days from Thursday the 6th are the 6th, 7th and 10th, hence Monday at 17:00.
    task.setDueDate(at(20, 12));
    task.setTaskDuration(3);
    EXPECT_EQ(task.startDateResultingTechnique(), 1) << "a task outside collections stands alone";
    EXPECT_EQ(task.dueDateResultingTechnique(), 3);
    EXPECT_EQ(task.dueDate(), at(10, 17));

    // Saturdays worked: the same task ends a day earlier.
    step(project, [&] { project.setWorkDays({2, 3, 4, 5, 6, 7}); });
    // No setter of the task ran in between: the due date follows the project's schedule when read,
    // and follows the undo as well.
    EXPECT_EQ(task.dueDate(), at(8, 17));
    project.undoManager()->undo();
    EXPECT_EQ(task.dueDate(), at(10, 17));

    // Set by hand, the stored date counts.
    task.setDueDateTechnique(1);
    EXPECT_EQ(task.dueDateResultingTechnique(), 1);
    EXPECT_EQ(task.dueDate(), at(20, 12));
    // Start plus duration without a start date is entered by hand.
    task.setDueDateTechnique(3);
    task.setUseStartDate(false);
    EXPECT_EQ(task.dueDateResultingTechnique(), 1);
}

// In a list, the first task starts with the list (the parent of its
// top-level items), the next when the previous ends, and the list ends when
// its last child does.
TEST(TXTaskDates, TasksInACollectionFollowTheirNeighbours)
{
    SavedProject saved;
    auto collection = TXCollectionFigure::create();
    saved.drawing->topLayer()->addFigure(collection);
    auto first = TXTextFigure::create();
    auto second = TXTextFigure::create();
    auto third = TXTextFigure::create();
    // The order of the children decides which one counts as the previous.
    collection->addChildFigure(first, nullptr);
    collection->addChildFigure(second, nullptr);
    collection->addChildFigure(third, nullptr);

    first->setUseStartDate(true);
    // This stored start loses to the automatic technique: the first child takes the list's start
    // on the 3rd. Two days then end on the 4th at 17:00, where the second starts, and its one day
    // ends on the 5th. The project's hours come from the preferences here, and these dates need
    // nine to five.
    first->setStartDate(at(20, 9));
    first->setUseDueDate(true);
    first->setTaskDuration(2);
    second->setUseStartDate(true);
    second->setUseDueDate(true);
    second->setTaskDuration(1);
    third->setUseStartDate(true);
    third->setStartDateTechnique(4); // when the previous starts
    third->setUseDueDate(true);
    third->setDueDateTechnique(1);
    third->setDueDate(at(28, 12));
    collection->setUseStartDate(true);
    collection->setStartDate(at(3, 9));
    collection->setUseDueDate(true);

    EXPECT_EQ(first->startDateResultingTechnique(), 3) << "the first starts with the list";
    EXPECT_EQ(first->startDate(), at(3, 9));
    EXPECT_EQ(first->dueDate(), at(4, 17));
    EXPECT_EQ(second->startDateResultingTechnique(), 2);
    EXPECT_EQ(second->startDate(), at(4, 17));
    EXPECT_EQ(second->dueDate(), at(5, 17));
    EXPECT_EQ(third->startDateResultingTechnique(), 4);
    EXPECT_EQ(third->startDate(), at(4, 17));
    EXPECT_EQ(collection->dueDateResultingTechnique(), 2);
    EXPECT_EQ(collection->dueDate(), at(28, 12));
    EXPECT_EQ(collection->resourcesResultingTechnique(), 0);
    EXPECT_EQ(first->resourcesResultingTechnique(), 1);

    // A task whose previous one is gone is dated by hand.
    collection->removeFigureFromHierarchy(first);
    // The second is now the first child, and the automatic technique would start it with the list.
    // Technique 2 is therefore asked for outright, and with no previous task it resolves to 1, by
    // hand.
    second->setStartDateTechnique(2);
    EXPECT_EQ(second->startDateResultingTechnique(), 1);
}

} // namespace
