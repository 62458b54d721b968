/*
 * Exercises how a list collection answers questions about its outline and edits it: picking root
 * branches, looking up children by index, removing children, and extracting a branch to rekey it
 * to copies. These tests share the shape of one small tree but build it afresh, so an edit in one
 * cannot reach another. The bounds test works instead on a single figure in a plain drawing. Edits
 * that are to be undone run inside a context step, while preparation runs quietly.
 */
#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// A(A1(A1a)), B under the title.
struct OutlineFixture : CollectionFixture<TXListLayout> {
    // The figures are member initializers, so they exist before this body runs. Parents go in
    // before their children, because addChildFigure names the parent: a1 needs a, and a1a needs
    // a1. Tests that undo one step still expect this tree, so building it must not become the step
    // that undo takes back.
    OutlineFixture()
    {
        addItems({a, b});
        context->quietly([&] {
            collection->addChildFigure(a1, a);
            collection->addChildFigure(a1a, a1);
        });
    }

    // Goes from figures to the collection's nodes, drops nodes that lie under another given node,
    // and turns the rest back into figures so that results compare directly with lists of figures.
    TXFigureList rootBranches(const TXFigureList& figures) const
    {
        return TXCollectionFigure::figuresForNodes(
            TXCollectionFigure::rootBranchNodesFromNodesInArray(collection->nodesForFigures(figures)));
    }

    std::shared_ptr<TXTextFigure> a = sized(60, 20);
    std::shared_ptr<TXTextFigure> a1 = sized(60, 20);
    std::shared_ptr<TXTextFigure> a1a = sized(60, 20);
    std::shared_ptr<TXTextFigure> b = sized(60, 20);
};

TEST(TXCollectionOutlineNodes, RootBranchesDropWhatLiesInsideAnotherGivenBranch)
{
    OutlineFixture outline;
    const auto stranger = sized(10, 10);
    struct Case {
        const char* name;
        TXFigureList given;
        TXFigureList branches;
    };
    // A figure is dropped when any ancestor is in the list, not just its parent, and wherever that
    // ancestor stands: {a1a, a} gives {a} although a1a comes first and lies two levels down. In
    // {a1, b} the parent a is not given, so a1 stays.
    const Case cases[] = {
        {"siblings stay", {outline.a, outline.b}, {outline.a, outline.b}},
        {"a grandchild goes with its grandparent", {outline.a1a, outline.a}, {outline.a}},
        {"a child alone is a branch", {outline.a1, outline.b}, {outline.a1, outline.b}},
        {"strangers and nulls are no nodes", {stranger, nullptr, outline.b}, {outline.b}},
        {"the title holds everything", {outline.a, outline.collection->rootFigure()}, {outline.collection->rootFigure()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outline.rootBranches(c.given), c.branches) << c.name;
}

TEST(TXCollectionOutlineNodes, FigureAtIndexUnderNode)
{
    OutlineFixture outline;
    // A null node and the title's node both mean the top level, so index 0 gives a for either.
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(0, nullptr), outline.a);
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(1, nullptr), outline.b);
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(0, outline.collection->rootFigure()), outline.a);
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(0, outline.a1), outline.a1a);
    // The top level holds indexes 0 and 1. An index past the end or below zero gives null instead
    // of being clamped.
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(2, nullptr), nullptr);
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(-1, nullptr), nullptr);
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(0, outline.b), nullptr) << "no children";
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(0, sized(5, 5)), nullptr) << "a stranger";
}

TEST(TXCollectionOutlineNodes, CompleteBoundsKeepTheRoomAroundAFigure)
{
    DrawingFixture fixture;
    auto figure = fixture.add(sized(60, 20));
    fixture.context->quietly([&] {
        figure->setPenWidth(2);
        figure->setExternalMargin(5);
        figure->moveToPoint(QPointF(100, 100));
    });
    // The room on each side is the margin plus half the pen width: 5 + 2/2 = 6. So 100 - 6 = 94
    // for the origin, 60 + 12 = 72 for the width and 20 + 12 = 32 for the height.
    EXPECT_EQ(figure->completeBounds(), QRectF(94, 94, 72, 32));
    fixture.context->step([&] { figure->moveCompleteBoundsToPoint(QPointF(10, 20)); });
    // The complete bounds went to (10, 20), so the figure's own corner lies 6 further in, at (16,
    // 26).
    EXPECT_EQ(figure->bounds().topLeft(), QPointF(16, 26));
    fixture.context->undo.undo();
    EXPECT_EQ(figure->bounds().topLeft(), QPointF(100, 100)) << "one undoable move";
}

} // namespace

TEST(TXCollectionOutlineNodes, RemovingChildrenAtIndexesTakesTheirItemsAndCanLeavePlaceholders)
{
    struct Case {
        const char* name;
        QList<int> indexes;
        bool placeholders;
        size_t topLevelAfter;
        bool aStays;
    };
    // In the second case 1 and 0 name b and a, while the repeated 1 and the 7 beyond the end must
    // have no effect, which leaves 0 at the top level. With a placeholder the count stays 2,
    // although a and its items are gone.
    const Case cases[] = {
        {"a branch with its items", {0}, false, 1, false},
        {"both, given twice and out of order", {1, 0, 1, 7}, false, 0, false},
        {"a placeholder in its place", {0}, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutlineFixture outline;
        outline.context->step([&] {
            outline.collection->removeFiguresAtIndexesToNodeReplaceWithPlaceholders(c.indexes, nullptr, c.placeholders);
        });
        EXPECT_EQ(outline.collection->childrenOfFigure(nullptr).size(), c.topLevelAfter);
        EXPECT_EQ(outline.collection->isFigureInHierarchy(outline.a), c.aStays);
        EXPECT_FALSE(outline.collection->isFigureInHierarchy(outline.a1a));
        if (c.placeholders)
            EXPECT_TRUE(outline.collection->childrenOfFigure(nullptr).front()->activeText().string().isEmpty());
        // One undo has to restore the order of the top level and the depth below it, not just the
        // removed head.
        outline.context->undo.undo();
        EXPECT_EQ(outline.collection->childrenOfFigure(nullptr), (TXFigureList{outline.a, outline.b}));
        EXPECT_EQ(outline.collection->parentOfFigure(outline.a1a), outline.a1);
    }
    // Under an item, and in a synced copy, which refuses.
    OutlineFixture outline;
    outline.context->step(
        [&] { outline.collection->removeFiguresAtIndexesToNodeReplaceWithPlaceholders({0}, outline.a1, false); });
    EXPECT_TRUE(outline.collection->childrenOfFigure(outline.a1).empty());
    // From here the collection refuses edits, so the removal of index 0 that took a in the table
    // above must now leave it.
    outline.context->quietly([&] { outline.collection->setDynamicContentType(kTXDynamicContentSyncedCopy); });
    outline.collection->removeFiguresAtIndexesToNodeReplaceWithPlaceholders({0}, nullptr, false);
    EXPECT_TRUE(outline.collection->isFigureInHierarchy(outline.a));
}

TEST(TXCollectionOutlineNodes, ABranchExtractedAndRekeyedToCopies)
{
    OutlineFixture outline;
    const TXCollectionFigure& collection = *outline.collection;
    TXFigureHierarchyTree tree =
        collection.extractTreeContainingFiguresWithEntireHierarchyTree({outline.a1a, outline.a}, collection.figureHierarchy());
    ASSERT_EQ(tree.size(), 1u) << "the grandchild lies inside the branch";
    EXPECT_EQ(tree.front().figure, outline.a);
    ASSERT_EQ(tree.front().children.size(), 1u);
    EXPECT_EQ(tree.front().children.front().figure, outline.a1);
    ASSERT_EQ(tree.front().children.front().children.size(), 1u);
    EXPECT_EQ(tree.front().children.front().children.front().figure, outline.a1a);
    // Only the figures' branches of the given tree.
    const TXCollectionNode* a1Node = collection.nodeForFigure(outline.a1.get());
    ASSERT_TRUE(a1Node);
    EXPECT_TRUE(collection.extractTreeContainingFiguresWithEntireHierarchyTree({outline.b}, *a1Node).empty());

    // Each figure is followed by its descendants. a1a is reached through a1 and also given by
    // itself, yet it appears once, at the place where a1 brings it in.
    EXPECT_EQ(collection.expandedFiguresOfFigures({outline.a1, outline.b, outline.a1a}),
              (TXFigureList{outline.a1, outline.a1a, outline.b}));

    // Copies of the branch head and its grandchild only: the child's entry
    // goes, with the grandchild under it.
    const auto copyOfA = sized(60, 20);
    const auto copyOfA1a = sized(60, 20);
    // The mapping holds nothing but UUID strings, so the copies themselves come from the list
    // passed along with it. a1 is left out on purpose, to show what happens to an entry without a
    // copy.
    const QHash<QString, QString> mapping{{outline.a->uuid(), copyOfA->uuid()}, {outline.a1a->uuid(), copyOfA1a->uuid()}};
    TXCollectionFigure::updateHierarchyWithUUIDMappingsForFigures(tree, mapping, {copyOfA, copyOfA1a});
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree.front().figure, copyOfA);
    EXPECT_TRUE(tree.front().children.empty());
}
