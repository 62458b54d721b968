/*
 * Checks the small helpers for centring, corners, pixel alignment and scaling with values that can
 * be worked out by hand.
 */
#include "hvcore/Geometry.h"

#include <gtest/gtest.h>

using namespace hvcore;

TEST(Geometry, CentringAndCorners)
{
    const QRectF container(10, 20, 100, 50);
    // Half the spare room goes on each side: 10 + (100 - 20) / 2 = 50 and 20 + (50 - 10) / 2 = 40.
    EXPECT_EQ(centerRectInRect(QRectF(0, 0, 20, 10), container), QRectF(50, 40, 20, 10));
    EXPECT_EQ(verticallyCenterRectInRect(QRectF(3, 0, 20, 10), container), QRectF(3, 40, 20, 10));
    EXPECT_EQ(centerOfRect(container), QPointF(60, 45));
    EXPECT_EQ(topRightOfRect(container), QPointF(110, 20));
    EXPECT_EQ(bottomLeftOfRect(container), QPointF(10, 70));
    EXPECT_EQ(bottomRightOfRect(container), QPointF(110, 70));
    EXPECT_EQ(rectFromSize(QSizeF(4, 5)), QRectF(0, 0, 4, 5));
}

TEST(Geometry, PixelAlignmentAndScaling)
{
    // Rounds down, not towards zero, so -1.2 becomes -2.
    EXPECT_EQ(integralPoint(QPointF(1.7, -1.2)), QPointF(1, -2));
    // Rounds down and adds a half, so even a whole 2.0 moves to 2.5.
    EXPECT_EQ(nonIntegralPoint(QPointF(1.7, 2.0)), QPointF(1.5, 2.5));
    EXPECT_EQ(offsetPoint(QPointF(1, 1), 2, -3), QPointF(3, -2));
    EXPECT_EQ(scaleSize(QSizeF(2, 3), 1.5), QSizeF(3, 4.5));
    EXPECT_TRUE(isZeroSize(QSizeF(0, 0)));
    EXPECT_FALSE(isZeroSize(QSizeF(0, 1)));
}
