/*
 * Checks where new figures land when they are placed in a view and which container takes them.
 * Most tests create figures outside the drawing, set the state that steers placement (selection,
 * mouse-down point, scroll position, defaults, grid or jitter source), call placeFiguresToLocation
 * and compare origins. Passing kHugePoint means that no location is given, so that state decides.
 * Placed figures become the new selection, which would steer the following placement, so tests
 * that place more than once select or clear again in between.
 */
#include "CopyCommandsTestFixture.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXImageFigure.h"

#include "platform/UserDefaults.h"

using namespace tavlocore;
using namespace transfertest;
using canvas::kHugePoint;

namespace {

// Takes key and value in the reverse order of setBoolForKey, which wants the value first.
void setDefault(const char* key, bool value)
{
    platform::UserDefaults::standardUserDefaults().setBoolForKey(value, QString::fromLatin1(key));
}

// The three sizes differ in width and height, so a stack computed from the wrong figure's size
// gives a wrong position.
TXFigureList threeLooseShapes()
{
    return {CanvasFixture::looseShape(QSizeF(40, 20)), CanvasFixture::looseShape(QSizeF(30, 30)),
            CanvasFixture::looseShape(QSizeF(50, 10))};
}

// Each figure must start at the left edge of the one before it and 10 points under its bottom. The
// anchor is the drawn extent of the previous figure, while the figure itself is measured by its
// bounds. A list of one or none passes unchecked.
void expectStackedUnder(const TXFigureList& figures)
{
    for (size_t i = 1; i < figures.size(); ++i) {
        const QRectF anchor = figures[i - 1]->drawingBounds();
        EXPECT_DOUBLE_EQ(figures[i]->bounds().x(), anchor.left()) << "figure " << i;
        EXPECT_DOUBLE_EQ(figures[i]->bounds().y(), anchor.bottom() + 10.0) << "figure " << i;
    }
}

} // namespace

TEST(PlacementGeometry, TopThirdAndLeftStackOrigins)
{
    // Centred across: (400 - 100) / 2 = 150. Centred in the top third, which is 100 high: (100 -
    // 40) / 2 = 30.
    const QPointF third = canvas::topThirdRectOriginInRect(QRectF(0, 0, 100, 40), QRectF(0, 0, 400, 300));
    EXPECT_EQ(third, QPointF(150, 30));
    // Taller than a third: its top at the container's top.
    EXPECT_EQ(canvas::topThirdRectOriginInRect(QRectF(0, 0, 100, 200), QRectF(10, 20, 400, 300)), QPointF(160, 20));
    // Left edge of the upper rectangle, and its bottom plus the gap: 40 + 50 + 10 = 100. The size
    // of the lower one plays no part.
    EXPECT_EQ(canvas::leftStackRectOriginUnderRect(QRectF(0, 0, 5, 5), QRectF(30, 40, 100, 50)), QPointF(30, 100));
}

class PlacementTest : public ::testing::Test {
protected:
    CanvasFixture canvas;
};

TEST_F(PlacementTest, AtTheMouseDownPointThenStackedAndThePointServesOnce)
{
    struct Case {
        bool centred;
        QPointF firstOrigin;
    };
    // Uncentred, the point is the first figure's origin. Centred, half of its 40 by 20 size is
    // taken off: 120 - 20 = 100 and 80 - 10 = 70.
    for (const Case& c : {Case{false, QPointF(120, 80)}, Case{true, QPointF(100, 70)}}) {
        setDefault("Paste Figure Centered", c.centred);
        // The previous round left its figures selected, and its placement used up the mouse-down
        // point, so both are set afresh.
        canvas.view()->clearSelection();
        canvas.view()->setMouseDownPointInView(QPointF(120, 80));
        const TXFigureList figures = threeLooseShapes();
        ASSERT_TRUE(canvas.placement().placeFiguresToLocation(figures, kHugePoint));
        EXPECT_EQ(figures[0]->bounds().topLeft(), c.firstOrigin) << "centred " << c.centred;
        expectStackedUnder(figures);
        // The huge point marks that no mouse-down point is set.
        EXPECT_TRUE(canvas::isHugePoint(canvas.view()->mouseDownPointInView()));
        EXPECT_EQ(canvas.view()->selectedFigures(), figures);
        EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Add Figures"));
    }

    // The point was used: the next placement goes to the top third, without jitter.
    canvas.placement().setJitterSource([] { return 7; });
    canvas.view()->clearSelection();
    setDefault("Paste Figure Centered", false);
    auto next = CanvasFixture::looseShape(QSizeF(40, 20));
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation({next}, kHugePoint));
    // A jitter source value of 7 would shift the figure by -43 on both axes, so an exact match
    // shows that this path does not ask for jitter.
    EXPECT_EQ(next->bounds().topLeft(), canvas::topThirdRectOriginInRect(next->bounds(), canvas.visible()));
}

TEST_F(PlacementTest, MouseDownPointOutsideTheVisibleAreaFallsBackToTheTopThird)
{
    // Far outside the visible area, so using it would place the figures out of sight.
    canvas.view()->setMouseDownPointInView(QPointF(900, 700));
    const TXFigureList figures = threeLooseShapes();
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation(figures, kHugePoint));
    // With an empty visible area the comparison below would prove nothing about the view.
    ASSERT_FALSE(canvas.visible().isEmpty());
    EXPECT_EQ(figures[0]->bounds().topLeft(), canvas::topThirdRectOriginInRect(figures[0]->bounds(), canvas.visible()));
    expectStackedUnder(figures);
}

// With the default off, the new figure overlaps the selected one, 10 points below its top. With it
// on, the figure goes 10 points below its drawn bottom.
TEST_F(PlacementTest, UnderTheSelectionOrStackedUnderTheSelectedFigure)
{
    auto selected = canvas.addShape(QRectF(50, 40, 60, 30));
    canvas.select({selected});

    setDefault("Paste Under Selected Figure", false);
    auto below = CanvasFixture::looseShape(QSizeF(20, 20));
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation({below}, kHugePoint));
    EXPECT_EQ(below->bounds().topLeft(), selected->realizedBounds().topLeft() + QPointF(0, 10));

    // The first placement selected its own figure, so the original has to be selected again to
    // serve as the anchor.
    canvas.select({selected});
    setDefault("Paste Under Selected Figure", true);
    auto stacked = CanvasFixture::looseShape(QSizeF(20, 20));
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation({stacked}, kHugePoint));
    EXPECT_EQ(stacked->bounds().topLeft(), QPointF(selected->drawingBounds().left(),
                                                   selected->drawingBounds().bottom() + 10.0));
}

TEST_F(PlacementTest, StackSpotBelowTheVisibleAreaMovesRightToTheTop)
{
    setDefault("Paste Under Selected Figure", true);
    const QRectF visible = canvas.visible();
    // Its bottom lies 5 points above the visible bottom (-20 + 15), so with the gap of 10 the
    // stack spot falls below the visible area.
    auto selected = canvas.addShape(QRectF(60, visible.bottom() - 20, 40, 15));
    canvas.select({selected});
    auto figure = CanvasFixture::looseShape(QSizeF(20, 20));
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation({figure}, kHugePoint));
    EXPECT_EQ(figure->bounds().topLeft(), QPointF(selected->drawingBounds().left() + 10.0, visible.top()));

    // With vertical snap the top is half a grid step down, less one point.
    canvas.placement().setGridProvider([] { return canvas::PlacementGrid{true, true, 12}; });
    canvas.select({selected});
    auto snapped = CanvasFixture::looseShape(QSizeF(20, 20));
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation({snapped}, kHugePoint));
    // With a spacing of 12 the step to the right becomes 12 instead of 10, and the top offset is
    // 12 / 2 - 1 = 5.
    EXPECT_EQ(snapped->bounds().topLeft(), QPointF(selected->drawingBounds().left() + 12.0, visible.top() + 5.0));
}

TEST_F(PlacementTest, GivenLocationKeepsImagesInsideTheVisibleAreaOnly)
{
    canvas.view()->scrollPointToOrigin(QPointF(200, 100));
    ScrolledView<canvas::IdeaSpaceView>::settle();
    const QRectF visible = canvas.visible();
    // The cases use x = 50, which must lie left of the visible area for the clamping to show.
    ASSERT_GT(visible.x(), 100);

    struct Case {
        std::shared_ptr<TXBaseFigure> figure;
        QPointF location;
        QPointF expected;
    };
    auto image = TXImageFigure::create();
    image->setBounds(QRectF(0, 0, 30, 20));
    auto text = TXTextFigure::create();
    text->setBounds(QRectF(0, 0, 30, 20));
    auto negative = CanvasFixture::looseShape(QSizeF(10, 10));
    // The image is pulled to the visible left edge and keeps its y, which was already in sight.
    // The text figure stays at 50 although that is out of sight. Negative coordinates are raised
    // to 0 for the shape, not to the visible origin.
    const Case cases[] = {
        {image, QPointF(50, visible.y() + 40), QPointF(visible.x(), visible.y() + 40)},
        {text, QPointF(50, visible.y() + 40), QPointF(50, visible.y() + 40)},
        {negative, QPointF(-30, -5), QPointF(0, 0)},
    };
    for (const Case& c : cases) {
        canvas.view()->clearSelection();
        ASSERT_TRUE(canvas.placement().placeFiguresToLocation({c.figure}, c.location));
        EXPECT_EQ(c.figure->bounds().topLeft(), c.expected);
        EXPECT_TRUE(c.figure->isInDrawing());
    }
}

TEST_F(PlacementTest, CentredImageAtALocation)
{
    setDefault("Paste Figure Centered", true);
    auto image = TXImageFigure::create();
    image->setBounds(QRectF(0, 0, 31, 21));
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation({image}, QPointF(100, 100)));
    // Half of 31 by 21 is 15.5 by 10.5. The exact origin would be 84.5, 89.5, and the expected one
    // lies on whole points.
    EXPECT_EQ(image->bounds().topLeft(), QPointF(85, 90));
}

TEST_F(PlacementTest, SelectedCollectionTakesTheFiguresAsChildren)
{
    setDefault("Paste Under Selected Figure", false);
    auto collection = TXCollectionFigure::create();
    canvas.space.add(collection);
    canvas.select({collection});
    const TXFigureList figures = threeLooseShapes();
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation(figures, kHugePoint));
    for (const auto& figure : figures)
        EXPECT_TRUE(collection->isFigureInHierarchy(figure));
    // Passing null asks for the top-level children; they must keep the order of the list.
    EXPECT_EQ(collection->childrenOfFigure(nullptr), figures);
    EXPECT_EQ(canvas.view()->selectedFigures(), figures);
    EXPECT_EQ(canvas.space.layer->figures().size(), 1u) << "nothing went onto the layer itself";
}

TEST_F(PlacementTest, EmptyListPlacesNothing)
{
    canvas.view()->setMouseDownPointInView(QPointF(10, 10));
    EXPECT_FALSE(canvas.placement().placeFiguresToLocation({}, kHugePoint));
    EXPECT_FALSE(canvas.space.undo()->canUndo());
    // A placement that does nothing must not use up the mouse-down point, which still serves the
    // next one.
    EXPECT_EQ(canvas.view()->mouseDownPointInView(), QPointF(10, 10));
    EXPECT_TRUE(canvas.placement().createFiguresForAssetsToLocation({}, kHugePoint).empty());
}

TEST_F(PlacementTest, PlacementIsOneUndoableAddition)
{
    const TXFigureList figures = threeLooseShapes();
    // The enclosing step groups the three additions, so the single undo below has to remove them
    // all.
    canvas.space.step([&] { canvas.placement().placeFiguresToLocation(figures, kHugePoint); });
    EXPECT_EQ(canvas.space.drawing->figures().size(), 3u);
    canvas.space.undo()->undo();
    EXPECT_TRUE(canvas.space.drawing->figures().empty());
}

TEST_F(PlacementTest, LinedPaperLiftsTextFiguresByTheirMargin)
{
    canvas.placement().setGridProvider([] { return canvas::PlacementGrid{false, true, 18}; });
    auto text = TXTextFigure::create();
    text->setBounds(QRectF(0, 0, 60, 20));
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation({text}, QPointF(100, 100)));
    // The origin moves up and left by the figure's own margin, so a margin of 5 would give 95, 95.
    EXPECT_EQ(text->bounds().topLeft(), QPointF(100 - text->internalMargin(), 100 - text->internalMargin()));
}

TEST_F(PlacementTest, CascadeStacksOrOverlapsWithoutClamping)
{
    const QRectF visible = canvas.visible();
    // Both shapes start far from their target, and fresh ones are made each round. The first goes
    // to the top third, and the second 10 points right and down from a start point that depends on
    // the overlap flag.
    for (const bool overlap : {false, true}) {
        auto a = canvas.addShape(QRectF(500, 500, 40, 20));
        auto b = canvas.addShape(QRectF(600, 600, 40, 20));
        canvas.view()->clearSelection();
        canvas.placement().cascadeFiguresOverlap({a, b}, overlap);
        EXPECT_EQ(a->bounds().topLeft(), canvas::topThirdRectOriginInRect(a->bounds(), visible));
        // Overlapping starts from the first figure's origin, so the second ends 10 points below
        // its top. Stacking starts under its drawn bottom, so the second ends 20 points below
        // that.
        const QPointF start = overlap ? a->bounds().topLeft()
                                      : QPointF(a->drawingBounds().left(), a->drawingBounds().bottom() + 10.0);
        EXPECT_EQ(b->bounds().topLeft(), start + QPointF(10, 10)) << "overlap " << overlap;
        // Unlike placing new figures, a cascade does not select what it moves.
        EXPECT_TRUE(canvas.view()->selectedFigures().empty());
    }
}

TEST_F(PlacementTest, PositionSoVisibleClampsTheJitterAtTheVisibleOrigin)
{
    const QRectF visible = canvas.visible();
    // 40 points wider than the view, so centring alone puts its left edge 20 points outside, and
    // the jitter adds another 50. The result is held at the visible origin.
    auto big = canvas.addShape(QRectF(900, 700, visible.width() + 40, 300));
    canvas.placement().setJitterSource([] { return 0; }); // -50 on both axes
    canvas.placement().positionFigureSoVisible(big);
    EXPECT_EQ(big->bounds().topLeft(), visible.topLeft());

    auto small = canvas.addShape(QRectF(900, 700, 10, 10));
    canvas.placement().setJitterSource([] { return 99; }); // +49
    canvas.placement().positionFigureSoVisible(small);
    const QPointF expected = canvas::topThirdRectOriginInRect(small->bounds(), visible) + QPointF(49, 49);
    // Centring can give fractions, and the final origin is rounded down to whole points.
    EXPECT_EQ(small->bounds().topLeft(), QPointF(std::floor(expected.x()), std::floor(expected.y())));
}

TEST_F(PlacementTest, AnUncoveredOriginIsTheNearestFreeOneInSightElseBelow)
{
    const QRectF visible = canvas.visible();
    // Room for the cases below: the wall and its margins end about 230 points from the left and
    // 130 from the top, and the free area of 40 by 30 must still fit beyond that.
    ASSERT_GT(visible.width(), 300);
    ASSERT_GT(visible.height(), 200);
    const QRectF wall(visible.left() + 20, visible.top() + 20, 200, 100);
    auto shape = canvas.addShape(wall);
    // The obstacle is the drawn extent plus a gap of 10 on every side. A rectangle that only
    // touches this edge counts as free.
    const QRectF taken = shape->drawingBounds().adjusted(-10, -10, 10, 10);
    struct Case {
        const char* name;
        QRectF area;
        bool staysPut;
        bool inSight;
    };
    // A free area keeps its origin and a covered one moves within sight. One larger than the view
    // can never fit in it, so it is placed out of sight.
    const Case cases[] = {
        {"already free", QRectF(taken.right() + 5, taken.bottom() + 5, 40, 30), true, true},
        {"on the figure", QRectF(wall.center(), QSizeF(40, 30)), false, true},
        {"larger than the view", QRectF(wall.topLeft(), visible.size() + QSizeF(10, 10)), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF origin = canvas.placement().uncoveredOrigin(c.area);
        const QRectF placed(origin, c.area.size());
        EXPECT_FALSE(placed.intersects(taken)) << "clear of the figure and its gap";
        EXPECT_EQ(origin == c.area.topLeft(), c.staysPut);
        EXPECT_EQ(visible.contains(placed), c.inSight);
    }
    // Of the free places in sight, the nearest: just right of the figure's gap.
    const QRectF onIt(wall.right() - 30, wall.top() + 10, 40, 30);
    // Moving right takes about 40 points: 30 to clear the wall and 10 for the gap. Moving up would
    // take 50 and leave the visible area, and down or left is farther still.
    EXPECT_EQ(canvas.placement().uncoveredOrigin(onIt), QPointF(taken.right(), onIt.top()));
    // A figure itself is no obstacle when ignored.
    EXPECT_EQ(canvas.placement().uncoveredOrigin(onIt, {shape}), onIt.topLeft());
}

TEST_F(PlacementTest, AssetsBecomeImageOrFileFigures)
{
    const QString imagePath = writeImageFile(QStringLiteral("dot.png"), Qt::red);
    const QString filePath = writeFile(QStringLiteral("notes.bin"), QByteArray("\x01\x02", 2));
    // The null entry in the middle must be skipped without an empty figure, so three assets give
    // two figures and the second figure belongs to assets[2].
    const TXAssetList assets{canvas.space.addFileAsset(imagePath), nullptr, canvas.space.addFileAsset(filePath)};
    const TXFigureList figures = canvas.placement().createFiguresForAssetsToLocation(assets, QPointF(20, 20));
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0]->kind(), TXFigureKind::Image);
    EXPECT_EQ(figures[0]->bounds(), QRectF(20, 20, 8, 6));
    EXPECT_EQ(figures[1]->kind(), TXFigureKind::Asset);
    EXPECT_EQ(std::static_pointer_cast<TXAssetFigure>(figures[1])->assetUUID(), assets[2]->uuid());
    expectStackedUnder(figures);
}

// Here a child is selected rather than the collection itself. The new figures go into the
// collection right after that child, in list order and before the next sibling, instead of onto
// the layer or at the end.
TEST_F(PlacementTest, ActiveCollectionTakesTheFiguresAfterTheSelectedItem)
{
    auto collection = TXCollectionFigure::create();
    auto a = CanvasFixture::looseShape(QSizeF(20, 20));
    auto b = CanvasFixture::looseShape(QSizeF(20, 20));
    canvas.space.quietly([&] {
        canvas.space.layer->addFigure(collection);
        collection->addChildFigure(a, nullptr);
        collection->addChildFigure(b, nullptr);
    });
    canvas.select({a});
    // A precondition: if the view did not resolve the selected child to its collection, the
    // placement below would test something else.
    ASSERT_EQ(canvas.view()->activeUnlockedCollectionFigureViaSelectedItem(), collection);
    const TXFigureList figures = threeLooseShapes();
    ASSERT_TRUE(canvas.placement().placeFiguresToLocation(figures, kHugePoint));
    EXPECT_EQ(collection->childrenOfFigure(nullptr), (TXFigureList{a, figures[0], figures[1], figures[2], b}));
    EXPECT_EQ(canvas.view()->selectedFigures(), figures);
}
