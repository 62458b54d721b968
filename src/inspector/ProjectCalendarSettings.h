#pragma once

#include "inspector/ProjectSettingsSection.h"

#include <QDateTime>
#include <QPointer>
#include <QtGlobal>

#include "controls/HVDatePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace project {
class CalendarSyncManager;
}

namespace inspector {

class ProjectCalendarMenuActions;

// The project's calendar and reminder synchronisation settings.
class ProjectCalendarSettings : public ProjectSettingsSection {
    Q_OBJECT
public:
    explicit ProjectCalendarSettings(ProjectPopoverController& popover);
    ~ProjectCalendarSettings() override;

    // refreshCalendar.
    void refresh() override;
    std::optional<bool> validateMenuItem(platform::MenuItem* item) override;

    // Alarm offsets. t is how many seconds before midnight of the item's day
    // the alarm sounds (negative: after it). It shows as D days before the
    // item's day at T seconds after midnight, with t = D × 86400 − T and
    // 0 ≤ T < 86400 whenever t > 0, so every offset reads back unchanged.
    static qint64 daysFromTimeInterval(qint64 t);
    static qint64 secondsAfterMidnightFromTimeInterval(qint64 t);
    // The date today whose time of day the pickers show for t.
    static QDateTime timeFromTimeInterval(qint64 t);
    // The stored offset (seconds from the item's midnight) of D days before
    // at the date's hour and minute.
    static qint64 timeIntervalFromDaysAndTime(qint64 days, const QDateTime& time);

    // The calendar pop-ups from the event store. Without a store (no
    // access, or no calendar layer) they keep what they hold.
    void fillCalendarsPopup();
    void eventStoreAccessChanged();
    void eventStoreChanged();

    Q_INVOKABLE void takeICalSyncEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncEventCalendarFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncTaskCalendarFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncEventAlarmEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncTaskAlarmEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncEventAlarmDaysFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncTaskAlarmDaysFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncEventAlarmTimeFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncTaskAlarmTimeFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncStartDateMapsIntoFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncDueDateOnlyMapsIntoFrom(QObject* sender);
    Q_INVOKABLE void takeICalIncludeToDosWithNoDates(QObject* sender);
    Q_INVOKABLE void takeICalPrefixItemsWithProjectNameFrom(QObject* sender);
    Q_INVOKABLE void takeICalPrefixItemsWithCollectionNameFrom(QObject* sender);
    Q_INVOKABLE void showICalSyncActionsMenu(QObject* sender);
    Q_INVOKABLE void resetICalSyncCalendar(QObject* sender);
    Q_INVOKABLE void removeICalSyncCalendarEntries(QObject* sender);

    QCheckBox* iCalSyncEnabledCheckbox() const { return m_iCalSyncEnabledCheckbox; }
    QPushButton* iCalSyncActionsButton() const { return m_iCalSyncActionsButton; }
    QMenu* iCalSyncActionsMenu() const { return m_iCalSyncActionsMenu; }
    QComboBox* iCalSyncEventCalendarNamePopup() const { return m_iCalSyncEventCalendarNamePopup; }
    QComboBox* iCalSyncTaskCalendarNamePopup() const { return m_iCalSyncTaskCalendarNamePopup; }
    QCheckBox* iCalSyncSetEventAlarmsCheckbox() const { return m_iCalSyncSetEventAlarmsCheckbox; }
    QLineEdit* iCalSyncEventAlarmDaysTextField() const { return m_iCalSyncEventAlarmDaysTextField; }
    QSpinBox* iCalSyncEventAlarmDaysStepper() const { return m_iCalSyncEventAlarmDaysStepper; }
    controls::HVDatePicker* iCalSyncEventDatePicker() const { return m_iCalSyncEventDatePicker; }
    QCheckBox* iCalSyncSetTaskAlarmsCheckbox() const { return m_iCalSyncSetTaskAlarmsCheckbox; }
    QLineEdit* iCalSyncTaskAlarmDaysTextField() const { return m_iCalSyncTaskAlarmDaysTextField; }
    QSpinBox* iCalSyncTaskAlarmDaysStepper() const { return m_iCalSyncTaskAlarmDaysStepper; }
    controls::HVDatePicker* iCalSyncTaskDatePicker() const { return m_iCalSyncTaskDatePicker; }

protected:
    QWidget* loadView() override;

private:
    struct AlarmControls {
        QCheckBox* checkbox;
        QLineEdit* daysField;
        QSpinBox* daysStepper;
        controls::HVDatePicker* picker;
    };
    AlarmControls eventAlarmControls() const;
    AlarmControls taskAlarmControls() const;
    void showAlarm(const AlarmControls& controls, bool enabled, qint64 storedInterval);
    void copyAlarmDays(const AlarmControls& controls, QObject* sender);
    // The offset the controls show, or none when it equals the stored one.
    std::optional<qint64> changedAlarmInterval(const AlarmControls& controls, qint64 storedInterval);
    project::CalendarSyncManager* calendarSyncManager() const;
    // Every change here makes the next synchronisation start afresh.
    void markResetOnNextSync();
    static void selectCalendar(QComboBox* popup, const QString& uid, const QString& name);
    bool bothCalendarsSelected() const;
    // The calendar titles of the reset and remove texts.
    QString eventsSelectionTitle() const;
    QString remindersSelectionTitle() const;

    QPointer<QCheckBox> m_iCalSyncEnabledCheckbox;
    QPointer<QPushButton> m_iCalSyncActionsButton;
    QPointer<QMenu> m_iCalSyncActionsMenu;
    QPointer<QComboBox> m_iCalSyncEventCalendarNamePopup;
    QPointer<QComboBox> m_iCalSyncTaskCalendarNamePopup;
    QPointer<QCheckBox> m_iCalSyncSetEventAlarmsCheckbox;
    QPointer<QLineEdit> m_iCalSyncEventAlarmDaysTextField;
    QPointer<QSpinBox> m_iCalSyncEventAlarmDaysStepper;
    QPointer<controls::HVDatePicker> m_iCalSyncEventDatePicker;
    QPointer<QCheckBox> m_iCalSyncSetTaskAlarmsCheckbox;
    QPointer<QLineEdit> m_iCalSyncTaskAlarmDaysTextField;
    QPointer<QSpinBox> m_iCalSyncTaskAlarmDaysStepper;
    QPointer<controls::HVDatePicker> m_iCalSyncTaskDatePicker;
    ProjectCalendarMenuActions* m_menuActions = nullptr;
};

// The target of the actions menu's items: it answers their actions and
// validates them (the tags -1 and 999 disabled, as everywhere in the
// popover, then the section's rules).
class ProjectCalendarMenuActions : public QObject {
    Q_OBJECT
public:
    explicit ProjectCalendarMenuActions(ProjectCalendarSettings& section);

    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    Q_INVOKABLE void takeICalSyncStartDateMapsIntoFrom(QObject* sender);
    Q_INVOKABLE void takeICalSyncDueDateOnlyMapsIntoFrom(QObject* sender);
    Q_INVOKABLE void takeICalIncludeToDosWithNoDates(QObject* sender);
    Q_INVOKABLE void takeICalPrefixItemsWithProjectNameFrom(QObject* sender);
    Q_INVOKABLE void takeICalPrefixItemsWithCollectionNameFrom(QObject* sender);
    Q_INVOKABLE void resetICalSyncCalendar(QObject* sender);
    Q_INVOKABLE void removeICalSyncCalendarEntries(QObject* sender);

private:
    ProjectCalendarSettings& m_section;
};

} // namespace inspector
