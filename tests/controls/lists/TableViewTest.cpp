/*
 * Drives TableView through a shown widget with two columns and 50 rows, with one RowsOwner as both
 * data source and delegate. Mouse clicks and drop events go to the viewport, while other drop
 * tests call the dragging methods directly with a DraggingInfo. Results are read from the table's
 * state and from what the owner records, such as its call list and the number of cells it made.
 * Tests that change the rows call reloadData before they look at the table again.
 */
#include "ListTestSupport.h"
#include "../ActionRecorder.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/TableView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QScrollBar>
#include <QTest>

using controls::DraggingInfo;
using controls::TableCellView;
using controls::TableColumn;
using controls::TableView;
using controls::TableViewDropOperation;
using tavlo::test::RowsOwner;

namespace {

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int row = 0; row < 50; ++row)
            owner.rows << QStringLiteral("row %1").arg(row);
        table.addTableColumn(new TableColumn(QStringLiteral("name")));
        table.addTableColumn(new TableColumn(QStringLiteral("kind")));
        // With column 0 only 120 pixels wide, x = 200 lies in column 1, which a later click relies
        // on.
        table.tableColumns().at(0)->setWidth(120);
        table.resize(300, 200);
        table.setDataSource(&owner);
        table.setDelegate(&owner);
        table.show();
        table.tile();
    }

    // The table must let go of the owner while both still exist.
    void TearDown() override
    {
        table.setDelegate(nullptr);
        table.setDataSource(nullptr);
    }

    QPoint centerOfCell(int column, int row) const { return table.frameOfCellAtColumnRow(column, row).center(); }

    // Counts visible cells only, since the viewport can also hold hidden ones. The search is
    // recursive, so it finds cells at any depth.
    int shownCells() const
    {
        int shown = 0;
        for (auto* cell : table.viewport()->findChildren<TableCellView*>())
            shown += cell->isVisible() ? 1 : 0;
        return shown;
    }

    RowsOwner owner;
    TableView table;
};

TEST_F(TableViewTest, MakesCellsOnlyForRowsInTheViewportAndReusesThem)
{
    owner.rows.clear();
    for (int row = 0; row < 10000; ++row)
        owner.rows << QString::number(row);
    table.reloadData();

    const auto [first, last] = table.visibleRowRange();
    EXPECT_EQ(first, 0);
    const int visibleRows = last - first + 1;
    ASSERT_GT(visibleRows, 3);
    // At 20 pixels a row, a viewport at most 200 high shows about ten rows, so a limit of 20 fails
    // if cells are made for rows far outside it.
    ASSERT_LT(visibleRows, 20);
    // One cell for each of the two columns in each visible row.
    EXPECT_EQ(shownCells(), visibleRows * 2);

    const int createdBeforeScrolling = owner.cellsCreated;
    table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
    const auto [lastFirst, lastLast] = table.visibleRowRange();
    EXPECT_EQ(lastLast, 9999);
    EXPECT_EQ(shownCells(), (lastLast - lastFirst + 1) * 2);
    // The cells of the rows that left the viewport serve the new ones.
    EXPECT_LE(owner.cellsCreated, createdBeforeScrolling + 4);
    // This count includes hidden cells, so it also fails if old cells pile up in the viewport.
    EXPECT_LE(int(table.viewport()->findChildren<TableCellView*>().size()), createdBeforeScrolling + 4);

    auto* cell = qobject_cast<TableCellView*>(table.viewAtColumnRowMakeIfNecessary(1, 9999, false));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textField()->text(), QStringLiteral("9999/kind"));
    // A view nested inside a cell, here its text field, resolves to the row and column of that
    // cell.
    EXPECT_EQ(table.rowForView(cell->textField()), 9999);
    EXPECT_EQ(table.columnForView(cell->textField()), 1);
    // Row 0 has scrolled out of view, and false forbids making a cell for it, so there is none to
    // return.
    EXPECT_EQ(table.viewAtColumnRowMakeIfNecessary(0, 0, false), nullptr);
    // The table itself is not inside any cell, hence -1.
    EXPECT_EQ(table.rowForView(&table), -1);
}

TEST_F(TableViewTest, ClickedRowAndColumnFollowTheLastClick)
{
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centerOfCell(1, 3));
    EXPECT_EQ(table.clickedRow(), 3);
    EXPECT_EQ(table.clickedColumn(), 1);
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{3});

    // A click on a cell's read-only text goes to the table as well.
    auto* cell = qobject_cast<TableCellView*>(table.viewAtColumnRowMakeIfNecessary(0, 5, false));
    ASSERT_NE(cell, nullptr);
    cell->textField()->setReadOnly(true);
    QTest::mouseClick(cell->textField(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(table.clickedRow(), 5);
    EXPECT_EQ(table.clickedColumn(), 0);
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{5});

    owner.rows = {QStringLiteral("only")};
    table.reloadData();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(200, 150));
    // The one row ends far above y = 150, so no row was clicked, but the column is still worked
    // out from x alone.
    EXPECT_EQ(table.clickedRow(), -1);
    EXPECT_EQ(table.clickedColumn(), 1);
}

TEST_F(TableViewTest, ActionsGoToTheTargetAfterClicks)
{
    tavlo::test::ActionRecorder recorder;
    QList<int> clickedRows;
    // Reads the row while the action is running, which shows that clickedRow is already up to date
    // when the target is called.
    recorder.onAction = [&] { clickedRows << table.clickedRow(); };
    table.setTarget(&recorder);
    table.setAction(QStringLiteral("takeAction:"));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centerOfCell(0, 2));
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(recorder.lastSender, &table);

    // The first click of a double click sends the action, the second the double action.
    table.setDoubleAction(QStringLiteral("takeAction:"));
    tavlo::test::doubleClick(table.viewport(), centerOfCell(1, 4));
    // One action from the single click on row 2, then an action and a double action from the two
    // clicks on row 4: 1 + 2 = 3.
    EXPECT_EQ(recorder.count, 3);
    EXPECT_EQ(clickedRows, (QList<int>{2, 4, 4}));
}

TEST_F(TableViewTest, ReloadKeepsSelectedRowsThatStillExist)
{
    // Shares the behaviour of RowsOwner and adds the optional selection notification, which it has
    // to announce through the responds method.
    struct SelectionCounter : RowsOwner {
        int changes = 0;
        bool respondsToTableViewSelectionDidChange() const override { return true; }
        void tableViewSelectionDidChange(TableView*) override { ++changes; }
    } counter;
    counter.rows = owner.rows;
    table.setDelegate(&counter);
    table.setDataSource(&counter);

    table.selectRowIndexesByExtendingSelection({2, 40}, false);
    // Two rows were selected in one call, and that counts as one change.
    EXPECT_EQ(counter.changes, 1);
    counter.rows = counter.rows.mid(0, 10);
    table.reloadData();
    // Rows 0 to 9 remain, so row 2 stays selected and row 40 is dropped, which is the second
    // change.
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{2});
    EXPECT_EQ(counter.changes, 2);

    table.reloadData();
    EXPECT_EQ(counter.changes, 2) << "an unchanged selection sends no notification";

    table.setAllowsMultipleSelection(false);
    table.selectRowIndexesByExtendingSelection({1, 3}, false);
    // With multiple selection off, the last of the given rows is kept.
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{3});
    table.setAllowsEmptySelection(false);
    table.deselectAll(nullptr);
    // Deselecting everything would leave the selection empty, which is not allowed now, so row 3
    // stays.
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{3});
    // counter is local to this test and is gone before TearDown runs, so the table is handed back
    // to the fixture's owner first.
    table.setDelegate(&owner);
    table.setDataSource(&owner);
}

struct DropCase {
    const char* name;
    int yInRow; // pixels from the top of row 2; rows are 20 high
    int expectedRow;
    TableViewDropOperation expectedOperation;

    // Makes GoogleTest print the case by its name when it fails.
    friend void PrintTo(const DropCase& value, std::ostream* os) { *os << value.name; }
};

class TableViewDropTest : public TableViewTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(TableViewDropTest, ProposesDropsAboveAndOnRows)
{
    owner.answersDrops = true;
    const DropCase& drop = GetParam();
    QMimeData data;
    DraggingInfo info;
    info.draggingPasteboard = &data;
    // Both operations are offered, and the expected answer is the move.
    info.draggingSourceOperationMask = Qt::MoveAction | Qt::CopyAction;
    info.draggingLocation = QPoint(10, table.rectOfRow(2).top() + drop.yInRow);

    EXPECT_EQ(table.draggingUpdated(info), Qt::MoveAction);
    // The proposal is kept in the table between calls, so the target can be read back after the
    // update.
    EXPECT_EQ(table.dropRow(), drop.expectedRow);
    EXPECT_EQ(table.dropOperation(), drop.expectedOperation);
    EXPECT_TRUE(table.isShowingDropTarget());
    EXPECT_TRUE(table.performDragOperation(info));
    EXPECT_EQ(owner.calls.last(), QStringLiteral("accept:%1:%2")
                                      .arg(drop.expectedRow)
                                      .arg(RowsOwner::opName(drop.expectedOperation)));
    // Performing the drop ends the highlight as well.
    EXPECT_FALSE(table.isShowingDropTarget());
}

// The top and bottom quarters of a 20 pixel row are 5 pixels each, and the middle means on the
// row. At 18 the pointer is in the bottom quarter of row 2, which is the gap above row 3, so the
// row goes up by one and the operation is Above.
INSTANTIATE_TEST_SUITE_P(Positions, TableViewDropTest,
                         ::testing::Values(DropCase{"TopQuarter", 2, 2, TableViewDropOperation::Above},
                                           DropCase{"Middle", 10, 2, TableViewDropOperation::On},
                                           DropCase{"BottomQuarter", 18, 3, TableViewDropOperation::Above}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, DropValidationRetargetsAndRefuses)
{
    owner.answersDrops = true;
    QMimeData data;
    DraggingInfo info;
    info.draggingPasteboard = &data;
    info.draggingLocation = centerOfCell(0, 4);

    // A proposal onto a row becomes a drop above it.
    owner.validateDrop = [](TableView* tableView, int row, TableViewDropOperation op) {
        // The pointer is at the centre of row 4, so the proposal comes in as On.
        if (op == TableViewDropOperation::On)
            tableView->setDropRowDropOperation(row, TableViewDropOperation::Above);
        return Qt::CopyAction;
    };
    EXPECT_TRUE(table.performDragOperation(info));
    EXPECT_EQ(owner.calls.last(), QStringLiteral("accept:4:above"));

    owner.validateDrop = [](TableView*, int, TableViewDropOperation) { return Qt::IgnoreAction; };
    owner.calls.clear();
    EXPECT_FALSE(table.performDragOperation(info));
    // The list was cleared just before, so this also proves that a refused drop never reaches
    // accept.
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("validate:4:on")});

    // Below the last row: above the row after it.
    owner.rows = owner.rows.mid(0, 3);
    table.reloadData();
    owner.validateDrop = nullptr;
    info.draggingLocation = QPoint(10, 150);
    EXPECT_EQ(table.draggingUpdated(info), Qt::MoveAction);
    // Three rows are left, numbered 0 to 2, so 3 is one past the last and means the end of the
    // table.
    EXPECT_EQ(table.dropRow(), 3);
    EXPECT_EQ(table.dropOperation(), TableViewDropOperation::Above);

    owner.answersDrops = false;
    // An owner that does not answer drops turns the drag away even over a valid position.
    EXPECT_EQ(table.draggingUpdated(info), Qt::IgnoreAction);
}

TEST_F(TableViewTest, QtDropEventsReachTheDataSource)
{
    owner.answersDrops = true;
    QMimeData data;
    data.setText(QStringLiteral("dragged"));
    const QPoint point = centerOfCell(0, 1);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    // sendEvent delivers at once, so the event can be checked on the next line. The viewport is
    // the receiver because a scroll area takes its mouse and drag events there.
    QCoreApplication::sendEvent(table.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(table.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    // Copy and move are both possible here, and the table has to write its choice back into the
    // event for Qt to see it.
    EXPECT_EQ(move.dropAction(), Qt::MoveAction);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(table.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(owner.calls.last(), QStringLiteral("accept:1:on"));
}

TEST_F(TableViewTest, DraggedRowsCarryOneItemPerRowThatGivesOne)
{
    EXPECT_EQ(table.mimeDataForDraggedRows({0, 1}), nullptr) << "no writer, no drag";

    owner.answersWriter = true;
    owner.rowIsDraggable = [](int row) { return row != 1; };
    // The caller owns the returned data, so it is held in a unique_ptr.
    std::unique_ptr<QMimeData> data(table.mimeDataForDraggedRows({0, 1, 2}));
    ASSERT_NE(data, nullptr);
    DraggingInfo info;
    info.draggingPasteboard = data.get();
    const QList<const QMimeData*> items = info.pasteboardItems();
    // Row 1 gives no item and leaves no empty place: rows 0 and 2 become items 0 and 1.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("row 0"));
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("row 2"));
    EXPECT_EQ(data->text(), QStringLiteral("row 0")) << "the first item stands for the drag outside";

    owner.rowIsDraggable = [](int) { return false; };
    // When no row gives an item, the result is null and not an empty QMimeData, the same as
    // without a writer.
    EXPECT_EQ(table.mimeDataForDraggedRows({0}), nullptr);
}

} // namespace
