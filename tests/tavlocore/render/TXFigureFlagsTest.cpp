/*
 * Checks that the flags of a text figure belong to the area it paints and can be hit where they
 * are drawn, and that flag pictures are found by name only within their valid ranges.
 */
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXBaseFlag.h"
#include "tavlocore/render/TXFigureFlags.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

TEST(TXFigureFlags, TheRowAboveAFigureIsPartOfWhatItPaints)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(100, 100, 80, 40));
    // Measured before any flag is set; the area with flags must still contain it.
    const QRectF plain = TXFigureRenderer::drawingBoundsOfFigure(*figure);
    EXPECT_TRUE(TXFigureFlags::flagAreaOfFigure(*figure).isEmpty());
    EXPECT_TRUE(TXFigureFlags::flagsForFigure(figure).empty());

    figure->setRating(4);
    figure->setPriority(2);
    figure->setCheckmarkVisible(true);
    const TXFlagList flags = TXFigureFlags::flagsForFigure(figure);
    // Rating, priority and checkmark add one flag each.
    ASSERT_EQ(flags.size(), 3u);
    const QRectF area = TXFigureFlags::flagAreaOfFigure(*figure);
    const QRectF painted = TXFigureRenderer::drawingBoundsOfFigure(*figure);
    EXPECT_TRUE(painted.contains(plain));
    for (const auto& flag : flags) {
        EXPECT_TRUE(area.contains(flag->bounds()));
        EXPECT_TRUE(painted.contains(flag->bounds()));
        EXPECT_EQ(TXFigureFlags::flagOfFigureAtPoint(figure, flag->bounds().center())->flagUUID(), flag->flagUUID());
    }
    // The row lies outside the figure, so its own middle must not answer as a flag.
    EXPECT_FALSE(TXFigureFlags::flagOfFigureAtPoint(figure, figure->bounds().center()));
}

TEST(TXFigureFlags, FlagPicturesByName)
{
    struct Case {
        QString name;
        bool exists;
    };
    // The names at the ends of the ranges and just beyond them: priorities run from 1 to 5 and
    // Checked goes up to 100. An unknown name gives a null image.
    const Case cases[] = {
        {QStringLiteral("Priority1"), true},  {QStringLiteral("Priority5"), true},
        {QStringLiteral("Priority0"), false}, {QStringLiteral("Priority6"), false},
        {QStringLiteral("Checked0"), true},   {QStringLiteral("Checked50"), true},
        {QStringLiteral("Checked100"), true}, {QStringLiteral("Checked101"), false},
        {QStringLiteral("Tag"), true},        {QStringLiteral("Star"), true},
        {QStringLiteral("Nothing"), false},
    };
    for (const Case& item : cases)
        EXPECT_EQ(!TXBaseFlag::imageForFlagUUID(item.name).isNull(), item.exists) << item.name.toStdString();
    EXPECT_TRUE(TXBaseFlag::imageForPriority(0).isNull());
    const QImage mark = TXBaseFlag::bookmarkFlagImageWithColorIndexOfSize(2, QSizeF(16, 16));
    // The picture has twice as many pixels each way as the size asked for.
    EXPECT_EQ(mark.size(), QSize(32, 32));
}

} // namespace
