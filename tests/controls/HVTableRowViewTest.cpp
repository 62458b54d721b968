/*
 * Checks how row views supplied by a delegate are drawn, owned and reused, and how a cell view's
 * outlets behave. The outline tests build the same small tree twice, once with a delegate that
 * supplies row views and once with one that declines, and compare pixels grabbed from both. Layout
 * comes first: data source, delegate, expansion, selection and tiling, then the grab. The
 * delegates ask the outline or table for a queued row view before making one, and count or record
 * what they are asked. As the views hold pointers to delegates they don't own, these are detached
 * at the end of each test.
 */
#include "lists/ListTestSupport.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/HVTableRowView.h"
#include "controls/lists/HVTableView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>

using controls::HVOutlineView;
using controls::HVTableCellView;
using controls::HVTableRowView;
using controls::OutlineItem;
using controls::OutlineView;
using controls::TableColumn;
using controls::TableRowView;
using tavlo::test::Node;
using tavlo::test::nodeOf;
using tavlo::test::TreeOwner;

namespace {

const QString kRowIdentifier = QStringLiteral("TaskRow");

// The shelves' way: a queued row view of the identifier, else a new one.
class RowViewTreeOwner : public TreeOwner {
public:
    // When false, the delegate reports that it doesn't supply row views, which gives the outline
    // drawn the standard way.
    bool answersRowViews = true;
    // Counts new objects only; a row view taken from the queue leaves it unchanged, which is how
    // reuse is shown.
    int rowViewsCreated = 0;
    // The titles in the order asked, one entry for each request, so a row asked for twice would
    // appear twice.
    QStringList askedFor;

    bool respondsToOutlineViewRowViewForItem() const override { return answersRowViews; }
    TableRowView* outlineViewRowViewForItem(OutlineView* outline, OutlineItem item) override
    {
        askedFor << nodeOf(item)->title;
        TableRowView* rowView = outline->makeRowViewWithIdentifier(kRowIdentifier);
        if (!rowView) {
            rowView = new HVTableRowView;
            // Without the identifier a returned row view could not be found by the lookup above,
            // and each request would make another.
            rowView->setIdentifier(kRowIdentifier);
            ++rowViewsCreated;
        }
        return rowView;
    }
};

// Two shelf outlines side by side, one with row views and one drawn the standard way.
class HVTableRowViewTest : public ::testing::Test {
protected:
    // Each tree has the groups Today, with two tasks, and Later, with none. With Today expanded
    // the rows are 0 Today, 1 call back, 2 write up and 3 Later, and the tests use these numbers.
    void SetUp() override
    {
        for (RowViewTreeOwner* owner : {&withRowViews, &standard}) {
            Node* group = owner->root.add(QStringLiteral("Today"), true);
            group->add(QStringLiteral("call back"));
            group->add(QStringLiteral("write up"));
            owner->root.add(QStringLiteral("Later"), true);
            owner->answersGroup = true;
            // A group is a node whose parent has no parent, that is, a direct child of the root.
            // The root fails the first half and the tasks the second.
            owner->isGroup = [](Node* node) { return node->parent && !node->parent->parent; };
        }
        // Set before attach, so the outline never gets a row view from this delegate.
        standard.answersRowViews = false;
        // The loop goes over the addresses of the fixture's pointers, so that the assignment sets
        // the members themselves.
        for (HVOutlineView** outline : {&rowViewOutline, &standardOutline}) {
            *outline = new HVOutlineView(&window);
            (*outline)->addTableColumn(new TableColumn(QStringLiteral("title")));
            (*outline)->setAlternatingRowColors(true);
            (*outline)->setGeometry(0, 0, 240, 160);
        }
        // The outlines are 240 wide, so this leaves a gap of 10 and the second ends at 490, inside
        // the 500 wide window.
        standardOutline->move(250, 0);
        attach(rowViewOutline, &withRowViews);
        attach(standardOutline, &standard);
        window.resize(500, 170);
        window.show();
    }

    // Members are destroyed in reverse order, so both owners go before the window and the outlines
    // in it. Clearing the pointers keeps the outlines from calling an owner that is gone.
    void TearDown() override
    {
        for (HVOutlineView* outline : {rowViewOutline, standardOutline}) {
            outline->setDelegate(nullptr);
            outline->setDataSource(nullptr);
        }
    }

    // The order matters: the item can be expanded only once the data source is there, and rows 0
    // and 1 are the group and its first task only after the expansion.
    static void attach(HVOutlineView* outline, RowViewTreeOwner* owner)
    {
        outline->setDataSource(owner);
        outline->setDelegate(owner);
        outline->expandItem(owner->root.children.front().get());
        // The group row and the first task selected: a group row stays opaque anyway.
        outline->selectRowIndexesByExtendingSelection({0, 1}, false);
        outline->tile();
    }

    // Grabs the viewport and not the whole outline, so that rectOfRow and the image share one
    // origin. Pixels and widget coordinates match at a device pixel ratio of 1.
    static QImage drawn(HVOutlineView* outline) { return outline->viewport()->grab().toImage(); }

    QWidget window;
    RowViewTreeOwner withRowViews;
    RowViewTreeOwner standard;
    HVOutlineView* rowViewOutline = nullptr;
    HVOutlineView* standardOutline = nullptr;
};

TEST_F(HVTableRowViewTest, GroupRowsAreOpaqueWithAGridLineAndEveryRowHasASeparator)
{
    const QImage image = drawn(rowViewOutline);
    const QImage standardImage = drawn(standardOutline);
    const QColor window = rowViewOutline->palette().color(QPalette::Window);
    const QColor grid = HVTableRowView::gridColor(rowViewOutline);
    // If the two colours were equal, the checks for the line and for the plain background could
    // not be told apart.
    ASSERT_NE(grid.rgb(), window.rgb());
    // Right of the cells' text, where only the row's background shows.
    const int x = image.width() - 4;

    const struct {
        const char* name;
        int row;
        bool group;
    } cases[] = {
        {"selected group row", 0, true},
        {"selected task", 1, false},
        {"alternate task", 2, false},
        {"unselected group row", 3, true},
    };
    for (const auto& c : cases) {
        const QRect row = rowViewOutline->rectOfRow(c.row);
        ASSERT_FALSE(row.isEmpty()) << c.name;
        const int middle = row.center().y();
        // QRect::bottom() is top + height - 1, the last pixel line inside the row: a row at 0 with
        // height 20 gives 19.
        const int bottom = row.bottom();
        if (c.group) {
            // Going through QColor makes the pixel's alpha opaque, so only the colour is compared.
            EXPECT_EQ(QColor(image.pixel(x, middle)).rgb(), window.rgb()) << c.name;
            EXPECT_NE(QColor(standardImage.pixel(x, middle)).rgb(), window.rgb()) << c.name << ": standard rows differ";
        }
        else {
            EXPECT_EQ(image.pixel(x, middle), standardImage.pixel(x, middle))
                << c.name << ": the standard background and selection";
        }
        EXPECT_EQ(QColor(image.pixel(x, bottom)).rgb(), grid.rgb()) << c.name << ": the line along the bottom";
        EXPECT_EQ(QColor(image.pixel(2, bottom)).rgb(), grid.rgb()) << c.name << ": from the left edge";
        EXPECT_NE(QColor(standardImage.pixel(x, bottom)).rgb(), grid.rgb()) << c.name;
        // The line is one pixel: the row's pixel above it is not grid-coloured.
        EXPECT_NE(QColor(image.pixel(x, bottom - 1)).rgb(), grid.rgb()) << c.name;
    }
}

TEST_F(HVTableRowViewTest, TheDelegateSuppliesTheRowViewsAndGetsThemBackForReuse)
{
    // The image is not needed; drawing makes sure that the visible rows have asked for their row
    // views.
    drawn(rowViewOutline);
    EXPECT_EQ(withRowViews.askedFor,
              (QStringList{QStringLiteral("Today"), QStringLiteral("call back"), QStringLiteral("write up"),
                           QStringLiteral("Later")}));
    const int created = withRowViews.rowViewsCreated;
    EXPECT_EQ(created, 4);
    for (int row = 0; row < 4; ++row) {
        TableRowView* rowView = rowViewOutline->rowViewAtRow(row, false);
        ASSERT_NE(rowView, nullptr) << row;
        EXPECT_EQ(rowView->identifier(), kRowIdentifier);
        EXPECT_EQ(rowView->parent(), rowViewOutline) << "the outline owns what it was given";
        // Rows 0 and 3 are the groups, and rows 0 and 1 were selected in attach; the row views
        // must carry both states.
        EXPECT_EQ(rowView->isGroupRowStyle(), row == 0 || row == 3) << row;
        EXPECT_EQ(rowView->isSelected(), row <= 1) << row;
    }
    EXPECT_EQ(standardOutline->rowViewAtRow(0, true), nullptr);

    // Collapsing and expanding changes the rows: the row views come back from the queue.
    Node* group = withRowViews.root.children.front().get();
    rowViewOutline->collapseItem(group);
    rowViewOutline->expandItem(group);
    // Cleared after the rows have changed, so the four requests counted below come from the next
    // drawing.
    withRowViews.askedFor.clear();
    drawn(rowViewOutline);
    EXPECT_EQ(withRowViews.askedFor.size(), 4);
    EXPECT_EQ(withRowViews.rowViewsCreated, created);
    EXPECT_EQ(dynamic_cast<HVTableRowView*>(rowViewOutline->rowViewAtRow(0, false))->firstBaselineOffsetFromTop(), 0);
}

// A table's delegate supplies row views the same way.
class RowViewRowsOwner : public tavlo::test::RowsOwner {
public:
    bool respondsToTableViewRowViewForRow() const override { return true; }
    // The row number is ignored, as every row gets the same kind of view.
    TableRowView* tableViewRowViewForRow(controls::TableView* table, int) override
    {
        TableRowView* rowView = table->makeRowViewWithIdentifier(kRowIdentifier);
        if (!rowView) {
            rowView = new HVTableRowView;
            rowView->setIdentifier(kRowIdentifier);
        }
        return rowView;
    }
};

TEST(HVTableRowViewTableTest, ATableDrawsTheSeparatorsOfItsDelegatesRowViews)
{
    // Declared before the table and so destroyed after it.
    RowViewRowsOwner owner;
    owner.rows = {QStringLiteral("one"), QStringLiteral("two")};
    controls::HVTableView table;
    table.addTableColumn(new TableColumn(QStringLiteral("name")));
    table.resize(200, 100);
    table.setDataSource(&owner);
    table.setDelegate(&owner);
    table.show();
    table.tile();
    const QImage image = table.viewport()->grab().toImage();
    const QColor grid = HVTableRowView::gridColor(&table);
    for (int row = 0; row < 2; ++row) {
        EXPECT_NE(qobject_cast<HVTableRowView*>(table.rowViewAtRow(row, false)), nullptr) << row;
        EXPECT_EQ(QColor(image.pixel(image.width() - 4, table.rectOfRow(row).bottom())).rgb(), grid.rgb()) << row;
    }
    table.setDelegate(nullptr);
    table.setDataSource(nullptr);
}

TEST(HVTableCellViewTest, OutletsAnswerTheirViewsAndNullWhenUnconnectedOrGone)
{
    HVTableCellView cell;
    EXPECT_EQ(cell.secondaryTextField(), nullptr);
    EXPECT_EQ(cell.colorWell(), nullptr);
    EXPECT_EQ(cell.button9(), nullptr);
    EXPECT_EQ(cell.imageView1(), nullptr);

    auto* secondary = new QLineEdit(&cell);
    auto* flag = new QPushButton(&cell);
    cell.setSecondaryTextField(secondary);
    cell.setButton3(flag);
    EXPECT_EQ(cell.secondaryTextField(), secondary);
    EXPECT_EQ(cell.button3(), flag);
    EXPECT_EQ(cell.button2(), nullptr);
    // Connecting two outlets leaves the others null.
    EXPECT_EQ(cell.tertiaryTextField(), nullptr);
    // The references are weak.
    delete flag;
    EXPECT_EQ(cell.button3(), nullptr);
}

} // namespace
