#pragma once

#include "tavlocore/tasks/TXWorkSchedule.h"

#include <QDateTime>

namespace tavlocore {

class TXBaseFigure;

// What the model fills in of a task's dates by itself, as the user defaults
// of TXPreferencesTaskDates.h ask: techniques, dates and times a figure
// takes when the user starts using a date, completes a task or gives it a
// done date. Only the user's own changes have these effects: undo, redo,
// readers and set-up without undo change exactly what they are given.
namespace TXTaskDateDefaults {

enum StartDateTime : int {
    kStartDateTimeMidnight = 0,
    kStartDateTimeCurrent = 1,
    kStartDateTimeWorkdayStart = 2,
};
enum EndDateTime : int {
    kEndDateTimeNormal = 0,
    kEndDateTimeWorkdayEnd = 1,
};
enum DoneDateTime : int {
    kDoneDateTimeActual = 0,
    kDoneDateTimeStartOfDay = 1,
    kDoneDateTimeEndOfDay = 2,
    kDoneDateTimeEndOfWorkDay = 3,
};

// The user defaults, with their values when unset: off, and the first choice.
bool isStartDateTechniqueOverride();
bool isDueDateTechniqueOverride();
int startDateTime();
int endDateTime();
bool isDoneDateFromPercentComplete();
bool isPercentCompleteFromDoneDate();
bool isDoneDateOverridesDueWhenSet();
int doneDateTime();

// A start date for today: now without seconds, today at the work day's
// start, or today at midnight, by the choice.
QDateTime startDateForToday(int choice, const TXWorkSchedule& schedule, const QDateTime& now);
// A due date for today: at the end of the work day or of the day.
QDateTime dueDateForToday(int choice, const TXWorkSchedule& schedule, const QDateTime& now);
// A done date for now: the moment itself, or today at the start of the
// day, the end of the day or the end of the work day.
QDateTime doneDateForNow(int choice, const TXWorkSchedule& schedule, const QDateTime& now);

// Called by the figure's setters once the change is made.
void useStartDateDidChange(TXBaseFigure& figure);
void useDueDateDidChange(TXBaseFigure& figure);
void useDoneDateDidChange(TXBaseFigure& figure);
void doneDateDidChange(TXBaseFigure& figure);
// The checked value or the percent complete.
void completionDidChange(TXBaseFigure& figure);

} // namespace TXTaskDateDefaults

} // namespace tavlocore
