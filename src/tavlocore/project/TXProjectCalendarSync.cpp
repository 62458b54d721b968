// The project's calendar and reminder synchronisation settings.
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

namespace {

// These strings are the lookup keys for the settings, shared by getter and setter. Changing one
// makes values saved under the old key unreachable, so the getter falls back to its default.
const QString kSettingSynchronize = QStringLiteral("Calendar Sync Enabled");
const QString kSettingEventCalendarUID = QStringLiteral("Calendar Sync Event Calendar UID");
const QString kSettingEventCalendarName = QStringLiteral("Calendar Sync Event Calendar Name");
const QString kSettingReminderCalendarUID = QStringLiteral("Calendar Sync Reminder Calendar UID");
const QString kSettingReminderCalendarName = QStringLiteral("Calendar Sync Reminder Calendar Name");
const QString kSettingCloudSyncSupport = QStringLiteral("Calendar Sync Cloud Support");
const QString kSettingEventAlarms = QStringLiteral("Calendar Sync Event Alarms");
const QString kSettingEventAlarmInterval = QStringLiteral("Calendar Sync Event Alarm Interval");
const QString kSettingTaskAlarms = QStringLiteral("Calendar Sync Task Alarms");
const QString kSettingTaskAlarmInterval = QStringLiteral("Calendar Sync Task Alarm Interval");
const QString kSettingStartDateItemsBecomeEvents = QStringLiteral("Calendar Sync Start Date Items Become Events");
const QString kSettingDueDateOnlyItemsBecomeToDos = QStringLiteral("Calendar Sync Due Date Only Items Become To Dos");
const QString kSettingIncludeToDosWithNoDates = QStringLiteral("Calendar Sync Include To Dos With No Dates");
const QString kSettingPrefixProjectName = QStringLiteral("Calendar Sync Prefix Items With Project Name");
const QString kSettingPrefixCollectionName = QStringLiteral("Calendar Sync Prefix Items With Collection Name");

// A setting at its default is not stored, so older packages read the same.
QVariant storedFlag(bool value, bool fallback)
{
    return value == fallback ? QVariant() : QVariant(value);
}

// Null and empty strings both become an invalid QVariant, which toString() reads back as an empty
// string, so callers can't distinguish a cleared text from one never set.
QVariant storedText(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Zero doubles as the unset value, because toLongLong() on an invalid QVariant gives 0. Other
// values, negative ones included, are stored unchanged: 900 is kept as 900.
QVariant storedInterval(qint64 seconds)
{
    return seconds == 0 ? QVariant() : QVariant(seconds);
}

} // namespace

// An unset key gives an invalid QVariant, whose toBool() is false; that matches the false fallback
// in the setter.
bool TXProject::isSynchronizedWithCalendar() const
{
    return setting(kSettingSynchronize).toBool();
}

void TXProject::setSynchronizeWithCalendar(bool synchronize)
{
    setSettingWithUndo(kSettingSynchronize, storedFlag(synchronize, false));
}

QString TXProject::eventCalendarUID() const
{
    return setting(kSettingEventCalendarUID).toString();
}

// Writes the UID alone. The calendar name has its own key and its own setter call, so a caller
// switching calendars has to update both to keep the pair in step.
void TXProject::setEventCalendarUID(const QString& uid)
{
    setSettingWithUndo(kSettingEventCalendarUID, storedText(uid));
}

QString TXProject::eventCalendarName() const
{
    return setting(kSettingEventCalendarName).toString();
}

void TXProject::setEventCalendarName(const QString& name)
{
    setSettingWithUndo(kSettingEventCalendarName, storedText(name));
}

QString TXProject::reminderCalendarUID() const
{
    return setting(kSettingReminderCalendarUID).toString();
}

// As with the event calendar, the name is not touched here; passing an empty UID clears the
// setting.
void TXProject::setReminderCalendarUID(const QString& uid)
{
    setSettingWithUndo(kSettingReminderCalendarUID, storedText(uid));
}

QString TXProject::reminderCalendarName() const
{
    return setting(kSettingReminderCalendarName).toString();
}

void TXProject::setReminderCalendarName(const QString& name)
{
    setSettingWithUndo(kSettingReminderCalendarName, storedText(name));
}

bool TXProject::cloudSyncSupportEnabled() const
{
    return setting(kSettingCloudSyncSupport).toBool();
}

void TXProject::setCloudSyncSupportEnabled(bool enabled)
{
    setSettingWithUndo(kSettingCloudSyncSupport, storedFlag(enabled, false));
}

bool TXProject::alarmsSetForCalendarEvents() const
{
    return setting(kSettingEventAlarms).toBool();
}

void TXProject::setAlarmsForCalendarEvents(bool alarms)
{
    setSettingWithUndo(kSettingEventAlarms, storedFlag(alarms, false));
}

qint64 TXProject::timeIntervalForEventAlarms() const
{
    return setting(kSettingEventAlarmInterval).toLongLong();
}

// Independent of the alarm flag: setting an interval does not turn event alarms on, and turning
// them off leaves the interval in place.
void TXProject::setTimeIntervalForEventAlarms(qint64 seconds)
{
    setSettingWithUndo(kSettingEventAlarmInterval, storedInterval(seconds));
}

bool TXProject::alarmsSetForCalendarTasks() const
{
    return setting(kSettingTaskAlarms).toBool();
}

void TXProject::setAlarmsForCalendarTasks(bool alarms)
{
    setSettingWithUndo(kSettingTaskAlarms, storedFlag(alarms, false));
}

qint64 TXProject::timeIntervalForTaskAlarms() const
{
    return setting(kSettingTaskAlarmInterval).toLongLong();
}

// Kept under a separate key from the event interval, so the two can differ. Passing 0 clears it.
void TXProject::setTimeIntervalForTaskAlarms(qint64 seconds)
{
    setSettingWithUndo(kSettingTaskAlarmInterval, storedInterval(seconds));
}

// Defaults to true, so the validity check is needed: a plain toBool() on an unset key would report
// false. Unset reads true, a stored false reads false.
bool TXProject::startDateItemsBecomeEvents() const
{
    const QVariant value = setting(kSettingStartDateItemsBecomeEvents);
    return value.isValid() ? value.toBool() : true;
}

void TXProject::setStartDateItemsBecomeEvents(bool events)
{
    // The true fallback pairs with the getter's default. Passing false here instead would drop an
    // explicit false, and the getter would then answer true.
    setSettingWithUndo(kSettingStartDateItemsBecomeEvents, storedFlag(events, true));
}

bool TXProject::dueDateOnlyItemsBecomeToDos() const
{
    // Same true default as for start date items: validity is tested before conversion so that
    // unset is not mistaken for off.
    const QVariant value = setting(kSettingDueDateOnlyItemsBecomeToDos);
    return value.isValid() ? value.toBool() : true;
}

void TXProject::setDueDateOnlyItemsBecomeToDos(bool toDos)
{
    setSettingWithUndo(kSettingDueDateOnlyItemsBecomeToDos, storedFlag(toDos, true));
}

// Off by default, unlike the two conversion settings above, so toBool() alone is enough.
bool TXProject::includeToDosWithNoDates() const
{
    return setting(kSettingIncludeToDosWithNoDates).toBool();
}

void TXProject::setIncludeToDosWithNoDates(bool include)
{
    setSettingWithUndo(kSettingIncludeToDosWithNoDates, storedFlag(include, false));
}

bool TXProject::prefixItemsWithProjectName() const
{
    return setting(kSettingPrefixProjectName).toBool();
}

void TXProject::setPrefixItemsWithProjectName(bool prefix)
{
    setSettingWithUndo(kSettingPrefixProjectName, storedFlag(prefix, false));
}

bool TXProject::prefixItemsWithCollectionName() const
{
    return setting(kSettingPrefixCollectionName).toBool();
}

// Stored apart from the project name prefix, so both flags can be on at once.
void TXProject::setPrefixItemsWithCollectionName(bool prefix)
{
    setSettingWithUndo(kSettingPrefixCollectionName, storedFlag(prefix, false));
}

} // namespace tavlocore
