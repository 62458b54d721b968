/*
 * Fills in dates, techniques and completion after a figure has changed, as far as the user
 * defaults ask for it. The functions ending in DidChange test their conditions and then call the
 * figure's setters, which report back here in turn; the tests on what is already set bring that
 * exchange to an end. The functions that choose a date take the schedule and the current time as
 * arguments and read no preferences themselves.
 */
#include "tavlocore/tasks/TXTaskDateDefaults.h"

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/preferences/TXPreferencesTaskDates.h"
#include "tavlocore/tasks/TXTaskDates.h"

#include "hvcore/DateHelpers.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

namespace tavlocore::TXTaskDateDefaults {

namespace {

constexpr int kManualTechnique = 1;
constexpr int kAutomaticTechnique = 0;
constexpr int kCompletePercent = 100;

bool flag(const QString& key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, false);
}

int choice(const QString& key)
{
    return int(platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(key, 0));
}

// A change the user makes: one that goes on the undo stack. What undo and
// redo replay, and set-up with undo switched off, is taken as it is.
bool isUsersChange(const TXBaseFigure& figure)
{
    // Without an undo manager nothing is filled in. During undo or redo a further setter call
    // would alter the state being restored.
    const platform::UndoManager* undo = figure.undoManager();
    return undo && !undo->isUndoing() && !undo->isRedoing() && undo->isUndoRegistrationEnabled()
        && figure.canChange();
}

bool isComplete(const TXBaseFigure& figure)
{
    // Either sign is enough: a task checked at 40 percent is complete, and so is an unchecked one
    // at 100.
    return figure.checkedValue() != 0 || figure.percentComplete() >= kCompletePercent;
}

void letDoneDateOverrideDue(TXBaseFigure& figure)
{
    const QDateTime done = figure.meta().doneDate;
    if (!isDoneDateOverridesDueWhenSet() || !figure.useDoneDate() || !done.isValid() || !figure.useDueDate())
        return;
    // With another technique the due date could be derived from children or duration, and the
    // stored one would not show.
    figure.setDueDateTechnique(kManualTechnique);
    figure.setDueDate(done);
}

} // namespace

bool isStartDateTechniqueOverride()
{
    return flag(kTXPreferencesFigureStartDateTechniqueOverride);
}

bool isDueDateTechniqueOverride()
{
    return flag(kTXPreferencesFigureDueDateTechniqueOverride);
}

int startDateTime()
{
    return choice(kTXPreferencesFigureStartDateTime);
}

int endDateTime()
{
    return choice(kTXPreferencesFigureEndDateTime);
}

bool isDoneDateFromPercentComplete()
{
    return flag(kTXPreferencesFigureDoneDateFromPercentComplete);
}

bool isPercentCompleteFromDoneDate()
{
    return flag(kTXPreferencesFigurePercentCompleteFromDoneDate);
}

bool isDoneDateOverridesDueWhenSet()
{
    return flag(kTXPreferencesFigureDoneDateOverridesDueWhenSet);
}

int doneDateTime()
{
    return choice(kTXPreferencesDoneDateTime);
}

QDateTime startDateForToday(int choice, const TXWorkSchedule& schedule, const QDateTime& now)
{
    // A stored number outside the known choices gives midnight, the same as an unset preference.
    switch (choice) {
    case kStartDateTimeWorkdayStart:
        return hvcore::dateWithReplacedTime(now, schedule.workStartTime);
    case kStartDateTimeCurrent:
        return hvcore::dateWithNoSeconds(now);
    default:
        return hvcore::dateWithReplacedTime(now, hvcore::kStartOfDay);
    }
}

QDateTime dueDateForToday(int choice, const TXWorkSchedule& schedule, const QDateTime& now)
{
    if (choice == kEndDateTimeWorkdayEnd)
        return hvcore::dateWithReplacedTime(now, schedule.workEndTime);
    return hvcore::dateWithReplacedTime(now, hvcore::kEndOfDay);
}

QDateTime doneDateForNow(int choice, const TXWorkSchedule& schedule, const QDateTime& now)
{
    // The default keeps seconds and milliseconds, unlike the current-time choice for start dates.
    switch (choice) {
    case kDoneDateTimeStartOfDay:
        return hvcore::dateWithReplacedTime(now, hvcore::kStartOfDay);
    case kDoneDateTimeEndOfDay:
        return hvcore::dateWithReplacedTime(now, hvcore::kEndOfDay);
    case kDoneDateTimeEndOfWorkDay:
        return hvcore::dateWithReplacedTime(now, schedule.workEndTime);
    default:
        return now;
    }
}

void useStartDateDidChange(TXBaseFigure& figure)
{
    // Switching the date off changes nothing, so its value is still there when it is switched on
    // again.
    if (!figure.useStartDate() || !isUsersChange(figure))
        return;
    // Only the automatic technique gives way; one that was picked explicitly stays.
    if (isStartDateTechniqueOverride() && figure.startDateTechnique() == kAutomaticTechnique)
        figure.setStartDateTechnique(kManualTechnique);
    if (!figure.meta().startDate.isValid())
        figure.setStartDate(startDateForToday(startDateTime(), TXTaskDates::workScheduleForFigure(figure),
                                              QDateTime::currentDateTime()));
}

void useDueDateDidChange(TXBaseFigure& figure)
{
    if (!figure.useDueDate() || !isUsersChange(figure))
        return;
    if (isDueDateTechniqueOverride() && figure.dueDateTechnique() == kAutomaticTechnique)
        figure.setDueDateTechnique(kManualTechnique);
    if (!figure.meta().dueDate.isValid())
        figure.setDueDate(dueDateForToday(endDateTime(), TXTaskDates::workScheduleForFigure(figure),
                                          QDateTime::currentDateTime()));
}

void useDoneDateDidChange(TXBaseFigure& figure)
{
    if (!figure.useDoneDate() || !isUsersChange(figure))
        return;
    // Setting a new date already reaches the due date through doneDateDidChange. A date kept from
    // before involves no setter call, so the override is applied directly.
    if (!figure.meta().doneDate.isValid())
        figure.setDoneDate(doneDateForNow(doneDateTime(), TXTaskDates::workScheduleForFigure(figure),
                                          QDateTime::currentDateTime()));
    else
        letDoneDateOverrideDue(figure);
    if (isPercentCompleteFromDoneDate() && figure.percentComplete() < kCompletePercent)
        figure.setPercentComplete(kCompletePercent);
}

void doneDateDidChange(TXBaseFigure& figure)
{
    // While the done date is not in use, the override does nothing; useDoneDateDidChange applies
    // it once it is switched on.
    if (isUsersChange(figure))
        letDoneDateOverrideDue(figure);
}

void completionDidChange(TXBaseFigure& figure)
{
    // The test for a done date already in use also stops the loop: useDoneDateDidChange may raise
    // the percentage to 100, which leads back here.
    if (!isDoneDateFromPercentComplete() || !isComplete(figure) || figure.useDoneDate() || !isUsersChange(figure))
        return;
    // The task is done now, whatever done date it kept from before.
    figure.setDoneDate(doneDateForNow(doneDateTime(), TXTaskDates::workScheduleForFigure(figure),
                                      QDateTime::currentDateTime()));
    // Switched on after the date is set, so useDoneDateDidChange finds a valid date and does not
    // choose a second one. With all the options on, checking a task at 40 percent sets the done
    // date, moves a due date in use to it and raises the percentage to 100.
    figure.setUseDoneDate(true);
}

} // namespace tavlocore::TXTaskDateDefaults
