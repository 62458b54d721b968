/*
 * Checks which figures of a mind map take their level's default style when it is applied from a
 * chosen starting figure, with or without the branch below it. Each row builds a title, an item
 * and its child, gives levels 1 and 2 distinct pen colours, applies the style in one step and
 * reads the colours back.
 */
#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXMindmapLayout.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// One starting point and the figures expected to change. Styling reaches downwards: starting at
// the child leaves the item alone.
struct BranchCase {
    const char* name;
    // 0 the title, 1 the top-level item, 2 its child.
    int start;
    bool recursively;
    // Whether the item and its child take their levels' colours.
    bool itemStyled, childStyled;
};

class BranchDefaultStyle : public ::testing::TestWithParam<BranchCase> {};

TEST_P(BranchDefaultStyle, TakesTheLevelStylesOfTheBranch)
{
    const BranchCase& c = GetParam();
    CollectionFixture<TXMindmapLayout> f;
    auto item = sized(60, 10);
    auto child = sized(60, 10);
    f.addItems({item});
    f.context->quietly([&] {
        f.collection->addChildFigure(child, item);
        // Saved before any painting, because each figure is coloured just long enough to record
        // its level's default. Putting this style back on both leaves neither red nor green, so a
        // colour found later must come from the call under test.
        auto levelOne = item->currentStyle();
        item->setPenColor(QColor(Qt::red));
        f.collection->setLevelDefaultStyle(1, item->currentStyle());
        child->setPenColor(QColor(Qt::green));
        f.collection->setLevelDefaultStyle(2, child->currentStyle());
        item->setAttributesWithStyle(levelOne);
        child->setAttributesWithStyle(levelOne);
    });
    const auto title = f.collection->rootFigure();
    const QColor titleColor = title->penColor();
    const std::shared_ptr<TXBaseFigure> start = c.start == 0 ? title : (c.start == 1 ? item : child);

    f.context->step([&] { f.collection->applyDefaultStyleToFigureRecursively(start, c.recursively); });
    EXPECT_EQ(title->penColor(), titleColor) << "the title keeps its own look";
    // Comparing two booleans checks both directions: a figure outside the branch must not take the
    // colour either.
    EXPECT_EQ(item->penColor() == QColor(Qt::red), c.itemStyled);
    EXPECT_EQ(child->penColor() == QColor(Qt::green), c.childStyled);
    // With nothing styled, as for the title alone, there is no change to undo.
    if (c.itemStyled || c.childStyled) {
        f.context->undo.undo();
        EXPECT_NE(item->penColor(), QColor(Qt::red));
        EXPECT_NE(child->penColor(), QColor(Qt::green));
    }
}

INSTANTIATE_TEST_SUITE_P(
    TXCollectionFigure, BranchDefaultStyle,
    ::testing::Values(BranchCase{"TitleBranchIsTheWholeMap", 0, true, true, true},
                      BranchCase{"TitleAloneChangesNothing", 0, false, false, false},
                      BranchCase{"ItemBranch", 1, true, true, true},
                      BranchCase{"ItemAlone", 1, false, true, false},
                      BranchCase{"Child", 2, true, false, true}),
    [](const ::testing::TestParamInfo<BranchCase>& info) { return std::string(info.param.name); });

} // namespace
