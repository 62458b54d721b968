/*
 * Checks where a mind map puts its items, on a tree small enough to work out each rectangle by
 * hand. Every test builds its own fixture, changes the layout or the collection through the
 * drawing context and then reads bounds, connectors and boundary rectangles, which have to be up
 * to date once the change ends. Changes made in step() can be undone, and positions must return
 * with the settings; those made in quietly() leave no undo step behind. Copies must refer to their
 * own items, not to those they were copied from.
 */
#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavlocore;

namespace {

// Only the size matters, since the layout assigns the position once the figure is in the
// collection.
std::shared_ptr<TXTextFigure> sized(double width, double height)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(0, 0, width, height));
    return figure;
}

// Root 100×40 at (0, 0); A 50×20 with A1 and A2 (30×10 each); B 50×20.
// Horizontal spacing 40, branch spacing 10.
struct MindmapFixture : DrawingFixture {
    MindmapFixture()
    {
        collection->rootFigure()->setBounds(QRectF(0, 0, 100, 40));
        add(collection);
        context->quietly([&] {
            // The four additions form one structure change. A null parent hangs an item on the
            // root, a parent has to be in the tree before its children, and siblings stand in the
            // order of adding: A above B, A1 above A2.
            collection->beginStructureChanges();
            collection->addChildFigure(a, nullptr);
            collection->addChildFigure(b, nullptr);
            collection->addChildFigure(a1, a);
            collection->addChildFigure(a2, a);
            collection->endStructureChanges();
        });
    }

    // Declared before the collection, whose initializer uses it: members are initialized in the
    // order of their declaration.
    std::shared_ptr<TXMindmapLayout> layout = TXMindmapLayout::collectionLayout();
    std::shared_ptr<TXCollectionFigure> collection = TXCollectionFigure::create(QString(), layout);
    std::shared_ptr<TXTextFigure> a = sized(50, 20);
    std::shared_ptr<TXTextFigure> b = sized(50, 20);
    std::shared_ptr<TXTextFigure> a1 = sized(30, 10);
    std::shared_ptr<TXTextFigure> a2 = sized(30, 10);
};

} // namespace

TEST(TXMindmapLayout, BranchesStandRightOfTheirParentsBalanced)
{
    MindmapFixture f;
    // A's branch is 30 tall (10 + 10 + 10), B's 20: the column is 60 tall,
    // centred on the root's middle (y 20), so it spans -10 … 50.
    EXPECT_EQ(f.collection->rootFigure()->bounds(), QRectF(0, 0, 100, 40));
    // The left edge is the root's right edge plus the spacing, 100 + 40. A's branch fills -10 … 20
    // of the column, so A, 20 tall, is centred at 5 and starts at -5. B follows after the gap, at
    // 20 + 10.
    EXPECT_EQ(f.a->bounds(), QRectF(140, -5, 50, 20));
    EXPECT_EQ(f.b->bounds(), QRectF(140, 30, 50, 20));
    // A's children: a column of 30 centred on A's middle (y 5).
    EXPECT_EQ(f.a1->bounds(), QRectF(230, -10, 30, 10));
    EXPECT_EQ(f.a2->bounds(), QRectF(230, 10, 30, 10));
    // The items cover 0 … 260 by -10 … 50, and the collection adds 8 on each side.
    EXPECT_EQ(f.collection->bounds(), QRectF(-8, -18, 276, 76));
}

TEST(TXMindmapLayout, ConnectsEachParentToItsChildren)
{
    MindmapFixture f;
    const auto& connectors = f.collection->connectors();
    ASSERT_EQ(connectors.size(), 4u);
    // A connector runs from the middle of the parent's right edge to the middle of the child's
    // left edge; for A that is 20 / 2 below its top of -5, hence y 5.
    const TXLayoutConnector toA{f.collection->rootFigure().get(), f.a.get(), QPointF(100, 20), QPointF(140, 5)};
    const TXLayoutConnector toA2{f.a.get(), f.a2.get(), QPointF(190, 5), QPointF(230, 15)};
    EXPECT_NE(std::find(connectors.begin(), connectors.end(), toA), connectors.end());
    EXPECT_NE(std::find(connectors.begin(), connectors.end(), toA2), connectors.end());
}

// Connectors hold plain pointers to figures. If a copy took them over unchanged, it would draw
// lines for the original's items and depend on their lifetime.
TEST(TXMindmapLayout, ACopyConnectsItsOwnItems)
{
    MindmapFixture f;
    const auto copy = std::static_pointer_cast<TXCollectionFigure>(f.collection->copy());
    const TXFigureList items = copy->orderedFigures();
    const auto isCopyItem = [&items](const TXBaseFigure* figure) {
        return std::any_of(items.begin(), items.end(), [figure](const auto& item) { return item.get() == figure; });
    };
    ASSERT_EQ(copy->connectors().size(), f.collection->connectors().size());
    for (size_t i = 0; i < copy->connectors().size(); ++i) {
        const TXLayoutConnector& copied = copy->connectors()[i];
        const TXLayoutConnector& source = f.collection->connectors()[i];
        EXPECT_TRUE(isCopyItem(copied.parent) && isCopyItem(copied.child));
        EXPECT_EQ(copied.start, source.start);
        EXPECT_EQ(copied.end, source.end);
    }
}

TEST(TXMindmapLayout, LeftArrangementMirrors)
{
    MindmapFixture f;
    f.context->quietly([&] { f.layout->setArrangementStyle(kTXMindmapArrangementLeft); });
    // Mirrored about the root: A's right edge is 40 left of the root's left edge, at -40, so A
    // starts at -90. A1 ends at -130 and starts at -160. The vertical places are the same as on
    // the right.
    EXPECT_EQ(f.a->bounds(), QRectF(-90, -5, 50, 20));
    EXPECT_EQ(f.a1->bounds(), QRectF(-160, -10, 30, 10));
    EXPECT_FALSE(f.layout->isNodeRightOfRoot(f.a));
}

TEST(TXMindmapLayout, CollapsedBranchesShrinkAndMovingTheRootMovesAll)
{
    MindmapFixture f;
    f.context->quietly([&] { f.collection->setFigureCollapsed(f.a, true); });
    // Both branches 20 tall now: the column spans -5 … 45.
    EXPECT_EQ(f.a->bounds().top(), -5.0);
    EXPECT_EQ(f.b->bounds().top(), 25.0);
    // Only the lines from the root to A and B are left; those to the hidden children go.
    EXPECT_EQ(f.collection->connectors().size(), 2u);

    f.context->step([&] { f.collection->moveByDeltaXDeltaY(10, 10); });
    EXPECT_EQ(f.collection->rootFigure()->bounds().topLeft(), QPointF(10, 10));
    // B stood at (140, 25) after the collapse and moves by the same 10 as the root.
    EXPECT_EQ(f.b->bounds().topLeft(), QPointF(150, 35));
}

TEST(TXMindmapLayout, SettingsAreClampedAndUndo)
{
    MindmapFixture f;
    // Three settings in one step, so the single undo below has to restore all of them and lay out
    // the items again. Values out of range are adjusted, not refused: 9 is kept as 3.
    f.context->step([&] {
        f.layout->setLineThickness(260);
        f.layout->setLineStyle(9);
        f.layout->setHorizontalSpacing(60);
    });
    EXPECT_EQ(f.layout->lineThickness(), 300);
    EXPECT_EQ(f.layout->lineStyle(), 3);
    EXPECT_EQ(f.a->bounds().left(), 160.0);
    f.context->undo.undo();
    EXPECT_EQ(f.layout->lineThickness(), 100);
    EXPECT_EQ(f.layout->horizontalSpacing(), 40.0);
    EXPECT_EQ(f.a->bounds().left(), 140.0);
}

TEST(TXMindmapLayout, ABoundaryGoesRoundItsBranchWithRoomBetweenBranches)
{
    MindmapFixture f;
    f.context->step([&] { f.layout->setFigureDrawsBoundary(f.a, true); });
    EXPECT_TRUE(f.layout->figureDrawsBoundary(f.a));
    EXPECT_FALSE(f.layout->figureDrawsBoundary(f.b));
    // A's branch takes 6 more on each side: the column is 72 tall, -16 … 56.
    EXPECT_EQ(f.a->bounds(), QRectF(140, -5, 50, 20));
    // A's branch now ends at 26, and the gap of 10 puts B at 36 instead of 30. A stays, because
    // the extra room is added evenly above and below it.
    EXPECT_EQ(f.b->bounds(), QRectF(140, 36, 50, 20));
    // A and its children cover 140 … 260 by -10 … 20; with 6 more on each side that is 134 … 266
    // by -16 … 26.
    EXPECT_EQ(f.layout->boundaryRects(*f.collection), (std::vector<QRectF>{QRectF(134, -16, 132, 42)}));
    EXPECT_EQ(f.collection->bounds(), QRectF(-8, -24, 282, 88));

    // A collapsed branch is bounded round the item alone.
    f.context->quietly([&] { f.collection->setFigureCollapsed(f.a, true); });
    EXPECT_EQ(f.layout->boundaryRects(*f.collection), (std::vector<QRectF>{f.a->bounds().adjusted(-6, -6, 6, 6)}));
    f.context->quietly([&] { f.collection->setFigureCollapsed(f.a, false); });

    // Takes back the boundary, not the collapsing done quietly in between.
    f.context->undo.undo();
    EXPECT_FALSE(f.layout->figureDrawsBoundary(f.a));
    EXPECT_TRUE(f.layout->boundaryRects(*f.collection).empty());
    EXPECT_EQ(f.b->bounds(), QRectF(140, 30, 50, 20));
    f.context->undo.redo();
    EXPECT_EQ(f.b->bounds(), QRectF(140, 36, 50, 20));

    // The title has no branch of its own; strangers are no items.
    f.context->step([&] {
        f.layout->setFigureDrawsBoundary(f.collection->rootFigure(), true);
        f.layout->setFigureDrawsBoundary(sized(10, 10), true);
    });
    EXPECT_EQ(f.layout->boundaryFigureUUIDs(), (QSet<QString>{f.a->uuid()}));
}

TEST(TXMindmapLayout, BoundariesKeepClearOfOtherBranchesInEveryArrangement)
{
    // Relies on the arrangement constants being consecutive, from radial to tree. Exact places
    // differ in each, so only relations between rectangles are checked.
    for (int style = kTXMindmapArrangementRadial; style <= kTXMindmapArrangementTree; ++style) {
        SCOPED_TRACE(style);
        MindmapFixture f;
        f.context->quietly([&] {
            f.layout->setArrangementStyle(style);
            f.layout->setFigureDrawsBoundary(f.a, true);
            f.layout->setFigureDrawsBoundary(f.a2, true);
        });
        const std::vector<QRectF> boundaries = f.layout->boundaryRects(*f.collection);
        ASSERT_EQ(boundaries.size(), 2u);
        // Boundaries come with the enclosing branch first: A's, then that of A2 inside it.
        const QRectF outer = boundaries[0];
        const QRectF inner = boundaries[1];
        EXPECT_TRUE(inner.contains(f.a2->bounds()));
        for (const auto& item : {f.a, f.a1, f.a2})
            EXPECT_TRUE(outer.contains(item->bounds()));
        // Shrinks the outer rectangle by 5 on each side, so the inner one must keep at least that
        // distance and may not merely touch it.
        EXPECT_TRUE(outer.adjusted(5, 5, -5, -5).contains(inner)) << "the inner boundary stands inside the outer";
        EXPECT_FALSE(outer.intersects(f.b->bounds()));
        EXPECT_FALSE(outer.intersects(f.collection->rootFigure()->bounds()));
        EXPECT_FALSE(inner.intersects(f.a1->bounds()));
        EXPECT_TRUE(f.collection->bounds().contains(outer));
    }
}

TEST(TXMindmapLayout, CopiesKeepTheirBoundariesOnTheirOwnItems)
{
    MindmapFixture f;
    f.context->quietly([&] { f.layout->setFigureDrawsBoundary(f.a, true); });
    // The copy's figures get new UUIDs, and the layout remembers boundaries by UUID, so the
    // entries have to be translated to the new figures.
    auto copy = std::static_pointer_cast<TXCollectionFigure>(f.collection->templateCopy());
    const auto copiedA = copy->firstFigure();
    ASSERT_NE(copiedA->uuid(), f.a->uuid());
    const auto* copiedLayout = static_cast<const TXMindmapLayout*>(copy->layout());
    EXPECT_TRUE(copiedLayout->figureDrawsBoundary(copiedA));
    // Exactly one entry: the original's UUID must not be carried along beside the new one.
    EXPECT_EQ(copiedLayout->boundaryFigureUUIDs().size(), 1u);
}
