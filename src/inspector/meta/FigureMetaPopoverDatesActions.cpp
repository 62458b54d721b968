// The Dates page's actions: each one named undo step over the figures.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "controls/HVDatePicker.h"
#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "platform/UndoStep.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tasks/TXFigureDateAttributes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>

namespace inspector {

using namespace tavlocore;
namespace taskdates = project::taskdates;

// The one way by which the actions below edit figures. It takes the figures once, opens the named
// step, hands the whole list to the change and then fills the page again. The change can count on
// a list that isn't empty, and it runs before this returns, which is why callers may capture their
// locals by reference.
void FigureMetaPopoverController::changeDatesOfFigures(const char* actionName,
                                                       const std::function<void(const TXFigureList&)>& change)
{
    const TXFigureList changed = figures();
    // Leaves before the step is opened, so an action without figures adds no named step that would
    // undo nothing.
    if (changed.empty())
        return;
    {
        // The step lives as long as the inner block, so it is over before refreshDates() reads the
        // figures back, and it also ends if the change throws.
        platform::UndoStep step(undoManager(), actionName);
        change(changed);
    }
    // What the model made of the change shows at once (pickers a use flag
    // opens, dates a technique computes).
    refreshDates();
}

void FigureMetaPopoverController::takeUseStartDateFrom(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    // A sender that isn't a check box falls back on the page's own one. The state is read before
    // the edit, because the refresh that follows sets the controls anew. The due, done and last
    // modified boxes work the same way.
    const bool use = box ? box->isChecked() : m_datesControls.useStartDateButton->isChecked();
    changeDatesOfFigures("Set Use Start Date", [use](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setUseStartDate(use);
    });
}

void FigureMetaPopoverController::takeStartDateTechniqueFrom(QObject* sender)
{
    // A sender that isn't a combo box arrives as null. A negative tag means no technique to set,
    // and the method then leaves without an undo step.
    const int technique = taskdates::tagOfSelectedItem(qobject_cast<QComboBox*>(sender));
    if (technique < 0)
        return;
    changeDatesOfFigures("Set Start Date Technique", [technique](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setStartDateTechnique(technique);
    });
}

void FigureMetaPopoverController::takeStartDateFrom(QObject*)
{
    // The date comes from the page's picker whatever the sender is, and it is read once so that
    // all the figures get the same one.
    const QDateTime date = m_datesControls.startDatePicker->dateValue();
    changeDatesOfFigures("Set Start Date",
                         [&date](const TXFigureList& changed) { taskdates::setManualStartDates(changed, date); });
}

void FigureMetaPopoverController::takeStartDateAdderFrom(QObject* sender)
{
    const auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments)
        return;
    const int segment = segments->selectedSegment();
    // The modifier keys are read along with the segment and before the edit, so one click steps
    // all the figures in the same way.
    const taskdates::StepKeys keys = taskdates::StepKeys::current();
    const TXWorkSchedule schedule = taskdates::workScheduleOf(project().get());
    // The current time is taken once for the whole list, so figures that need it share one moment.
    // Capturing by reference holds because the change has run by the time this method returns.
    changeDatesOfFigures("Change Start Date", [&](const TXFigureList& changed) {
        taskdates::stepManualStartDates(changed, segment, keys, schedule, QDateTime::currentDateTime());
    });
}

void FigureMetaPopoverController::takeUseDueDateFrom(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    const bool use = box ? box->isChecked() : m_datesControls.useDueDateButton->isChecked();
    changeDatesOfFigures("Set Use Due Date", [use](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setUseDueDate(use);
    });
}

void FigureMetaPopoverController::takeDueDateTechniqueFrom(QObject* sender)
{
    const int technique = taskdates::tagOfSelectedItem(qobject_cast<QComboBox*>(sender));
    if (technique < 0)
        return;
    changeDatesOfFigures("Set Due Date Technique", [technique](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setDueDateTechnique(technique);
    });
}

// The counterpart of takeStartDateFrom(): the list goes whole to setManualDueDates() instead of
// being walked here.
void FigureMetaPopoverController::takeDueDateFrom(QObject*)
{
    const QDateTime date = m_datesControls.dueDatePicker->dateValue();
    changeDatesOfFigures("Set Due Date",
                         [&date](const TXFigureList& changed) { taskdates::setManualDueDates(changed, date); });
}

void FigureMetaPopoverController::takeDueDateAdderFrom(QObject* sender)
{
    const auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments)
        return;
    const int segment = segments->selectedSegment();
    const taskdates::StepKeys keys = taskdates::StepKeys::current();
    const TXWorkSchedule schedule = taskdates::workScheduleOf(project().get());
    // Works as the start date's stepping does, except that no current time is handed over.
    changeDatesOfFigures("Change Due Date", [&](const TXFigureList& changed) {
        taskdates::stepManualDueDates(changed, segment, keys, schedule);
    });
}

// Serves two controls that edit one value: a spin box gives its number directly, and with other
// senders the text of the duration field is read.
void FigureMetaPopoverController::takeDueDateDurationFrom(QObject* sender)
{
    std::optional<qint32> duration;
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    if (stepper)
        duration = stepper->value();
    else
        duration = taskdates::durationOfField(m_datesControls.durationField);
    // An empty field changes nothing.
    if (!duration)
        return;
    // The optional is known to hold a value from here on, since an empty one has already returned.
    changeDatesOfFigures("Set Duration",
                         [&](const TXFigureList& changed) { taskdates::setDurations(changed, *duration); });
    // The field has to follow the stepper: stepping to 5 gives the figures 5 and then puts "5"
    // into the field. This comes after the refresh inside changeDatesOfFigures(), so it has the
    // last word on the field's text.
    if (stepper) {
        // Keeps the field's signals back while its text is set, so the write isn't taken for an
        // edit by the user and doesn't start a second step.
        const QSignalBlocker quiet(m_datesControls.durationField);
        m_datesControls.durationField->setStringValue(QString::number(*duration));
    }
}

// Unlike in takeDueDateDurationFrom(), an empty field doesn't end the action. With "3" in the
// field the new units go along with 3; with nothing in it they go with an empty optional.
void FigureMetaPopoverController::takeDueDateDurationUnitsFrom(QObject* sender)
{
    const int units = taskdates::tagOfSelectedItem(qobject_cast<QComboBox*>(sender));
    if (units < 0)
        return;
    // An empty field stands for durations that differ: each keeps its own.
    const std::optional<qint32> duration = taskdates::durationOfField(m_datesControls.durationField);
    changeDatesOfFigures("Set Duration Units",
                         [&](const TXFigureList& changed) { taskdates::setDurationUnits(changed, units, duration); });
}

void FigureMetaPopoverController::takeUseDoneDateFrom(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    const bool use = box ? box->isChecked() : m_datesControls.useDoneDateButton->isChecked();
    // The flag is captured by value and set on the figures one by one, inside a single step, so
    // one undo takes back the whole selection.
    changeDatesOfFigures("Set Use Done Date", [use](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setUseDoneDate(use);
    });
}

void FigureMetaPopoverController::takeDoneDateFrom(QObject*)
{
    const QDateTime date = m_datesControls.doneDatePicker->dateValue();
    // The done date is set directly on each figure, without a helper for manual dates such as the
    // start and due dates go through.
    changeDatesOfFigures("Set Done Date", [&date](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setDoneDate(date);
    });
}

void FigureMetaPopoverController::takeAddedDateFrom(QObject*)
{
    const QDateTime date = m_datesControls.addedDatePicker->dateValue();
    // The added date is set through TXFigureDateAttributes and not by a setter of the figure; the
    // visibility of the last modified date below is too.
    changeDatesOfFigures("Set Added Date", [&date](const TXFigureList& changed) {
        for (const auto& figure : changed)
            TXFigureDateAttributes::setAddedDate(*figure, date);
    });
}

void FigureMetaPopoverController::takeShowLastModifiedDateFrom(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    const bool visible = box ? box->isChecked() : m_datesControls.showLastModifiedCheckbox->isChecked();
    // Changes whether the date is shown and not the date itself, yet it is an undo step like the
    // other edits.
    changeDatesOfFigures("Show Last Modified Date", [visible](const TXFigureList& changed) {
        for (const auto& figure : changed)
            TXFigureDateAttributes::setLastModifiedDateVisible(*figure, visible);
    });
}

} // namespace inspector
