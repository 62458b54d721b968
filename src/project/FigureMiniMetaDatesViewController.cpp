/*
 * Fills the popover that edits task dates of the figures selected on a canvas, and writes what the
 * user enters back to them. A control's action arrives at a take method, which reads the new value
 * out of the shared set of controls and hands a small function to changeEditableFigures. That one
 * runs the function over the unlocked figures inside an undo step, then gathers the dates afresh
 * so the controls show what the figures now hold. The two technique menus go another way: they
 * flip a stored default and touch no figure.
 */
#include "project/FigureMiniMetaDatesViewController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVDatePicker.h"
#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UndoStep.h"
#include "tavlocore/preferences/TXPreferencesTaskDates.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>

namespace project {

using namespace tavlocore;

namespace {

// Marks the heading item of a defaults menu. validateMenuItem refuses items by this tag, so a
// command given the same number would be disabled along with the heading.
constexpr int kHeadingTag = 999;

// A menu of one defaults command under its heading.
QMenu* makeDefaultsMenu(QWidget* button, const char* objectName, const char* title, const char* action,
                        QObject* target)
{
    // The button owns the menu, so the menu dies with it. That is why the controller keeps it in a
    // QPointer and popUpMenu checks for null.
    auto* menu = new QMenu(button);
    menu->setObjectName(QLatin1String(objectName));
    platform::addItemWithTitleTag(menu, platform::localizedString("Preferences"), kHeadingTag);
    // The action is tied to its method by text, so renaming the method without changing the text
    // passes the compiler unnoticed.
    platform::addItemWithTitleActionTarget(menu, platform::localizedString(title), QLatin1String(action), target);
    return menu;
}

} // namespace

FigureMiniMetaDatesViewController::FigureMiniMetaDatesViewController(QObject* parent)
    : FigureMiniMetaViewController(parent)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("FigureMiniMetaDatesViewController"));
    // Must come before the menus below, which take their buttons from the controls filled in here.
    m_controls = taskdates::makeTaskDatesControls(content, this, false);
    m_startDateTechniqueActionsMenu = makeDefaultsMenu(
        m_controls.startDateTechniqueActionsButton, "startDateTechniqueActionsMenu",
        "Set Manually Specified As Start Date Default", "takeStartDateManualEntryFrom:", this);
    m_dueDateTechniqueActionsMenu =
        makeDefaultsMenu(m_controls.dueDateTechniqueActionsButton, "dueDateTechniqueActionsMenu",
                         "Set Manually Specified As Due Date Default", "takeDueDateManualEntryFrom:", this);
    setContentView(content);
}

FigureMiniMetaDatesViewController* FigureMiniMetaDatesViewController::defaultViewController(QObject* parent)
{
    return new FigureMiniMetaDatesViewController(parent);
}

void FigureMiniMetaDatesViewController::showDatesForView(canvas::IdeaSpaceView* view)
{
    showForView(view);
}

void FigureMiniMetaDatesViewController::refreshDates()
{
    const TXFigureList& all = figures();
    // The values shown come from the whole selection, locked figures included, while the last
    // argument tells whether at least one figure can be written.
    taskdates::showTaskDates(m_controls, taskdates::gatherTaskDates(all, false), !editableFigures().empty());
}

TXWorkSchedule FigureMiniMetaDatesViewController::workSchedule() const
{
    const canvas::IdeaSpaceView* view = ideaSpaceView();
    // Without a canvas view the helper gets a null project.
    return taskdates::workScheduleOf(view ? view->project().get() : nullptr);
}

void FigureMiniMetaDatesViewController::changeEditableFigures(const char* actionName,
                                                              const std::function<void(const TXFigureList&)>& change)
{
    canvas::IdeaSpaceView* view = ideaSpaceView();
    // The test is on the selection, not on the editable figures. If all of them are locked, the
    // change runs over an empty list and the refresh still puts the control back to what the
    // figures hold.
    if (figures().empty() || !view)
        return;
    {
        // The inner block ends the step before the refresh, so that nothing done while showing the
        // result falls into it.
        platform::UndoStep step(view->undoManager(), actionName);
        change(editableFigures());
    }
    refreshDates();
}

void FigureMiniMetaDatesViewController::takeUseStartDateFrom(QObject*)
{
    // Read before the change, because the refresh that follows may set the checkbox anew.
    const bool use = m_controls.useStartDateButton->isChecked();
    changeEditableFigures("Set Use Start Date", [use](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setUseStartDate(use);
    });
}

void FigureMiniMetaDatesViewController::takeStartDateTechniqueFrom(QObject*)
{
    const int technique = taskdates::tagOfSelectedItem(m_controls.startDateTechniquePopUp);
    // A negative tag means that no technique is chosen. Nothing is written then, and no undo step
    // is made.
    if (technique < 0)
        return;
    changeEditableFigures("Set Start Date Technique", [technique](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setStartDateTechnique(technique);
    });
}

void FigureMiniMetaDatesViewController::takeStartDateFrom(QObject*)
{
    const QDateTime date = m_controls.startDatePicker->dateValue();
    changeEditableFigures("Set Start Date",
                          [&date](const TXFigureList& changed) { taskdates::setManualStartDates(changed, date); });
}

void FigureMiniMetaDatesViewController::takeStartDateAdderFrom(QObject* sender)
{
    const auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments)
        return;
    const int segment = segments->selectedSegment();
    // Held keys and schedule are read once, ahead of the loop, so one click steps all the figures
    // by the same rules.
    const taskdates::StepKeys keys = taskdates::StepKeys::current();
    const TXWorkSchedule schedule = workSchedule();
    changeEditableFigures("Change Start Date", [&](const TXFigureList& changed) {
        // Steps of the start date are also given the present time; the due date's steps further
        // down get none.
        taskdates::stepManualStartDates(changed, segment, keys, schedule, QDateTime::currentDateTime());
    });
}

void FigureMiniMetaDatesViewController::takeUseDueDateFrom(QObject*)
{
    const bool use = m_controls.useDueDateButton->isChecked();
    changeEditableFigures("Set Use Due Date", [use](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setUseDueDate(use);
    });
}

void FigureMiniMetaDatesViewController::takeDueDateTechniqueFrom(QObject*)
{
    const int technique = taskdates::tagOfSelectedItem(m_controls.dueDateTechniquePopUp);
    if (technique < 0)
        return;
    changeEditableFigures("Set Due Date Technique", [technique](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setDueDateTechnique(technique);
    });
}

void FigureMiniMetaDatesViewController::takeDueDateFrom(QObject*)
{
    const QDateTime date = m_controls.dueDatePicker->dateValue();
    changeEditableFigures("Set Due Date",
                          [&date](const TXFigureList& changed) { taskdates::setManualDueDates(changed, date); });
}

void FigureMiniMetaDatesViewController::takeDueDateAdderFrom(QObject* sender)
{
    const auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments)
        return;
    const int segment = segments->selectedSegment();
    const taskdates::StepKeys keys = taskdates::StepKeys::current();
    const TXWorkSchedule schedule = workSchedule();
    changeEditableFigures("Change Due Date", [&](const TXFigureList& changed) {
        taskdates::stepManualDueDates(changed, segment, keys, schedule);
    });
}

void FigureMiniMetaDatesViewController::takeDueDateDurationFrom(QObject* sender)
{
    // Two controls lead here. A stepper set to 3 gives 3 directly and writes "3" into the field;
    // for other senders the field's own text is read.
    std::optional<qint32> duration;
    if (auto* stepper = qobject_cast<QSpinBox*>(sender)) {
        duration = stepper->value();
        // The field is silenced while it copies the stepper, so the copy cannot come back as a
        // second edit. The blocker ends with this branch.
        const QSignalBlocker quiet(m_controls.durationField);
        m_controls.durationField->setStringValue(QString::number(*duration));
    } else {
        duration = taskdates::durationOfField(m_controls.durationField);
    }
    // Text that yields no duration leaves the figures as they are.
    if (!duration)
        return;
    changeEditableFigures("Set Duration",
                          [&](const TXFigureList& changed) { taskdates::setDurations(changed, *duration); });
}

void FigureMiniMetaDatesViewController::takeDueDateDurationUnitsFrom(QObject*)
{
    const int units = taskdates::tagOfSelectedItem(m_controls.durationUnitsPopUp);
    if (units < 0)
        return;
    // Each figure keeps its duration; only the units change.
    changeEditableFigures("Set Duration Units", [units](const TXFigureList& changed) {
        taskdates::setDurationUnits(changed, units, std::nullopt);
    });
}

void FigureMiniMetaDatesViewController::takeUseDoneDateFrom(QObject*)
{
    const bool use = m_controls.useDoneDateButton->isChecked();
    changeEditableFigures("Set Use Done Date", [use](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setUseDoneDate(use);
    });
}

void FigureMiniMetaDatesViewController::takeDoneDateFrom(QObject*)
{
    const QDateTime date = m_controls.doneDatePicker->dateValue();
    changeEditableFigures("Set Done Date", [&date](const TXFigureList& changed) {
        for (const auto& figure : changed)
            figure->setDoneDate(date);
    });
}

void FigureMiniMetaDatesViewController::showStartDatePicker(QObject* sender)
{
    m_controls.startDatePicker->showDatePicker(sender);
}

void FigureMiniMetaDatesViewController::showDueDatePicker(QObject* sender)
{
    m_controls.dueDatePicker->showDatePicker(sender);
}

void FigureMiniMetaDatesViewController::showDoneDatePicker(QObject* sender)
{
    m_controls.doneDatePicker->showDatePicker(sender);
}

void FigureMiniMetaDatesViewController::popUpMenu(QMenu* menu, QWidget* button)
{
    // The point (0, height) is the button's lower left corner, so the menu opens right beneath it:
    // 20 pixels below the top of a button 20 pixels high.
    if (menu && button)
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void FigureMiniMetaDatesViewController::showStartDateTechniqueActionsMenu(QObject*)
{
    popUpMenu(m_startDateTechniqueActionsMenu, m_controls.startDateTechniqueActionsButton);
}

void FigureMiniMetaDatesViewController::showDueDateTechniqueActionsMenu(QObject*)
{
    popUpMenu(m_dueDateTechniqueActionsMenu, m_controls.dueDateTechniqueActionsButton);
}

void FigureMiniMetaDatesViewController::takeStartDateManualEntryFrom(QObject* sender)
{
    // Changes a preference rather than figures, hence no undo step and no refresh of the controls.
    taskdates::flipDefaultFromItem(sender, kTXPreferencesFigureStartDateTechniqueOverride);
}

void FigureMiniMetaDatesViewController::takeDueDateManualEntryFrom(QObject* sender)
{
    taskdates::flipDefaultFromItem(sender, kTXPreferencesFigureDueDateTechniqueOverride);
}

bool FigureMiniMetaDatesViewController::validateMenuItem(platform::MenuItem* item)
{
    if (!item || item->tag() == kHeadingTag)
        return false;
    // The shared check may have no answer for an item; such an item stays enabled.
    return taskdates::validateTaskDatesMenuItem(item).value_or(true);
}

} // namespace project
