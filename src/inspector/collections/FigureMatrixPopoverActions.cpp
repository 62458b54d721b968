// The matrix popover's actions: each changes the selected matrices (or the
// selected items through their own matrix) as one named undo step.
#include "inspector/collections/FigureMatrixPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "controls/text/HVTextField.h"
#include "hvcore/TextHelpers.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QSpinBox>

#include <cmath>
#include <optional>

namespace inspector {

namespace {


// Gives null for a null item, for an item in no collection and for one whose collection has
// another layout. The pointer owns nothing, so the collection must be kept alive elsewhere while
// it is used.
tavlocore::TXMatrixLayout* ownMatrixLayoutOf(const std::shared_ptr<tavlocore::TXBaseFigure>& item)
{
    return item ? matrixLayoutOf(item->containingCollection().get()) : nullptr;
}

} // namespace

// Turns the sender's input into either one value for all matrices or a step that is added to each
// matrix's own value, then applies it in one undo step. The steppers' mode, which
// refreshCollection sets, decides between the two; a field is always absolute.
void FigureMatrixPopoverController::takeValueFrom(Value value, QObject* sender)
{
    const SharedCollectionFigureList matrices = collections();
    if (matrices->empty())
        return;
    auto* field = qobject_cast<controls::HVTextField*>(sender);
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    if (!field && !stepper)
        return;
    // refreshCollection leaves a field empty when the matrices differ. Committing such a field
    // must not overwrite their values, so blank text ends here.
    if (field && !hvcore::containsText(field->stringValue()))
        return;
    int v = 0;
    if (field) {
        const std::optional<double> typed = figurepopover::finiteNumberOfField(field);
        if (!typed)
            return;
        // Bounding comes before the cast because converting a double that is out of int's range is
        // undefined. Fractions are cut toward zero: 3.9 gives 3, and 5e12 gives 1e9, which the
        // range below then brings down to 100 for a count.
        v = int(qBound(-1e9, std::trunc(*typed), 1e9));
    } else {
        v = stepper->value();
    }
    // In step mode v is a difference and may be negative, so it skips the range check here and is
    // checked per matrix inside the loop.
    const bool relative = stepper && figurepopover::isInStepMode(stepper);
    const bool isCount = value == Value::Columns || value == Value::Rows;
    const int least = isCount ? 1 : 0;
    const int most = isCount ? kMaximumCount : kMaximumGap;
    if (!relative)
        v = qBound(least, v, most);
    // Read at the action: a held Shift lets the matrix grow with its columns.
    const bool resizeCollection =
        value == Value::Columns && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);

    // The switch picks the undo name and the field that has to follow when a stepper sets an
    // absolute value.
    const char* name = nullptr;
    controls::HVTextField* valueField = nullptr;
    switch (value) {
    case Value::Columns:
        name = "Set Columns";
        valueField = m_columnsField;
        break;
    case Value::Rows:
        name = "Set Rows";
        valueField = m_rowsField;
        break;
    case Value::RowGap:
        name = "Set Row Gap";
        valueField = m_rowVerticalGapField;
        break;
    case Value::ColumnGap:
        name = "Set Column Gap";
        valueField = m_columnHorizontalGapField;
        break;
    }

    canvas::asOneStep(undoManager(), name, [&] {
        for (const auto& matrix : *matrices) {
            tavlocore::TXMatrixLayout* layout = matrixLayoutOf(matrix.get());
            if (!layout)
                continue;
            int current = 0;
            switch (value) {
            case Value::Columns:
                current = layout->numberOfColumns();
                break;
            case Value::Rows:
                current = layout->numberOfRows();
                break;
            case Value::RowGap:
                // A step starts from the rounded gap, so it lands on a whole number: 12.6 with a
                // step of 1 becomes 13 and then 14.
                current = int(std::lround(layout->rowVerticalGap()));
                break;
            case Value::ColumnGap:
                current = int(std::lround(layout->columnHorizontalGap()));
                break;
            }
            int target = v;
            if (relative) {
                // Each matrix moves from its own value, so 3 and 5 columns with a step of 1 become
                // 4 and 6. One column with a step of -1 would give 0, and that matrix is left as
                // it is while the others still change.
                target = current + v;
                // A matrix keeps at least one column and row; a gap stops at
                // 0, since below it the layout reads no gap at all.
                if (isCount && target < least)
                    continue;
                // The upper limit gives way to a matrix that is already beyond it. With 120
                // columns a step of 1 stays at 120 and a step of -1 gives 119; a plain limit of
                // 100 would cut off 20 columns at the first click.
                target = qBound(least, target, qMax(most, current));
            }
            switch (value) {
            case Value::Columns:
                layout->setNumberOfColumnsResizeCollection(target, resizeCollection);
                break;
            case Value::Rows:
                layout->setNumberOfRows(target);
                break;
            case Value::RowGap:
                layout->setRowVerticalGap(target);
                break;
            case Value::ColumnGap:
                layout->setColumnHorizontalGap(target);
                break;
            }
        }
    });
    // A relative stepper goes back to 0 so that its next value is again a pure step. An absolute
    // one passes its value to the field beside it.
    if (relative)
        figurepopover::setStepperValue(stepper, 0);
    else if (stepper)
        figurepopover::setFieldNumber(valueField, double(v));
    // The canvas selection is refreshed after a change of counts but not of gaps, and once for all
    // matrices. Without an active view there is nothing to refresh.
    if (isCount) {
        InspectorModuleController* module = inspectorModuleController();
        if (canvas::IdeaSpaceView* canvasView = module ? module->activeIdeaSpaceView() : nullptr)
            canvasView->refreshSelection();
    }
}

void FigureMatrixPopoverController::takeNumberOfColumnsFrom(QObject* sender)
{
    takeValueFrom(Value::Columns, sender);
}

void FigureMatrixPopoverController::takeNumberOfRowsFrom(QObject* sender)
{
    takeValueFrom(Value::Rows, sender);
}

void FigureMatrixPopoverController::takeRowVerticalGapFrom(QObject* sender)
{
    takeValueFrom(Value::RowGap, sender);
}

void FigureMatrixPopoverController::takeColumnHorizontalGapFrom(QObject* sender)
{
    takeValueFrom(Value::ColumnGap, sender);
}

void FigureMatrixPopoverController::takeTitleVisibilityFrom(QObject* sender)
{
    const SharedCollectionFigureList matrices = collections();
    if (matrices->empty())
        return;
    auto* box = qobject_cast<QAbstractButton*>(sender);
    // A sender that is no button counts as unchecked and hides the title.
    const bool visible = box && box->isChecked();
    canvas::asOneStep(undoManager(), "Title Visibilty", [&] {
        for (const auto& matrix : *matrices)
            if (tavlocore::TXMatrixLayout* layout = matrixLayoutOf(matrix.get()))
                layout->setTitleVisible(visible);
    });
}

void FigureMatrixPopoverController::columnDistribute(QObject*)
{
    const SharedCollectionFigureList matrices = collections();
    if (matrices->empty())
        return;
    const SharedFigureList selected = items();
    canvas::asOneStep(undoManager(), "Set Column Width", [&] {
        for (const auto& matrix : *matrices) {
            tavlocore::TXMatrixLayout* layout = matrixLayoutOf(matrix.get());
            if (!layout)
                continue;
            // The columns of the selected items, else all of them.
            const QList<int> columns = layout->indexesOfColumnsWithFigures(*selected);
            // The columns are looked up per matrix, and nullopt stands for all of them. If the
            // selection touches columns 1 and 3 of one matrix and nothing in a second, the first
            // gets {1, 3} and the second evens out its whole width.
            layout->distributeWidthsOfColumns(columns.isEmpty() ? std::nullopt : std::optional<QList<int>>(columns));
        }
    });
}

void FigureMatrixPopoverController::takeCellAlignmentFrom(bool vertical, QObject* sender)
{
    const SharedFigureList selected = items();
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // An index below 0 is what the pop-up has while the items' alignments differ, and there is
    // then no choice to write.
    if (selected->empty() || !popUp || popUp->currentIndex() < 0)
        return;
    // The number is the tag stored with the item by makeAlignmentPopUp, so neither the item's
    // position nor its translated title matters.
    const int alignment = popUp->currentData().toInt();
    canvas::asOneStep(undoManager(), vertical ? "Set Vertical Alignment" : "Set Horizontal Alignment", [&] {
        // Through each item's own matrix: another one would keep an
        // alignment for a figure it does not hold.
        for (const auto& item : *selected) {
            tavlocore::TXMatrixLayout* layout = ownMatrixLayoutOf(item);
            if (!layout)
                continue;
            if (vertical)
                layout->setVerticalAlignmentOfFigure(alignment, item);
            else
                layout->setHorizontalAlignmentOfFigure(alignment, item);
        }
    });
}

void FigureMatrixPopoverController::takeCellHorizontalAlignmentFrom(QObject* sender)
{
    takeCellAlignmentFrom(false, sender);
}

void FigureMatrixPopoverController::takeCellVerticalAlignmentFrom(QObject* sender)
{
    takeCellAlignmentFrom(true, sender);
}

void FigureMatrixPopoverController::storeStyleAsPlaceholder(QObject*)
{
    const SharedFigureList selected = items();
    // The first selected item supplies the style and the rest are ignored. The button is enabled
    // for a single text, but the action checks again for itself.
    if (selected->empty() || !selected->front())
        return;
    const std::shared_ptr<tavlocore::TXBaseFigure>& item = selected->front();
    tavlocore::TXMatrixLayout* layout = ownMatrixLayoutOf(item);
    if (!layout)
        return;
    canvas::asOneStep(undoManager(), "Set Style",
                      [&] { layout->setPlaceholderStyle(item->currentStyleFilteredForCollection()); });
}

void FigureMatrixPopoverController::copyStyleToTextFigures(QObject*)
{
    const SharedFigureList selected = items();
    if (selected->empty() || !selected->front())
        return;
    const std::shared_ptr<tavlocore::TXBaseFigure>& item = selected->front();
    const auto matrix = item->containingCollection();
    // The layout is asked for just to make sure that the collection is a matrix; the texts are
    // reached through the collection.
    if (!matrixLayoutOf(matrix.get()))
        return;
    // The style is read once before the loop. The source text may be among the figures that are
    // changed, and this way all of them get the same values.
    const QVariantMap style = item->currentStyleFilteredForCollection();
    canvas::asOneStep(undoManager(), "Change Styles", [&] {
        for (const auto& figure : matrix->allNonRootFigures())
            if (auto text = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(figure))
                text->setAttributesWithStyle(style);
    });
}

} // namespace inspector
