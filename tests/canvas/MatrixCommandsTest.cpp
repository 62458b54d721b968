/*
 * Runs the matrix row and column commands against a real layout and compares the result as text. A
 * matrix is built with each cell named by its starting row and column, cells are selected, an
 * action is sent, and the grid is printed with " | " between rows and "_" for a cell without a
 * name. Names stay with their cells, so the text shows both where a new line went in and which old
 * lines moved. Building a matrix ends by emptying the undo history, which is why a single undo can
 * be expected to reverse one command.
 */
#include "GridCommandsFixture.h"

#include "support/AlertResponder.h"

#include "controls/text/CurrentEvent.h"
#include "tavlocore/collections/TXMatrixLayout.h"

using namespace tavlocore;
using tavlo::test::AlertResponder;

namespace {

// Notes the resize flag of each column change it is asked for.
class FlagNotingMatrixLayout : public TXMatrixLayout {
public:
    // Notes the flag and then passes the call on, so the matrix really changes and later commands
    // work on its new shape.
    bool insertColumnAtIndexResizeCollection(int index, bool resizeCollection) override
    {
        flags.push_back(resizeCollection);
        return TXMatrixLayout::insertColumnAtIndexResizeCollection(index, resizeCollection);
    }
    bool removeColumnAtIndexResizeCollection(int index, bool resizeCollection) override
    {
        flags.push_back(resizeCollection);
        return TXMatrixLayout::removeColumnAtIndexResizeCollection(index, resizeCollection);
    }
    // One entry per column change, in the order of the calls.
    std::vector<bool> flags;
};

class MatrixCommandsTest : public GridCommandsFixture {
protected:
    // Rows by columns of cells named "row,column" by where they start.
    std::shared_ptr<TXCollectionFigure> addMatrix(int rows, int columns,
                                                  std::shared_ptr<TXMatrixLayout> layout = TXMatrixLayout::collectionLayout())
    {
        auto matrix = addCollection(layout, "Matrix", {});
        fixture.context->quietly([&] {
            matrix->setupWithDefaultContent();
            layout->setNumberOfColumnsResizeCollection(columns, true);
            // Rows are added at the end until there are enough; the loop also ends when the layout
            // refuses a row, so it cannot run forever. Rows beyond the number asked for are not
            // removed.
            while (layout->numberOfRows() < rows && layout->insertRowAtIndex(layout->numberOfRows())) {
            }
            // Naming waits until the rows and columns exist.
            nameCells(*layout, rows, columns);
        });
        shown.settle();
        // What setting up left behind is no step of the user's.
        fixture.context->undo.removeAllActions();
        return matrix;
    }

    static TXMatrixLayout* layoutOf(const std::shared_ptr<TXCollectionFigure>& matrix)
    {
        // The cast is unchecked, so pass only collections with a matrix layout, as addMatrix()
        // makes them.
        return static_cast<TXMatrixLayout*>(matrix->layout());
    }

    // Asks the view the way a menu would, with an item that carries nothing but the action.
    bool enabled(const char* action)
    {
        platform::MenuItem item(QString(), QString::fromLatin1(action), QString());
        return view->validateMenuItem(&item);
    }
};

TEST_F(MatrixCommandsTest, RowsAndColumnsGoInBesideTheSelectionWhichMovesIntoThem)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> selected;
        const char* action;
        const char* after;
        std::pair<int, int> selectedAfter;
    };
    // Several selected cells still give one new line, placed by the outermost of them. Cells {0,
    // 0} and {1, 2} have 1 as last row, so "below" inserts at row 2 and selects {2, 2}, keeping
    // column 2. Columns 2 and 1, given in that order, have 1 as the first, so "before" inserts at
    // column 1.
    const Case cases[] = {
        {"above row 0", {{0, 1}}, "matrixAddRowAbove:", "_ _ _ | 0,0 0,1 0,2 | 1,0 1,1 1,2 | 2,0 2,1 2,2", {0, 1}},
        {"below the last selected row", {{0, 0}, {1, 2}}, "matrixAddRowBelow:",
         "0,0 0,1 0,2 | 1,0 1,1 1,2 | _ _ _ | 2,0 2,1 2,2", {2, 2}},
        {"before the first selected column", {{1, 2}, {1, 1}}, "matrixAddColumnBefore:",
         "0,0 _ 0,1 0,2 | 1,0 _ 1,1 1,2 | 2,0 _ 2,1 2,2", {1, 1}},
        {"after columns 0 and 2", {{0, 0}, {0, 2}}, "matrixAddColumnAfter:",
         "0,0 0,1 0,2 _ | 1,0 1,1 1,2 _ | 2,0 2,1 2,2 _", {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto matrix = addMatrix(3, 3);
        const QString before = grid(matrix);
        select(matrix, c.selected);
        EXPECT_TRUE(enabled(c.action));
        send(c.action);
        EXPECT_EQ(grid(matrix), QString::fromLatin1(c.after));
        // Looked up after the command, because the insertion has shifted the positions.
        const auto chosen = layoutOf(matrix)->figureAtRowColumn(c.selectedAfter.first, c.selectedAfter.second);
        EXPECT_EQ(view->selectedFigures(), TXFigureList{chosen});
        EXPECT_TRUE(chosen->canBearText()) << "the new cell takes typing";
        // Opening and closing the editor without typing must add no undo step, or the undo below
        // would not reach the insertion.
        EXPECT_TRUE(view->startEditingFigureWithEvent(chosen, TXEvent()));
        view->stopEditingFigure();
        EXPECT_TRUE(undo().undoActionName().isEmpty());
        undo().undo();
        EXPECT_EQ(grid(matrix), before) << "one undo step";
        // Each case builds its own matrix, so the old one leaves the layer first.
        fixture.context->quietly([&] { fixture.layer->removeFigure(matrix); });
    }
}

TEST_F(MatrixCommandsTest, ShiftHeldMakesColumnChangesResizeTheMatrix)
{
    auto layout = std::make_shared<FlagNotingMatrixLayout>();
    const auto matrix = addMatrix(2, 3, layout);
    // Setting the matrix up may itself have changed columns, so the notes start afresh here.
    layout->flags.clear();
    select(matrix, {{0, 0}});
    {
        // States "no modifier" outright, so the result does not depend on the event state around
        // the test.
        const controls::CurrentEventModifiersScope none(Qt::NoModifier);
        send("matrixAddColumnAfter:");
    }
    {
        const controls::CurrentEventModifiersScope shift(Qt::ShiftModifier);
        send("matrixAddColumnAfter:");
        // Each added column took the selection with it, so the column to delete is chosen again.
        select(matrix, {{0, 1}});
        send("matrixDeleteColumn:");
    }
    // The plain add asks for no resize; the add and the delete under Shift both ask for it.
    EXPECT_EQ(layout->flags, (std::vector<bool>{false, true, true}));
}

TEST_F(MatrixCommandsTest, DeletesGoLastFirstAndSelectTheLineNowAtTheFirstIndex)
{
    const auto matrix = addMatrix(3, 3);
    // Rows 2 and 0 are meant, in either order of selection. Deleting 2 first keeps index 0 valid;
    // the other way round, old row 2 would have moved to index 1 before its turn. The old row 1 is
    // left at index 0, the first deleted index, and becomes the selection.
    select(matrix, {{2, 1}, {0, 0}});
    send("matrixDeleteRow:");
    EXPECT_EQ(grid(matrix), QStringLiteral("1,0 1,1 1,2"));
    EXPECT_EQ(view->selectedFigures(), layoutOf(matrix)->figuresInRow(0));
    EXPECT_TRUE(undo().undoActionName().isEmpty());
    // Both deletions come back with a single undo.
    undo().undo();
    EXPECT_EQ(grid(matrix), QStringLiteral("0,0 0,1 0,2 | 1,0 1,1 1,2 | 2,0 2,1 2,2"));

    // Columns 1 and 2 go, leaving only column 0, so the first deleted index now lies past the end.
    select(matrix, {{0, 1}, {1, 2}});
    send("matrixDeleteColumn:");
    EXPECT_EQ(grid(matrix), QStringLiteral("0,0 | 1,0 | 2,0"));
    EXPECT_EQ(view->selectedFigures(), layoutOf(matrix)->figuresInColumn(1)) << "none: column 1 is gone";
}

TEST_F(MatrixCommandsTest, DeletingEveryRowOrColumnIsRefusedWithAnAlert)
{
    struct Case {
        const char* action;
        std::vector<std::pair<int, int>> selected;
        const char* message;
    };
    const Case cases[] = {
        {"matrixDeleteRow:", {{0, 0}, {1, 0}, {2, 0}}, "Sorry, you cannot remove all rows from the matrix."},
        {"matrixDeleteColumn:", {{0, 0}, {0, 1}, {0, 2}}, "Sorry, you cannot remove all columns from the matrix."},
    };
    // One matrix serves both cases, since a refused command leaves it as it was.
    const auto matrix = addMatrix(3, 3);
    const QString before = grid(matrix);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        select(matrix, c.selected);
        // The command stays enabled with everything selected; the refusal comes only when it is
        // sent.
        EXPECT_TRUE(enabled(c.action));
        send(c.action);
        // Guards front(), which needs at least one recorded alert.
        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
        const platform::AlertRequest& alert = AlertResponder::shared().alerts().front().request;
        EXPECT_EQ(alert.messageText, QStringLiteral("Matrix Error"));
        EXPECT_EQ(alert.informativeText, QString::fromLatin1(c.message));
        EXPECT_EQ(grid(matrix), before);
    }
    // Checked after both cases, so neither refusal may have left an undo step.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(MatrixCommandsTest, SelectRowAndColumnTakeEverySelectedOne)
{
    const auto matrix = addMatrix(3, 3);
    select(matrix, {{0, 0}, {2, 1}});
    send("matrixSelectRow:");
    // Cells {0, 0} and {2, 1} stand for rows 0 and 2; row 1 between them is not filled in.
    EXPECT_EQ(view->selectedFigures(), layoutOf(matrix)->figuresInRows({0, 2}));
    // The row command has replaced the selection with whole rows, which touch every column, so the
    // two cells are selected again before columns are tested.
    select(matrix, {{0, 0}, {2, 1}});
    send("matrixSelectColumn:");
    EXPECT_EQ(view->selectedFigures(), layoutOf(matrix)->figuresInColumns({0, 1}));

    view->addFigureAsOnlySelection(matrix);
    EXPECT_FALSE(enabled("matrixSelectRow:")) << "the matrix, but no cell, selected";
    EXPECT_FALSE(enabled("tableAddRowAbove:")) << "a matrix is no table";
}

} // namespace
