/*
 * Carries out the row and column commands of tables and matrices as undoable steps on a view.
 * insertLine and deleteLines check that the collection may change its structure, stop any editing
 * and pass the change through changeReselectingOnUndo to changeAsOneStep, which opens the undo
 * group, holds the layout and runs the caller's function. The order of registration matters,
 * because undo runs the actions of a group last first. The selection that follows the change is
 * made after the group is closed.
 */
#include "canvas/commands/GridCommands.h"

#include "canvas/IdeaSpaceView.h"

#include "controls/text/CurrentEvent.h"
#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

namespace canvas::grid {

using namespace tavlocore;

TXTableLayout* tableLayoutOf(const TXCollectionFigure* collection)
{
    // Null comes back for a null collection, for another kind of collection and for a layout that
    // fails the cast, so a caller needs to test only the result.
    return collection && collection->isTableCollection() ? dynamic_cast<TXTableLayout*>(collection->layout())
                                                         : nullptr;
}

TXMatrixLayout* matrixLayoutOf(const TXCollectionFigure* collection)
{
    return collection && collection->isMatrixCollection() ? dynamic_cast<TXMatrixLayout*>(collection->layout())
                                                          : nullptr;
}

bool isHeaderRow(const TXTableLayout& table, int row)
{
    return row < table.numberOfRowHeaders();
}

bool isFooterRow(const TXTableLayout& table, int row)
{
    // With 6 rows and 2 footers the limit is 4, so rows 4 and 5 are footers; with no footers the
    // limit is the row count, which no valid index reaches.
    return row >= table.numberOfRows() - table.numberOfRowFooters();
}

bool isHeaderColumn(const TXTableLayout& table, int column)
{
    return column < table.numberOfColumnHeaders();
}

bool isFooterColumn(const TXTableLayout& table, int column)
{
    return column >= table.numberOfColumns() - table.numberOfColumnFooters();
}

QList<int> indexesOfLinesWithFigures(const TXGridLayout& layout, Lines lines, const TXFigureList& figures)
{
    return lines == Lines::Rows ? layout.indexesOfRowsWithFigures(figures) : layout.indexesOfColumnsWithFigures(figures);
}

bool isShiftKeyDown()
{
    return controls::currentEventModifiers().testFlag(Qt::ShiftModifier);
}

namespace {

// Undone, the step puts its cells back one by one; the layout waits for the
// last one, as it did for the change. Each half registers the other half for
// the way back, so redo waits too.
void holdLayoutWhileUndoing(platform::UndoManager* undo, IdeaSpaceView* view,
                            const std::weak_ptr<TXCollectionFigure>& collection, bool resume)
{
    if (!undo)
        return;
    // The collection is captured weakly, so this action does not keep it alive on the undo stack.
    // If it is gone, the layout calls are skipped, but the other half is still registered.
    undo->registerUndoWithTarget(view, [undo, view, collection, resume] {
        holdLayoutWhileUndoing(undo, view, collection, !resume);
        if (const auto owner = collection.lock())
            resume ? owner->endStructureChanges() : owner->beginStructureChanges();
    });
}

} // namespace

bool changeAsOneStep(IdeaSpaceView& view, const char* name, const std::function<bool()>& change,
                     TXCollectionFigure* holdingLayout)
{
    platform::UndoManager* undo = view.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    std::weak_ptr<TXCollectionFigure> held;
    if (holdingLayout) {
        held = std::static_pointer_cast<TXCollectionFigure>(holdingLayout->shared_from_this());
        // Registered before the change, this half runs last on undo and ends the hold; the half
        // registered after the change runs first and begins it. Swapped, they would end a hold
        // that had not begun.
        holdLayoutWhileUndoing(undo, &view, held, true);
        holdingLayout->beginStructureChanges();
    }
    const bool changed = change();
    if (holdingLayout) {
        // Runs whether or not the change answered true, so that the begin above is matched in both
        // cases.
        holdingLayout->endStructureChanges();
        holdLayoutWhileUndoing(undo, &view, held, false);
    }
    // Registered only after a change, so that a declined one leaves no empty step.
    if (changed) {
        view.undoableRefreshSelection();
        if (undo && name)
            undo->setActionName(platform::localizedString(name));
    }
    if (undo)
        undo->endUndoGrouping();
    if (changed)
        view.refreshSelection();
    return changed;
}

namespace {

// As changeAsOneStep, with the selection as it was coming back on undo;
// registered first, so that it runs once the model's own undo is done.
bool changeReselectingOnUndo(IdeaSpaceView& view, TXCollectionFigure& collection, const std::function<bool()>& change)
{
    return changeAsOneStep(
        view, nullptr,
        [&] {
            // This falls inside the hold, after its first half is registered: on undo the
            // selection comes back when the cells are restored, but before the layout resumes.
            view.undoableSelectFigures(view.selectedFigures());
            return change();
        },
        &collection);
}

void scrollFirstSelectedFigureIntoView(IdeaSpaceView& view)
{
    const TXFigureList selection = view.selectedFigures();
    view.scrollRectToVisible(selection.empty() ? QRectF() : selection.front()->drawingBounds());
}

} // namespace

void insertLine(IdeaSpaceView& view, TXCollectionFigure& collection, const std::function<bool()>& insert,
                void (IdeaSpaceView::*select)())
{
    if (!collection.canMutateStructureForOperation(kTXStructureOperationTextCreation))
        return;
    view.stopEditingFigure();
    // A declined insert returns here, since `select` would otherwise move the selection with no
    // new line to move into.
    if (!changeReselectingOnUndo(view, collection, insert))
        return;
    (view.*select)();
    scrollFirstSelectedFigureIntoView(view);
}

void deleteLines(IdeaSpaceView& view, TXCollectionFigure& collection, const TXGridLayout& layout, Lines lines,
                 const char* title, const char* message, const std::function<void(int)>& remove)
{
    const QList<int> indexes = indexesOfLinesWithFigures(layout, lines, view.selectedFigures());
    if (indexes.isEmpty())
        return;
    const int count = lines == Lines::Rows ? layout.numberOfRows() : layout.numberOfColumns();
    // With 3 rows and the indexes 0, 1 and 2, 3 >= 3 holds and only the alert is shown. The test
    // comes before editing is stopped and before an undo group is opened.
    if (indexes.size() >= count) {
        hvcore::HVRunWarningAlert(platform::localizedString(title), platform::localizedString(message));
        return;
    }
    if (!collection.canMutateStructureForOperation(kTXStructureOperationRemoval))
        return;
    view.stopEditingFigure();
    changeReselectingOnUndo(view, collection, [&] {
        // Rows 1 and 3 of 5 go as 3, then 1; with 1 taken first, the old row 3 would already have
        // become row 2.
        for (auto index = indexes.crbegin(); index != indexes.crend(); ++index)
            remove(*index);
        return true;
    });
    // The layout is asked again after the removal: with rows 1 and 3 of 5 gone, index 1 now names
    // the old row 2.
    const int first = indexes.front();
    view.addFiguresAsOnlySelection(lines == Lines::Rows ? layout.figuresInRow(first) : layout.figuresInColumn(first));
}

void selectLines(IdeaSpaceView& view, const TXGridLayout& layout, Lines lines)
{
    const QList<int> indexes = indexesOfLinesWithFigures(layout, lines, view.selectedFigures());
    if (indexes.isEmpty())
        return;
    view.addFiguresAsOnlySelection(lines == Lines::Rows ? layout.figuresInRows(indexes)
                                                        : layout.figuresInColumns(indexes));
}

} // namespace canvas::grid
