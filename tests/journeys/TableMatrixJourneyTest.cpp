// A user adds and deletes rows of a table and of a matrix in the real
// project window: Format › Table and Format › Matrix, the canvas's context
// menu and Alt with the arrow keys, with undo from the Edit menu.
#include "CanvasJourneyFixture.h"

#include "support/AlertResponder.h"

#include "controls/text/HVTextView.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <QApplication>
#include <QMenu>

namespace tavlo::journeys {
namespace {

using tavlocore::TXCollectionFigure;
using tavlocore::TXMatrixLayout;
using tavlocore::TXTableLayout;

// The helpers read the collection's live layout, so a row and column mean the place at the time of
// the call. A figure fetched before a command stays the same object, but its indexes may shift.
class TableMatrixJourney : public CanvasJourney {
protected:
    canvas::IdeaSpaceView* start()
    {
        launch();
        canvas::IdeaSpaceView* view = newProject();
        // EXPECT rather than ASSERT, because gtest's fatal assertions return void and cannot stand
        // in a function with a result. The tests assert the returned pointer themselves.
        EXPECT_TRUE(view);
        return view;
    }

    // A collection already in the project, as an opened document holds it:
    // cells named "row,column" in `rows` rows of `columns`. Insert ›
    // Collection has no command that makes one yet.
    std::shared_ptr<TXCollectionFigure> addGrid(canvas::IdeaSpaceView* view,
                                                std::shared_ptr<tavlocore::TXCollectionLayout> layout, int rows,
                                                int columns, const QPointF& origin = QPointF(120, 80))
    {
        auto collection = TXCollectionFigure::create(QString(), layout);
        auto* grid = static_cast<tavlocore::TXGridLayout*>(collection->layout());
        platform::UndoManager* undo = view->undoManager();
        // Nothing done up to the matching enable is registered for undo, so the undo steps in a
        // test are those of the user's commands. An early return in between would leave
        // registration off.
        undo->disableUndoRegistration();
        collection->setupWithDefaultStyle();
        view->activeLayer()->addFigure(collection);
        collection->moveToPoint(origin);
        collection->setupWithDefaultContent();
        // A table takes its body rows and columns in one call. For a matrix the cast gives null,
        // and the column call and the row loop below do the sizing.
        if (auto* table = dynamic_cast<TXTableLayout*>(grid))
            table->setNumberOfBodyRowsBodyColumns(rows, columns);
        grid->setNumberOfColumnsResizeCollection(columns, true);
        // Rows are appended at the end until there are enough, and a refused insertion ends the
        // loop. It only adds: a grid that already has more than `rows` keeps the surplus.
        while (grid->numberOfRows() < rows && grid->insertRowAtIndex(grid->numberOfRows())) {
        }
        // Each cell is named after its starting place and keeps that name when rows move: "1,0"
        // found in row 2 shows that one row was inserted above it.
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                grid->figureAtRowColumn(row, column)->setActiveText(
                    tavlocore::TXAttributedString(QStringLiteral("%1,%2").arg(row).arg(column)));
        }
        undo->enableUndoRegistration();
        settle();
        return collection;
    }

    static tavlocore::TXGridLayout* gridOf(const std::shared_ptr<TXCollectionFigure>& collection)
    {
        return static_cast<tavlocore::TXGridLayout*>(collection->layout());
    }

    static std::shared_ptr<tavlocore::TXBaseFigure> cell(const std::shared_ptr<TXCollectionFigure>& collection,
                                                         int row, int column)
    {
        return gridOf(collection)->figureAtRowColumn(row, column);
    }

    // The first click takes the collection, the next its cell.
    void clickCell(canvas::IdeaSpaceView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        // Stops once the cell is the whole selection, so a cell already selected alone gets no
        // click. A miss is not reported here; a test that needs the selection asserts it.
        for (int clicks = 0; clicks < 2 && view->selectedFigures() != TXFigureList{figure}; ++clicks)
            click(view, figure->realizedBounds().center());
    }

    // Ctrl (Command) adds the cell to the selected ones.
    void addToSelection(canvas::IdeaSpaceView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, at(view, figure->realizedBounds().center()));
        settle();
    }

    // The cells row by row, "_" for an empty one.
    static QString rowsOf(const std::shared_ptr<TXCollectionFigure>& collection)
    {
        QStringList rows;
        for (int row = 0; row < gridOf(collection)->numberOfRows(); ++row) {
            QStringList cells;
            // A 2 by 2 grid with an empty row added in the middle reads "0,0 0,1 | _ _ | 1,0 1,1".
            // Spaces part the cells, so a text with a space in it would read as two cells.
            for (const auto& figure : gridOf(collection)->figuresInRow(row))
                cells << (figure->activeText().isEmpty() ? QStringLiteral("_") : figure->activeText().string());
            rows << cells.join(QLatin1Char(' '));
        }
        return rows.join(QStringLiteral(" | "));
    }

    bool enabled(const char* action)
    {
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        return item && item->isEnabled();
    }

    QString title(const char* action)
    {
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        return item ? item->title() : QString();
    }

    // The item with the action anywhere in the menu a right click on the
    // point opens, chosen as the user does; the menu closes.
    bool chooseInContextMenu(canvas::IdeaSpaceView* view, const QPointF& point, const QString& action)
    {
        QTest::mouseClick(view, Qt::RightButton, {}, at(view, point));
        settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        platform::MenuItem* chosen = nullptr;
        QList<QMenu*> menus{menu};
        menus += menu->findChildren<QMenu*>();
        for (QMenu* each : menus) {
            for (QAction* entry : each->actions()) {
                auto* item = qobject_cast<platform::MenuItem*>(entry);
                // Entries that are not a MenuItem are passed over. The search runs to the end, so
                // if two items share the action the later one is chosen.
                if (item && item->action() == action)
                    chosen = item;
            }
        }
        bool enabled = false;
        if (chosen) {
            // The item is validated before its state is read. `enabled` keeps that answer, because
            // the command can change the selection and with it what is valid.
            platform::updateMenuItem(chosen);
            enabled = chosen->isEnabled();
            if (enabled)
                chosen->trigger();
        }
        menu->close();
        settle();
        return enabled;
    }
};

TEST_F(TableMatrixJourney, RowsOfATableFromFormatTableAndUndo)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    const auto table = addGrid(view, TXTableLayout::collectionLayout(), 6, 2);
    auto* layout = static_cast<TXTableLayout*>(table->layout());
    EXPECT_FALSE(enabled("tableAddRowBelow:")) << "nothing selected";

    clickCell(view, cell(table, 1, 0));
    // The selection covers rows 1 and 3 with row 2 left out. One row is added, below the lower of
    // the two at index 3 + 1 = 4, and the old rows 4 and 5 become 5 and 6.
    addToSelection(view, cell(table, 3, 1));
    ASSERT_EQ(view->selectedFigures(), (TXFigureList{cell(table, 1, 0), cell(table, 3, 1)}));
    EXPECT_EQ(title("tableAddRowBelow:"), QStringLiteral("Add Row Below"));
    ASSERT_TRUE(choose(QStringLiteral("tableAddRowBelow:")));
    EXPECT_EQ(rowsOf(table), QStringLiteral("0,0 0,1 | 1,0 1,1 | 2,0 2,1 | 3,0 3,1 | _ _ | 4,0 4,1 | 5,0 5,1"))
        << "the new row is row 4";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{cell(table, 4, 1)}) << "the selection moves into it";

    // The selection is in the new row, so that row goes: 7 rows become 6 and the old row 4 is back
    // at index 4, now selected whole.
    ASSERT_TRUE(choose(QStringLiteral("tableDeleteRow:")));
    EXPECT_EQ(layout->numberOfRows(), 6);
    EXPECT_EQ(view->selectedFigures(), layout->figuresInRow(4)) << "the row that took its place";
    // Two steps, the last one first: this brings the empty row back, and the next takes away the
    // row that was added.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(rowsOf(table), QStringLiteral("0,0 0,1 | 1,0 1,1 | 2,0 2,1 | 3,0 3,1 | _ _ | 4,0 4,1 | 5,0 5,1"));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(layout->numberOfRows(), 6) << "the added row goes too";

    // A header row: shown from the menu, then deleted by lowering its count.
    clickCell(view, cell(table, 0, 0));
    EXPECT_EQ(title("tableToggleRowHeader:"), QStringLiteral("Show Header Row"));
    ASSERT_TRUE(choose(QStringLiteral("tableToggleRowHeader:")));
    EXPECT_EQ(layout->numberOfRowHeaders(), 1);
    EXPECT_EQ(undoName(view), QStringLiteral("Toggle Header Row"));
    EXPECT_EQ(title("tableToggleRowHeader:"), QStringLiteral("Hide Header Row"));
    EXPECT_FALSE(enabled("tableAddRowAbove:")) << "nothing goes above a header row";
    ASSERT_TRUE(choose(QStringLiteral("tableDeleteRow:")));
    EXPECT_EQ(layout->numberOfRowHeaders(), 0);
    EXPECT_EQ(layout->numberOfRows(), 6) << "its cells stay, as body cells";

    // Alt with an arrow key adds beside the selected cell.
    clickCell(view, cell(table, 5, 1));
    // The key goes to the canvas itself and not through the menu. The cell is in column 1, the
    // last of two, so the new column has index 2 and the count becomes 3.
    QTest::keyClick(view, Qt::Key_Right, Qt::AltModifier);
    settle();
    EXPECT_EQ(layout->numberOfColumns(), 3);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{cell(table, 5, 2)});
}

TEST_F(TableMatrixJourney, RowsOfAMatrixFromFormatMatrixAndTheRefusal)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    const auto matrix = addGrid(view, TXMatrixLayout::collectionLayout(), 2, 2);
    clickCell(view, cell(matrix, 1, 1));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{cell(matrix, 1, 1)});

    ASSERT_TRUE(choose(QStringLiteral("matrixAddRowBelow:")));
    EXPECT_EQ(rowsOf(matrix), QStringLiteral("0,0 0,1 | 1,0 1,1 | _ _"));
    const auto added = cell(matrix, 2, 1);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{added});
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    ASSERT_EQ(view->figureBeingEdited(), added) << "the new cell opens for typing";
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Risks"));
    QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(rowsOf(matrix), QStringLiteral("0,0 0,1 | 1,0 1,1 | _ Risks"));

    // Row 1 is the middle one of three, so the typed row moves up from index 2 to 1, and undo has
    // to put the deleted row back between the others with its texts.
    clickCell(view, cell(matrix, 1, 0));
    ASSERT_TRUE(choose(QStringLiteral("matrixDeleteRow:")));
    EXPECT_EQ(rowsOf(matrix), QStringLiteral("0,0 0,1 | _ Risks"));
    EXPECT_TRUE(undoName(view).isEmpty()) << "no name of its own";
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(rowsOf(matrix), QStringLiteral("0,0 0,1 | 1,0 1,1 | _ Risks"));

    // Every row selected: the user is told, and nothing goes.
    ASSERT_TRUE(choose(QStringLiteral("matrixSelectColumn:")));
    ASSERT_EQ(view->selectedFigures().size(), 3u);
    // The answer is queued before the command, because the alert comes up while the command runs.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // True here means that the command was chosen, not that rows went: the refusal shows in the
    // alert and in the unchanged cells.
    ASSERT_TRUE(choose(QStringLiteral("matrixDeleteRow:")));
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& alert = test::AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(alert.messageText, QStringLiteral("Matrix Error"));
    EXPECT_EQ(alert.informativeText, QStringLiteral("Sorry, you cannot remove all rows from the matrix."));
    EXPECT_EQ(rowsOf(matrix), QStringLiteral("0,0 0,1 | 1,0 1,1 | _ Risks"));
}

TEST_F(TableMatrixJourney, TheContextMenusItemsReachTheCommands)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    const auto table = addGrid(view, TXTableLayout::collectionLayout(), 2, 2);
    clickCell(view, cell(table, 0, 0));
    ASSERT_TRUE(chooseInContextMenu(view, cell(table, 0, 0)->realizedBounds().center(),
                                    QStringLiteral("tableAddRowBelow:")));
    EXPECT_EQ(rowsOf(table), QStringLiteral("0,0 0,1 | _ _ | 1,0 1,1"));

    // Placed at y = 400, away from the table at y = 80, so that clicks meant for the matrix don't
    // land on the table.
    const auto matrix = addGrid(view, TXMatrixLayout::collectionLayout(), 2, 2, QPointF(120, 400));
    clickCell(view, cell(matrix, 0, 1));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{cell(matrix, 0, 1)});
    ASSERT_TRUE(chooseInContextMenu(view, cell(matrix, 0, 1)->realizedBounds().center(),
                                    QStringLiteral("matrixAddColumnBefore:")));
    // A column added before column 1 gives both rows an empty cell in the middle.
    EXPECT_EQ(rowsOf(matrix), QStringLiteral("0,0 _ 0,1 | 1,0 _ 1,1"));
}

} // namespace
} // namespace tavlo::journeys
