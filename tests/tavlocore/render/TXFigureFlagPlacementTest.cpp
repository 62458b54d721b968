/*
 * Checks where a figure's row of flags goes, in which order the flags stand and whose settings
 * decide it. The expected rectangles are worked out by hand from flags of 14 with gaps of 2,
 * mostly around a shape at (100, 100, 80, 40). expectDrawingMatchesHits links the three views of a
 * flag: flagsForFigure gives its bounds, drawFlagsOfFigure its pixels and flagOfFigureAtPoint the
 * answer to a click. The later tests put figures into collections, whose layouts may override or
 * forbid what the figure itself asks for.
 */
#include "../CollectionTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXFlagLocation.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXBaseFlag.h"
#include "tavlocore/render/TXFigureFlags.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace tavlocore;

namespace {

QRectF unionOf(const TXFlagList& flags)
{
    // Starts as a null rectangle, which |= ignores, so the union does not stretch to the origin.
    // An empty list gives a null rectangle.
    QRectF area;
    for (const auto& flag : flags)
        area |= flag->bounds();
    return area;
}

// What the figure paints of its flags, on a transparent page of the
// drawing's coordinates.
QImage paintedFlags(const TXBaseFigure& figure)
{
    // One unit of the drawing is one pixel here, so the coordinates of flag bounds and of pixels
    // can be compared directly.
    QImage page(400, 300, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    TXFigureFlags::drawFlagsOfFigure(painter, figure);
    // Painting has to be finished before the image is handed to the caller.
    painter.end();
    return page;
}

// Drawing and hit testing agree: every painted pixel lies on a flag, each
// flag paints, and each flag is what a click on its middle finds.
void expectDrawingMatchesHits(const std::shared_ptr<TXBaseFigure>& figure)
{
    const TXFlagList flags = TXFigureFlags::flagsForFigure(figure);
    // Without flags the loops below would check nothing. A failed ASSERT leaves this helper only;
    // the calling test goes on.
    ASSERT_FALSE(flags.empty());
    const QImage page = paintedFlags(*figure);
    std::vector<int> painted(flags.size(), 0);
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qAlpha(page.pixel(x, y)) == 0)
                continue;
            // The pixel is taken as a unit square, so a partly covered edge counts: a flag
            // starting at 103.5 still owns pixel 103, which spans 103 to 104.
            const QRectF pixel(x, y, 1, 1);
            bool onFlag = false;
            for (size_t i = 0; i < flags.size(); ++i) {
                if (flags[i]->bounds().intersects(pixel)) {
                    onFlag = true;
                    // The search does not stop at the first match, so a pixel shared by two flags
                    // counts for both.
                    ++painted[i];
                }
            }
            ASSERT_TRUE(onFlag) << "painted off the flags at " << x << "," << y;
        }
    }
    for (size_t i = 0; i < flags.size(); ++i) {
        EXPECT_GT(painted[i], 0) << flags[i]->flagUUID().toStdString();
        const auto hit = TXFigureFlags::flagOfFigureAtPoint(figure, flags[i]->bounds().center());
        ASSERT_TRUE(hit);
        // Compared by UUID, so it does not matter whether the hit test returns the same object as
        // the list.
        EXPECT_EQ(hit->flagUUID(), flags[i]->flagUUID());
        EXPECT_TRUE(TXFigureFlags::flagAreaOfFigure(*figure).contains(flags[i]->bounds()));
    }
}

// The rating and the priority give one flag each, star first, which makes the row 14 + 2 + 14 = 30
// wide. The bounds are the base of the numbers in the tests below.
std::shared_ptr<TXBaseShape> ratedShape()
{
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(100, 100, 80, 40));
    shape->setRating(3);
    shape->setPriority(2);
    return shape;
}

} // namespace

TEST(TXFigureFlagPlacement, TheRowGoesToEachOfTheTwelvePlaces)
{
    // Two flags of 14 with a gap of 2: a row 30 wide and 14 high around
    // the bounds (100, 100, 80, 40).
    struct Case {
        int location;
        // The corner of the whole row, which is also the corner of its first flag.
        QPointF topLeft;
    };
    // Beside the shape, x is 180 + 2 = 182 or 100 - 2 - 30 = 68. Above it y is 100 - 2 - 14 = 84,
    // below it 140 + 2 = 142. At 0 and 180 the row is centred on the height: 120 - 7 = 113. At 90
    // and 270 it is not centred but starts at the left edge, x = 100; at 60 and 300 it ends at the
    // right edge, 180 - 30 = 150.
    const Case cases[] = {
        {kTXFlagLocationAt0, {182, 113}},  {kTXFlagLocationAt30, {182, 100}}, {kTXFlagLocationAt60, {150, 84}},
        {kTXFlagLocationAt90, {100, 84}},  {kTXFlagLocationAt120, {68, 84}},  {kTXFlagLocationAt150, {68, 100}},
        {kTXFlagLocationAt180, {68, 113}}, {kTXFlagLocationAt210, {68, 126}}, {kTXFlagLocationAt240, {68, 142}},
        {kTXFlagLocationAt270, {100, 142}}, {kTXFlagLocationAt300, {150, 142}}, {kTXFlagLocationAt330, {182, 126}},
    };
    for (const Case& row : cases) {
        auto shape = ratedShape();
        shape->setFlagLocation(row.location);
        const TXFlagList flags = TXFigureFlags::flagsForFigure(shape);
        ASSERT_EQ(flags.size(), 2u);
        EXPECT_EQ(unionOf(flags), QRectF(row.topLeft, QSizeF(30, 14))) << row.location;
        // The first flag stands at the left end wherever the row is, also on the left side of the
        // shape.
        EXPECT_EQ(flags[0]->bounds(), QRectF(row.topLeft, QSizeF(14, 14))) << row.location;
        EXPECT_EQ(TXFigureFlags::flagAreaOfFigure(*shape), unionOf(flags)) << row.location;
        // The flags lie outside the shape's bounds, so the drawing bounds must include them or a
        // repaint would leave them out.
        EXPECT_TRUE(TXFigureRenderer::drawingBoundsOfFigure(*shape).contains(unionOf(flags))) << row.location;
        expectDrawingMatchesHits(shape);
    }
}

TEST(TXFigureFlagPlacement, WithinTheShapeTheRowKeepsInsideTheOutline)
{
    auto shape = ratedShape();
    shape->setPenWidth(3);
    shape->setShapeEnclosesAdornments(true);
    // Half the pen and the gap: 3.5 inside the bounds.
    EXPECT_EQ(unionOf(TXFigureFlags::flagsForFigure(shape)), QRectF(103.5, 103.5, 30, 14));
    // Measured from the bottom right corner: 180 - 3.5 - 30 = 146.5 and 140 - 3.5 - 14 = 122.5.
    shape->setFlagLocation(kTXFlagLocationAt330);
    EXPECT_EQ(unionOf(TXFigureFlags::flagsForFigure(shape)), QRectF(146.5, 122.5, 30, 14));
    // The inset applies to the right edge only; vertically the row stays centred at 120 - 7 = 113.
    shape->setFlagLocation(kTXFlagLocationAt0);
    EXPECT_EQ(unionOf(TXFigureFlags::flagsForFigure(shape)), QRectF(146.5, 113, 30, 14));
    EXPECT_TRUE(shape->bounds().contains(TXFigureFlags::flagAreaOfFigure(*shape)));
    expectDrawingMatchesHits(shape);
}

TEST(TXFigureFlagPlacement, TheCheckboxLeadsOrEndsTheRow)
{
    // The star and the priority are there already; the checkbox and the picture bring the row to
    // four flags.
    auto shape = ratedShape();
    shape->setCheckmarkVisible(true);
    shape->setDecorationImage([] {
        QImage image(20, 10, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        return image;
    }());
    TXFlagList flags = TXFigureFlags::flagsForFigure(shape);
    ASSERT_EQ(flags.size(), 4u);
    EXPECT_EQ(flags.front()->flagUUID(), kTXFlagUUIDCheckbox);
    EXPECT_EQ(flags.back()->flagUUID(), kTXFlagUUIDDecoration);
    EXPECT_EQ(flags.back()->handleClick(), kTXFlagClickNone) << "the picture is shown, not clicked";
    expectDrawingMatchesHits(shape);

    // The checkbox moves from the front to the very end, behind the picture too.
    shape->setCheckboxFlagOnLeft(false);
    flags = TXFigureFlags::flagsForFigure(shape);
    ASSERT_EQ(flags.size(), 4u);
    EXPECT_EQ(flags.front()->flagUUID(), kTXFlagUUIDStar);
    EXPECT_EQ(flags.back()->flagUUID(), kTXFlagUUIDCheckbox);
    // Three flags stand before it, each taking 14 plus the gap of 2, so it starts at 148.
    EXPECT_EQ(flags.back()->bounds().left(), 100 + 3 * 16);
    expectDrawingMatchesHits(shape);
}

TEST(TXFigureFlagPlacement, TheDecorationPictureKeepsItsProportions)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(100, 100, 80, 40));
    QImage wide(28, 14, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    shape->setDecorationImage(wide);
    const QImage page = paintedFlags(*shape);
    // A 14 square above the figure, the picture half as high, centred.
    EXPECT_EQ(qAlpha(page.pixel(107, 90)), 255);
    EXPECT_EQ(qAlpha(page.pixel(107, 86)), 0);
    EXPECT_EQ(qAlpha(page.pixel(107, 95)), 0);
}

TEST(TXFigureFlagPlacement, ACollectionImposesItsPlacementOnItsItems)
{
    collectiontest::CollectionFixture<TXStackLayout> fixture;
    auto item = collectiontest::sized(60, 30);
    item->setRating(2);
    item->setCheckmarkVisible(true);
    fixture.addItems({item});
    // Gives the title a flag as well, to show further down that the override for contained figures
    // passes it by.
    fixture.context->quietly([&] { fixture.collection->rootFigure()->setRating(1); });
    // Kept as the reference that the last line must get back to.
    const QRectF above = unionOf(TXFigureFlags::flagsForFigure(item));
    EXPECT_LT(above.bottom(), item->bounds().top());

    fixture.context->quietly([&] {
        // This switch makes the two overrides after it count; they have no effect while it is off.
        fixture.layout->setForceFlagLocationForContainedFigures(true);
        fixture.layout->setFlagLocationForContainedFiguresOverride(kTXFlagLocationAt0);
        fixture.layout->setCheckboxFlagOnLeftForContainedFiguresOverride(false);
    });
    const TXFlagList flags = TXFigureFlags::flagsForFigure(item);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags.front()->flagUUID(), kTXFlagUUIDStar);
    EXPECT_EQ(flags.back()->flagUUID(), kTXFlagUUIDCheckbox);
    EXPECT_EQ(unionOf(flags).left(), item->bounds().right() + TXFigureFlags::kFlagSpacing);
    // The override is applied when the placement is worked out and is not written into the item.
    EXPECT_EQ(item->flagLocation(), kTXDefaultFlagLocation) << "the item keeps its own";
    // The title is no item.
    EXPECT_LT(TXFigureFlags::flagAreaOfFigure(*fixture.collection->rootFigure()).bottom(),
              fixture.collection->rootFigure()->bounds().top());
    // The collection's painted area reaches its items' flags, so views find and redraw them.
    EXPECT_TRUE(TXFigureRenderer::drawingBoundsOfFigure(*fixture.collection).contains(unionOf(flags)));
    expectDrawingMatchesHits(item);

    // Only the switch is cleared. The override values stay set, yet the item's own placement
    // returns.
    fixture.context->quietly([&] { fixture.layout->setForceFlagLocationForContainedFigures(false); });
    EXPECT_EQ(unionOf(TXFigureFlags::flagsForFigure(item)), above);
}

TEST(TXFigureFlagPlacement, KindsThatImposeNothingOrForbidFlagsInsideAreFollowed)
{
    collectiontest::CollectionFixture<TXPinboardLayout> board;
    auto pinned = collectiontest::sized(60, 30);
    pinned->setRating(2);
    board.addItems({pinned});
    board.context->quietly([&] {
        board.layout->setForceFlagLocationForContainedFigures(true);
        board.layout->setFlagLocationForContainedFiguresOverride(kTXFlagLocationAt270);
    });
    // The pinboard accepts the settings but does not impose them, so the pinned figure keeps the
    // default place.
    EXPECT_EQ(TXFigureFlags::placementOfFigure(*pinned).location, kTXDefaultFlagLocation);

    collectiontest::CollectionFixture<TXListLayout> list;
    auto entry = collectiontest::sized(60, 30);
    entry->setShapeEnclosesAdornments(true);
    list.addItems({entry});
    EXPECT_FALSE(TXFigureFlags::placementOfFigure(*entry).withinShape);
    // The same setting on a figure in no collection does take effect, so it is the list that
    // forbids it for its entry.
    auto loose = collectiontest::sized(60, 30);
    loose->setShapeEnclosesAdornments(true);
    EXPECT_TRUE(TXFigureFlags::placementOfFigure(*loose).withinShape);
}
