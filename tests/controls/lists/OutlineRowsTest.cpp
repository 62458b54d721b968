/*
 * Checks how OutlineRows flattens a tree into visible rows, and how it keeps an item's expanded
 * flag apart from the rows listed below it. Each test starts from the tree a(a1(a1x), a2), b(b1)
 * with nothing expanded, changes flags and rows through the calls under test, and compares the
 * listing as one string. The nodes belong to the test, and OutlineRows reads them through the
 * child source it is passed.
 */
#include "ListTestSupport.h"

#include "controls/lists/OutlineRows.h"

#include <gtest/gtest.h>

using controls::OutlineItem;
using controls::OutlineRows;
using tavlo::test::Node;
using tavlo::test::nodeOf;

namespace {

class TreeSource : public controls::OutlineChildSource {
public:
    Node root;
    int childCalls = 0;

    int numberOfChildrenOfItem(OutlineItem item) override { return int(node(item)->children.size()); }
    OutlineItem childOfItem(int index, OutlineItem item) override
    {
        ++childCalls;
        return node(item)->children.at(size_t(index)).get();
    }
    bool isItemExpandable(OutlineItem item) override { return node(item)->expandable; }

private:
    // A null item stands for the root, which has no row of its own, so the top level is read with
    // the same three calls as any other level.
    Node* node(OutlineItem item) { return item ? nodeOf(item) : &root; }
};

QString rowTitles(const OutlineRows& rows)
{
    QStringList parts;
    // One dash per level goes before the title: a1x at level 2 gives "--a1x", a top-level item its
    // bare title.
    for (int row = 0; row < rows.count(); ++row)
        parts << QString(rows.levelForRow(row), QLatin1Char('-')) + nodeOf(rows.itemAtRow(row))->title;
    return parts.join(' ');
}

class OutlineRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = source.root.add(QStringLiteral("a"), true);
        a1 = a->add(QStringLiteral("a1"), true);
        a1x = a1->add(QStringLiteral("a1x"));
        a->add(QStringLiteral("a2"));
        b = source.root.add(QStringLiteral("b"), true);
        b->add(QStringLiteral("b1"));
        rows.reload(source);
    }

    // The flag and the rows are changed separately: the flag is set first, then the rows go in
    // below the item's current row.
    void expand(Node* item)
    {
        rows.setItemExpanded(item, true);
        rows.insertDescendantRows(rows.rowForItem(item), source);
    }

    TreeSource source;
    OutlineRows rows;
    Node* a = nullptr;
    Node* a1 = nullptr;
    Node* a1x = nullptr;
    Node* b = nullptr;
};

TEST_F(OutlineRowsTest, ListsVisibleItemsDepthFirst)
{
    EXPECT_EQ(rowTitles(rows), QStringLiteral("a b"));
    expand(a);
    EXPECT_EQ(rowTitles(rows), QStringLiteral("a -a1 -a2 b"));
    expand(a1);
    EXPECT_EQ(rowTitles(rows), QStringLiteral("a -a1 --a1x -a2 b"));

    EXPECT_EQ(rows.rowForItem(a1x), 2);
    EXPECT_EQ(rows.parentForItem(a1x), a1);
    EXPECT_EQ(rows.parentForItem(a), nullptr);
    EXPECT_EQ(rows.levelForItem(a1x), 2);
    // b is on row 4 here, but it is the root's second child, hence index 1.
    EXPECT_EQ(rows.childIndexForItem(b), 1);
    EXPECT_EQ(rows.lastDescendantRow(0), 3);
    // With no rows shown below it, b is its own last descendant row.
    EXPECT_EQ(rows.lastDescendantRow(4), 4);
    EXPECT_EQ(rows.rowForItem(nullptr), -1);
    EXPECT_EQ(rows.itemAtRow(5), nullptr);
    EXPECT_EQ(rows.levelForRow(-1), -1);
}

TEST_F(OutlineRowsTest, RemembersExpansionInsideCollapsedParents)
{
    expand(a);
    expand(a1);
    // Takes out the rows of a1, a1x and a2, while the flag of a1 stays set.
    EXPECT_EQ(rows.removeDescendantRows(rows.rowForItem(a)), 3);
    rows.setItemExpanded(a, false);
    EXPECT_EQ(rowTitles(rows), QStringLiteral("a b"));
    EXPECT_TRUE(rows.isItemExpanded(a1));

    expand(a);
    EXPECT_EQ(rowTitles(rows), QStringLiteral("a -a1 --a1x -a2 b")) << "a1 comes back expanded";

    // Clears the flag of a1 as well, so the next expand lists a1 without a1x.
    rows.collapseDescendantsOfRow(rows.rowForItem(a));
    rows.setItemExpanded(a, false);
    rows.removeDescendantRows(rows.rowForItem(a));
    expand(a);
    EXPECT_EQ(rowTitles(rows), QStringLiteral("a -a1 -a2 b")) << "collapsing with children forgets them";
}

TEST_F(OutlineRowsTest, ReloadKeepsExpansionAndDropsItThatNoLongerApplies)
{
    expand(b);
    rows.reload(source);
    EXPECT_EQ(rowTitles(rows), QStringLiteral("a b -b1"));

    b->expandable = false;
    rows.reload(source);
    EXPECT_EQ(rowTitles(rows), QStringLiteral("a b"));
    // The flag itself is dropped, not just the row of b1.
    EXPECT_FALSE(rows.isItemExpanded(b));

    rows.expandSubtree(a, source);
    rows.reload(source);
    EXPECT_EQ(rowTitles(rows), QStringLiteral("a -a1 --a1x -a2 b"));
    // Expanding an item that is not expandable, or the root, does nothing.
    rows.setItemExpanded(nullptr, true);
    EXPECT_EQ(rows.insertDescendantRows(rows.rowForItem(b), source), 0);
}

} // namespace
