/*
 * Checks the built-in shape outlines and how a shape refers to them by name. Lookup takes a short
 * name such as Oval or the class form TXOvalShifter, and gives null for a name it does not know. A
 * shape stores the short form, keeps an unknown name as it is, and goes back to the default when
 * the name is empty.
 */
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXShapeShifter.h"

#include <gtest/gtest.h>

using namespace tavlocore;

TEST(TXShapeShifter, EveryBuiltInShapeHasAnOutlineInsideItsBounds)
{
    const QRectF bounds(10, 20, 120, 60);
    // Adding or removing a built-in shape means changing this count.
    ASSERT_EQ(TXShapeShifter::builtInShapeNames().size(), 36);
    for (const QString& name : TXShapeShifter::builtInShapeNames()) {
        const TXShapeShifter* shifter = TXShapeShifter::shapeShifterWithName(name);
        ASSERT_TRUE(shifter) << name.toStdString();
        EXPECT_EQ(shifter->internalName(), name);
        EXPECT_EQ(shifter->className(), QStringLiteral("TX%1Shifter").arg(name));
        EXPECT_FALSE(shifter->displayableName().isEmpty());
        const QPainterPath path = shifter->bezierPathWithBounds(bounds);
        EXPECT_FALSE(path.isEmpty()) << name.toStdString();
        // Corners, not the rectangle: an underline has no height.
        const QRectF outline = path.boundingRect();
        // Leaves one unit of slack on each side: the outline may reach from (9, 19) to (131, 81).
        const QRectF room = bounds.adjusted(-1, -1, 1, 1);
        EXPECT_TRUE(room.contains(outline.topLeft()) && room.contains(outline.bottomRight())) << name.toStdString();
    }
}

TEST(TXShapeShifter, ClassNamesAndUnknownNames)
{
    // Compares pointers, so both spellings must lead to the same shared object.
    EXPECT_EQ(TXShapeShifter::shapeShifterWithName(QStringLiteral("TXOvalShifter")),
              TXShapeShifter::shapeShifterWithName(QStringLiteral("Oval")));
    EXPECT_FALSE(TXShapeShifter::shapeShifterWithName(QStringLiteral("Hologram")));
    EXPECT_TRUE(TXShapeShifter::shapeShifterWithName(QStringLiteral("RoundedRect"))->canChangeWithCornerRadius());
    EXPECT_FALSE(TXShapeShifter::shapeShifterWithName(QStringLiteral("Oval"))->canChangeWithCornerRadius());

    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(0, 0, 10, 10));
    shape->setShapeShifterName(QStringLiteral("TXDiamondShifter"));
    EXPECT_EQ(shape->shapeShifterName(), QStringLiteral("Diamond"));
    // A name from a newer version is kept and drawn as a rectangle.
    shape->setShapeShifterName(QStringLiteral("Hologram"));
    EXPECT_EQ(shape->shapeShifterName(), QStringLiteral("Hologram"));
    // The unknown name has no shifter, yet the shape still has an outline that fills its bounds.
    EXPECT_EQ(shape->fillBezierPath().boundingRect(), QRectF(0, 0, 10, 10));
    shape->setShapeShifterName(QString());
    EXPECT_EQ(shape->shapeShifterName(), TXShapeShifter::defaultShapeName());
}
