/*
 * Checks how an idea space is scaled, turned and cut into sheets. The table sends bounds and
 * settings through pageGeometryForInput, then hands the resulting size to
 * pageRectsForScaledRotatedSize to count the sheets. The remaining tests cover the order of the
 * tiles, input without area, a threshold that cannot be met, and the two predicates for one page
 * mode and turning. Sizes are measured against one portrait paper of 500 × 700.
 */
#include "output/PrintPagination.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace output;

namespace {

const QSizeF kPaper(500, 700);

// One row of the table: name, settings, scaling and bounds go in, the other fields are expected.
// The page size is the area the content is fitted to, which differs from the paper when the page
// is turned or expanded.
struct GeometryCase {
    const char* name;
    PrintLayoutSettings settings;
    double scaling;
    QSizeF bounds;
    double scale;
    double rotation;
    QSizeF pageSize;
    QSizeF scaledRotated;
    qsizetype pages;
};

PageGeometry geometryOf(const GeometryCase& c)
{
    PageGeometryInput input;
    input.userSpecifiedScaling = c.scaling;
    input.paperSize = kPaper;
    input.bounds = QRectF(QPointF(0, 0), c.bounds);
    input.settings = c.settings;
    return pageGeometryForInput(input);
}

PrintLayoutSettings settings(bool fit, bool rotate, bool expand, qint64 threshold = 0)
{
    return PrintLayoutSettings{fit, rotate, expand, threshold};
}

} // namespace

TEST(PrintPagination, PageGeometryAndTiles)
{
    // Turning wins only with a strictly larger scale: 1400 × 700 fits upright at 500 / 1400 = 0.36
    // and turned at 700 / 1400 = 0.5, while 1000 × 1000 gives 0.5 both ways and stays upright.
    // Expanding adds columns until the scale in percent reaches the threshold: 1500 wide gives 33
    // on one column, below 50, and 67 on two. The hair over two widths needs a tolerance, as plain
    // rounding up would give three columns.
    const GeometryCase cases[] = {
        {"tiles at full size", settings(false, false, false), 1.0, QSizeF(750, 1540), 1.0, 0, kPaper,
         QSizeF(750, 1540), 6},
        {"a hair over two widths is two columns", settings(false, false, false), 1.0,
         QSizeF(500 * 2.0000000001, 700), 1.0, 0, kPaper, QSizeF(500 * 2.0000000001, 700), 2},
        {"wide idea space turns when that shrinks it less", settings(true, true, false), 1.0, QSizeF(1400, 700), 0.5,
         90, QSizeF(700, 500), QSizeF(350, 700), 1},
        {"equal fits do not turn", settings(true, true, false), 1.0, QSizeF(1000, 1000), 0.5, 0, kPaper,
         QSizeF(500, 500), 1},
        {"the printable size itself is not scaled", settings(true, true, false), 1.0, kPaper, 1.0, 0, kPaper, kPaper,
         1},
        {"never enlarged", settings(true, true, false), 1.0, QSizeF(100, 50), 1.0, 0, kPaper, QSizeF(100, 50), 1},
        {"no turning without auto rotate", settings(true, false, false), 1.0, QSizeF(1400, 700), 500.0 / 1400, 0,
         kPaper, QSizeF(500, 250), 1},
        {"auto expand adds a column", settings(true, false, true, 50), 1.0, QSizeF(1500, 700), 2.0 / 3, 0,
         QSizeF(1000, 700), QSizeF(1000, 700 * 2.0 / 3), 2},
        {"the panel's scale halves the bounds", settings(true, true, false), 0.5, QSizeF(1400, 2800), 0.5, 0, kPaper,
         QSizeF(700, 1400), 4},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PageGeometry geometry = geometryOf(c);
        EXPECT_NEAR(geometry.scale, c.scale, 1e-9);
        EXPECT_EQ(geometry.rotation, c.rotation);
        EXPECT_NEAR(geometry.pageSize.width(), c.pageSize.width(), 1e-6);
        EXPECT_NEAR(geometry.pageSize.height(), c.pageSize.height(), 1e-6);
        EXPECT_NEAR(geometry.scaledRotatedBounds.width(), c.scaledRotated.width(), 1e-6);
        EXPECT_NEAR(geometry.scaledRotatedBounds.height(), c.scaledRotated.height(), 1e-6);
        // Tiles are counted on the paper, not on the geometry's page size. The expanded case is
        // 1000 wide and needs two sheets, but would count as one on its own 1000 × 700 page.
        EXPECT_EQ(pageRectsForScaledRotatedSize(geometry.scaledRotatedBounds.size(), kPaper).size(), c.pages);
    }
}

TEST(PrintPagination, TilesGoRowByRowFromTheCorner)
{
    // 1.5 widths and 2.2 heights round up to 2 columns and 3 rows. The index is row * 2 + column,
    // and tiles at the edge keep the full paper size.
    const QList<QRectF> tiles = pageRectsForScaledRotatedSize(QSizeF(1.5 * 500, 2.2 * 700), kPaper);
    ASSERT_EQ(tiles.size(), 6);
    EXPECT_EQ(tiles.at(0), QRectF(0, 0, 500, 700));
    EXPECT_EQ(tiles.at(1), QRectF(500, 0, 500, 700));
    EXPECT_EQ(tiles.at(3), QRectF(500, 700, 500, 700)) << "the fourth page is column 1, row 1";
    EXPECT_EQ(tiles.at(5), QRectF(500, 1400, 500, 700));
}

TEST(PrintPagination, NothingToPrintHasNoPages)
{
    EXPECT_TRUE(pageRectsForScaledRotatedSize(QSizeF(0, 0), kPaper).isEmpty());
    // A paper without width would otherwise be a divisor of zero when columns are counted.
    EXPECT_TRUE(pageRectsForScaledRotatedSize(QSizeF(100, 100), QSizeF(0, 700)).isEmpty());
}

TEST(PrintPagination, OnePageModeNeedsFitWithoutExpandAtFullScale)
{
    EXPECT_TRUE(isOnePageMode(settings(true, false, false), 1.0));
    EXPECT_FALSE(isOnePageMode(settings(true, false, false), 0.5)) << "the panel's scale switches it off";
    EXPECT_FALSE(isOnePageMode(settings(true, false, true), 1.0));
    EXPECT_FALSE(isOnePageMode(settings(false, false, false), 1.0));
}

TEST(PrintPagination, AutoExpandStopsOnAThresholdBeyondReach)
{
    PageGeometryInput input;
    input.paperSize = kPaper;
    input.bounds = QRectF(0, 0, 5000, 700);
    // Ten columns of 500 hold the 5000 at full size, and content is not enlarged past 1.0, so
    // adding columns can't bring the scale nearer to this threshold. The search has to end there
    // with a finite page width.
    input.settings = settings(true, false, true, 1000000);
    const PageGeometry geometry = pageGeometryForInput(input);
    EXPECT_EQ(geometry.scale, 1.0);
    EXPECT_TRUE(std::isfinite(geometry.pageSize.width()));
}

TEST(PrintPagination, PageCountsAsTurnedOnlyWhenTurningFitsBetter)
{
    const PrintLayoutSettings rotating = settings(true, true, false);
    EXPECT_TRUE(isPageAutoRotated(rotating, 1.0, -1, QRectF(0, 0, 1400, 700), kPaper));
    EXPECT_FALSE(isPageAutoRotated(rotating, 1.0, -1, QRectF(0, 0, 400, 600), kPaper)) << "it fits as it is";
    // At 0.5 the content is 700 × 350 and would still fit better turned, but a scale other than
    // 1.0 rules turning out.
    EXPECT_FALSE(isPageAutoRotated(rotating, 0.5, -1, QRectF(0, 0, 1400, 700), kPaper));
    // Only the third argument differs from the first call: 0 in place of -1 is enough to prevent
    // the turn.
    EXPECT_FALSE(isPageAutoRotated(rotating, 1.0, 0, QRectF(0, 0, 1400, 700), kPaper));
    EXPECT_FALSE(isPageAutoRotated(settings(true, false, false), 1.0, -1, QRectF(0, 0, 1400, 700), kPaper));
}
