#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

std::shared_ptr<TXTextFigure> sized(double width, double height)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(500, 500, width, height));
    return figure;
}

// A list at (100, 50): title 80×20; A 60×10 with A1 30×10; B 50×16.
struct ListFixture : DrawingFixture {
    ListFixture()
    {
        list = std::static_pointer_cast<TXListLayout>(collection->sharedLayout());
        collection->rootFigure()->setBounds(QRectF(0, 0, 80, 20));
        add(collection);
        context->quietly([&] {
            collection->moveToPoint(QPointF(100, 50));
            collection->beginStructureChanges();
            collection->addChildFigure(a, nullptr);
            collection->addChildFigure(a1, a);
            collection->addChildFigure(b, nullptr);
            collection->endStructureChanges();
        });
    }

    std::shared_ptr<TXCollectionFigure> collection = TXCollectionFigure::create();
    std::shared_ptr<TXListLayout> list;
    std::shared_ptr<TXTextFigure> a = sized(60, 10);
    std::shared_ptr<TXTextFigure> a1 = sized(30, 10);
    std::shared_ptr<TXTextFigure> b = sized(50, 16);
};

} // namespace

TEST(TXListLayout, StacksItemsWithSpacingAndIndent)
{
    ListFixture f;
    // margin 8, spacing 4, indent 20
    EXPECT_EQ(f.collection->rootFigure()->bounds(), QRectF(108, 58, 80, 20));
    EXPECT_EQ(f.a->bounds(), QRectF(108, 82, 60, 10));
    EXPECT_EQ(f.a1->bounds(), QRectF(128, 96, 30, 10));
    EXPECT_EQ(f.b->bounds(), QRectF(108, 110, 50, 16));
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 96, 84));
}

TEST(TXListLayout, SettingsRelayOutAndUndo)
{
    ListFixture f;
    f.context->step([&] {
        f.list->setLineSpacing(10);
        f.list->setIndentPerLevel(5);
    });
    EXPECT_EQ(f.a1->bounds(), QRectF(113, 108, 30, 10));
    EXPECT_EQ(f.b->bounds().top(), 128.0);
    f.context->undo.undo();
    EXPECT_EQ(f.list->lineSpacing(), 4.0);
    EXPECT_EQ(f.list->indentPerLevel(), 20.0);
    f.context->quietly([&] { f.collection->updateBounds(); });
    EXPECT_EQ(f.a1->bounds(), QRectF(128, 96, 30, 10));
}

TEST(TXListLayout, CollapsedItemsAndHiddenTitleTakeNoLine)
{
    ListFixture f;
    f.context->quietly([&] { f.collection->setFigureCollapsed(f.a, true); });
    EXPECT_EQ(f.b->bounds().top(), 96.0);
    f.context->quietly([&] { f.list->setTitleVisible(false); });
    EXPECT_EQ(f.a->bounds().top(), 58.0);
    EXPECT_EQ(f.b->bounds().top(), 72.0);
}

TEST(TXListLayout, GrowingAnItemPushesTheOthersDown)
{
    ListFixture f;
    f.context->step([&] { f.a->setBounds(QRectF(f.a->bounds().topLeft(), QSizeF(60, 30))); });
    EXPECT_EQ(f.a1->bounds().top(), 116.0);
    EXPECT_EQ(f.b->bounds().top(), 130.0);
}

TEST(TXListLayout, DoubleClickOnTheBackgroundMakesText)
{
    ListFixture f;
    EXPECT_EQ(f.list->handleDoubleClickAtUnrotatedPoint(QPointF(190, 120)), 2);
    EXPECT_EQ(f.list->handleDoubleClickAtUnrotatedPoint(f.b->bounds().center()), 0);
    EXPECT_EQ(f.list->handleDoubleClickAtUnrotatedPoint(QPointF(10, 10)), 0);
    EXPECT_TRUE(f.list->dragCollectionIfShapesDragged({f.collection->rootFigure()}));
    EXPECT_FALSE(f.list->dragCollectionIfShapesDragged({f.b}));
}
