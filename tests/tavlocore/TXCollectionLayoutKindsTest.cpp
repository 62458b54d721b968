/*
 * Checks how each kind of collection layout places its figures, by comparing exact frames with
 * hand-computed ones. The tests follow one path: a fixture builds a collection around one layout,
 * items of known size go in, and the resulting frames are read back from the figures and the
 * collection. Settings changed through the context's step run as one undoable unit, so a single
 * undo must restore values and frames together. The expected numbers all grow from the fixture's
 * origin, margin and title size, so changing one of those shifts nearly every rectangle here. The
 * last test watches change notifications instead of frames alone.
 */
#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXAlbumLayout.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

// Every fixture: the collection at (100, 50), margin 8, title 80×20.

TEST(TXStackLayout, ItemsStandInOneColumnAGapApart)
{
    CollectionFixture<TXStackLayout> f;
    auto a = sized(60, 10);
    auto b = sized(50, 16);
    f.addItems({a, b});
    // The title ends at y 78. A gap of 6 puts a at 84, and a's bottom at 94 plus 6 puts b at 100.
    // The stack ends 8 below b's bottom of 116, at 124, hence the height of 74. Its width of 96 is
    // the title's 80, the widest figure, plus both margins.
    EXPECT_EQ(f.collection->rootFigure()->bounds(), QRectF(108, 58, 80, 20));
    EXPECT_EQ(a->bounds(), QRectF(108, 84, 60, 10));
    EXPECT_EQ(b->bounds(), QRectF(108, 100, 50, 16));
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 96, 74));

    // A fixed width gives every figure the stack's inner width.
    f.context->step([&] {
        // Both setters share one step, so the single undo below has to bring back automatic sizing
        // and the earlier width of 220 together.
        f.layout->setAutoSize(false);
        f.layout->setStackWidth(120);
    });
    // The inner width is 120 less two margins of 8, so a is stretched from 60 to 104 while its
    // height stays 10.
    EXPECT_EQ(a->bounds(), QRectF(108, 84, 104, 10));
    EXPECT_EQ(f.collection->bounds().width(), 120.0);
    f.context->undo.undo();
    EXPECT_TRUE(f.layout->isAutoSize());
    EXPECT_EQ(f.layout->stackWidth(), 220.0);
}

TEST(TXStackLayout, ACollapsedTitleFoldsTheItemsAway)
{
    CollectionFixture<TXStackLayout> f;
    auto a = sized(60, 10);
    f.addItems({a});
    f.context->quietly([&] { f.collection->setFigureCollapsed(f.collection->rootFigure(), true); });
    EXPECT_TRUE(f.collection->allVisibleChildrenRecursively().empty());
    // Only the title still counts towards the size: 8 + 20 + 8 gives the height of 36, and the
    // hidden item leaves no gap behind.
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 96, 36));
}

TEST(TXIndexCardLayout, ItemsSitOnTheBodyLines)
{
    CollectionFixture<TXIndexCardLayout> f;
    auto a = sized(60, 10);
    auto b = sized(50, 30);
    f.addItems({a, b});
    // Title line 2 below the title; lines 20 apart; an item's bottom on a line.
    EXPECT_EQ(f.layout->titleLineY(*f.collection), 80.0);
    // The first body line is at 100, so a, 10 high, starts at 90. For b, 30 high, the line at 120
    // would put its top at 90, across a; the next line, 140, puts it at 110, clear of a's bottom
    // at 100.
    EXPECT_EQ(a->bounds(), QRectF(108, 90, 60, 10));
    EXPECT_EQ(b->bounds(), QRectF(108, 110, 50, 30));
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 360, 216));
    const auto lines = f.layout->bodyLineYs(*f.collection);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), 100.0);
    // The card ends at 266, and no body line may run into its bottom margin of 8, which leaves 258
    // as the limit.
    EXPECT_LE(lines.back(), 258.0);

    // Resizing itself, the card grows to hold what no longer fits.
    f.addItems({sized(40, 200)});
    // Until it may resize itself, the card keeps its height of 216 even though the new item is 200
    // high.
    EXPECT_EQ(f.collection->bounds().height(), 216.0);
    f.context->step([&] { f.layout->setAutoResizes(true); });
    // The new item starts where b ends, at 140, and reaches 340, which is also a body line (100
    // plus twelve times 20). The margin of 8 follows.
    EXPECT_EQ(f.collection->bounds().bottom(), 140.0 + 200.0 + 8.0);
}

TEST(TXAlbumLayout, TheGridFitsItemsIntoCellsInProportion)
{
    CollectionFixture<TXAlbumLayout> f;
    f.context->quietly([&] {
        f.layout->setNumberOfColumns(2);
        f.layout->setColumnWidth(100);
        f.layout->setRowHeight(50);
    });
    auto wide = sized(200, 100);
    auto square = sized(50, 50);
    auto tall = sized(10, 40);
    f.addItems({wide, square, tall});
    // Scaled by one half, this item fills its cell exactly. The grid starts at 88, a gap of 10
    // below the title.
    EXPECT_EQ(wide->bounds(), QRectF(108, 88, 100, 50));
    // The second cell starts at 108 + 100 + 10 = 218. The square already has the row's height, so
    // it keeps its size and is centred with 25 free on either side.
    EXPECT_EQ(square->bounds(), QRectF(243, 88, 50, 50));
    // Small items are enlarged too: 40 high becomes 50, a factor of 1.25, and the width becomes
    // 12.5. Centring leaves 43.75 on the left, and the second row starts at 88 + 50 + 10.
    EXPECT_EQ(tall->bounds(), QRectF(151.75, 148, 12.5, 50));
    // The size follows the two columns, not the items: 8 + 100 + 10 + 100 + 8 is 226 wide.
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 226, 156));
}

TEST(TXAlbumLayout, RowsScaleItemsToTheRowHeight)
{
    CollectionFixture<TXAlbumLayout> f;
    f.context->quietly([&] {
        f.layout->setNumberOfColumns(2);
        f.layout->setColumnWidth(100);
        f.layout->setRowHeight(20);
        f.layout->setArrangement(kTXAlbumArrangementRows);
    });
    auto a = sized(40, 40);
    auto b = sized(360, 40);
    auto c = sized(400, 40);
    f.addItems({a, b, c});
    // A row is as wide as the columns with their gap: 210.
    EXPECT_EQ(a->bounds(), QRectF(108, 88, 20, 20));
    // Halved to 180 wide, b starts at 108 + 20 + 10 = 138 and ends at 318, precisely the row's
    // right edge of 108 + 210. This pins the comparison: an item that just reaches the edge must
    // not wrap.
    EXPECT_EQ(b->bounds(), QRectF(138, 88, 180, 20)) << "fits exactly";
    EXPECT_EQ(c->bounds(), QRectF(108, 118, 200, 20)) << "starts the next row";
}

TEST(TXPinboardLayout, ItemsStayWhereTheyArePut)
{
    CollectionFixture<TXPinboardLayout> f;
    auto a = sized(40, 40);
    f.context->quietly([&] {
        // With no index given, the point alone decides the place; it becomes the item's top left
        // corner.
        f.layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {a}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(300, 200), {}, false, 0);
    });
    EXPECT_EQ(a->bounds(), QRectF(300, 200, 40, 40));
    // The board grows from its fixed origin until the margin fits past the item: right 340 + 8 and
    // bottom 240 + 8, less the origin at (100, 50).
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 248, 198));

    // A board of a fixed size keeps its items inside.
    f.context->step([&] {
        f.layout->setAutoResizes(false);
        f.layout->setBoardSize(QSizeF(150, 120));
    });
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 150, 120));
    // The board now ends at (250, 170). Less the margin of 8 and the item's 40, that leaves (202,
    // 122) as the furthest place the item can have, so it is pulled back there.
    EXPECT_EQ(a->bounds(), QRectF(202, 122, 40, 40));
    f.context->undo.undo();
    EXPECT_TRUE(f.layout->autoResizes());
}

TEST(TXMatrixLayout, CellsTakeTheWidestAndTallestAndPlaceholdersFillThem)
{
    CollectionFixture<TXMatrixLayout> f;
    f.context->quietly([&] { f.collection->setupWithDefaultContent(); });
    ASSERT_EQ(f.collection->childrenOfFigure(nullptr).size(), 4u);
    auto wide = sized(200, 50);
    // Neither an index nor a finite point says where the figure goes, so the matrix has to choose
    // the cell itself.
    f.context->quietly([&] {
        f.layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {wide}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false,
            kTXLayoutHintCollectionIntoComposition);
    });
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 0), wide);
    EXPECT_EQ(f.collection->childrenOfFigure(nullptr).size(), 4u) << "the figure took a placeholder's cell";
    // The figure keeps its own height of 50 although its row is 100 high; it is the placeholders
    // that are stretched to their cell.
    EXPECT_EQ(wide->bounds(), QRectF(108, 58, 200, 50));
    // Column 0 is as wide as the new figure, so column 1 starts at 108 + 200 + 10. Row 0 keeps the
    // height of 100 from the placeholder beside the figure.
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 1)->bounds(), QRectF(318, 58, 160, 100));
    EXPECT_EQ(f.layout->figureAtRowColumn(1, 0)->bounds(), QRectF(108, 168, 200, 100));
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 386, 226));

    // No gaps: the cells touch.
    f.context->step([&] {
        f.layout->setRowVerticalGap(-1);
        f.layout->setColumnHorizontalGap(-1);
    });
    // A gap of -1 counts as zero, not as an overlap by one: the cell starts at exactly 108 + 200
    // and 58 + 100.
    EXPECT_EQ(f.layout->figureAtRowColumn(1, 1)->bounds(), QRectF(308, 158, 160, 100));
    f.context->undo.undo();
    EXPECT_EQ(f.layout->rowVerticalGap(), 10.0);
}

TEST(TXMatrixLayout, EmptyCellsTakeTypingAndThenStopBeingPlaceholders)
{
    CollectionFixture<TXMatrixLayout> f;
    f.context->quietly([&] { f.collection->setupWithDefaultContent(); });
    f.context->step([&] { EXPECT_TRUE(f.layout->insertRowAtIndex(1)); });
    for (const auto& cell : f.collection->childrenOfFigure(nullptr)) {
        EXPECT_TRUE(cell->canBearText()) << "starter cells and a new row's alike";
        EXPECT_TRUE(TXMatrixLayout::isPlaceholder(*cell));
    }
    const auto typed = f.layout->figureAtRowColumn(0, 0);
    EXPECT_EQ(typed->bounds().size(), QSizeF(160, 100)) << "an empty cell fills its cell";
    f.context->step([&] { typed->setActiveText(TXAttributedString(QStringLiteral("Goals"))); });
    // Text alone ends a cell's placeholder state; the figure itself stays in its cell, which is
    // why the next placement must pass over it.
    EXPECT_FALSE(TXMatrixLayout::isPlaceholder(*typed));

    // A collection put into the matrix takes an empty cell, never the typed one.
    auto list = sized(60, 40);
    f.context->quietly([&] {
        f.layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {list}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false,
            kTXLayoutHintCollectionIntoComposition);
    });
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 0), typed);
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 1), list);
}

TEST(TXMatrixLayout, RemovedCellsLeavePlaceholdersWhenAsked)
{
    CollectionFixture<TXMatrixLayout> f;
    f.context->quietly([&] { f.collection->setupWithDefaultContent(); });
    auto a = sized(30, 30);
    auto b = sized(30, 30);
    f.context->quietly([&] {
        // Index 0 with two figures fills the first two cells in reading order, taking over the
        // placeholders there, so the matrix still has four children.
        f.layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {a, b}, nullptr, nullptr, nullptr, 0, QPointF(qInf(), qInf()), {}, false, 0);
    });
    ASSERT_EQ(f.layout->figureAtRowColumn(0, 1), b);
    f.context->step([&] { f.layout->removeFiguresAtIndexesToNodeReplaceWithPlaceholders({0}, nullptr, true); });
    EXPECT_TRUE(TXMatrixLayout::isPlaceholder(*f.layout->figureAtRowColumn(0, 0)));
    // The new placeholder holds the freed cell open. Without it b would not be sure to keep its
    // column, since cells are filled by order.
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 1), b);
    f.context->undo.undo();
    EXPECT_EQ(f.layout->figureAtRowColumn(0, 0), a);
    EXPECT_EQ(f.collection->childrenOfFigure(nullptr).size(), 4u);
}

TEST(TXCompositionLayout, RowsOfRowColumnsOfFigures)
{
    CollectionFixture<TXCompositionLayout> f;
    auto a = sized(50, 20);
    auto b = sized(30, 40);
    auto c = sized(60, 10);
    auto d = sized(20, 10);
    // The hint decides where a figure goes relative to the selected one: the parent hint opens a
    // new column in the same row, the child hint a new row, and 0 adds it below in the same
    // column.
    auto place = [&](const std::shared_ptr<TXBaseFigure>& figure, const TXFigureList& selected, int hint) {
        f.context->quietly([&] {
            f.layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
                {figure}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), selected, false, hint);
        });
    };
    place(a, {}, 0);
    place(b, {a}, kTXLayoutHintCompositionParent);
    place(c, {a}, kTXLayoutHintCompositionChild);
    place(d, {a}, 0);
    // Rows 12 apart, columns 12 apart, figures in a column 6 apart.
    EXPECT_EQ(a->bounds(), QRectF(108, 90, 50, 20));
    // d follows a in its column: 90 + 20 + 6 gives 116.
    EXPECT_EQ(d->bounds(), QRectF(108, 116, 20, 10));
    // The first column is as wide as a, its widest figure, so b starts at 108 + 50 + 12.
    EXPECT_EQ(b->bounds(), QRectF(170, 90, 30, 40));
    // Row 0 is as high as its tallest column. a and d need 20 + 6 + 10 = 36, b needs 40, so the
    // next row starts at 90 + 40 + 12.
    EXPECT_EQ(c->bounds(), QRectF(108, 142, 60, 10));
    EXPECT_EQ(f.layout->rowColumnOfFigure(b), (TXCellPosition{0, 1}));
    EXPECT_EQ(f.layout->rowColumnOfFigure(c), (TXCellPosition{1, 0}));
    EXPECT_EQ(f.layout->allFiguresInColumnsThatContainFigures({d}), (TXFigureList{a, d}));
    // The order is column by column within the row, so d comes before b although it was placed
    // last.
    EXPECT_EQ(f.layout->allFiguresInRowsThatContainFigures({b}), (TXFigureList{a, d, b}));

    // A set width and an alignment move the figures within their row-column.
    f.context->step([&] {
        f.layout->setColumnWidthOfRowColumn(100, TXCellPosition{0, 0});
        f.layout->setHorizontalAlignmentOfFigure(kTXCompositionAlignRight, d);
    });
    // Right aligned in a column 100 wide, d starts at 108 + 100 - 20. The wider column also pushes
    // b to 108 + 100 + 12.
    EXPECT_EQ(d->bounds(), QRectF(188, 116, 20, 10));
    EXPECT_EQ(b->bounds().left(), 220.0);
    EXPECT_EQ(f.layout->actualColumnWidthOfRowColumn(TXCellPosition{0, 0}), 100.0);
    f.context->undo.undo();
    EXPECT_EQ(d->bounds().left(), 108.0);
}

TEST(TXListLayout, PrefixesTakeRoomBeforeTheItems)
{
    CollectionFixture<TXListLayout> f;
    auto a = sized(60, 10);
    auto b = sized(60, 10);
    f.addItems({a, b});
    EXPECT_EQ(a->bounds().left(), 108.0);
    f.context->step([&] { f.layout->setPrefixStyle(kTXListPrefixNumber); });
    EXPECT_EQ(a->bounds().left(), 108.0 + kTXListPrefixWidth);
    EXPECT_EQ(f.layout->numberTextForFigure(*f.collection, b), QStringLiteral("2."));
    // The start number belongs to a parent, and null stands for the top level. Counting from 5
    // makes the second item 6.
    f.context->step([&] { f.collection->setStartNumberForChildrenOfFigure(5, nullptr); });
    EXPECT_EQ(f.layout->numberTextForFigure(*f.collection, b), QStringLiteral("6."));

    // Mixed: an item shows its own hint or its check box.
    f.context->step([&] {
        f.layout->setPrefixStyle(kTXListPrefixMixed);
        b->setCheckmarkVisible(true);
    });
    EXPECT_EQ(f.layout->prefixForFigure(*f.collection, *a), quint32(kTXListPrefixNone));
    EXPECT_EQ(f.layout->prefixForFigure(*f.collection, *b), quint32(kTXListPrefixCheckbox));
    EXPECT_EQ(a->bounds().left(), 108.0);
    EXPECT_EQ(b->bounds().left(), 108.0 + kTXListPrefixWidth);
}

TEST(TXMindmapLayout, ArrangementsGrowBranchesTheirWay)
{
    CollectionFixture<TXMindmapLayout> f;
    auto a = sized(40, 10);
    auto b = sized(60, 10);
    auto c = sized(40, 10);
    auto a1 = sized(30, 10);
    f.addItems({a, b, c});
    f.context->quietly([&] { f.collection->addChildFigure(a1, a); });
    // Every rectangle below is measured from the title, whose centre is (148, 68).
    ASSERT_EQ(f.collection->rootFigure()->bounds(), QRectF(108, 58, 80, 20));
    // In the radial case a and b go right, at 188 + 40, and c goes left, at 108 - 40 - 40. The
    // right side is 10 + 10 + 10 high and centred on 68, so a starts at 53 and b at 73.
    struct Case {
        int arrangement;
        QRectF a;
        QRectF b;
        QRectF c;
        QRectF a1;
    };
    // Spacing 40 between levels, 10 between branches.
    const Case cases[] = {
        {kTXMindmapArrangementRadial, QRectF(228, 53, 40, 10), QRectF(228, 73, 60, 10), QRectF(28, 63, 40, 10),
         QRectF(308, 53, 30, 10)},
        {kTXMindmapArrangementTopDown, QRectF(68, 118, 40, 10), QRectF(118, 118, 60, 10),
         QRectF(188, 118, 40, 10), QRectF(73, 168, 30, 10)},
        {kTXMindmapArrangementBottomUp, QRectF(68, 8, 40, 10), QRectF(118, 8, 60, 10), QRectF(188, 8, 40, 10),
         QRectF(73, -42, 30, 10)},
        {kTXMindmapArrangementRightDown, QRectF(148, 88, 40, 10), QRectF(148, 128, 60, 10),
         QRectF(148, 148, 40, 10), QRectF(188, 108, 30, 10)},
    };
    // Top down, the row of 40 + 10 + 60 + 10 + 40 = 160 is centred on 148 and so starts at 68;
    // bottom up mirrors it above the title. Right down indents each level by 40 and gives every
    // figure its own line, which is why a1 at 108 pushes b down to 128.
    for (const Case& expected : cases) {
        f.context->quietly([&] { f.layout->setArrangementStyle(expected.arrangement); });
        EXPECT_EQ(a->bounds(), expected.a) << expected.arrangement;
        EXPECT_EQ(b->bounds(), expected.b) << expected.arrangement;
        EXPECT_EQ(c->bounds(), expected.c) << expected.arrangement;
        EXPECT_EQ(a1->bounds(), expected.a1) << expected.arrangement;
    }
    f.context->quietly([&] { f.layout->setArrangementStyle(kTXMindmapArrangementRadial); });
    EXPECT_TRUE(f.layout->isNodeRightOfRoot(a1));
    EXPECT_FALSE(f.layout->isNodeRightOfRoot(c));
}

TEST(TXCollectionFigure, AChangeToOneItemMovesOnlyWhatItMoves)
{
    CollectionFixture<TXListLayout> f;
    auto a = sized(60, 10);
    auto b = sized(60, 10);
    auto c = sized(60, 10);
    f.addItems({a, b, c});
    QSet<QString> changed;
    // The set serves as the observer's identity and also gathers the identifiers of the figures
    // reported as changed. Being a set, it ignores repeated reports of one figure.
    f.drawing->notificationCenter()->addObserver(&changed, kTXDrawingChanged, f.drawing.get(),
                                                 [&](const platform::Notification& n) {
                                                     changed.insert(n.userInfo.value(kTXDrawingChangedFigureUUIDKey).toString());
                                                 });
    // New text in the same frame: nothing else is touched.
    f.context->step([&] { b->setActiveText(TXAttributedString(QStringLiteral("new"))); });
    EXPECT_EQ(changed, (QSet<QString>{b->uuid()}));
    // Growing: the items after it and the collection move, those before do not.
    changed.clear();
    f.context->step([&] { b->setBounds(QRectF(b->bounds().topLeft(), QSizeF(60, 30))); });
    EXPECT_EQ(changed, (QSet<QString>{b->uuid(), c->uuid(), f.collection->uuid()}));
    // b starts at 96, is now 30 high, and the list leaves 4 between lines.
    EXPECT_EQ(c->bounds().top(), 96.0 + 30 + 4);
    // A change that alters what the layout draws for the item lays out again.
    f.context->step([&] { b->setCheckmarkVisible(true); });
    EXPECT_EQ(b->bounds().left(), 108.0 + kTXListPrefixWidth);
}
