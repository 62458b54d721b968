/*
 * Drives OutlineView through a shown widget, with one TreeOwner serving as both data source and
 * delegate. The fixture is a template over the view class, so OutlineView and
 * UnindentedOutlineView run on the same tree: folder(first, second), other(inside), leaf, all
 * collapsed at the start. The tests compare row titles, cell frames and the calls the owner
 * records for drops. Each view is detached from the owner before it is destroyed.
 */
#include "ListTestSupport.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/OutlineView.h"
#include "controls/lists/UnindentedOutlineView.h"

#include <gtest/gtest.h>

#include <QTest>

using controls::DraggingInfo;
using controls::OutlineView;
using controls::TableCellView;
using controls::TableColumn;
using tavlo::test::Node;
using tavlo::test::TreeOwner;

namespace {

template <typename View>
class OutlineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = owner.root.add(QStringLiteral("folder"), true);
        folder->add(QStringLiteral("first"));
        folder->add(QStringLiteral("second"));
        other = owner.root.add(QStringLiteral("other"), true);
        other->add(QStringLiteral("inside"));
        owner.root.add(QStringLiteral("leaf"));
        outline.addTableColumn(new TableColumn(QStringLiteral("title")));
        outline.resize(300, 300);
        outline.setDataSource(&owner);
        outline.setDelegate(&owner);
        outline.show();
    }

    // Runs before the members are destroyed, so the view no longer refers to the owner when either
    // of them goes away.
    void TearDown() override
    {
        outline.setDelegate(nullptr);
        outline.setDataSource(nullptr);
    }

    QString shownTitles() const
    {
        QStringList parts;
        for (int row = 0; row < outline.numberOfRows(); ++row)
            parts << tavlo::test::nodeOf(outline.itemAtRow(row))->title;
        return parts.join(',');
    }

    // Declared before the view, so it is destroyed after it.
    TreeOwner owner;
    View outline;
    Node* folder = nullptr;
    Node* other = nullptr;
};

using OutlineViewTest = OutlineFixture<OutlineView>;

TEST_F(OutlineViewTest, ExpandsAndCollapsesItemsAsRows)
{
    EXPECT_EQ(shownTitles(), QStringLiteral("folder,other,leaf"));
    outline.selectItems({other});
    outline.expandItem(folder);
    EXPECT_EQ(shownTitles(), QStringLiteral("folder,first,second,other,leaf"));
    // other moves from row 1 to row 3 when the two children are inserted above it, so the
    // selection can't be kept as bare row numbers.
    EXPECT_EQ(tavlo::test::titles(outline.selectedItems()), QStringLiteral("other")) << "the selection follows its items";
    EXPECT_EQ(outline.levelForRow(1), 1);
    EXPECT_EQ(outline.parentForItem(folder->children[1].get()), folder);

    // Cells indent by level, after the triangle's place.
    const QRect top = outline.frameOfCellAtColumnRow(0, 0);
    const QRect child = outline.frameOfCellAtColumnRow(0, 1);
    EXPECT_EQ(child.left() - top.left(), outline.indentationPerLevel());
    // The indentation comes off the cell's width: the left edge moves and the right edge stays.
    EXPECT_EQ(child.right(), top.right());
    EXPECT_FALSE(outline.frameOfOutlineCellAtRow(0).isEmpty());
    EXPECT_TRUE(outline.frameOfOutlineCellAtRow(1).isEmpty()) << "leaves have no triangle";
    EXPECT_LE(outline.frameOfOutlineCellAtRow(0).right(), top.left());
    // The last argument, false, asks for an existing cell only, so a non-null result shows that
    // the expanded row already had its cell.
    auto* cell = qobject_cast<TableCellView*>(outline.viewAtColumnRowMakeIfNecessary(0, 1, false));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->geometry(), child);
    EXPECT_EQ(cell->textField()->text(), QStringLiteral("first"));

    outline.collapseItem(folder);
    EXPECT_EQ(shownTitles(), QStringLiteral("folder,other,leaf"));

    // A click on the triangle toggles the item.
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, outline.frameOfOutlineCellAtRow(1).center());
    EXPECT_EQ(shownTitles(), QStringLiteral("folder,other,inside,leaf"));
    EXPECT_TRUE(outline.isItemExpanded(other));
    // The click opened the item and left the selection as it was.
    EXPECT_EQ(tavlo::test::titles(outline.selectedItems()), QStringLiteral("other"));
}

TEST_F(OutlineViewTest, ReloadItemWithChildrenPicksUpNewChildren)
{
    outline.expandItem(folder);
    folder->add(QStringLiteral("third"));
    outline.reloadItem(folder);
    // reloadItem alone does not ask for the children again, so "third" stays out until the next
    // call, which passes true.
    EXPECT_EQ(shownTitles(), QStringLiteral("folder,first,second,other,leaf"));
    outline.reloadItemReloadChildren(folder, true);
    EXPECT_EQ(shownTitles(), QStringLiteral("folder,first,second,third,other,leaf"));
    folder->children.clear();
    outline.reloadData();
    // folder keeps its row although its children are gone.
    EXPECT_EQ(shownTitles(), QStringLiteral("folder,other,leaf"));
}

struct OutlineDropCase {
    const char* name;
    int row;      // the row the pointer is over, -1 below all rows
    int yInRow;   // rows are 20 high
    const char* expected;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const OutlineDropCase& value, std::ostream* os) { *os << value.name; }
};

// Adds the parameter to the fixture, so each case gets a fresh tree and view.
class OutlineViewDropTest : public OutlineViewTest, public ::testing::WithParamInterface<OutlineDropCase> {};

TEST_P(OutlineViewDropTest, ProposesAnItemAndAChildIndex)
{
    // Rows: folder, first, second, other, leaf.
    outline.expandItem(folder);
    owner.answersDrops = true;
    const OutlineDropCase& drop = GetParam();
    QMimeData data;
    DraggingInfo info;
    info.draggingPasteboard = &data;
    // The vertical position is measured from the row's own rectangle. For row -1 it is 30 pixels
    // below the bottom of row 4, the last row.
    info.draggingLocation = drop.row >= 0 ? QPoint(60, outline.rectOfRow(drop.row).top() + drop.yInRow)
                                          : QPoint(60, outline.rectOfRow(4).bottom() + 30);
    EXPECT_EQ(outline.draggingUpdated(info), Qt::MoveAction);
    EXPECT_EQ(owner.calls.last(), QString::fromLatin1(drop.expected));
}

// An index of -1 means on the item itself, other values are a gap between its children. The
// pointer near the top of "second" hits the gap after "first", so folder:1. Near the bottom of
// "second" the next row is "other", so the gap belongs to the root and gives root:1, not folder:2.
// Below all rows gives root:3, after the three top-level items.
INSTANTIATE_TEST_SUITE_P(Positions, OutlineViewDropTest,
                         ::testing::Values(OutlineDropCase{"OnAFolder", 3, 10, "validate:other:-1"},
                                           OutlineDropCase{"AboveAChild", 2, 2, "validate:folder:1"},
                                           OutlineDropCase{"BelowAnExpandedFolderIsItsFirstChild", 0, 18,
                                                           "validate:folder:0"},
                                           OutlineDropCase{"AfterTheLastChild", 2, 18, "validate:root:1"},
                                           OutlineDropCase{"BelowAllRows", -1, 0, "validate:root:3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutlineViewTest, DropValidationMayRetargetToTheWholeOutline)
{
    owner.answersDrops = true;
    owner.validateDrop = [](OutlineView* view, Node*, int) {
        // A null item with DropOnItemIndex names the whole outline, where the pointer in the
        // middle of row 0 would have meant folder.
        view->setDropItemDropChildIndex(nullptr, OutlineView::DropOnItemIndex);
        return Qt::CopyAction;
    };
    QMimeData data;
    DraggingInfo info;
    info.draggingPasteboard = &data;
    info.draggingLocation = QPoint(60, outline.rectOfRow(0).center().y());
    // No draggingUpdated came first: performDragOperation validates by itself, and the target set
    // by the validator is the one that gets accepted.
    EXPECT_TRUE(outline.performDragOperation(info));
    EXPECT_EQ(owner.calls.last(), QStringLiteral("accept:root:-1"));
}

using UnindentedOutlineViewTest = OutlineFixture<controls::UnindentedOutlineView>;

TEST_F(UnindentedOutlineViewTest, NonGroupRowsStartTwentyFivePointsFurtherLeft)
{
    owner.answersGroup = true;
    owner.isGroup = [](Node* node) { return node->title == QLatin1String("folder"); };
    // The outline was filled in SetUp, before the group answer was switched on, so it has to ask
    // again.
    outline.reloadData();
    outline.expandItem(folder);
    // The reference view shares the owner and the nodes, so frames of equal rows can be compared
    // directly.
    OutlineView plain;
    plain.addTableColumn(new TableColumn(QStringLiteral("title")));
    plain.resize(300, 300);
    plain.setDataSource(&owner);
    plain.setDelegate(&owner);
    plain.expandItem(folder);
    plain.show();

    const QRect groupRow = outline.frameOfCellAtColumnRow(-1, 0);
    // The group row, asked for with column -1, is not shifted.
    EXPECT_EQ(groupRow, plain.frameOfCellAtColumnRow(-1, 0));
    const QRect shifted = outline.frameOfCellAtColumnRow(0, 1);
    const QRect standard = plain.frameOfCellAtColumnRow(0, 1);
    EXPECT_EQ(shifted.left(), standard.left() - 25);
    // The width grows by the same 25 pixels, so the right edge stays in place.
    EXPECT_EQ(shifted.width(), standard.width() + 25);
    // TearDown only detaches the fixture's own view, so this local one is detached here.
    plain.setDelegate(nullptr);
    plain.setDataSource(nullptr);
}

} // namespace
