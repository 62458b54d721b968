// The Idea Space popover's grid page: lines or dots, spacing, visibility,
// snapping and line colours.
#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXGridConstrainer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

namespace inspector {

namespace {

// The tags of the style buttons are the grid's styles.
constexpr int kLinesStyle = 0;
constexpr int kDotsStyle = 1;

// The answer is passed straight to setStyle as the grid style. A null sender gives -1, which
// takeGridStyleFrom rejects. A button without the property would read as 0, the same as
// kLinesStyle, so each style button has to carry its tag.
int tagOf(const QObject* button)
{
    return button ? button->property("tag").toInt() : -1;
}

// The integer a stepper or a field sends; none for an empty field.
std::optional<int> integerOfSender(QObject* sender)
{
    // A spacing row's field and stepper send the same action, so the sender's type decides how the
    // number is read. A sender of another type falls through to the empty answer.
    if (const auto* stepper = qobject_cast<QSpinBox*>(sender))
        return stepper->value();
    // The fraction is cut toward zero: a typed 12.9 counts as 12.
    if (const auto* field = qobject_cast<controls::HVTextField*>(sender))
        if (const std::optional<double> typed = figurepopover::finiteNumberOfField(field))
            return int(*typed);
    return std::nullopt;
}

// Only a fully checked box counts as on. A sender that is no check box also answers false, so the
// callers test the type first; otherwise a wrong sender would read as a request to switch off.
bool isOn(const QObject* sender)
{
    const auto* box = qobject_cast<const QCheckBox*>(sender);
    return box && box->checkState() == Qt::Checked;
}

} // namespace

// Builds the controls and wires them to their actions but fills in no grid values. The page has no
// parent yet, so whoever calls this takes it over; the controls belong to the page, and the
// QPointer members turn null when it is deleted. Columns are label, field, stepper and colour
// well, and the check box rows share them.
QWidget* IdeaSpaceBackgroundPopoverController::makeGridPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("gridPage"));
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(6);
    int row = 0;

    layout->addWidget(figurepopover::makeRowLabel(page, "Style:"), row, 0);
    // The group makes the two buttons exclude each other, and the page owns it.
    auto* styles = new QButtonGroup(page);
    m_gridStyleLinesButton = new QRadioButton(platform::localizedString("Lines"), page);
    m_gridStyleLinesButton->setObjectName(QStringLiteral("gridStyleLinesButton"));
    m_gridStyleLinesButton->setProperty("tag", kLinesStyle);
    m_gridStyleDotsButton = new QRadioButton(platform::localizedString("Dots"), page);
    m_gridStyleDotsButton->setObjectName(QStringLiteral("gridStyleDotsButton"));
    m_gridStyleDotsButton->setProperty("tag", kDotsStyle);
    for (QRadioButton* button : {m_gridStyleLinesButton.data(), m_gridStyleDotsButton.data()}) {
        styles->addButton(button);
        figurepopover::connectAction(button, this, "takeGridStyleFrom:");
    }
    layout->addWidget(m_gridStyleLinesButton, row, 1);
    // Spans the stepper and colour well columns, so the text does not widen the narrow stepper
    // column.
    layout->addWidget(m_gridStyleDotsButton, row, 2, 1, 2);
    ++row;

    layout->addWidget(figurepopover::makeRowLabel(page, "Major:"), row, 0);
    m_gridMajorSizeField = figurepopover::makeNumberField(page, "gridMajorSizeField", 0);
    m_gridMajorSizeField->setFixedWidth(50);
    figurepopover::connectAction(m_gridMajorSizeField, this, "takeGridMajorSizeFrom:");
    layout->addWidget(m_gridMajorSizeField, row, 1);
    m_gridMajorSizeStepper = new figurepopover::ButtonOnlyStepper(page, "gridMajorSizeStepper");
    // The limits are the grid's own constants, so the arrows stop where the grid's range ends.
    m_gridMajorSizeStepper->setRange(int(tavlocore::kTXGridMinimumMajorSize), int(tavlocore::kTXGridMaximumMajorSize));
    figurepopover::connectAction(m_gridMajorSizeStepper, this, "takeGridMajorSizeFrom:");
    layout->addWidget(m_gridMajorSizeStepper, row, 2);
    m_gridMajorLineColor = figurepopover::makeColorWell(page, "gridMajorLineColor", "Major Line Color");
    figurepopover::connectAction(m_gridMajorLineColor, this, "takeMajorLineColorFrom:");
    layout->addWidget(m_gridMajorLineColor, row, 3);
    ++row;

    layout->addWidget(figurepopover::makeRowLabel(page, "Minor Steps:"), row, 0);
    m_gridMinorStepsField = figurepopover::makeNumberField(page, "gridMinorStepsField", 0);
    m_gridMinorStepsField->setFixedWidth(50);
    figurepopover::connectAction(m_gridMinorStepsField, this, "takeGridMinorStepsFrom:");
    layout->addWidget(m_gridMinorStepsField, row, 1);
    m_gridMinorStepsStepper = new figurepopover::ButtonOnlyStepper(page, "gridMinorStepsStepper");
    // The lower bound is 1 because a major cell is divided into at least one step.
    m_gridMinorStepsStepper->setRange(1, int(tavlocore::kTXGridMaximumMinorSteps));
    figurepopover::connectAction(m_gridMinorStepsStepper, this, "takeGridMinorStepsFrom:");
    layout->addWidget(m_gridMinorStepsStepper, row, 2);
    m_gridMinorLineColor = figurepopover::makeColorWell(page, "gridMinorLineColor", "Minor Line Color");
    figurepopover::connectAction(m_gridMinorLineColor, this, "takeMinorLineColorFrom:");
    layout->addWidget(m_gridMinorLineColor, row, 3);
    ++row;

    layout->addWidget(figurepopover::makeRowLabel(page, "Show:"), row, 0);
    // The text set here is not final: updateGridVisibilityControlsForGridConstrainer turns it into
    // "Enabled" for a dot grid and back to "Horizontal" for lines.
    m_showHorizontalGridCheckbox = new QCheckBox(platform::localizedString("Horizontal"), page);
    m_showHorizontalGridCheckbox->setObjectName(QStringLiteral("showHorizontalGridCheckbox"));
    figurepopover::connectAction(m_showHorizontalGridCheckbox, this, "takeShowHorizontalGridEnabledFrom:");
    layout->addWidget(m_showHorizontalGridCheckbox, row, 1);
    m_showVerticalGridCheckbox = new QCheckBox(platform::localizedString("Vertical"), page);
    m_showVerticalGridCheckbox->setObjectName(QStringLiteral("showVerticalGridCheckbox"));
    figurepopover::connectAction(m_showVerticalGridCheckbox, this, "takeShowVerticalGridEnabledFrom:");
    layout->addWidget(m_showVerticalGridCheckbox, row, 2, 1, 2);
    ++row;

    layout->addWidget(figurepopover::makeRowLabel(page, "Snap:"), row, 0);
    m_snapToHorizontalGridCheckbox = new QCheckBox(platform::localizedString("Horizontal"), page);
    m_snapToHorizontalGridCheckbox->setObjectName(QStringLiteral("snapToHorizontalGridCheckbox"));
    figurepopover::connectAction(m_snapToHorizontalGridCheckbox, this, "takeSnapToHorizontalGridEnabledFrom:");
    layout->addWidget(m_snapToHorizontalGridCheckbox, row, 1);
    m_snapToVerticalGridCheckbox = new QCheckBox(platform::localizedString("Vertical"), page);
    m_snapToVerticalGridCheckbox->setObjectName(QStringLiteral("snapToVerticalGridCheckbox"));
    figurepopover::connectAction(m_snapToVerticalGridCheckbox, this, "takeSnapToVerticalGridEnabledFrom:");
    layout->addWidget(m_snapToVerticalGridCheckbox, row, 2, 1, 2);
    ++row;

    // By now row is 5, one past the last used row, and column 4 is unused as well. These empty
    // tracks take all spare space, which keeps the controls packed at the top left.
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(4, 1);
    return page;
}

// Null when nothing is inspected or the first idea space has no grid. The pointer is borrowed from
// the drawing, and the local list that shares ownership ends here, so use it at once and do not
// keep it.
tavlocore::TXGridConstrainer* IdeaSpaceBackgroundPopoverController::firstGrid() const
{
    const auto drawings = ideaSpaces();
    return drawings.empty() ? nullptr : drawings.front()->gridConstrainer();
}

// For changes whose undo name is the same on each idea space. Where the name depends on the grid's
// style, the callers use changeEachIdeaSpaceNaming instead.
void IdeaSpaceBackgroundPopoverController::changeEachGrid(
    const char* undoName, const std::function<void(tavlocore::TXGridConstrainer&)>& change) const
{
    changeEachIdeaSpace(undoName, [&](tavlocore::TXBaseDrawing& drawing) {
        if (tavlocore::TXGridConstrainer* grid = drawing.gridConstrainer())
            change(*grid);
    });
}

// Shows one grid's drawn flags in the two "Show" boxes, whose text and visibility depend on the
// style. Without a grid the boxes keep what they last showed.
void IdeaSpaceBackgroundPopoverController::updateGridVisibilityControlsForGridConstrainer(
    const tavlocore::TXGridConstrainer* grid)
{
    if (!grid)
        return;
    // setChecked emits a signal when the state changes. Both boxes stay quiet until the function
    // returns, early return included, so showing a grid's state is not taken for a click.
    const QSignalBlocker quietHorizontal(m_showHorizontalGridCheckbox);
    const QSignalBlocker quietVertical(m_showVerticalGridCheckbox);
    m_showHorizontalGridCheckbox->setVisible(true);
    if (grid->style() == kDotsStyle) {
        // One switch stands for the whole dot grid.
        m_showVerticalGridCheckbox->setVisible(false);
        m_showVerticalGridCheckbox->setEnabled(false);
        m_showHorizontalGridCheckbox->setText(platform::localizedString("Enabled"));
        // Either direction is enough: a grid with horizontal on and vertical off shows "Enabled"
        // as checked.
        const bool on = grid->isHorizontalDrawn() || grid->isVerticalDrawn();
        m_showHorizontalGridCheckbox->setChecked(on);
        m_showVerticalGridCheckbox->setChecked(on);
        return;
    }
    // The same two boxes serve both styles, so everything the dots branch changed is put back
    // here: visibility, enabling and text.
    m_showVerticalGridCheckbox->setVisible(true);
    m_showVerticalGridCheckbox->setEnabled(true);
    m_showHorizontalGridCheckbox->setText(platform::localizedString("Horizontal"));
    m_showVerticalGridCheckbox->setText(platform::localizedString("Vertical"));
    m_showHorizontalGridCheckbox->setChecked(grid->isHorizontalDrawn());
    m_showVerticalGridCheckbox->setChecked(grid->isVerticalDrawn());
}

void IdeaSpaceBackgroundPopoverController::takeGridStyleFrom(QObject* sender)
{
    const int style = tagOf(sender);
    if (style < 0 || ideaSpaces().empty())
        return;
    changeEachIdeaSpace("Set Grid Style", [&](tavlocore::TXBaseDrawing& drawing) {
        tavlocore::TXGridConstrainer* grid = drawing.gridConstrainer();
        if (!grid)
            return;
        grid->setStyle(style);
        // Dots have a single switch, so the two flags are made equal. Horizontal on with vertical
        // off becomes both on, while both off stays off. Choosing lines again leaves the flags as
        // they are, so both directions are then drawn.
        if (style == kDotsStyle) {
            const bool on = grid->isHorizontalDrawn() || grid->isVerticalDrawn();
            grid->setHorizontalDrawn(on);
            grid->setVerticalDrawn(on);
        }
    });
    // The style decides how the "Show" boxes look, so they are redrawn from the first grid, even
    // if the other idea spaces differ.
    updateGridVisibilityControlsForGridConstrainer(firstGrid());
}

void IdeaSpaceBackgroundPopoverController::takeGridMajorSizeFrom(QObject* sender)
{
    const std::optional<int> size = integerOfSender(sender);
    // An empty field changes nothing and makes no undo step.
    if (!size || ideaSpaces().empty())
        return;
    changeEachGrid("Set Grid Major Size", [&](tavlocore::TXGridConstrainer& grid) {
        grid.setMajorSize(*size);
    });
    // The number goes to both controls, so the one that did not send it follows: a click on the
    // stepper to 40 also writes 40 in the field.
    figurepopover::setFieldNumber(m_gridMajorSizeField, *size);
    figurepopover::setStepperValue(m_gridMajorSizeStepper, *size);
}

void IdeaSpaceBackgroundPopoverController::takeGridMinorStepsFrom(QObject* sender)
{
    const std::optional<int> steps = integerOfSender(sender);
    // Same path as the major size: no number or no idea space means no change.
    if (!steps || ideaSpaces().empty())
        return;
    changeEachGrid("Set Grid Minor Steps", [&](tavlocore::TXGridConstrainer& grid) {
        grid.setMinorStepsPerMajor(*steps);
    });
    figurepopover::setFieldNumber(m_gridMinorStepsField, *steps);
    figurepopover::setStepperValue(m_gridMinorStepsStepper, *steps);
}

void IdeaSpaceBackgroundPopoverController::takeShowHorizontalGridEnabledFrom(QObject* sender)
{
    // The cast only checks the type, since isOn would answer false for any other object and hide
    // the grid.
    if (!qobject_cast<QCheckBox*>(sender) || ideaSpaces().empty())
        return;
    const bool on = isOn(sender);
    // Lines and dots may be mixed among the inspected idea spaces, so the undo name is chosen for
    // each grid by its own style. An idea space without a grid answers no name.
    changeEachIdeaSpaceNaming([&](tavlocore::TXBaseDrawing& drawing) -> const char* {
        tavlocore::TXGridConstrainer* grid = drawing.gridConstrainer();
        if (!grid)
            return nullptr;
        grid->setHorizontalDrawn(on);
        if (grid->style() != kDotsStyle)
            return "Change Horizontal Grid Visibility";
        // On a dot grid this box is the switch for the whole grid, so the vertical flag follows.
        grid->setVerticalDrawn(on);
        return "Change Grid Visibility";
    });
    updateGridVisibilityControlsForGridConstrainer(firstGrid());
}

void IdeaSpaceBackgroundPopoverController::takeShowVerticalGridEnabledFrom(QObject* sender)
{
    if (!qobject_cast<QCheckBox*>(sender) || ideaSpaces().empty())
        return;
    const bool on = isOn(sender);
    changeEachIdeaSpaceNaming([&](tavlocore::TXBaseDrawing& drawing) -> const char* {
        tavlocore::TXGridConstrainer* grid = drawing.gridConstrainer();
        if (!grid)
            return nullptr;
        // The vertical box is hidden when the first grid has dots, but a later idea space can have
        // dots while the first has lines. Such a grid gets both flags, which keeps them equal.
        if (grid->style() != kDotsStyle) {
            grid->setVerticalDrawn(on);
            return "Change Vertical Grid Visibility";
        }
        grid->setHorizontalDrawn(on);
        grid->setVerticalDrawn(on);
        return "Change Grid Visibility";
    });
    updateGridVisibilityControlsForGridConstrainer(firstGrid());
}

// Unlike the visibility flags, snapping stays separate per direction in both styles. No other
// control depends on it, so nothing is refreshed afterwards.
void IdeaSpaceBackgroundPopoverController::takeSnapToHorizontalGridEnabledFrom(QObject* sender)
{
    if (!qobject_cast<QCheckBox*>(sender))
        return;
    const bool on = isOn(sender);
    changeEachGrid("Change Horizontal Grid Snap", [&](tavlocore::TXGridConstrainer& grid) {
        grid.setHorizontalSnapEnabled(on);
    });
}

void IdeaSpaceBackgroundPopoverController::takeSnapToVerticalGridEnabledFrom(QObject* sender)
{
    if (!qobject_cast<QCheckBox*>(sender))
        return;
    // Read once, so all grids get the same state.
    const bool on = isOn(sender);
    changeEachGrid("Change Vertical Grid Snap", [&](tavlocore::TXGridConstrainer& grid) {
        grid.setVerticalSnapEnabled(on);
    });
}

void IdeaSpaceBackgroundPopoverController::takeMajorLineColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    if (!well)
        return;
    // The colour is taken before the first write, so each grid gets the same one whatever the
    // writes set off.
    const QColor color = well->color();
    changeEachGrid("Set Grid Major Line Color", [&](tavlocore::TXGridConstrainer& grid) {
        grid.setMajorLineColor(color);
    });
}

void IdeaSpaceBackgroundPopoverController::takeMinorLineColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    if (!well)
        return;
    // As with the major colour, one value is read up front and used for each grid.
    const QColor color = well->color();
    changeEachGrid("Set Grid Minor Line Color", [&](tavlocore::TXGridConstrainer& grid) {
        grid.setMinorLineColor(color);
    });
}

} // namespace inspector
