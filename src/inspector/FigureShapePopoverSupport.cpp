/*
 * Builds and wires the small controls of the figure popover and moves values between them and the
 * figures' data. The make functions create named widgets, and connectAction routes what the user
 * does in them to the popover as a named action. Values travel the other way through the set
 * functions, which block the control's signals so that showing a value does not send an action
 * back. Sliders get a helper object that brackets every send, so that the undo manager can merge
 * the positions of one drag.
 */
#include "inspector/FigureShapePopoverSupport.h"

#include "inspector/FigureShapePopoverController.h"
#include "inspector/InspectedObjects.h"

#include "controls/Control.h"
#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"
#include "controls/text/NumberFormatter.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace inspector::figurepopover {

namespace {

// One drag of a slider's knob is one undo step: each position after the
// first joins the step the drag made, while that step is still the last.
class SliderDrag : public QObject {
public:
    // The slider is the parent and so owns this object, which is why m_slider can be a plain
    // pointer. The popover and its undo manager may go first and are held in QPointers.
    SliderDrag(QAbstractSlider* slider, InspectorPopoverController* popover)
        : QObject(slider)
        , m_slider(slider)
        , m_popover(popover)
    {
        // A new press forgets the step of the previous drag, so two drags in a row do not merge.
        connect(slider, &QAbstractSlider::sliderPressed, this, [this] { m_dragStep.reset(); });
    }

    // Must run before the action changes anything, with didSend after it. Say the serial is 7 at
    // the press: the first position finds no drag step and makes step 8, which didSend remembers.
    // The second finds 8 still current and joins it. Had another change made step 9 in between,
    // the numbers would differ and a new step would begin.
    void willSend()
    {
        close();
        m_undo = m_popover ? m_popover->undoManager() : nullptr;
        // A change by key, wheel or code comes while the knob is not held down, and stays a step
        // of its own.
        if (!m_undo || !m_slider->isSliderDown()) {
            m_dragStep.reset();
            return;
        }
        m_before = m_undo->stepSerial();
        // Without tracking the value does not follow the knob until release, so a group opened on
        // a move would wait for a value change that does not come.
        if (m_dragStep && *m_dragStep == m_before && m_slider->hasTracking()) {
            m_undo->beginUndoGroupingJoiningLastStep();
            m_joining = true;
            // Never left open past this turn, should no value change follow.
            QTimer::singleShot(0, this, [this] { close(); });
        }
    }

    void didSend()
    {
        // Read before close, which clears the flag.
        const bool joined = m_joining;
        close();
        if (!m_undo || !m_slider->isSliderDown())
            m_dragStep.reset();
        // A position that changed nothing leaves no step to join.
        else if (joined || m_undo->stepSerial() != m_before)
            m_dragStep = m_undo->stepSerial();
    }

private:
    void close()
    {
        // Calling this again is harmless: the flag lets each opened group be ended once, and the
        // undo manager may have gone meanwhile.
        if (m_joining && m_undo)
            m_undo->endUndoGrouping();
        m_joining = false;
    }

    QAbstractSlider* m_slider;
    QPointer<InspectorPopoverController> m_popover;
    QPointer<platform::UndoManager> m_undo;
    std::optional<quint64> m_dragStep;
    quint64 m_before = 0;
    bool m_joining = false;
};

void makeButtonOnly(QAbstractSpinBox* stepper, const char* objectName)
{
    stepper->setObjectName(QLatin1String(objectName));
    // The spin box's own line edit already exists here, because both callers run this from their
    // constructor bodies, after the Qt base is built.
    stepper->findChild<QLineEdit*>()->hide();
    stepper->setFixedSize(19, 22);
    stepper->setFocusPolicy(Qt::TabFocus);
    stepper->setKeyboardTracking(false);
}

} // namespace

ButtonOnlyStepper::ButtonOnlyStepper(QWidget* parent, const char* objectName)
    : QSpinBox(parent)
{
    makeButtonOnly(this, objectName);
}

ButtonOnlyDoubleStepper::ButtonOnlyDoubleStepper(QWidget* parent, const char* objectName)
    : QDoubleSpinBox(parent)
{
    makeButtonOnly(this, objectName);
}

// Makes the stepper report a direction instead of a value. It rests at 0 with room for one step
// below: with a single step of 5 the minimum is -5, so a click down gives -5. The negative minimum
// is also the mark that isInStepMode reads, so an ordinary stepper must not have one.
void setStepMode(QAbstractSpinBox* stepper)
{
    const QSignalBlocker quiet(stepper);
    if (auto* whole = qobject_cast<QSpinBox*>(stepper)) {
        whole->setMinimum(-whole->singleStep());
        whole->setValue(0);
    } else if (auto* fraction = qobject_cast<QDoubleSpinBox*>(stepper)) {
        fraction->setMinimum(-fraction->singleStep());
        fraction->setValue(0);
    }
}

bool isInStepMode(const QAbstractSpinBox* stepper)
{
    if (auto* whole = qobject_cast<const QSpinBox*>(stepper))
        return whole->minimum() < 0;
    if (auto* fraction = qobject_cast<const QDoubleSpinBox*>(stepper))
        return fraction->minimum() < 0;
    return false;
}

// The spin box still clamps to its range. A whole-number stepper rounds halves away from zero, so
// 2.5 becomes 3 and -2.5 becomes -3.
void setStepperValue(QAbstractSpinBox* stepper, double value)
{
    const QSignalBlocker quiet(stepper);
    if (auto* whole = qobject_cast<QSpinBox*>(stepper))
        whole->setValue(int(std::lround(value)));
    else if (auto* fraction = qobject_cast<QDoubleSpinBox*>(stepper))
        fraction->setValue(value);
}

controls::HVTextField* makeNumberField(QWidget* parent, const char* objectName, int maximumFractionDigits,
                                       std::optional<double> minimum, std::optional<double> maximum)
{
    auto* field = new controls::HVTextField(parent);
    field->setObjectName(QLatin1String(objectName));
    auto formatter = std::make_shared<controls::NumberFormatter>();
    formatter->setNumberStyle(controls::NumberFormatter::Style::Decimal);
    formatter->setMaximumFractionDigits(maximumFractionDigits);
    formatter->setMinimum(minimum);
    formatter->setMaximum(maximum);
    field->setFormatter(formatter);
    return field;
}

// Gives no value for a missing field, blank text, or text that does not parse, so callers can tell
// these from a typed 0.
std::optional<double> finiteNumberOfField(const controls::HVTextField* field)
{
    if (!field)
        return std::nullopt;
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    std::optional<double> number;
    if (auto formatter = std::dynamic_pointer_cast<controls::NumberFormatter>(field->formatter()))
        number = formatter->numberFromString(text);
    else {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok)
            number = value;
    }
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

// The counterpart of finiteNumberOfField: no value, or one that is not finite, empties the field,
// which then reads back as no value.
void setFieldNumber(controls::HVTextField* field, std::optional<double> value)
{
    if (!field)
        return;
    const QSignalBlocker quiet(field);
    if (value && std::isfinite(*value))
        field->setObjectValue(*value);
    else
        field->setStringValue(QString());
}

// Objects that are not figures are left out, so the result can be shorter than the selection and
// its indexes need not match.
tavlocore::TXFigureList figuresOf(const QVariantList& filteredObjects)
{
    tavlocore::TXFigureList figures;
    for (const QVariant& object : filteredObjects)
        if (auto figure = inspectedObjectAs<tavlocore::TXBaseFigure, tavlocore::TXBaseFigure>(object))
            figures.push_back(figure);
    return figures;
}

tavlocore::TXFigureList flattenedFiguresOf(const QVariantList& filteredObjects)
{
    return tavlocore::flattenFigures(figuresOf(filteredObjects));
}

// Call it once per control, since the signal connections add up and a second call would send the
// action twice.
void connectAction(QObject* control, InspectorPopoverController* popover, const char* actionName)
{
    if (!control || !popover)
        return;
    // Copied into a QString because the closure below outlives this call.
    const QString action = QLatin1String(actionName);
    // The controls that send an action of their own take the popover as target.
    if (auto* targeted = dynamic_cast<controls::TargetAction*>(control)) {
        targeted->setTarget(popover);
        targeted->setAction(action);
        // Such a slider sends from its own value change, which comes after
        // the move of its knob: the step it makes is bracketed there.
        if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
            auto* drag = new SliderDrag(slider, popover);
            // While the knob is dragged, Qt emits sliderMoved before valueChanged, so the group is
            // open when the slider sends its action.
            QObject::connect(slider, &QAbstractSlider::sliderMoved, drag, [drag] { drag->willSend(); });
            QObject::connect(slider, &QAbstractSlider::valueChanged, drag, [drag] { drag->didSend(); });
        }
        return;
    }
    const auto send = [control, popover, action] { platform::sendAction(action, popover, control); };
    // The activated and clicked signals come from the user's choice, while valueChanged of sliders
    // and spin boxes also follows a change by code. Code that merely shows a value in those must
    // block their signals, as setStepperValue does.
    if (auto* segments = qobject_cast<controls::SegmentedControl*>(control))
        QObject::connect(segments, &controls::SegmentedControl::activated, popover, send);
    else if (auto* popUp = qobject_cast<QComboBox*>(control))
        QObject::connect(popUp, &QComboBox::activated, popover, send);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QObject::connect(button, &QAbstractButton::clicked, popover, send);
    else if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        auto* drag = new SliderDrag(slider, popover);
        QObject::connect(slider, &QAbstractSlider::valueChanged, drag, [drag, send] {
            drag->willSend();
            send();
            drag->didSend();
        });
    } else if (auto* whole = qobject_cast<QSpinBox*>(control))
        QObject::connect(whole, &QSpinBox::valueChanged, popover, send);
    else if (auto* fraction = qobject_cast<QDoubleSpinBox*>(control))
        QObject::connect(fraction, &QDoubleSpinBox::valueChanged, popover, send);
}

// The view has no parent, so the caller must give it one or delete it; the segments and pages
// belong to the view. Segments and pages start out empty.
PagedView makePagedView(const QString& objectName, InspectorPopoverController* popover)
{
    PagedView paged;
    paged.view = new QWidget;
    paged.view->setObjectName(objectName);
    auto* layout = new QVBoxLayout(paged.view);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    paged.segments = new controls::SegmentedControl(paged.view);
    paged.segments->setObjectName(QStringLiteral("mainTabSegments"));
    paged.segments->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    paged.segments->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connectAction(paged.segments, popover, "takeMainTabSwitchFrom:");
    layout->addWidget(paged.segments, 0, Qt::AlignHCenter);

    paged.pages = new QTabWidget(paged.view);
    paged.pages->setObjectName(QStringLiteral("mainTabView"));
    // The segments choose the page.
    paged.pages->tabBar()->hide();
    paged.pages->setDocumentMode(true);
    layout->addWidget(paged.pages, 1);
    return paged;
}

// Finds the page by its tab text, which is kept although the tab bar is hidden, so pages may stand
// in another order than the segments. If no page bears the label, neither the segment nor the page
// changes, which keeps the two in step.
void selectPageOfSegment(controls::SegmentedControl* segments, QTabWidget* pages, const QStringList& labels,
                         int segment)
{
    if (!segments || !pages || segment < 0 || segment >= labels.size())
        return;
    for (int index = 0; index < pages->count(); ++index)
        if (pages->tabText(index) == labels.at(segment)) {
            segments->setSelectedSegment(segment);
            pages->setCurrentIndex(index);
            return;
        }
}

controls::HVColorWell* makeColorWell(QWidget* parent, const char* objectName, const char* toolTip)
{
    auto* well = new controls::HVColorWell(parent);
    well->setObjectName(QLatin1String(objectName));
    well->setToolTip(platform::localizedString(toolTip));
    well->setFixedSize(44, 22);
    return well;
}

QLabel* makeRowLabel(QWidget* parent, const char* text)
{
    auto* label = new QLabel(platform::localizedString(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* makePopUp(QWidget* parent, const char* objectName)
{
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QLatin1String(objectName));
    popUp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return popUp;
}

QPushButton* makeButton(QWidget* parent, const char* objectName, const char* title)
{
    auto* button = new QPushButton(platform::localizedString(title), parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

QCheckBox* makeCheckbox(QWidget* parent, const char* objectName, const char* title)
{
    auto* box = new QCheckBox(platform::localizedString(title), parent);
    box->setObjectName(QLatin1String(objectName));
    return box;
}

// Turns the stored angle a quarter turn and wraps it: 0 gives 90, -90 gives 0, and 300 gives 750,
// wrapped to 30. The fraction is cut off, not rounded.
int gradientSliderPositionOfStoredAngle(double stored)
{
    double position = std::fmod(stored + 450.0, 360.0);
    // fmod keeps the sign of its first operand: a stored -500 gives -50, which becomes 310.
    if (position < 0)
        position += 360.0;
    return int(position);
}

// Counts the opposite way from the slider: position 0 shows 90, 90 shows 0 and 120 shows 330.
// Starting from 450 instead of 90 keeps the result from going negative for positions up to 450.
// This is not the inverse of the function above: a stored 30 sits at 120 and is shown as 330.
double shownGradientAngleOfSliderPosition(int position)
{
    return std::fmod(450.0 - position, 360.0);
}

// A mixed state wins over the on value. Tristate is switched off again for a uniform selection, so
// that the user's clicks then go between on and off without passing the partial state.
void setCheckState(QCheckBox* box, bool mixed, bool on)
{
    if (!box)
        return;
    const QSignalBlocker quiet(box);
    box->setTristate(mixed);
    box->setCheckState(mixed ? Qt::PartiallyChecked : on ? Qt::Checked : Qt::Unchecked);
}

} // namespace inspector::figurepopover
