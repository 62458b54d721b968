#pragma once

#include "project/TaskDatesEditing.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QObject;
class QPushButton;
class QSpinBox;
class QWidget;

namespace controls {
class HVDatePicker;
class HVTextField;
class SegmentedControl;
} // namespace controls

namespace project::taskdates {

// The controls of a task-dates editor. Those of the added date, the last
// modified flag and the done date's menu exist only in the full editor.
struct TaskDatesControls {
    QCheckBox* useStartDateButton = nullptr;
    QComboBox* startDateTechniquePopUp = nullptr;
    QPushButton* startDateTechniqueActionsButton = nullptr;
    controls::HVDatePicker* startDatePicker = nullptr;
    QPushButton* startDatePickerButton = nullptr;
    controls::SegmentedControl* startDateAdderSegments = nullptr;
    QCheckBox* useDueDateButton = nullptr;
    QComboBox* dueDateTechniquePopUp = nullptr;
    QPushButton* dueDateTechniqueActionsButton = nullptr;
    controls::HVDatePicker* dueDatePicker = nullptr;
    QPushButton* dueDatePickerButton = nullptr;
    controls::SegmentedControl* dueDateAdderSegments = nullptr;
    controls::HVTextField* durationField = nullptr;
    QSpinBox* durationStepper = nullptr;
    QComboBox* durationUnitsPopUp = nullptr;
    QCheckBox* useDoneDateButton = nullptr;
    controls::HVDatePicker* doneDatePicker = nullptr;
    QPushButton* doneDatePickerButton = nullptr;
    QPushButton* doneDateActionsButton = nullptr;
    controls::HVDatePicker* addedDatePicker = nullptr;
    QPushButton* addedDatePickerButton = nullptr;
    QCheckBox* showLastModifiedCheckbox = nullptr;
};

// Lays the controls out in the page and makes each send its action to the
// target, which answers takeUseStartDateFrom: and the rest by the names the
// date editors share.
TaskDatesControls makeTaskDatesControls(QWidget* page, QObject* target, bool full);

// Shows the summary: values, which controls can be used, and red dates when
// the due date comes before the start. The start check box (and with it the
// start technique) is enabled only when `startEditable`.
void showTaskDates(const TaskDatesControls& controls, const TaskDatesSummary& summary, bool startEditable);

// The duration a field holds, or none (empty, or no number).
std::optional<qint32> durationOfField(const controls::HVTextField* field);

} // namespace project::taskdates
