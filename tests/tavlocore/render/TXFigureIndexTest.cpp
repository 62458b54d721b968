/*
 * Checks what an index over a drawing answers by point and by rectangle while figures move, come,
 * go, are hidden or get new text. Changes go through the fixture's undo context, and the index has
 * to pick them up from the drawing by itself. Beside these queries it keeps a changed rectangle
 * for each figure, which grows with every change and is emptied when asked for, so the order of
 * the questions matters. Bounds are read before a change where the old place is needed, since the
 * figure only knows its present one.
 */
#include "RenderTestSupport.h"

#include "tavlocore/render/TXFigureIndex.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rendertest;

namespace {

// Compares pointers, so only the very same figure counts, not one that looks alike.
bool holds(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& figure)
{
    return std::find(figures.begin(), figures.end(), figure) != figures.end();
}

} // namespace

TEST(TXFigureIndex, FollowsAFigureThatMoves)
{
    RenderFixture f;
    TXFigureIndex index(f.drawing);
    // The figure covers 20,20 to 100,70, so 60,45 is its centre. Moved to 600,500, its centre is
    // 640,525, the point asked below.
    ASSERT_EQ(index.topmostFigureAtPoint(QPointF(60, 45), 0, false), f.filledRect);
    const QRectF before = TXFigureRenderer::drawingBoundsOfFigure(*f.filledRect);

    f.context->step([&] { f.filledRect->moveToXY(600, 500); });
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(60, 45), 0, false), nullptr);
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(640, 525), 0, false), f.filledRect);
    EXPECT_FALSE(holds(index.figuresIntersectingRect(QRectF(0, 0, 110, 80)), f.filledRect));
    // The query ends exactly at the figure's new corner, 600,500, so the index must reach at least
    // to that edge.
    EXPECT_TRUE(holds(index.figuresIntersectingRect(QRectF(590, 490, 10, 10)), f.filledRect));

    // Old and new place, once.
    const QRectF after = TXFigureRenderer::drawingBoundsOfFigure(*f.filledRect);
    // Kept in a variable because the question can be put only once; the repeated call below must
    // give a null rectangle.
    const QRectF changed = index.changedRectForFigureUUID(f.filledRect->uuid());
    EXPECT_TRUE(changed.contains(before));
    EXPECT_TRUE(changed.contains(after));
    EXPECT_TRUE(index.changedRectForFigureUUID(f.filledRect->uuid()).isNull());

    // Undo moves it back and the index follows.
    f.context->undo.undo();
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(60, 45), 0, false), f.filledRect);
    // The record was emptied before the undo, so this shows that undoing is recorded like any
    // other change.
    EXPECT_TRUE(index.changedRectForFigureUUID(f.filledRect->uuid()).contains(before));
}

TEST(TXFigureIndex, ChangesAccumulateUntilAsked)
{
    RenderFixture f;
    TXFigureIndex index(f.drawing);
    // A figure that has not changed since the index was built has a null rectangle.
    EXPECT_TRUE(index.changedRectForFigureUUID(f.filledRect->uuid()).isNull());
    const QRectF first = TXFigureRenderer::drawingBoundsOfFigure(*f.filledRect);
    f.context->step([&] { f.filledRect->moveToXY(200, 20); });
    // The place in the middle is the telling one. First and last place both lie at x = 20, so
    // joining only those two would not reach x = 200, and this place would stay unpainted.
    const QRectF second = TXFigureRenderer::drawingBoundsOfFigure(*f.filledRect);
    f.context->step([&] { f.filledRect->moveToXY(20, 200); });
    const QRectF third = TXFigureRenderer::drawingBoundsOfFigure(*f.filledRect);
    const QRectF changed = index.changedRectForFigureUUID(f.filledRect->uuid());
    EXPECT_TRUE(changed.contains(first));
    EXPECT_TRUE(changed.contains(second));
    EXPECT_TRUE(changed.contains(third));
}

TEST(TXFigureIndex, FollowsFiguresAddedAndRemoved)
{
    RenderFixture f;
    TXFigureIndex index(f.drawing);
    auto added = rectangle(QRectF(500, 500, 20, 20), kBlue);
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(510, 510), 0, false), nullptr);
    f.context->step([&] { f.layer->addFigure(added); });
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(510, 510), 0, false), added);
    EXPECT_TRUE(index.changedRectForFigureUUID(added->uuid()).contains(added->bounds()));

    // The bounds are taken first and compared after the removal: the index must still tell where a
    // figure was once it is off the layer.
    const QRectF removedBounds = f.filledRect->bounds();
    f.context->step([&] { f.layer->removeFigure(f.filledRect); });
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(60, 45), 0, false), nullptr);
    EXPECT_TRUE(index.changedRectForFigureUUID(f.filledRect->uuid()).contains(removedBounds));
    EXPECT_FALSE(holds(index.figuresIntersectingRect(QRectF(0, 0, 400, 300)), f.filledRect));
}

TEST(TXFigureIndex, FollowsLayersAndContainedFigures)
{
    RenderFixture f;
    TXFigureIndex index(f.drawing);
    f.context->step([&] { f.layer->setHidden(true); });
    EXPECT_TRUE(index.figuresIntersectingRect(QRectF(0, 0, 400, 300)).empty());
    f.context->step([&] { f.layer->setHidden(false); });
    // Showing the layer again must bring back every figure, not only those changed since.
    EXPECT_EQ(index.figuresIntersectingRect(QRectF(0, 0, 400, 300)).size(), f.drawing->figures().size());

    // A group member moves: the group answers at the member's new place.
    const auto member = f.group->members().front();
    f.context->step([&] { member->moveToXY(20, 260); });
    // Point queries answer with the group on the layer, never with the member inside it, whereas
    // the changed rectangle below is asked for under the member's own uuid.
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(35, 275), 0, false), f.group);
    EXPECT_FALSE(index.changedRectForFigureUUID(member->uuid()).isNull());
}

TEST(TXFigureIndex, AMemberMovingAgainAndAgainRepaintsEveryPlaceItWas)
{
    RenderFixture f;
    TXFigureIndex index(f.drawing);
    const auto member = f.group->members().front();
    // This query makes the index measure the group with the member at its first place, before the
    // moves begin.
    ASSERT_EQ(index.topmostFigureAtPoint(member->bounds().center(), 0, false), f.group);
    const QRectF first = TXFigureRenderer::drawingBoundsOfFigure(*member);
    f.context->step([&] { member->moveToXY(300, 250); });
    const QRectF second = TXFigureRenderer::drawingBoundsOfFigure(*member);
    f.context->step([&] { member->moveToXY(20, 250); });
    const QRectF third = TXFigureRenderer::drawingBoundsOfFigure(*member);
    // The group is measured again only when asked where things are.
    const QRectF changed = index.changedRectForFigureUUID(member->uuid());
    EXPECT_TRUE(changed.contains(first));
    EXPECT_TRUE(changed.contains(second)) << "a place the member only passed through";
    EXPECT_TRUE(changed.contains(third));
    EXPECT_EQ(index.topmostFigureAtPoint(third.center(), 0, false), f.group);
    // Shrunk by 2 on each side, so that something merely touching the edge of the place does not
    // count.
    EXPECT_TRUE(index.figuresIntersectingRect(second.adjusted(2, 2, -2, -2)).empty())
        << "measured, the group no longer reaches where the member passed";
}

TEST(TXFigureIndex, ACollectionLaidOutAfterManyNewItemsIsFoundWhereTheyAre)
{
    RenderFixture f;
    auto collection = TXCollectionFigure::create();
    f.context->quietly([&] { f.layer->addFigure(collection); });
    TXFigureIndex index(f.drawing);
    ASSERT_TRUE(holds(index.figuresIntersectingRect(collection->bounds()), collection));
    std::shared_ptr<TXTextFigure> last;
    f.context->step([&] {
        // The 300 additions are bracketed as one structure change, so the item's bounds are read
        // only after the closing call.
        collection->beginStructureChanges();
        for (int i = 0; i < 300; ++i) {
            last = TXTextFigure::create();
            last->setBounds(QRectF(0, 0, 60, 16));
            collection->addChildFigure(last, nullptr);
        }
        collection->endStructureChanges();
    });
    const QRectF laidOut = last->bounds();
    // The 299 items above the last take 299 * 16 = 4784, so a top beyond 4800 also needs some room
    // between items or above them. That puts it well outside the bounds the index knew at first.
    EXPECT_GT(laidOut.top(), 300 * 16.0) << "the last item lies far below where the list began";
    EXPECT_TRUE(holds(index.figuresIntersectingRect(laidOut), collection));
    EXPECT_TRUE(index.changedRectForFigureUUID(last->uuid()).contains(TXFigureRenderer::drawingBoundsOfFigure(*last)));
    // The additions were one step, so a single undo takes back all 300.
    f.context->undo.undo();
    EXPECT_FALSE(holds(index.figuresIntersectingRect(laidOut), collection)) << "the list is short again";
}

TEST(TXFigureIndex, QueriesAnswerInStackingOrder)
{
    RenderFixture f;
    TXFigureIndex index(f.drawing);
    const TXFigureList all = index.figuresIntersectingRect(QRectF(-50, -50, 500, 400));
    EXPECT_EQ(all, f.drawing->figures());
    // A rectangle vastly larger than the drawing must still give each figure once and in order.
    const TXFigureList far = index.figuresIntersectingRect(QRectF(-1e7, -1e7, 2e7, 2e7));
    EXPECT_EQ(far, f.drawing->figures());
    EXPECT_TRUE(index.figuresIntersectingRect(QRectF(1000, 1000, 10, 10)).empty());
}

TEST(TXFigureIndex, FiguresInsideRectAreWhollyInside)
{
    RenderFixture f;
    TXFigureIndex index(f.drawing);
    // Around the rectangle and the oval, cutting through the line.
    const TXFigureList inside = index.figuresInsideRect(QRectF(10, 10, 210, 105));
    EXPECT_EQ(inside, (TXFigureList{f.filledRect, f.outlineOval}));
    // Dragged from the other corner.
    EXPECT_EQ(index.figuresInsideRect(QRectF(220, 115, -210, -105)), inside);
    // This small square lies within the filled rectangle. It meets the figure but does not contain
    // it, so the answer is empty.
    EXPECT_TRUE(index.figuresInsideRect(QRectF(30, 30, 10, 10)).empty());
}

TEST(TXFigureIndex, ManyFiguresFarApart)
{
    DrawingFixture f;
    TXFigureList figures;
    f.context->quietly([&] {
        // At the back, one that spans everything lies in no single cell.
        f.layer->addFigure(rectangle(QRectF(-10, -10, 7000, 7000), kBlue));
        for (int i = 0; i < 400; ++i) {
            // Twenty columns and twenty rows, 300 apart. The integer division gives the row: i =
            // 67 is column 7, row 3, at 2100,900.
            auto shape = rectangle(QRectF((i % 20) * 300.0, (i / 20) * 300.0, 50, 50), kRed);
            f.layer->addFigure(shape);
            figures.push_back(shape);
        }
    });
    TXFigureIndex index(f.drawing);
    // The centre of shape 3 * 20 + 7 = 67. The large blue one lies there too, but behind it.
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(300 * 7 + 25, 300 * 3 + 25), 0, false), figures[3 * 20 + 7]);
    const TXFigureList near = index.figuresIntersectingRect(QRectF(300 * 5 + 10, 300 * 5 + 10, 20, 20));
    // The blue one at the back comes first and the small shape second, so near[1] is the one on
    // top.
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[1], figures[5 * 20 + 5]);
}

TEST(TXFigureIndex, TextChangesDropTheLaidOutText)
{
    RenderFixture f;
    TXFigureIndex index(f.drawing);
    // Drawing fills the shared cache with laid-out text. The cache may hold entries from
    // elsewhere, so the check compares counts rather than expecting a fixed number.
    f.render();
    const int cached = TXTextLayoutCache::shared().count();
    ASSERT_GT(cached, 0);
    f.context->step([&] { f.text->setActiveText(TXAttributedString(QStringLiteral("Other"))); });
    // Nothing is drawn after the change, so the new text adds no entry and the count falls by
    // exactly one.
    EXPECT_EQ(TXTextLayoutCache::shared().count(), cached - 1);
}

TEST(TXFigureIndex, DrawsTheDirtyRectangleThroughTheIndex)
{
    RenderFixture f;
    TXFigureIndex index(f.drawing);
    TXRenderOptions options = f.options();
    // The options hold a plain pointer, so the index has to outlive them; declaring it first
    // ensures that.
    options.index = &index;
    // The index may only narrow down what is drawn: the picture must match the one made without
    // it.
    EXPECT_EQ(f.render(options, QRectF(0, 0, 400, 300)), f.render(f.options(), QRectF(0, 0, 400, 300)));

    const QRectF oldPlace = TXFigureRenderer::drawingBoundsOfFigure(*f.filledRect);
    f.context->step([&] { f.filledRect->moveToXY(20, 230); });
    QImage image = f.render(options);
    QPainter painter(&image);
    // Repaints just the changed rectangle, which joins the old and the new place, over the image
    // already there.
    TXFigureRenderer::drawDrawing(painter, *f.drawing, index.changedRectForFigureUUID(f.filledRect->uuid()), options);
    painter.end();
    EXPECT_TRUE(oldPlace.intersects(QRectF(20, 20, 80, 50)));
    // 60,45 is the centre of the old place and must show background again; 60,255 is the centre of
    // the new one, which covers 20,230 to 100,280.
    EXPECT_TRUE(isClose(pixel(image, 60, 45), kBackground, 2));
    EXPECT_TRUE(isClose(pixel(image, 60, 255), kRed));
}

TEST(TXFigureIndex, StopsObservingWhenDestroyed)
{
    RenderFixture f;
    {
        // The inner block destroys the index while the drawing lives on, so a leftover
        // registration would be called by the change below.
        TXFigureIndex index(f.drawing);
        index.figuresIntersectingRect(QRectF(0, 0, 10, 10));
    }
    // A change after the index is gone reaches nobody (ASan would catch a call).
    f.context->step([&] { f.filledRect->moveToXY(40, 40); });
    // Holds only if the index removed its own registration and nothing else in the fixture
    // observes this notification.
    EXPECT_FALSE(f.drawing->notificationCenter()->hasObservers(kTXDrawingChanged));
}
