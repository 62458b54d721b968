/*
 * Checks how an HVTableView turns keys, clicks, double clicks and menu requests into changes of
 * its own state and into questions to its owner. The fixture shows a table of four rows and two
 * columns, fed by a RowsOwner that is data source and delegate and logs the questions in calls.
 * Unlike the outline tests, these change the owner's flags after it is attached and expect the
 * table to follow at the next event. Two parameterized groups cover the keys and the reasons for
 * not editing.
 */
#include "ListTestSupport.h"

#include "controls/lists/HVTableView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

using controls::HVTableView;
using controls::TableCellView;
using controls::TableColumn;
using tavlo::test::RowsOwner;

namespace {

class HVTableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.rows = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
        table.addTableColumn(new TableColumn(QStringLiteral("name")));
        // The second column exists to have a cell that can't be edited; the first keeps the
        // default.
        auto* locked = new TableColumn(QStringLiteral("locked"));
        locked->setEditable(false);
        table.addTableColumn(locked);
        table.resize(300, 200);
        table.setDataSource(&owner);
        table.setDelegate(&owner);
        table.show();
        // The table is a window of its own here, and it has to be the active one before setFocus()
        // can make it the focus widget.
        QApplication::setActiveWindow(&table);
        table.setFocus();
    }

    // Cuts both links before the members are destroyed. The table is declared after the owner and
    // so goes first, but it no longer has an owner to ask by then.
    void TearDown() override
    {
        table.setDelegate(nullptr);
        table.setDataSource(nullptr);
    }

    // The point is in viewport coordinates, so mouse events built from it must be sent to
    // table.viewport() and not to the table.
    QPoint centerOfCell(int column, int row) const { return table.frameOfCellAtColumnRow(column, row).center(); }
    QLineEdit* fieldAt(int column, int row)
    {
        auto* cell = qobject_cast<TableCellView*>(table.viewAtColumnRowMakeIfNecessary(column, row, false));
        return cell ? cell->textField() : nullptr;
    }

    RowsOwner owner;
    HVTableView table;
};

// One key with the state it meets. expectedCalls leaves out the handledKeyDown entry that comes
// first in every case.
struct KeyCase {
    const char* name;
    Qt::Key key;
    bool answersCreate;
    bool answersRemove;
    // When true, rows 1 and 2 are selected, which is why the removal cases expect remove:1,2.
    bool rowSelected;
    QStringList expectedCalls;

    friend void PrintTo(const KeyCase& value, std::ostream* os) { *os << value.name; }
};

class HVTableViewKeyTest : public HVTableViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HVTableViewKeyTest, KeysReachTheOwnerByCapability)
{
    const KeyCase& key = GetParam();
    owner.answersCreate = key.answersCreate;
    owner.answersRemove = key.answersRemove;
    owner.answersKeyDown = true;
    // The hook is claimed but its answer stays false, so the delegate sees each key and then lets
    // the table go on with it.
    owner.answersHandledKeyDown = true;
    if (key.rowSelected)
        table.selectRowIndexesByExtendingSelection({1, 2}, false);
    QTest::keyClick(&table, key.key);
    // Stops the test here if nothing was logged, because first() on the next line needs a list
    // that is not empty.
    ASSERT_FALSE(owner.calls.isEmpty());
    EXPECT_TRUE(owner.calls.first().startsWith(QStringLiteral("handledKeyDown:")));
    // Skips the first entry and compares all that follows. keyUp is not answered, so the release
    // half of keyClick adds nothing.
    EXPECT_EQ(owner.calls.mid(1), key.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HVTableViewKeyTest,
    ::testing::Values(
        KeyCase{"ReturnCreates", Qt::Key_Return, true, false, false, {QStringLiteral("create")}},
        KeyCase{"EnterCreates", Qt::Key_Enter, true, false, false, {QStringLiteral("create")}},
        // Return and Enter never reach the delegate's keyDown.
        KeyCase{"ReturnWithoutCreateDoesNothing", Qt::Key_Return, false, false, false, {}},
        KeyCase{"BackspaceRemovesSelectedRows", Qt::Key_Backspace, false, true, true, {QStringLiteral("remove:1,2")}},
        KeyCase{"ForwardDeleteRemovesSelectedRows", Qt::Key_Delete, false, true, true, {QStringLiteral("remove:1,2")}},
        // The delete keys are swallowed when nothing can be removed.
        KeyCase{"BackspaceWithoutSelection", Qt::Key_Backspace, false, true, false, {}},
        KeyCase{"BackspaceWithoutRemoveRows", Qt::Key_Backspace, false, false, true, {}},
        KeyCase{"LettersReachKeyDown", Qt::Key_A, true, true, true, {QStringLiteral("keyDown:a")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HVTableViewTest, HandledKeyDownComesFirstAndArrowsMoveTheSelection)
{
    owner.answersHandledKeyDown = true;
    // An answer of true ends the handling: neither create nor keyDown is logged, though both are
    // switched on.
    owner.handledKeyDownAnswer = true;
    owner.answersCreate = true;
    owner.answersKeyDown = true;
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("handledKeyDown:\r")});

    owner.handledKeyDownAnswer = false;
    owner.calls.clear();
    // With the answer back at false the arrow moves the selection from row 1 to row 2 in the table
    // itself, and the delegate's keyDown is not asked.
    table.selectRowIndexesByExtendingSelection({1}, false);
    QTest::keyClick(&table, Qt::Key_Down);
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{2});
    EXPECT_FALSE(owner.calls.contains(QStringLiteral("keyDown:%1").arg(int(Qt::Key_Down))));

    // Key releases go to keyUp when answered.
    owner.answersKeyUp = true;
    owner.calls.clear();
    QTest::keyRelease(&table, Qt::Key_B);
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("keyUp:b")});

    // A key without characters takes the other-key path; a lone modifier is no key press.
    owner.calls.clear();
    QTest::keyClick(&table, Qt::Key_VolumeUp);
    // keyClick sends a press and a release, hence three entries: two for the press in fixed order,
    // one for the release. The key has no text, so its number is logged in place of a character.
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("handledKeyDown:%1").arg(int(Qt::Key_VolumeUp)),
                                        QStringLiteral("keyDown:%1").arg(int(Qt::Key_VolumeUp)),
                                        QStringLiteral("keyUp:%1").arg(int(Qt::Key_VolumeUp))}));
    owner.calls.clear();
    QTest::keyClick(&table, Qt::Key_Shift);
    EXPECT_EQ(owner.calls, QStringList());
}

TEST_F(HVTableViewTest, DeletionAsksTheDelegateOnlyWhenRowsCanBeRemoved)
{
    // The owner logs a removal but keeps its rows, so rows 0 and 3 stay selected through all four
    // deletions below.
    table.selectRowIndexesByExtendingSelection({0, 3}, true);
    owner.answersShouldDelete = true;
    owner.shouldDeleteAnswer = false;
    table.deleteBackward(nullptr);
    EXPECT_TRUE(owner.calls.isEmpty()) << "without removeRows the delegate is not asked";

    // With removal possible, the refusal is what stops it: the question is logged and no remove
    // follows.
    owner.answersRemove = true;
    table.deleteBackward(nullptr);
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("shouldDelete:0,3")});

    owner.shouldDeleteAnswer = true;
    owner.calls.clear();
    table.deleteBackward(nullptr);
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("shouldDelete:0,3"), QStringLiteral("remove:0,3")}));

    // A delegate that does not answer the question counts as agreeing, and the rows are removed at
    // once.
    owner.answersShouldDelete = false;
    owner.calls.clear();
    table.deleteBackward(nullptr);
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("remove:0,3")});
}

TEST_F(HVTableViewTest, DoubleClickEditsASelectedEditableCell)
{
    // The first click selects the row, the second edits its cell.
    QLineEdit* field = fieldAt(0, 1);
    ASSERT_NE(field, nullptr);
    // Sent to the text field and not to the viewport, as a real click on the title would be.
    tavlo::test::doubleClick(field, QPoint(4, 4));
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{1});
    EXPECT_EQ(table.editedRow(), 1);
    EXPECT_EQ(table.editedColumn(), 0);
    EXPECT_EQ(QApplication::focusWidget(), field);
    // Row 1 holds b and the column is called name, so the cell reads b/name. All of it is selected
    // when editing starts, ready to be typed over.
    EXPECT_EQ(field->selectedText(), QStringLiteral("b/name"));

    // Return in the field ends the editing and does not reach the table's keys.
    owner.answersCreate = true;
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(table.editedRow(), -1);
    EXPECT_EQ(QApplication::focusWidget(), &table);
    EXPECT_EQ(owner.calls, QStringList());
}

// A cell together with the one circumstance that must keep it from being edited.
struct NoEditCase {
    const char* name;
    int column;
    int row; // -1: below the rows
    bool preselect;
    bool delegateRefuses;

    friend void PrintTo(const NoEditCase& value, std::ostream* os) { *os << value.name; }
};

class HVTableViewNoEditTest : public HVTableViewTest, public ::testing::WithParamInterface<NoEditCase> {};

TEST_P(HVTableViewNoEditTest, EditDoubleClickedCellDoesNothing)
{
    const NoEditCase& edit = GetParam();
    owner.answersShouldEdit = true;
    // The delegate agrees except in its own case, so in the others the refusal has to come from
    // the selection, the position or the column.
    owner.shouldEditAnswer = !edit.delegateRefuses;
    const QPoint point = edit.row >= 0 ? centerOfCell(edit.column, edit.row) : QPoint(40, 180);
    if (edit.preselect)
        table.selectRowIndexesByExtendingSelection({edit.row}, false);
    // Click state without the click's own selection.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), table.viewport()->mapToGlobal(QPointF(point)),
                      Qt::RightButton, Qt::RightButton, {});
    QCoreApplication::sendEvent(table.viewport(), &press);
    if (!edit.preselect)
        table.deselectAll(nullptr);
    table.editDoubleClickedCell(nullptr);
    EXPECT_EQ(table.editedRow(), -1);
}

// UnselectedRow takes an editable cell, ColumnNotEditable and DelegateRefuses a selected row, so
// each case differs from an editable cell in one respect. OutsideTheRows presses at y 180, below
// the four rows.
INSTANTIATE_TEST_SUITE_P(Cases, HVTableViewNoEditTest,
                         ::testing::Values(NoEditCase{"UnselectedRow", 0, 2, false, false},
                                           NoEditCase{"OutsideTheRows", 0, -1, false, false},
                                           NoEditCase{"ColumnNotEditable", 1, 2, true, false},
                                           NoEditCase{"DelegateRefuses", 0, 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HVTableViewTest, DoubleActionDefaultsToEditingAndCanBeReplaced)
{
    EXPECT_EQ(table.doubleAction(), QStringLiteral("editDoubleClickedCell:"));
    table.setDoubleAction(QStringLiteral("openItem:"));
    EXPECT_EQ(table.doubleAction(), QStringLiteral("openItem:"));
    // An empty string does not switch the double action off but brings the default back.
    table.setDoubleAction(QString());
    EXPECT_EQ(table.doubleAction(), QStringLiteral("editDoubleClickedCell:"));
    // The table performs it on itself, whatever the target.
    QObject elsewhere;
    // The target is a plain QObject without such a method, so the result of true can only come
    // from the table handling the action.
    EXPECT_TRUE(table.sendActionTo(QStringLiteral("editDoubleClickedCell:"), &elsewhere));
}

TEST_F(HVTableViewTest, RightClickSelectsTheRowUnlessTheDelegateRefuses)
{
    auto rightClick = [this](int row) {
        QTest::mousePress(table.viewport(), Qt::RightButton, {}, centerOfCell(0, row));
        QTest::mouseRelease(table.viewport(), Qt::RightButton, {}, centerOfCell(0, row));
    };
    // Row 1 is part of the selection, so the click on it changes nothing, while row 3 is outside
    // and replaces both rows.
    table.selectRowIndexesByExtendingSelection({0, 1}, false);
    rightClick(1);
    EXPECT_EQ(table.selectedRowIndexes(), (QList<int>{0, 1})) << "a selected row keeps the multiple selection";
    rightClick(3);
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{3});

    owner.answersAutoSelect = true;
    owner.autoSelectAnswer = false;
    rightClick(2);
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{3});
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("autoSelect:2")});
    // The refusal concerns the selection alone: row 3 stays selected, yet the clicked row is 2,
    // which is the row a menu would be about.
    EXPECT_EQ(table.clickedRow(), 2);

    // On a title field the right click selects but never edits.
    owner.autoSelectAnswer = true;
    QLineEdit* field = fieldAt(0, 0);
    QTest::mousePress(field, Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{0});
    EXPECT_EQ(table.editedRow(), -1);
    EXPECT_NE(QApplication::focusWidget(), field);
}

TEST_F(HVTableViewTest, ContextMenuComesFromTheDelegateWhenItAnswers)
{
    QMenu own;
    own.addAction(QStringLiteral("Own"));
    table.setMenu(&own);
    const QPoint point = centerOfCell(0, 2);
    const QMouseEvent event(QEvent::MouseButtonPress, QPointF(point), QPointF(point), Qt::RightButton,
                            Qt::RightButton, {});
    // No delegate hook is on yet, so the table falls back to the menu set on it.
    EXPECT_EQ(table.menuForEvent(event), &own);

    // A delegate answering null suppresses the table's own menu.
    owner.answersMenu = true;
    EXPECT_EQ(table.menuForEvent(event), nullptr);
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("menu:2")});

    QMenu delegateMenu;
    delegateMenu.addAction(QStringLiteral("Delegate"));
    owner.menu = &delegateMenu;
    owner.calls.clear();
    const QPoint outside(40, 180);
    QContextMenuEvent request(QContextMenuEvent::Mouse, outside, table.viewport()->mapToGlobal(outside));
    QCoreApplication::sendEvent(table.viewport(), &request);
    // Below the rows the delegate is still asked, with -1 as the row, and its menu is the one that
    // opens.
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("menu:-1")});
    EXPECT_TRUE(delegateMenu.isVisible());
    EXPECT_FALSE(own.isVisible());
    // The menu is a local object and was opened as a popup, so it is closed before it goes out of
    // scope.
    delegateMenu.close();
}

} // namespace
