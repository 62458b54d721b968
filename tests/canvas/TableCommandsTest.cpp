/*
 * Sends table commands to the canvas view by their action strings and checks the cells, the header
 * and footer counts, the selection, the undo steps and the menu items afterwards. In most tests
 * addTable builds a table whose cells are named by their starting place, select picks cells, send
 * carries out the command and grid reads the cells back as text. In that text bars part the rows,
 * spaces part the cells, and an underscore is a new cell without a name. addTable also empties the
 * undo stack, so a step found there later can be put down to the command.
 */
#include "GridCommandsFixture.h"

#include "support/AlertResponder.h"

#include "tavlocore/collections/TXTableLayout.h"

using namespace tavlocore;
using tavlo::test::AlertResponder;

namespace {

// The case tables fill this by position, so the order of the fields matters: {1} is one header
// row, {0, 1} one footer row, {0, 0, 1} one header column and {0, 0, 0, 1} one footer column.
struct Counts {
    int rowHeaders = 0;
    int rowFooters = 0;
    int columnHeaders = 0;
    int columnFooters = 0;
    // Compares all four counts, so a row command that disturbed a column count would fail the
    // check as well.
    bool operator==(const Counts&) const = default;
};

class TableCommandsTest : public GridCommandsFixture {
protected:
    // Body rows and columns of cells named "row,column" by where they start;
    // then the header and footer counts turn the first and last ones over.
    std::shared_ptr<TXCollectionFigure> addTable(int rows, int columns, Counts counts = {})
    {
        auto table = addCollection(TXTableLayout::collectionLayout(), "Table", {});
        TXTableLayout* layout = layoutOf(table);
        fixture.context->quietly([&] {
            layout->setNumberOfBodyRowsBodyColumns(rows, columns);
            // The counts come after the body size because they turn rows over instead of adding
            // any: four rows with {1} end up as one header row and three body rows, and the grid
            // still has four lines.
            layout->setNumberOfRowHeaders(counts.rowHeaders);
            layout->setNumberOfRowFooters(counts.rowFooters);
            layout->setNumberOfColumnHeaders(counts.columnHeaders);
            layout->setNumberOfColumnFooters(counts.columnFooters);
            nameCells(*layout, rows, columns);
        });
        // Settling comes before the undo stack is emptied, so that a step registered while the
        // layout settles would be cleared too.
        shown.settle();
        // What setting up left behind is no step of the user's.
        fixture.context->undo.removeAllActions();
        return table;
    }

    static TXTableLayout* layoutOf(const std::shared_ptr<TXCollectionFigure>& table)
    {
        // The cast is not checked at run time. Pass a figure whose layout is a TXTableLayout, such
        // as one that addTable made.
        return static_cast<TXTableLayout*>(table->layout());
    }

    static Counts countsOf(const std::shared_ptr<TXCollectionFigure>& table)
    {
        const TXTableLayout* layout = layoutOf(table);
        // The order here has to match the fields of Counts, since the braces fill them by position
        // and all four are plain ints; a swap would compile and compare the wrong counts.
        return {layout->numberOfRowHeaders(), layout->numberOfRowFooters(), layout->numberOfColumnHeaders(),
                layout->numberOfColumnFooters()};
    }

    // The item's state as the menu validation leaves it.
    struct Validated {
        bool enabled;
        QString title;
    };
    Validated validate(const QString& action)
    {
        // Each call starts with a new item under a placeholder title, so a title set by an earlier
        // validation cannot leak into the result. A command whose validation leaves the title
        // alone gives "Untitled".
        platform::MenuItem item(QStringLiteral("Untitled"), action, QString());
        // Validation can rewrite the title as well as give the enabled state, so it has to run
        // before the title is read.
        const bool enabled = view->validateMenuItem(&item);
        return {enabled, item.title()};
    }
};

TEST_F(TableCommandsTest, RowsAndColumnsAreAddedBesideTheSelectionButNeverOutsideHeadersAndFooters)
{
    struct Case {
        const char* name;
        int rows;
        int columns;
        Counts counts;
        // Pairs of row and column, in the order in which they are selected. Some cases name the
        // later line first, so a command that took the first selected cell for the topmost or
        // leftmost one would fail.
        std::vector<std::pair<int, int>> selected;
        const char* action;
        const char* after;
        // The cell that must be last in the selection afterwards, by its place in the changed
        // table. After an insertion this is a new cell; where nothing may be added it is the cell
        // selected before.
        std::pair<int, int> selectedAfter;
    };
    // Several selected lines still add just one. With rows 1 and 3 of six selected, "below" counts
    // from row 3, so the new row lands at index 4 and the old row 4 moves to 5. Where the text
    // after equals the starting grid, the new line would have lain above a header row, below a
    // footer row, or outside a header or footer column, and the command must add nothing.
    const Case cases[] = {
        {"above a body row under a header", 4, 2, {1}, {{1, 1}}, "tableAddRowAbove:",
         "0,0 0,1 | _ _ | 1,0 1,1 | 2,0 2,1 | 3,0 3,1", {1, 1}},
        {"above a header row", 4, 2, {1}, {{0, 1}}, "tableAddRowAbove:", "0,0 0,1 | 1,0 1,1 | 2,0 2,1 | 3,0 3,1",
         {0, 1}},
        {"below the lower of rows 1 and 3 of six", 6, 1, {}, {{1, 0}, {3, 0}}, "tableAddRowBelow:",
         "0,0 | 1,0 | 2,0 | 3,0 | _ | 4,0 | 5,0", {4, 0}},
        {"below a footer row", 3, 1, {0, 1}, {{2, 0}}, "tableAddRowBelow:", "0,0 | 1,0 | 2,0", {2, 0}},
        {"above a footer row", 3, 1, {0, 1}, {{2, 0}}, "tableAddRowAbove:", "0,0 | 1,0 | _ | 2,0", {2, 0}},
        {"before the first of columns 1 and 2", 1, 3, {}, {{0, 2}, {0, 1}}, "tableAddColumnBefore:",
         "0,0 _ 0,1 0,2", {0, 1}},
        {"before a header column", 1, 3, {0, 0, 1}, {{0, 0}}, "tableAddColumnBefore:", "0,0 0,1 0,2", {0, 0}},
        {"after the last selected column", 1, 3, {}, {{0, 0}, {0, 1}}, "tableAddColumnAfter:", "0,0 0,1 _ 0,2",
         {0, 2}},
        {"after a footer column", 1, 3, {0, 0, 0, 1}, {{0, 2}}, "tableAddColumnAfter:", "0,0 0,1 0,2", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = addTable(c.rows, c.columns, c.counts);
        const QString before = grid(table);
        select(table, c.selected);
        send(QString::fromLatin1(c.action));
        EXPECT_EQ(grid(table), QString::fromLatin1(c.after));
        EXPECT_EQ(countsOf(table), c.counts) << "the new row or column is a body one";
        // Looked up after the command, so the indices refer to the table with its new row or
        // column in place.
        const auto expected = layoutOf(table)->figureAtRowColumn(c.selectedAfter.first, c.selectedAfter.second);
        EXPECT_EQ(view->selectedFigures().back(), expected);
        // A case that adds nothing has no step to take back, so undo is tried only where the grid
        // changed.
        if (grid(table) != before) {
            EXPECT_TRUE(undo().undoActionName().isEmpty()) << "no name of its own";
            undo().undo();
            EXPECT_EQ(grid(table), before) << "one undo step";
        }
        // Each case builds its own table, and this one is taken off the layer so that they do not
        // pile up there.
        fixture.context->quietly([&] { fixture.layer->removeFigure(table); });
    }
}

TEST_F(TableCommandsTest, ARowAddedAmongHeaderRowsIsAHeaderRow)
{
    // With rows 0 and 1 as headers, a row added below row 0 lands between them. If the count
    // stayed at 2, the new row would use up the second place and the old row 1 would drop into the
    // body; so the count has to go to 3, and back to 2 on undo.
    const auto table = addTable(4, 1, {2, 0});
    select(table, {{0, 0}});
    send(QStringLiteral("tableAddRowBelow:"));
    EXPECT_EQ(grid(table), QStringLiteral("0,0 | _ | 1,0 | 2,0 | 3,0"));
    EXPECT_EQ(layoutOf(table)->numberOfRowHeaders(), 3) << "both old header rows stay header rows";
    undo().undo();
    EXPECT_EQ(layoutOf(table)->numberOfRowHeaders(), 2);
}

TEST_F(TableCommandsTest, UndoAndRedoLayTheTableOutOnceNotOncePerCell)
{
    const auto table = addTable(4, 6);
    // The corner cell lies below the new row and so has to move. It is held by pointer because its
    // row index changes from 3 to 4 when the row goes in.
    const auto last = layoutOf(table)->figureAtRowColumn(3, 5);
    int moves = 0;
    platform::NotificationCenter* centre = fixture.drawing->notificationCenter();
    // Registered after addTable, so the changes made while setting up are not counted. Changes of
    // other figures are left out by comparing the identifier.
    centre->addObserver(this, kTXDrawingChanged, fixture.drawing.get(), [&](const platform::Notification& note) {
        if (note.userInfo.value(kTXDrawingChangedFigureUUIDKey) == last->uuid())
            ++moves;
    });
    select(table, {{0, 0}});
    send(QStringLiteral("tableAddRowBelow:"));
    const QRectF moved = last->bounds();
    // The count of the first run is the yardstick for undo and redo, so the test does not depend
    // on how many notifications a single layout posts. With six cells in the added row, a layout
    // for each removed cell would push the number well above it.
    const int forward = moves;
    // With a count of zero the comparisons below would hold without proving anything.
    ASSERT_GT(forward, 0);
    moves = 0;
    undo().undo();
    EXPECT_EQ(moves, forward) << "as many moves back as there were there, not one per removed cell";
    moves = 0;
    undo().redo();
    EXPECT_EQ(moves, forward);
    EXPECT_EQ(last->bounds(), moved);
    centre->removeObserver(this);
}

TEST_F(TableCommandsTest, SelectRowAndColumnTakeEverySelectedOne)
{
    const auto table = addTable(4, 3);
    // The two cells lie in rows 1 and 3 and in columns 0 and 2. Row 2 and column 1 lie between
    // them and must stay out of the selection.
    select(table, {{1, 0}, {3, 2}});
    send(QStringLiteral("tableSelectRow:"));
    EXPECT_EQ(view->selectedFigures(), layoutOf(table)->figuresInRows({1, 3}));
    // The first command replaced the selection with two whole rows, which touch all three columns,
    // so the two cells have to be selected again.
    select(table, {{1, 0}, {3, 2}});
    send(QStringLiteral("tableSelectColumn:"));
    EXPECT_EQ(view->selectedFigures(), layoutOf(table)->figuresInColumns({0, 2}));
}

TEST_F(TableCommandsTest, DeletesGoBottomUpAndHeadersAndFootersByTheirCounts)
{
    struct Case {
        const char* name;
        int rows;
        int columns;
        Counts counts;
        std::vector<std::pair<int, int>> selected;
        const char* action;
        const char* after;
        Counts countsAfter;
        // The row or column, counted after the deletion, whose cells must make up the selection.
        // Deleting rows 1 and 2 of five leaves row 3,0 at index 1, and that one is selected.
        int selectedLine;
    };
    // Deleting a header or footer line lowers its count and keeps its cells as body cells, while
    // body lines really go. Indices must stay right between removals: from columns 0 to 3, taking
    // out 0 first and then whatever is at 2 would leave 0,1 0,2, whereas removing 2 before 0 gives
    // the expected 0,1 0,3.
    const Case cases[] = {
        {"rows 1 and 2 of five", 5, 1, {}, {{2, 0}, {1, 0}}, "tableDeleteRow:", "0,0 | 3,0 | 4,0", {}, 1},
        {"a header row", 3, 1, {1}, {{0, 0}}, "tableDeleteRow:", "0,0 | 1,0 | 2,0", {0}, 0},
        {"a footer row and a body row", 4, 1, {0, 1}, {{1, 0}, {3, 0}}, "tableDeleteRow:", "0,0 | 2,0 | 3,0",
         {0, 0}, 1},
        {"a header column", 1, 3, {0, 0, 1}, {{0, 0}}, "tableDeleteColumn:", "0,0 0,1 0,2", {0, 0, 0}, 0},
        {"body columns 0 and 2", 1, 4, {}, {{0, 0}, {0, 2}}, "tableDeleteColumn:", "0,1 0,3", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = addTable(c.rows, c.columns, c.counts);
        const QString before = grid(table);
        select(table, c.selected);
        // Wrapped in QLatin1String so that the text is compared, not the addresses of two
        // character pointers.
        const bool rows = QLatin1String(c.action) == QLatin1String("tableDeleteRow:");
        send(QString::fromLatin1(c.action));
        EXPECT_EQ(grid(table), QString::fromLatin1(c.after));
        EXPECT_EQ(countsOf(table), c.countsAfter);
        EXPECT_EQ(view->selectedFigures(), rows ? layoutOf(table)->figuresInRow(c.selectedLine)
                                                : layoutOf(table)->figuresInColumn(c.selectedLine));
        EXPECT_TRUE(undo().undoActionName().isEmpty());
        undo().undo();
        EXPECT_EQ(grid(table), before) << "one undo step";
        // For a lone header row or column the grid text is the same before and after the command,
        // so the counts are what show that undo did its work.
        EXPECT_EQ(countsOf(table), c.counts);
        fixture.context->quietly([&] { fixture.layer->removeFigure(table); });
    }
}

TEST_F(TableCommandsTest, DeletingEveryRowOrColumnIsRefusedWithAnAlert)
{
    struct Case {
        const char* action;
        std::vector<std::pair<int, int>> selected;
        const char* message;
    };
    // The selected cells need not share a column or a row. Together they touch each of the three
    // rows, header included, or both columns, and that is enough for the refusal.
    const Case cases[] = {
        {"tableDeleteRow:", {{0, 0}, {1, 1}, {2, 0}}, "Sorry, you cannot remove all rows from the table."},
        {"tableDeleteColumn:", {{0, 0}, {1, 1}}, "Sorry, you cannot remove all columns from the table."},
    };
    // One table serves both cases, as neither command may change it.
    const auto table = addTable(3, 2, {1});
    const QString before = grid(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Drops the alert of the case before, so that the count below is one for each case. The
        // answer must be queued before the command is sent, because the alert comes up while it
        // runs.
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        select(table, c.selected);
        EXPECT_TRUE(validate(QString::fromLatin1(c.action)).enabled) << "the command says why it cannot";
        send(QString::fromLatin1(c.action));
        // Stops the test here if no alert came, since the next line takes the front of the list.
        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
        const platform::AlertRequest& alert = AlertResponder::shared().alerts().front().request;
        EXPECT_EQ(alert.messageText, QStringLiteral("Table Error"));
        EXPECT_EQ(alert.informativeText, QString::fromLatin1(c.message));
        EXPECT_EQ(alert.buttonTitles(), QStringList{QStringLiteral("OK")});
        EXPECT_EQ(grid(table), before);
        EXPECT_EQ(layoutOf(table)->numberOfRowHeaders(), 1);
    }
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TableCommandsTest, TogglesShowOneOrHideAllAndNameTheStep)
{
    struct Case {
        const char* action;
        // A pointer to the getter of the count that the command changes, so one loop can check all
        // four toggles.
        int (TXTableLayout::*count)() const;
        const char* undoName;
        const char* showTitle;
        const char* hideTitle;
    };
    const Case cases[] = {
        {"tableToggleRowHeader:", &TXTableLayout::numberOfRowHeaders, "Toggle Header Row", "Show Header Row",
         "Hide Header Row"},
        {"tableToggleRowFooter:", &TXTableLayout::numberOfRowFooters, "Toggle Footer Row", "Show Footer Row",
         "Hide Footer Row"},
        {"tableToggleColumnHeader:", &TXTableLayout::numberOfColumnHeaders, "Toggle Header Column",
         "Show Header Column", "Hide Header Column"},
        {"tableToggleColumnFooter:", &TXTableLayout::numberOfColumnFooters, "Toggle Footer Column",
         "Show Footer Column", "Hide Footer Column"},
    };
    // Each count starts at two. Hiding therefore has to reach 0 and not 1, and showing again has
    // to give 1 and not the former 2.
    const auto table = addTable(4, 4, {2, 2, 2, 2});
    const TXTableLayout& layout = *layoutOf(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const QString action = QString::fromLatin1(c.action);
        // The first toggle runs with the table itself selected and the second with one of its
        // cells, as both must lead to the same table.
        view->addFigureAsOnlySelection(table);
        EXPECT_EQ(validate(action).title, QString::fromLatin1(c.hideTitle));
        send(action);
        EXPECT_EQ((layout.*c.count)(), 0) << "two of them hidden at once";
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(c.undoName));
        select(table, {{1, 1}});
        EXPECT_EQ(validate(action).title, QString::fromLatin1(c.showTitle));
        send(action);
        EXPECT_EQ((layout.*c.count)(), 1) << "one shown, from a cell";
        // Takes back the showing alone and leaves the hiding in place. The table is shared, so
        // later cases run with this kind already at 0.
        undo().undo();
        EXPECT_EQ((layout.*c.count)(), 0);
    }
}

TEST_F(TableCommandsTest, SortingNeedsOneColumnAndIsNamedOnlyWhenTheTableSorted)
{
    const auto table = addTable(4, 2, {1});
    TXTableLayout* layout = layoutOf(table);
    fixture.context->quietly([&] {
        // The keys replace the names in column 0, while column 1 keeps its starting names and so
        // shows that whole rows move with their key. "Key" is in the header row and must stay on
        // top.
        const QStringList keys{"Key", "pear", "apple", "fig"};
        for (int row = 0; row < 4; ++row)
            layout->figureAtRowColumn(row, 0)->setActiveText(TXAttributedString(keys[row]));
    });
    // These cells lie in columns 0 and 1, so there is no single column to sort by. Below, two
    // cells of column 0 count as one column.
    select(table, {{1, 0}, {2, 1}});
    EXPECT_FALSE(validate(QStringLiteral("tableSortColumnAscending:")).enabled);
    send(QStringLiteral("tableSortColumnAscending:"));
    EXPECT_FALSE(undo().canUndo()) << "two columns: nothing";

    select(table, {{1, 0}, {2, 0}});
    EXPECT_TRUE(validate(QStringLiteral("tableSortColumnDescending:")).enabled);
    send(QStringLiteral("tableSortColumnDescending:"));
    EXPECT_EQ(grid(table), QStringLiteral("Key 0,1 | pear 1,1 | fig 3,1 | apple 2,1")) << "the header stays";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Sort Descending"));
    send(QStringLiteral("tableSortColumnAscending:"));
    EXPECT_EQ(grid(table), QStringLiteral("Key 0,1 | apple 2,1 | fig 3,1 | pear 1,1"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Sort Ascending"));

    // One body row: the table declines, and nothing is named.
    const auto small = addTable(2, 1, {1});
    undo().removeAllActions();
    select(small, {{1, 0}});
    // The table has two rows and one is a header, which leaves a single body row with nothing to
    // sort against.
    EXPECT_FALSE(validate(QStringLiteral("tableSortColumnAscending:")).enabled);
    send(QStringLiteral("tableSortColumnAscending:"));
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TableCommandsTest, ConversionsNeedOneRowOrColumnAndAreNamedWhenDone)
{
    struct Case {
        const char* action;
        std::vector<std::pair<int, int>> selected;
        // Null marks a case in which the command must decline. Its undo name is null as well, and
        // neither that nor countsAfter is read.
        const char* after;
        Counts countsAfter;
        const char* undoName;
    };
    // A converted line moves to the edge where its kind belongs: row 2 goes to the top as a
    // header, row 0 to the bottom as a footer, and the other lines keep their order. Two cells of
    // column 0 still name one column, but cells in rows 0 and 1 name two rows and are declined.
    const Case cases[] = {
        {"tableConvertRowToHeader:", {{2, 0}}, "2,0 2,1 | 0,0 0,1 | 1,0 1,1", {1}, "Convert to Header Row"},
        {"tableConvertRowToFooter:", {{0, 1}}, "1,0 1,1 | 2,0 2,1 | 0,0 0,1", {0, 1}, "Convert to Footer Row"},
        {"tableConvertColumnToHeader:", {{1, 1}}, "0,1 0,0 | 1,1 1,0 | 2,1 2,0", {0, 0, 1}, "Convert to Header Column"},
        {"tableConvertColumnToFooter:", {{0, 0}, {2, 0}}, "0,1 0,0 | 1,1 1,0 | 2,1 2,0", {0, 0, 0, 1},
         "Convert to Footer Column"},
        {"tableConvertRowToBody:", {{1, 0}}, nullptr, {}, nullptr},
        {"tableConvertRowToHeader:", {{0, 0}, {1, 0}}, nullptr, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const auto table = addTable(3, 2);
        const QString before = grid(table);
        undo().removeAllActions();
        select(table, c.selected);
        const QString action = QString::fromLatin1(c.action);
        // The menu item has to agree with the command: enabled exactly where a result is expected.
        EXPECT_EQ(validate(action).enabled, c.after != nullptr);
        send(action);
        if (!c.after) {
            EXPECT_EQ(grid(table), before);
            EXPECT_FALSE(undo().canUndo()) << "declined or not one line: no step";
        } else {
            EXPECT_EQ(grid(table), QString::fromLatin1(c.after));
            EXPECT_EQ(countsOf(table), c.countsAfter);
            EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(c.undoName));
        }
        fixture.context->quietly([&] { fixture.layer->removeFigure(table); });
    }
}

TEST_F(TableCommandsTest, ACellsLookGoesToEveryCellOfItsKind)
{
    const auto table = addTable(3, 2, {1});
    TXTableLayout* layout = layoutOf(table);
    const auto body = layout->figureAtRowColumn(1, 0);
    const auto header = layout->figureAtRowColumn(0, 0);
    // Coloured quietly, so that the undo further down takes back the copying and not this
    // preparation.
    fixture.context->quietly([&] { body->setFillColor(QColor(Qt::red)); });
    select(table, {{1, 0}});
    EXPECT_EQ(validate(QStringLiteral("takeTableCellStyleFrom:")).title, QStringLiteral("Copy Style to All Body Cells"));
    send(QStringLiteral("takeTableCellStyleFrom:"));
    // Row 0 is the header, so rows 1 and 2 hold all the body cells.
    for (const auto& cell : layout->figuresInRows({1, 2}))
        EXPECT_EQ(cell->fillColor(), QColor(Qt::red));
    EXPECT_NE(header->fillColor(), QColor(Qt::red)) << "a header cell is of another kind";
    EXPECT_TRUE(undo().undoActionName().isEmpty());
    undo().undo();
    EXPECT_NE(layout->figureAtRowColumn(2, 1)->fillColor(), QColor(Qt::red));

    // For a header cell the title names the other kind of cells, so it has to follow the
    // selection.
    select(table, {{0, 1}});
    EXPECT_EQ(validate(QStringLiteral("takeTableCellStyleFrom:")).title,
              QStringLiteral("Copy Style to All Header Row Cells"));
}

TEST_F(TableCommandsTest, OutsideATableEveryCommandIsDisabledAndDoesNothing)
{
    // The selected item does belong to a collection, but one without a table layout, so being in a
    // collection must not be enough. The matrix commands in the list below are held to the same
    // rule.
    const auto list = addCollection(nullptr, "List", {{"A"}, {"B"}});
    undo().removeAllActions();
    view->addFigureAsOnlySelection(item(*list, QStringLiteral("A")));
    for (const char* action :
         {"tableToggleRowHeader:", "tableAddRowAbove:", "tableAddColumnAfter:", "tableSelectRow:", "tableDeleteRow:",
          "tableSortColumnAscending:", "tableConvertRowToHeader:", "takeTableCellStyleFrom:", "matrixAddRowBelow:",
          "matrixSelectColumn:", "matrixDeleteColumn:"}) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(validate(QString::fromLatin1(action)).enabled);
        send(QString::fromLatin1(action));
    }
    EXPECT_EQ(treeOf(*list), QStringLiteral("List: A, B"));
    EXPECT_FALSE(undo().canUndo());
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

TEST_F(TableCommandsTest, ValidationFollowsTheSelectedCells)
{
    // With one header and one footer each way, the middle cell 1,1 is the only body cell. Row 0
    // and column 0 are headers, row 2 and column 2 footers.
    const auto table = addTable(3, 3, {1, 1, 1, 1});
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> selected;
        const char* action;
        bool enabled;
    };
    // Adding is refused on the outer side of a header or footer and allowed on the inner side:
    // below header row 0 is fine, above it is not. Converting a body row to a body row is disabled
    // because it would change nothing.
    const Case cases[] = {
        {"row above a header row", {{0, 1}}, "tableAddRowAbove:", false},
        {"row below a header row", {{0, 1}}, "tableAddRowBelow:", true},
        {"row below a footer row", {{2, 1}}, "tableAddRowBelow:", false},
        {"column before a header column", {{1, 0}}, "tableAddColumnBefore:", false},
        {"column after a footer column", {{1, 2}}, "tableAddColumnAfter:", false},
        {"column after a body column", {{1, 1}}, "tableAddColumnAfter:", true},
        {"select a row", {{1, 1}}, "tableSelectRow:", true},
        {"delete a column", {{1, 1}}, "tableDeleteColumn:", true},
        {"a body row to a body row", {{1, 1}}, "tableConvertRowToBody:", false},
        {"a body row to a header row", {{1, 1}}, "tableConvertRowToHeader:", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(table, c.selected);
        EXPECT_EQ(validate(QString::fromLatin1(c.action)).enabled, c.enabled);
    }
    view->addFigureAsOnlySelection(table);
    EXPECT_FALSE(validate(QStringLiteral("tableAddRowAbove:")).enabled) << "the table, but no cell, selected";
    EXPECT_TRUE(validate(QStringLiteral("tableToggleRowHeader:")).enabled);
}

} // namespace
