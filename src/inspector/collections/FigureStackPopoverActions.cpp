// The stack popover's actions: each changes every stack (or the one item)
// and names the undo action, also when no value changed.
#include "inspector/collections/FigureStackPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/collections/CollectionSortingPopUps.h"

#include "controls/text/HVTextField.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXStackLayout.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>
#include <optional>

namespace inspector {

namespace {

// Gives null for a null collection or one whose layout is not a stack, so that the loops below can
// pass over it.
tavlocore::TXStackLayout* stackLayoutOf(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
{
    return collection ? dynamic_cast<tavlocore::TXStackLayout*>(collection->layout()) : nullptr;
}

// Accepts any kind of Qt button; another sender, or none, counts as off.
bool isOn(QObject* sender)
{
    auto* button = qobject_cast<QAbstractButton*>(sender);
    return button && button->isChecked();
}

} // namespace

void FigureStackPopoverController::takeTitleVisibilityFrom(QObject* sender)
{
    const SharedCollectionFigureList stacks = collections();
    if (stacks->empty())
        return;
    const bool visible = isOn(sender);
    for (const auto& collection : *stacks)
        if (tavlocore::TXStackLayout* layout = stackLayoutOf(collection))
            layout->setTitleVisible(visible);
    nameUndoAction("Title Visibilty");
}

void FigureStackPopoverController::takeAutoSizeFrom(QObject* sender)
{
    const SharedCollectionFigureList stacks = collections();
    if (stacks->empty())
        return;
    const bool autoSize = isOn(sender);
    for (const auto& collection : *stacks)
        if (tavlocore::TXStackLayout* layout = stackLayoutOf(collection))
            layout->setAutoSize(autoSize);
    nameUndoAction("Auto Size");
}

void FigureStackPopoverController::takeVerticalGapFrom(QObject* sender)
{
    const SharedCollectionFigureList stacks = collections();
    if (stacks->empty())
        return;
    auto* field = qobject_cast<controls::HVTextField*>(sender);
    // An emptied field is not read as zero: the slot leaves before any gap is changed or an undo
    // action is named.
    if (field && !hvcore::containsText(field->stringValue()))
        return;
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    // The refresh leaves the stepper relative while the gaps differ.
    const bool relative = stepper && figurepopover::isInStepMode(stepper);
    // A typed fraction is cut off, so 12.9 becomes 12, and text that yields no finite number
    // becomes 0, which the loop below does not apply.
    int value = 0;
    if (field)
        value = int(figurepopover::finiteNumberOfField(field).value_or(0.0));
    else if (stepper)
        value = stepper->value();

    // Remembers the gap worked out last, for the field to show at the end.
    int lastGap = value;
    for (const auto& collection : *stacks) {
        tavlocore::TXStackLayout* layout = stackLayoutOf(collection);
        if (!layout)
            continue;
        // A relative step is added to each stack's own rounded gap: with a step of 1, gaps of 10
        // and 20 become 11 and 21. An absolute 15 gives both 15. Stepping a gap of 1 down by 1
        // gives 0, so that stack stays at 1.
        lastGap = relative ? int(std::lround(layout->gap())) + value : value;
        // A gap of nothing or less is no gap to set: the stack keeps its own.
        if (lastGap > 0)
            layout->setGap(lastGap);
    }
    // In relative mode the stepper's value is the offset itself, so it has to return to 0. Left at
    // 1, the next click would report 2 and widen the gaps by 2.
    if (relative)
        figurepopover::setStepperValue(stepper, 0);
    nameUndoAction("Set Vertical Gap");
    // The field is updated only after an absolute step. A typed value is already in it, and after
    // a relative step the stacks may still have different gaps, which no single number could show.
    if (!relative && !field)
        figurepopover::setFieldNumber(m_verticalGapField, double(lastGap));
}

void FigureStackPopoverController::takeStackSortingFrom(QObject*)
{
    const SharedCollectionFigureList stacks = collections();
    if (stacks->empty())
        return;
    // Reads both pop-ups whichever one was changed, because the two orders are set together as one
    // list.
    const QList<int> techniques = sortingTechniquesOfPopUps(m_stackPrimarySortingPopUp, m_stackSecondarySortingPopUp);
    for (const auto& collection : *stacks)
        if (collection)
            collection->setSortingTechniquesForChildrenOfFigure(techniques, nullptr);
    nameUndoAction("Sorting");
}

void FigureStackPopoverController::copyFigureStyleToAll(QObject*)
{
    // Only the first selected item serves as the model; any others are not consulted as a source.
    const SharedFigureList selected = items();
    if (selected->empty() || !selected->front())
        return;
    // A reference into the list, so the local that holds the list must outlive its use.
    const std::shared_ptr<tavlocore::TXBaseFigure>& item = selected->front();
    const std::shared_ptr<tavlocore::TXCollectionFigure> collection = item->containingCollection();
    if (!collection)
        return;
    collection->applyStyleOfFigureToFigures(item, collection->siblingsOfFigure(item));
    nameUndoAction("Style Change");
}

} // namespace inspector
