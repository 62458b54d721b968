#pragma once

#include "canvas/MiniPopoverControllers.h"
#include "project/FigureMiniMetaViewController.h"

#include <functional>

class QCheckBox;

namespace controls {
class HVDatePicker;
} // namespace controls

namespace project {

// The mini dates popover: whether the selected figures use a start, due
// and done date, and those dates. A date is entered only where the model
// takes it as specified by hand; locked figures are shown and never
// written; each change is one undo step of the canvas.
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
    Q_INVOKABLE void takeStartDateFrom(QObject* sender);
    Q_INVOKABLE void takeUseDueDateFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateFrom(QObject* sender);
    Q_INVOKABLE void takeUseDoneDateFrom(QObject* sender);
    Q_INVOKABLE void takeDoneDateFrom(QObject* sender);

    // The controls, for the window's tests.
    QCheckBox* useStartDateButton() const { return m_useStartDateButton; }
    controls::HVDatePicker* startDatePicker() const { return m_startDatePicker; }
    QCheckBox* useDueDateButton() const { return m_useDueDateButton; }
    controls::HVDatePicker* dueDatePicker() const { return m_dueDatePicker; }
    QCheckBox* useDoneDateButton() const { return m_useDoneDateButton; }
    controls::HVDatePicker* doneDatePicker() const { return m_doneDatePicker; }

protected:
    void refreshControls() override { refreshDates(); }

private:
    // Each editable figure the filter keeps takes the change, as one step
    // with the name; then the controls show the result.
    void changeEditableFigures(const std::function<bool(const tavlocore::TXBaseFigure&)>& filter,
                               const std::function<void(tavlocore::TXBaseFigure&)>& change, const char* actionName);

    QCheckBox* m_useStartDateButton = nullptr;
    controls::HVDatePicker* m_startDatePicker = nullptr;
    QCheckBox* m_useDueDateButton = nullptr;
    controls::HVDatePicker* m_dueDatePicker = nullptr;
    QCheckBox* m_useDoneDateButton = nullptr;
    controls::HVDatePicker* m_doneDatePicker = nullptr;
};

} // namespace project
