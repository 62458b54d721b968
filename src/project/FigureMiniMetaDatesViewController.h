#pragma once

#include "canvas/MiniPopoverControllers.h"
#include "project/FigureMiniMetaViewController.h"
#include "project/TaskDatesControls.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QMenu;

namespace controls {
class HVDatePicker;
} // namespace controls

namespace platform {
class MenuItem;
} // namespace platform

namespace project {

// The mini dates popover: the task dates of the selected figures as the
// Dates tab of the Meta popover edits them (use, technique, date and its
// steps, duration and units, done date), without the added date and the
// work schedule. Locked figures are shown and never written; each change is
// one undo step of the canvas, after which the popover shows the result.
class FigureMiniMetaDatesViewController : public FigureMiniMetaViewController,
                                          public canvas::FigureMiniMetaDatesViewControllerBase {
    Q_OBJECT
public:
    explicit FigureMiniMetaDatesViewController(QObject* parent = nullptr);

    static FigureMiniMetaDatesViewController* defaultViewController(QObject* parent = nullptr);

    void showDatesForView(canvas::IdeaSpaceView* view) override;
    controls::Popover* popover() const override { return popoverOfController(); }

    void refreshDates();

    Q_INVOKABLE void takeUseStartDateFrom(QObject* sender);
    Q_INVOKABLE void takeStartDateTechniqueFrom(QObject* sender);
    Q_INVOKABLE void takeStartDateFrom(QObject* sender);
    Q_INVOKABLE void takeStartDateAdderFrom(QObject* sender);
    Q_INVOKABLE void takeUseDueDateFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateTechniqueFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateAdderFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateDurationFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateDurationUnitsFrom(QObject* sender);
    Q_INVOKABLE void takeUseDoneDateFrom(QObject* sender);
    Q_INVOKABLE void takeDoneDateFrom(QObject* sender);
    Q_INVOKABLE void showStartDatePicker(QObject* sender);
    Q_INVOKABLE void showDueDatePicker(QObject* sender);
    Q_INVOKABLE void showDoneDatePicker(QObject* sender);
    Q_INVOKABLE void showStartDateTechniqueActionsMenu(QObject* sender);
    Q_INVOKABLE void showDueDateTechniqueActionsMenu(QObject* sender);
    Q_INVOKABLE void takeStartDateManualEntryFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateManualEntryFrom(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    // The controls, for the window's tests.
    const taskdates::TaskDatesControls& datesControls() const { return m_controls; }
    QCheckBox* useStartDateButton() const { return m_controls.useStartDateButton; }
    controls::HVDatePicker* startDatePicker() const { return m_controls.startDatePicker; }
    QCheckBox* useDueDateButton() const { return m_controls.useDueDateButton; }
    controls::HVDatePicker* dueDatePicker() const { return m_controls.dueDatePicker; }
    QCheckBox* useDoneDateButton() const { return m_controls.useDoneDateButton; }
    controls::HVDatePicker* doneDatePicker() const { return m_controls.doneDatePicker; }
    QMenu* startDateTechniqueActionsMenu() const { return m_startDateTechniqueActionsMenu; }
    QMenu* dueDateTechniqueActionsMenu() const { return m_dueDateTechniqueActionsMenu; }

protected:
    void refreshControls() override { refreshDates(); }

private:
    // The editable figures take the change as one step with the name; then
    // the controls show the result. Nothing without figures.
    void changeEditableFigures(const char* actionName,
                               const std::function<void(const tavlocore::TXFigureList&)>& change);
    // The schedule of the canvas's project.
    tavlocore::TXWorkSchedule workSchedule() const;
    void popUpMenu(QMenu* menu, QWidget* button);

    taskdates::TaskDatesControls m_controls;
    QPointer<QMenu> m_startDateTechniqueActionsMenu;
    QPointer<QMenu> m_dueDateTechniqueActionsMenu;
};

} // namespace project
