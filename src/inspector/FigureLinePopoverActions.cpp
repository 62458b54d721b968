// The Line popover's actions: each a named undo step over the selected lines.
#include "inspector/FigureLinePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "canvas/tools/LineLabelStyle.h"
#include "controls/SegmentedControl.h"
#include "controls/lists/HVTableView.h"
#include "controls/text/HVSlider.h"
#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/text/TXAttributedString.h"
#include "tavlocore/view/TXEvent.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include <optional>

namespace inspector {

namespace {

// The window of the text now edited in place takes the keys from the
// popover, its text selected to be typed over.
void selectAllOfFirstResponder(QWidget* window)
{
    // The canvas view may have no window to give.
    if (!window)
        return;
    window->activateWindow();
    // focusWidget() names the window's own focus child even before the window is active, so this
    // need not wait for the activation. A focus widget of another kind keeps its selection as it
    // is.
    QWidget* responder = window->focusWidget();
    if (auto* text = qobject_cast<QTextEdit*>(responder))
        text->selectAll();
    else if (auto* field = qobject_cast<QLineEdit*>(responder))
        field->selectAll();
}

} // namespace

void FigureLinePopoverController::takeLineTypeFrom(QObject* sender)
{
    const Lines edited = lines();
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    // All checks come before the step is opened, so a sender of the wrong kind or a control with
    // no segment chosen leaves no empty undo step.
    if (edited.empty() || !segments || segments->selectedSegment() < 0)
        return;
    // The segment's index is itself the line type, so the order of the segments must follow the
    // values setLineType takes.
    const int type = segments->selectedSegment();
    canvas::asOneStep(undoManager(), "Set Line Type", [&] {
        for (const auto& line : edited)
            line->setLineType(type);
    });
}

void FigureLinePopoverController::takeArrowheadScaleFrom(QObject* sender)
{
    const Lines edited = lines();
    if (edited.empty())
        return;
    // Stays empty for an unknown sender or a field without a usable number, and then neither the
    // lines nor the field change.
    std::optional<double> scale;
    if (auto* slider = qobject_cast<controls::HVSlider*>(sender))
        scale = slider->doubleValue();
    else if (auto* field = qobject_cast<controls::HVTextField*>(sender))
        scale = figurepopover::finiteNumberOfField(field);
    if (!scale)
        return;
    canvas::asOneStep(undoManager(), "Set Decoration Size", [&] {
        for (const auto& line : edited)
            line->setDecorationScale(*scale);
    });
    if (m_arrowheadScaleField) {
        // Without the blocker, writing the field could send its change signals and start this
        // action again.
        const QSignalBlocker quiet(m_arrowheadScaleField.data());
        // The field shows the whole part only: at 12.7 the lines get 12.7 and the field reads 12.
        m_arrowheadScaleField->setStringValue(QString::number(int(*scale)));
    }
}

void FigureLinePopoverController::takeHeadArrowheadFrom(QObject* sender)
{
    takeArrowheadFrom(sender, true);
}

void FigureLinePopoverController::takeTailArrowheadFrom(QObject* sender)
{
    takeArrowheadFrom(sender, false);
}

// Serves both ends: `head` chooses the item list, the remembered common values, the undo name and
// the setters. An empty class name with no fill stands for no decoration.
void FigureLinePopoverController::takeArrowheadFrom(QObject* sender, bool head)
{
    const Lines edited = lines();
    if (edited.empty())
        return;
    QString className;
    bool filled = false;
    const auto* table = qobject_cast<const controls::TableView*>(sender);
    const std::vector<ArrowheadItem>& items = head ? m_headArrowheadItems : m_tailArrowheadItems;
    // A click that leaves no row selected takes the decoration away.
    if (const int row = table ? table->selectedRow() : -1; row >= 0 && row < int(items.size())) {
        // Row n of the table is item n, so the table must list its rows in the items' order. A row
        // past the end is treated like no row at all.
        className = items[row].className();
        filled = items[row].isFilled();
    }
    (head ? m_commonHeadClassName : m_commonTailClassName) = className;
    (head ? m_commonHeadIsFilled : m_commonTailIsFilled) = filled;
    (head ? m_headClassMixed : m_tailClassMixed) = false;
    // The remembered choice is updated and its mixed mark cleared before the lines change, so code
    // that reads them during the step already sees the new values.
    canvas::asOneStep(undoManager(), head ? "Set Head Arrowhead" : "Set Tail Arrowhead", [&] {
        for (const auto& line : edited) {
            if (head) {
                // Class and fill are separate settings on the line; setting both within the one
                // step lets a single undo bring both back.
                line->setHeadDecoration(className);
                line->setHeadDecorationFilled(filled);
            } else {
                line->setTailDecoration(className);
                line->setTailDecorationFilled(filled);
            }
        }
    });
}

void FigureLinePopoverController::addLineMidpoint(QObject*)
{
    const Lines edited = lines();
    if (edited.empty())
        return;
    // The null point lets the line place the midpoint itself.
    canvas::asOneStep(undoManager(), "Add Line Midpoint", [&] {
        // Each selected line gets one midpoint, all within the same undo step.
        for (const auto& line : edited)
            line->insertMidpointAtRotatedPoint(QPointF());
    });
    // The midpoints are added even when there is no canvas view; only the selection's redisplay
    // depends on it.
    if (canvas::IdeaSpaceView* canvasView =
            inspectorModuleController() ? inspectorModuleController()->activeIdeaSpaceView() : nullptr)
        canvasView->refreshSelection();
}

void FigureLinePopoverController::swapEndpoints(QObject*)
{
    const Lines edited = lines();
    if (edited.empty())
        return;
    canvas::asOneStep(undoManager(), "Swap Endpoint Decorations", [&] {
        // Each line is swapped by itself, so the selected lines need not share the same
        // decorations.
        for (const auto& line : edited)
            line->swapHeadTailDecorations();
    });
}

void FigureLinePopoverController::addLineLabel(QObject*)
{
    const Lines edited = lines();
    canvas::IdeaSpaceView* canvasView =
        inspectorModuleController() ? inspectorModuleController()->activeIdeaSpaceView() : nullptr;
    // Unlike the other actions, this one needs a canvas with an active layer, since the labels are
    // new figures that must go somewhere. Checking here avoids opening a step that adds nothing.
    if (edited.empty() || !canvasView || !canvasView->activeLayer())
        return;
    // Read once before the loop, so all labels of this step get the same style.
    const QVariantMap style = canvas::lineLabelStyle();
    std::shared_ptr<tavlocore::TXTextFigure> last;
    canvas::asOneStep(undoManager(), "Add Line Label", [&] {
        for (const auto& line : edited) {
            auto label = tavlocore::TXTextFigure::create();
            // Set up where it will go, so that the drawing's styles apply, and
            // added once, to its final layer.
            label->setDrawing(canvasView->drawing());
            label->setupWithDefaultStyle();
            // Starts from an empty rectangle and lets the label work out the bounds it accepts.
            label->setBounds(label->constrainBounds(QRectF()));
            label->setActiveText(tavlocore::TXAttributedString(platform::localizedString("Label")));
            label->setAttributesWithStyle(style);
            // The active layer is only the fallback. A line inside a collection has its label put
            // on the collection's layer when there is one, which may differ from the active layer.
            std::shared_ptr<tavlocore::TXBaseLayer> layer = canvasView->activeLayer();
            if (const auto collection = line->containingCollection())
                if (const auto collectionLayer = collection->layer())
                    layer = collectionLayer;
            layer->addFigure(label);
            // Follows addFigure, so the label is already in its layer when it is tied to the line.
            label->stickToFigureAtRelativePosition(line, QPointF(0.5, 0.0));
            // With three lines selected, all three get a label but only the third one's opens for
            // editing.
            last = label;
        }
    });
    canvasView->refreshSelection();
    // Editing begins after the step has closed, so what is typed is not part of "Add Line Label".
    // The empty event stands in because no canvas event started the edit. The placeholder text is
    // selected only if editing really began, so that typing replaces it.
    if (last && canvasView->startEditingFigureWithEvent(last, tavlocore::TXEvent{}))
        selectAllOfFirstResponder(canvasView->window());
}

} // namespace inspector
