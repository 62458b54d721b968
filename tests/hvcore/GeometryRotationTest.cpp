/*
 * Checks the top-left corner of the upright bounds around a rect turned about a given centre,
 * first against values worked out by hand and then against Qt's own drawing transform. Angles are
 * written in degrees and converted on the way in, because the function takes radians.
 */
#include "hvcore/Geometry.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>

using namespace hvcore;

namespace {

struct RotationCase {
    double degrees;
    QPointF centre;
    QRectF rect;
    QPointF expected;
};

} // namespace

TEST(GeometryRotation, SmallestXAndYOfTheTurnedRect)
{
    // A turn by 90 degrees swaps 50 x 20 to 20 x 50 around (125, 110), so the corner is (125 - 10,
    // 110 - 25) = (115, 85). About the origin, 90 degrees takes (x, y) to (-y, x), and a 10 x 20
    // rect then reaches left to -20.
    const RotationCase cases[] = {
        {0, QPointF(125, 110), QRectF(100, 100, 50, 20), QPointF(100, 100)},
        {90, QPointF(125, 110), QRectF(100, 100, 50, 20), QPointF(115, 85)},
        {-90, QPointF(125, 110), QRectF(100, 100, 50, 20), QPointF(115, 85)},
        {180, QPointF(125, 110), QRectF(100, 100, 50, 20), QPointF(100, 100)},
        {45, QPointF(0, 0), QRectF(-1, -1, 2, 2), QPointF(-std::sqrt(2.0), -std::sqrt(2.0))},
        // The centre of the plain bounds with a larger rect around it: the turn's direction shows.
        {90, QPointF(0, 0), QRectF(0, 0, 10, 20), QPointF(-20, 0)},
        {-90, QPointF(0, 0), QRectF(0, 0, 10, 20), QPointF(0, -10)},
    };
    for (const RotationCase& c : cases) {
        const QPointF result = minimumXYAfterRotation(radiansFromDegrees(c.degrees), c.centre, c.rect);
        EXPECT_NEAR(result.x(), c.expected.x(), 1e-9) << c.degrees;
        EXPECT_NEAR(result.y(), c.expected.y(), 1e-9) << c.degrees;
    }
}

TEST(GeometryRotation, TurnsAsTheFiguresAreDrawn)
{
    // Figures are drawn through QTransform::rotate about their centre; the shown origin must be
    // the corner of what is drawn.
    const QRectF rect(10, 20, 60, 30);
    // This is not the middle of the rect, which is (40, 35), so a function that ignored the given
    // centre would fail.
    const QPointF centre(25, 30);
    for (double degrees : {-150.0, -30.0, 17.0, 120.0}) {
        QTransform transform;
        // Qt applies the last call to a point first: the centre moves to the origin, the turn
        // follows, and the point moves back.
        transform.translate(centre.x(), centre.y());
        transform.rotate(degrees);
        transform.translate(-centre.x(), -centre.y());
        const QRectF drawn = transform.mapRect(rect);
        const QPointF result = minimumXYAfterRotation(radiansFromDegrees(degrees), centre, rect);
        EXPECT_NEAR(result.x(), drawn.left(), 1e-9) << degrees;
        EXPECT_NEAR(result.y(), drawn.top(), 1e-9) << degrees;
    }
}

TEST(GeometryRotation, UnturnedRectKeepsItsOriginExactly)
{
    // Compared without a tolerance: at angle zero the origin must not pick up rounding from sines
    // and cosines.
    EXPECT_EQ(minimumXYAfterRotation(0.0, QPointF(3, 3), QRectF(10.5, 11.5, 4, 4)), QPointF(10.5, 11.5));
    EXPECT_DOUBLE_EQ(radiansFromDegrees(180), M_PI);
    EXPECT_DOUBLE_EQ(radiansFromDegrees(-90), -M_PI / 2);
}

TEST(GeometryRotation, SideCentres)
{
    const QRectF rect(10, 20, 100, 50);
    EXPECT_EQ(leftCenterOfRect(rect), QPointF(10, 45));
    EXPECT_EQ(rightCenterOfRect(rect), QPointF(110, 45));
}
