#pragma once

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVOutlineViewProtocols.h"
#include "controls/lists/HVTableViewProtocols.h"
#include "controls/lists/OutlineView.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "controls/lists/TableView.h"

#include <QKeyEvent>
#include <QMenu>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include <ostream>

// Readable failures for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Googletest looks for PrintTo in the namespace of the printed type, so these overloads have to
// stay in the global namespace, where Qt's strings live.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

#include <QTest>

namespace tavlo::test {

// A double click as a window system delivers it: QTest's own sends only the second press.
inline void doubleClick(QWidget* widget, const QPoint& point, Qt::KeyboardModifiers modifiers = {})
{
    // The double-click event takes the place of the second press, so these four events make up two
    // whole clicks. The widget can select on the first and act on the second.
    QTest::mousePress(widget, Qt::LeftButton, modifiers, point);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, point);
    QTest::mouseDClick(widget, Qt::LeftButton, modifiers, point);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, point);
}

// A text cell from the table's reuse queue, or a new one; counts the new ones.
inline QWidget* textCell(controls::TableViewBase* table, const QString& text, int* created)
{
    // The identifier must be the same as the one given to makeTextCell() below, or no cell would
    // ever be found again in the queue. With none waiting, the cast gives null and a new cell is
    // made.
    auto* cell = qobject_cast<controls::TableCellView*>(table->makeViewWithIdentifier(QStringLiteral("text")));
    if (!cell) {
        cell = controls::TableCellView::makeTextCell(QStringLiteral("text"));
        // The counter is optional and may be null. Reused cells leave it alone, so a test can tell
        // reuse from creation.
        if (created)
            ++*created;
    }
    // Set for new and reused cells alike, since a reused one still carries the text of its former
    // row.
    cell->textField()->setText(text);
    return cell;
}

inline QString keyName(const QKeyEvent* event)
{
    // Return gives its carriage return and X gives x, while a key without text gives its number:
    // the down arrow is logged as 16777237. Tests build the same text with int(Qt::Key_Down).
    return event->text().isEmpty() ? QString::number(event->key()) : event->text();
}

// Rows of text for a table, with the optional hooks switched on one by one;
// records what the table asks.
class RowsOwner : public controls::HVTableDataSource, public controls::HVTableViewDelegate {
public:
    // Read afresh at each question, so a test that changes it has to tell the table to reload.
    QStringList rows;
    // The log, in the order of the questions. Row counts, cell views and the respondsTo... checks
    // are not logged.
    QStringList calls;
    int cellsCreated = 0;

    // The answers... flags say whether a hook is claimed at all; the ...Answer values are what it
    // returns once claimed. An unclaimed hook and one that agrees can thus be tested apart.
    bool answersCreate = false;
    bool answersRemove = false;
    bool answersHandledKeyDown = false;
    // False is the neutral value here, as it lets the key go on to the table. The other answers
    // start as true, which permits the action.
    bool handledKeyDownAnswer = false;
    bool answersKeyDown = false;
    bool answersKeyUp = false;
    bool answersShouldDelete = false;
    bool shouldDeleteAnswer = true;
    bool answersAutoSelect = false;
    bool autoSelectAnswer = true;
    bool answersMenu = false;
    QMenu* menu = nullptr;
    bool answersShouldEdit = false;
    bool shouldEditAnswer = true;
    // Switches validating and accepting together, as a drop needs both.
    bool answersDrops = false;
    // May stay empty, in which case each proposed drop is allowed as a move.
    std::function<Qt::DropAction(controls::TableView*, int, controls::TableViewDropOperation)> validateDrop;
    bool answersWriter = false;
    // Consulted only once answersWriter is on; by default each row can be dragged.
    std::function<bool(int)> rowIsDraggable = [](int) { return true; };

    int numberOfRowsInTableView(controls::TableView*) override { return int(rows.size()); }
    QWidget* tableViewViewForTableColumnRow(controls::TableView* table, controls::TableColumn* column,
                                            int row) override
    {
        // value() gives an empty string for a row outside the list, so a late question does no
        // harm. Row b in column name reads b/name, and without a column the text is just b.
        return textCell(table, rows.value(row) + (column ? QStringLiteral("/") + column->identifier() : QString()),
                        &cellsCreated);
    }

    bool respondsToCreateItemForTableView() const override { return answersCreate; }
    void createItemForTableView(controls::TableView*) override { calls << QStringLiteral("create"); }
    bool respondsToTableViewRemoveRows() const override { return answersRemove; }
    void tableViewRemoveRows(controls::TableView*, const QList<int>& removed) override
    {
        // The rows are named but stay in the list, so the same selection can be deleted again in
        // one test.
        calls << QStringLiteral("remove:%1").arg(joined(removed));
    }
    bool respondsToTableViewHandledKeyDown() const override { return answersHandledKeyDown; }
    bool tableViewHandledKeyDown(controls::TableView*, QKeyEvent* event) override
    {
        calls << QStringLiteral("handledKeyDown:%1").arg(keyName(event));
        return handledKeyDownAnswer;
    }
    bool respondsToTableViewKeyDown() const override { return answersKeyDown; }
    void tableViewKeyDown(controls::TableView*, QKeyEvent* event) override
    {
        calls << QStringLiteral("keyDown:%1").arg(keyName(event));
    }
    bool respondsToTableViewKeyUp() const override { return answersKeyUp; }
    void tableViewKeyUp(controls::TableView*, QKeyEvent* event) override
    {
        calls << QStringLiteral("keyUp:%1").arg(keyName(event));
    }
    bool respondsToTableViewShouldDeleteRows() const override { return answersShouldDelete; }
    bool tableViewShouldDeleteRows(controls::TableView*, const QList<int>& asked) override
    {
        calls << QStringLiteral("shouldDelete:%1").arg(joined(asked));
        return shouldDeleteAnswer;
    }
    bool respondsToTableViewShouldAutoSelectOnRightMouseDownOnRow() const override { return answersAutoSelect; }
    // The row arrives unsigned, unlike in the other hooks, so the -1 for a place outside the rows
    // can't be expressed here.
    bool tableViewShouldAutoSelectOnRightMouseDownOnRow(controls::TableView*, unsigned row) override
    {
        calls << QStringLiteral("autoSelect:%1").arg(row);
        return autoSelectAnswer;
    }
    bool respondsToTableViewContextMenuForClickedRow() const override { return answersMenu; }
    QMenu* tableViewContextMenuForClickedRow(controls::TableView*, int row) override
    {
        calls << QStringLiteral("menu:%1").arg(row);
        // Null unless the test supplies a menu. The owner keeps a borrowed pointer and never
        // deletes it.
        return menu;
    }
    bool respondsToTableViewShouldEditTableColumnRow() const override { return answersShouldEdit; }
    bool tableViewShouldEditTableColumnRow(controls::TableView*, controls::TableColumn*, int row) override
    {
        calls << QStringLiteral("shouldEdit:%1").arg(row);
        return shouldEditAnswer;
    }
    bool respondsToTableViewValidateDropProposedRowProposedDropOperation() const override { return answersDrops; }
    Qt::DropAction tableViewValidateDropProposedRowProposedDropOperation(controls::TableView* table,
                                                                         const controls::DraggingInfo&, int row,
                                                                         controls::TableViewDropOperation op) override
    {
        // Logs the proposal before the test's own function runs, for example validate:2:above, so
        // a refused drop shows up too.
        calls << QStringLiteral("validate:%1:%2").arg(row).arg(opName(op));
        return validateDrop ? validateDrop(table, row, op) : Qt::MoveAction;
    }
    bool respondsToTableViewAcceptDropRowDropOperation() const override { return answersDrops; }
    bool tableViewAcceptDropRowDropOperation(controls::TableView*, const controls::DraggingInfo&, int row,
                                             controls::TableViewDropOperation op) override
    {
        calls << QStringLiteral("accept:%1:%2").arg(row).arg(opName(op));
        return true;
    }
    bool respondsToTableViewPasteboardWriterForRow() const override { return answersWriter; }
    QMimeData* tableViewPasteboardWriterForRow(controls::TableView*, int row) override
    {
        // Refuses before any data is created. Null means that this row offers nothing to drag.
        if (!rowIsDraggable(row))
            return nullptr;
        // Created without a parent and not kept here, so it is the caller's to delete.
        auto* data = new QMimeData;
        data->setText(rows.value(row));
        return data;
    }

    static QString opName(controls::TableViewDropOperation op)
    {
        return op == controls::TableViewDropOperation::On ? QStringLiteral("on") : QStringLiteral("above");
    }
    // Commas without spaces, as in 1,2; the expected strings in the tests depend on this form. An
    // empty list gives an empty string.
    static QString joined(const QList<int>& numbers)
    {
        QStringList parts;
        for (int number : numbers)
            parts << QString::number(number);
        return parts.join(',');
    }
};

// A node of the tree an outline shows.
struct Node {
    QString title;
    // Set apart from the children: a node with children but without this flag is reported as not
    // expandable, and an empty one can be expandable.
    bool expandable = false;
    // Null for a root. It points back without owning, since the parent owns its children.
    Node* parent = nullptr;
    // Held by pointer so that a node keeps its address when the vector grows. The outline knows
    // its items by these addresses.
    std::vector<std::unique_ptr<Node>> children;

    // Appends a child and returns it for further calls, as in adding hidden below closed. The
    // result is borrowed and lasts as long as it stays in children. Since the child stores this as
    // its parent, a node must not move once it has children.
    Node* add(const QString& childTitle, bool childExpandable = false)
    {
        children.push_back(std::make_unique<Node>());
        Node* child = children.back().get();
        child->title = childTitle;
        child->expandable = childExpandable;
        child->parent = this;
        return child;
    }
};

inline Node* nodeOf(controls::OutlineItem item)
{
    // Undoes the conversion made when a Node pointer is handed out as an item. Null stays null,
    // which the drop hook relies on for the root.
    return static_cast<Node*>(item);
}

// Follows the order of the list, so open before closed gives open,closed. Each item is
// dereferenced, so the null item for the root must not be in it.
inline QString titles(const QList<controls::OutlineItem>& items)
{
    QStringList parts;
    for (controls::OutlineItem item : items)
        parts << nodeOf(item)->title;
    return parts.join(',');
}

// An outline's data source and delegate over a tree of nodes, with the
// optional hooks switched on one by one; records what the outline asks.
class TreeOwner : public controls::HVOutlineViewDataSource, public controls::HVOutlineViewDelegate {
public:
    // Never a row itself: the outline means it by a null item, and its children are the top-level
    // rows.
    Node root;
    QStringList calls;
    int cellsCreated = 0;

    bool answersCreate = false;
    // The outline allows indenting only if this and answersUnindent are both on when the owner is
    // set as its data source.
    bool answersIndent = false;
    bool answersUnindent = false;
    bool answersRemove = false;
    bool answersKeyDown = false;
    bool answersKeyUp = false;
    bool answersMenu = false;
    QMenu* menu = nullptr;
    // Lets a test look at the outline at the moment it asks for a menu. May stay empty.
    std::function<void(controls::OutlineView*)> onMenu;
    bool answersShouldSelect = false;
    std::function<bool(Node*)> shouldSelect = [](Node*) { return true; };
    // Controls only whether the hook is claimed. isGroup gives its answer even while this is
    // false, if the outline asks anyway.
    bool answersGroup = false;
    std::function<bool(Node*)> isGroup = [](Node*) { return false; };
    bool answersDrops = false;
    // Receives null for a drop at the top level, so a test's function must check the node before
    // using it.
    std::function<Qt::DropAction(controls::OutlineView*, Node*, int)> validateDrop;

    int outlineViewNumberOfChildrenOfItem(controls::OutlineView*, controls::OutlineItem item) override
    {
        return int(node(item)->children.size());
    }
    controls::OutlineItem outlineViewChildOfItem(controls::OutlineView*, int index, controls::OutlineItem item) override
    {
        // at() throws for an index outside the children instead of reading past them.
        return node(item)->children.at(size_t(index)).get();
    }
    bool outlineViewIsItemExpandable(controls::OutlineView*, controls::OutlineItem item) override
    {
        return node(item)->expandable;
    }
    QWidget* outlineViewViewForTableColumnItem(controls::OutlineView* outline, controls::TableColumn*,
                                               controls::OutlineItem item) override
    {
        // The column is ignored, so a second column would show the same title again.
        return textCell(outline, node(item)->title, &cellsCreated);
    }

    bool respondsToCreateItemForOutlineView() const override { return answersCreate; }
    void createItemForOutlineView(controls::OutlineView*) override { calls << QStringLiteral("create"); }
    bool respondsToOutlineViewIndentItems() const override { return answersIndent; }
    void outlineViewIndentItems(controls::OutlineView*, const QList<controls::OutlineItem>& items) override
    {
        // Only the titles are noted and the tree is left alone, so the visible rows don't change
        // after an indent.
        calls << QStringLiteral("indent:%1").arg(titles(items));
    }
    bool respondsToOutlineViewUnindentItems() const override { return answersUnindent; }
    void outlineViewUnindentItems(controls::OutlineView*, const QList<controls::OutlineItem>& items) override
    {
        calls << QStringLiteral("unindent:%1").arg(titles(items));
    }
    bool respondsToOutlineViewRemoveItems() const override { return answersRemove; }
    void outlineViewRemoveItems(controls::OutlineView*, const QList<controls::OutlineItem>& items) override
    {
        calls << QStringLiteral("remove:%1").arg(titles(items));
    }
    bool respondsToOutlineViewKeyDown() const override { return answersKeyDown; }
    void outlineViewKeyDown(controls::OutlineView*, QKeyEvent* event) override
    {
        calls << QStringLiteral("keyDown:%1").arg(keyName(event));
    }
    bool respondsToOutlineViewKeyUp() const override { return answersKeyUp; }
    void outlineViewKeyUp(controls::OutlineView*, QKeyEvent* event) override
    {
        calls << QStringLiteral("keyUp:%1").arg(keyName(event));
    }
    bool respondsToOutlineViewContextMenuForClickedRow() const override { return answersMenu; }
    QMenu* outlineViewContextMenuForClickedRow(controls::OutlineView* outline, int row) override
    {
        calls << QStringLiteral("menu:%1").arg(row);
        // Runs after the log entry and before the menu is returned, so it sees the state in which
        // the menu is built.
        if (onMenu)
            onMenu(outline);
        return menu;
    }
    bool respondsToOutlineViewShouldSelectItem() const override { return answersShouldSelect; }
    bool outlineViewShouldSelectItem(controls::OutlineView*, controls::OutlineItem item) override
    {
        // Logged whatever the answer turns out to be, so a test sees which rows were asked about,
        // refused ones included.
        calls << QStringLiteral("shouldSelect:%1").arg(node(item)->title);
        return shouldSelect(node(item));
    }
    bool respondsToOutlineViewIsGroupItem() const override { return answersGroup; }
    bool outlineViewIsGroupItem(controls::OutlineView*, controls::OutlineItem item) override
    {
        // Left out of the log, so group questions never show up among the expected calls.
        return isGroup(node(item));
    }
    bool respondsToOutlineViewValidateDropProposedItemProposedChildIndex() const override { return answersDrops; }
    Qt::DropAction outlineViewValidateDropProposedItemProposedChildIndex(controls::OutlineView* outline,
                                                                         const controls::DraggingInfo&,
                                                                         controls::OutlineItem item,
                                                                         int index) override
    {
        // The log writes root for a null item, as in validate:root:0, while validateDrop below
        // gets the null itself. The answer is a move when no function is set.
        calls << QStringLiteral("validate:%1:%2").arg(item ? node(item)->title : QStringLiteral("root")).arg(index);
        return validateDrop ? validateDrop(outline, nodeOf(item), index) : Qt::MoveAction;
    }
    bool respondsToOutlineViewAcceptDropItemChildIndex() const override { return answersDrops; }
    bool outlineViewAcceptDropItemChildIndex(controls::OutlineView*, const controls::DraggingInfo&,
                                             controls::OutlineItem item, int index) override
    {
        calls << QStringLiteral("accept:%1:%2").arg(item ? node(item)->title : QStringLiteral("root")).arg(index);
        // Accepts without moving a node, so a test judges a drop by the log and not by the tree.
        return true;
    }

private:
    // The one place where a null item becomes the root, so the questions about children need no
    // special case for the top level.
    Node* node(controls::OutlineItem item) { return item ? nodeOf(item) : &root; }
};

} // namespace tavlo::test
