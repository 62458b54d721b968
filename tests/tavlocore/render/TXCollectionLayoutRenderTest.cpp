/*
 * Renders one collection per test into an image and checks its pixels at places taken from the
 * laid-out figures and from layout queries such as gridGeometry, boundaryRects and rowGeometry.
 * Each test builds a Drawn fixture, adds blank items and sets the layout's options inside
 * context->quietly, then calls renderAlone. Positions are read after that setup, because adding
 * items and changing options can move things. Several tests switch the feature off and render
 * again, which ties the pixels found before to that feature and not to something else drawn there.
 */
#include "RenderTestSupport.h"

#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <gtest/gtest.h>

using namespace rendertest;

namespace {

// A collection of the layout at (20, 20) in a drawing, drawn without a frame.
template <typename Layout>
struct Drawn : DrawingFixture {
    Drawn()
        : layout(Layout::collectionLayout())
        , collection(TXCollectionFigure::create(QString(), layout))
    {
        // Without a pen the frame adds nothing to the pixel counts that the tests take near the
        // items.
        collection->setPenWidth(0);
        // A fixed title size keeps the layout independent of how wide a text would come out.
        collection->rootFigure()->setBounds(QRectF(0, 0, 60, 16));
        add(collection);
        context->quietly([&] { collection->moveToPoint(QPointF(20, 20)); });
    }

    // Makes an item with no text and no pen, so that pixels counted beside it come from the
    // layout's own drawing. The bounds start at the origin; tests read them again once the item is
    // in the collection.
    std::shared_ptr<TXTextFigure> blank(double width, double height)
    {
        auto figure = TXTextFigure::create();
        figure->setPenWidth(0);
        figure->setBounds(QRectF(0, 0, width, height));
        return figure;
    }

    // Declared before collection because members are initialised in declaration order and create()
    // is handed this layout.
    std::shared_ptr<Layout> layout;
    std::shared_ptr<TXCollectionFigure> collection;
};

} // namespace

TEST(TXCollectionLayoutRendering, TablesDrawTheirGridAndAlternatingRows)
{
    Drawn<TXTableLayout> f;
    f.context->quietly([&] {
        // Two columns and six items make three rows: row 0 becomes the header below, rows 1 and 2
        // are the body rows compared at the end.
        f.layout->setNumberOfColumnsResizeCollection(2, true);
        for (int i = 0; i < 6; ++i)
            f.collection->addChildFigure(f.blank(40, 12), nullptr);
        f.layout->setAlternatingRowColorEnabled(true);
        f.layout->setAlternatingRowColor(kYellow);
        f.layout->setNumberOfRowHeaders(1);
    });
    // Read after all options are set, so the row and column positions belong to the table that is
    // rendered next.
    const TXGridGeometry grid = f.layout->gridGeometry(*f.collection);
    const QImage image = renderAlone(*f.collection);
    // The line between the columns, halfway down the first row.
    const QPoint between(int(grid.columnLefts[1]), int(grid.rowTops[0] + grid.rowHeights[0] / 2));
    // int() cuts off fractions, so the line may lie a pixel beside the computed point. The
    // lightness limit accepts a blended line too, as long as it is clearly darker than the paper.
    EXPECT_TRUE(anyPixelNear(image, between, 1, [](QColor c) { return c.lightness() < 200; }));
    // Body rows 1 and 2: the second is coloured, the first is not.
    const QRect second = QRectF(grid.columnLefts[0], grid.rowTops[2], grid.columnWidths[0], grid.rowHeights[2])
                             .toAlignedRect()
                             .adjusted(3, 3, -3, -3);
    const QRect first = QRectF(grid.columnLefts[0], grid.rowTops[1], grid.columnWidths[0], grid.rowHeights[1])
                            .toAlignedRect()
                            .adjusted(3, 3, -3, -3);
    // Sampled near the right end of the cell at mid-height, inside the cell but clear of its
    // border.
    EXPECT_TRUE(isClose(pixel(image, second.right(), second.center().y()), kYellow));
    EXPECT_TRUE(isClose(pixel(image, first.right(), first.center().y()), kBackground, 8));
}

TEST(TXCollectionLayoutRendering, ListsDrawBulletsNumbersAndCheckBoxes)
{
    Drawn<TXListLayout> f;
    auto a = f.blank(60, 16);
    auto b = f.blank(60, 16);
    f.context->quietly([&] {
        f.collection->addChildFigure(a, nullptr);
        f.collection->addChildFigure(b, nullptr);
        f.layout->setPrefixStyle(kTXListPrefixBullet);
    });
    // The strip directly left of an item, 16 high like the blanks above. It reads the bounds when
    // called, so it must be used after the layout has placed the item.
    auto prefixArea = [](const TXBaseFigure& item) {
        return QRectF(item.bounds().left() - kTXListPrefixWidth, item.bounds().top(), kTXListPrefixWidth, 16)
            .toAlignedRect();
    };
    QImage image = renderAlone(*f.collection);
    EXPECT_GT(paintedPixels(image, prefixArea(*a)), 4) << "a bullet";

    f.context->quietly([&] {
        f.layout->setPrefixStyle(kTXListPrefixCheckbox);
        // Only b is checked. Both items have the same size and prefix style, so extra pixels
        // before b can come only from the tick.
        b->setCheckedValue(1);
    });
    image = renderAlone(*f.collection);
    const int unchecked = paintedPixels(image, prefixArea(*a));
    const int checked = paintedPixels(image, prefixArea(*b));
    EXPECT_GT(unchecked, 10) << "a box";
    EXPECT_GT(checked, unchecked) << "a box with its tick";
}

TEST(TXCollectionLayoutRendering, ListsDrawTheCustomPrefixOfALevel)
{
    Drawn<TXListLayout> f;
    auto a = f.blank(60, 16);
    auto a1 = f.blank(60, 16);
    f.context->quietly([&] {
        f.collection->addChildFigure(a, nullptr);
        // a1 goes in as a child of a, which puts it on level 2 while a is on level 1; the layout
        // counts levels from 1.
        f.collection->addChildFigure(a1, a);
        // The general style is off, so whatever appears before a comes from the custom settings of
        // level 1.
        f.layout->setPrefixStyle(kTXListPrefixNone);
        f.layout->setPrefixStyleIsCustomForLevel(true, 1);
        f.layout->setCustomBulletForLevel(QStringLiteral("I"), 1);
        f.layout->setCustomSuffixForLevel(QStringLiteral("."), 1);
    });
    auto before = [](const TXBaseFigure& item) {
        return QRectF(item.bounds().left() - 30, item.bounds().top(), 30, item.bounds().height()).toAlignedRect();
    };
    const QImage image = renderAlone(*f.collection);
    EXPECT_GT(paintedPixels(image, before(*a)), 4) << "\"I.\" before the top-level item";
    // An exact zero can be asked for because the items are blank and the collection has no frame.
    EXPECT_EQ(paintedPixels(image, before(*a1)), 0) << "level 2 has no prefix";

    // The bullet and the suffix stay stored; clearing the level's custom flag is enough to fall
    // back to the general style, which is none.
    f.context->quietly([&] { f.layout->setPrefixStyleIsCustomForLevel(false, 1); });
    EXPECT_EQ(paintedPixels(renderAlone(*f.collection), before(*a)), 0);
}

TEST(TXCollectionLayoutRendering, MindMapsDrawTheBoundaryOfABranch)
{
    Drawn<TXMindmapLayout> f;
    auto a = f.blank(40, 16);
    auto a1 = f.blank(40, 16);
    f.context->quietly([&] {
        f.collection->addChildFigure(a, nullptr);
        f.collection->addChildFigure(a1, a);
        f.layout->setFigureDrawsBoundary(a, true);
    });
    const std::vector<QRectF> boundaries = f.layout->boundaryRects(*f.collection);
    // Fatal on a mismatch, since front() on an empty vector is undefined.
    ASSERT_EQ(boundaries.size(), 1u);
    const QRectF boundary = boundaries.front();
    // Halfway along its top edge, away from the connector between A and A1.
    const QPoint top(int(a->bounds().center().x()), int(boundary.top()));
    const QImage image = renderAlone(*f.collection, QSize(400, 200));
    EXPECT_TRUE(anyPixelNear(image, top, 1, [](QColor c) { return c.lightness() < 230; }));

    // The same point and lightness limit are used again after the boundary is switched off. If the
    // connector or an item had darkened that spot, this second check would fail.
    f.context->quietly([&] { f.layout->setFigureDrawsBoundary(a, false); });
    EXPECT_FALSE(anyPixelNear(renderAlone(*f.collection, QSize(400, 200)), top, 1,
                              [](QColor c) { return c.lightness() < 230; }));
}

TEST(TXCollectionLayoutRendering, IndexCardsDrawTheirLines)
{
    Drawn<TXIndexCardLayout> f;
    f.context->quietly([&] {
        // Two different hues let the checks below tell which of the lines they have found.
        f.layout->setTitleLineColor(kRed);
        f.layout->setBodyLineColor(kBlue);
        f.collection->updateBounds();
    });
    const QImage image = renderAlone(*f.collection, QSize(400, 300));
    // Pure red at half strength over white is about (255, 128, 128): red leads by 127, well over
    // the 30 asked for, while white paper leads by 0 and fails.
    const int titleY = int(f.layout->titleLineY(*f.collection));
    // Thin lines are blended with the paper: the hue tells them apart.
    EXPECT_TRUE(anyPixelNear(image, QPoint(200, titleY), 1,
                             [](QColor c) { return c.red() > c.blue() + 30 && c.red() > c.green() + 30; }));
    const auto lines = f.layout->bodyLineYs(*f.collection);
    // lines[1] is read next, so fewer than two lines must stop the test here.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(anyPixelNear(image, QPoint(200, int(lines[1])), 1,
                             [](QColor c) { return c.blue() > c.red() + 30 && c.blue() > c.green() + 30; }));

    f.context->quietly([&] {
        f.layout->setTitleLineIsVisible(false);
        f.layout->setBodyLinesAreVisible(false);
    });
    // The area spans x 150 to 249, which includes the column at x = 200 where the lines were found
    // before.
    EXPECT_EQ(paintedPixels(renderAlone(*f.collection, QSize(400, 300)), QRect(150, 80, 100, 100)), 0);
}

TEST(TXCollectionLayoutRendering, KanbanColumnsShowTheirCounts)
{
    Drawn<TXKanbanLayout> f;
    auto card = f.blank(40, 12);
    card->setPriority(5);
    f.context->quietly([&] {
        f.collection->setupWithDefaultContent();
        // With neither an index nor a finite point given, the choice of the column is left to the
        // layout.
        f.layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {card}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false, 0);
    });
    // front() relies on the default content having created at least one column.
    const auto column = f.layout->boardStacks().front();
    const QRectF head = column->rootFigure()->bounds();
    // A strip at the right end of the column's title. With a right edge at 230 it runs from 200 to
    // 226, leaving out the last 4 units at the border.
    const QRect countArea = QRectF(column->bounds().right() - 30, head.top(), 26, head.height()).toAlignedRect();
    const QImage image = renderAlone(*f.collection, QSize(1400, 200));
    const int shown = paintedPixels(image, countArea);
    f.context->quietly([&] { f.layout->setCountsVisible(false); });
    // Compared with a second render instead of with zero, because the title may paint into this
    // strip as well. Only the surplus shows that the count was drawn.
    EXPECT_GT(shown, paintedPixels(renderAlone(*f.collection, QSize(1400, 200)), countArea));
}

TEST(TXCollectionLayoutRendering, TabloidRowsDrawTheirColourAndBorders)
{
    Drawn<TXCompositionLayout> f;
    auto a = f.blank(30, 20);
    auto b = f.blank(30, 20);
    f.context->quietly([&] {
        f.layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {a}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false, 0);
        // Naming a together with the composition hint puts b beside a in the same row. The single
        // row asserted below and the gap between a and b both depend on this.
        f.layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {b}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {a}, false,
            kTXLayoutHintCompositionParent);
        f.layout->setRowColorOfRowIndex(kGreen, 0);
        f.layout->setRowBottomBorderThicknessOfRowIndex(3, 0);
        f.layout->setRowBottomBorderColorOfRowIndex(kRed, 0);
    });
    const QImage image = renderAlone(*f.collection);
    const auto rows = f.layout->rowGeometry(*f.collection);
    ASSERT_EQ(rows.size(), 1u);
    // Between the two row-columns, where no figure is.
    const QPoint gap(int((a->bounds().right() + b->bounds().left()) / 2), int(a->bounds().center().y()));
    EXPECT_TRUE(isClose(pixel(image, gap.x(), gap.y()), kGreen));
    // Searching 2 around frame.bottom() + 2 covers the 4 units below the frame, enough to meet a
    // border 3 thick.
    EXPECT_TRUE(anyPixelNear(image, QPoint(gap.x(), int(rows[0].frame.bottom() + 2)), 2,
                             [](QColor c) { return isClose(c, kRed); }));
}
