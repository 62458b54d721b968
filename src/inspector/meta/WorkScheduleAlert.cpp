/*
 * Runs a modal alert that edits a project's work days, start time and end time. Its controls are
 * filled from the project, and the answer is read back from them once the alert has closed with
 * "Set". The values then go to the project inside one undo step and, if the box is ticked, to the
 * preferences as well. Day numbers stay in the calendar's form (1 Sunday to 7 Saturday)
 * throughout, and the helpers translate them to segments and to Qt's day names.
 */
#include "inspector/meta/WorkScheduleAlert.h"

#include "controls/SegmentedControl.h"
#include "hvcore/DateHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QTimeEdit>
#include <QWidget>

namespace inspector {

namespace {

constexpr int kDaysInWeek = 7;

// The calendar's number (1 Sunday … 7 Saturday) of the weekday segment i,
// the row starting on the locale's first day of the week.
int weekdayOfSegment(int segment)
{
    // 3 June 2024 is a Monday, which is Qt's day 1, so adding firstDayOfWeek() - 1 days lands on
    // the locale's first weekday. With a Monday start, first is 2: segment 0 gives 2 (Monday) and
    // segment 6 gives (1 + 6) % 7 + 1 = 1 (Sunday).
    const int first = hvcore::calendarWeekday(QDate(2024, 6, 3).addDays(int(QLocale().firstDayOfWeek()) - 1));
    return (first - 1 + segment) % kDaysInWeek + 1;
}

// Sunday has to be mapped by hand, as it is 1 here but 7 in Qt; the others shift down by one, so 2
// (Monday) becomes 1.
QString shortWeekdayName(int weekday)
{
    // Qt numbers the days from Monday (1) to Sunday (7).
    return QLocale().dayName(weekday == 1 ? 7 : weekday - 1, QLocale::ShortFormat);
}

QTimeEdit* makeTimeEdit(QWidget* parent, const char* objectName, const QTime& time, const QRect& frame)
{
    auto* edit = new QTimeEdit(time, parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setGeometry(frame);
    return edit;
}

} // namespace

void runWorkScheduleAlert(tavlocore::TXProject& project)
{
    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Set Work Schedule"));
    alert.setInformativeText(
        platform::localizedString("Specify your work days and hours so Tavlo can perform automatic date calculations."));
    const int set = alert.addButtonWithTitle(platform::localizedString("Set"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(set, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));

    // Laid out from the top: the weekdays, the hours, the box.
    auto* accessory = new QWidget;
    accessory->setObjectName(QStringLiteral("workScheduleAccessory"));
    accessory->setFixedSize(400, 84);
    auto* weekdays = new controls::SegmentedControl(accessory);
    weekdays->setObjectName(QStringLiteral("workDaysSegments"));
    weekdays->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectAny);
    weekdays->setToolButtonStyle(Qt::ToolButtonTextOnly);
    weekdays->setSegmentCount(kDaysInWeek);
    const QList<int> workDays = project.workDays();
    for (int segment = 0; segment < kDaysInWeek; ++segment) {
        const int weekday = weekdayOfSegment(segment);
        weekdays->setLabelForSegment(shortWeekdayName(weekday), segment);
        weekdays->setSelectedForSegment(workDays.contains(weekday), segment);
    }
    weekdays->setGeometry(0, 0, 400, 24);
    QTimeEdit* start = makeTimeEdit(accessory, "workStartTimePicker", project.workStartTime(), QRect(0, 30, 90, 24));
    auto* dash = new QLabel(QStringLiteral("-"), accessory);
    dash->setAlignment(Qt::AlignCenter);
    dash->setGeometry(93, 30, 10, 24);
    QTimeEdit* end = makeTimeEdit(accessory, "workEndTimePicker", project.workEndTime(), QRect(109, 30, 90, 24));
    auto* global = new QCheckBox(platform::localizedString("Set as global default for new projects"), accessory);
    global->setObjectName(QStringLiteral("globalDefaultCheckbox"));
    global->setChecked(true);
    global->adjustSize();
    global->move(0, 60);
    alert.setAccessoryView(accessory);

    // Any answer but "Set" leaves before the first write, so neither the project nor the
    // preferences change.
    if (alert.runModal() != set)
        return;
    QList<int> chosen;
    for (int segment = 0; segment < kDaysInWeek; ++segment) {
        if (weekdays->isSelectedForSegment(segment))
            chosen.append(weekdayOfSegment(segment));
    }
    // The segments were read in the locale's order, so a Monday-first row with Sunday chosen ends
    // in 1. Sorting makes the stored list the same in any locale.
    std::sort(chosen.begin(), chosen.end());
    // Rebuilt from hour and minute because the field shows no seconds; any seconds in the
    // project's time would otherwise be kept unseen.
    const QTime startTime(start->time().hour(), start->time().minute());
    const QTime endTime(end->time().hour(), end->time().minute());
    {
        // The inner braces end the step before the preferences are written, so that it spans just
        // the three project setters.
        platform::UndoStep step(project.undoManager(), "Set Work Schedule");
        project.setWorkDays(chosen);
        project.setWorkStartTime(startTime);
        project.setWorkEndTime(endTime);
    }
    if (global->isChecked()) {
        tavlocore::TXPreferences::setWorkDays(chosen);
        tavlocore::TXPreferences::setWorkStartTime(startTime);
        tavlocore::TXPreferences::setWorkEndTime(endTime);
    }
}

} // namespace inspector
