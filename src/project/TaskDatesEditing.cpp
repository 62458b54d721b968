/*
 * Condenses the task dates of a selection into one summary for the editors and writes their edits
 * back to the figures. Reading feeds each property through its own combiner and then settles what
 * mixed or empty values show as. Date edits all pass through setManualDates, which skips figures
 * that do not work out as manual, while duration and unit edits may first switch a figure to
 * counting its due date from its start. Pop-ups carry technique and unit codes as item data, so
 * the code compares tags, not rows. The menu functions work on user defaults instead of figures.
 */
#include "project/TaskDatesEditing.h"

#include "project/InfoFieldCombiner.h"

#include "controls/text/CurrentEvent.h"
#include "hvcore/DateHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tasks/TXFigureDateAttributes.h"
#include "tavlocore/tasks/TXTaskDateDefaults.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace project::taskdates {

using namespace tavlocore;

namespace {

// The title is looked up by localizedString and the tag becomes the item's data, so the codes
// depend neither on language nor on row order.
struct PopUpItem {
    const char* title;
    int tag;
};

// Rebuilds the list and leaves nothing selected; selectItemWithTag picks an item afterwards. A
// separator shifts the rows: tags 0, 1 and 2 of the due date pop-up end up in rows 0, 2 and 3.
void fillPopUp(QComboBox* popUp, std::initializer_list<PopUpItem> items, bool separatorAfterFirst)
{
    if (!popUp)
        return;
    // Clearing the box and adding its first item both move the current index, which listeners
    // would otherwise take for a choice by the user.
    const QSignalBlocker quiet(popUp);
    popUp->clear();
    for (const PopUpItem& item : items) {
        popUp->addItem(platform::localizedString(item.title), item.tag);
        // The separator counts as a row, so the count goes from 1 to 2 here and the test holds
        // just once.
        if (separatorAfterFirst && popUp->count() == 1)
            popUp->insertSeparator(1);
    }
    // Qt selects the first item added to an empty combo box, so that selection is taken back.
    popUp->setCurrentIndex(-1);
}

QDateTime todayAtMidnight()
{
    return hvcore::dateWithReplacedTime(QDateTime::currentDateTime(), hvcore::kStartOfDay);
}

// Every figure pinned to a manual date, each taking the one `dateOf` gives.
template <class DateOf>
void setManualDates(const TXFigureList& figures, bool due, DateOf dateOf)
{
    for (const auto& figure : figures) {
        // The resulting technique decides, so a figure whose own technique is another one but
        // works out as manual takes the date too.
        if ((due ? figure->dueDateResultingTechnique() : figure->startDateResultingTechnique()) != kManualTechnique)
            continue;
        // Worked out before the technique changes, because the step callbacks start from the
        // figure's present date, which may depend on that technique.
        const QDateTime date = dateOf(*figure);
        if (due) {
            figure->setDueDateTechnique(kManualTechnique);
            figure->setDueDate(date);
        } else {
            figure->setStartDateTechnique(kManualTechnique);
            figure->setStartDate(date);
        }
    }
}

// One unit in either direction: segment 2 with `back` gives minus one week. Any code other than
// day or week ends up as a month, so callers check isCalendarStep first.
hvcore::DateComponents componentsOfStep(int segment, bool back)
{
    const int count = back ? -1 : 1;
    switch (segment) {
    case kDateStepDay:
        return hvcore::DateComponents::withDays(count);
    case kDateStepWeek:
        return hvcore::DateComponents::withWeeks(count);
    default:
        return hvcore::DateComponents::withMonths(count);
    }
}

// Keeps 0 (today) and codes outside the enum, such as -1 or 4, away from the month default of
// componentsOfStep.
bool isCalendarStep(int segment)
{
    return segment == kDateStepDay || segment == kDateStepWeek || segment == kDateStepMonth;
}

// A figure whose due date follows neither its hand nor its children counts
// it from its start date and duration.
void countDueFromStartWhereItApplies(TXBaseFigure& figure)
{
    // Looks at the figure's own technique, not the resulting one. Every code but manual moves to
    // start plus duration, so 0 and 2 both become 3. Without a valid start date there is nothing
    // to count from and the technique stays.
    if (figure.dueDateTechnique() != kManualTechnique && figure.startDate().isValid())
        figure.setDueDateTechnique(kDueStartPlusDuration);
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

int durationUnitsDefault()
{
    const qint64 units = defaults().integerForKeyWithDefault(QLatin1String(kDurationUnitsDefault), kTXDurationUnitDay);
    // Relies on the unit constants running in order from day to year. The test is made on the
    // 64-bit value, since narrowing first could wrap a huge stored number into the valid range.
    // Anything outside reads as days.
    return units >= kTXDurationUnitDay && units <= kTXDurationUnitYear ? int(units) : int(kTXDurationUnitDay);
}

void fillStartDateTechniquePopUp(QComboBox* popUp)
{
    // "When Previous Starts" (4) comes before "When Parent Starts" (3).
    fillPopUp(popUp,
              {{"Automatic", 0},
               {"Manually Specified", 1},
               {"When Previous Ends", 2},
               {"When Previous Starts", 4},
               {"When Parent Starts", 3}},
              true);
}

// The codes 2 and 3 mean something else here than in the start date pop-up, so a tag has a meaning
// only together with the pop-up it came from.
void fillDueDateTechniquePopUp(QComboBox* popUp)
{
    fillPopUp(popUp,
              {{"Automatic", 0}, {"Manually Specified", 1}, {"When Children End", 2}, {"Start Date + Duration", 3}},
              true);
}

void fillDurationUnitsPopUp(QComboBox* popUp)
{
    fillPopUp(popUp,
              {{"Days", kTXDurationUnitDay},
               {"Weeks", kTXDurationUnitWeek},
               {"Months", kTXDurationUnitMonth},
               {"Years", kTXDurationUnitYear}},
              false);
}

// Shows a value without signalling it as a user's choice. A tag that no item carries also clears
// the selection, because findData then gives -1.
void selectItemWithTag(QComboBox* popUp, int tag)
{
    if (!popUp)
        return;
    const QSignalBlocker quiet(popUp);
    popUp->setCurrentIndex(tag < 0 ? -1 : popUp->findData(tag));
}

int tagOfSelectedItem(const QComboBox* popUp)
{
    if (!popUp || popUp->currentIndex() < 0)
        return -1;
    bool ok = false;
    const int tag = popUp->currentData().toInt(&ok);
    // A failed conversion yields 0, which would read as automatic, so it is reported as -1
    // instead.
    return ok ? tag : -1;
}

TaskDatesSummary gatherTaskDates(const TXFigureList& figures, bool withAddedAndModified)
{
    InfoFieldCombiner<bool> useStart, useDue, useDone, lastModified;
    InfoFieldCombiner<int> startTechnique, startResulting, dueTechnique, dueResulting, units;
    InfoFieldCombiner<QDateTime> startDate, dueDate, doneDate, addedDate;
    InfoFieldCombiner<qint32> duration;
    // Lets the loop end early on large selections. The added date and last modified flag count
    // only when they are read; otherwise they get no values and would hold up the stop.
    const auto allMixed = [&] {
        const bool mixed = useStart.isMixed() && startTechnique.isMixed() && startResulting.isMixed()
            && startDate.isMixed() && useDue.isMixed() && dueTechnique.isMixed() && dueResulting.isMixed()
            && dueDate.isMixed() && useDone.isMixed() && doneDate.isMixed() && duration.isMixed() && units.isMixed();
        return mixed && (!withAddedAndModified || (addedDate.isMixed() && lastModified.isMixed()));
    };
    for (const auto& figure : figures) {
        const TXBaseFigure& f = *figure;
        // Each value is handed over as a callable, which leaves it to the combiner whether the
        // getter runs.
        useStart.offerMade([&] { return f.useStartDate(); });
        startTechnique.offerMade([&] { return f.startDateTechnique(); });
        startResulting.offerMade([&] { return f.startDateResultingTechnique(); });
        startDate.offerMade([&] { return f.startDate(); });
        useDue.offerMade([&] { return f.useDueDate(); });
        dueTechnique.offerMade([&] { return f.dueDateTechnique(); });
        dueResulting.offerMade([&] { return f.dueDateResultingTechnique(); });
        dueDate.offerMade([&] { return f.dueDate(); });
        useDone.offerMade([&] { return f.useDoneDate(); });
        doneDate.offerMade([&] { return f.doneDate(); });
        duration.offerMade([&] { return f.taskDuration(); });
        units.offerMade([&] { return f.taskDurationUnits(); });
        if (withAddedAndModified) {
            addedDate.offerMade([&] { return TXFigureDateAttributes::addedDate(f); });
            lastModified.offerMade([&] { return TXFigureDateAttributes::isLastModifiedDateVisible(f); });
        }
        if (allMixed())
            break;
    }

    // Taken once, so that all dates falling back to today agree even if midnight passes meanwhile.
    const QDateTime today = todayAtMidnight();
    const auto flag = [](const InfoFieldCombiner<bool>& field) {
        // Mixed gives true and no figures gives false. The separate isMixed lets isShownOn still
        // report a mixed flag as off.
        return GatheredFlag{field.shown(true, false), field.isMixed()};
    };
    const auto date = [&](const InfoFieldCombiner<QDateTime>& field) {
        const QDateTime shown = field.shown(today, today);
        // Covers figures that agree on having no date: their shared value is an invalid QDateTime.
        // A valid date in the summary therefore does not prove that a figure has one.
        return shown.isValid() ? shown : today;
    };
    TaskDatesSummary summary;
    summary.hasFigures = !figures.empty();
    summary.useStartDate = flag(useStart);
    summary.startDateTechnique = startTechnique.shown(kNoTechnique, kNoTechnique);
    summary.startDateResultingTechnique = startResulting.shown(kNoTechnique, kNoTechnique);
    summary.startDate = date(startDate);
    summary.useDueDate = flag(useDue);
    summary.dueDateTechnique = dueTechnique.shown(kNoTechnique, kNoTechnique);
    summary.dueDateResultingTechnique = dueResulting.shown(kNoTechnique, kNoTechnique);
    summary.dueDate = date(dueDate);
    summary.useDoneDate = flag(useDone);
    summary.doneDate = date(doneDate);
    // When these two were not asked for, their combiners hold nothing, so the date reads as today
    // and the flag as off.
    summary.addedDate = date(addedDate);
    summary.lastModifiedDateVisible = flag(lastModified);
    summary.durationUnits = units.shown(durationUnitsDefault(), durationUnitsDefault());
    summary.isDurationUnitsMixed = units.isMixed();
    // A number of disagreeing units says nothing.
    summary.isDurationMixed = duration.isMixed() || units.isMixed();
    // Three days and three weeks agree on the number 3, yet the units differ, so this gives 0 with
    // isDurationMixed set.
    summary.duration = summary.isDurationMixed ? 0 : duration.shown(0, 0);
    return summary;
}

StepKeys StepKeys::current()
{
    // The keys are sampled at the moment of the call, so call this while the click is being
    // handled, not from deferred work.
    const Qt::KeyboardModifiers held = controls::currentEventModifiers();
    return {held.testFlag(Qt::AltModifier), held.testFlag(Qt::ShiftModifier)};
}

void setManualStartDates(const TXFigureList& figures, const QDateTime& date)
{
    setManualDates(figures, false, [&](const TXBaseFigure&) { return date; });
}

void setManualDueDates(const TXFigureList& figures, const QDateTime& date)
{
    setManualDates(figures, true, [&](const TXBaseFigure&) { return date; });
}

// Today gives all the figures one shared date and ignores the keys. The other steps move each
// figure from its own date: a plain week back takes starts on the 10th and 20th to the 3rd and
// 13th, keeping their distance.
void stepManualStartDates(const TXFigureList& figures, int segment, StepKeys keys, const TXWorkSchedule& schedule,
                          const QDateTime& now)
{
    if (segment == kDateStepToday) {
        const QDateTime today = TXTaskDateDefaults::startDateForToday(TXTaskDateDefaults::startDateTime(), schedule, now);
        setManualDates(figures, false, [&](const TXBaseFigure&) { return today; });
        return;
    }
    if (!isCalendarStep(segment))
        return;
    const hvcore::DateComponents step = componentsOfStep(segment, keys.back);
    // Without Shift the list stays empty, just as with a schedule that has no work days, and every
    // day counts.
    const QList<int> workDays = keys.workDaysOnly ? schedule.workDays : QList<int>();
    setManualDates(figures, false, [&](const TXBaseFigure& figure) {
        return hvcore::dateByAddingComponentsWorkDays(figure.startDate(), step, workDays);
    });
}

void stepManualDueDates(const TXFigureList& figures, int segment, StepKeys keys, const TXWorkSchedule& schedule)
{
    if (segment == kDateStepToday) {
        // Each figure takes its own start, so figures that start on different days also end up due
        // on different days.
        setManualDates(figures, true, [](const TXBaseFigure& figure) { return figure.startDate(); });
        return;
    }
    if (!isCalendarStep(segment))
        return;
    const hvcore::DateComponents step = componentsOfStep(segment, keys.back);
    const QList<int> workDays = keys.workDaysOnly ? schedule.workDays : QList<int>();
    setManualDates(figures, true, [&](const TXBaseFigure& figure) {
        return hvcore::dateByAddingComponentsWorkDays(figure.dueDate(), step, workDays);
    });
}

// Reads the whole number the text begins with and ignores what follows: "12 days" gives 12, "3.7"
// gives 3, and "about 5" gives none.
std::optional<qint32> durationOfText(const QString& text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = wholeNumber.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    // Digits beyond the 64-bit range give none, while a number that only exceeds 32 bits is
    // clamped below: 3000000000 becomes 2147483647.
    if (!ok)
        return std::nullopt;
    return qint32(qBound(qint64(INT32_MIN), value, qint64(INT32_MAX)));
}

void setDurations(const TXFigureList& figures, qint32 duration)
{
    for (const auto& figure : figures) {
        // Zero is a real duration here and switches the technique as well; a negative one is
        // stored without touching it.
        if (duration >= 0)
            countDueFromStartWhereItApplies(*figure);
        figure->setTaskDuration(duration);
    }
}

void setDurationUnits(const TXFigureList& figures, int units, std::optional<qint32> duration)
{
    for (const auto& figure : figures) {
        // Must be compared before the new units are stored below, after which both sides would be
        // equal and no figure would switch. With unchanged units, a given duration is stored but
        // leaves the technique alone, unlike in setDurations.
        if (units != figure->taskDurationUnits())
            countDueFromStartWhereItApplies(*figure);
        if (duration)
            figure->setTaskDuration(*duration);
        figure->setTaskDurationUnits(units);
    }
}

TXWorkSchedule workScheduleOf(const TXProject* project)
{
    return project ? project->workSchedule() : TXWorkSchedule::fromPreferences();
}

// Matches the item by its action name, sets its check mark as a side effect and returns whether it
// is enabled. With nullopt the item is untouched and the caller decides.
std::optional<bool> validateTaskDatesMenuItem(platform::MenuItem* item)
{
    if (!item)
        return std::nullopt;
    const QString action = item->action();
    const auto flagged = [&](bool on) {
        item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        return true;
    };
    // For a group of items sharing one action: if the stored choice is 2, the item tagged 2 is
    // marked on and the others off.
    const auto chosen = [&](int choice) { return flagged(choice == item->tag()); };
    if (action == QLatin1String("takeStartDateManualEntryFrom:"))
        return flagged(TXTaskDateDefaults::isStartDateTechniqueOverride());
    if (action == QLatin1String("takeDueDateManualEntryFrom:"))
        return flagged(TXTaskDateDefaults::isDueDateTechniqueOverride());
    if (action == QLatin1String("takeDoneDateFromPercentComplete:"))
        return flagged(TXTaskDateDefaults::isDoneDateFromPercentComplete());
    if (action == QLatin1String("takePercentCompleteFromDoneDate:"))
        return flagged(TXTaskDateDefaults::isPercentCompleteFromDoneDate());
    if (action == QLatin1String("takeDoneOverridesDueFrom:"))
        return flagged(TXTaskDateDefaults::isDoneDateOverridesDueWhenSet());
    if (action == QLatin1String("takeStartDateTimeFrom:"))
        return chosen(TXTaskDateDefaults::startDateTime());
    if (action == QLatin1String("takeDueDateTimeFrom:"))
        return chosen(TXTaskDateDefaults::endDateTime());
    if (action == QLatin1String("takeDoneDateTimeFrom:"))
        return chosen(TXTaskDateDefaults::doneDateTime());
    // Enabled like the rest, but its mark is left as it was.
    if (action == QLatin1String("setWorkSchedule:"))
        return true;
    return std::nullopt;
}

void flipDefaultFromItem(QObject* sender, const QString& key)
{
    // The new value comes from the mark shown, not from the stored default, so the mark must be
    // current; validateTaskDatesMenuItem sets it. On writes false, and any other state writes
    // true. A sender that is no menu item changes nothing.
    if (const auto* item = qobject_cast<platform::MenuItem*>(sender))
        defaults().setBoolForKey(item->state() != platform::ControlStateValueOn, key);
}

void takeDefaultFromItemTag(QObject* sender, const QString& key)
{
    // The tag written here is what `chosen` compares against when the menu is next validated, so
    // tags must match the stored codes.
    if (const auto* item = qobject_cast<platform::MenuItem*>(sender))
        defaults().setIntegerForKey(item->tag(), key);
}

} // namespace project::taskdates
