/*
 * Draws the grid of a small drawing through the figure renderer and reads single pixels to tell
 * lines, dots and bare canvas apart. One row of the table gives the style, the directions switched
 * on and the four places where ink is expected. The same drawing is then drawn with the grid
 * option off and must leave the background untouched.
 */
#include "RenderTestSupport.h"

#include "tavlocore/drawing/TXGridConstrainer.h"

#include <gtest/gtest.h>

using namespace rendertest;

namespace {

struct GridPicture {
    const char* name;
    int style;
    bool horizontal;
    bool vertical;
    // Pixels expected inked: on a horizontal line, on a vertical line, on a
    // crossing, and in between.
    bool onHorizontalLine, onVerticalLine, onCrossing, between;
};

// With style 1 a single direction switched on is enough for dots, so that row expects ink on the
// crossing and nowhere else.
const GridPicture kPictures[] = {
    {"lined paper", 0, true, false, true, false, true, false},
    {"columns", 0, false, true, false, true, true, false},
    {"squares", 0, true, true, true, true, true, false},
    {"dots at the crossings", 1, true, false, false, false, true, false},
    {"nothing drawn", 0, false, false, false, false, false, false},
};

class GridRenderer : public testing::TestWithParam<GridPicture> {};

TEST_P(GridRenderer, DrawsLinesOrDotsOnTheCanvasOnly)
{
    const GridPicture& c = GetParam();
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    drawing->setSize(QSizeF(100, 100));
    TXGridConstrainer& grid = *drawing->gridConstrainer();
    grid.setMajorSize(40);
    // A major size of 40 in 2 steps puts a line every 20 units: (30, 20) lies on a horizontal line
    // only, (40, 40) on a crossing, and (30, 30) midway between lines.
    grid.setMinorStepsPerMajor(2);
    grid.setStyle(c.style);
    grid.setHorizontalDrawn(c.horizontal);
    grid.setVerticalDrawn(c.vertical);
    grid.setMinorLineColor(QColor(0, 0, 0));
    grid.setMajorLineColor(QColor(0, 0, 0));

    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    const auto draw = [&](bool drawGrid) {
        image.fill(kBackground);
        QPainter painter(&image);
        TXRenderOptions options;
        options.drawGrid = drawGrid;
        TXFigureRenderer::drawDrawing(painter, *drawing, QRectF(), options);
    };
    draw(true);
    const auto inked = [&](int x, int y) { return !isClose(pixel(image, x, y), kBackground, 8); };
    EXPECT_EQ(inked(30, 20), c.onHorizontalLine) << c.name;
    EXPECT_EQ(inked(20, 30), c.onVerticalLine) << c.name;
    EXPECT_EQ(inked(40, 40), c.onCrossing) << c.name;
    EXPECT_EQ(inked(30, 30), c.between) << c.name;

    draw(false);
    EXPECT_EQ(paintedPixels(image, image.rect()), 0) << c.name << ": previews and exports leave the grid out";
}

INSTANTIATE_TEST_SUITE_P(Looks, GridRenderer, testing::ValuesIn(kPictures));

} // namespace
