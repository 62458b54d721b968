#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// A(A1(A1a)), B under the title.
struct OutlineFixture : CollectionFixture<TXListLayout> {
    OutlineFixture()
    {
        addItems({a, b});
        context->quietly([&] {
            collection->addChildFigure(a1, a);
            collection->addChildFigure(a1a, a1);
        });
    }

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
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(0, nullptr), outline.a);
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(1, nullptr), outline.b);
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(0, outline.collection->rootFigure()), outline.a);
    EXPECT_EQ(outline.collection->figureAtIndexUnderNode(0, outline.a1), outline.a1a);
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
    EXPECT_EQ(figure->completeBounds(), QRectF(94, 94, 72, 32));
    fixture.context->step([&] { figure->moveCompleteBoundsToPoint(QPointF(10, 20)); });
    EXPECT_EQ(figure->bounds().topLeft(), QPointF(16, 26));
    fixture.context->undo.undo();
    EXPECT_EQ(figure->bounds().topLeft(), QPointF(100, 100)) << "one undoable move";
}

} // namespace
