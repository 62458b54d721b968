// What the model fills in of a task's dates by itself, as the date defaults
// ask: the technique and time of a date the user starts using, a done date
// for a completed task, a complete task for a done date, a done date that
// becomes the due date. Undo takes each change back with what it brought.
#include "FigureTestContext.h"
#include "TXProjectTestSupport.h"

#include "support/KeptDefaults.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/preferences/TXPreferencesTaskDates.h"
#include "tavlocore/tasks/TXFigureDateAttributes.h"
#include "tavlocore/tasks/TXTaskDateDefaults.h"

#include "platform/UndoStep.h"
#include "platform/UserDefaults.h"

#include <algorithm>

#include <QTimeZone>

using namespace tavlocore;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Seconds are zero, so an exact comparison also shows that the model filled in a whole minute.
QDateTime today(int hour, int minute)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute), QTimeZone::systemTimeZone());
}

// The figure sits in a drawing with undo. change() runs an edit as one step of the user's, which
// is when the date defaults act, while quietly() sets up a state without them. Tests therefore
// prepare with the one and act with the other.
class TXTaskDateDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs after the members are built, so `kept` has already been given the keys when
        // they are cleared here.
        for (const QString& key : keys)
            defaults().removeObjectForKey(key);
        figure = fixture.add(TXBaseShape::create());
    }

    // One step of the user's.
    void change(const std::function<void()>& edit) { fixture.context->step(edit); }

    // Any default a test sets belongs in this list, including the work times that are set through
    // TXPreferences.
    const QStringList keys{kTXPreferencesFigureStartDateTechniqueOverride,
                           kTXPreferencesFigureDueDateTechniqueOverride,
                           kTXPreferencesFigureStartDateTime,
                           kTXPreferencesFigureEndDateTime,
                           kTXPreferencesFigureDoneDateFromPercentComplete,
                           kTXPreferencesFigurePercentCompleteFromDoneDate,
                           kTXPreferencesFigureDoneDateOverridesDueWhenSet,
                           kTXPreferencesDoneDateTime,
                           kTXPreferencesWorkStartTime,
                           kTXPreferencesWorkEndTime};
    // Has to be declared after `keys`: members are built in the order of their declaration, and
    // this one is built from that list.
    tavlo::test::KeptDefaults kept{keys};
    DrawingFixture fixture;
    std::shared_ptr<TXBaseShape> figure;
};

TEST_F(TXTaskDateDefaultsTest, ADateNewlyUsedTakesTodayAtTheChosenTime)
{
    TXPreferences::setWorkStartTime(QTime(8, 30));
    TXPreferences::setWorkEndTime(QTime(16, 45));
    // The same number means different things for the two dates: 0 is midnight for a start but
    // 23:59 for a due date. The work day's start is choice 2 for a start, its end choice 1 for a
    // due date.
    const struct {
        const char* what;
        QString key;
        int choice;
        bool due;
        QDateTime expected;
    } cases[] = {
        {"start at midnight", kTXPreferencesFigureStartDateTime, 0, false, today(0, 0)},
        {"start at the work day's start", kTXPreferencesFigureStartDateTime, 2, false, today(8, 30)},
        {"due at the end of the day", kTXPreferencesFigureEndDateTime, 0, true, today(23, 59)},
        {"due at the end of the work day", kTXPreferencesFigureEndDateTime, 1, true, today(16, 45)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        defaults().setIntegerForKey(c.choice, c.key);
        // Each row needs a new figure, because a date that is already there is not filled in
        // again.
        auto shape = fixture.add(TXBaseShape::create());
        change([&] { c.due ? shape->setUseDueDate(true) : shape->setUseStartDate(true); });
        EXPECT_EQ(c.due ? shape->dueDate() : shape->startDate(), c.expected);
        EXPECT_EQ(c.due ? shape->dueDateTechnique() : shape->startDateTechnique(), 0) << "the override is off";
        // A single undo has to take back both the switch and the date that came with it.
        fixture.context->undo.undo();
        EXPECT_FALSE((c.due ? shape->meta().dueDate : shape->meta().startDate).isValid()) << "one step";
        EXPECT_FALSE(c.due ? shape->useDueDate() : shape->useStartDate());
    }

    defaults().setIntegerForKey(1, kTXPreferencesFigureStartDateTime);
    // Choice 1 is the current time cut to the minute. At 10:15:42 the model gives 10:15:00, which
    // is earlier than now, so the lower bound goes back a whole minute, to 10:14:42.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    change([&] { figure->setUseStartDate(true); });
    EXPECT_GE(figure->startDate(), before);
    EXPECT_LE(figure->startDate(), QDateTime::currentDateTime());
    EXPECT_EQ(figure->startDate().time().second(), 0) << "the current minute";

    // A date the figure kept stays.
    const QDateTime kept(QDate(2030, 1, 2), QTime(10, 0));
    // The date is stored while its use is off. Switching it on again must find it valid and leave
    // it, instead of filling in today.
    change([&] {
        figure->setUseStartDate(false);
        figure->setStartDate(kept);
    });
    change([&] { figure->setUseStartDate(true); });
    EXPECT_EQ(figure->startDate(), kept);
}

TEST_F(TXTaskDateDefaultsTest, TheOverrideMakesAnAutomaticTechniqueManual)
{
    defaults().setBoolForKey(true, kTXPreferencesFigureStartDateTechniqueOverride);
    defaults().setBoolForKey(true, kTXPreferencesFigureDueDateTechniqueOverride);
    change([&] {
        figure->setUseStartDate(true);
        figure->setUseDueDate(true);
    });
    // Without the override the technique stays 0, as the test before shows; with it, 0 becomes 1.
    EXPECT_EQ(figure->startDateTechnique(), 1);
    EXPECT_EQ(figure->dueDateTechnique(), 1);

    auto chosen = fixture.add(TXBaseShape::create());
    // Set quietly so that the technique is in place before the user's step. The override replaces
    // only 0, so 3 has to survive.
    fixture.context->quietly([&] { chosen->setStartDateTechnique(3); });
    change([&] { chosen->setUseStartDate(true); });
    EXPECT_EQ(chosen->startDateTechnique(), 3) << "a technique the user chose stays";
}

TEST_F(TXTaskDateDefaultsTest, ACompletedTaskGetsADoneDateAndADoneDateCompletesTheTask)
{
    // Off: nothing follows.
    change([&] { figure->setCheckedValue(1); });
    EXPECT_FALSE(figure->useDoneDate());

    defaults().setBoolForKey(true, kTXPreferencesFigureDoneDateFromPercentComplete);
    // The box and the percentage are two separate ways to complete a task, and each has to bring
    // the done date.
    for (const bool byCheck : {true, false}) {
        SCOPED_TRACE(byCheck ? "checked" : "at 100 %");
        auto task = fixture.add(TXBaseShape::create());
        // An old done date gives way to now.
        fixture.context->quietly([&] { task->setDoneDate(QDateTime(QDate(2001, 1, 1), QTime(12, 0))); });
        // The done time is unset here, which means now. One second of slack allows for a time
        // stored less finely than the clock reads.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        change([&] { byCheck ? task->setCheckedValue(1) : task->setPercentComplete(100); });
        EXPECT_TRUE(task->useDoneDate());
        EXPECT_GE(task->doneDate(), before);
        // Checking the box leaves the percentage at 0, because the option that leads from a done
        // date to 100 % is still off.
        EXPECT_EQ(task->percentComplete(), byCheck ? 0 : 100) << "100 % on a done date is a setting of its own";
        // Unlike a kept start date, the old done date was overwritten, so undo has to restore its
        // value as well as switch it off.
        fixture.context->undo.undo();
        EXPECT_FALSE(task->useDoneDate());
        EXPECT_EQ(task->doneDate(), QDateTime(QDate(2001, 1, 1), QTime(12, 0)));
    }

    // The first option is still on, so from here completion and done date can each ask for the
    // other. The step still has to settle at 100 % with a valid done date, and a single undo has
    // to take both back.
    defaults().setBoolForKey(true, kTXPreferencesFigurePercentCompleteFromDoneDate);
    auto done = fixture.add(TXBaseShape::create());
    change([&] { done->setUseDoneDate(true); });
    EXPECT_EQ(done->percentComplete(), 100);
    EXPECT_TRUE(done->doneDate().isValid()) << "a done date newly used is now";
    fixture.context->undo.undo();
    EXPECT_EQ(done->percentComplete(), 0);
    EXPECT_FALSE(done->useDoneDate());
    fixture.context->undo.redo();
    EXPECT_EQ(done->percentComplete(), 100) << "redo replays the step as it was";
    EXPECT_TRUE(done->useDoneDate());
}

TEST_F(TXTaskDateDefaultsTest, TheDoneTimeIsChosenAndADoneDateCanOverrideTheDueDate)
{
    TXPreferences::setWorkEndTime(QTime(17, 15));
    // Read after the work end time is set, since the schedule is filled from the preferences.
    const TXWorkSchedule schedule = TXWorkSchedule::fromPreferences();
    // The time is passed in instead of read from the clock, so the four choices can be compared
    // exactly: now, the start of the day, its last minute and the end of the work day.
    const QDateTime now = today(14, 20);
    EXPECT_EQ(TXTaskDateDefaults::doneDateForNow(0, schedule, now), now);
    EXPECT_EQ(TXTaskDateDefaults::doneDateForNow(1, schedule, now), today(0, 0));
    EXPECT_EQ(TXTaskDateDefaults::doneDateForNow(2, schedule, now), today(23, 59));
    EXPECT_EQ(TXTaskDateDefaults::doneDateForNow(3, schedule, now), today(17, 15));

    // Choice 3 makes the done date a known 17:15 whatever the clock says.
    defaults().setIntegerForKey(3, kTXPreferencesDoneDateTime);
    defaults().setBoolForKey(true, kTXPreferencesFigureDoneDateOverridesDueWhenSet);
    // The due date starts with technique 3 so that the change to 1 can be seen. Here even a chosen
    // technique gives way, unlike with the override for newly used dates.
    fixture.context->quietly([&] {
        figure->setUseDueDate(true);
        figure->setDueDateTechnique(3);
    });
    change([&] { figure->setUseDoneDate(true); });
    EXPECT_EQ(figure->doneDate(), today(17, 15));
    EXPECT_EQ(figure->dueDateTechnique(), 1);
    EXPECT_EQ(figure->dueDate(), today(17, 15));

    const QDateTime later(QDate(2040, 5, 6), QTime(11, 0));
    // The due date follows later edits of a done date in use, not only the moment it is switched
    // on.
    change([&] { figure->setDoneDate(later); });
    EXPECT_EQ(figure->dueDate(), later);
    fixture.context->undo.undo();
    EXPECT_EQ(figure->dueDate(), today(17, 15)) << "the due date came back with the done date";
}

TEST_F(TXTaskDateDefaultsTest, SetUpWithoutUndoAndUndoItselfAreTakenAsTheyAre)
{
    defaults().setBoolForKey(true, kTXPreferencesFigureDoneDateFromPercentComplete);
    defaults().setBoolForKey(true, kTXPreferencesFigureStartDateTechniqueOverride);
    // Both edits would set off a default in a user's step. Made quietly they must leave the date
    // empty, the technique at 0 and the done date off.
    fixture.context->quietly([&] {
        figure->setUseStartDate(true);
        figure->setCheckedValue(1);
    });
    EXPECT_FALSE(figure->meta().startDate.isValid());
    EXPECT_EQ(figure->startDateTechnique(), 0);
    EXPECT_FALSE(figure->useDoneDate());

    // Undoing an unchecked box checks it again, and no done date comes of it.
    change([&] { figure->setCheckedValue(0); });
    // The box goes from 0 back to 1, which looks like completing the task. If undo set off the
    // default here, it would leave a done date the user never had.
    fixture.context->undo.undo();
    EXPECT_EQ(figure->checkedValue(), 1);
    EXPECT_FALSE(figure->useDoneDate());

    // A figure in no drawing is set up in code.
    auto loose = TXBaseShape::create();
    loose->setUseStartDate(true);
    EXPECT_FALSE(loose->meta().startDate.isValid());
}

// Works on a saved project instead of the plain drawing fixture, because the values also have to
// survive a save and a reload.
TEST(TXFigureDateAttributes, TheAddedDateAndTheModifiedFlagAreUndoneAndSaved)
{
    projecttest::SavedProject saved(QStringLiteral("Added Dates"));
    ASSERT_TRUE(saved.project);
    EXPECT_FALSE(TXFigureDateAttributes::addedDate(*saved.shape).isValid()) << "a shape has no asset to ask";
    const QDateTime added(QDate(2029, 7, 8), QTime(9, 15));
    {
        // The step lasts until the closing brace, so both changes fall into it and the single undo
        // below takes back both.
        platform::UndoStep step(saved.project->undoManager(), "Set Added Date");
        TXFigureDateAttributes::setAddedDate(*saved.shape, added);
        TXFigureDateAttributes::setLastModifiedDateVisible(*saved.shape, true);
    }
    EXPECT_EQ(TXFigureDateAttributes::addedDate(*saved.shape), added);
    EXPECT_TRUE(TXFigureDateAttributes::isLastModifiedDateVisible(*saved.shape));
    saved.project->undoManager()->undo();
    EXPECT_FALSE(TXFigureDateAttributes::addedDate(*saved.shape).isValid());
    EXPECT_FALSE(TXFigureDateAttributes::isLastModifiedDateVisible(*saved.shape));
    // Brings the values back so that there is something to save.
    saved.project->undoManager()->redo();

    // The id is copied before the reload, after which the shape has to be found again among the
    // loaded figures.
    const QString uuid = saved.shape->uuid();
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.reload();
    ASSERT_TRUE(saved.drawing);
    const auto figures = saved.drawing->topLayer()->figures();
    const auto shape = std::find_if(figures.begin(), figures.end(),
                                    [&](const auto& figure) { return figure->uuid() == uuid; });
    // Fatal because the iterator is dereferenced right after.
    ASSERT_NE(shape, figures.end());
    EXPECT_EQ(TXFigureDateAttributes::addedDate(**shape), added) << "kept in the package";
    EXPECT_TRUE(TXFigureDateAttributes::isLastModifiedDateVisible(**shape));
}

} // namespace
