/*
 * Checks which figure, or which handle of a figure, answers for a point. One fixture extends the
 * shared drawing with a rotated bar, a locked square and a figure on a hidden layer, and tables of
 * points are put to TXFigureIndex and TXFigureRenderer. The index picks among figures by stacking
 * order, lock and layer, while the renderer's hit shape and point test judge a single figure. The
 * last test samples a grid to hold those two renderer answers together, since they are separate
 * calls that must agree.
 */
#include "RenderTestSupport.h"

#include "tavlocore/render/TXFigureIndex.h"

#include <gtest/gtest.h>

using namespace rendertest;

namespace {

// The shared drawing plus the cases that need special treatment in hit testing. The new figures
// sit at y = 230 and below, apart from the bar, which reaches up to y = 185 once turned.
struct HitFixture : RenderFixture {
    HitFixture()
    {
        // A thin bar turned upright and a locked square beside it.
        rotated = rectangle(QRectF(180, 230, 100, 10), kBlue);
        // The turn is about the centre (230, 235), so the 100 by 10 bar then covers x 225 to 235
        // and y 185 to 285. That is why (230, 200) hits it and (275, 235), inside the unturned
        // bar, does not.
        rotated->setRotationAngleInDegrees(90);
        locked = rectangle(QRectF(20, 230, 40, 40), kRed);
        locked->setRestriction(kTXRestrictionLocked);
        add(rotated);
        add(locked);

        hiddenLayer = TXBaseLayer::layerWithIdentifierName(QStringLiteral("hidden"), QStringLiteral("Hidden"));
        context->quietly([&] {
            drawing->addLayer(hiddenLayer);
            hiddenLayer->addFigure(onHiddenLayer);
            // Hidden only after the layer and its figure are in place, so the figure is really
            // there and just its layer keeps it from being hit.
            hiddenLayer->setHidden(true);
        });
    }

    std::shared_ptr<TXBaseShape> rotated;
    std::shared_ptr<TXBaseShape> locked;
    std::shared_ptr<TXBaseLayer> hiddenLayer;
    // Built by its member initialiser, which runs before the constructor's body, where the figure
    // is already put on the hidden layer.
    std::shared_ptr<TXBaseShape> onHiddenLayer = rectangle(QRectF(320, 240, 40, 40), kYellow);
};

} // namespace

TEST(TXFigureRendererHitTest, TopmostFigureAtPointTable)
{
    HitFixture f;
    TXFigureIndex index(f.drawing);
    struct Case {
        const char* what;
        QPointF point;
        qreal tolerance;
        bool includeLocked;
        std::shared_ptr<TXBaseFigure> expected;
    };
    // Rows come in pairs on both sides of a limit. With tolerance 2 the point x = 18 still hits
    // the rectangle whose left edge is at 20, and x = 14 misses it. A nullptr means that no figure
    // at all may answer.
    const Case cases[] = {
        {"inside a fill", {60, 45}, 0, false, f.filledRect},
        {"on the stroke of a fill within tolerance", {18, 45}, 2, false, f.filledRect},
        {"just outside a fill", {14, 45}, 2, false, nullptr},
        {"on an unfilled outline", {130, 45}, 0, false, f.outlineOval},
        {"near an unfilled outline within tolerance", {126, 45}, 3, false, f.outlineOval},
        {"centre of an unfilled shape", {170, 45}, 3, false, nullptr},
        {"on a line", {100, 111}, 0, false, f.line},
        {"near a line within tolerance", {100, 114}, 3, false, f.line},
        {"off a line", {100, 120}, 3, false, nullptr},
        {"in the tip of an arrow", {198, 110}, 0, false, f.line},
        {"text box without fill", {250, 70}, 0, false, f.text},
        {"image", {260, 120}, 0, false, f.image},
        {"a group member", {35, 165}, 0, false, f.group},
        {"between group members", {55, 165}, 0, false, nullptr},
        {"rotated figure along its turned length", {230, 200}, 0, false, f.rotated},
        {"rotated figure where it stood unturned", {275, 235}, 0, false, nullptr},
        {"locked figure skipped", {40, 250}, 0, false, nullptr},
        {"locked figure included", {40, 250}, 0, true, f.locked},
        {"figure on a hidden layer", {340, 260}, 0, true, nullptr},
        {"unknown figure box", {330, 200}, 0, true, f.unknown},
        {"file figure box", {150, 280}, 0, false, f.file},
    };
    // Rows report with EXPECT and their text, so one wrong row does not hide the others.
    for (const Case& c : cases) {
        const auto hit = index.topmostFigureAtPoint(c.point, c.tolerance, c.includeLocked);
        EXPECT_EQ(hit, c.expected) << c.what;
        // The hit shape alone agrees for the figure that should answer.
        if (c.expected) {
            // Rows that expect a miss have no figure to ask, so they test the index alone.
            EXPECT_TRUE(TXFigureRenderer::hitShapeOfFigure(*c.expected, c.tolerance).contains(c.point)) << c.what;
        }
    }
}

// (75, 75) lies in both squares and (25, 25) only in the back one. The first point therefore shows
// the stacking order, and the second shows that a covered figure still answers where it is free.
TEST(TXFigureRendererHitTest, FrontmostOfOverlappingFiguresWins)
{
    DrawingFixture f;
    auto back = f.add(rectangle(QRectF(0, 0, 100, 100), kRed));
    auto front = f.add(rectangle(QRectF(50, 50, 100, 100), kBlue));
    TXFigureIndex index(f.drawing);
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(75, 75), 0, false), front);
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(25, 25), 0, false), back);
    // The index is not built again after this step, so the next answer shows that it follows a
    // change of order in the drawing.
    f.context->step([&] { f.layer->bringFiguresToFrontAsGroup({back}, false); });
    EXPECT_EQ(index.topmostFigureAtPoint(QPointF(75, 75), 0, false), back);
}

// Handles of a box count clockwise from 0 at the top left to 7 at the left middle. A line has 0 at
// its first point and 1 at its last, and -1 means no handle.
TEST(TXFigureRendererHitTest, HandleAtPointTable)
{
    auto shape = rectangle(QRectF(100, 100, 100, 60), kRed);
    auto line = TXLineFigure::create();
    line->setPoints({QPointF(10, 10), QPointF(50, 20), QPointF(90, 80)});
    struct Case {
        const char* what;
        std::shared_ptr<TXBaseFigure> figure;
        QPointF point;
        qreal scale;
        int expected;
    };
    // Handles keep their size on screen, so their reach in drawing units shrinks as the scale
    // grows. A point 5 units off the corner is 5 pixels away at scale 1 and misses, but 2.5 pixels
    // away at 0.5 and hits. At scale 4, 2 units are 8 pixels and miss.
    const Case cases[] = {
        {"top left", shape, {100, 100}, 1, 0},     {"top middle", shape, {150, 101}, 1, 1},
        {"top right", shape, {199, 100}, 1, 2},    {"right middle", shape, {200, 130}, 1, 3},
        {"bottom right", shape, {202, 162}, 1, 4}, {"bottom middle", shape, {150, 160}, 1, 5},
        {"bottom left", shape, {100, 160}, 1, 6},  {"left middle", shape, {100, 130}, 1, 7},
        {"inside, no handle", shape, {150, 130}, 1, -1},
        {"beyond the handle at scale 1", shape, {105, 100}, 1, -1},
        {"within the handle zoomed out", shape, {105, 100}, 0.5, 0},
        {"outside the handle zoomed in", shape, {102, 100}, 4, -1},
        {"line tail", line, {11, 11}, 1, 0},       {"line head", line, {90, 80}, 1, 1},
        {"line midpoint is no handle", line, {50, 20}, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TXFigureRenderer::handleAtPoint(*c.figure, c.point, c.scale), c.expected) << c.what;
}

TEST(TXFigureRendererHitTest, RotatedFiguresTurnTheirHandles)
{
    auto shape = rectangle(QRectF(0, 0, 100, 20), kRed);
    // Relative to the centre the corner is at (-50, -10). A quarter turn with y pointing down maps
    // (x, y) to (-y, x), giving (10, -50), and adding the centre again gives (60, -40).
    shape->setRotationAngleInDegrees(90);
    // Turned about its centre (50, 10): the top left corner goes to (60, -40).
    const auto rects = TXFigureRenderer::handleRectsOfFigure(*shape, 1);
    EXPECT_NEAR(rects[0].center().x(), 60, 1e-9);
    EXPECT_NEAR(rects[0].center().y(), -40, 1e-9);
    EXPECT_EQ(TXFigureRenderer::handleAtPoint(*shape, QPointF(60, -40), 1), 0);
}

// The quick point test answers as the hit shape does, away from its very edge.
TEST(TXFigureRendererHitTest, QuickPointTestAgreesWithTheHitShape)
{
    // The curved line and the rotated, unfilled rounded rectangle go into the local list only, so
    // they are tested along with the fixture's figures without joining its drawing.
    HitFixture f;
    auto curved = TXLineFigure::create();
    curved->setPoints({QPointF(10, 10), QPointF(60, 90), QPointF(120, 20)});
    curved->setLineType(kTXLineTypeCurved);
    curved->setPenWidth(4);
    curved->setTailDecoration(QStringLiteral("TXCircleLineDecoration"));
    auto rounded = rectangle(QRectF(10, 10, 100, 60), kRed);
    rounded->setShapeShifterName(QStringLiteral("RoundedRect"));
    rounded->setFillStyle(kTXFillStyleNone);
    rounded->setRotationAngleInDegrees(20);
    TXFigureList figures = f.drawing->figures();
    figures.push_back(curved);
    figures.push_back(rounded);
    for (const auto& figure : figures) {
        for (const qreal tolerance : {0.0, 3.0}) {
            const QPainterPath shape = TXFigureRenderer::hitShapeOfFigure(*figure, tolerance);
            // The margin of 4 is larger than the biggest tolerance, 3, so the grid also covers
            // points outside that both tests must refuse.
            const QRectF area = TXFigureRenderer::drawingBoundsOfFigure(*figure).adjusted(-4, -4, 4, 4);
            int points = 0;
            int disagreements = 0;
            // The uneven start and steps spread the samples over many fractional positions, so
            // that few of them fall right on an edge.
            for (qreal y = area.top() + 0.37; y < area.bottom(); y += 2.13) {
                for (qreal x = area.left() + 0.41; x < area.right(); x += 2.07) {
                    const QPointF p(x, y);
                    ++points;
                    // A disagreement counts as 1. Up to one point in 200 may differ; the integer
                    // division allows none at all when fewer than 200 points were sampled.
                    disagreements += shape.contains(p) != TXFigureRenderer::figureContainsPoint(*figure, p, tolerance);
                }
            }
            // Round caps are curves in a path and circles in plain geometry.
            EXPECT_LE(disagreements, points / 200) << int(figure->kind()) << " tolerance " << tolerance;
        }
    }
}
