/*
 * Checks what answers a point on the canvas: a figure, an item inside a collection, or a handle of
 * the selected figure. One fixture lays out named figures that overlap, are hollow, or sit on
 * locked and hidden layers, and the tests query it with different option bits. Selection matters
 * twice, since it makes a collection active and gives a figure its handles. Handle drags are then
 * followed through to the new bounds. A last test compares the view's lookup in a large map with a
 * plain pass over its items, also after the map moves and after undo.
 */
#include "ViewTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace tavlocore;

namespace {

class TXBaseDrawingViewHitTestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Built quietly, and before the view gets the drawing, so the view starts with the
        // finished content.
        fixture.context->quietly([&] {
            // The first two shapes share the square from (80, 80) to (110, 110). The second is
            // added later and so lies in front.
            named["filled"] = shape(QRectF(10, 10, 100, 100), true);
            named["overlap"] = shape(QRectF(80, 80, 60, 60), true);
            named["hollow"] = shape(QRectF(200, 10, 100, 100), false);
            auto line = TXLineFigure::create();
            line->setPoints({QPointF(10, 250), QPointF(200, 250)});
            fixture.layer->addFigure(line);
            named["line"] = line;

            auto collection = TXCollectionFigure::create();
            fixture.layer->addFigure(collection);
            auto item = TXTextFigure::create();
            item->setActiveText(TXAttributedString(QStringLiteral("Item")));
            collection->addChildFigure(item, nullptr);
            collection->moveToPoint(QPointF(400, 300));
            named["collection"] = collection;
            named["item"] = item;

            // The shapes on the locked and the hidden layer stand clear of everything else, so a
            // miss there can only come from the state of the layer.
            lockedLayer = TXBaseLayer::layerWithIdentifierName(TXBaseLayer::uniqueLayerIdentifier(), "Locked");
            fixture.drawing->addLayer(lockedLayer);
            lockedLayer->setRestriction(kTXRestrictionLocked);
            named["onLockedLayer"] = shape(QRectF(600, 10, 50, 50), true, lockedLayer);

            hiddenLayer = TXBaseLayer::layerWithIdentifierName(TXBaseLayer::uniqueLayerIdentifier(), "Hidden");
            fixture.drawing->addLayer(hiddenLayer);
            hiddenLayer->setHidden(true);
            named["onHiddenLayer"] = shape(QRectF(700, 10, 50, 50), true, hiddenLayer);
        });
        view.setDrawing(fixture.drawing);
    }

    // Adds to the fixture's own layer if none is given. A shape that is not filled keeps its fill
    // colour, but its inside does not count in an exact hit test.
    std::shared_ptr<TXBaseFigure> shape(const QRectF& bounds, bool filled,
                                        std::shared_ptr<TXBaseLayer> layer = nullptr)
    {
        auto figure = TXBaseShape::create();
        figure->setBounds(bounds);
        figure->setFillStyle(filled ? 1 : 0);
        figure->setFillColor(QColor(200, 40, 40));
        (layer ? layer : fixture.layer)->addFigure(figure);
        return figure;
    }

    DrawingFixture fixture;
    TXBaseDrawingView view;
    std::shared_ptr<TXBaseLayer> lockedLayer, hiddenLayer;
    std::map<std::string, std::shared_ptr<TXBaseFigure>> named;
};

TEST_F(TXBaseDrawingViewHitTestTest, FindsTheFrontMostFigureByShape)
{
    const QPointF itemCentre = named["item"]->bounds().center();
    const QRectF collectionBounds = named["collection"]->bounds();
    // Without this check the case for collection area outside items could hit the item and test
    // nothing.
    ASSERT_FALSE(named["item"]->bounds().contains(collectionBounds.bottomRight() - QPointF(2, 2)))
        << "the fixture needs collection area outside the item";
    struct Case {
        const char* what;
        QPointF point;
        // The options are bits. As the cases show, 2 tests the exact shape where 0 takes the
        // bounds, 4 looks inside collections and 1 admits locked layers, so 6 is 2 + 4 and 7 is
        // all three.
        quint32 options;
        const char* expected; // empty: nothing
    };
    // Distances are chosen well apart: (100, 251) is 1 unit from the line at y 250 and counts as
    // on its stroke, (100, 262) is 12 units away and does not.
    const Case cases[] = {
        {"inside a filled shape", {20, 20}, 2, "filled"},
        {"where two overlap the front one answers", {90, 90}, 2, "overlap"},
        {"empty canvas", {170, 170}, 2, ""},
        {"centre of an unfilled shape misses exactly", {250, 60}, 2, ""},
        {"centre of an unfilled shape hits by bounds", {250, 60}, 0, "hollow"},
        {"on the outline of an unfilled shape", {200, 60}, 2, "hollow"},
        {"on a line's stroke", {100, 251}, 2, "line"},
        {"beside a line", {100, 262}, 2, ""},
        {"an item answers its collection", itemCentre, 2, "collection"},
        {"an item answers itself with option 6", itemCentre, 6, "item"},
        {"collection area outside items with option 6", collectionBounds.bottomRight() - QPointF(2, 2), 6,
         "collection"},
        {"a locked layer is skipped", {620, 20}, 2, ""},
        {"a locked layer is reached with option 7", {620, 20}, 7, "onLockedLayer"},
        {"a hidden layer is never reached", {720, 20}, 7, ""},
    };
    for (const Case& c : cases) {
        const auto found = view.findFigureUnderPointOptions(c.point, c.options);
        // The empty name has to be caught first, because looking it up with [] would add an entry
        // to the map.
        const auto expected = *c.expected ? named[c.expected] : nullptr;
        EXPECT_EQ(found, expected) << c.what;
    }
}

TEST_F(TXBaseDrawingViewHitTestTest, ItemsOfTheActiveCollectionAnswerWithOption64)
{
    const QPointF itemCentre = named["item"]->bounds().center();
    // 66 is 64 + 2: the exact shape, and items only if their collection is active. It is active
    // while the collection or one of its items is selected.
    EXPECT_EQ(view.findFigureUnderPointOptions(itemCentre, 66), named["collection"]) << "not active yet";
    view.addFigureAsOnlySelection(named["collection"]);
    EXPECT_EQ(view.findFigureUnderPointOptions(itemCentre, 66), named["item"]);
    EXPECT_EQ(view.findFigureUnderPointOptions(itemCentre, 2), named["collection"]);
    view.addFigureAsOnlySelection(named["item"]);
    EXPECT_EQ(view.findFigureUnderPointOptions(itemCentre, 66), named["item"]) << "an item selected keeps it active";
    view.addFigureAsOnlySelection(named["filled"]);
    // Selecting a figure elsewhere ends the active state, and the collection answers for its item
    // again.
    EXPECT_EQ(view.findFigureUnderPointOptions(itemCentre, 66), named["collection"]);
}

TEST_F(TXBaseDrawingViewHitTestTest, IgnoredFiguresLetTheOneBehindAnswer)
{
    // (90, 90) lies in both shapes, so with the front one ignored the filled one behind it must
    // answer.
    EXPECT_EQ(view.findFigureUnderPointOptionsIgnoringFigures({90, 90}, 2, {named["overlap"]}), named["filled"]);
}

TEST_F(TXBaseDrawingViewHitTestTest, AMovedFigureIsFoundAtItsNewPlaceOnly)
{
    fixture.context->step([&] { named["overlap"]->moveToPoint(QPointF(800, 500)); });
    // (130, 130) was inside the moved shape only, as the filled one ends at 110. A stale entry in
    // the lookup would still return a figure here.
    EXPECT_EQ(view.findFigureUnderPointOptions({130, 130}, 2), nullptr);
    EXPECT_EQ(view.findFigureUnderPointOptions({810, 510}, 2), named["overlap"]);
}

TEST_F(TXBaseDrawingViewHitTestTest, AccessoriesFollowTheSelectedFigure)
{
    const auto figure = named["filled"];
    view.addFigureAsOnlySelection(figure);
    const TXAccessoryList accessories = view.accessoriesForSelectedFigure(figure);
    // One handle for each corner and one for each side.
    ASSERT_EQ(accessories.size(), 8u);
    const auto corner = view.findAccessoryAtLocationForFigure(kTXAccessoryLocationBottomRight, figure);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->bounds().center(), QPointF(110, 110));
    EXPECT_EQ(view.findAccessoryUnderPoint(QPointF(110, 110)), corner);
    // The left handle is centred at (10, 60), about 2 units from this point, and no other handle
    // is as near.
    EXPECT_EQ(view.findAccessoryClosestToPointForFigure(QPointF(9, 62), figure)->location(),
              kTXAccessoryLocationLeft);

    // A drag of the corner resizes; the opposite corner stays.
    corner->mouseDownEventAtLocalPoint(TXEvent(), QPointF(110, 110));
    // With the top left fixed at (10, 10), a corner at (150, 130) gives 140 by 120.
    corner->mouseDragEventAtLocalPoint(TXEvent(), QPointF(150, 130));
    corner->mouseUpEventAtLocalPoint(TXEvent(), QPointF(150, 130));
    EXPECT_EQ(figure->bounds(), QRectF(10, 10, 140, 120));

    view.setAccessoriesVisible(false);
    // Asks at the corner's new place; the old one would answer nothing even with handles visible.
    EXPECT_EQ(view.findAccessoryUnderPoint(QPointF(150, 130)), nullptr);
}

TEST_F(TXBaseDrawingViewHitTestTest, LockedFiguresOfferNoHandleToDrag)
{
    // The figure itself is locked here, not its layer. It can still be selected, but its corner
    // must not answer.
    fixture.context->quietly([&] { named["filled"]->setRestriction(kTXRestrictionLocked); });
    view.addFigureAsOnlySelection(named["filled"]);
    EXPECT_EQ(view.findAccessoryUnderPoint(QPointF(110, 110)), nullptr);
}

TEST_F(TXBaseDrawingViewHitTestTest, LineAccessoriesMoveTheirPoint)
{
    auto line = std::static_pointer_cast<TXLineFigure>(named["line"]);
    view.addFigureAsOnlySelection(line);
    const TXAccessoryList accessories = view.accessoriesForSelectedFigure(line);
    ASSERT_EQ(accessories.size(), 2u);
    // A line has one handle per point, in the order of the points, so handle 1 moves the end at
    // (200, 250).
    EXPECT_EQ(accessories[1]->pointIndex(), 1);
    accessories[1]->mouseDragEventAtLocalPoint(TXEvent(), QPointF(220, 300));
    EXPECT_EQ(line->rotatedPointAtIndex(1), QPointF(220, 300));
}

TEST(TXBaseToolResizeAccessory, ATurnedFigureIsResizedInItsOwnFrame)
{
    DrawingFixture fixture;
    auto shape = TXBaseShape::create();
    fixture.context->quietly([&] {
        // The centre is (50, 25). Turned by 90 degrees, the right edge, 50 units from the centre,
        // comes to lie at (50, 75).
        shape->setBounds(QRectF(0, 0, 100, 50));
        shape->setRotationAngleInDegrees(90);
        fixture.layer->addFigure(shape);
    });
    TXBaseResizeAccessory right(shape, kTXAccessoryLocationRight, QRectF());
    // Turned a quarter, the right edge's handle sits below the centre on screen.
    right.mouseDownEventAtLocalPoint(TXEvent(), QPointF(50, 75));
    // The pointer moves 20 down on screen, which is 20 along the figure's own width, so 100
    // becomes 120. Taken in screen axes the drag would have no horizontal part and the width would
    // not change.
    right.mouseDragEventAtLocalPoint(TXEvent(), QPointF(50, 95));
    const QRectF bounds = shape->bounds();
    EXPECT_NEAR(bounds.left(), 0, 1e-9);
    EXPECT_NEAR(bounds.width(), 120, 1e-9);
    EXPECT_NEAR(bounds.height(), 50, 1e-9);
}

TEST(TXBaseToolResizeAccessory, ResizedBoundsByLocation)
{
    // The sides run from 10 to 110 across and from 10 to 60 down. A handle moves just the sides it
    // sits on, so the right handle ignores y and the bottom one ignores x.
    const QRectF start(10, 10, 100, 50);
    struct Case {
        int location;
        QPointF point;
        QRectF expected;
    };
    const Case cases[] = {
        {kTXAccessoryLocationBottomRight, {150, 100}, QRectF(10, 10, 140, 90)},
        {kTXAccessoryLocationRight, {150, 100}, QRectF(10, 10, 140, 50)},
        {kTXAccessoryLocationTopLeft, {0, 0}, QRectF(0, 0, 110, 60)},
        {kTXAccessoryLocationBottom, {500, 30}, QRectF(10, 10, 100, 20)},
        // Past the opposite side the figure flips instead of turning negative.
        {kTXAccessoryLocationRight, {0, 0}, QRectF(0, 10, 10, 50)},
    };
    // In the flipped case the right side is dragged to x 0, past the left side at 10. The two
    // swap, which gives x 0 and width 10.
    for (const Case& c : cases)
        EXPECT_EQ(TXBaseResizeAccessory::resizedBounds(start, c.location, c.point), c.expected) << c.location;
}

} // namespace

// A map of hundreds of items: a click answers the front-most item under the
// point, as a pass over all of its items would, before and after the map
// moves as a whole; the handles of a selected item go along.
TEST(TXBaseDrawingViewLargeCollection, ItemsAnswerAsAPassOverEveryItemWhereverTheMapMoves)
{
    DrawingFixture fixture;
    TXBaseDrawingView view;
    std::shared_ptr<TXCollectionFigure> map;
    fixture.context->quietly([&] {
        fixture.drawing->setSize(QSizeF(4000, 8000));
        map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
        fixture.layer->addFigure(map);
        // All 420 additions and the collapses fall inside one bracket of structure changes; the
        // map is moved after it closes.
        map->beginStructureChanges();
        for (int i = 0; i < 20; ++i) {
            auto idea = TXTextFigure::create();
            idea->setBounds(QRectF(0, 0, 80, 18));
            map->addChildFigure(idea, nullptr);
            for (int j = 0; j < 20; ++j) {
                auto detail = TXTextFigure::create();
                // Widths vary from 60 to 109, so the items' edges do not line up and neighbours
                // differ in reach.
                detail->setBounds(QRectF(0, 0, 60 + (i * j) % 50, 16));
                map->addChildFigure(detail, idea);
            }
            // Collapses ideas 5, 11 and 17, so the lookup also meets branches that are folded.
            if (i % 6 == 5)
                map->setFigureCollapsed(idea, true);
        }
        map->endStructureChanges();
        map->moveToPoint(QPointF(100, 100));
    });
    view.setDrawing(fixture.drawing);
    const auto contains = [&](const std::shared_ptr<TXBaseFigure>& figure, const QPointF& point) {
        // Uses the view's own tolerance; with another one the two methods would disagree near the
        // edges.
        return TXFigureRenderer::hitShapeOfFigure(*figure, view.hitTolerance()).contains(point);
    };
    const auto passOverEveryItem = [&](const QPointF& point) -> std::shared_ptr<TXBaseFigure> {
        const TXFigureList figures = map->orderedFigures();
        // Goes backwards because later figures are drawn in front. The map itself answers only
        // when none of its items does.
        for (auto it = figures.rbegin(); it != figures.rend(); ++it) {
            if (contains(*it, point))
                return *it;
        }
        return contains(map, point) ? map : nullptr;
    };
    const auto expectAgreement = [&] {
        // The margin of 20 takes in points just outside the map, where both methods must agree on
        // nothing.
        const QRectF area = map->bounds().adjusted(-20, -20, 20, 20);
        for (int step = 0; step < 400; ++step) {
            // The steps wrap around the area at unrelated lengths, which scatters 400 points in
            // the same way on each run. The integer division shifts y by another 11 after every 97
            // steps.
            const QPointF point(area.left() + std::fmod(step * 37.3, area.width()),
                                area.top() + std::fmod(step * 53.9 + (step / 97) * 11.0, area.height()));
            EXPECT_EQ(view.findFigureUnderPointOptions(point, kTXFindFigureExactShape | kTXFindFigureInsideCollections),
                      passOverEveryItem(point))
                << point.x() << "," << point.y();
        }
        // Scattered points can fall into gaps, so each item's centre is tried as well. The
        // expected answer is still worked out, as another figure could lie in front there.
        for (const auto& item : map->orderedFigures()) {
            EXPECT_EQ(view.findFigureUnderPointOptions(item->bounds().center(),
                                                       kTXFindFigureExactShape | kTXFindFigureInsideCollections),
                      passOverEveryItem(item->bounds().center()));
        }
    };
    expectAgreement();

    const auto item = map->allVisibleChildrenRecursively()[57];
    view.addFigureAsOnlySelection(item);
    // Kept as a plain point before the move, so it can be compared with the handle's place
    // afterwards.
    const QPointF corner = view.findAccessoryAtLocationForFigure(kTXAccessoryLocationBottomRight, item)->bounds().center();
    // The map moves as a whole, so its items must be found at their new places although none was
    // changed one by one.
    fixture.context->step([&] { map->moveByDeltaXDeltaY(250, 400); });
    expectAgreement();
    EXPECT_EQ(view.findAccessoryAtLocationForFigure(kTXAccessoryLocationBottomRight, item)->bounds().center(),
              corner + QPointF(250, 400))
        << "the handles of a selected item went along with the map";
    fixture.context->undo.undo();
    // Undo moves the map back by another route than the drag step, and the lookup has to follow
    // that too.
    expectAgreement();
}
