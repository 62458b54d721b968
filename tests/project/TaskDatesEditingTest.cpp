// The task-date rules both date editors follow: what a selection's dates
// read as, and how date steps, durations and units change the figures.
#include "canvas/transfer/TransferTestSupport.h"

#include "project/TaskDatesEditing.h"

#include "support/KeptDefaults.h"

#include "hvcore/DateHelpers.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/preferences/TXPreferencesTaskDates.h"
#include "tavlocore/project/TXProject.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tavlocore;
namespace taskdates = project::taskdates;

namespace {

// 2031-03-07 is a Friday.
QDateTime at(int day, int hour = 10, int minute = 0)
{
    // With the default time, at(7) is Friday 7 March 2031 at 10:00 in the system time zone. The
    // day is not checked against the month, so an impossible one gives an invalid date.
    return QDateTime(QDate(2031, 3, day), QTime(hour, minute), QTimeZone::systemTimeZone());
}

QDateTime todayAtMidnight()
{
    // Expectations for dates that read as today are built from the clock when called, at 0:00, not
    // from the fixed March 2031 dates.
    return QDateTime(QDate::currentDate(), QTime(0, 0), QTimeZone::systemTimeZone());
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Gives each test a project space and starts it with the listed defaults unset, so a test sees a
// default only if it sets one itself.
class TaskDatesEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // kept received the same keys while the fixture was being constructed, so it already
        // exists when these values are removed.
        for (const QString& key : keys)
            defaults().removeObjectForKey(key);
        space = std::make_unique<transfertest::ProjectSpace>(QStringLiteral("Task Dates"));
    }

    // Releases the project before the members are destroyed, so kept outlives it.
    void TearDown() override { space.reset(); }

    // A free figure whose dates are entered by hand.
    std::shared_ptr<TXBaseShape> task(const std::function<void(TXBaseShape&)>& setUp = {})
    {
        // The figure joins the project before setUp runs, so the setters act on a figure that
        // already has a project around it. An empty setUp is skipped, because calling an empty
        // std::function throws.
        auto figure = space->add(TXBaseShape::create());
        if (setUp)
            space->quietly([&] { setUp(*figure); });
        return figure;
    }

    // Must stay declared above kept: members are initialised in declaration order, and kept is
    // built from this list.
    const QStringList keys{QLatin1String(taskdates::kDurationUnitsDefault), kTXPreferencesFigureStartDateTime,
                           kTXPreferencesFigureEndDateTime, kTXPreferencesDoneDateTime,
                           kTXPreferencesFigureStartDateTechniqueOverride, kTXPreferencesFigureDoneDateOverridesDueWhenSet};
    tavlo::test::KeptDefaults kept{keys};
    std::unique_ptr<transfertest::ProjectSpace> space;
};

TEST_F(TaskDatesEditingTest, NoFiguresReadAsNothingInUseOnToday)
{
    // With no figure to take units from, the summary falls back on this default, so the week
    // expected below comes from here and not from a figure.
    defaults().setIntegerForKey(kTXDurationUnitWeek, QLatin1String(taskdates::kDurationUnitsDefault));
    const taskdates::TaskDatesSummary none = taskdates::gatherTaskDates({}, true);
    EXPECT_FALSE(none.hasFigures);
    EXPECT_FALSE(none.useStartDate.value);
    EXPECT_FALSE(none.useStartDate.isMixed);
    EXPECT_EQ(none.startDateTechnique, taskdates::kNoTechnique);
    EXPECT_EQ(none.dueDateResultingTechnique, taskdates::kNoTechnique);
    EXPECT_EQ(none.startDate, todayAtMidnight());
    EXPECT_EQ(none.addedDate, todayAtMidnight());
    EXPECT_EQ(none.duration, 0);
    EXPECT_FALSE(none.isDurationMixed);
    EXPECT_EQ(none.durationUnits, kTXDurationUnitWeek) << "the user default";
}

TEST_F(TaskDatesEditingTest, FiguresThatDisagreeReadAsMixed)
{
    // The two figures differ in whether the start is used, in the start date and in the duration
    // units. They agree on the due date, its technique and the number 4, so one summary shows
    // mixed and shared values side by side.
    const auto first = task([](TXBaseShape& f) {
        f.setUseStartDate(true);
        f.setStartDate(at(3));
        f.setStartDateTechnique(1);
        f.setUseDueDate(true);
        f.setDueDateTechnique(1);
        f.setDueDate(at(5));
        f.setTaskDuration(4);
        f.setTaskDurationUnits(kTXDurationUnitDay);
    });
    const auto second = task([](TXBaseShape& f) {
        f.setUseStartDate(false);
        f.setStartDate(at(4));
        f.setUseDueDate(true);
        f.setDueDateTechnique(1);
        f.setDueDate(at(5));
        f.setTaskDuration(4);
        f.setTaskDurationUnits(kTXDurationUnitMonth);
    });

    // The baseline: a single figure cannot disagree with itself, so its own values come through,
    // and the done date it lacks falls back to today.
    const taskdates::TaskDatesSummary alone = taskdates::gatherTaskDates({first}, false);
    EXPECT_TRUE(alone.useStartDate.isShownOn());
    EXPECT_EQ(alone.startDateTechnique, 1);
    EXPECT_EQ(alone.startDate, at(3));
    EXPECT_EQ(alone.duration, 4);
    EXPECT_EQ(alone.durationUnits, kTXDurationUnitDay);
    EXPECT_EQ(alone.doneDate, todayAtMidnight()) << "a date the figure has not reads as today";

    // A flag on which the figures differ has value true and isMixed true, yet isShownOn() is
    // false. Starts on the 3rd and the 4th have no common date, so the summary shows today at
    // midnight instead of picking one.
    const taskdates::TaskDatesSummary both = taskdates::gatherTaskDates({first, second}, false);
    EXPECT_TRUE(both.useStartDate.isMixed);
    EXPECT_TRUE(both.useStartDate.value) << "a mixed flag counts as in use";
    EXPECT_FALSE(both.useStartDate.isShownOn());
    EXPECT_EQ(both.startDateTechnique, taskdates::kNoTechnique);
    // The stored techniques differ, since only the first figure sets one, but the technique that
    // results is 1 for both. The stored one therefore reads as kNoTechnique while the resulting
    // one is still shared.
    EXPECT_EQ(both.startDateResultingTechnique, 1) << "both are entered by hand";
    EXPECT_EQ(both.startDate, todayAtMidnight());
    EXPECT_TRUE(both.useDueDate.isShownOn());
    EXPECT_EQ(both.dueDate, at(5));
    EXPECT_TRUE(both.isDurationUnitsMixed);
    // 4 days and 4 months share the number 4 but not the length, so the duration is mixed and
    // reads as 0.
    EXPECT_TRUE(both.isDurationMixed) << "equal numbers of different units";
    EXPECT_EQ(both.duration, 0);
    EXPECT_EQ(both.durationUnits, kTXDurationUnitDay);
    EXPECT_FALSE(both.isDueBeforeStart()) << "the start check box shows off";

    // Now both starts are in use and fall on the 3rd, so the comparison with the due date applies.
    // Due on the 5th is not before the start; moving both due dates to the 2nd makes it so.
    space->quietly([&] { second->setUseStartDate(true); });
    space->quietly([&] { second->setStartDate(at(3)); });
    const taskdates::TaskDatesSummary late = taskdates::gatherTaskDates({first, second}, false);
    EXPECT_FALSE(late.isDueBeforeStart());
    space->quietly([&] {
        first->setDueDate(at(2));
        second->setDueDate(at(2));
    });
    EXPECT_TRUE(taskdates::gatherTaskDates({first, second}, false).isDueBeforeStart());
}

TEST_F(TaskDatesEditingTest, DateStepsMoveOnlyDatesEnteredByHand)
{
    // A task after the first in a list starts when the previous one ends.
    auto list = TXCollectionFigure::create();
    space->quietly([&] { space->layer->addFigure(list); });
    std::shared_ptr<TXBaseFigure> followers[2];
    space->quietly([&] {
        for (auto& follower : followers) {
            follower = TXBaseShape::create();
            list->addChildFigure(follower, nullptr);
            follower->setUseStartDate(true);
            follower->setUseDueDate(true);
        }
    });
    // If the second follower counted as entered by hand, the steps below would be free to move it
    // and the check that it stays put would test nothing.
    ASSERT_NE(followers[1]->startDateResultingTechnique(), 1);
    const QDateTime followerStart = followers[1]->startDate();

    // With these work days Saturday the 8th and Sunday the 9th do not count, which is why the
    // Shift step from Friday the 7th lands on Monday the 10th.
    space->project->setWorkDays({2, 3, 4, 5, 6});
    const TXWorkSchedule schedule = space->project->workSchedule();
    // A copy with no work days at all. Stepping by work days would never find one, so here Shift
    // has to fall back to calendar days: the 7th goes to the 8th.
    const TXWorkSchedule noWorkDays = [&] {
        TXWorkSchedule free = schedule;
        free.workDays.clear();
        return free;
    }();
    // In keys the first flag is Alt, which turns the step back, and the second is Shift, which
    // counts work days. The Today segment moves a due date to the figure's start, the 1st, not to
    // the current day. Segment 7 matches no step and leaves the 7th as it is.
    const struct {
        const char* what;
        bool due;
        int segment;
        taskdates::StepKeys keys;
        const TXWorkSchedule* schedule;
        QDateTime expected;
    } cases[] = {
        {"a day", false, taskdates::kDateStepDay, {}, &schedule, at(8)},
        {"a day back with Alt", false, taskdates::kDateStepDay, {true, false}, &schedule, at(6)},
        {"a work day with Shift", false, taskdates::kDateStepDay, {false, true}, &schedule, at(10)},
        {"Shift without work days counts every day", false, taskdates::kDateStepDay, {false, true}, &noWorkDays,
         at(8)},
        {"a week", false, taskdates::kDateStepWeek, {}, &schedule, at(14)},
        {"a month back", false, taskdates::kDateStepMonth, {true, false}, &schedule,
         QDateTime(QDate(2031, 2, 7), QTime(10, 0), QTimeZone::systemTimeZone())},
        {"the due date a day on", true, taskdates::kDateStepDay, {}, &schedule, at(8)},
        {"the due date to the start", true, taskdates::kDateStepToday, {}, &schedule, at(1)},
        {"no segment", false, 7, {}, &schedule, at(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Start steps begin on Friday the 7th; the due date's start is the 1st.
        const auto figure = task([&c](TXBaseShape& f) {
            f.setUseStartDate(true);
            // The due cases start on the 1st, so the step to the start has a target that differs
            // from the due date's own 7th.
            f.setStartDate(c.due ? at(1) : at(7));
            f.setUseDueDate(true);
            f.setDueDate(at(7));
        });
        // The follower is part of every stepped selection, so each case also offers the step a
        // date that comes from the list.
        const TXFigureList figures{figure, followers[1]};
        if (c.due)
            taskdates::stepManualDueDates(figures, c.segment, c.keys, *c.schedule);
        else
            taskdates::stepManualStartDates(figures, c.segment, c.keys, *c.schedule, at(20, 15, 42));
        EXPECT_EQ(c.due ? figure->dueDate() : figure->startDate(), c.expected);
        // An unknown segment changes nothing, so no technique is expected to be pinned there.
        if (c.segment != 7)
            EXPECT_EQ(c.due ? figure->dueDateTechnique() : figure->startDateTechnique(), 1)
                << "pinned to the date entered by hand";
        EXPECT_EQ(followers[1]->startDate(), followerStart) << "a date the list gives stays";
    }
}

TEST_F(TaskDatesEditingTest, TodayTakesTheStartTimeDefaultAndADueDateWithoutStartGoesAway)
{
    space->project->setWorkStartTime(QTime(8, 15));
    const TXWorkSchedule schedule = space->project->workSchedule();
    // The 31 seconds are there to be dropped: choice 1 expects 15:42:00. Choice 0 gives midnight
    // of the same day and choice 2 the work start time of 8:15 set above.
    const QDateTime now(QDate(2031, 3, 12), QTime(15, 42, 31), QTimeZone::systemTimeZone());
    const struct {
        int choice;
        QDateTime expected;
    } cases[] = {
        {0, at(12, 0, 0)},
        {1, at(12, 15, 42)},
        {2, at(12, 8, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        defaults().setIntegerForKey(c.choice, kTXPreferencesFigureStartDateTime);
        // A new figure for each choice has no start date yet, so the result cannot be left over
        // from the choice before.
        const auto figure = task([](TXBaseShape& f) { f.setUseStartDate(true); });
        taskdates::stepManualStartDates({figure}, taskdates::kDateStepToday, {}, schedule, now);
        EXPECT_EQ(figure->startDate(), c.expected);
    }

    // For a due date, Today means the figure's start. This figure uses none, so the step clears
    // the date it had on the 9th, leaving an invalid QDateTime.
    const auto noStart = task([](TXBaseShape& f) {
        f.setUseDueDate(true);
        f.setDueDate(at(9));
    });
    taskdates::stepManualDueDates({noStart}, taskdates::kDateStepToday, {}, schedule);
    EXPECT_FALSE(noStart->dueDate().isValid());
}

TEST_F(TaskDatesEditingTest, ADurationCountsTheDueDateFromTheStartWhereTheDueDateIsNotByHand)
{
    // The figures differ only in the due date technique passed in, 0 or 1; the start on the 3rd at
    // 9:00 is the same.
    const auto withStart = [&](int dueTechnique) {
        return task([dueTechnique](TXBaseShape& f) {
            f.setUseStartDate(true);
            f.setStartDate(at(3, 9));
            f.setDueDateTechnique(dueTechnique);
        });
    };
    const auto automatic = withStart(0);
    const auto byHand = withStart(1);
    const auto withoutStart = task();
    // One call covers three outcomes. The figure with a start and technique 0 switches to counting
    // from the start, the one with technique 1 keeps its due date by hand, and the one without a
    // start has nothing to count from. The number 2 is stored in all three regardless.
    taskdates::setDurations({automatic, byHand, withoutStart}, 2);
    EXPECT_EQ(automatic->dueDateTechnique(), taskdates::kDueStartPlusDuration);
    EXPECT_EQ(byHand->dueDateTechnique(), 1);
    EXPECT_EQ(withoutStart->dueDateTechnique(), 0);
    for (const auto& figure : {automatic, byHand, withoutStart})
        EXPECT_EQ(figure->taskDuration(), 2);

    const auto negative = withStart(0);
    taskdates::setDurations({negative}, -3);
    EXPECT_EQ(negative->dueDateTechnique(), 0) << "a negative duration switches nothing";
}

TEST_F(TaskDatesEditingTest, UnitsChosenOverDifferingDurationsKeepEachDuration)
{
    // Neither figure sets a due date technique, so both begin at 0 and any switch comes from the
    // calls below.
    const auto days = task([](TXBaseShape& f) {
        f.setUseStartDate(true);
        f.setStartDate(at(3, 9));
        f.setTaskDuration(3);
        f.setTaskDurationUnits(kTXDurationUnitDay);
    });
    const auto weeks = task([](TXBaseShape& f) {
        f.setUseStartDate(true);
        f.setStartDate(at(3, 9));
        f.setTaskDuration(5);
        f.setTaskDurationUnits(kTXDurationUnitWeek);
    });
    // Without a shared duration each figure keeps its own number, and the number is not converted:
    // 3 days become 3 weeks. Only the figure whose units really change switches its due date to
    // start plus duration.
    taskdates::setDurationUnits({days, weeks}, kTXDurationUnitWeek, std::nullopt);
    EXPECT_EQ(days->taskDuration(), 3);
    EXPECT_EQ(weeks->taskDuration(), 5);
    EXPECT_EQ(days->taskDurationUnits(), kTXDurationUnitWeek);
    EXPECT_EQ(days->dueDateTechnique(), taskdates::kDueStartPlusDuration) << "its units changed";
    EXPECT_EQ(weeks->dueDateTechnique(), 0) << "its units stayed";

    // A given duration replaces both numbers along with the units, so 3 and 5 both become 2.
    taskdates::setDurationUnits({days, weeks}, kTXDurationUnitMonth, 2);
    EXPECT_EQ(days->taskDuration(), 2);
    EXPECT_EQ(weeks->taskDuration(), 2);
    EXPECT_EQ(weeks->taskDurationUnits(), kTXDurationUnitMonth);
}

TEST(TaskDatesDurationText, ReadsTheLeadingWholeNumber)
{
    // Leading spaces are skipped, a sign is read, and text after the number is ignored, so "7
    // days" gives 7. Text without a leading number gives nullopt, not 0, so it can be told from a
    // real zero. A number beyond 32 bits is held at INT32_MAX.
    const struct {
        QString text;
        std::optional<qint32> expected;
    } cases[] = {
        {QStringLiteral("12"), 12},      {QStringLiteral(" -3"), -3},  {QStringLiteral("7 days"), 7},
        {QStringLiteral(""), std::nullopt}, {QStringLiteral("  "), std::nullopt}, {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("99999999999"), INT32_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(taskdates::durationOfText(c.text), c.expected);
    }
}

TEST_F(TaskDatesEditingTest, TheDefaultsItemsShowTheirDefaultsAndSetThem)
{
    // The action string is what validation recognises an item by, and the tag is the value a
    // choice item stands for. The caller owns the item through the unique_ptr.
    const auto item = [](const char* action, int tag) {
        auto* made = new platform::MenuItem(QStringLiteral("Item"), QLatin1String(action), QString());
        made->setTag(tag);
        return std::unique_ptr<platform::MenuItem>(made);
    };
    const auto startOverride = item("takeStartDateManualEntryFrom:", 0);
    EXPECT_EQ(taskdates::validateTaskDatesMenuItem(startOverride.get()), true);
    EXPECT_EQ(startOverride->state(), platform::ControlStateValueOff);
    // Flipping changes the stored default; the check mark is refreshed by validating again, so
    // that comes before each look at the state.
    taskdates::flipDefaultFromItem(startOverride.get(), kTXPreferencesFigureStartDateTechniqueOverride);
    taskdates::validateTaskDatesMenuItem(startOverride.get());
    EXPECT_EQ(startOverride->state(), platform::ControlStateValueOn);
    taskdates::flipDefaultFromItem(startOverride.get(), kTXPreferencesFigureStartDateTechniqueOverride);
    EXPECT_FALSE(defaults().boolForKey(kTXPreferencesFigureStartDateTechniqueOverride)) << "it flips back";

    const auto workdayStart = item("takeStartDateTimeFrom:", 2);
    const auto midnight = item("takeStartDateTimeFrom:", 0);
    // A choice item is on when its tag equals the stored number. A default never set reads as 0,
    // so the item with tag 0 is on before any choice.
    taskdates::validateTaskDatesMenuItem(midnight.get());
    EXPECT_EQ(midnight->state(), platform::ControlStateValueOn) << "midnight when never chosen";
    // Stores the item's tag, 2, as the new default. Both items are validated again because
    // choosing one must also turn the other off.
    taskdates::takeDefaultFromItemTag(workdayStart.get(), kTXPreferencesFigureStartDateTime);
    taskdates::validateTaskDatesMenuItem(workdayStart.get());
    taskdates::validateTaskDatesMenuItem(midnight.get());
    EXPECT_EQ(workdayStart->state(), platform::ControlStateValueOn);
    EXPECT_EQ(midnight->state(), platform::ControlStateValueOff);

    const auto overridesDue = item("takeDoneOverridesDueFrom:", 0);
    defaults().setBoolForKey(true, kTXPreferencesFigureDoneDateOverridesDueWhenSet);
    EXPECT_EQ(taskdates::validateTaskDatesMenuItem(overridesDue.get()), true);
    EXPECT_EQ(overridesDue->state(), platform::ControlStateValueOn);

    // An action outside the task-date set gives nullopt rather than false, so "not one of these
    // items" stays distinct from "disabled".
    const auto other = item("copy:", 0);
    EXPECT_EQ(taskdates::validateTaskDatesMenuItem(other.get()), std::nullopt);
}

} // namespace
