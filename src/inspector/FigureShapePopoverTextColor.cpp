// The colour rows of the Figure popover's Text tab: the text colour or a
// two-colour gradient at an angle, the background behind the text, and the
// text's drop shadow.
#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "project/InfoFieldCombiner.h"

#include "canvas/commands/NamedUndoStep.h"
#include "controls/colour/GradientEditorCell.h"
#include "hvcore/DerivedColors.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace inspector {

using tavlocore::TXAssetFigure;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;

namespace {

using figurepopover::makeCheckbox;

// The background well's default shift colour, set in makeTextColorRows; the text and shadow wells
// are given none there.
const QColor kBackgroundShiftColor(QStringLiteral("#fdfa87"));

// Read from the application palette at every call, so a changed palette shows at the next refresh.
// refreshTextColor passes it for both fallbacks of the text colour.
QColor systemTextColor()
{
    return QApplication::palette().color(QPalette::Text);
}

// What the selection's start shows, or what typing there would produce.
TXTextAttributes colourAttributesOf(const FigureTextObject& object)
{
    // The text view comes first, as its text may be ahead of what the figure stores. Without a
    // text view the figure is used unchecked, so an object must carry at least one of the two.
    if (const controls::HVTextView* textView = object.textView)
        return selectionAttributesOfTextView(*textView);
    return object.figure->activeTextAttributes();
}

// The list is copied: a change may refresh the popover and rebuild it.
template <class Change>
void changeEachOf(platform::UndoManager* undo, std::vector<FigureTextObject> objects, const char* actionName,
                  Change&& change)
{
    // The whole loop runs inside one asOneStep call, so changing several objects goes under a
    // single action name.
    canvas::asOneStep(undo, actionName, [&] {
        for (const FigureTextObject& object : objects)
            change(object);
    });
}

// Figures of another kind are skipped by the cast, so the result may be empty although something
// is selected. The pointers own nothing and outlast the list they were taken from, so use them at
// once and don't store them.
std::vector<TXAssetFigure*> textShadowFiguresOf(const QVariantList& filteredObjects)
{
    std::vector<TXAssetFigure*> figures;
    for (const auto& figure : figurepopover::figuresOf(filteredObjects))
        if (auto* asset = dynamic_cast<TXAssetFigure*>(figure.get()))
            figures.push_back(asset);
    return figures;
}

// The figures are gathered before the step opens: with none, no step is opened at all, and a
// change that alters the selection can't disturb the loop.
template <class Change>
void changeEachTextShadow(platform::UndoManager* undo, const QVariantList& filteredObjects, const char* actionName,
                          Change&& change)
{
    const std::vector<TXAssetFigure*> figures = textShadowFiguresOf(filteredObjects);
    if (figures.empty())
        return;
    canvas::asOneStep(undo, actionName, [&] {
        for (TXAssetFigure* figure : figures)
            change(*figure);
    });
}

// None for an empty field unless it stands for 0, or for a field without a finite number.
std::optional<double> textShadowNumberOf(QObject* sender, bool emptyIsZero)
{
    // The sender's type decides how the number is read, so a field and its stepper can share one
    // action. The empty test comes before the parsing because an empty blur field means 0, while
    // an empty offset field means no change.
    if (auto* field = qobject_cast<controls::HVTextField*>(sender)) {
        if (!hvcore::containsText(field->stringValue()))
            return emptyIsZero ? std::optional<double>(0.0) : std::nullopt;
        return figurepopover::finiteNumberOfField(field);
    }
    // A stepper holds an int, so it can only give whole numbers, such as 3 becoming 3.0.
    if (auto* stepper = qobject_cast<QSpinBox*>(sender))
        return stepper->value();
    return std::nullopt;
}

// The well's signals are blocked while the colour is set, so showing a colour during a refresh
// can't come back as an edit. The blocker ends with the function.
void showColor(controls::HVColorWell* well, const QColor& color)
{
    const QSignalBlocker quiet(well);
    well->setColor(color);
}

// Truncates toward zero for display only: 2.7 shows as 2 and -2.7 as -2, while the figure keeps
// its fraction. Adding 0.0 turns a negative zero into plain zero, so -0.4 shows as 0 and not as
// -0.
void showWhole(controls::HVTextField* field, QAbstractSpinBox* stepper, double value)
{
    const double whole = std::trunc(value) + 0.0;
    figurepopover::setFieldNumber(field, whole);
    figurepopover::setStepperValue(stepper, whole);
}

} // namespace

// Builds the rows from top to bottom and leaves pointers to the controls in members; the widgets
// belong to rows through Qt's parent link. The action strings name this class's take methods and
// must change along with them. The result is a child of tab, but placing it in tab's layout is
// left to the caller.
QWidget* FigureShapePopoverController::makeTextColorRows(QWidget* tab)
{
    auto* rows = new QWidget(tab);
    rows->setObjectName(QStringLiteral("textColorRows"));
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(platform::localizedString("Color:"), rows));
    m_textColorWell = figurepopover::makeColorWell(rows, "textColorWell", "Text Color");
    figurepopover::connectAction(m_textColorWell, this, "takeTextColorFrom:");
    colorRow->addWidget(m_textColorWell);
    m_textGradientEnabledCheckedbox = makeCheckbox(rows, "textGradientEnabledCheckedbox", "Gradient");
    figurepopover::connectAction(m_textGradientEnabledCheckedbox, this, "takeTextGradientEnabledFrom:");
    colorRow->addWidget(m_textGradientEnabledCheckedbox);
    colorRow->addWidget(new QLabel(platform::localizedString("Background:"), rows));
    m_backgroundColorWell = figurepopover::makeColorWell(rows, "backgroundColorWell", "Background Color");
    // Only this well gets these three settings; the text and shadow wells stay as makeColorWell
    // returns them.
    m_backgroundColorWell->setDefaultShiftColor(kBackgroundShiftColor);
    m_backgroundColorWell->setQuietChangeColor(true);
    m_backgroundColorWell->setLetterAEnabled(true);
    figurepopover::connectAction(m_backgroundColorWell, this, "takeBackgroundColorFrom:");
    colorRow->addWidget(m_backgroundColorWell);
    colorRow->addStretch();
    layout->addLayout(colorRow);

    m_textGradientEditorView = new controls::GradientEditorView(rows);
    m_textGradientEditorView->setObjectName(QStringLiteral("textGradientEditorView"));
    figurepopover::connectAction(m_textGradientEditorView, this, "takeTextGradientFrom:");
    layout->addWidget(m_textGradientEditorView);
    auto* angleRow = new QHBoxLayout;
    angleRow->addWidget(new QLabel(platform::localizedString("Angle:"), rows));
    m_textGradientAngleSlider = new QSlider(Qt::Horizontal, rows);
    m_textGradientAngleSlider->setObjectName(QStringLiteral("textGradientAngleSlider"));
    // The range ends at 359 because 360 is the same direction as 0. A slider position is not
    // itself the angle: two helpers convert it, one in refreshTextColor and one in
    // takeTextGradientAngleFrom.
    m_textGradientAngleSlider->setRange(0, 359);
    figurepopover::connectAction(m_textGradientAngleSlider, this, "takeTextGradientAngleFrom:");
    angleRow->addWidget(m_textGradientAngleSlider, 1);
    m_textGradientAngleField = figurepopover::makeNumberField(rows, "textGradientAngleField", 0);
    m_textGradientAngleField->setFixedWidth(50);
    // The field shares the slider's action; takeTextGradientAngleFrom tells them apart by the
    // sender's type.
    figurepopover::connectAction(m_textGradientAngleField, this, "takeTextGradientAngleFrom:");
    angleRow->addWidget(m_textGradientAngleField);
    layout->addLayout(angleRow);

    auto* shadowRow = new QHBoxLayout;
    m_textShadowEnabledCheckbox = makeCheckbox(rows, "textShadowEnabledCheckbox", "Text Shadow");
    figurepopover::connectAction(m_textShadowEnabledCheckbox, this, "takeTextShadowEnabledFrom:");
    shadowRow->addWidget(m_textShadowEnabledCheckbox);
    m_textShadowColorWell = figurepopover::makeColorWell(rows, "textShadowColorWell", "Text Shadow Color");
    figurepopover::connectAction(m_textShadowColorWell, this, "takeTextShadowColorFrom:");
    shadowRow->addWidget(m_textShadowColorWell);
    shadowRow->addStretch();
    layout->addLayout(shadowRow);

    auto* grid = new QGridLayout;
    // Makes one label, field and stepper line of the shadow grid. The field and stepper arrive as
    // references to the members, so the lambda fills them in directly. Both controls send the same
    // action, and the take method reads whichever one sent it.
    const auto numberRow = [&](int row, const char* title, QPointer<controls::HVTextField>& field,
                               const char* fieldName, QPointer<figurepopover::ButtonOnlyStepper>& stepper,
                               const char* stepperName, double minimum, double maximum, const char* action) {
        grid->addWidget(new QLabel(platform::localizedString(title), rows), row, 0);
        field = figurepopover::makeNumberField(rows, fieldName, 1, minimum, maximum);
        field->setFixedWidth(50);
        figurepopover::connectAction(field, this, action);
        grid->addWidget(field, row, 1);
        stepper = new figurepopover::ButtonOnlyStepper(rows, stepperName);
        // A spin box takes int bounds, so a limit with a fraction would be cut toward zero here,
        // while the field gets the exact value.
        stepper->setRange(int(minimum), int(maximum));
        figurepopover::connectAction(stepper, this, action);
        grid->addWidget(stepper, row, 2);
    };
    // One limit serves both directions of both offsets, from -offsetLimit to offsetLimit. Blur has
    // no negative side and starts at 0.
    const double offsetLimit = tavlocore::kTXMaximumTextShadowOffset;
    numberRow(0, "Blur:", m_textShadowBlurField, "textShadowBlurField", m_textShadowBlurStepper,
              "textShadowBlurStepper", 0, tavlocore::kTXMaximumTextShadowBlur, "takeTextShadowBlurFrom:");
    numberRow(1, "X Offset:", m_textShadowXOffsetField, "textShadowXOffsetField", m_textShadowXOffsetStepper,
              "textShadowXOffsetStepper", -offsetLimit, offsetLimit, "takeTextShadowXOffsetFrom:");
    numberRow(2, "Y Offset:", m_textShadowYOffsetField, "textShadowYOffsetField", m_textShadowYOffsetStepper,
              "textShadowYOffsetStepper", -offsetLimit, offsetLimit, "takeTextShadowYOffsetFrom:");
    // Column 3 holds no widget; it takes the spare width and keeps the labels, fields and steppers
    // together.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    return rows;
}

// Shows the combined colours and gradient of the text objects. It may be called before the rows
// exist: the text colour well stands for all the controls that makeTextColorRows creates, so a
// null well ends the refresh.
void FigureShapePopoverController::refreshTextColor()
{
    if (!m_textColorWell)
        return;
    project::InfoFieldCombiner<QColor> foreground;
    project::InfoFieldCombiner<QColor> background;
    project::InfoFieldCombiner<QGradientStops> gradient;
    project::InfoFieldCombiner<double> angle;
    for (const FigureTextObject& object : m_textObjects) {
        const TXTextAttributes attributes = colourAttributesOf(object);
        // An attribute that isn't set is not offered, so it adds no made-up default to the
        // combined value.
        if (attributes.has(TXTextAttributeKey::ForegroundColor))
            foreground.offer(attributes.foregroundColor());
        if (attributes.has(TXTextAttributeKey::BackgroundColor))
            background.offer(attributes.backgroundColor());
        // A pane's text view keeps no gradient of its own.
        if (const TXAssetFigure* figure = object.figure.get()) {
            gradient.offerMade([&] { return figure->textGradient(); });
            angle.offerMade([&] { return figure->textGradientAngleInDegrees(); });
        }
        // Once all four are mixed, no further object can change what is shown. An attribute that
        // some objects lack may never become mixed, and then the loop simply runs to the end.
        if (foreground.isMixed() && background.isMixed() && gradient.isMixed() && angle.isMixed())
            break;
    }

    const bool any = !m_textObjects.empty();
    m_textGradientEnabledCheckedbox->setEnabled(any);
    m_textColorWell->setEnabled(any);
    m_backgroundColorWell->setEnabled(any);
    // With no text objects the wells are disabled and keep the colours they last showed. The
    // gradient part below still runs, so that its controls are switched off as well.
    if (any) {
        showColor(m_textColorWell, foreground.shown(systemTextColor(), systemTextColor()));
        showColor(m_backgroundColorWell, background.shown(QColor(Qt::white), QColor(Qt::transparent)));
    }
    const QGradientStops shownGradient = gradient.shown(QGradientStops());
    const bool graded = !shownGradient.isEmpty();
    figurepopover::setCheckState(m_textGradientEnabledCheckedbox, false, graded);
    m_textGradientEditorView->setEnabled(graded);
    m_textGradientAngleField->setEnabled(graded);
    m_textGradientAngleSlider->setEnabled(graded);
    // Without a gradient to show, the editor, field and slider are already disabled and keep their
    // former contents.
    if (!graded)
        return;
    m_textGradientEditorView->setGradient(shownGradient);
    // The stored angle has the opposite sign to the shown one: stored 45 shows as -45, and stored
    // -30.6 shows as 30. Adding 0.0 keeps a stored 0 from showing as -0.
    const double stored = angle.shown(0.0);
    figurepopover::setFieldNumber(m_textGradientAngleField, std::trunc(-stored) + 0.0);
    // Setting the slider may signal a change, which would otherwise reach
    // takeTextGradientAngleFrom and write the angle back to the figures.
    const QSignalBlocker quiet(m_textGradientAngleSlider);
    m_textGradientAngleSlider->setValue(figurepopover::gradientSliderPositionOfStoredAngle(stored));
}

// Refreshes the colour rows first, even when the shadow controls don't exist, so a caller gets
// both from this one call.
void FigureShapePopoverController::refreshTextShadow()
{
    refreshTextColor();
    if (!m_textShadowEnabledCheckbox)
        return;
    project::InfoFieldCombiner<bool> shadowed;
    project::InfoFieldCombiner<QColor> color;
    project::InfoFieldCombiner<double> blur;
    project::InfoFieldCombiner<double> xOffset;
    project::InfoFieldCombiner<double> yOffset;
    // Goes by the filtered figures and not by m_textObjects, since the shadow belongs to the
    // figure and not to the text being edited.
    for (const TXAssetFigure* figure : textShadowFiguresOf(filteredObjects())) {
        shadowed.offerMade([&] { return figure->isTextShadowed(); });
        color.offerMade([&] { return figure->textShadowColor(); });
        blur.offerMade([&] { return figure->textShadowBlur(); });
        xOffset.offerMade([&] { return figure->textShadowXOffset(); });
        yOffset.offerMade([&] { return figure->textShadowYOffset(); });
        if (shadowed.isMixed() && color.isMixed() && blur.isMixed() && xOffset.isMixed() && yOffset.isMixed())
            break;
    }
    // seen is false when the selection holds no asset figure. Both fallbacks of on are false, so
    // figures that disagree show an unchecked box and disabled shadow controls; checking the box
    // then turns the shadow on for them all.
    const bool seen = shadowed.hasValue();
    const bool on = shadowed.shown(false, false);
    m_textShadowEnabledCheckbox->setEnabled(seen);
    figurepopover::setCheckState(m_textShadowEnabledCheckbox, false, on);
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_textShadowColorWell, m_textShadowBlurField, m_textShadowBlurStepper, m_textShadowXOffsetField,
             m_textShadowXOffsetStepper, m_textShadowYOffsetField, m_textShadowYOffsetStepper})
        control->setEnabled(on);
    // This return must stay ahead of the lines below, which dereference first(). Each figure
    // offers all five values, so one seen shadow state means the numbers are there too.
    if (!seen)
        return;
    showColor(m_textShadowColorWell, color.shown(QColor(Qt::black)));
    // Differing numbers show the first figure's.
    showWhole(m_textShadowBlurField, m_textShadowBlurStepper, *blur.first());
    showWhole(m_textShadowXOffsetField, m_textShadowXOffsetStepper, *xOffset.first());
    showWhole(m_textShadowYOffsetField, m_textShadowYOffsetStepper, *yOffset.first());
}

// Gives the picked colour to the text view when there is one, else to the figure's stored text.
void FigureShapePopoverController::takeTextColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::ColorWell*>(sender);
    if (!well || m_textObjects.empty())
        return;
    // Read once before the loop, because a change may refresh the popover and put another colour
    // in the well.
    const QColor color = well->color();
    changeEachOf(undoManager(), m_textObjects, "Set Text Color", [&](const FigureTextObject& object) {
        // Switched off on the figure even when the colour itself goes to its text view.
        if (object.figure)
            object.figure->setUseSmartTextColor(false);
        if (object.textView)
            object.textView->setTextForegroundColor(color);
        else
            object.figure->setTextForegroundColor(color);
    });
}

// Switches the gradient per figure. A text view without a figure is skipped, as the gradient is
// kept on the figure.
void FigureShapePopoverController::takeTextGradientEnabledFrom(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    if (!box || m_textObjects.empty())
        return;
    // A partly checked box counts as on.
    const bool on = box->checkState() != Qt::Unchecked;
    changeEachOf(undoManager(), m_textObjects, "Set Text Gradient", [&](const FigureTextObject& object) {
        TXAssetFigure* figure = object.figure.get();
        if (!figure)
            return;
        // Switching off saves the gradient under the figure's uuid before clearing it. A figure
        // without a gradient is passed over, so an empty one can't replace what was saved earlier.
        if (!on) {
            if (!figure->textGradient().isEmpty()) {
                m_cachedPreviousTextGradient.insert(figure->uuid(), figure->textGradient());
                figure->setTextGradient({});
            }
            return;
        }
        // A figure that already has a gradient keeps it, so switching on a mixed selection changes
        // only the figures without one.
        if (!figure->textGradient().isEmpty())
            return;
        // Kept when switched off, so the same gradient comes back.
        const QGradientStops cached = m_cachedPreviousTextGradient.value(figure->uuid());
        // value() gives an empty list for a figure with nothing saved, and a new gradient is made
        // below. The saved entry stays in the map after it is used.
        if (!cached.isEmpty()) {
            figure->setTextGradient(cached);
            return;
        }
        // A new gradient starts at the current text colour, or black if none is set, and ends at
        // an emboldened form of the same colour.
        const TXTextAttributes attributes = figure->activeTextAttributes();
        const QColor start =
            attributes.has(TXTextAttributeKey::ForegroundColor) ? attributes.foregroundColor() : QColor(Qt::black);
        figure->setTextGradient(
            {{0.0, start}, {1.0, hvcore::emboldenedColorByPercentage(start, figurepopover::kNewGradientEmboldening)}});
    });
}

// Accepts the editor view or one of its cells as sender. No value means an unknown sender, which
// is different from a gradient without stops.
void FigureShapePopoverController::takeTextGradientFrom(QObject* sender)
{
    std::optional<QGradientStops> stops;
    if (const auto* cell = qobject_cast<controls::GradientEditorCell*>(sender))
        stops = cell->gradient();
    else if (const auto* editor = qobject_cast<controls::GradientEditorView*>(sender))
        stops = editor->gradient();
    if (!stops || m_textObjects.empty())
        return;
    changeEachOf(undoManager(), m_textObjects, "Set Text Gradient Color", [&](const FigureTextObject& object) {
        if (TXAssetFigure* figure = object.figure.get()) {
            // As in takeTextColorFrom, an explicit choice turns the smart colour off before the
            // new look is set.
            figure->setUseSmartTextColor(false);
            figure->setTextGradient(*stops);
        }
    });
}

// Takes the angle from the field or the slider. An empty field, or one without a finite number,
// leaves the figures as they are.
void FigureShapePopoverController::takeTextGradientAngleFrom(QObject* sender)
{
    std::optional<double> shown;
    if (auto* field = qobject_cast<controls::HVTextField*>(sender)) {
        if (!hvcore::containsText(field->stringValue()))
            return;
        if (const std::optional<double> typed = figurepopover::finiteNumberOfField(field))
            shown = std::trunc(*typed);
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(sender)) {
        shown = figurepopover::shownGradientAngleOfSliderPosition(slider->value());
    }
    if (!shown || m_textObjects.empty())
        return;
    // Stored counterclockwise; shown clockwise.
    const double stored = -*shown + 0.0;
    // A typed 45.9 is cut to 45 and stored as -45; a shown 0 is stored as 0.0 and not as a
    // negative zero.
    changeEachOf(undoManager(), m_textObjects, "Set Text Gradient Angle", [&](const FigureTextObject& object) {
        if (TXAssetFigure* figure = object.figure.get())
            figure->setTextGradientAngleInDegrees(stored);
    });
    // Moving the slider updates the field beside it, while a typed number is left as the user
    // wrote it.
    if (sender == m_textGradientAngleSlider)
        figurepopover::setFieldNumber(m_textGradientAngleField, *shown + 0.0);
}

// Works like takeTextColorFrom but leaves the figure's smart text colour setting alone, since only
// the background changes.
void FigureShapePopoverController::takeBackgroundColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::ColorWell*>(sender);
    if (!well || m_textObjects.empty())
        return;
    const QColor color = well->color();
    changeEachOf(undoManager(), m_textObjects, "Set Background Color", [&](const FigureTextObject& object) {
        if (object.textView)
            object.textView->setTextBackgroundColor(color);
        else
            object.figure->setTextBackgroundColor(color);
    });
}

// Needs no check for an empty selection, because changeEachTextShadow does nothing without asset
// figures.
void FigureShapePopoverController::takeTextShadowEnabledFrom(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    if (!box)
        return;
    const bool on = box->checkState() != Qt::Unchecked;
    changeEachTextShadow(undoManager(), filteredObjects(), "Set Text Shadowed",
                         [&](TXAssetFigure& figure) { figure.setTextShadowed(on); });
}

void FigureShapePopoverController::takeTextShadowColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::ColorWell*>(sender);
    if (!well)
        return;
    // Copied before the change for the same reason as in takeTextColorFrom: a refresh may reset
    // the well.
    const QColor color = well->color();
    changeEachTextShadow(undoManager(), filteredObjects(), "Set Text Shadow Color",
                         [&](TXAssetFigure& figure) { figure.setTextShadowColor(color); });
}

void FigureShapePopoverController::takeTextShadowBlurFrom(QObject* sender)
{
    // An empty field counts as 0 here, so clearing it removes the blur.
    const std::optional<double> blur = textShadowNumberOf(sender, true);
    // The figures are checked here as well as in changeEachTextShadow; otherwise the field would
    // be rewritten below with a value that no figure took.
    if (!blur || textShadowFiguresOf(filteredObjects()).empty())
        return;
    changeEachTextShadow(undoManager(), filteredObjects(), "Set Text Shadow Blur",
                         [&](TXAssetFigure& figure) { figure.setTextShadowBlur(*blur); });
    // A step on the stepper is copied to the field. When the field itself is the sender, its text
    // is left alone.
    if (sender != m_textShadowBlurField)
        figurepopover::setFieldNumber(m_textShadowBlurField, *blur);
}

void FigureShapePopoverController::takeTextShadowXOffsetFrom(QObject* sender)
{
    // Unlike for the blur, an empty field gives no value, so clearing it leaves the offset
    // unchanged.
    const std::optional<double> offset = textShadowNumberOf(sender, false);
    if (!offset || textShadowFiguresOf(filteredObjects()).empty())
        return;
    changeEachTextShadow(undoManager(), filteredObjects(), "Set Text Shadow X Offset",
                         [&](TXAssetFigure& figure) { figure.setTextShadowXOffset(*offset); });
    if (sender != m_textShadowXOffsetField)
        figurepopover::setFieldNumber(m_textShadowXOffsetField, *offset);
}

void FigureShapePopoverController::takeTextShadowYOffsetFrom(QObject* sender)
{
    // The same rules as for the X offset: empty or unreadable input changes nothing, and a
    // stepper's value is copied to the field afterwards.
    const std::optional<double> offset = textShadowNumberOf(sender, false);
    if (!offset || textShadowFiguresOf(filteredObjects()).empty())
        return;
    changeEachTextShadow(undoManager(), filteredObjects(), "Set Text Shadow Y Offset",
                         [&](TXAssetFigure& figure) { figure.setTextShadowYOffset(*offset); });
    if (sender != m_textShadowYOffsetField)
        figurepopover::setFieldNumber(m_textShadowYOffsetField, *offset);
}

} // namespace inspector
