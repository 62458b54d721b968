/*
 * Checks the flow layout as plain geometry, with no view or widget involved. A layout is
 * configured, prepareLayout gets a width and one item count per section, and the queries are
 * compared with positions worked out by hand. The setters come before prepareLayout, because the
 * frames asked for afterwards build on both. One parameterized test covers frames, and the plain
 * tests cover the lookups from a point or rectangle back to items and sizes too small to hold a
 * normal grid.
 */
#include "controls/lists/CollectionViewFlowLayout.h"

#include <gtest/gtest.h>

using controls::CollectionViewFlowLayout;
using controls::IndexPath;

namespace {

struct FrameCase {
    const char* name;
    IndexPath path;
    QRectF expected;

    // GoogleTest finds this overload through the argument's type and prints the case name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const FrameCase& value, std::ostream* os) { *os << value.name; }
};

class FlowLayoutFrameTest : public ::testing::TestWithParam<FrameCase> {};

// 300 wide, items 50 × 50, spacing 10: five columns 12.5 apart; the
// second section has 7 items under a 20-high header and 5-point insets.
TEST_P(FlowLayoutFrameTest, PlacesItemsInRowsOnOneGrid)
{
    CollectionViewFlowLayout layout;
    layout.setSectionInset(QMarginsF(5, 5, 5, 5));
    layout.setHeaderReferenceSize(QSizeF(0, 20));
    layout.prepareLayout(310, {6, 7});
    EXPECT_EQ(layout.frameForItemAtIndexPath(GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FlowLayoutFrameTest,
    ::testing::Values(FrameCase{"First", {0, 0}, QRectF(5, 25, 50, 50)},
                      FrameCase{"EndOfFirstRow", {0, 4}, QRectF(255, 25, 50, 50)},
                      FrameCase{"LastRowKeepsTheColumns", {0, 5}, QRectF(5, 85, 50, 50)},
                      // Section 0 ends at 85 + 50 + 5; section 1's items start after
                      // its 20-high header and the 5-point inset, at 165.
                      FrameCase{"SecondSection", {1, 6}, QRectF(67.5, 225, 50, 50)},
                      FrameCase{"PastTheItems", {0, 6}, QRectF()},
                      FrameCase{"PastTheSections", {2, 0}, QRectF()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlowLayoutTest, FindsItemsByPointAndRect)
{
    // Without insets the columns are 62.5 apart. Section 0 has a header from 0 to 20 and rows at
    // 20 and 80, so it ends at 130; section 1 has rows at 150 and 210, which gives the content
    // height of 260.
    CollectionViewFlowLayout layout;
    layout.setHeaderReferenceSize(QSizeF(0, 20));
    layout.prepareLayout(300, {6, 7});
    EXPECT_EQ(layout.columnsInSection(0), 5);
    EXPECT_EQ(layout.frameForHeaderInSection(1), QRectF(0, 130, 300, 20));
    EXPECT_EQ(layout.collectionViewContentSize(), QSizeF(300, 260));

    EXPECT_EQ(layout.indexPathForItemAtPoint(QPointF(70, 40)), (IndexPath{0, 1}));
    EXPECT_EQ(layout.indexPathForItemAtPoint(QPointF(57, 40)), std::nullopt) << "in the gap between items";
    EXPECT_EQ(layout.indexPathForItemAtPoint(QPointF(10, 140)), std::nullopt) << "on a header";
    EXPECT_EQ(layout.indexPathForItemAtPoint(QPointF(290, 80)), std::nullopt) << "past the section's last item";

    // y runs from 100 to 160, so the rectangle cuts item 5's row (80 to 130) and section 1's first
    // row (150 to 200) but not the row at 210.
    const auto visible = layout.indexPathsForItemsInRect(QRectF(0, 100, 300, 60));
    std::vector<IndexPath> expected{{0, 5}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
    EXPECT_EQ(visible, expected);
}

TEST(FlowLayoutTest, DegenerateSizesStillLayOut)
{
    CollectionViewFlowLayout layout;
    layout.setItemSize(QSizeF(0, 0));
    layout.prepareLayout(0, {3, 0});
    EXPECT_EQ(layout.columnsInSection(0), 1);
    // A zero item size counts as 1 × 1, and a zero width still gives one column: item 2 lies at 2
    // × (1 + 10) = 22.
    EXPECT_EQ(layout.frameForItemAtIndexPath({0, 2}), QRectF(0, 22, 1, 1));
    EXPECT_TRUE(layout.indexPathsForItemsInRect(QRectF(0, 0, 100, 100)).size() == 3);

    layout.setItemSize(QSizeF(80, 40));
    layout.prepareLayout(50, {2});
    EXPECT_EQ(layout.columnsInSection(0), 1) << "narrower than one item";
    // The item keeps its 80 points and overhangs the 50-point width; the second row starts at 40 +
    // 10.
    EXPECT_EQ(layout.frameForItemAtIndexPath({0, 1}), QRectF(0, 50, 80, 40));
}

} // namespace
