/*
 * Builds the controls for a task's start, due, done and added dates and its duration, wires them
 * to one target, shows a summary in them and reads the duration back. makeTaskDatesControls lays
 * the widgets out in a grid and returns a struct of pointers to them. showTaskDates takes that
 * struct with a summary, first enabling or disabling controls and then setting their values. User
 * actions travel the other way, from a control to the target under an action name. The short form
 * lacks some controls, so most helpers accept null.
 */
#include "project/TaskDatesControls.h"

#include "controls/HVDatePicker.h"
#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "controls/text/NumberFormatter.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>
#include <limits>

namespace project::taskdates {

namespace {

// Also the height of the duration stepper, so that it lines up with the buttons.
constexpr int kSmallButtonSide = 24;

// Every user action of the control sends the action to the target, the
// control as sender.
void connectAction(QObject* control, QObject* target, const char* actionName)
{
    const QString action = QLatin1String(actionName);
    // A control that is a TargetAction keeps the target and action itself, so it returns before
    // the signal connections and is not wired twice.
    if (auto* targeted = dynamic_cast<controls::TargetAction*>(control)) {
        targeted->setTarget(target);
        targeted->setAction(action);
        return;
    }
    // The connections below name target as their context object, so Qt drops them when target is
    // destroyed and the captured pointer is not used after that.
    const auto send = [control, target, action] { platform::sendAction(action, target, control); };
    // setCurrentIndex does not emit activated, and setChecked does not emit clicked, so showing
    // values in pop-ups and buttons sends nothing. A spin box emits valueChanged for setValue as
    // well, so code that sets the stepper has to block its signals. A control of another type is
    // left without a connection.
    if (auto* segments = qobject_cast<controls::SegmentedControl*>(control))
        QObject::connect(segments, &controls::SegmentedControl::activated, target, send);
    else if (auto* popUp = qobject_cast<QComboBox*>(control))
        QObject::connect(popUp, &QComboBox::activated, target, send);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QObject::connect(button, &QAbstractButton::clicked, target, send);
    else if (auto* stepper = qobject_cast<QSpinBox*>(control))
        QObject::connect(stepper, &QSpinBox::valueChanged, target, send);
}

// Returns the control in its own type, so a widget can be made, named and stored in one
// expression.
template <class Control>
Control* named(Control* control, const char* objectName)
{
    control->setObjectName(QLatin1String(objectName));
    return control;
}

QPushButton* makeSmallButton(QWidget* page, const char* objectName, const char* iconName, const QString& fallback,
                             const char* toolTip)
{
    auto* button = named(new QPushButton(page), objectName);
    button->setIcon(QIcon::fromTheme(QLatin1String(iconName)));
    // fromTheme gives a null icon when the icon theme has no such name, as is common outside Linux
    // desktops; the fallback character then labels the button.
    if (button->icon().isNull())
        button->setText(fallback);
    button->setToolTip(platform::localizedString(toolTip));
    button->setFixedSize(kSmallButtonSide, kSmallButtonSide);
    // A click leaves the keys where they were.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QPushButton* makeCalendarButton(QWidget* page, const char* objectName)
{
    return makeSmallButton(page, objectName, "x-office-calendar", QStringLiteral("▾"), "Show Calendar");
}

QPushButton* makeActionsButton(QWidget* page, const char* objectName)
{
    return makeSmallButton(page, objectName, "preferences-system", QStringLiteral("…"), "Date Options");
}

controls::HVDatePicker* makeDatePicker(QWidget* page, const char* objectName)
{
    auto* picker = named(new controls::HVDatePicker(page), objectName);
    picker->setMinimumWidth(110);
    return picker;
}

// Segment 0 sets today (or the start date), the others step a day, a week
// or a month: later, earlier with Alt, counting work days with Shift.
controls::SegmentedControl* makeAdderSegments(QWidget* page, const char* objectName, const char* firstLabel,
                                              const char* firstToolTip)
{
    auto* segments = named(new controls::SegmentedControl(page), objectName);
    segments->setTrackingMode(controls::SegmentedControl::TrackingMode::Momentary);
    segments->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The count comes before the labels and tool tips, which address segments by index. Both
    // arrays below are read from 0 to 3, so another count needs matching entries in each.
    segments->setSegmentCount(4);
    const char* labels[] = {firstLabel, "+Day", "+Week", "+Month"};
    const char* toolTips[] = {firstToolTip, "One day later (Alt: earlier, Shift: in work days)",
                              "One week later (Alt: earlier, Shift: on a work day)",
                              "One month later (Alt: earlier, Shift: on a work day)"};
    for (int segment = 0; segment < 4; ++segment) {
        segments->setLabelForSegment(platform::localizedString(labels[segment]), segment);
        segments->setToolTipForSegment(platform::localizedString(toolTips[segment]), segment);
    }
    return segments;
}

QSpinBox* makeStepper(QWidget* page, const char* objectName)
{
    auto* stepper = named(new QSpinBox(page), objectName);
    // Every duration the model keeps, so that a step starts from the one shown.
    stepper->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // Only its arrows: the field beside it shows the number.
    stepper->findChild<QLineEdit*>()->hide();
    stepper->setFixedSize(19, kSmallButtonSide);
    stepper->setFocusPolicy(Qt::TabFocus);
    // With tracking off, a typed number is reported once, when the entry is finished, and not
    // after each digit. Steps with the arrows are still reported one by one.
    stepper->setKeyboardTracking(false);
    return stepper;
}

controls::HVTextField* makeDurationField(QWidget* page)
{
    auto* field = named(new controls::HVTextField(page), "durationField");
    auto formatter = std::make_shared<controls::NumberFormatter>();
    formatter->setNumberStyle(controls::NumberFormatter::Style::Decimal);
    formatter->setMaximumFractionDigits(0);
    // Keeps the format in line with showTaskDates, which writes the number with QString::number:
    // 1200 stays 1200 and does not become 1,200.
    formatter->setUsesGroupingSeparator(false);
    field->setFormatter(formatter);
    field->setFixedWidth(52);
    return field;
}

void setTextColor(controls::HVDatePicker* picker, const QColor& colour)
{
    QPalette colours = picker->palette();
    // Qt draws a widget from the group that matches its state, so a colour set for Active alone
    // would vanish when the picker is disabled or its window loses focus. Starting from the
    // picker's own palette keeps the other roles.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Text, colour);
    picker->setPalette(colours);
}

void showFlag(QCheckBox* box, const GatheredFlag& flag)
{
    if (!box)
        return;
    const QSignalBlocker quiet(box);
    box->setChecked(flag.isShownOn());
}

void showDate(controls::HVDatePicker* picker, const QDateTime& date)
{
    if (!picker)
        return;
    const QSignalBlocker quiet(picker);
    // The conversion changes the clock reading and not the moment: 23:00 UTC shows as 01:00 on the
    // next day in a zone two hours ahead.
    picker->setDateValue(date.toLocalTime());
}

void enable(QWidget* control, bool enabled)
{
    if (control)
        control->setEnabled(enabled);
}

} // namespace

TaskDatesControls makeTaskDatesControls(QWidget* page, QObject* target, bool full)
{
    TaskDatesControls c;
    // Installs itself as the page's layout, so the page must not have one yet. The widgets are
    // children of the page and are deleted with it, after which the pointers in the returned
    // struct are no longer valid.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // The next free grid row, shared with dateRows by reference. dateRows leaves it on the
    // picker's row, so the caller advances it before placing the segments. Start takes rows 0 to
    // 2, Due 3 to 5, Duration 6 and Done 7; the full form adds 8 and 9.
    int row = 0;
    // A check box and technique pop-up over a picker with its calendar
    // button and the step segments.
    const auto dateRows = [&](QCheckBox*& use, const char* useName, const char* title, QComboBox*& technique,
                              const char* techniqueName, controls::HVDatePicker*& picker, const char* pickerName,
                              QPushButton*& calendar, const char* calendarName) {
        // The pointer parameters are references to members of c, so these assignments fill the
        // struct that is returned.
        use = named(new QCheckBox(platform::localizedString(title), page), useName);
        technique = named(new QComboBox(page), techniqueName);
        picker = makeDatePicker(page, pickerName);
        calendar = makeCalendarButton(page, calendarName);
        grid->addWidget(use, row, 0);
        grid->addWidget(technique, row, 1, 1, 2);
        ++row;
        grid->addWidget(picker, row, 1);
        grid->addWidget(calendar, row, 2);
    };

    dateRows(c.useStartDateButton, "useStartDateButton", "Start", c.startDateTechniquePopUp, "startDateTechniquePopUp",
             c.startDatePicker, "startDatePicker", c.startDatePickerButton, "startDatePickerButton");
    c.startDateTechniqueActionsButton = makeActionsButton(page, "startDateTechniqueActionsButton");
    // dateRows has moved row on to the picker, so row - 1 is the technique pop-up's row. The
    // pop-up spans columns 1 and 2, which leaves column 3 for this button.
    grid->addWidget(c.startDateTechniqueActionsButton, row - 1, 3);
    c.startDateAdderSegments = makeAdderSegments(page, "startDateAdderSegments", "Today", "Today");
    ++row;
    grid->addWidget(c.startDateAdderSegments, row++, 1, 1, 3, Qt::AlignLeft);

    dateRows(c.useDueDateButton, "useDueDateButton", "Due", c.dueDateTechniquePopUp, "dueDateTechniquePopUp",
             c.dueDatePicker, "dueDatePicker", c.dueDatePickerButton, "dueDatePickerButton");
    c.dueDateTechniqueActionsButton = makeActionsButton(page, "dueDateTechniqueActionsButton");
    grid->addWidget(c.dueDateTechniqueActionsButton, row - 1, 3);
    c.dueDateAdderSegments = makeAdderSegments(page, "dueDateAdderSegments", "Start", "The start date");
    ++row;
    grid->addWidget(c.dueDateAdderSegments, row++, 1, 1, 3, Qt::AlignLeft);

    grid->addWidget(new QLabel(platform::localizedString("Duration"), page), row, 0, Qt::AlignRight);
    // Has no parent yet; addLayout below hands it to the grid, which then owns it.
    auto* durationRow = new QHBoxLayout;
    durationRow->setSpacing(2);
    c.durationField = makeDurationField(page);
    c.durationStepper = makeStepper(page, "durationStepper");
    c.durationUnitsPopUp = named(new QComboBox(page), "durationUnitsPopUp");
    durationRow->addWidget(c.durationField);
    durationRow->addWidget(c.durationStepper);
    durationRow->addSpacing(4);
    durationRow->addWidget(c.durationUnitsPopUp);
    durationRow->addStretch(1);
    grid->addLayout(durationRow, row++, 1, 1, 3);

    c.useDoneDateButton = named(new QCheckBox(platform::localizedString("Done"), page), "useDoneDateButton");
    c.doneDatePicker = makeDatePicker(page, "doneDatePicker");
    c.doneDatePickerButton = makeCalendarButton(page, "doneDatePickerButton");
    grid->addWidget(c.useDoneDateButton, row, 0);
    grid->addWidget(c.doneDatePicker, row, 1);
    grid->addWidget(c.doneDatePickerButton, row, 2);
    if (full) {
        c.doneDateActionsButton = makeActionsButton(page, "doneDateActionsButton");
        grid->addWidget(c.doneDateActionsButton, row, 3);
    }
    ++row;

    if (full) {
        grid->addWidget(new QLabel(platform::localizedString("Added"), page), row, 0, Qt::AlignRight);
        c.addedDatePicker = makeDatePicker(page, "addedDatePicker");
        c.addedDatePickerButton = makeCalendarButton(page, "addedDatePickerButton");
        grid->addWidget(c.addedDatePicker, row, 1);
        grid->addWidget(c.addedDatePickerButton, row++, 2);
        c.showLastModifiedCheckbox = named(
            new QCheckBox(platform::localizedString("Show last modified date"), page), "showLastModifiedCheckbox");
        grid->addWidget(c.showLastModifiedCheckbox, row++, 0, 1, 4);
    }
    // Column 4 and the row after the last one (8 in the short form, 10 in the full one) hold no
    // control and take up the spare space, so the controls stay packed together at the top.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(row, 1);

    // The pop-ups need their items before showTaskDates can select one by its tag.
    fillStartDateTechniquePopUp(c.startDateTechniquePopUp);
    fillDueDateTechniquePopUp(c.dueDateTechniquePopUp);
    fillDurationUnitsPopUp(c.durationUnitsPopUp);

    // Pairs a control with the action it sends. The duration field and stepper share one action,
    // so only the sender tells them apart. A new control has to be listed here, or its use sends
    // nothing.
    const struct {
        QObject* control;
        const char* action;
    } actions[] = {
        {c.useStartDateButton, "takeUseStartDateFrom:"},
        {c.startDateTechniquePopUp, "takeStartDateTechniqueFrom:"},
        {c.startDateTechniqueActionsButton, "showStartDateTechniqueActionsMenu:"},
        {c.startDatePicker, "takeStartDateFrom:"},
        {c.startDatePickerButton, "showStartDatePicker:"},
        {c.startDateAdderSegments, "takeStartDateAdderFrom:"},
        {c.useDueDateButton, "takeUseDueDateFrom:"},
        {c.dueDateTechniquePopUp, "takeDueDateTechniqueFrom:"},
        {c.dueDateTechniqueActionsButton, "showDueDateTechniqueActionsMenu:"},
        {c.dueDatePicker, "takeDueDateFrom:"},
        {c.dueDatePickerButton, "showDueDatePicker:"},
        {c.dueDateAdderSegments, "takeDueDateAdderFrom:"},
        {c.durationField, "takeDueDateDurationFrom:"},
        {c.durationStepper, "takeDueDateDurationFrom:"},
        {c.durationUnitsPopUp, "takeDueDateDurationUnitsFrom:"},
        {c.useDoneDateButton, "takeUseDoneDateFrom:"},
        {c.doneDatePicker, "takeDoneDateFrom:"},
        {c.doneDatePickerButton, "showDoneDatePicker:"},
        {c.doneDateActionsButton, "showDoneDateActionsMenu:"},
        {c.addedDatePicker, "takeAddedDateFrom:"},
        {c.addedDatePickerButton, "showAddedDatePicker:"},
        {c.showLastModifiedCheckbox, "takeShowLastModifiedDateFrom:"},
    };
    // The done-date actions button, the added-date picker with its calendar button and the
    // last-modified check box are made only for the full form, so the short form skips their
    // entries.
    for (const auto& entry : actions)
        if (entry.control)
            connectAction(entry.control, target, entry.action);
    return c;
}

// Expects a struct from makeTaskDatesControls. The controls of the full form may be null, but the
// start and due check boxes, their pickers, the duration field and the stepper are used without a
// check.
void showTaskDates(const TaskDatesControls& c, const TaskDatesSummary& s, bool startEditable)
{
    const bool any = s.hasFigures;
    enable(c.useStartDateButton, any && startEditable);
    enable(c.useDueDateButton, any);
    enable(c.useDoneDateButton, any);
    enable(c.addedDatePicker, any);
    enable(c.addedDatePickerButton, any);
    enable(c.showLastModifiedCheckbox, any);
    // Reads the check box's state back, so it has to come after the enabling above. A start date
    // that is not editable thereby closes its technique pop-up too.
    enable(c.startDateTechniquePopUp, c.useStartDateButton->isEnabled());
    enable(c.dueDateTechniquePopUp, c.useDueDateButton->isEnabled());
    // Looks at the resulting technique, while the pop-up below shows startDateTechnique. With a
    // technique other than the manual one, the picker still shows the date but cannot be edited.
    const bool startPicker = s.useStartDate.value && s.startDateResultingTechnique == kManualTechnique;
    enable(c.startDatePicker, startPicker);
    enable(c.startDatePickerButton, startPicker);
    enable(c.startDateAdderSegments, startPicker);
    const bool duePicker = s.useDueDate.value && s.dueDateResultingTechnique == kManualTechnique;
    enable(c.dueDatePicker, duePicker);
    enable(c.dueDatePickerButton, duePicker);
    enable(c.dueDateAdderSegments, duePicker);
    enable(c.doneDatePicker, s.useDoneDate.value);
    enable(c.doneDatePickerButton, s.useDoneDate.value);
    // Depends on the due technique alone: the duration controls stay enabled when no due date is
    // in use.
    const bool duration = s.dueDateResultingTechnique != kDueWhenChildrenEnd;
    enable(c.durationField, duration);
    enable(c.durationStepper, duration);
    enable(c.durationUnitsPopUp, duration);

    showFlag(c.useStartDateButton, s.useStartDate);
    showFlag(c.useDueDateButton, s.useDueDate);
    showFlag(c.useDoneDateButton, s.useDoneDate);
    showFlag(c.showLastModifiedCheckbox, s.lastModifiedDateVisible);
    selectItemWithTag(c.startDateTechniquePopUp, s.startDateTechnique);
    selectItemWithTag(c.dueDateTechniquePopUp, s.dueDateTechnique);
    showDate(c.startDatePicker, s.startDate);
    showDate(c.dueDatePicker, s.dueDate);
    showDate(c.doneDatePicker, s.doneDate);
    showDate(c.addedDatePicker, s.addedDate);
    {
        const QSignalBlocker quiet(c.durationField);
        // Mixed durations leave the field empty, yet the stepper below still gets s.duration, so a
        // step starts from that number.
        c.durationField->setStringValue(s.isDurationMixed ? QString() : QString::number(s.duration));
    }
    {
        // Without the blocker, going from 3 to 5 here would send takeDueDateDurationFrom: as if
        // the user had clicked an arrow.
        const QSignalBlocker quiet(c.durationStepper);
        c.durationStepper->setValue(s.duration);
    }
    // Mixed units have no tag of their own, so -1 is passed in place of s.durationUnits.
    selectItemWithTag(c.durationUnitsPopUp, s.isDurationUnitsMixed ? -1 : s.durationUnits);

    // After the enabling: a red due date before the start shows on disabled
    // pickers too, where it takes the place of the disabled grey.
    const QColor normal = QApplication::palette(c.startDatePicker).color(QPalette::Active, QPalette::Text);
    // The normal colour comes from the application's palette and not from the picker's, which
    // setTextColor overwrites: once red had been shown, the picker's own palette would give red
    // back and the warning would never clear.
    const QColor shown = s.isDueBeforeStart() ? QColor(Qt::red) : normal;
    setTextColor(c.startDatePicker, shown);
    setTextColor(c.dueDatePicker, shown);
}

// Tries the field's number formatter first and leaves text it cannot read to durationOfText. Only
// a null field gives no value straight away.
std::optional<qint32> durationOfField(const controls::HVTextField* field)
{
    if (!field)
        return std::nullopt;
    const QString text = field->text();
    if (auto formatter = std::dynamic_pointer_cast<controls::NumberFormatter>(field->formatter())) {
        // Rounding and clamping are done in double, because converting an out-of-range double to
        // qint32 is undefined. A parsed 2.6 gives 3, -2.5 gives -3 and 3000000000 gives
        // 2147483647. The isfinite test comes first because NaN has no place in the range, so
        // clamping could not be relied on to remove it.
        if (const std::optional<double> number = formatter->numberFromString(text.trimmed());
            number && std::isfinite(*number))
            return qint32(qBound(double(INT32_MIN), std::round(*number), double(INT32_MAX)));
    }
    // Reached when the field has no number formatter, or when its formatter gives no finite
    // number. The text is passed on untrimmed here.
    return durationOfText(text);
}

} // namespace project::taskdates
