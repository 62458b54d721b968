#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/tasks/TXWorkSchedule.h"

#include <QDateTime>
#include <QString>

#include <optional>

class QComboBox;
class QObject;

namespace platform {
class MenuItem;
} // namespace platform

namespace tavlocore {
class TXProject;
} // namespace tavlocore

namespace project {

// The task-date rules the figure meta popover's Dates tab and the canvas's
// mini dates popover share: the techniques and units offered, what a
// selection's dates read as, and how steps, durations and units change the
// figures. Callers choose the figures and name the undo step.
namespace taskdates {

// Technique codes: how a start or due date is found. -1 is none (mixed).
inline constexpr int kNoTechnique = -1;
inline constexpr int kAutomaticTechnique = 0;
inline constexpr int kManualTechnique = 1;
inline constexpr int kDueWhenChildrenEnd = 2;
inline constexpr int kDueStartPlusDuration = 3;

// The integer user default of the units shown for no or disagreeing units.
inline constexpr char kDurationUnitsDefault[] = "Duration Units";
int durationUnitsDefault();

// Pop-ups whose items carry a tag as their data.
void fillStartDateTechniquePopUp(QComboBox* popUp);
void fillDueDateTechniquePopUp(QComboBox* popUp);
void fillDurationUnitsPopUp(QComboBox* popUp);
// -1 selects no item.
void selectItemWithTag(QComboBox* popUp, int tag);
// -1 with no item selected.
int tagOfSelectedItem(const QComboBox* popUp);

// A flag over the figures: the first one's value, or mixed (and then YES,
// so that a mixed use flag counts as in use).
struct GatheredFlag {
    bool value = false;
    bool isMixed = false;
    // What a check box shows: off when mixed.
    bool isShownOn() const { return value && !isMixed; }
};

// What the figures share of their task dates. Dates that are mixed or that
// no figure has read as today at midnight; techniques that differ as -1.
struct TaskDatesSummary {
    bool hasFigures = false;
    GatheredFlag useStartDate;
    int startDateTechnique = kNoTechnique;
    int startDateResultingTechnique = kNoTechnique;
    QDateTime startDate;
    GatheredFlag useDueDate;
    int dueDateTechnique = kNoTechnique;
    int dueDateResultingTechnique = kNoTechnique;
    QDateTime dueDate;
    GatheredFlag useDoneDate;
    QDateTime doneDate;
    QDateTime addedDate;
    GatheredFlag lastModifiedDateVisible;
    qint32 duration = 0;
    bool isDurationMixed = false;
    int durationUnits = 0;
    bool isDurationUnitsMixed = false;

    // Both dates shown in use and the due date before the start.
    bool isDueBeforeStart() const
    {
        return useStartDate.isShownOn() && useDueDate.isShownOn() && dueDate < startDate;
    }
};

// Reads the figures in order and stops once every property is mixed. The
// added date and the last modified flag are read only when asked for.
TaskDatesSummary gatherTaskDates(const tavlocore::TXFigureList& figures, bool withAddedAndModified);

// The date-step segments: 0 today (start) or the start date (due), then one
// day, week or month on.
enum DateStep : int {
    kDateStepToday = 0,
    kDateStepDay = 1,
    kDateStepWeek = 2,
    kDateStepMonth = 3,
};
// What the keys held make of a step: Alt goes back, Shift counts work days.
struct StepKeys {
    bool back = false;
    bool workDaysOnly = false;
    static StepKeys current();
};

// Each figure whose resulting technique is manual is pinned to it and takes
// the date; the others keep theirs.
void setManualStartDates(const tavlocore::TXFigureList& figures, const QDateTime& date);
void setManualDueDates(const tavlocore::TXFigureList& figures, const QDateTime& date);
// The same with a step of each figure's own date. Segment 0 of the start
// gives today at the time the start-time default chooses, of the due the
// figure's start date. Work days come from the schedule; a schedule
// without work days counts every day.
void stepManualStartDates(const tavlocore::TXFigureList& figures, int segment, StepKeys keys,
                          const tavlocore::TXWorkSchedule& schedule, const QDateTime& now);
void stepManualDueDates(const tavlocore::TXFigureList& figures, int segment, StepKeys keys,
                        const tavlocore::TXWorkSchedule& schedule);

// The whole number a duration field holds; none for no text or no number.
std::optional<qint32> durationOfText(const QString& text);
// Every figure takes the duration; a figure with a start date that does not
// take its due date by hand then counts it from the start (unless the
// duration is negative).
void setDurations(const tavlocore::TXFigureList& figures, qint32 duration);
// Every figure takes the units, and the duration when one is given; a
// figure whose units change counts its due date from the start as above.
void setDurationUnits(const tavlocore::TXFigureList& figures, int units, std::optional<qint32> duration);

// The schedule a project keeps, or the global one without a project.
tavlocore::TXWorkSchedule workScheduleOf(const tavlocore::TXProject* project);

// The defaults commands of the date menus: state from the user defaults,
// every item enabled; nullopt for other items.
std::optional<bool> validateTaskDatesMenuItem(platform::MenuItem* item);
// A flag default becomes the opposite of the item's state; a choice takes
// the item's tag.
void flipDefaultFromItem(QObject* sender, const QString& key);
void takeDefaultFromItemTag(QObject* sender, const QString& key);

} // namespace taskdates

} // namespace project
