#include "project/FigureMiniMetaDatesViewController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "controls/HVDatePicker.h"

#include "platform/Localization.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QWidget>

namespace project {

using namespace tavlocore;

namespace {

// The start and due technique under which the user enters the date.
constexpr int kManuallySpecifiedTechnique = 1;

QDateTime todayAtMidnight()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// What the figures share of a property: the first figure's value, or
// `mixed` once any other differs; `none` without figures.
template <typename Value>
struct Gathered {
    Value value;
    bool isMixed = false;
};

template <typename Value, typename Read>
Gathered<Value> gather(const TXFigureList& figures, Read read, Value mixed, Value none)
{
    if (figures.empty())
        return {none, false};
    const Value first = read(*figures.front());
    for (const auto& figure : figures) {
        if (!(read(*figure) == first))
            return {mixed, true};
    }
    return {first, false};
}

// A date the figures share, today when they have none or differ.
QDateTime gatheredDate(const TXFigureList& figures, QDateTime (TXBaseFigure::*read)() const)
{
    const QDateTime today = todayAtMidnight();
    const QDateTime date = gather<QDateTime>(figures, [read](const TXBaseFigure& figure) { return (figure.*read)(); },
                                             today, today)
                               .value;
    return date.isValid() ? date : today;
}

// A check box shows off for a mixed flag.
void showFlag(QCheckBox* box, const Gathered<bool>& flag)
{
    const QSignalBlocker quiet(box);
    box->setChecked(!flag.isMixed && flag.value);
}

} // namespace

FigureMiniMetaDatesViewController::FigureMiniMetaDatesViewController(QObject* parent)
    : FigureMiniMetaViewController(parent)
{
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    using Action = void (FigureMiniMetaDatesViewController::*)(QObject*);
    const auto addRow = [&](int row, const char* title, QCheckBox*& box, controls::HVDatePicker*& picker,
                            Action useAction, const char* dateAction) {
        box = new QCheckBox(platform::localizedString(title));
        picker = new controls::HVDatePicker;
        picker->setTarget(this);
        picker->setAction(QString::fromLatin1(dateAction));
        grid->addWidget(box, row, 0);
        grid->addWidget(picker, row, 1);
        connect(box, &QCheckBox::clicked, this, [this, box, useAction] { (this->*useAction)(box); });
    };
    using Self = FigureMiniMetaDatesViewController;
    addRow(0, "Start", m_useStartDateButton, m_startDatePicker, &Self::takeUseStartDateFrom, "takeStartDateFrom:");
    addRow(1, "Due", m_useDueDateButton, m_dueDatePicker, &Self::takeUseDueDateFrom, "takeDueDateFrom:");
    addRow(2, "Done", m_useDoneDateButton, m_doneDatePicker, &Self::takeUseDoneDateFrom, "takeDoneDateFrom:");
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
    const bool any = !all.empty();
    const auto flag = [&](bool (TXBaseFigure::*read)() const) {
        return gather<bool>(all, [read](const TXBaseFigure& figure) { return (figure.*read)(); }, true, false);
    };
    const auto technique = [&](int (TXBaseFigure::*read)() const) {
        return gather<int>(all, [read](const TXBaseFigure& figure) { return (figure.*read)(); }, -1, -1).value;
    };
    const Gathered<bool> useStart = flag(&TXBaseFigure::useStartDate);
    const Gathered<bool> useDue = flag(&TXBaseFigure::useDueDate);
    const Gathered<bool> useDone = flag(&TXBaseFigure::useDoneDate);

    m_useStartDateButton->setEnabled(any && !editableFigures().empty());
    m_useDueDateButton->setEnabled(any);
    m_useDoneDateButton->setEnabled(any);
    const bool startIsManual = technique(&TXBaseFigure::startDateResultingTechnique) == kManuallySpecifiedTechnique;
    const bool dueIsManual = technique(&TXBaseFigure::dueDateResultingTechnique) == kManuallySpecifiedTechnique;
    m_startDatePicker->setEnabled(useStart.value && startIsManual);
    m_dueDatePicker->setEnabled(useDue.value && dueIsManual);
    m_doneDatePicker->setEnabled(useDone.value);

    showFlag(m_useStartDateButton, useStart);
    showFlag(m_useDueDateButton, useDue);
    showFlag(m_useDoneDateButton, useDone);
    m_startDatePicker->setDateValue(gatheredDate(all, &TXBaseFigure::startDate));
    m_dueDatePicker->setDateValue(gatheredDate(all, &TXBaseFigure::dueDate));
    m_doneDatePicker->setDateValue(gatheredDate(all, &TXBaseFigure::doneDate));
}

void FigureMiniMetaDatesViewController::changeEditableFigures(const std::function<bool(const TXBaseFigure&)>& filter,
                                                              const std::function<void(TXBaseFigure&)>& change,
                                                              const char* actionName)
{
    const auto view = ideaSpaceView();
    if (figures().empty() || !view)
        return;
    canvas::GestureUndoGroup step;
    step.begin(view->undoManager());
    for (const auto& figure : editableFigures()) {
        if (!filter || filter(*figure))
            change(*figure);
    }
    step.end(platform::localizedString(actionName));
    refreshDates();
}

void FigureMiniMetaDatesViewController::takeUseStartDateFrom(QObject*)
{
    const bool use = m_useStartDateButton->isChecked();
    changeEditableFigures({}, [use](TXBaseFigure& figure) { figure.setUseStartDate(use); }, "Set Use Start Date");
}

void FigureMiniMetaDatesViewController::takeStartDateFrom(QObject*)
{
    const QDateTime date = m_startDatePicker->dateValue();
    changeEditableFigures(
        [](const TXBaseFigure& figure) { return figure.startDateResultingTechnique() == kManuallySpecifiedTechnique; },
        [date](TXBaseFigure& figure) {
            figure.setStartDateTechnique(kManuallySpecifiedTechnique);
            figure.setStartDate(date);
        },
        "Set Start Date");
}

void FigureMiniMetaDatesViewController::takeUseDueDateFrom(QObject*)
{
    const bool use = m_useDueDateButton->isChecked();
    changeEditableFigures({}, [use](TXBaseFigure& figure) { figure.setUseDueDate(use); }, "Set Use Due Date");
}

void FigureMiniMetaDatesViewController::takeDueDateFrom(QObject*)
{
    const QDateTime date = m_dueDatePicker->dateValue();
    changeEditableFigures(
        [](const TXBaseFigure& figure) { return figure.dueDateResultingTechnique() == kManuallySpecifiedTechnique; },
        [date](TXBaseFigure& figure) {
            figure.setDueDateTechnique(kManuallySpecifiedTechnique);
            figure.setDueDate(date);
        },
        "Set Due Date");
}

void FigureMiniMetaDatesViewController::takeUseDoneDateFrom(QObject*)
{
    const bool use = m_useDoneDateButton->isChecked();
    changeEditableFigures({}, [use](TXBaseFigure& figure) { figure.setUseDoneDate(use); }, "Set Use Done Date");
}

void FigureMiniMetaDatesViewController::takeDoneDateFrom(QObject*)
{
    const QDateTime date = m_doneDatePicker->dateValue();
    changeEditableFigures({}, [date](TXBaseFigure& figure) { figure.setDoneDate(date); }, "Set Done Date");
}

} // namespace project
