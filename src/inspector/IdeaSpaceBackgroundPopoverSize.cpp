// The Idea Space popover's size page: the size in pages, screens or
// points with its steppers and warnings, growth, orientation, the default
// size and the project's margins.
#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "controls/SegmentedControl.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextField.h"
#include "controls/text/NumberFormatter.h"
#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/PrintInfo.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace inspector {

namespace {

// 72 points make an inch or 2.54 centimetres. Used for the margins in the tool tip only; sizes are
// kept in points.
constexpr double kPointsPerInch = 72.0;
constexpr double kCentimetresPerInch = 2.54;
// A change of at most this much is no change.
constexpr double kDimensionSnap = 0.9999;
// In points. A smaller, zero or negative entry is raised to this in takeDimensionsFrom.
constexpr double kMinimumDimension = 1.0;
// The alert's answer that means going on and clipping. Any other answer stops setDimensions.
constexpr int kClipButton = 1001;
// In points, used when the preference is not set. A side of exactly 7200 raises no warning; a
// longer one does.
constexpr qint64 kSizeWarningStandardValue = 7200;

// A stepper click made with Alt or Shift: the action reads the keys of the
// click, not whatever the keyboard holds by the time it runs.
class DimensionStepper : public figurepopover::ButtonOnlyStepper {
public:
    DimensionStepper(QWidget* parent, const char* objectName)
        : ButtonOnlyStepper(parent, objectName)
    {
        // The stepper rests at 0, so one click gives 1 or -1, the direction takeDimensionsFrom
        // reads. That method puts it back to 0; left at 1 it would be at its maximum and could not
        // step up again.
        setRange(-1, 1);
        setValue(0);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Must outlive the base call below, since the value changes, and the action runs, inside
        // that call.
        const controls::CurrentEventModifiersScope modifiers(event->modifiers());
        ButtonOnlyStepper::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const controls::CurrentEventModifiersScope modifiers(event->modifiers());
        ButtonOnlyStepper::keyPressEvent(event);
    }
};

QLabel* makeLabel(QWidget* parent, const char* text)
{
    return new QLabel(platform::localizedString(text), parent);
}

QPushButton* makeButton(QWidget* parent, const char* title, const char* objectName)
{
    auto* button = new QPushButton(platform::localizedString(title), parent);
    button->setObjectName(QLatin1String(objectName));
    // Inside a dialog an auto-default button would be pressed by Return, which here is meant to
    // finish typing in a number field.
    button->setAutoDefault(false);
    return button;
}

QLabel* makeWarningField(QWidget* parent, const char* text, const char* objectName)
{
    auto* field = new QLabel(platform::localizedString(text), parent);
    field->setObjectName(QLatin1String(objectName));
    QPalette palette = field->palette();
    palette.setColor(QPalette::WindowText, QColor(Qt::red).darker(130));
    field->setPalette(palette);
    field->setWordWrap(true);
    // Hidden until updateDimensionUI finds a side over the limit.
    field->hide();
    return field;
}

// A step from V to the next multiple of the step in the step's direction.
double stepped(double value, int steps, double step)
{
    // Rounding down before adding makes an uneven value land on the next multiple: 3.4 goes to 4,
    // and 37 with a step of 10 goes to 40. An exact 3 still moves on to 4.
    if (steps >= 0)
        return std::floor(value / step) * step + steps * step;
    // The mirror case rounds up first: 3.4 becomes 4 and then 3, and 37 with a step of 10 becomes
    // 40 and then 30.
    return std::ceil(value / step) * step + steps * step;
}

// The project window's screen, else the primary one, so that a window on
// no screen still has screens to measure in.
const QScreen* screenOfController(const IdeaSpaceBackgroundPopoverController& popover)
{
    if (const project::ProjectController* controller = popover.projectController())
        if (const QWidget* window = controller->window())
            if (const QScreen* screen = window->screen())
                return screen;
    // Null when the application has no screen at all, so callers that measure must allow for it,
    // as screenSize does.
    return QGuiApplication::primaryScreen();
}

// The document's print info, or the shared one when there is no document. It is a copy: changing
// it changes neither.
platform::PrintInfo printInfoOfController(const IdeaSpaceBackgroundPopoverController& popover)
{
    if (const project::ProjectDocument* document = popover.projectDocument())
        return document->printInfo();
    return platform::PrintInfo::sharedPrintInfo();
}

// The undo step that a set size which changed nothing still leaves under
// its name; it keeps itself across undo and redo.
void registerUnchangedStep(platform::UndoManager* undo)
{
    // Running the step registers it again, so an undo leaves a redo and a redo leaves an undo. The
    // manager is captured as a plain pointer, which holds because the step lives in that manager.
    undo->registerUndoWithTarget(nullptr, [undo] { registerUnchangedStep(undo); });
}

bool isUSMeasurementUnits()
{
    // Only the US system counts; the British imperial one gets centimetres like the metric system.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem;
}

} // namespace

// Turns a count of pages or screens into whole points. Any other unit is taken as points already
// and comes back unrounded.
QSizeF IdeaSpaceBackgroundPopoverController::pointsOfSizeInUnits(const QSizeF& size, unsigned units,
                                                                 const QSizeF& pageUnit, const QSizeF& screenUnit)
{
    if (units != kIdeaSpaceSizeUnitPages && units != kIdeaSpaceSizeUnitScreens)
        return size;
    const QSizeF unit = units == kIdeaSpaceSizeUnitPages ? pageUnit : screenUnit;
    // On a page of 540 by 720, 1.5 by 1.5 pages make 810 by 1080 points. Rounding also takes up
    // digits lost in the display: 811 points are 1.50185 pages, and even 1.5019 gives 811.026,
    // which is 811 again.
    return QSizeF(std::round(size.width() * unit.width()), std::round(size.height() * unit.height()));
}

// Moves to the next whole number, or with Alt in points to the next ten, and with Alt and Shift to
// the next hundred: 123 goes up to 124, 130 or 200. Shift alone changes nothing, and pages and
// screens ignore both keys.
double IdeaSpaceBackgroundPopoverController::steppedDimension(double value, int steps, unsigned units,
                                                              Qt::KeyboardModifiers modifiers)
{
    const bool points = units != kIdeaSpaceSizeUnitPages && units != kIdeaSpaceSizeUnitScreens;
    if (points && modifiers.testFlag(Qt::AltModifier))
        return stepped(value, steps, modifiers.testFlag(Qt::ShiftModifier) ? 100.0 : 10.0);
    return stepped(value, steps, 1.0);
}

// Builds the page and connects its controls, but fills in no size. The page has no parent, so the
// caller must take it over; the controls belong to the page. It has to run before setupSizePage,
// which uses the members set here.
QWidget* IdeaSpaceBackgroundPopoverController::makeSizePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sizePage"));
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(6);
    // The next free grid row. Each block below advances it with the last widget it adds, so blocks
    // can be moved or inserted without renumbering.
    int row = 0;

    m_unitsSegments = new controls::SegmentedControl(page);
    m_unitsSegments->setObjectName(QStringLiteral("unitsSegments"));
    m_unitsSegments->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    m_unitsSegments->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The segment is the unit: pages, screens, points.
    m_unitsSegments->setSegmentCount(3);
    m_unitsSegments->setLabelForSegment(platform::localizedString("Pages"), kIdeaSpaceSizeUnitPages);
    m_unitsSegments->setLabelForSegment(platform::localizedString("Screens"), kIdeaSpaceSizeUnitScreens);
    m_unitsSegments->setLabelForSegment(platform::localizedString("Points"), kIdeaSpaceSizeUnitPoints);
    // Set before the action is connected, so that choosing the first unit runs nothing while the
    // fields do not exist yet.
    m_unitsSegments->setSelectedSegment(kIdeaSpaceSizeUnitPoints);
    figurepopover::connectAction(m_unitsSegments, this, "takeDimensionsUnitsFrom:");
    layout->addWidget(makeLabel(page, "Units:"), row, 0, Qt::AlignRight);
    layout->addWidget(m_unitsSegments, row++, 1, 1, 3, Qt::AlignLeft);

    // Makes one row of label, field, stepper and warning, and stores the three controls in the
    // members passed by reference. Field and stepper share one action, and takeDimensionsFrom
    // tells them apart by the sender's type.
    const auto addDimension = [&](const char* label, const char* fieldName, const char* stepperName,
                                  const char* warning, const char* warningName,
                                  QPointer<controls::HVTextField>& field, QPointer<QSpinBox>& stepper,
                                  QPointer<QLabel>& warningField) {
        field = figurepopover::makeNumberField(page, fieldName, 4);
        field->setFixedWidth(90);
        figurepopover::connectAction(field, this, "takeDimensionsFrom:");
        stepper = new DimensionStepper(page, stepperName);
        figurepopover::connectAction(stepper, this, "takeDimensionsFrom:");
        warningField = makeWarningField(page, warning, warningName);
        layout->addWidget(makeLabel(page, label), row, 0, Qt::AlignRight);
        layout->addWidget(field, row, 1);
        layout->addWidget(stepper, row, 2);
        layout->addWidget(warningField, row++, 3);
    };
    addDimension("Width:", "widthField", "widthStepper", "Very wide idea spaces draw and print slowly.",
                 "widthWarningField", m_widthField, m_widthStepper, m_widthWarningField);
    addDimension("Height:", "heightField", "heightStepper", "Very tall idea spaces draw and print slowly.",
                 "heightWarningField", m_heightField, m_heightStepper, m_heightWarningField);

    // Has no parent until addLayout puts it in the grid, while its buttons are children of the
    // page from the start.
    auto* shrinkRow = new QHBoxLayout;
    m_shrinkWidthButton = makeButton(page, "Minimum Width", "shrinkWidthButton");
    m_shrinkHeightButton = makeButton(page, "Minimum Height", "shrinkHeightButton");
    m_shrinkSizeButton = makeButton(page, "Minimum Size", "shrinkSizeButton");
    figurepopover::connectAction(m_shrinkWidthButton, this, "shrinkWidthToMinimum:");
    figurepopover::connectAction(m_shrinkHeightButton, this, "shrinkHeightToMinimum:");
    figurepopover::connectAction(m_shrinkSizeButton, this, "shrinkSizeToMinimum:");
    shrinkRow->addWidget(m_shrinkWidthButton);
    shrinkRow->addWidget(m_shrinkHeightButton);
    shrinkRow->addWidget(m_shrinkSizeButton);
    shrinkRow->addStretch(1);
    layout->addLayout(shrinkRow, row++, 1, 1, 3);

    // Item index = stored value; 0 does not grow.
    const auto makeGrowPopUp = [&](const char* objectName, const char* action) {
        auto* popUp = new QComboBox(page);
        popUp->setObjectName(QLatin1String(objectName));
        popUp->addItem(platform::localizedString("Fixed"));
        popUp->addItem(platform::localizedString("Auto Expand"));
        figurepopover::connectAction(popUp, this, action);
        return popUp;
    };
    m_autoGrowVerticallyPopUp = makeGrowPopUp("autoGrowVerticallyPopUp", "takeAutoGrowVerticallyFrom:");
    m_autoGrowHorizontallyPopUp = makeGrowPopUp("autoGrowHorizontallyPopUp", "takeAutoGrowHorizontallyFrom:");
    layout->addWidget(makeLabel(page, "Grow Vertically:"), row, 0, Qt::AlignRight);
    layout->addWidget(m_autoGrowVerticallyPopUp, row++, 1, 1, 3, Qt::AlignLeft);
    layout->addWidget(makeLabel(page, "Grow Horizontally:"), row, 0, Qt::AlignRight);
    layout->addWidget(m_autoGrowHorizontallyPopUp, row++, 1, 1, 3, Qt::AlignLeft);

    // Tags are the model's orientations.
    m_orientationPopUp = new QComboBox(page);
    m_orientationPopUp->setObjectName(QStringLiteral("orientationPopUp"));
    // Unlike the growth pop-ups this one is read and set through the item data, so the order of
    // its items is free.
    m_orientationPopUp->addItem(platform::localizedString("Same as Paper"), -1);
    m_orientationPopUp->addItem(platform::localizedString("Portrait"), 0);
    m_orientationPopUp->addItem(platform::localizedString("Landscape"), 1);
    figurepopover::connectAction(m_orientationPopUp, this, "takeOrientationFrom:");
    layout->addWidget(makeLabel(page, "Orientation:"), row, 0, Qt::AlignRight);
    layout->addWidget(m_orientationPopUp, row++, 1, 1, 3, Qt::AlignLeft);

    auto* defaultsRow = new QHBoxLayout;
    m_getDefaultsButton = makeButton(page, "Use Default Size", "getDefaultsButton");
    m_saveDefaultsButton = makeButton(page, "Save as Default Size", "saveDefaultsButton");
    figurepopover::connectAction(m_getDefaultsButton, this, "getDefaultDimensions:");
    figurepopover::connectAction(m_saveDefaultsButton, this, "saveDefaultDimensions:");
    defaultsRow->addWidget(m_getDefaultsButton);
    defaultsRow->addWidget(m_saveDefaultsButton);
    defaultsRow->addStretch(1);
    layout->addLayout(defaultsRow, row++, 1, 1, 3);

    m_marginsButton = makeButton(page, "Margins…", "marginsButton");
    figurepopover::connectAction(m_marginsButton, this, "showProjectMargins:");
    layout->addWidget(m_marginsButton, row++, 1, 1, 3, Qt::AlignLeft);

    layout->setColumnStretch(3, 1);
    // By now this is the first unused row. It takes the spare height, which keeps the controls
    // together at the top, as column 3 takes the spare width.
    layout->setRowStretch(row, 1);
    return page;
}

// Finishes the page once its controls exist. The units control is made at least as wide as the
// margins button, and then the selected segment is read as the current unit, which also fills the
// fields for the first time.
void IdeaSpaceBackgroundPopoverController::setupSizePage()
{
    m_unitsSegments->setFixedWidth(std::max(m_marginsButton->sizeHint().width(), m_unitsSegments->sizeHint().width()));
    takeDimensionsUnitsFrom(m_unitsSegments);
}

// Only stores the size. Neither the fields nor the idea spaces follow until updateDimensionUI or
// setDimensions is called.
void IdeaSpaceBackgroundPopoverController::setSizeInPoints(const QSizeF& size)
{
    m_sizeInPoints = size;
}

// Works before the page is built, hence the checks. The next updateDimensionUI decides afresh and
// may show the warnings again.
void IdeaSpaceBackgroundPopoverController::hideDimensionWarnings()
{
    if (m_widthWarningField)
        m_widthWarningField->hide();
    if (m_heightWarningField)
        m_heightWarningField->hide();
}

// Loads growth and orientation into the pop-ups, but not the size, which comes in through
// setSizeInPoints. Signals are blocked for each pop-up, because otherwise showing a value could
// run the action that writes it to all the idea spaces.
void IdeaSpaceBackgroundPopoverController::refreshSizeFromIdeaSpace(
    const std::shared_ptr<tavlocore::TXBaseDrawing>& ideaSpace)
{
    if (!ideaSpace)
        return;
    // Any growth but none is the growing item.
    const auto growIndex = [](const QComboBox* popUp, int grow) {
        // 0 stays Fixed and 1 stays Auto Expand, while a value with no item of its own, such as 5
        // or -1, also shows as Auto Expand.
        return (grow >= 0 && grow < popUp->count()) ? grow : (grow != 0 ? 1 : 0);
    };
    {
        const QSignalBlocker quiet(m_autoGrowVerticallyPopUp);
        m_autoGrowVerticallyPopUp->setCurrentIndex(
            growIndex(m_autoGrowVerticallyPopUp, ideaSpace->autoGrowVertically()));
    }
    {
        const QSignalBlocker quiet(m_autoGrowHorizontallyPopUp);
        m_autoGrowHorizontallyPopUp->setCurrentIndex(
            growIndex(m_autoGrowHorizontallyPopUp, ideaSpace->autoGrowHorizontally()));
    }
    const QSignalBlocker quiet(m_orientationPopUp);
    // An orientation without an item gives index -1, which clears the selection;
    // takeOrientationFrom ignores that state.
    m_orientationPopUp->setCurrentIndex(m_orientationPopUp->findData(ideaSpace->orientation()));
}

void IdeaSpaceBackgroundPopoverController::refreshSizeControlsEnabled()
{
    // Saving the default size and the units need no idea space.
    const bool any = !ideaSpaces().empty();
    // The members may still be null if the page was not built, so each is tested before use.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_widthField, m_widthStepper, m_heightField, m_heightStepper,
                                         m_shrinkWidthButton, m_shrinkHeightButton, m_shrinkSizeButton,
                                         m_autoGrowVerticallyPopUp, m_autoGrowHorizontallyPopUp, m_orientationPopUp,
                                         m_getDefaultsButton})
        if (control)
            control->setEnabled(any);
}

// The area of one page that can be printed on, in points: the paper less its margins. The first
// idea space decides for the whole selection whether the paper is turned.
QSizeF IdeaSpaceBackgroundPopoverController::paperSize() const
{
    const platform::PrintInfo info = printInfoOfController(*this);
    QSizeF paper = info.paperSize;
    const auto drawings = ideaSpaces();
    // Paper of 612 by 792 with margins of 36 all round gives 540 by 720. If the drawing prints
    // rotated, the paper becomes 792 by 612 first and the result is 720 by 540.
    if (!drawings.empty() && drawings.front()->rotationInDegreesForPrintingOrientation(info.orientation) != 0)
        paper.transpose();
    return QSizeF(paper.width() - (info.leftMargin + info.rightMargin),
                  paper.height() - (info.topMargin + info.bottomMargin));
}

QSizeF IdeaSpaceBackgroundPopoverController::screenSize() const
{
    const QScreen* screen = screenOfController(*this);
    // One unit of screen geometry counts as one point, so a screen of 1920 by 1080 is that many
    // points. Without a screen the size is zero, which callers treat as no unit to measure in.
    return screen ? QSizeF(screen->geometry().size()) : QSizeF(0, 0);
}

// The size in points of one of the given unit. For points it is 1 by 1, so that dividing by it in
// updateDimensionUI changes nothing.
QSizeF IdeaSpaceBackgroundPopoverController::unitSize(unsigned units) const
{
    if (units == kIdeaSpaceSizeUnitPages)
        return paperSize();
    if (units == kIdeaSpaceSizeUnitScreens)
        return screenSize();
    return QSizeF(1, 1);
}

// Changes how the size is shown, not the size: the stored points stay and the fields are written
// anew. With no segment selected, or another kind of sender, the old unit is kept and only the
// display is refreshed.
void IdeaSpaceBackgroundPopoverController::takeDimensionsUnitsFrom(QObject* sender)
{
    if (auto* segments = qobject_cast<controls::SegmentedControl*>(sender))
        if (segments->selectedSegment() >= 0)
            m_currentUnits = unsigned(segments->selectedSegment());
    updateDimensionUI();
}

// Writes what is stored in points to the fields, warnings and margin tool tip. It touches no idea
// space, so it can be called at any time, and it replaces text typed but not yet taken.
void IdeaSpaceBackgroundPopoverController::updateDimensionUI()
{
    if (!m_widthField || !m_heightField)
        return;
    const bool points = m_currentUnits != kIdeaSpaceSizeUnitPages && m_currentUnits != kIdeaSpaceSizeUnitScreens;
    // Digits are set before the numbers, so that the text is formed with the right precision:
    // whole points, but up to four decimals for pages and screens, where 0.5 is a common entry.
    for (controls::HVTextField* field : {m_widthField.data(), m_heightField.data()})
        if (auto formatter = std::dynamic_pointer_cast<controls::NumberFormatter>(field->formatter()))
            formatter->setMaximumFractionDigits(points ? 0 : 4);
    const QSizeF unit = unitSize(m_currentUnits);
    // A unit of no size shows nothing rather than an endless number.
    const auto shown = [](double points, double unit) -> std::optional<double> {
        // Written as a negation so that a unit that is not a number is caught along with zero and
        // negative ones.
        if (!(unit > 0))
            return std::nullopt;
        // Passing through float drops the last digits of the division, so that noise far behind
        // the point does not count as part of the number.
        return double(float(points / unit));
    };
    figurepopover::setFieldNumber(m_widthField, shown(m_sizeInPoints.width(), unit.width()));
    figurepopover::setFieldNumber(m_heightField, shown(m_sizeInPoints.height(), unit.height()));

    const qint64 limit = platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(
        tavlocore::kTXPreferencesIdeaspaceSizeWarning, kSizeWarningStandardValue);
    // The limit is in points whatever unit is shown, and a side exactly at the limit gives no
    // warning.
    m_widthWarningField->setVisible(m_sizeInPoints.width() > double(limit));
    m_heightWarningField->setVisible(m_sizeInPoints.height() > double(limit));

    if (const project::ProjectDocument* document = projectDocument()) {
        double top = 0;
        double left = 0;
        double bottom = 0;
        double right = 0;
        document->marginTopLeftBottomRight(&top, &left, &bottom, &right);
        const bool inches = isUSMeasurementUnits();
        // A margin of 36 points is 0.5 in or 1.27 cm. With two significant digits the latter reads
        // 1.3.
        const double perPoint = inches ? 1.0 / kPointsPerInch : kCentimetresPerInch / kPointsPerInch;
        const QString unitName = inches ? QStringLiteral("in") : QStringLiteral("cm");
        const auto number = [&](double margin) { return QString::asprintf("%.2g", margin * perPoint); };
        // The numbers go in as values, never as formats.
        QString format = platform::localizedString("Top:%.2g %@\nBottom:%.2g %@\nLeft:%.2g %@\nRight:%.2g %@");
        format.replace(QStringLiteral("%.2g"), QStringLiteral("%@"));
        // The values follow the format's order, top, bottom, left, right, which is not the order
        // in which the document hands the margins over.
        m_marginsButton->setToolTip(platform::fillFormatPlaceholders(format, {number(top), unitName, number(bottom),
                                                                              unitName, number(left), unitName,
                                                                              number(right), unitName}));
    }
}

// Serves both fields and both steppers. It reads the two fields in the current unit, applies a
// step if a stepper sent it, turns the result into points, and has setDimensions give it to the
// idea spaces.
void IdeaSpaceBackgroundPopoverController::takeDimensionsFrom(QObject* sender)
{
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    auto* field = qobject_cast<controls::HVTextField*>(sender);
    // An emptied field, or a sender of another kind, sets nothing; the display goes back to the
    // stored size.
    if (!stepper && !(field && hvcore::containsText(field->stringValue()))) {
        updateDimensionUI();
        return;
    }
    const unsigned units = m_currentUnits;
    const QSizeF unit = unitSize(units);
    const bool converts = units == kIdeaSpaceSizeUnitPages || units == kIdeaSpaceSizeUnitScreens;
    // Without a unit to measure in, what was entered cannot be a size.
    if (converts && !(unit.width() > 0 && unit.height() > 0)) {
        updateDimensionUI();
        return;
    }
    // A field that holds no number keeps its dimension.
    const QSizeF current =
        converts ? QSizeF(m_sizeInPoints.width() / unit.width(), m_sizeInPoints.height() / unit.height())
                 : m_sizeInPoints;
    // Both fields are read whichever one sent the action, so a number typed in the other is taken
    // along with it.
    double width = figurepopover::finiteNumberOfField(m_widthField).value_or(current.width());
    double height = figurepopover::finiteNumberOfField(m_heightField).value_or(current.height());
    if (stepper) {
        const int steps = stepper->value();
        // These are the keys of the click, kept by the scope that DimensionStepper opens around
        // its event.
        const Qt::KeyboardModifiers modifiers = controls::currentEventModifiers();
        if (stepper == m_widthStepper)
            width = steppedDimension(width, steps, units, modifiers);
        else if (stepper == m_heightStepper)
            height = steppedDimension(height, steps, units, modifiers);
        // Back to the middle, so that the next click can again go either way.
        figurepopover::setStepperValue(stepper, 0);
    }
    const QSizeF points = pointsOfSizeInUnits(QSizeF(width, height), units, paperSize(), screenSize());
    // The minimum applies after the conversion: 0.0005 pages of 540 points round to 0 and become
    // 1.
    m_sizeInPoints = QSizeF(std::max(kMinimumDimension, points.width()), std::max(kMinimumDimension, points.height()));
    updateDimensionUI();
    // Comes after the display update, since it may replace the stored size with what the first
    // idea space really took.
    setDimensions();
}

// Gives the stored size to each idea space, sorting out per drawing whether its content still
// fits. A side that may grow is raised to the minimum after a notice; for one that may not, the
// user is asked whether to clip. Without idea spaces the size is simply kept.
void IdeaSpaceBackgroundPopoverController::setDimensions()
{
    const auto drawings = ideaSpaces();
    if (drawings.empty())
        return;
    const platform::PrintInfo info = printInfoOfController(*this);
    takeDimensionsUnitsFrom(m_unitsSegments);
    const QScreen* screen = screenOfController(*this);
    // Each idea space starts from what was entered, not from the snap or
    // minimum of the one before.
    const QSizeF entered = m_sizeInPoints;
    bool stopped = false;
    bool firstShown = false;
    // The callback returns the name of the change, or null when it left the drawing alone.
    changeEachIdeaSpaceNaming([&](tavlocore::TXBaseDrawing& drawing) -> const char* {
        // After a Cancel the remaining idea spaces are passed over, while those already resized
        // keep their new size.
        if (stopped)
            return nullptr;
        const bool first = !firstShown;
        // Set before the early returns, so that only the very first idea space can update the
        // fields. If that one needs no change, a later one does not speak for it.
        firstShown = true;
        const QSizeF old = drawing.size();
        if (old == entered)
            return nullptr;
        QSizeF size = entered;
        // Points are shown without decimals, so a width of 500.4 reads as 500. Setting 500 again
        // differs by 0.4 and keeps the 500.4; 501.4 differs by a whole point and is taken. Each
        // side is judged alone.
        if (std::abs(size.width() - old.width()) <= kDimensionSnap)
            size.setWidth(old.width());
        if (std::abs(size.height() - old.height()) <= kDimensionSnap)
            size.setHeight(old.height());
        const QRectF content = drawing.minimumRealizedBounds();
        // Far edges are measured from the drawing's origin, not by the content's own width:
        // content starting at 50 and 400 wide needs 450, so 440 does not fit and 460 does.
        const double right = content.x() + content.width();
        const double bottom = content.y() + content.height();
        // A side that keeps its size counts as fitting even if content already sticks out, so
        // changing only the height never asks about the width.
        const bool widthFits = size.width() == old.width() || right <= size.width();
        const bool heightFits = size.height() == old.height() || bottom <= size.height();
        const bool growsHorizontally = drawing.autoGrowHorizontally() != 0;
        const bool growsVertically = drawing.autoGrowVertically() != 0;
        // Asked once per drawing, even if both sides clip. A side that grows does not lead here by
        // itself.
        if ((!widthFits && !growsHorizontally) || (!heightFits && !growsVertically)) {
            const int answer = hvcore::HVRunWarningAlert(
                platform::localizedString("Drawing Will Be Clipped!"),
                platform::localizedString(
                    "These new dimensions will clip existing figures or scribbles. Do you wish to continue?"),
                platform::localizedString("Cancel"), platform::localizedString("Clip"));
            if (answer != kClipButton) {
                stopped = true;
                return nullptr;
            }
        }
        // Still needed after the user has agreed to clip: one side may be fixed and clipped while
        // the other grows.
        const bool growWidth = !widthFits && growsHorizontally;
        const bool growHeight = !heightFits && growsVertically;
        if (growWidth || growHeight) {
            hvcore::HVRunInformationalAlert(
                platform::localizedString("Resized to Minimum"),
                platform::localizedString("These new dimensions will clip existing figures or scribbles so it will be "
                                          "resized to its minimum size since Auto Expand is enabled."));
            const QSizeF minimum = drawing.desiredSizeWithPrintInfoScreenCanShrink(info, screen, false);
            // Only the growing side takes the minimum. The other keeps what was entered, even if
            // that clips.
            if (growWidth)
                size.setWidth(minimum.width());
            if (growHeight)
                size.setHeight(minimum.height());
        }
        platform::UndoManager* undo = drawing.undoManager();
        // Taken before the size is set, so that comparing the mark afterwards shows whether
        // anything was registered for undo.
        const std::size_t before = undo ? undo->openGroupMark() : 0;
        drawing.setSize(size);
        // Compares the size the drawing really has now, not the one asked for, so a side is marked
        // as overriding its master only if it changed.
        if (drawing.size().width() != old.width())
            drawing.setOverrideMasterWidth();
        if (drawing.size().height() != old.height())
            drawing.setOverrideMasterHeight();
        // Reached with the mark unmoved when, for example, both sides snapped back to the old
        // size. The name returned below would then have no undo step to go with it, so an empty
        // one is registered, unless undo is off or the drawing is read-only.
        if (undo && undo->isUndoRegistrationEnabled() && !drawing.isReadOnly() && undo->openGroupMark() == before)
            registerUnchangedStep(undo);
        if (first) {
            // The fields show what the first idea space ended up with, which after growing can be
            // more than was entered. The other drawings still start from the copy made above.
            m_sizeInPoints = drawing.size();
            updateDimensionUI();
        }
        return "Set Dimensions";
    });
}

// Each idea space gets its own minimum for the sides asked for and keeps the others: a drawing of
// 600 by 500 with a minimum of 400 by 300 becomes 400 by 500 when only the width shrinks. It never
// asks about clipping.
void IdeaSpaceBackgroundPopoverController::shrinkToMinimumWidthHeight(bool width, bool height)
{
    if (ideaSpaces().empty())
        return;
    const platform::PrintInfo info = printInfoOfController(*this);
    const QScreen* screen = screenOfController(*this);
    changeEachIdeaSpaceNaming([&](tavlocore::TXBaseDrawing& drawing) -> const char* {
        const QSizeF old = drawing.size();
        // The last argument is true here, while setDimensions passes false for a side that has to
        // grow.
        const QSizeF minimum = drawing.desiredSizeWithPrintInfoScreenCanShrink(info, screen, true);
        const QSizeF size(width ? minimum.width() : old.width(), height ? minimum.height() : old.height());
        // Already at its minimum, so no override is marked and no name is returned.
        if (size == old)
            return nullptr;
        drawing.setSize(size);
        if (drawing.size().width() != old.width())
            drawing.setOverrideMasterWidth();
        if (drawing.size().height() != old.height())
            drawing.setOverrideMasterHeight();
        return "Resize";
    });
}

void IdeaSpaceBackgroundPopoverController::shrinkWidthToMinimum(QObject*)
{
    shrinkToMinimumWidthHeight(true, false);
}

void IdeaSpaceBackgroundPopoverController::shrinkHeightToMinimum(QObject*)
{
    shrinkToMinimumWidthHeight(false, true);
}

void IdeaSpaceBackgroundPopoverController::shrinkSizeToMinimum(QObject*)
{
    shrinkToMinimumWidthHeight(true, true);
}

void IdeaSpaceBackgroundPopoverController::takeAutoGrowVerticallyFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // Index -1 means nothing is selected, and must not be stored as a growth value.
    if (!popUp || popUp->currentIndex() < 0)
        return;
    const int grow = popUp->currentIndex();
    changeEachIdeaSpace("Set Grow Vertically",
                        [grow](tavlocore::TXBaseDrawing& drawing) { drawing.setAutoGrowVertically(grow); });
}

void IdeaSpaceBackgroundPopoverController::takeAutoGrowHorizontallyFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp || popUp->currentIndex() < 0)
        return;
    const int grow = popUp->currentIndex();
    changeEachIdeaSpace("Set Grow Horizontally",
                        [grow](tavlocore::TXBaseDrawing& drawing) { drawing.setAutoGrowHorizontally(grow); });
}

void IdeaSpaceBackgroundPopoverController::takeOrientationFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // The index has to be tested, not the data: with nothing selected the data would convert to 0,
    // which is Portrait, while -1 is a real choice, Same as Paper.
    if (!popUp || popUp->currentIndex() < 0)
        return;
    const int orientation = popUp->currentData().toInt();
    changeEachIdeaSpace("Set Orientation",
                        [orientation](tavlocore::TXBaseDrawing& drawing) { drawing.setOrientation(orientation); });
    // A turned page measures the other way round.
    updateDimensionUI();
}

// Takes the default size from the first idea space and gives that same size to all, through the
// clipping and growing checks of setDimensions.
void IdeaSpaceBackgroundPopoverController::getDefaultDimensions(QObject*)
{
    const auto drawings = ideaSpaces();
    if (drawings.empty())
        return;
    m_sizeInPoints =
        drawings.front()->defaultSizeWithPrintInfoScreen(printInfoOfController(*this), screenOfController(*this));
    m_currentUnits = kIdeaSpaceSizeUnitPoints;
    updateDimensionUI();
    setDimensions();
}

// Stores the size last taken, in points, along with growth and paper orientation. Text still being
// typed in a field is not included.
void IdeaSpaceBackgroundPopoverController::saveDefaultDimensions(QObject*)
{
    const platform::PrintInfo info = printInfoOfController(*this);
    // Reads the unit from the segments again and rewrites the fields, so that what is on view
    // matches the size about to be stored.
    takeDimensionsUnitsFrom(m_unitsSegments);
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setIntegerForKey(info.orientation, tavlocore::kTXPreferencesIdeaspacePrintOrientation);
    defaults.setBoolForKey(false, tavlocore::kTXPreferencesIdeaspaceEnableAutoSize);
    defaults.setSizeForKey(m_sizeInPoints, tavlocore::kTXPreferencesIdeaspaceSize);
    // The item index is the stored growth value, as in takeAutoGrowVerticallyFrom.
    defaults.setIntegerForKey(m_autoGrowVerticallyPopUp->currentIndex(),
                              tavlocore::kTXPreferencesIdeaspaceAutoGrowVertically);
    defaults.setIntegerForKey(m_autoGrowHorizontallyPopUp->currentIndex(),
                              tavlocore::kTXPreferencesIdeaspaceAutoGrowHorizontally);
    // New documents start from this print info.
    platform::PrintInfo::setSharedPrintInfo(info);
}

// The margins belong to the project, so its controller shows them and the popover only passes on
// the button that was pressed. Without a controller nothing happens.
void IdeaSpaceBackgroundPopoverController::showProjectMargins(QObject*)
{
    if (project::ProjectController* controller = projectController())
        controller->showInspectorShelfTab(m_marginsButton);
}

} // namespace inspector
