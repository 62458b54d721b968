#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QStringList>
#include <QVariantList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QObject;
class QTabWidget;
class QWidget;

namespace controls {
class HVColorWell;
class HVTextField;
class SegmentedControl;
}

namespace inspector {

class FigureShapePopoverController;
class InspectorPopoverController;

namespace figurepopover {

// The small arrows beside a field: no text of their own, and a click leaves
// the keys where they were.
class ButtonOnlyStepper : public QSpinBox {
public:
    ButtonOnlyStepper(QWidget* parent, const char* objectName);
};

class ButtonOnlyDoubleStepper : public QDoubleSpinBox {
public:
    ButtonOnlyDoubleStepper(QWidget* parent, const char* objectName);
};

// Mixed values leave a stepper relative: at 0 with the minimum at minus one
// increment, so that a click tells the direction and each figure moves by it.
void setStepMode(QAbstractSpinBox* stepper);
bool isInStepMode(const QAbstractSpinBox* stepper);
// Sets a stepper's value without it sending its action.
void setStepperValue(QAbstractSpinBox* stepper, double value);

// A field that shows and accepts numbers through a number formatter.
controls::HVTextField* makeNumberField(QWidget* parent, const char* objectName, int maximumFractionDigits,
                                       std::optional<double> minimum = {}, std::optional<double> maximum = {});
// None when the field is empty or its text is no finite number.
std::optional<double> finiteNumberOfField(const controls::HVTextField* field);
// Shows the value through the field's formatter; none empties the field.
void setFieldNumber(controls::HVTextField* field, std::optional<double> value);

// The selected figures, as the popover's inspected objects hold them.
tavlocore::TXFigureList figuresOf(const QVariantList& filteredObjects);
// The figures and what they hold, in order.
tavlocore::TXFigureList flattenedFiguresOf(const QVariantList& filteredObjects);

// Makes one user action of the control call the popover's action
// `actionName` ("takePenColorFrom:") with the control as sender.
void connectAction(QObject* control, InspectorPopoverController* popover, const char* actionName);

// A popover's view of pages: segments over a tab view whose own bar is
// hidden, the segments sending takeMainTabSwitchFrom: to the popover. The
// caller adds the pages.
struct PagedView {
    QWidget* view = nullptr;
    controls::SegmentedControl* segments = nullptr;
    QTabWidget* pages = nullptr;
};
PagedView makePagedView(const QString& objectName, InspectorPopoverController* popover);
// Shows the page whose label is the segment's `labels` entry and selects
// that segment; nothing for a segment out of range or a label no page has.
void selectPageOfSegment(controls::SegmentedControl* segments, QTabWidget* pages, const QStringList& labels,
                         int segment);

// A colour well of the popovers' size, its tool tip naming what it colours.
controls::HVColorWell* makeColorWell(QWidget* parent, const char* objectName, const char* toolTip);
// A row's label, set against its controls on the right.
QLabel* makeRowLabel(QWidget* parent, const char* text);
// The popovers' plain controls, named for the tests and titled in the
// user's language; a pop-up as wide as its longest entry.
QComboBox* makePopUp(QWidget* parent, const char* objectName);
QPushButton* makeButton(QWidget* parent, const char* objectName, const char* title);
QCheckBox* makeCheckbox(QWidget* parent, const char* objectName, const char* title);

// A gradient's angle slider stands for the shown angle v (the stored one
// negated) at v + 90, wrapped into one turn.
int gradientSliderPositionOfStoredAngle(double stored);
double shownGradientAngleOfSliderPosition(int position);
// A new gradient runs from a colour to that colour this much stronger.
inline constexpr double kNewGradientEmboldening = 1.8;

// A quiet change of a (tri-state when mixed) check box.
void setCheckState(QCheckBox* box, bool mixed, bool on);

} // namespace figurepopover
} // namespace inspector
