/*
 * Runs a drawing's PDF link export against a page object that records the links it is given, then
 * compares the recorded rectangles with positions worked out by hand. The link tests put shapes on
 * the default layer and hand over a tile of the drawing with its scale, rotation and margin. The
 * last test needs no page and checks filtering by restriction and united bounds.
 */
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/meta/TXBaseAction.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// One object plays both page and document, which is why the tests pass it twice to the same call.
// Expected coordinates are computed from its 612 by 792 media box.
class CollectingPage : public TXPDFLinkPage, public TXPDFLinkDocument {
public:
    QRectF mediaBox() const override { return QRectF(0, 0, 612, 792); }
    void addLink(const TXPDFLink& link) override { links.append(link); }
    int pageCount() const override { return 3; }
    QList<TXPDFLink> links;
};

// The drawing must already have a layer, since the shape goes to the first one. With a zero pen
// width the expected link rectangles follow from the bounds alone.
std::shared_ptr<TXBaseFigure> addLinkedShape(TXBaseDrawing& drawing, const QRectF& bounds, const QString& url)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(bounds);
    shape->setPenWidth(0);
    shape->setFigureAction(TXBaseAction::actionWithWebURL(QUrl(url)));
    drawing.layers().front()->addFigure(shape);
    return shape;
}

} // namespace

TEST(TXBaseDrawingPrinting, LinksLieWhereThePageShowsTheirFigures)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    addLinkedShape(*drawing, QRectF(600, 100, 100, 50), QStringLiteral("https://example.com/a"));
    addLinkedShape(*drawing, QRectF(10, 10, 20, 20), QStringLiteral("https://example.com/left"));
    CollectingPage page;
    // The second tile of a row, at full scale, inside half-inch margins.
    EXPECT_TRUE(drawing->addLinksToPDFPageWithDrawRectScaleRotateMarginAssetFolderPathIdeaspaceUUIDToPageIndexRangeInDocument(
        page, QRectF(540, 0, 540, 720), 1.0, 0, QPointF(36, 36), QString(), {}, page));
    ASSERT_EQ(page.links.size(), 1) << "the figure left of the tile is on another page";
    EXPECT_EQ(page.links.front().url, QUrl(QStringLiteral("https://example.com/a")));
    // 60 points into the tile, 100 down from its top, in the page's upward space.
    EXPECT_NEAR(page.links.front().rect.x(), 96, 1);
    EXPECT_NEAR(page.links.front().rect.y(), 792 - 36 - 150, 1);
    EXPECT_NEAR(page.links.front().rect.width(), 100, 1);
}

TEST(TXBaseDrawingPrinting, ATurnedPageTurnsItsLinks)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    addLinkedShape(*drawing, QRectF(100, 50, 40, 20), QStringLiteral("mailto:someone@example.com"));
    CollectingPage page;
    EXPECT_TRUE(drawing->addLinksToPDFPageWithDrawRectScaleRotateMarginAssetFolderPathIdeaspaceUUIDToPageIndexRangeInDocument(
        page, QRectF(0, 0, 540, 720), 0.5, 90, QPointF(36, 36), QString(), {}, page));
    // At half scale the shape spans 50 to 70 across and 25 to 35 down. After the turn, down counts
    // from the right margin, 612 - 36 - 35 = 541, and across from the top, 792 - 36 - 70 = 686;
    // width and height swap.
    ASSERT_EQ(page.links.size(), 1);
    // Turned a quarter clockwise: the idea space's top runs down the right side.
    EXPECT_NEAR(page.links.front().rect.x(), 541, 1);
    EXPECT_NEAR(page.links.front().rect.y(), 792 - 106, 1);
    EXPECT_NEAR(page.links.front().rect.width(), 10, 1);
    EXPECT_NEAR(page.links.front().rect.height(), 20, 1);
}

TEST(TXBaseDrawingPrinting, OnlyWebMailAndOwnLinksLeaveThePDF)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    // The shapes lie well inside the tile, so it is the URL scheme that keeps their links off the
    // page.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.com/x"})
        addLinkedShape(*drawing, QRectF(10, 10, 50, 50), QString::fromLatin1(url));
    CollectingPage page;
    EXPECT_FALSE(drawing->addLinksToPDFPageWithDrawRectScaleRotateMarginAssetFolderPathIdeaspaceUUIDToPageIndexRangeInDocument(
        page, QRectF(0, 0, 540, 720), 1.0, 0, QPointF(36, 36), QString(), {}, page));
    EXPECT_TRUE(page.links.isEmpty());
}

TEST(TXBaseDrawingPrinting, RestrictedFiguresAreFilteredAndBoundsUnited)
{
    auto a = TXBaseShape::create();
    a->setBounds(QRectF(0, 0, 10, 10));
    auto b = TXBaseShape::create();
    b->setBounds(QRectF(50, 60, 10, 10));
    b->setRestriction(kTXRestrictionNoExport);
    const TXFigureList both{a, b};
    EXPECT_EQ(TXBaseFigure::filterFiguresWithoutRestrictionIncludeInherited(both, kTXRestrictionNoExport, true),
              TXFigureList{a});
    EXPECT_EQ(TXBaseFigure::filterFiguresWithoutRestrictionIncludeInherited(both, kTXRestrictionNoPrint, true), both);
    EXPECT_TRUE(TXBaseFigure::drawingBoundsForFiguresAndFlags({}, 1).isNull());
    // Containment is enough here, because drawing bounds may reach beyond the plain bounds.
    EXPECT_TRUE(TXBaseFigure::drawingBoundsForFiguresAndFlags(both, 1).contains(QRectF(0, 0, 60, 70)));
}
