/*
 * Shows a project's calendar synchronization settings as a section of the project popover and
 * writes edits back to the project. refresh() copies the project into the controls. The
 * take...From handlers go the other way: they store a value and then ask the sync manager, if
 * there is one, to reset on its next sync. An alarm is stored as one signed number of seconds from
 * the midnight that starts the item's day, but shown as a count of days before and a clock time.
 * The event and to do rows share their code through AlarmControls, and the actions menu reaches
 * the section through a small forwarding target.
 */
#include "inspector/ProjectCalendarSettings.h"

#include "controls/HVDatePicker.h"
#include "inspector/ProjectPopoverController.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectWindowParts.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>

namespace inspector {

namespace {

// Alarm arithmetic counts a day as exactly this many seconds, with no allowance for clock changes.
constexpr qint64 kSecondsPerDay = 86400;
// 86340, which is 23:59, the latest time an HH:mm picker can show.
constexpr qint64 kLastMinuteOfDay = kSecondsPerDay - 60;
// Bounds the day field's validator, the stepper's range and the value showAlarm() displays, so the
// three agree.
constexpr int kMaximumAlarmDays = 999;

// Tags of the actions menu's mapping items.
constexpr int kMapsIntoEvents = 0;
constexpr int kMapsIntoReminders = 1;

// Text of the first row in both calendar pop-ups. That row is added without user data, so choosing
// it yields an empty UID, which the handlers take as no calendar. Being a function, it looks the
// text up when called, not at static initialization.
QString noCalendarTitle()
{
    return platform::localizedString("(none specified)");
}

} // namespace

// The menu target is made here, not in loadView(), so it exists before any menu item needs it. It
// becomes a child of this object and is deleted with it.
ProjectCalendarSettings::ProjectCalendarSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
    , m_menuActions(new ProjectCalendarMenuActions(*this))
{
}

// The view goes while this object is whole: its fields still report the
// end of editing as they go.
ProjectCalendarSettings::~ProjectCalendarSettings()
{
    // The check keeps the destructor from asking for a view that was never built.
    if (isViewLoaded())
        delete view();
}

// Alarm offsets

qint64 ProjectCalendarSettings::daysFromTimeInterval(qint64 t)
{
    // Here t is the stored interval negated, so a positive t lies before the item's day. The
    // division rounds up, because any part of a day before midnight belongs to the day before:
    // 54000 (15 hours) gives 1, 86400 gives 1 and 86401 gives 2. Zero or a negative t is on the
    // item's own day and gives 0.
    return t > 0 ? (t + kSecondsPerDay - 1) / kSecondsPerDay : 0;
}

// The clock time left over once the whole days are taken out. For t = 54000 it is 1 * 86400 -
// 54000 = 32400, or 09:00 on the day before. For t = -32400 there are 0 days and the result is
// again 32400, 09:00 on the day itself.
qint64 ProjectCalendarSettings::secondsAfterMidnightFromTimeInterval(qint64 t)
{
    // Past the end of the item's day the pickers can show no later time.
    return std::clamp<qint64>(daysFromTimeInterval(t) * kSecondsPerDay - t, 0, kLastMinuteOfDay);
}

// Turns the interval into a value for the picker. Today's date is only a carrier:
// timeIntervalFromDaysAndTime() reads back just the hour and minute.
QDateTime ProjectCalendarSettings::timeFromTimeInterval(qint64 t)
{
    // The clamp keeps the product at 86,340,000 milliseconds at most, which fits an int and is a
    // valid time of day.
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(secondsAfterMidnightFromTimeInterval(t) * 1000));
    return QDateTime(QDate::currentDate(), time);
}

// The inverse of the helpers above, giving the signed value the project stores: 1 day at 09:00 is
// 32400 - 86400 = -54000, and 0 days at 09:00 is +32400.
qint64 ProjectCalendarSettings::timeIntervalFromDaysAndTime(qint64 days, const QDateTime& time)
{
    const QTime clock = time.time();
    // An invalid time counts as midnight. Seconds are dropped, so the result is always a whole
    // number of minutes.
    const qint64 seconds = clock.isValid() ? qint64(clock.hour()) * 3600 + qint64(clock.minute()) * 60 : 0;
    return seconds - days * kSecondsPerDay;
}

// View

QWidget* ProjectCalendarSettings::loadView()
{
    // Everything built below is a child of this widget, the menu included, so deleting the view
    // deletes all of it.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ProjectCalendarSettings"));
    auto* layout = new QGridLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);

    m_iCalSyncEnabledCheckbox = new QCheckBox(platform::localizedString("Synchronize with Calendar"), view);
    m_iCalSyncEnabledCheckbox->setObjectName(QStringLiteral("iCalSyncEnabledCheckbox"));
    // clicked comes from the user and not from setChecked(), so refresh() can set the box without
    // writing to the project.
    connect(m_iCalSyncEnabledCheckbox, &QCheckBox::clicked, this,
            [this] { takeICalSyncEnabledFrom(m_iCalSyncEnabledCheckbox); });
    m_iCalSyncActionsButton = new QPushButton(platform::localizedString("Actions"), view);
    m_iCalSyncActionsButton->setObjectName(QStringLiteral("iCalSyncActionsButton"));
    connect(m_iCalSyncActionsButton, &QPushButton::clicked, this,
            [this] { showICalSyncActionsMenu(m_iCalSyncActionsButton); });
    layout->addWidget(m_iCalSyncEnabledCheckbox, 0, 0, 1, 3);
    layout->addWidget(m_iCalSyncActionsButton, 0, 3, 1, 2);

    // Builds one labelled pop-up that starts with the placeholder row alone. It listens to
    // activated, which setCurrentIndex() does not emit, so selectCalendar() can move the selection
    // without storing anything. The handler is passed as a member pointer and receives the pop-up
    // as its sender.
    auto addCalendarPopup = [&](int row, const QString& label, const QString& name, auto action) {
        auto* popup = new QComboBox(view);
        popup->setObjectName(name);
        popup->addItem(noCalendarTitle());
        connect(popup, &QComboBox::activated, this, [this, popup, action] { (this->*action)(popup); });
        layout->addWidget(new QLabel(label, view), row, 0);
        layout->addWidget(popup, row, 1, 1, 4);
        return popup;
    };
    m_iCalSyncEventCalendarNamePopup = addCalendarPopup(1, platform::localizedString("Events:"),
                                                        QStringLiteral("iCalSyncEventCalendarNamePopup"),
                                                        &ProjectCalendarSettings::takeICalSyncEventCalendarFrom);
    m_iCalSyncTaskCalendarNamePopup = addCalendarPopup(2, platform::localizedString("To Dos:"),
                                                       QStringLiteral("iCalSyncTaskCalendarNamePopup"),
                                                       &ProjectCalendarSettings::takeICalSyncTaskCalendarFrom);

    // Carries the four controls of a row out of the lambda, so that the same builder can fill both
    // the event and the to do members.
    struct Made {
        QCheckBox* checkbox;
        QLineEdit* field;
        QSpinBox* stepper;
        controls::HVDatePicker* picker;
    };
    // Builds one alarm row. The field and the stepper hold the same number of days and share one
    // handler, which tells them apart by the sender; the picker names its handler by string
    // instead.
    auto addAlarmRow = [&](int row, const QString& title, const QString& prefix, auto enabledAction, auto daysAction,
                           const QString& timeAction) {
        auto* checkbox = new QCheckBox(title, view);
        checkbox->setObjectName(prefix + QStringLiteral("AlarmsCheckbox"));
        connect(checkbox, &QCheckBox::clicked, this, [this, checkbox, enabledAction] { (this->*enabledAction)(checkbox); });
        auto* field = new QLineEdit(view);
        field->setObjectName(prefix + QStringLiteral("AlarmDaysTextField"));
        // With a validator set, editingFinished is held back on Return until the text is an
        // acceptable number.
        field->setValidator(new QIntValidator(0, kMaximumAlarmDays, field));
        field->setMaximumWidth(48);
        connect(field, &QLineEdit::editingFinished, this, [this, field, daysAction] { (this->*daysAction)(field); });
        auto* stepper = new QSpinBox(view);
        stepper->setObjectName(prefix + QStringLiteral("AlarmDaysStepper"));
        stepper->setRange(0, kMaximumAlarmDays);
        // Only the arrows: the field beside it shows the number.
        stepper->setFixedWidth(22);
        // Unlike clicked and activated, valueChanged also fires when code sets the value. Code
        // that sets the stepper therefore blocks its signals first.
        connect(stepper, &QSpinBox::valueChanged, this, [this, stepper, daysAction] { (this->*daysAction)(stepper); });
        auto* picker = new controls::HVDatePicker(view);
        picker->setObjectName(prefix + QStringLiteral("DatePicker"));
        picker->setDisplayFormat(QStringLiteral("HH:mm"));
        picker->setOnClickShowDatePicker(false);
        // The handler is named by text, so renaming the takeICalSync...AlarmTimeFrom methods means
        // changing the strings passed to addAlarmRow too; the compiler will not notice a mismatch.
        picker->setTarget(this);
        picker->setAction(timeAction);
        layout->addWidget(checkbox, row, 0);
        layout->addWidget(field, row, 1);
        layout->addWidget(stepper, row, 2);
        layout->addWidget(new QLabel(platform::localizedString("days before at"), view), row, 3);
        layout->addWidget(picker, row, 4);
        return Made{checkbox, field, stepper, picker};
    };
    const Made events = addAlarmRow(3, platform::localizedString("Event alarms"), QStringLiteral("iCalSyncSetEvent"),
                                    &ProjectCalendarSettings::takeICalSyncEventAlarmEnabledFrom,
                                    &ProjectCalendarSettings::takeICalSyncEventAlarmDaysFrom,
                                    QStringLiteral("takeICalSyncEventAlarmTimeFrom:"));
    m_iCalSyncSetEventAlarmsCheckbox = events.checkbox;
    m_iCalSyncEventAlarmDaysTextField = events.field;
    m_iCalSyncEventAlarmDaysStepper = events.stepper;
    m_iCalSyncEventDatePicker = events.picker;
    const Made tasks = addAlarmRow(4, platform::localizedString("To do alarms"), QStringLiteral("iCalSyncSetTask"),
                                   &ProjectCalendarSettings::takeICalSyncTaskAlarmEnabledFrom,
                                   &ProjectCalendarSettings::takeICalSyncTaskAlarmDaysFrom,
                                   QStringLiteral("takeICalSyncTaskAlarmTimeFrom:"));
    m_iCalSyncSetTaskAlarmsCheckbox = tasks.checkbox;
    m_iCalSyncTaskAlarmDaysTextField = tasks.field;
    m_iCalSyncTaskAlarmDaysStepper = tasks.stepper;
    m_iCalSyncTaskDatePicker = tasks.picker;
    // The shared prefix suits only the checkboxes, such as iCalSyncSetEventAlarmsCheckbox. The
    // other controls would be called iCalSyncSetEventAlarmDaysTextField and the like, so they get
    // their names, without the "Set", here.
    m_iCalSyncEventDatePicker->setObjectName(QStringLiteral("iCalSyncEventDatePicker"));
    m_iCalSyncTaskDatePicker->setObjectName(QStringLiteral("iCalSyncTaskDatePicker"));
    m_iCalSyncEventAlarmDaysTextField->setObjectName(QStringLiteral("iCalSyncEventAlarmDaysTextField"));
    m_iCalSyncTaskAlarmDaysTextField->setObjectName(QStringLiteral("iCalSyncTaskAlarmDaysTextField"));
    m_iCalSyncEventAlarmDaysStepper->setObjectName(QStringLiteral("iCalSyncEventAlarmDaysStepper"));
    m_iCalSyncTaskAlarmDaysStepper->setObjectName(QStringLiteral("iCalSyncTaskAlarmDaysStepper"));

    m_iCalSyncActionsMenu = new QMenu(view);
    m_iCalSyncActionsMenu->setObjectName(QStringLiteral("iCalSyncActionsMenu"));
    // The action string does double duty: it names the method on the menu target, and
    // validateMenuItem() compares it, colon included, to decide the item's title or check mark. A
    // changed name has to change in both places.
    auto addItem = [this](const char* title, const char* action, int tag) {
        auto* item = platform::addItemWithTitleActionTarget(m_iCalSyncActionsMenu, platform::localizedString(title),
                                                            QString::fromLatin1(action), m_menuActions);
        item->setTag(tag);
        return item;
    };
    // The items of a pair share one action and differ only by tag. The handler derives the new
    // setting from the tag, and validation uses it to check the matching item of the two.
    addItem("Start Date Items Become Events", "takeICalSyncStartDateMapsIntoFrom:", kMapsIntoEvents);
    addItem("Start Date Items Become To Dos", "takeICalSyncStartDateMapsIntoFrom:", kMapsIntoReminders);
    platform::addSeparatorItem(m_iCalSyncActionsMenu);
    addItem("Due Date Only Items Become To Dos", "takeICalSyncDueDateOnlyMapsIntoFrom:", kMapsIntoReminders);
    addItem("Due Date Only Items Become Events", "takeICalSyncDueDateOnlyMapsIntoFrom:", kMapsIntoEvents);
    platform::addSeparatorItem(m_iCalSyncActionsMenu);
    // The tag means nothing for the remaining items: the toggles work from the item's state, and
    // the last two just run.
    addItem("Include To Dos With No Dates", "takeICalIncludeToDosWithNoDates:", 0);
    addItem("Prefix Items With Project Name", "takeICalPrefixItemsWithProjectNameFrom:", 0);
    addItem("Prefix Items With Collection Name", "takeICalPrefixItemsWithCollectionNameFrom:", 0);
    platform::addSeparatorItem(m_iCalSyncActionsMenu);
    addItem("Reset Events and To Dos...", "resetICalSyncCalendar:", 0);
    addItem("Remove Events and To Dos...", "removeICalSyncCalendarEntries:", 0);
    return view;
}

// Refresh

ProjectCalendarSettings::AlarmControls ProjectCalendarSettings::eventAlarmControls() const
{
    // Aggregate initialization, so the order has to match the fields of AlarmControls: checkbox,
    // day field, stepper, picker.
    return {m_iCalSyncSetEventAlarmsCheckbox, m_iCalSyncEventAlarmDaysTextField, m_iCalSyncEventAlarmDaysStepper,
            m_iCalSyncEventDatePicker};
}

ProjectCalendarSettings::AlarmControls ProjectCalendarSettings::taskAlarmControls() const
{
    return {m_iCalSyncSetTaskAlarmsCheckbox, m_iCalSyncTaskAlarmDaysTextField, m_iCalSyncTaskAlarmDaysStepper,
            m_iCalSyncTaskDatePicker};
}

// Shows the project's calendar in a pop-up without changing the project. The UID decides when it
// is found; the name is the fallback, for instance when the stored UID is empty or not in the
// list.
void ProjectCalendarSettings::selectCalendar(QComboBox* popup, const QString& uid, const QString& name)
{
    int index = uid.isEmpty() ? -1 : popup->findData(uid);
    // Tried only after the UID has failed, since two calendars may bear the same name.
    if (index < 0 && !name.isEmpty())
        index = popup->findText(name, Qt::MatchExactly);
    // With no match the placeholder in row 0 is selected, whatever the project has stored. An
    // empty pop-up keeps -1, as there is no row to select.
    popup->setCurrentIndex(index < 0 && popup->count() > 0 ? 0 : index);
}

// Shows a stored interval in one row: -54000 becomes 1 day at 09:00. The stepper is set first and
// the field copies its value, so both show the same limited number.
void ProjectCalendarSettings::showAlarm(const AlarmControls& controls, bool enabled, qint64 storedInterval)
{
    const qint64 t = -storedInterval;
    // Without this, setValue() would run the days handler while the picker still shows the old
    // time, and the project would be given the new days combined with that old time.
    const QSignalBlocker blockStepper(controls.daysStepper);
    controls.checkbox->setChecked(enabled);
    // The minimum is taken before the cast, so a very large interval cannot overflow the int.
    controls.daysStepper->setValue(int(std::min<qint64>(daysFromTimeInterval(t), kMaximumAlarmDays)));
    controls.daysField->setText(QString::number(controls.daysStepper->value()));
    controls.picker->setDateValue(timeFromTimeInterval(t));
}

// Brings the controls in line with the project, and is also what enables or disables them. It has
// to cope with no project, no document and an untitled document.
void ProjectCalendarSettings::refresh()
{
    // Called for its effect: it makes sure the view is loaded before the control members are used.
    view();
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    project::ProjectDocument* document = popoverController().projectDocument();
    // A document that has never been saved cannot be synchronized. The checkbox then appears off
    // and disabled, though the project's own setting is left as it is.
    const bool allowed = project && document && !document->isUntitled();
    const bool on = allowed && project->isSynchronizedWithCalendar();

    // Fewer than two rows means there is nothing but the placeholder. The fill has to come before
    // the selection, which searches the rows.
    if (m_iCalSyncEventCalendarNamePopup->count() < 2 && on)
        fillCalendarsPopup();
    if (project) {
        selectCalendar(m_iCalSyncEventCalendarNamePopup, project->eventCalendarUID(), project->eventCalendarName());
        selectCalendar(m_iCalSyncTaskCalendarNamePopup, project->reminderCalendarUID(), project->reminderCalendarName());
    }

    m_iCalSyncEnabledCheckbox->setEnabled(allowed);
    m_iCalSyncEnabledCheckbox->setChecked(on);
    // The actions button is not in this list, so it stays as it was even with synchronization off;
    // the menu handlers test for a project themselves.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_iCalSyncEventCalendarNamePopup, m_iCalSyncTaskCalendarNamePopup, m_iCalSyncSetEventAlarmsCheckbox,
             m_iCalSyncEventAlarmDaysTextField, m_iCalSyncEventAlarmDaysStepper, m_iCalSyncEventDatePicker,
             m_iCalSyncSetTaskAlarmsCheckbox, m_iCalSyncTaskAlarmDaysTextField, m_iCalSyncTaskAlarmDaysStepper,
             m_iCalSyncTaskDatePicker})
        control->setEnabled(on);
    // Without a project the alarm rows are disabled but keep the values they last showed.
    if (!project)
        return;
    showAlarm(eventAlarmControls(), project->alarmsSetForCalendarEvents(), project->timeIntervalForEventAlarms());
    showAlarm(taskAlarmControls(), project->alarmsSetForCalendarTasks(), project->timeIntervalForTaskAlarms());
}

void ProjectCalendarSettings::fillCalendarsPopup()
{
    // No calendar layer yet: there is no event store to list, and a fill
    // never empties what the pop-ups hold.
}

void ProjectCalendarSettings::eventStoreAccessChanged()
{
    // Filled first, because refresh() looks up the project's calendars among the rows of the
    // pop-ups.
    fillCalendarsPopup();
    refresh();
}

void ProjectCalendarSettings::eventStoreChanged()
{
    fillCalendarsPopup();
}

// Actions

project::CalendarSyncManager* ProjectCalendarSettings::calendarSyncManager() const
{
    // Null when there is no project controller, or when the controller has no manager. Callers
    // have to test the result.
    project::ProjectController* controller = popoverController().projectController();
    return controller ? controller->calendarSyncManager() : nullptr;
}

// Called after a setting that affects synchronization is stored. Without a manager the request is
// dropped, while the setting stays in the project.
void ProjectCalendarSettings::markResetOnNextSync()
{
    if (project::CalendarSyncManager* manager = calendarSyncManager())
        manager->setOnNextSyncPerformReset(true);
}

void ProjectCalendarSettings::takeICalSyncEnabledFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    if (!project || !checkbox)
        return;
    // Stored before refresh(), which reads the setting back to enable or disable the rest of the
    // section.
    project->setSynchronizeWithCalendar(checkbox->isChecked());
    refresh();
    markResetOnNextSync();
}

void ProjectCalendarSettings::takeICalSyncEventCalendarFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* popup = qobject_cast<QComboBox*>(sender);
    if (!project || !popup || popup->currentIndex() < 0)
        return;
    const QString uid = popup->currentData().toString();
    // activated is also emitted when the user picks the current row again. Stopping here avoids a
    // needless reset on the next sync.
    if (uid == project->eventCalendarUID())
        return;
    project->setEventCalendarUID(uid);
    // The placeholder's text must not be stored as a calendar name, so an empty UID clears the
    // name as well.
    project->setEventCalendarName(uid.isEmpty() ? QString() : popup->currentText());
    // Without a calendar layer no chosen calendar is found, so none counts
    // as a cloud calendar.
    project->setCloudSyncSupportEnabled(false);
    markResetOnNextSync();
}

// Works like the event calendar handler, but leaves the cloud support setting alone: only the
// event calendar affects it.
void ProjectCalendarSettings::takeICalSyncTaskCalendarFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* popup = qobject_cast<QComboBox*>(sender);
    if (!project || !popup || popup->currentIndex() < 0)
        return;
    const QString uid = popup->currentData().toString();
    if (uid == project->reminderCalendarUID())
        return;
    project->setReminderCalendarUID(uid);
    project->setReminderCalendarName(uid.isEmpty() ? QString() : popup->currentText());
    markResetOnNextSync();
}

void ProjectCalendarSettings::takeICalSyncEventAlarmEnabledFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    if (!project || !checkbox)
        return;
    // Only the switch is stored. The interval is kept separately, so turning alarms off and on
    // again does not lose it.
    project->setAlarmsForCalendarEvents(checkbox->isChecked());
    markResetOnNextSync();
}

void ProjectCalendarSettings::takeICalSyncTaskAlarmEnabledFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    if (!project || !checkbox)
        return;
    project->setAlarmsForCalendarTasks(checkbox->isChecked());
    markResetOnNextSync();
}

// Brings the field and the stepper together after either was edited. The stepper as sender updates
// the field; any other sender makes the field the source. Text that is not a number counts as 0,
// and the stepper limits the value to its range.
void ProjectCalendarSettings::copyAlarmDays(const AlarmControls& controls, QObject* sender)
{
    // Setting the stepper from the field would otherwise emit valueChanged and run the days
    // handler a second time inside the first.
    const QSignalBlocker blockStepper(controls.daysStepper);
    if (sender == controls.daysStepper)
        controls.daysField->setText(QString::number(controls.daysStepper->value()));
    else
        controls.daysStepper->setValue(controls.daysField->text().toInt());
}

void ProjectCalendarSettings::takeICalSyncEventAlarmDaysFrom(QObject* sender)
{
    // The copy has to come first, because the interval is computed from the stepper alone. The
    // time handler then stores days and time together; it ignores its argument, so the sender
    // passed does not matter.
    copyAlarmDays(eventAlarmControls(), sender);
    takeICalSyncEventAlarmTimeFrom(&popoverController());
}

void ProjectCalendarSettings::takeICalSyncTaskAlarmDaysFrom(QObject* sender)
{
    copyAlarmDays(taskAlarmControls(), sender);
    takeICalSyncTaskAlarmTimeFrom(&popoverController());
}

// Reads a row back as an interval, or nothing when it equals the stored one. With 2 days at 09:00
// the result is 32400 - 172800 = -140400.
std::optional<qint64> ProjectCalendarSettings::changedAlarmInterval(const AlarmControls& controls,
                                                                    qint64 storedInterval)
{
    const int days = controls.daysStepper->value();
    // Rewrites the field from the stepper, so that text like "007" becomes "7" even if the
    // interval has not changed.
    controls.daysField->setText(QString::number(days));
    const qint64 interval = timeIntervalFromDaysAndTime(days, controls.picker->dateValue());
    // Leaving the field emits editingFinished even without an edit; this keeps that from storing a
    // value and requesting a reset.
    if (interval == storedInterval)
        return std::nullopt;
    return interval;
}

void ProjectCalendarSettings::takeICalSyncEventAlarmTimeFrom(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    // The controls are read directly below and exist only once the view is loaded.
    if (!project || !isViewLoaded())
        return;
    if (const auto interval = changedAlarmInterval(eventAlarmControls(), project->timeIntervalForEventAlarms())) {
        project->setTimeIntervalForEventAlarms(*interval);
        markResetOnNextSync();
    }
}

void ProjectCalendarSettings::takeICalSyncTaskAlarmTimeFrom(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    if (!project || !isViewLoaded())
        return;
    if (const auto interval = changedAlarmInterval(taskAlarmControls(), project->timeIntervalForTaskAlarms())) {
        project->setTimeIntervalForTaskAlarms(*interval);
        markResetOnNextSync();
    }
}

void ProjectCalendarSettings::takeICalSyncStartDateMapsIntoFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!project || !item)
        return;
    // Tag 0 stores true and tag 1 stores false, whatever was set before, so choosing the checked
    // item again keeps the setting.
    project->setStartDateItemsBecomeEvents(item->tag() == kMapsIntoEvents);
    markResetOnNextSync();
}

void ProjectCalendarSettings::takeICalSyncDueDateOnlyMapsIntoFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!project || !item)
        return;
    // This setting is phrased the other way round from the start date one: true means to dos, so
    // the tag is compared with kMapsIntoReminders.
    project->setDueDateOnlyItemsBecomeToDos(item->tag() == kMapsIntoReminders);
    markResetOnNextSync();
}

void ProjectCalendarSettings::takeICalIncludeToDosWithNoDates(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!project || !item)
        return;
    // Flips the state shown by the item, not the project's value. This relies on
    // validateMenuItem() having copied the project's value into that state.
    project->setIncludeToDosWithNoDates(item->state() != platform::ControlStateValueOn);
    markResetOnNextSync();
}

void ProjectCalendarSettings::takeICalPrefixItemsWithProjectNameFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!project || !item)
        return;
    project->setPrefixItemsWithProjectName(item->state() != platform::ControlStateValueOn);
    markResetOnNextSync();
}

void ProjectCalendarSettings::takeICalPrefixItemsWithCollectionNameFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!project || !item)
        return;
    project->setPrefixItemsWithCollectionName(item->state() != platform::ControlStateValueOn);
    markResetOnNextSync();
}

void ProjectCalendarSettings::showICalSyncActionsMenu(QObject*)
{
    view();
    // Opens the menu at the lower left corner of the button. popup() returns at once, without
    // waiting for a choice.
    m_iCalSyncActionsMenu->popup(m_iCalSyncActionsButton->mapToGlobal(QPoint(0, m_iCalSyncActionsButton->height())));
}

// Asks before resetting. The question names the calendars stored in the project, while the menu
// item's title uses the pop-ups' current texts.
void ProjectCalendarSettings::resetICalSyncCalendar(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    if (!project)
        return;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Reset Calendar"), platform::localizedString("Reset Calendar"),
        platform::localizedString("Cancel"), QString(),
        platform::localizedFormat("Are you sure you wish to remove then re-add all events (%@) and to dos (%@) "
                                  "associated with this project (%@)?",
                                  {project->eventCalendarName(), project->reminderCalendarName(), project->name()}));
    // Any answer but the first button leaves the calendars untouched. The shared pointer keeps the
    // project alive while the alert is up.
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return;
    if (project::CalendarSyncManager* manager = calendarSyncManager())
        manager->resetCalendar();
}

// Asks in the same way as the reset, but hands the project to the manager, which removes items by
// project.
void ProjectCalendarSettings::removeICalSyncCalendarEntries(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    if (!project)
        return;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Remove Events and To Dos"), platform::localizedString("Remove"),
        platform::localizedString("Cancel"), QString(),
        platform::localizedFormat("Are you sure you wish to remove all events (%@) and to dos (%@) associated with "
                                  "this project (%@)?",
                                  {project->eventCalendarName(), project->reminderCalendarName(), project->name()}));
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return;
    if (project::CalendarSyncManager* manager = calendarSyncManager())
        manager->removeAllItemsFromCalendarsAssociatedWithProject(project);
}

// Menu validation

bool ProjectCalendarSettings::bothCalendarsSelected() const
{
    return m_iCalSyncEventCalendarNamePopup && m_iCalSyncTaskCalendarNamePopup
        && m_iCalSyncEventCalendarNamePopup->currentIndex() >= 0 && m_iCalSyncTaskCalendarNamePopup->currentIndex() >= 0;
}

// Uses the pop-up without a null check, as does the reminders version below. validateMenuItem()
// calls both only after bothCalendarsSelected() has tested the pointers.
QString ProjectCalendarSettings::eventsSelectionTitle() const
{
    return m_iCalSyncEventCalendarNamePopup->currentText();
}

QString ProjectCalendarSettings::remindersSelectionTitle() const
{
    return m_iCalSyncTaskCalendarNamePopup->currentText();
}

// Updates an item's title or check mark and says whether it is enabled. An empty result means the
// action is not one handled here, and leaves the decision to the caller.
std::optional<bool> ProjectCalendarSettings::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return std::nullopt;
    const QString action = item->action();
    if (action == QLatin1String("resetICalSyncCalendar:") || action == QLatin1String("removeICalSyncCalendarEntries:")) {
        const bool reset = action == QLatin1String("resetICalSyncCalendar:");
        if (!bothCalendarsSelected()) {
            // Puts the plain title back, so that calendar names from an earlier validation do not
            // linger on the disabled item.
            item->setTitle(reset ? platform::localizedString("Reset Events and To Dos...")
                                 : platform::localizedString("Remove Events and To Dos..."));
            return false;
        }
        item->setTitle(platform::localizedFormat(reset ? "Reset Events (%@) and To Dos (%@)..."
                                                       : "Remove Events (%@) and To Dos (%@)...",
                                                 {eventsSelectionTitle(), remindersSelectionTitle()}));
        return true;
    }
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    // Returns true whether or not the mark is set, so these items stay enabled even without a
    // project; their handlers then return without doing anything.
    auto check = [item](bool on) {
        item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        return true;
    };
    // Comparing the two booleans checks exactly one item of the pair. If start date items become
    // events, tag 0 gives true == true and is checked, while tag 1 gives true == false and is not.
    // Without a project neither is checked.
    if (action == QLatin1String("takeICalSyncStartDateMapsIntoFrom:"))
        return check(project && project->startDateItemsBecomeEvents() == (item->tag() == kMapsIntoEvents));
    if (action == QLatin1String("takeICalSyncDueDateOnlyMapsIntoFrom:"))
        return check(project && project->dueDateOnlyItemsBecomeToDos() == (item->tag() == kMapsIntoReminders));
    if (action == QLatin1String("takeICalIncludeToDosWithNoDates:"))
        return check(project && project->includeToDosWithNoDates());
    if (action == QLatin1String("takeICalPrefixItemsWithProjectNameFrom:"))
        return check(project && project->prefixItemsWithProjectName());
    if (action == QLatin1String("takeICalPrefixItemsWithCollectionNameFrom:"))
        return check(project && project->prefixItemsWithCollectionName());
    return std::nullopt;
}

// The actions menu's target

ProjectCalendarMenuActions::ProjectCalendarMenuActions(ProjectCalendarSettings& section)
    : QObject(&section)
    , m_section(section)
{
}

// Refuses a null item and the tags -1 and 999 before the section is asked. An action the section
// does not know is enabled.
bool ProjectCalendarMenuActions::validateMenuItem(platform::MenuItem* item)
{
    if (!item || item->tag() == -1 || item->tag() == 999)
        return false;
    return m_section.validateMenuItem(item).value_or(true);
}

// This and the methods below pass the sender on unchanged, because the section's handlers read the
// tag or state from the menu item itself.
void ProjectCalendarMenuActions::takeICalSyncStartDateMapsIntoFrom(QObject* sender)
{
    m_section.takeICalSyncStartDateMapsIntoFrom(sender);
}

void ProjectCalendarMenuActions::takeICalSyncDueDateOnlyMapsIntoFrom(QObject* sender)
{
    m_section.takeICalSyncDueDateOnlyMapsIntoFrom(sender);
}

void ProjectCalendarMenuActions::takeICalIncludeToDosWithNoDates(QObject* sender)
{
    m_section.takeICalIncludeToDosWithNoDates(sender);
}

void ProjectCalendarMenuActions::takeICalPrefixItemsWithProjectNameFrom(QObject* sender)
{
    m_section.takeICalPrefixItemsWithProjectNameFrom(sender);
}

void ProjectCalendarMenuActions::takeICalPrefixItemsWithCollectionNameFrom(QObject* sender)
{
    m_section.takeICalPrefixItemsWithCollectionNameFrom(sender);
}

void ProjectCalendarMenuActions::resetICalSyncCalendar(QObject* sender)
{
    m_section.resetICalSyncCalendar(sender);
}

void ProjectCalendarMenuActions::removeICalSyncCalendarEntries(QObject* sender)
{
    m_section.removeICalSyncCalendarEntries(sender);
}

} // namespace inspector
